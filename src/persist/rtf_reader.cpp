#include "persist/rtf_reader.h"

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "base/text.h"

namespace tavoru::rtf {

// Linear search; with duplicate font numbers the first entry wins, and an unknown number gives
// nullptr.
const Font* Document::findFont(int number) const {
  for (const Font& f : fonts)
    if (f.number == number) return &f;
  return nullptr;
}

namespace {

// Groups nested deeper than this are read as part of the deepest one kept,
// so a file of nothing but '{' costs no more memory than any other.
constexpr std::size_t kMaxDepth = 256;
// Control words are at most 32 letters; longer ones are unknown words.
constexpr std::size_t kMaxWord = 32;
// Parameters saturate here instead of overflowing.
constexpr long long kMaxParam = 1'000'000'000;
// Paragraphs plus runs: a hostile file of "\par\par..." or "\b x\b0 x..."
// stops here instead of growing the model far beyond the file.
constexpr std::size_t kMaxElements = 1u << 18;
constexpr std::size_t kMaxTabStops = 32;
constexpr int kMaxTwips = 31680;  // 22 inches, more than any page is wide
constexpr char32_t kReplacement = 0xFFFD;

// Windows code page 1252: the code points of 0x80..0x9F (the rest is Latin-1).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 on equal their code point, so only 0x80..0x9F go through the
// table; e.g. 0xE9 stays U+00E9.
char32_t FromCp1252(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c; }

// The value of one hex digit in either case, or -1, which makes \'hh with a bad digit be ignored.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Twip values saturate, e.g. \li40000 gives 31680 and \li-40000 gives -31680.
int ClampTwips(long long v) { return static_cast<int>(std::clamp<long long>(v, -kMaxTwips, kMaxTwips)); }

// Destinations whose text is never shown.  Any destination marked with \* is
// skipped as well, since this reader knows none of them.
bool SkippedDestination(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      "stylesheet", "info",     "pict",      "object",  "header",    "headerl",  "headerr",    "headerf",
      "footer",     "footerl",  "footerr",   "footerf", "footnote",  "annotation", "fldinst",  "pn",
      "listtable",  "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
      "latentstyles", "datastore", "xmlnstbl", "filetbl", "revtbl", "pgdsctbl", "nonshppict", "xe",
      "tc",         "txe",      "template",  "comment", "private",   "userprops", "docvar",   "bkmkstart",
      "bkmkend"};
  return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

// Where the characters of the current group go: Text into the paragraph, the tables into
// doc_.fonts and doc_.colours, Skip nowhere.
enum class Dest { Text, FontTable, ColourTable, Skip };

// Saved on '{' and restored on '}', so format and destination changes end with their group.
struct State {
  CharFormat chr;
  ParaFormat para;
  Dest dest = Dest::Text;
  int unicodeSkip = 1;  // \ucN: characters that stand for each \uN
};

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  Document read() {
    std::size_t start = 0;
    // A UTF-8 byte order mark and leading white space may come before "{\rtf".
    if (data_.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
    while (start < data_.size() && (data_[start] == ' ' || data_[start] == '\t' || data_[start] == '\r' ||
                                    data_[start] == '\n'))
      ++start;
    if (data_.substr(start, 5) != "{\\rtf") {
      doc_.error = data_.empty() ? "the file is empty" : "not an RTF file";
      return std::move(doc_);
    }
    doc_.ok = true;
    // The loop starts at the '{' itself, so that brace opens the outermost group and its matching
    // '}' ends the read.
    pos_ = start;
    bool ended = false;
    while (pos_ < data_.size() && !full()) {
      const char c = data_[pos_++];
      if (c == '{') {
        openGroup();
      } else if (c == '}') {
        if (closeGroup()) {
          ended = true;
          break;
        }
      } else if (c == '\\') {
        control();
      } else {
        byte(static_cast<unsigned char>(c));
      }
    }
    if (!ended) doc_.truncated = true;
    // Text after the last \par still forms a paragraph, so "{\rtf1 abc}" gives one paragraph
    // holding "abc".
    if (!para_.runs.empty()) endParagraph();
    return std::move(doc_);
  }

 private:
  bool full() const { return elements_ >= kMaxElements; }

  void openGroup() {
    skipping_ = 0;
    // Past kMaxDepth only a counter grows: deeper groups share the deepest kept state, and their
    // closing braces are matched against the counter first.
    if (stack_.size() >= kMaxDepth) {
      ++overDepth_;
      return;
    }
    stack_.push_back(st_);
  }

  // True when the outermost group closed: the document ends there.
  bool closeGroup() {
    skipping_ = 0;
    if (overDepth_ > 0) {
      --overDepth_;
      return false;
    }
    // With no group open a '}' also ends the document.
    if (stack_.empty()) return true;
    st_ = std::move(stack_.back());
    stack_.pop_back();
    return stack_.empty();
  }

  void byte(unsigned char c) {
    // Raw line ends are not text in RTF; other control bytes are dropped, and tab is kept.
    if (c == '\r' || c == '\n') return;
    if (c == '\t') return character('\t');
    if (c < 0x20) return;
    character(FromCp1252(c));
  }

  // Every character of the file passes here, whatever its spelling.
  void character(char32_t c) {
    if (skipping_ > 0) {
      --skipping_;
      return;
    }
    // A high surrogate not followed by its low half becomes U+FFFD before this character.
    if (highSurrogate_ != 0) {
      highSurrogate_ = 0;
      if (st_.dest == Dest::Text) text(kReplacement);
    }
    switch (st_.dest) {
      case Dest::Text:
        text(c);
        break;
      case Dest::FontTable:
        fontText(c);
        break;
      case Dest::ColourTable:
        // Each ';' ends one colour entry made of the components read since the last one, and
        // colour_ restarts empty.
        if (c == ';') {
          doc_.colours.push_back(colour_);
          colour_ = Colour{};
        }
        break;
      case Dest::Skip:
        break;
    }
  }

  void text(char32_t c) {
    // A new run starts only when the format changes, so "\b a\b0 b" gives two runs and "a b" one;
    // each new run counts toward the element cap.
    if (para_.runs.empty() || !(para_.runs.back().format == st_.chr)) {
      para_.runs.push_back(Run{st_.chr, {}});
      ++elements_;
    }
    AppendUtf8(para_.runs.back().text, c);
  }

  void fontText(char32_t c) {
    // Only text between a \f and its ';' is a name; characters before the first \f or after the
    // ';' are dropped.
    if (!readingFontName_ || doc_.fonts.empty()) return;
    if (c == ';') {
      readingFontName_ = false;
      return;
    }
    AppendUtf8(doc_.fonts.back().name, c);
  }

  void endParagraph() {
    // The paragraph takes the paragraph format in force at its end, not at its start.
    para_.format = st_.para;
    doc_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph{};
    ++elements_;
  }

  void control() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (!IsLetter(c)) return symbol();
    const std::size_t wordStart = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_])) ++pos_;
    // The view is capped at kMaxWord + 1 letters, enough for the length test below to reject
    // longer words once their parameter is consumed.
    const std::string_view word = data_.substr(wordStart, std::min(pos_ - wordStart, kMaxWord + 1));
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    // A '-' counts only when a digit follows it.
    if (pos_ < data_.size() && data_[pos_] == '-' && pos_ + 1 < data_.size() && IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < data_.size() && IsDigit(data_[pos_])) {
      hasParam = true;
      // Each step saturates, e.g. \fs99999999999 reads as 1000000000 before its own clamp.
      param = std::min(kMaxParam, param * 10 + (data_[pos_] - '0'));
      ++pos_;
    }
    if (negative) param = -param;
    // One space after a control word is its delimiter, not text, so "\b bold" shows "bold".
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    if (word.size() > kMaxWord) return;
    controlWord(word, hasParam, param);
  }

  void symbol() {
    const char c = data_[pos_++];
    switch (c) {
      case '\\':
      case '{':
      case '}':
        return character(static_cast<unsigned char>(c));
      case '~':
        return character(0xA0);
      case '_':
        return character(0x2011);
      case '\'': {
        if (pos_ + 1 >= data_.size()) {
          pos_ = data_.size();  // cut off in the middle of the escape
          return;
        }
        const int hi = HexDigit(data_[pos_]), lo = HexDigit(data_[pos_ + 1]);
        // With a bad hex digit the escape is dropped and its two characters are read again as
        // text.
        if (hi < 0 || lo < 0) return;
        pos_ += 2;
        return character(FromCp1252(static_cast<unsigned char>(hi * 16 + lo)));
      }
      case '*':
        // The state is restored at the group's '}', so only the rest of this group is skipped.
        st_.dest = Dest::Skip;
        return;
      case '\r':
      case '\n':
        // A backslash before a raw line end acts as \par.
        return paragraph();
      default:  // \- optional hyphen, \: index entry and the unknown ones
        if (skipping_ > 0) --skipping_;
        return;
    }
  }

  void paragraph() {
    skipping_ = 0;
    if (st_.dest == Dest::Text) endParagraph();
  }

  void controlWord(std::string_view w, bool hasParam, long long p) {
    if (w == "u") return unicodeChar(p);
    skipping_ = 0;
    if (w == "par" || w == "page" || w == "sect" || w == "row") return paragraph();
    if (w == "line") return character('\n');
    if (w == "tab" || w == "cell") return character('\t');
    if (w == "uc") {
      st_.unicodeSkip = static_cast<int>(std::clamp<long long>(hasParam ? p : 1, 0, 16));
      return;
    }
    if (w == "bin") {
      // Binary data: skipped whole, however it looks.
      const std::size_t n = static_cast<std::size_t>(std::max<long long>(0, p));
      // The count is cut to what is left, so a huge \binN ends at the end of the data.
      pos_ += std::min(n, data_.size() - pos_);
      return;
    }
    // Special characters and destinations are recognised in any group; only the rest depend on the
    // destination, e.g. \f in the font table starts an entry but in text selects a font.
    if (special(w)) return;
    if (destination(w)) return;
    if (st_.dest == Dest::FontTable) return fontWord(w, p);
    if (st_.dest == Dest::ColourTable) return colourWord(w, p);
    formatWord(w, hasParam, p);
  }

  bool special(std::string_view w) {
    static constexpr std::pair<std::string_view, char32_t> kChars[] = {
        {"bullet", 0x2022},    {"endash", 0x2013},    {"emdash", 0x2014},  {"lquote", 0x2018},
        {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"enspace", 0x2002},
        {"emspace", 0x2003},   {"qmspace", 0x2005}};
    for (const auto& [name, code] : kChars)
      if (w == name) {
        character(code);
        return true;
      }
    return false;
  }

  bool destination(std::string_view w) {
    if (w == "fonttbl") {
      st_.dest = Dest::FontTable;
      return true;
    }
    if (w == "colortbl") {
      st_.dest = Dest::ColourTable;
      colour_ = Colour{};
      return true;
    }
    if (SkippedDestination(w)) {
      st_.dest = Dest::Skip;
      return true;
    }
    return false;
  }

  void fontWord(std::string_view w, long long p) {
    if (w == "f") {
      doc_.fonts.push_back(Font{static_cast<int>(p), {}, {}});
      readingFontName_ = true;
    } else if (!doc_.fonts.empty() && (w == "fnil" || w == "froman" || w == "fswiss" || w == "fmodern" || w == "fscript" ||
                w == "fdecor" || w == "ftech" || w == "fbidi")) {
      // The family is the word without its leading 'f', e.g. \froman gives "roman"; a family word
      // before any \f is ignored.
      doc_.fonts.back().family = std::string(w.substr(1));
    }
  }

  void colourWord(std::string_view w, long long p) {
    // Components are clamped to 0..255; a word without parameter sets 0.
    const auto v = static_cast<uint8_t>(std::clamp<long long>(p, 0, 255));
    if (w == "red") colour_.red = v;
    else if (w == "green") colour_.green = v;
    else if (w == "blue") colour_.blue = v;
    else return;
    colour_.automatic = false;
  }

  void formatWord(std::string_view w, bool hasParam, long long p) {
    CharFormat& c = st_.chr;
    ParaFormat& a = st_.para;
    // A word with no parameter or a nonzero one switches on; "\b0" switches off.
    const bool on = !hasParam || p != 0;
    // \plain restores the default character format with the font from \deff, -1 when none was
    // given.
    if (w == "plain") c = CharFormat{defaultFont_};
    else if (w == "pard") a = ParaFormat{};
    else if (w == "b") c.bold = on;
    else if (w == "i") c.italic = on;
    else if (w == "ul") c.underline = on;
    else if (w == "ulnone") c.underline = false;
    else if (w == "f") c.font = static_cast<int>(p);
    else if (w == "deff") defaultFont_ = static_cast<int>(p);
    else if (w == "fs") c.halfPoints = hasParam ? static_cast<int>(std::clamp<long long>(p, 2, 3276)) : 24;
    else if (w == "cf") c.colour = static_cast<int>(std::clamp<long long>(p, 0, 0xFFFF));
    else if (w == "ql") a.align = Align::Left;
    else if (w == "qc") a.align = Align::Centre;
    else if (w == "qr") a.align = Align::Right;
    else if (w == "qj") a.align = Align::Justify;
    else if (w == "li") a.leftIndent = ClampTwips(p);
    else if (w == "ri") a.rightIndent = ClampTwips(p);
    else if (w == "fi") a.firstIndent = ClampTwips(p);
    else if (w == "sb") a.spaceBefore = ClampTwips(p);
    else if (w == "sa") a.spaceAfter = ClampTwips(p);
    else if (w == "tx" && a.tabStops.size() < kMaxTabStops) a.tabStops.push_back(ClampTwips(p));
  }

  // \uN: a UTF-16 unit, signed; the \ucN characters after it are the
  // stand-in for readers without Unicode and are dropped.
  void unicodeChar(long long n) {
    skipping_ = 0;
    if (n < -32768 || n > 0xFFFF) {
      character(kReplacement);
    } else {
      const auto unit = static_cast<char16_t>(n < 0 ? n + 65536 : n);
      // A high surrogate waits for its low half; a second high surrogate in a row turns the first
      // into U+FFFD.
      if (unit >= 0xD800 && unit < 0xDC00) {
        if (highSurrogate_ != 0 && st_.dest == Dest::Text) text(kReplacement);
        highSurrogate_ = unit;
      } else if (unit >= 0xDC00 && unit < 0xE000) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        // A pair joins into one code point, e.g. 0xD83D then 0xDE00 gives 0x1F600; a low half
        // alone gives U+FFFD.
        character(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : kReplacement);
      } else {
        character(unit);
      }
    }
    skipping_ = st_.unicodeSkip;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  Document doc_;
  std::vector<State> stack_;
  State st_;
  std::size_t overDepth_ = 0;
  std::size_t elements_ = 0;
  int skipping_ = 0;          // stand-in characters of a \uN still to drop
  char16_t highSurrogate_ = 0;
  int defaultFont_ = -1;
  bool readingFontName_ = false;
  Colour colour_;
  Paragraph para_;
};

}  // namespace

Document ReadRtf(std::string_view data) { return Reader(data).read(); }

Document ReadRtfFile(const std::string& path) {
  std::string data;
  // A file that cannot be read keeps its read error as is; only the reader's own errors get the
  // path in front.
  if (const FileRead r = ReadFileWhole(path, kMaxFileSize, data); !r.ok()) {
    Document doc;
    doc.error = r.error;
    return doc;
  }
  Document doc = ReadRtf(data);
  if (!doc.ok) doc.error = path + ": " + doc.error;
  return doc;
}

std::string PlainText(const Document& doc, bool markBold) {
  std::string out;
  for (const Paragraph& p : doc.paragraphs) {
    for (const Run& r : p.runs) {
      // Empty bold runs get no marks, so no "****" appears.
      const bool mark = markBold && r.format.bold && !r.text.empty();
      if (mark) out += "**";
      // \line breaks become spaces so each paragraph stays on one output line.
      for (char c : r.text) out += c == '\n' ? ' ' : c;
      if (mark) out += "**";
    }
    out += '\n';
  }
  return out;
}

}  // namespace tavoru::rtf
