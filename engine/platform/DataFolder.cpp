/*
 * Picks the data folder from the override if one is set, else from the environment, and creates it
 * on each request. The override is shared by the whole process and guarded by a mutex. Failures
 * from the file system are turned into PlatformError with the folder's name in the message.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/PlatformError.h"

namespace Engine {

namespace {

std::mutex overrideMutex;
std::optional<std::filesystem::path> overrideFolder;

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) throw PlatformError("the data folder given is empty");
    std::error_code error;
    // The path is resolved before the lock is taken, so a failure leaves the earlier override in
    // place.
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error)
        throw PlatformError(fmt::format("cannot use '{}' as the data folder: {}", folder.string(), error.message()));
    std::lock_guard lock(overrideMutex);
    overrideFolder = absolute.lexically_normal();
}

void DataFolder::ClearOverride() {
    std::lock_guard lock(overrideMutex);
    overrideFolder.reset();
}

std::filesystem::path DataFolder::DefaultPath() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "siegedrop";
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / "siegedrop";
    throw PlatformError("cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(overrideMutex);
        if (overrideFolder) folder = *overrideFolder;
    }
    // SetOverride refuses an empty path, so empty here means no override. The lock is already
    // released, keeping disk work outside it.
    if (folder.empty()) folder = DefaultPath();
    Ensure(folder);
    return folder;
}

std::filesystem::path DataFolder::ScreenshotsFolder() {
    std::filesystem::path folder = Path() / "Screenshots";
    Ensure(folder);
    return folder;
}

void DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // When something other than a folder has that name and no error is reported, error stays clear
    // and the fallback text below gives the reason.
    if (!error && std::filesystem::is_directory(folder, error)) return;
    std::string reason = error ? error.message() : "a file of that name is in the way";
    throw PlatformError(fmt::format("cannot create the folder '{}': {}", folder.string(), reason));
}

}  // namespace Engine
