// tavoru-cli stretch: resamples a picture file with one of the program's
// filters, the way stretched backgrounds and tile faces are made.

#include "command.h"
#include "picture_commands.h"
#include "base/text.h"
#include "graphics/background.h"
#include "graphics/bmp.h"
#include "graphics/picture_file.h"
#include "graphics/resample.h"

namespace tavoru::cli {
namespace {

// Splits at the first 'x' or 'X', and the height is everything after it, so "4x4x4" fails in
// ParseInt on "4x4". Each side must be 1 to Picture::kMaxSide.
void ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) Fail("--size: expected WIDTHxHEIGHT, got '" + text + "'");
  width = static_cast<int>(ParseInt(text.substr(0, x), "--size width", 1, Picture::kMaxSide));
  height = static_cast<int>(ParseInt(text.substr(x + 1), "--size height", 1, Picture::kMaxSide));
  if (!Picture::SizeAllowed(width, height)) Fail("--size: " + text + " is too large");
}

std::string FilterNames() {
  std::string names;
  // Joins the filter names with ", " for the unknown-filter message.
  for (const auto& f : ResampleFilters()) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}

// Case-insensitive: "OUT.PNG" is written as PNG, and any other name as BMP.
bool EndsWithPng(const std::string& path) { return EndsWith(Lower(path), ".png"); }

int Run(const Args& args) {
  ArgReader reader(args);
  std::string sizeText, filterName;
  if (!reader.option("--size", sizeText)) Fail("stretch: --size WIDTHxHEIGHT is required");
  const bool namedFilter = reader.option("--filter", filterName);
  const long long repeat = reader.intOption("--repeat", 1, 1, 1000);
  const std::vector<std::string> files = reader.positional();
  if (files.size() != 2) Fail("stretch: expected an input and an output file (try --help)");
  int width = 0, height = 0;
  ParseSize(sizeText, width, height);

  const PictureResult in = LoadPicture(files[0]);
  if (!in) Fail(in.error);
  const Picture& source = in.picture;
  // Without --filter, BackgroundFilter picks the filter from the source and target sizes. A name
  // FindFilter does not know gives null, which fails on the next check.
  const ResampleFilter* filter =
      namedFilter ? FindFilter(filterName)
                  : &Filter(BackgroundFilter(source.width(), source.height(), width, height));
  if (!filter) Fail("--filter: unknown filter '" + filterName + "' (one of " + FilterNames() + ")");

  Picture target(width, height);
  // Built once for the fixed sizes and reused on each repeat, so --repeat times only apply().
  const Resampler resampler(source.width(), source.height(), width, height, filter->weight, filter->support);
  for (long long i = 0; i < repeat; ++i)
    if (Status s = resampler.apply(source, target); !s) Fail("stretch: " + s.error);

  const Status written = EndsWithPng(files[1]) ? WritePng(target, files[1]) : WriteBmpFile(target, files[1]);
  if (!written) Fail(written.error);
  return 0;
}

TAVORU_CLI_COMMAND("stretch", kStretchUsage, Run);

}  // namespace
}  // namespace tavoru::cli
