// Shows a help page read by the RTF reader in a Qt text document.
#pragma once

#include "persist/rtf_document.h"

class QTextDocument;

namespace tavoru {

// Replaces the content of `target` with the paragraphs of `doc`.
void FillTextDocument(QTextDocument& target, const rtf::Document& doc);

}  // namespace tavoru
