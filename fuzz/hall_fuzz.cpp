// "Hallfame.ini": any file is read, its records ranked and shown, a new
// score entered and the file written and read again, never a crash; a
// record that reads, made again from its fields, reads the same.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "persist/hall_of_fame.h"
#include "support/fake_host.h"
#include "temp_dir.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    HallRecord r;
    if (!ParseRecord(line.substr(line.find('=') + 1), r) || r.result < 0 || r.result > 9999 || r.second < 0 ||
        r.second > 9999)
      continue;
    HallRecord again;
    if (!ParseRecord(MakeRecord(r.name, r.result, r.second, r.date), again) || again.result != r.result ||
        again.second != r.second)
      std::abort();
  }
  std::ofstream(FuzzTempDir("tavoru_fuzz_hall") + kHallFile, std::ios::binary | std::ios::trunc) << text;
  testing::FakeHost host;
  Core core(host);
  core.programDir = TAVORU_PROGRAM_DIR "/";
  core.configDir = FuzzTempDir("tavoru_fuzz_hall");
  core.layoutNames = {"", "Anvil", "Big Hole", "Pyramid"};
  HallOfFame hall(core);
  hall.Read();
  for (int board : {1, 2, 3, 1000, 1020, 1030, 1040}) {
    hall.Table(board);
    hall.FinalText(board, 300, 20);
    if (hall.Qualifies(board, 300)) hall.AddHall(board, 300, 20);
  }
  std::string error;
  hall.Write(error);
  hall.Read();
  return 0;
}
