#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// An append-only file of JSON records, one a line (the event logs of the data folder).
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // Creates the folder and the file when missing. On failure returns false and sets `error`.
    bool Touch(std::string& error) const;

    // Appends the records in one write. On failure returns false, sets `error`,
    // and the caller keeps the records to try again later.
    bool Append(const std::vector<nlohmann::ordered_json>& records, std::string& error) const;

    // One line of text; text that is not valid UTF-8 is written with replacement characters.
    static std::string ToLine(const nlohmann::ordered_json& record);

private:
    std::filesystem::path file_;
};

}  // namespace Engine
