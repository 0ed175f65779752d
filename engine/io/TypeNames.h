#pragma once

#include <string>
#include <string_view>

namespace Engine::Nrbf::TypeNames {

// The core library's full name; its classes need no library record.
inline constexpr std::string_view CoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The library the save classes are written under unless told otherwise.
inline constexpr std::string_view DefaultLibrary =
    "SiegedropSave, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The system class names exactly as the standard serializer writes them.
std::string dictionary();
std::string comparer();
std::string keyValuePair();
std::string intList();
std::string objectList(std::string_view elementClass, std::string_view library);

// A type name with the assembly part of every generic argument removed, so that classes match
// whatever library (or core library version) a file names:
// "List`1[[Core.X, Lib, Version=1.0.0.0, ...]]" becomes "List`1[[Core.X]]".
std::string withoutAssemblies(std::string_view name);

}  // namespace Engine::Nrbf::TypeNames
