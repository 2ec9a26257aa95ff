// layoutc: compiles layout sources into the game's ".lay" and ".shp" files,
// and shows or checks built files for review.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "formats.h"
#include "shape.h"

namespace fs = std::filesystem;
using namespace layoutc;

namespace {

// The number of random deals CheckDealing tries for each layout.
constexpr int kDealAttempts = 300;

const char* const kUsage =
    "usage: layoutc SOURCE -o FILE.lay|FILE.shp [--check]   compile a source\n"
    "       layoutc --check FILE...                           deal each layout at random\n"
    "       layoutc --ascii FILE                              print a layout as a source\n"
    "FILE is a source, a .lay or a .shp file; --check refuses a layout that\n"
    "random pair removal never empties.\n";

// Kept apart from LayoutError so that main prints the usage after the message, and so that Run's
// catches, which add the file name, let it pass unchanged.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns the extension with its dot, in the form tavoru::Lower gives, so "Big.LAY" is matched
// against ".lay". A path with no extension gives an empty string.
std::string Extension(const std::string& path) { return tavoru::Lower(fs::path(path).extension().string()); }

Source Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LayoutError("cannot open " + path);
  const std::string ext = Extension(path);
  Source src;
  if (ext == ".lay") {
    src.shape = ReadLay(in);
  } else if (ext == ".shp") {
    src.shape = ReadShp(in);
    // The name keeps the extension, for example "fort.shp".
    src.shape.name = fs::path(path).filename().string();  // the game lists it by its file name
    src.format = Format::Shp;
  } else {
    src = ParseSource(in);
  }
  return src;
}

// Written beside the target and renamed, so a failed build never leaves a
// half-written layout for the game to find.
void WriteWhole(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw LayoutError("cannot write " + temp);
    out << bytes;
    // Closing before the check catches write errors that only surface when the buffer is flushed.
    out.close();
    if (!out) throw LayoutError("cannot write " + temp);
  }
  std::error_code ec;
  // The temporary name is renamed onto the target, replacing any existing file.
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw LayoutError("cannot write " + path);
  }
}

// Validate runs first so that TryDealing sees a legal shape. A successful report reads like "Big
// Hole: 144 tiles, 5 layers, 17 free; 212 of 300 random deals emptied the board".
std::string CheckDealing(const Shape& s) {
  Validate(s);
  const DealTrial t = TryDealing(s, kDealAttempts);
  std::ostringstream report;
  report << s.name << ": " << Summary(s) << "; "
         << t.emptied << " of " << t.attempts << " random deals emptied the board";
  if (t.emptied == 0) throw LayoutError(report.str() + ", so the game could never deal it");
  return report.str();
}

// The source is loaded and validated before the output name is checked, so faults in the source
// are reported first. A source can only be built into the format it declares.
int Compile(const std::string& sourcePath, const std::string& outPath, bool check) {
  const Source src = Load(sourcePath);
  Validate(src.shape);
  if (check) CheckDealing(src.shape);
  const std::string ext = Extension(outPath);
  const Format wanted = ext == ".shp" ? Format::Shp : Format::Lay;
  if (ext != ".lay" && ext != ".shp") throw UsageError("the output must end in .lay or .shp: " + outPath);
  if (wanted != src.format)
    throw LayoutError(sourcePath + " is meant for a ." + (src.format == Format::Shp ? "shp" : "lay") + " file, not " +
                      outPath);
  WriteWhole(outPath, wanted == Format::Shp ? WriteShp(src.shape) : WriteLay(src.shape));
  return 0;
}

int Run(const std::vector<std::string>& args) {
  // With no arguments the usage is printed and the status is 2; --help and -h give status 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--ascii") {
    if (args.size() != 2) throw UsageError("--ascii takes one file");
    std::cout << Ascii(Load(args[1]).shape);
    return 0;
  }
  // A --check together with -o means compile and check, so it falls through to the compile branch
  // below.
  const bool compiling = std::find(args.begin(), args.end(), "-o") != args.end();
  if (args[0] == "--check" && !compiling) {
    if (args.size() < 2) throw UsageError("--check needs at least one file");
    // Stops at the first layout that fails, with its path added in front of the message.
    for (std::size_t i = 1; i < args.size(); ++i) {
      try {
        std::cout << CheckDealing(Load(args[i]).shape) << "\n";
      } catch (const LayoutError& e) {
        throw LayoutError(args[i] + ": " + e.what());
      }
    }
    return 0;
  }
  std::string source, out;
  bool check = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) throw UsageError("-o needs a file name");
      out = args[++i];
    } else if (args[i] == "--check") {
      check = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      throw UsageError("unknown option " + args[i]);
    } else if (source.empty()) {
      source = args[i];
    } else {
      throw UsageError("one source at a time: " + args[i]);
    }
  }
  if (source.empty() || out.empty()) throw UsageError("compiling needs a source and -o FILE");
  try {
    return Compile(source, out, check);
  } catch (const LayoutError& e) {
    throw LayoutError(source + ": " + e.what());
  }
}

}  // namespace

// Every failure that reaches main exits with status 2.
int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "layoutc: " << e.what() << "\n" << kUsage;
  } catch (const std::exception& e) {
    std::cerr << "layoutc: " << e.what() << "\n";
  }
  return 2;
}
