#pragma once

#include <string>
#include <vector>

namespace SaveLoad {

// What a restore of the save file did, so the log can say what came back and what did not.
// Components are named by their type name ("Core.MoneySystem").
struct RestoreReport {
    // Took their saved state.
    std::vector<std::string> restored;
    // The file holds nothing for them (no entry under their entity's id, or no key in it):
    // they keep what they have.
    std::vector<std::string> notInFile;
    // After a failure: the component that failed and every one the restore did not reach.
    std::vector<std::string> notRestored;
    // Entries of the file under ids that no entity in the game has; they stay in the file.
    std::vector<std::string> unknownIds;
    // Keys inside an entity's entry that none of its components has ("Core.MoneySystem in
    // entity <id>"): a save would drop them.
    std::vector<std::string> unknownKeys;

    // Something in the file did not find its place in the game: a later save would lose it.
    bool LeftSomethingOut() const { return !notInFile.empty() || !unknownKeys.empty(); }
};

}  // namespace SaveLoad
