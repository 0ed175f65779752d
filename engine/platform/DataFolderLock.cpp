#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, Outcome& outcome,
                                                     std::string& message) {
    const std::filesystem::path file = folder / FileName;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        outcome = Outcome::NotPossible;
        message = fmt::format("cannot make the lock file {}: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    // A lock of the open file, not of the process: a second open in this same process is kept
    // off too, as a second game would be.
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            outcome = Outcome::HeldByAnother;
            message = fmt::format("another game is running on the data folder {}", folder.string());
        } else {
            outcome = Outcome::NotPossible;
            message = fmt::format("cannot lock {}: {}", file.string(), std::strerror(error));
        }
        return nullptr;
    }
    outcome = Outcome::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() {
    ::close(descriptor_);
}

}  // namespace Engine
