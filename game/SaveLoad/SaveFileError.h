#pragma once

#include <stdexcept>
#include <string>

namespace SaveLoad {

// A save file that cannot be read or written; the message names the file and the cause.
//
// The cause matters to what the game does next: only a file whose bytes do not decode is
// damaged and may be set aside for a fresh start. A file the system cannot hand over right
// now (no permission, an I/O error, a link to a disk that is not there) may hold good
// progress, so it must be left where it is and not be written over.
class SaveFileError : public std::runtime_error {
public:
    enum class Cause { Unreadable, Damaged, NotWritten };

    SaveFileError(Cause cause, const std::string& message) : std::runtime_error(message), cause_(cause) {}

    Cause GetCause() const { return cause_; }
    bool IsDamage() const { return cause_ == Cause::Damaged; }

private:
    Cause cause_;
};

}  // namespace SaveLoad
