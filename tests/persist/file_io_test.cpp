/*
 * Tests the whole-file read and write helpers and the profile file built on them, each fixture
 * test in its own temporary folder that is cleared before and removed after it. Reads must accept
 * only regular files within a size limit and empty the output otherwise. Writes must follow
 * symbolic links, keep permissions, leave no extra files and never show a concurrent reader a
 * mixed file. Profile tests check that odd section, key and value text cannot create new entries,
 * and how large or over-limit text loads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/file_io.h"
#include "persist/profile.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // The test's name keeps tests apart, and removing first clears anything left by a run stopped
    // before TearDown.
    dir = fs::temp_directory_path() /
          ("tavoru_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string put(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // Parent folders are made so names such as "dotfiles/a.ini" work; the full path is returned.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Files, OnlyWholeRegularFilesAreRead) {
  const std::string fifo = (dir / "fifo").string();
  // Opening a FIFO for reading normally waits for a writer, so the FIFO case also checks that the
  // read answers at once.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir / "folder");
  put("plain", "12345");
  // The limit is inclusive: the five-byte file reads with max 5 but is TooLarge with max 4. A path
  // running through a regular file counts as Missing; a folder, a FIFO or a device counts as
  // Unreadable.
  struct Case {
    std::string path;
    size_t max;
    FileRead::Status want;
  } cases[] = {
      {(dir / "plain").string(), 5, FileRead::Status::Ok},
      {(dir / "plain").string(), 4, FileRead::Status::TooLarge},
      {(dir / "none").string(), 9, FileRead::Status::Missing},
      {(dir / "plain" / "below").string(), 9, FileRead::Status::Missing},
      {(dir / "folder").string(), 9, FileRead::Status::Unreadable},
      {fifo, 9, FileRead::Status::Unreadable},  // must not wait for a writer
      {"/dev/zero", 9, FileRead::Status::Unreadable},
  };
  for (const Case& c : cases) {
    // Starting from "stale" proves that a failed read empties the output instead of leaving it as
    // it was.
    std::string content = "stale";
    const FileRead r = ReadFileWhole(c.path, c.max, content);
    EXPECT_EQ(r.status, c.want) << c.path << " " << r.error;
    EXPECT_EQ(content, c.want == FileRead::Status::Ok ? "12345" : "") << c.path;
    // The error text is empty exactly when the read succeeded.
    EXPECT_EQ(r.error.empty(), r.ok()) << c.path;
  }
}

TEST_F(Files, ProfilesThatCannotBeReadAreNeverWrittenOver) {
  const std::string fifo = (dir / "Hallfame.ini").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The header "[S]\nk=1\n" is 8 bytes, so the file is 8 + kMaxFileBytes, just over the limit.
  const std::string big = put("Tavoru.ini", "[S]\nk=1\n" + std::string(ProfileFile::kMaxFileBytes, ';'));
  for (const std::string& path : {fifo, big}) {
    ProfileFile p(path);
    EXPECT_NE(p.readError().find(path), std::string::npos) << path;
    EXPECT_FALSE(p.writeString("S", "k", "2")) << path;
    // After the refused write, the error reported is the read error.
    EXPECT_EQ(p.error(), p.readError());
  }
  // Both files must be exactly as before: the FIFO still a FIFO, the big file still its full size.
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(fs::file_size(big), 8 + ProfileFile::kMaxFileBytes);
  // A missing file is simply new.
  ProfileFile fresh((dir / "new.ini").string());
  EXPECT_EQ(fresh.readError(), "");
  EXPECT_TRUE(fresh.writeString("S", "k", "3"));
}

TEST_F(Files, WritesGoThroughSymbolicLinksToTheirTarget) {
  fs::create_directories(dir / "dotfiles");
  put("dotfiles/a.ini", "old");
  // An absolute link, a relative link, a chain of two links, and a dangling link whose target does
  // not exist yet.
  fs::create_symlink(dir / "dotfiles" / "a.ini", dir / "absolute.ini");
  fs::create_symlink("dotfiles/a.ini", dir / "relative.ini");
  fs::create_symlink("relative.ini", dir / "chain.ini");
  fs::create_symlink("dotfiles/later.ini", dir / "dangling.ini");
  struct Case {
    const char* link;
    const char* target;
  } cases[] = {{"absolute.ini", "dotfiles/a.ini"},
               {"relative.ini", "dotfiles/a.ini"},
               {"chain.ini", "dotfiles/a.ini"},
               {"dangling.ini", "dotfiles/later.ini"}};
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(WriteFileWhole((dir / c.link).string(), std::string("via ") + c.link, error)) << error;
    // The link itself must survive; only its target receives the text.
    EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
    EXPECT_EQ(slurp(dir / c.target), std::string("via ") + c.link);
  }
}

TEST_F(Files, WritesKeepTheModeAndLeaveNoTemporaryBehind) {
  const std::string path = put("private.ini", "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  ASSERT_TRUE(WriteFileWhole(path, std::string("new"), error)) << error;
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Missing parent folders are not created, and the error names the file.
  EXPECT_FALSE(WriteFileWhole((dir / "no" / "such" / "dir.ini").string(), std::string("x"), error));
  EXPECT_NE(error.find("dir.ini"), std::string::npos);
  int files = 0;
  // Any entry other than private.ini, such as a leftover temporary file, makes the count nonzero.
  for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename() != "private.ini";
  EXPECT_EQ(files, 0);
}

// Two copies of the program writing one file while a third reads it: every
// read sees one writer's whole content.
TEST_F(Files, ConcurrentWritersNeverTearTheFile) {
  const std::string path = (dir / "Hallfame.ini").string();
  // Different lengths mean a cut or mixed file can equal neither text.
  const std::string a(200000, 'a'), b(150000, 'b');
  std::string error;
  ASSERT_TRUE(WriteFileWhole(path, a, error));
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& text) {
    std::string e;
    for (int i = 0; i < 150; ++i)
      if (!WriteFileWhole(path, text, e)) ++failures;
  };
  std::thread wa(writer, a), wb(writer, b);
  int torn = 0, reads = 0;
  std::thread reader([&] {
    while (!stop) {
      std::string content;
      // A failed read counts as torn as well as content that is neither a nor b.
      if (!ReadFileWhole(path, 1 << 20, content).ok() || (content != a && content != b)) ++torn;
      ++reads;
    }
  });
  wa.join();
  wb.join();
  // The reader stops only after both writers are done, so it overlaps all their writes.
  stop = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST(ProfileNames, NothingWrittenCanOpenASectionOrAKey) {
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"Evil\n[Rivers]\nRank1=Hacker 0001    0 01/01/01\n", "Rank1", "x"},
      {"[Rivers]", "Rank1", "y"},
      {"Name]\r\n[Rivers", "Rank1", "z"},
      {"Layout", "Rank1=Hacker", "v"},
      {"Layout", "[Rivers]", "w"},
      {"Layout", ";comment", "c"},
      {"Layout", "Rank2", "ok\r\n[Rivers]\r\nRank1=Hacker\x01\x7f"},
  };
  ProfileFile p;
  p.writeString("Rivers", "Rank1", "genuine");
  // Each case's text carries brackets, line breaks, '=', ';' or control characters that could open
  // a section or key if written raw.
  for (const Case& c : cases) p.writeString(c.section, c.key, c.value);
  ProfileFile q;
  // Reloading from the text checks the written form, not only what p holds in memory.
  q.loadText(p.text());
  EXPECT_EQ(q.readString("Rivers", "Rank1", ""), "genuine") << p.text();
  EXPECT_EQ(q.keys("Rivers").size(), 1u);
  for (const Case& c : cases) {
    // What was written reads back under the name it was written with.
    EXPECT_EQ(q.readString(ProfileSectionName(c.section), ProfileKey(c.key), "?"), ProfileValue(c.value));
    EXPECT_EQ(p.readString(ProfileSectionName(c.section), ProfileKey(c.key), "?"), ProfileValue(c.value));
  }
  // Rivers, the three odd section names, Layout: nothing more.
  EXPECT_EQ(q.sections().size(), 5u) << p.text();
  EXPECT_EQ(q.keys("Layout").size(), 4u) << p.text();
}

TEST(ProfileSize, ManyKeysAndSectionsReadInOnePass) {
  std::string text;
  for (int s = 0; s < 20000; ++s) text += "[S" + std::to_string(s) + "]\nk=" + std::to_string(s) + "\n";
  text += "[Big]\n";
  for (int k = 0; k < 100000; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  // This repeats Key77 in another case; it reads back as "last" yet keys("Big") stays 100000, so
  // names match regardless of case and the later duplicate replaces the earlier one.
  text += "key77=last\n";
  ProfileFile p;
  p.loadText(text);
  EXPECT_EQ(p.readError(), "");
  EXPECT_EQ(p.readInt("s19999", "K", -1), 19999);
  EXPECT_EQ(p.readString("big", "KEY77", ""), "last");
  EXPECT_EQ(p.keys("Big").size(), 100000u);
  EXPECT_EQ(p.sections().size(), 20001u);
}

TEST(ProfileSize, KeysBeyondTheLimitAreCutAndSaid) {
  std::string text = "[S]\n";
  // The loop runs from 0 to kMaxEntries inclusive, one key more than the limit.
  for (size_t k = 0; k <= ProfileFile::kMaxEntries; ++k) text += std::to_string(k) + "=1\n";
  ProfileFile p;
  p.loadText(text);
  EXPECT_NE(p.readError().find("keys"), std::string::npos);
  EXPECT_EQ(p.keys("S").size(), ProfileFile::kMaxEntries);
}

}  // namespace
}  // namespace tavoru
