// A small mutational driver for the fuzz targets where libFuzzer is not
// built in: every seed is run, then mutated copies of them, until the time
// or the run budget is spent.  A fault shows as a crash (or, in a sanitized
// build, a sanitizer report); the input is then written to crash-input.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kMaxSeed = 1 << 20;

Bytes ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes current;  // written out when a run crashes

void SaveCurrent(int) {
  if (std::FILE* f = std::fopen("crash-input", "wb")) {
    std::fwrite(current.data(), 1, current.size(), f);
    std::fclose(f);
  }
  std::_Exit(1);
}

void Run(const Bytes& b) {
  current = b;
  LLVMFuzzerTestOneInput(b.data(), b.size());
}

Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937& rng) {
  Bytes b = seeds[rng() % seeds.size()];
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    const size_t at = b.empty() ? 0 : rng() % b.size();
    switch (rng() % 8) {
      case 0:
        if (!b.empty()) b[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        if (!b.empty()) b[at] = static_cast<uint8_t>(rng());
        break;
      case 2: {  // a value that often sits on a boundary
        static const uint8_t edge[] = {0, 1, 0x7F, 0x80, 0xFF, '\n', '[', ']', '=', '0', '9'};
        if (!b.empty()) b[at] = edge[rng() % sizeof edge];
        break;
      }
      case 3:
        b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
        break;
      case 4:
        if (!b.empty()) b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(std::min(b.size(), at + 1 + rng() % 16)));
        break;
      case 5:
        b.resize(at);
        break;
      case 6: {  // copies a piece of the input elsewhere
        if (b.size() < 2) break;
        const size_t from = rng() % b.size(), len = 1 + rng() % std::min<size_t>(64, b.size() - from);
        const Bytes piece(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + len));
        b.insert(b.begin() + static_cast<long>(at), piece.begin(), piece.end());
        break;
      }
      case 7: {  // a 32-bit field set to an extreme
        static const uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 65535, 65536};
        const uint32_t v = values[rng() % 7];
        for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        break;
      }
    }
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  long runs = 1000000;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-seconds=", 0) == 0) {
      seconds = std::atof(a.c_str() + 9);
    } else if (a.rfind("-runs=", 0) == 0) {
      runs = std::atol(a.c_str() + 6);
    } else if (std::filesystem::is_directory(a)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(a))
        if (e.is_regular_file() && e.file_size() <= kMaxSeed) seeds.push_back(ReadBytes(e.path()));
    } else if (std::filesystem::is_regular_file(a)) {
      seeds.push_back(ReadBytes(a));
    }
  }
  std::signal(SIGSEGV, SaveCurrent);
  std::signal(SIGABRT, SaveCurrent);
  std::signal(SIGFPE, SaveCurrent);
  std::signal(SIGBUS, SaveCurrent);
  if (seeds.empty()) seeds.emplace_back();
  for (const Bytes& s : seeds) Run(s);
  std::mt19937 rng(20261213);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long done = static_cast<long>(seeds.size());
  while (done < runs && std::chrono::steady_clock::now() < end) {
    Run(Mutate(seeds, rng));
    ++done;
  }
  std::cout << done << " executions from " << seeds.size() << " seeds, no fault\n";
  return 0;
}
