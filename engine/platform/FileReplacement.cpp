#include "engine/platform/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <string_view>

namespace Engine {

namespace {

using Step = FileReplacementFailure::Step;

// Leftovers of a killed run may hold names this process would pick; those are skipped.
constexpr int MaxNameAttempts = 100;

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A new file of a name no other writer uses: the process and a count within it tell writers
// apart, and O_EXCL makes sure an existing file is never opened.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned long> counter{0};
    int descriptor = -1;
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        temporary = target;
        temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter++);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) break;
    }
    return descriptor;
}

bool WriteAll(int descriptor, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename reaches the disk only with the folder. A file system that cannot sync a folder
// says EINVAL; a folder this process may write in but not open is left to the system.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> failure;
    if (::fsync(descriptor) != 0 && errno != EINVAL) failure = std::strerror(errno);
    ::close(descriptor);
    return failure;
}

// The writer's process id, when `name` is that of a temporary file: "<target>.tmp-<pid>-<count>".
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const std::string rest = name.substr(mark + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    const auto digits = [](std::string_view text) {
        return text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::string_view pid = std::string_view(rest).substr(0, dash);
    if (!digits(pid) || !digits(std::string_view(rest).substr(dash + 1))) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool Runs(pid_t process) {
    return ::kill(process, 0) == 0 || errno == EPERM;
}

}  // namespace

std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto writer = TemporaryWriter(it->path().filename().string());
        if (!writer || *writer <= 0 || Runs(*writer)) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored) && std::filesystem::remove(it->path(), ignored)) removed.push_back(it->path());
    }
    return removed;
}

std::optional<FileReplacementFailure> ReplaceFile(const std::filesystem::path& target,
                                                  std::span<const std::byte> bytes) {
    std::filesystem::path temporary;
    const int descriptor = CreateTemporary(target, temporary);
    if (descriptor < 0) return FileReplacementFailure{Step::CreateTemporary, temporary, std::strerror(errno)};

    int failure = 0;
    if (!WriteAll(descriptor, bytes) || ::fsync(descriptor) != 0) failure = errno;
    if (::close(descriptor) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return FileReplacementFailure{Step::WriteTemporary, temporary, std::strerror(failure)};
    }

    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameFailure = errno;
        ::unlink(temporary.c_str());
        return FileReplacementFailure{Step::Replace, target, std::strerror(renameFailure)};
    }
    if (auto folderFailure = SyncFolder(FolderOf(target)))
        return FileReplacementFailure{Step::Replace, target, *folderFailure};
    return std::nullopt;
}

}  // namespace Engine
