/*
 * Adds JSON records to the end of a file, one a line, and reports failure through a text rather
 * than an exception of its own. Both writers make the parent folder first and open the file anew
 * for each call, so no handle is held between calls.
 */
#include "engine/platform/JsonLinesFile.h"

#include <fstream>
#include <system_error>

namespace Engine {

namespace {

bool EnsureParent(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        error = "cannot create the folder '" + file.parent_path().string() + "': " + code.message();
        return false;
    }
    return true;
}

}  // namespace

bool JsonLinesFile::Touch(std::string& error) const {
    if (!EnsureParent(file_, error)) return false;
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) {
        error = "cannot open '" + file_.string() + "' for writing";
        return false;
    }
    return true;
}

bool JsonLinesFile::Append(const std::vector<nlohmann::ordered_json>& records, std::string& error) const {
    if (records.empty()) return true;
    std::string text;
    for (const auto& record : records) {
        text += ToLine(record);
        text += '\n';
    }
    if (!EnsureParent(file_, error)) return false;
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) {
        error = "cannot open '" + file_.string() + "' for writing";
        return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The stream buffers, so without this flush a full disk would show only when the file closes,
    // after success was already returned.
    out.flush();
    if (!out) {
        error = "cannot write to '" + file_.string() + "'";
        return false;
    }
    return true;
}

std::string JsonLinesFile::ToLine(const nlohmann::ordered_json& record) {
    // Indent -1 keeps the record on one line; line breaks inside texts come out escaped.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine
