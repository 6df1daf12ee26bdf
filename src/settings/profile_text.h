// A settings file's text read the way Windows' profile functions read one,
// for the files notice reads itself (config.ini saved as UTF-8, which the
// profile functions take as ANSI). Platform-free: it works on text already
// in the ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// Where GetPrivateProfileStringA cuts a value: a 10240-byte buffer.
constexpr std::size_t LongestProfileValue = 10239;

// The value of [section] key in `text`, as the profile functions give it:
// lines end at CR or LF; blanks around section names, keys and values are
// trimmed; section and key names compare without regard to ASCII case; only
// the first section of that name is looked in, and the first of duplicate
// keys wins; a line without "=" has no value; one pair of single or double
// quotes around a value is dropped; a value is cut to 10239 bytes, on a
// character boundary (`isLeadByte` tells double-byte characters). None when
// the section or the key is missing.
std::optional<std::string> ProfileValue(std::string_view text, std::string_view section, std::string_view key,
                                        bool (*isLeadByte)(unsigned char));

// The default as the profile functions give it: trailing blanks trimmed.
std::string ProfileDefault(std::string_view defaultText);

// Whether two names are the same to the profile functions: equal but for
// the case of ASCII letters; the second byte of a double-byte character is
// compared as it is.
bool SameProfileName(std::string_view a, std::string_view b, bool (*isLeadByte)(unsigned char));

}  // namespace settings
