/*
 * Keeps settings in a map and exchanges them with a JSON file: reads, changes and Save all go
 * through LoadOnce, so the file is read once, before the first of them acts. Load meets three
 * cases. No file means an empty store that may be saved; damaged content is renamed aside, which
 * frees the name for saving; a file the system will not hand over sets saveBlocked_, which stays
 * set for the store's life and makes Save refuse. Changes stay in memory until Save writes the
 * whole map through ReplaceFile.
 */
#include "engine/platform/SettingsStore.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/FileReplacement.h"
#include "engine/platform/Log.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

// Far above any real settings file; a bigger one is not ours.
constexpr std::uintmax_t MaxFileBytes = 1 << 20;

// The current UTC time to the second, padded with zeros so that names sort by time: 5 March 2024,
// 07:08:09 gives 20240305T070809Z.
std::string UtcStamp() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    auto day = std::chrono::floor<std::chrono::days>(now);
    std::chrono::year_month_day date{day};
    std::chrono::hh_mm_ss time{now - day};
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Null both for a missing key and for a value of another type: an int 3 is not found as a float.
// The pointer leads into the map, so use it before the map changes.
template <typename T>
const T* SettingsStore::Find(std::string_view key) {
    LoadOnce();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SettingsStore::HasKey(std::string_view key) {
    LoadOnce();
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // The load must come first: Load replaces the whole map, so a value set before it would be
    // lost.
    LoadOnce();
    values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    LoadOnce();
    // JSON has no such numbers; the library would write null, which the next Load would take for
    // damage.
    if (!std::isfinite(value)) {
        Log::Warning("settings: '{}' not set: {} cannot be stored", key, value);
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    LoadOnce();
    values_.insert_or_assign(std::string(key), std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    LoadOnce();
    // Erasing through the iterator avoids building a std::string: the map's find takes a
    // string_view, its erase by key does not before C++23.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

bool SettingsStore::Save() {
    // Saving without any earlier read must still load, or the settings already in the file would
    // be replaced by an empty object.
    LoadOnce();
    if (saveBlocked_) {
        Log::Error("settings: not saved, '{}' could not be read and is left as it is; changed settings are not kept",
                   File().string());
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        const std::string& name = key;  // clang 14 cannot capture a structured binding
        // Each value keeps its own type in the text: a float 2 is written as 2.0 and so loads as a
        // float again.
        std::visit([&](const auto& v) { document[name] = v; }, value);
    }
    // Without the replace handler, a text that is not valid UTF-8 would make dump throw.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Log::Error("settings: cannot create the folder '{}': {}; changed settings are not kept", folder_.string(),
                   error.message());
        return false;
    }
    if (const auto failure = ReplaceFile(File(), std::as_bytes(std::span(text)))) {
        const char* what = failure->step == FileReplacementFailure::Step::Replace ? "replace" : "write";
        Log::Error("settings: cannot {} '{}': {}; changed settings are not kept", what, failure->file.string(),
                   failure->reason);
        return false;
    }
    return true;
}

void SettingsStore::LoadOnce() {
    if (loaded_) return;
    // Set before loading, so a load that fails is not repeated, nor its message logged again, at
    // each later call.
    loaded_ = true;
    Load();
}

void SettingsStore::Load() {
    std::error_code error;
    const std::filesystem::path file = File();
    // The entry itself: a link whose target is missing is a file that cannot be read now.
    const std::filesystem::file_status entry = std::filesystem::symlink_status(file, error);
    // Tested before the error, because a missing file may set the error code too. A first run ends
    // here with saving still allowed.
    if (entry.type() == std::filesystem::file_type::not_found) return;
    if (error) {
        Log::Error("settings: cannot look at '{}': {}", file.string(), error.message());
        saveBlocked_ = true;
        return;
    }
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        // Not damage: the system cannot hand it over now (a folder in its place, a link to a
        // missing disk). It may hold the player's settings, so it stays and is not saved over.
        Log::Error("settings: cannot read '{}': {}; starting with default settings, and they will not be saved over it",
                   file.string(), error.message());
        saveBlocked_ = true;
        return;
    }
    // Exactly 1048576 bytes are still read; one more counts as damage, found before anything is
    // loaded into memory.
    if (size > MaxFileBytes) return MoveDamagedFileAside(fmt::format("it is far too big ({} bytes)", size));

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("settings: cannot open '{}': {}; starting with default settings, and they will not be saved over it",
                   file.string(), std::strerror(errno));
        saveBlocked_ = true;
        return;
    }
    std::stringstream text;
    text << in.rdbuf();

    // With exceptions off, bad JSON comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return MoveDamagedFileAside("it is not valid JSON");
    if (!document.is_object()) return MoveDamagedFileAside("it does not hold a JSON object");

    // Each setting is a whole number, a number or a text; the first that is none of these,
    // or does not fit its type, marks the file as damaged.
    std::map<std::string, Value, std::less<>> read;
    ReadContext ctx;
    ctx.file = file.string();
    try {
        for (const auto& [key, value] : document.items()) {
            ctx.field = key;
            // The spelling decides the type: 3 loads as an int, 3.0 as a float, for which GetInt
            // then gives its default.
            if (value.is_number_integer()) {
                int number = 0;
                ReadField(value, number, ctx, Unbounded);
                read.emplace(key, number);
            } else if (value.is_number_float()) {
                float number = 0.0f;
                ReadField(value, number, ctx, Unbounded);
                read.emplace(key, number);
            } else if (value.is_string()) {
                read.emplace(key, value.get<std::string>());
            } else {
                ctx.Fail("expected a number or a text");
            }
        }
    } catch (const DataError& e) {
        return MoveDamagedFileAside(e.what());
    }
    // Reached only when each setting was read, so a file with one bad entry leaves the store
    // empty, not half filled.
    values_ = std::move(read);
}

void SettingsStore::MoveDamagedFileAside(const std::string& reason) {
    const std::filesystem::path file = File();
    std::string stamp = UtcStamp();
    std::filesystem::path aside = folder_ / ("settings.json.damaged-" + stamp);
    std::error_code error;
    // Two damaged files within one second would share a stamp, and the rename would replace the
    // earlier one. So a taken name gets a suffix: first the plain stamp, then the stamp with -1,
    // then -2.
    for (int attempt = 1; std::filesystem::exists(aside, error) && attempt < 100; ++attempt)
        aside = folder_ / fmt::format("settings.json.damaged-{}-{}", stamp, attempt);
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("settings: '{}' is damaged ({}) and cannot be moved aside: {}; starting with default settings",
                   file.string(), reason, error.message());
        // The damaged file still has the settings name, so a save would overwrite what could
        // perhaps be rescued by hand.
        saveBlocked_ = true;
        return;
    }
    Log::Warning("settings: '{}' is damaged ({}); kept as '{}', starting with default settings", file.string(), reason,
                 aside.filename().string());
}

}  // namespace Engine
