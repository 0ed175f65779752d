/*
 * Builds the full names of the generic system types used in a save file, with the assembly written
 * after each type argument, and strips those assemblies again. Stripped names let types be
 * compared whatever library they were written under.
 */
#include "engine/io/TypeNames.h"

#include <fmt/format.h>

#include <vector>

namespace Engine::Nrbf::TypeNames {

std::string dictionary() {
    return fmt::format("System.Collections.Generic.Dictionary`2[[System.String, {0}],[System.Object, {0}]]",
                       CoreLibrary);
}

std::string comparer() {
    return fmt::format("System.Collections.Generic.GenericEqualityComparer`1[[System.String, {}]]", CoreLibrary);
}

std::string keyValuePair() {
    return fmt::format("System.Collections.Generic.KeyValuePair`2[[System.String, {0}],[System.Object, {0}]]",
                       CoreLibrary);
}

std::string intList() {
    return fmt::format("System.Collections.Generic.List`1[[System.Int32, {}]]", CoreLibrary);
}

std::string objectList(std::string_view elementClass, std::string_view library) {
    return fmt::format("System.Collections.Generic.List`1[[{}, {}]]", elementClass, library);
}

// Tracks the open brackets to tell which commas start an assembly name. In "List`1[[System.Int32,
// mscorlib]]" the first bracket opens the argument list and the second one argument, so the text
// from the comma on is dropped and "List`1[[System.Int32]]" remains. The comma of an array rank
// such as "[,]" is kept.
std::string withoutAssemblies(std::string_view name) {
    enum class Bracket { Arguments, Argument, ArrayRank };
    std::vector<Bracket> open;
    std::string plain;
    plain.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '[') {
            const char next = i + 1 < name.size() ? name[i + 1] : '\0';
            if (!open.empty() && open.back() == Bracket::Arguments)
                open.push_back(Bracket::Argument);
            else if (next == ']' || next == ',')
                open.push_back(Bracket::ArrayRank);
            else
                open.push_back(Bracket::Arguments);
            plain += c;
        } else if (c == ']') {
            if (!open.empty()) open.pop_back();
            plain += c;
        } else if (c == ',' && !open.empty() && open.back() == Bracket::Argument) {
            // Skips to the bracket that closes the argument but leaves it unread, so the main loop
            // copies it and pops the stack.
            int depth = 0;
            while (i + 1 < name.size() && !(name[i + 1] == ']' && depth == 0)) {
                if (name[i + 1] == '[') ++depth;
                if (name[i + 1] == ']') --depth;
                ++i;
            }
        } else {
            plain += c;
        }
    }
    return plain;
}

}  // namespace Engine::Nrbf::TypeNames
