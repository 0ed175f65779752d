#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// Keeps a second game off a data folder while one plays on it: otherwise the last to save
// would replace the other's progress without a word. The lock is the system's lock on a file
// in the folder, so it goes with the process that holds it, however that process ends.
class DataFolderLock {
public:
    enum class Outcome { Taken, HeldByAnother, NotPossible };

    // Locks `folder` (which must exist) for as long as the returned lock lives. `message` says
    // why, when it is not taken: another game holds it, or the lock file cannot be made.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, Outcome& outcome,
                                                std::string& message);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* FileName = "siegedrop.lock";

private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace Engine
