// Small string helpers shared by the readers and writers of every folder:
// byte strings, ASCII case, file names and UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavoru {

// ASCII letters in lower case (as std::tolower sees them); other bytes as they are.
std::string Lower(std::string_view s);

bool EndsWith(std::string_view s, std::string_view tail);

// The part of a path after its last '/' or '\'.
std::string FileNameOf(const std::string& path);

// The length of the UTF-8 sequence starting at s[i], 0 when it is not one.
size_t Utf8Length(const std::string& s, size_t i);

// Appends one code point as UTF-8; a surrogate or a value beyond U+10FFFF
// becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace tavoru
