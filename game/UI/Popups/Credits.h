#pragma once

#include <string>

namespace UI::Popups {

// What the credits show: the game's name and version, then the licence of every library it
// ships with, read from the files installed beside the assets (licences/*.txt, in name order).
class Credits {
public:
    static constexpr const char* LicencesFolder = "licences";
    // Long enough for a licence name and its copyright lines; a longer file is cut there.
    static constexpr std::size_t MaxFileBytes = 2048;
    static constexpr int MaxFiles = 32;

    // Set once at start-up by the program, which knows its own version.
    static void SetVersion(std::string version);
    static const std::string& Version();

    // The credits text; a missing folder or file says so in place of its licences.
    static std::string Text();
};

}  // namespace UI::Popups
