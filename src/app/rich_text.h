// Shows a help page read by the RTF reader in a Qt text document.
#pragma once

#include <QString>

#include "persist/rtf_document.h"

class QTextDocument;

namespace tavoru {

// What one page may cost to lay out.  A page is laid out whole when shown:
// a font of a thousand points or a page of megabytes would hold the window
// for minutes, so sizes are capped and a page stops after this many
// characters (a paragraph counts as one more).  The help pages we ship
// use at most 24 points and under 40,000 characters.
inline constexpr int kMaxShownHalfPoints = 144;
inline constexpr int kMaxShownCharacters = 100'000;
// Indents stay within a few inches, so that every line keeps room for text.
inline constexpr int kMaxShownIndentTwips = 4 * 1440;

// Replaces the content of `target` with the paragraphs of `doc`, within the
// bounds above; false when the page was cut short (cutNote, when given,
// then ends the page as a paragraph of its own).
bool FillTextDocument(QTextDocument& target, const rtf::Document& doc, const QString& cutNote = {});

}  // namespace tavoru
