#pragma once
#include "platform/Registry.h"

#include <cstddef>
#include <string>
#include <string_view>

// One value line of a REGEDIT4 file, both ways:
//   "name"="text"            REG_SZ; only \\ and \" are escaped
//   @="text"                 the key's default value
//   "name"=dword:0000002a    REG_DWORD
//   "name"=hex:01,02,...     REG_BINARY
//   "name"=hex(2):25,00,...  any other type by its number, in hex (REG_EXPAND_SZ is 2)
// A hex list may run on over several lines, each but the last ending in a backslash.
namespace platform::posix::hive_syntax {

// Lower-cases A to Z only: key and value names compare without regard to ASCII case.
std::string foldCase(std::string_view text);

// What the Windows registry refuses of a key's path: a part longer than 255 characters
// (counted in UTF-16, as Windows counts them) or more than 512 levels below the root.
constexpr std::size_t keyNameLimit = 255;
constexpr std::size_t keyDepthLimit = 512;

// Empty when a full key path ("HKEY_CURRENT_USER\Software\...") stays within those
// limits; otherwise why not.
std::string keyPathProblem(std::string_view path);

// The text of one value, its continuation lines joined by `newline`, without a final one.
std::string formatValue(const std::string& name, const RegistryValue& value, const std::string& newline);

// Whether a physical line (its line end removed) goes on in the next one.
bool continues(std::string_view line);

// Parses one value: the physical lines of it joined, line ends and the continuation
// backslashes left in. On failure `error` says what is wrong.
bool parseValue(std::string_view text, std::string& name, RegistryValue& value, std::string& error);

} // namespace platform::posix::hive_syntax
