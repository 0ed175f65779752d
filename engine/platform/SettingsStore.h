#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The player's settings ("MusicOn", "SfxOn", ...): named ints, floats and texts kept
// in settings.json in the given folder. The file is read on first use and written only
// by Save(). A key read as another type than it holds gives the default.
// A damaged file is moved aside (settings.json.damaged-<time>) and the store starts empty;
// one the system cannot read now is left where it is and Save() does not write over it.
// Main thread only.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path folder);

    bool HasKey(std::string_view key);
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetInt(std::string_view key, int value);
    // Infinite and NaN values cannot be written to the file: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Replaces the file whole (ReplaceFile): a crash mid-write leaves the old file, and two
    // games saving at once leave one of their files. Returns false (and logs why) when it
    // could not write.
    bool Save();

    std::filesystem::path File() const { return folder_ / "settings.json"; }

private:
    using Value = std::variant<int, float, std::string>;

    void LoadOnce();
    void Load();
    void MoveDamagedFileAside(const std::string& reason);
    template <typename T>
    const T* Find(std::string_view key);

    std::filesystem::path folder_;
    std::map<std::string, Value, std::less<>> values_;
    bool loaded_ = false;
    // Set when the file on disk could neither be read nor moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace Engine
