// The help pages' RTF reader on small fixtures: what text and formatting each
// construct gives, and that broken or hostile input still reads safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "persist/rtf_reader.h"

namespace tavoru::rtf {
namespace {

// Wraps a body in a minimal RTF header and a closing brace, so each case spells out only the
// construct under test.
std::string Doc(const std::string& body) { return "{\\rtf1\\ansi " + body + "}"; }

struct TextCase {
  const char* name;
  std::string rtf;
  // Every paragraph ends with "\n", the last one too, even when it has no closing \par.
  std::string text;  // PlainText with bold marks
};

TEST(RtfReader, TextOfEachConstruct) {
  const TextCase cases[] = {
      {"plain paragraphs", Doc("one\\par two\\par"), "one\ntwo\n"},
      {"last paragraph without par", Doc("one\\par two"), "one\ntwo\n"},
      {"line ends are not text", Doc("a\r\nb\nc\\par"), "abc\n"},
      {"escaped specials", Doc("\\\\ \\{ \\}\\par"), "\\ { }\n"},
      {"hex escape in cp1252", Doc("caf\\'e9 \\'80 \\'96\\par"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93\n"},
      {"bad hex escape dropped", Doc("a\\'zzb\\par"), "azzb\n"},
      {"unicode with stand-in", Doc("\\u8364?x\\par"), "\xE2\x82\xACx\n"},
      {"negative unicode", Doc("\\u-4064?\\par"), "\xEF\x80\xA0\n"},
      {"uc0 keeps the next char", Doc("\\uc0\\u233 x\\par"), "\xC3\xA9x\n"},
      {"uc2 drops two", Doc("\\uc2\\u233 xyz\\par"), "\xC3\xA9z\n"},
      {"stand-in as hex escape", Doc("\\u233\\'e9!\\par"), "\xC3\xA9!\n"},
      {"surrogate pair", Doc("\\u-10179?\\u-8704?\\par"), "\xF0\x9F\x98\x80\n"},
      {"lone high surrogate", Doc("\\u-10179?x\\par"), "\xEF\xBF\xBDx\n"},
      {"named characters", Doc("\\bullet\\tab x\\endash y\\emdash \\lquote q\\rquote\\par"),
       "\xE2\x80\xA2\tx\xE2\x80\x93y\xE2\x80\x94\xE2\x80\x98q\xE2\x80\x99\n"},
      {"non-breaking space", Doc("a\\~b\\par"), "a\xC2\xA0" "b\n"},
      {"line break inside a paragraph", Doc("a\\line b\\par"), "a b\n"},
      {"bold group", Doc("x {\\b bold} y\\par"), "x **bold** y\n"},
      {"bold switched off", Doc("\\b on\\b0 off\\par"), "**on**off\n"},
      {"plain resets bold", Doc("\\b a\\plain b\\par"), "**a**b\n"},
      {"skipped destinations", Doc("{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a\\par"), "a\n"},
      {"starred destination", Doc("{\\*\\generator Writer;}{\\*\\unknown {nested} x}b\\par"), "b\n"},
      {"unknown words ignored", Doc("\\zzz\\qqq12 text\\par"), "text\n"},
      {"binary data skipped", Doc("a\\bin3 }{\\b\\par"), "ab\n"},
      {"tables are not text", Doc("{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1;}x\\par"), "x\n"},
      {"text after the document", "{\\rtf1 a\\par}junk\\par", "a\n"},
  };
  for (const auto& c : cases) {
    const Document d = ReadRtf(c.rtf);
    EXPECT_TRUE(d.ok) << c.name;
    EXPECT_EQ(PlainText(d, true), c.text) << c.name;
  }
}

TEST(RtfReader, FontAndColourTables) {
  // The third font, \f7, sits outside any braces of its own yet is still listed, and the nested
  // \panose group stays out of the second font's name. The colour table's empty first entry is the
  // automatic colour. Components are clamped into 0..255, so 999 becomes 255 and -5 becomes 0.
  const Document d = ReadRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern{\\*\\panose 02}Courier "
      "New;}\\f7\\froman Times;}"
      "{\\colortbl;\\red128\\green0\\blue0;\\red999\\green-5\\blue255;}"
      "\\f1\\cf2 code\\plain\\cf1 red\\par}");
  ASSERT_EQ(d.fonts.size(), 3u);
  EXPECT_EQ(d.fonts[0].name, "Arial");
  EXPECT_EQ(d.fonts[0].family, "swiss");
  EXPECT_EQ(d.fonts[1].name, "Courier New");
  EXPECT_EQ(d.fonts[2].number, 7);
  EXPECT_EQ(d.fonts[2].name, "Times");
  // findFont searches by the \f number, not the position in the list: the numbers present are 0, 1
  // and 7, so 7 is found and 2 is not.
  ASSERT_NE(d.findFont(7), nullptr);
  EXPECT_EQ(d.findFont(2), nullptr);
  ASSERT_EQ(d.colours.size(), 3u);
  EXPECT_TRUE(d.colours[0].automatic);
  EXPECT_FALSE(d.colours[1].automatic);
  EXPECT_EQ(d.colours[1].red, 128);
  EXPECT_EQ(d.colours[2].red, 255);  // out-of-range components clamp
  EXPECT_EQ(d.colours[2].green, 0);
  ASSERT_EQ(d.paragraphs.size(), 1u);
  const auto& runs = d.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].format.font, 1);
  EXPECT_EQ(runs[0].format.colour, 2);
  EXPECT_EQ(runs[1].format.font, 0);  // \plain goes back to \deff
  EXPECT_EQ(runs[1].format.colour, 1);
}

TEST(RtfReader, CharacterAndParagraphFormat) {
  const Document d = ReadRtf(Doc(
      "\\pard\\qc\\sb100\\sa200\\li480\\fi-240\\ri50\\tx480\\tx960 {\\b\\i\\ul\\fs36 Title}\\par"
      "\\pard\\qr right {\\ul u\\ulnone n}\\par"
      "{\\pard\\qj inside\\par}after\\par"));
  ASSERT_EQ(d.paragraphs.size(), 4u);
  const Paragraph& p = d.paragraphs[0];
  EXPECT_EQ(p.format.align, Align::Centre);
  EXPECT_EQ(p.format.spaceBefore, 100);
  EXPECT_EQ(p.format.spaceAfter, 200);
  EXPECT_EQ(p.format.leftIndent, 480);
  EXPECT_EQ(p.format.firstIndent, -240);
  EXPECT_EQ(p.format.rightIndent, 50);
  EXPECT_EQ(p.format.tabStops, (std::vector<int>{480, 960}));
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_TRUE(p.runs[0].format.bold && p.runs[0].format.italic && p.runs[0].format.underline);
  EXPECT_EQ(p.runs[0].format.halfPoints, 36);
  EXPECT_EQ(d.paragraphs[1].format.align, Align::Right);
  EXPECT_TRUE(d.paragraphs[1].runs[1].format.underline);
  EXPECT_FALSE(d.paragraphs[1].runs[2].format.underline);
  EXPECT_EQ(d.paragraphs[2].format.align, Align::Justify);
  // Paragraph formatting set inside a group ends with the group.
  EXPECT_EQ(d.paragraphs[3].format.align, Align::Right);
  EXPECT_FALSE(d.paragraphs[3].runs[0].format.bold);
}

TEST(RtfReader, BrokenInput) {
  struct Case {
    const char* name;
    std::string rtf;
    bool ok, truncated;
    std::string text;
  };
  const Case cases[] = {
      {"empty", "", false, false, ""},
      {"not rtf", "Hello world", false, false, ""},
      {"binary", std::string("\x00\xFF\x7F{\\rtf", 8), false, false, ""},
      {"leading blanks and BOM", "\xEF\xBB\xBF \r\n{\\rtf1 a}", true, false, "a\n"},
      {"truncated in a group", "{\\rtf1 first\\par {\\b second", true, true, "first\n**second**\n"},
      {"truncated in a word", "{\\rtf1 a\\pa", true, true, "a\n"},
      {"truncated in a hex escape", "{\\rtf1 a\\'4", true, true, "a\n"},
      {"backslash at the very end", "{\\rtf1 a\\", true, true, "a\n"},
      {"bin longer than the file", "{\\rtf1 a\\bin999999999 xyz}", true, true, "a\n"},
      {"huge parameters", "{\\rtf1\\fs99999999999999999999\\li-99999999999999999999\\u99999999999 ?x\\par}", true,
       false, "\xEF\xBF\xBDx\n"},
      {"overlong word", "{\\rtf1\\" + std::string(5000, 'a') + "12 x\\par}", true, false, "x\n"},
      {"control chars dropped", std::string("{\\rtf1 a\x01\x02" "b\\par}"), true, false, "ab\n"},
  };
  for (const auto& c : cases) {
    const Document d = ReadRtf(c.rtf);
    EXPECT_EQ(d.ok, c.ok) << c.name;
    EXPECT_EQ(d.truncated, c.truncated) << c.name;
    EXPECT_EQ(PlainText(d, true), c.text) << c.name;
    EXPECT_EQ(d.error.empty(), c.ok) << c.name;
  }
}

TEST(RtfReader, DeepNestingKeepsTheTextAndTheDocumentEnd) {
  // 100000 nested groups must neither end the read early nor lose count of braces. The last
  // closing brace is still matched, so " out" is read with bold off and truncated stays false.
  const int depth = 100000;
  const std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "\\b deep" + std::string(depth, '}') + " out\\par}";
  const Document d = ReadRtf(rtf);
  EXPECT_FALSE(d.truncated);
  EXPECT_EQ(PlainText(d, true), "**deep** out\n");
}

TEST(RtfReader, HostileRepetitionStopsAtALimit) {
  // A million \par words overrun a paragraph limit. The reader stops somewhere between 1000 and a
  // million paragraphs and sets truncated rather than reading them all.
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 1'000'000; ++i) rtf += "\\par";
  const Document d = ReadRtf(rtf + "}");
  EXPECT_TRUE(d.truncated);
  EXPECT_LT(d.paragraphs.size(), 1'000'000u);
  EXPECT_GT(d.paragraphs.size(), 1000u);
}

TEST(RtfReader, Files) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tavoru_rtf_reader_test";
  fs::create_directories(dir);
  // A file one byte over kMaxFileSize is refused with "too large" in the error. A missing file's
  // error names the file. PlainText with false leaves out the bold marks.
  std::ofstream(dir / "page.rtf") << "{\\rtf1 Hello\\par}";
  std::ofstream(dir / "big.rtf") << std::string(kMaxFileSize + 1, ' ');
  EXPECT_EQ(PlainText(ReadRtfFile((dir / "page.rtf").string()), false), "Hello\n");
  const Document missing = ReadRtfFile((dir / "none.rtf").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("none.rtf"), std::string::npos);
  const Document big = ReadRtfFile((dir / "big.rtf").string());
  EXPECT_FALSE(big.ok);
  EXPECT_NE(big.error.find("too large"), std::string::npos);
  EXPECT_FALSE(ReadRtfFile(dir.string()).ok);  // a directory is no page
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavoru::rtf
