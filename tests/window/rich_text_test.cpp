// A help page costs bounded work to lay out, whatever its file asks for:
// font sizes, indents and the characters shown are capped, and a page cut
// short says so at its end.
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include "app/rich_text.h"
#include "persist/rtf_reader.h"

namespace tavoru {
namespace {

class RichText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "test_window";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  // The largest font and the largest indent of any piece of the document.
  static std::pair<qreal, qreal> Largest(const QTextDocument& doc) {
    qreal font = 0, indent = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      indent = std::max({indent, b.blockFormat().leftMargin(), b.blockFormat().rightMargin(),
                         b.blockFormat().textIndent(), b.blockFormat().topMargin()});
      for (auto it = b.begin(); !it.atEnd(); ++it) font = std::max(font, it.fragment().charFormat().fontPointSize());
    }
    return {font, indent};
  }
  static std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
};

TEST_F(RichText, HostilePagesAreCappedOrCutWithANote) {
  struct Case {
    const char* what;
    std::string rtf;
    bool whole;
  };
  const Case cases[] = {
      {"40 KB in a font of 1,638 points", "{\\rtf1\\ansi\\fs3276 " + Repeat("W ", 20000) + "}", true},
      {"indents of 22 inches", "{\\rtf1\\li31680\\ri31680\\fi-31680\\sb31680 " + Repeat("word ", 2000) + "}", true},
      {"a page of megabytes", "{\\rtf1 " + Repeat("Tiles and more tiles, row after row\\par ", 100000) + "}", false},
      {"one paragraph of megabytes", "{\\rtf1 " + Repeat("x", 3'000'000) + "}", false},
      {"many empty paragraphs", "{\\rtf1 " + Repeat("\\par", 200000) + "}", false},
  };
  for (const Case& c : cases) {
    const rtf::Document doc = rtf::ReadRtf(c.rtf);
    ASSERT_TRUE(doc.ok) << c.what;
    QTextDocument target;
    EXPECT_EQ(FillTextDocument(target, doc, "The rest is not shown."), c.whole) << c.what;
    const auto [font, indent] = Largest(target);
    EXPECT_LE(font, kMaxShownHalfPoints / 2.0) << c.what;
    EXPECT_LE(indent, kMaxShownIndentTwips / 15.0) << c.what;
    EXPECT_LE(target.characterCount(), kMaxShownCharacters + 40) << c.what;
    EXPECT_EQ(target.lastBlock().text() == "The rest is not shown.", !c.whole) << c.what;
  }
}

// The cut never splits a character made of two UTF-16 units (the
// paragraph costs one, the a's leave room for a tile and a half).
TEST_F(RichText, ACutKeepsCharactersWhole) {
  // A Mahjong tile (U+1F004) as the file writes it, two \\u for its two units.
  const std::string tile = "\\u-10180?\\u-9212?";
  const rtf::Document doc = rtf::ReadRtf("{\\rtf1 " + Repeat("a", kMaxShownCharacters - 4) + Repeat(tile, 10) + "}");
  ASSERT_TRUE(doc.ok);
  QTextDocument target;
  EXPECT_FALSE(FillTextDocument(target, doc));
  const QString shown = target.toPlainText();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_FALSE(shown.back().isHighSurrogate());
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8("\xF0\x9F\x80\x84")));
}

}  // namespace
}  // namespace tavoru
