/*
 * Builds each line with its level in front, then, under one mutex, echoes it to stderr and copies
 * it into each live capture. Captures enter a shared list when constructed and leave it when
 * destroyed, under that same mutex, so a writer cannot meet one that is half gone.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {

namespace {

std::mutex& LogMutex() {
    // Made on first use, so logging from another file's static initialiser finds it ready.
    static std::mutex mutex;
    return mutex;
}

std::vector<Log::Capture*>& ActiveCaptures() {
    static std::vector<Log::Capture*> captures;
    return captures;
}

std::atomic<bool> echoToStderr{true};

std::string_view Prefix(Log::Level level) {
    switch (level) {
    case Log::Level::Info: return "[info] ";
    case Log::Level::Warning: return "[warning] ";
    case Log::Level::Error: return "[error] ";
    }
    return "[?] ";
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
    std::string line;
    // The longest prefix, "[warning] ", takes 10 characters, so 12 spares a second allocation.
    line.reserve(text.size() + 12);
    line.append(Prefix(level));
    line.append(text);

    std::lock_guard lock(LogMutex());
    if (echoToStderr.load(std::memory_order_relaxed)) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (Capture* capture : ActiveCaptures()) capture->lines_.push_back(line);
}

void Log::SetEcho(bool echo) {
    echoToStderr.store(echo, std::memory_order_relaxed);
}

bool Log::Echo() {
    return echoToStderr.load(std::memory_order_relaxed);
}

Log::Capture::Capture() {
    std::lock_guard lock(LogMutex());
    ActiveCaptures().push_back(this);
}

Log::Capture::~Capture() {
    std::lock_guard lock(LogMutex());
    auto& captures = ActiveCaptures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard lock(LogMutex());
    // Copied under the lock, because other threads may still be adding lines.
    return lines_;
}

bool Log::Capture::Contains(std::string_view text) const {
    std::lock_guard lock(LogMutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace Engine
