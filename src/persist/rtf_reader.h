// Reader of the rich-text (RTF) help pages.  It understands what help pages
// use (groups, control words and symbols, \'hh and \uN escapes, the font and
// colour tables, character and paragraph formatting) and skips the rest as
// RTF readers do.  Any byte string is safe to read: work and memory stay
// linear in its size and nothing is read outside it.
#pragma once

#include <string>
#include <string_view>

#include "persist/rtf_document.h"

namespace tavoru::rtf {

// Largest file ReadRtfFile accepts; help pages are a few tens of kilobytes.
inline constexpr std::size_t kMaxFileSize = 16u << 20;

Document ReadRtf(std::string_view data);

// Reads a file; when it cannot be opened, is too large or is not RTF the
// document is not ok and error says why.
Document ReadRtfFile(const std::string& path);

// The text of the document, one paragraph a line; with markBold, bold runs
// are wrapped in "**".
std::string PlainText(const Document& doc, bool markBold);

}  // namespace tavoru::rtf
