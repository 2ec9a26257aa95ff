/*
 * Converts a parsed RTF document into a Qt text document for display. Each paragraph becomes a
 * block whose alignment, margins, indents and tab stops are converted from twips to pixels. Each
 * run is inserted with a character format built from the document's font and colour tables.
 * FillTextDocument walks the paragraphs in order against a character budget and stops at the first
 * paragraph or run that would exceed it. The helpers clamp point sizes and indents to the limits
 * declared in the header.
 */
#include "app/rich_text.h"

#include <algorithm>

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace tavoru {

namespace {

// The files measure in twips; the screen has 96 pixels to the inch.
qreal Pixels(int twips) { return twips / 15.0; }
// The value is clamped before it is converted, so an indent of 10000 twips becomes 5760 twips,
// which is 384 pixels.
qreal IndentPixels(int twips) { return Pixels(std::clamp(twips, -kMaxShownIndentTwips, kMaxShownIndentTwips)); }

// Left, and any value not listed, falls through to AlignLeft.
Qt::Alignment Alignment(rtf::Align a) {
  switch (a) {
    case rtf::Align::Centre: return Qt::AlignHCenter;
    case rtf::Align::Right: return Qt::AlignRight;
    case rtf::Align::Justify: return Qt::AlignJustify;
    case rtf::Align::Left: break;
  }
  return Qt::AlignLeft;
}

QTextBlockFormat BlockFormat(const rtf::ParaFormat& p) {
  QTextBlockFormat f;
  f.setAlignment(Alignment(p.align));
  f.setLeftMargin(IndentPixels(p.leftIndent));
  f.setRightMargin(IndentPixels(p.rightIndent));
  f.setTextIndent(IndentPixels(p.firstIndent));
  f.setTopMargin(IndentPixels(p.spaceBefore));
  f.setBottomMargin(IndentPixels(p.spaceAfter));
  QList<QTextOption::Tab> tabs;
  // The file measures tab stops from the page's edge, Qt from where the
  // first line starts: a hanging indent's text then lines up under it.
  const int firstLine = p.leftIndent + p.firstIndent;
  // Stops at or before the first line's start are dropped. For example, leftIndent 720,
  // firstIndent -360 and a stop at 720 give firstLine 360, so the stop lands 360 twips (24 pixels)
  // from the first line.
  for (int t : p.tabStops)
    if (t > firstLine) tabs.append(QTextOption::Tab(Pixels(t - firstLine), QTextOption::LeftTab));
  f.setTabPositions(tabs);
  return f;
}

QTextCharFormat CharFormat(const rtf::Document& doc, const rtf::CharFormat& c) {
  QTextCharFormat f;
  // The style hint follows the RTF family: modern gives typewriter, roman gives serif, and
  // anything else gives sans serif. A missing or unnamed font leaves the family unset.
  if (const rtf::Font* font = doc.findFont(c.font); font && !font->name.empty()) {
    f.setFontFamilies({QString::fromStdString(font->name)});
    f.setFontStyleHint(font->family == "modern"  ? QFont::TypeWriter
                       : font->family == "roman" ? QFont::Serif
                                                 : QFont::SansSerif);
  }
  // Half-points are clamped to 2..144, so 24 gives 12 points and 0 gives 1 point.
  f.setFontPointSize(std::clamp(c.halfPoints, 2, kMaxShownHalfPoints) / 2.0);
  f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(c.italic);
  f.setFontUnderline(c.underline);
  // Index 0, an out-of-range index and automatic entries all leave the default foreground.
  if (c.colour > 0 && c.colour < static_cast<int>(doc.colours.size()) && !doc.colours[c.colour].automatic) {
    const rtf::Colour& k = doc.colours[c.colour];
    f.setForeground(QColor(k.red, k.green, k.blue));
  }
  return f;
}

}  // namespace

bool FillTextDocument(QTextDocument& target, const rtf::Document& doc, const QString& cutNote) {
  target.clear();
  QTextCursor cursor(&target);
  bool first = true, cut = false;
  int budget = kMaxShownCharacters;
  for (const rtf::Paragraph& p : doc.paragraphs) {
    // Reaching a paragraph with the budget at zero counts as cut, even when nothing was dropped
    // yet.
    if (cut || budget <= 0) {
      cut = true;
      break;
    }
    --budget;
    // The cleared document already holds one block, so the first paragraph reformats it; adding a
    // block would leave an empty first line.
    if (first)
      cursor.setBlockFormat(BlockFormat(p.format));
    else
      cursor.insertBlock(BlockFormat(p.format));
    first = false;
    for (const rtf::Run& r : p.runs) {
      QString text = QString::fromStdString(r.text);
      if (text.size() > budget) {
        text.truncate(budget);
        // Truncation can split a surrogate pair, so a lone high half is dropped.
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
        cut = true;
      }
      budget -= static_cast<int>(text.size());
      // Newlines inside a run become line separators, so they stay within the current block and
      // keep its format.
      text.replace(QChar('\n'), QChar::LineSeparator);
      if (!text.isEmpty()) cursor.insertText(text, CharFormat(doc, r.format));
      if (cut) break;
    }
  }
  // The note goes in its own block with the default block format, set in italics.
  if (cut && !cutNote.isEmpty()) {
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat note;
    note.setFontItalic(true);
    cursor.insertText(cutNote, note);
  }
  return !cut;
}

}  // namespace tavoru
