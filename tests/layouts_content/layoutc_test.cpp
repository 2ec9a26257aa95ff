// The layout compiler as the build uses it: what it writes, and what it
// refuses with status 2 and one line of explanation.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets its own scratch directory: SetUp creates it and TearDown deletes it with
// everything the compiler wrote, so no output from one test is seen by the next.
class Layoutc : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("tavoru-layoutc-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  static std::string read(const fs::path& p) {
    // Binary mode returns the bytes exactly as written, so the expected CR LF endings are compared
    // as they are.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs layoutc with the arguments (already quoted where needed); returns
  // its exit status and leaves its standard error in err_.
  int run(const std::string& args, const fs::path& stdoutFile = {}) {
    const fs::path errFile = dir_ / "stderr.txt";
    // LAYOUTC_PATH is a string literal joined to the next literal by the compiler. Standard error
    // always goes to a file, and standard output goes to stdoutFile or is thrown away.
    std::string cmd = "\"" LAYOUTC_PATH "\" " + args + " 2>\"" + errFile.string() + "\"";
    cmd += stdoutFile.empty() ? " >/dev/null" : " >\"" + stdoutFile.string() + "\"";
    const int status = std::system(cmd.c_str());
    err_ = read(errFile);
    // std::system returns a wait status here, not the exit code. A run ended by a signal gives -1,
    // which is never taken for success (0) or refusal (2).
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string q(const fs::path& p) { return "\"" + p.string() + "\""; }

  fs::path dir_;
  std::string err_;
};

// Layer 1 filled with 16 x 9 tiles on whole steps: 144 tiles, none in row
// or column 1, so it also fits the .shp format.
std::string FullSource(const std::string& header, int extraOnLayer2 = 0) {
  // Even rows 2 to 18 (9 rows) get a '#' at the even columns 2 to 32 (16 columns): 144 tiles. Each
  // tile sits at index column - 1 of its row string.
  std::string s = header + "layer 1\n";
  for (int y = 1; y <= 20; ++y) {
    std::string row(34, '.');
    if (y % 2 == 0 && y <= 18)
      for (int x = 2; x <= 32; x += 2) row[x - 1] = '#';
    s += row + "\n";
  }
  // With extraOnLayer2 = 4 the layer-2 row reads ".#.#.#.#.", which puts tiles at columns 2, 4, 6
  // and 8, for 148 tiles in all.
  if (extraOnLayer2 > 0) {
    s += "layer 2\n.";
    for (int i = 0; i < extraOnLayer2; ++i) s += "#.";
    s += "\n";
    // The 34-dot row put in right after the "layer 2" heading pushes the extra tiles down to row
    // 2, over the layer-1 tiles.
    s.insert(s.find("layer 2\n") + 8, std::string(34, '.') + "\n");  // start on row 2, over the tiles
  }
  return s;
}

TEST_F(Layoutc, WritesTheThreeLineLayFile) {
  const fs::path src = write("small.layout",
                             "; four tiles in a square\n"
                             "name: Little Square\n"
                             "\n"
                             "layer 1\n"
                             "..................................\n"
                             "..#.#\n"
                             "\n"
                             "..#.#\n");
  // The source has a ';' comment line, a blank line and rows shorter than 34 characters. The short
  // rows are filled out with empty cells.
  ASSERT_EQ(run(q(src) + " -o " + q(dir_ / "out.lay") + " --check"), 0) << err_;
  std::string map(3400, '0');
  // Map index is (row - 1) * 34 + (column - 1) on layer 1: 34 + 2 is column 3 of row 2, and 102 +
  // 4 is column 5 of row 4. Four tiles is fewer than 144, so the header is "Tavoru 6.0".
  for (int i : {34 + 2, 34 + 4, 102 + 2, 102 + 4}) map[i] = '1';
  EXPECT_EQ(read(dir_ / "out.lay"), "Tavoru 6.0\r\nLittle Square\r\n" + map + "\r\n");
}

TEST_F(Layoutc, A144TileLayoutGetsTheOtherHeader) {
  const fs::path src = write("full.layout", FullSource("name: Full\n"));
  ASSERT_EQ(run(q(src) + " -o " + q(dir_ / "full.lay")), 0) << err_;
  EXPECT_EQ(read(dir_ / "full.lay").substr(0, 12), "Tavoru 3.0\r\n");
}

TEST_F(Layoutc, WritesShpLinesWithHexAnchors) {
  const fs::path src = write("full.layout", FullSource("name: Full\nformat: shp\n"));
  ASSERT_EQ(run(q(src) + " -o " + q(dir_ / "Full.shp")), 0) << err_;
  const std::string shp = read(dir_ / "Full.shp");
  // Each .shp line is 9 characters plus CR LF, one line per tile.
  ASSERT_EQ(shp.size(), 144u * 11);
  // The first three characters are the line number in decimal. The next six are hex pairs of
  // column - 2, row - 2 and layer - 1. Column 32 gives 30 = 1E, and row 18 gives 16 = 10.
  EXPECT_EQ(shp.substr(0, 11), "001000000\r\n");           // column 2, row 2, layer 1
  EXPECT_EQ(shp.substr(15 * 11, 11), "0161E0000\r\n");     // column 32
  EXPECT_EQ(shp.substr(143 * 11, 11), "1441E1000\r\n");    // column 32, row 18
}

TEST_F(Layoutc, AsciiViewCompilesBackToTheSameFile) {
  const fs::path src = write("s.layout",
                             "name: Two Storeys\nlayer 1\n#.#.#.#\n\n#.#.#.#\nlayer 2\n.#...#\n.\n.#...#\n");
  ASSERT_EQ(run(q(src) + " -o " + q(dir_ / "a.lay")), 0) << err_;
  // --ascii prints the source form of a .lay to standard output. Compiling that output again must
  // give the identical bytes.
  ASSERT_EQ(run("--ascii " + q(dir_ / "a.lay"), dir_ / "view.layout"), 0) << err_;
  ASSERT_EQ(run(q(dir_ / "view.layout") + " -o " + q(dir_ / "b.lay")), 0) << err_;
  EXPECT_EQ(read(dir_ / "a.lay"), read(dir_ / "b.lay"));
}

struct Refusal {
  const char* what;
  std::string source;
  const char* expected;  // part of the one line on standard error
  const char* output = "out.lay";
  const char* extra = "";
};

TEST_F(Layoutc, RefusesBrokenLayoutsWithOneClearLine) {
  // Column and row counts are 1-based. Each refusal is matched only by a part of its message. The
  // last case adds --check.
  const Refusal cases[] = {
      {"side by side", "name: A\nlayer 1\n##.#.#\n", "tiles overlap in layer 1"},
      {"half a cell apart diagonally", "name: A\nlayer 1\n#.#\n.#.#\n", "tiles overlap"},
      {"past column 34", "name: A\nlayer 1\n" + std::string(34, '.') + "#\n", "outside the grid"},
      {"past row 20", "name: A\nlayer 1\n" + std::string(20, '\n') + "#\n", "outside the grid"},
      {"layer 6", "name: A\nlayer 6\n#\n", "outside the grid"},
      {"more than 144", FullSource("name: A\n", 4), "at most 144"},
      {"not a multiple of 4", "name: A\nlayer 1\n#.#.#\n\n#.#.#\n", "multiple of 4"},
      {"one free place", "name: A\nlayer 1\n#.#\nlayer 2\n.#\nlayer 3\n.#\n", "only 1 free place"},
      {"a floating tile", "name: A\nlayer 1\n#.#.#\nlayer 2\n\n\n.......#\n", "rests on no tile"},
      {"no name", "layer 1\n#.#.#.#\n", "no 'name:' line"},
      {"a stray character", "name: A\nlayer 1\n#.x\n", "unexpected character 'x'"},
      {"a name the file system cannot carry", "name: A/B\nlayer 1\n#.#.#.#\n", "may not contain '/'"},
      {"a .shp without 144 tiles", "name: A\nformat: shp\nlayer 1\n.\n.#.#.#.#\n", "exactly 144", "A.shp"},
      {"a stack the deal always runs into", "name: A\nlayer 1\n#.......#\nlayer 2\n#\nlayer 3\n#\n",
       "could never deal", "out.lay", " --check"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path src = write("bad.layout", c.source);
    const fs::path out = dir_ / c.output;
    EXPECT_EQ(run(q(src) + " -o " + q(out) + c.extra), 2);
    // An empty err_ would pass the one-line check below on its own, because npos equals size() - 1
    // there. This check fails it instead.
    EXPECT_NE(err_.find(c.expected), std::string::npos) << err_;
    EXPECT_EQ(err_.find('\n'), err_.size() - 1) << "not one line: " << err_;
    // Every case writes to the same output path, so a file left by one case would also fail the
    // cases after it.
    EXPECT_FALSE(fs::exists(out)) << "a refused layout must leave no file";
  }
}

}  // namespace
