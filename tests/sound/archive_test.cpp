/*
 * Writes small archives into a temporary install folder, opens them through TWk_WmgData and checks
 * the answers to lookups by name. Relative paths resolve against that folder, so the root is set
 * before a test body runs and the directory cache is dropped after it. The last test goes through
 * the globals instead: ExeDir must be set before CreateArchives, and FreeArchives resets the pack
 * pointers to null.
 */
#include "sound/archive.h"

#include <gtest/gtest.h>

#include "fixtures/sound_writers.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

using fixtures::ArchiveEntry;
using fixtures::Bytes;

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetInstallRoot(dir_.Path()); }
  void TearDown() override { platform::ForgetDirectoryCache(); }

  fixtures::TempDir dir_;
};

TEST_F(ArchiveTest, AnswersByNameWithoutRegardToCaseFirstEntryWinning) {
  // The data blocks lie back to back in this order, so an offset is the sum of the sizes before
  // it: 3 + 5 + 9 = 17 for empty.ogg. That entry adds nothing, which is why abcdefghijklmnop.ogg
  // starts at 17 too.
  const std::vector<ArchiveEntry> entries = {
      {"10000.map", Bytes{1, 2, 3}},
      {"Wem1.wem", Bytes(5, 7)},
      {"10000.MAP", Bytes(9, 9)},  // a later duplicate is never found
      {"empty.ogg", {}},
      {"abcdefghijklmnop.ogg", Bytes{4}},            // 20 characters
      {"", Bytes{1}},                                // length 0: the empty name
      {"cut_to_twenty_chars.ogg", Bytes{6, 6}, 25},  // length byte above 20
  };
  dir_.Write("Data/Ground.MMG", fixtures::MakeTrailingIndexArchive(entries));
  // Opened with other letter case and a backslash, so the path lookup is tested along with the
  // index.
  const TWk_WmgData pack("data\\ground.mmg");
  ASSERT_FALSE(pack.Damaged());
  ASSERT_EQ(pack.Names().size(), 7u);
  EXPECT_EQ(pack.Names()[2], "10000.MAP");
  EXPECT_EQ(pack.Names()[6], "cut_to_twenty_chars.");

  struct Case {
    const char* name;
    bool contains;
    int32_t offset, size;
  } cases[] = {
      {"10000.map", true, 0, 3},
      {"10000.MAP", true, 0, 3},
      {"wem1.WEM", true, 3, 5},
      {"empty.ogg", true, 17, 0},  // found, but of size 0
      {"abcdefghijklmnop.ogg", true, 17, 1},
      {"", true, 18, 1},
      {"cut_to_twenty_chars.", true, 19, 2},
      {"cut_to_twenty_chars.ogg", false, 0, 0},
      {"missing.ogg", false, 0, 0},
      {"voice\\10000.map", false, 0, 0},  // bare names only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pack.Contains(c.name), c.contains) << c.name;
    EXPECT_EQ(pack.OffsetOf(c.name), c.offset) << c.name;
    EXPECT_EQ(pack.SizeOf(c.name), c.size) << c.name;
  }
}

TEST_F(ArchiveTest, FoldsOnlySingleByteLetters) {
  // "\xA4\x41" and "\xA4\x61" are different Big5 characters.
  dir_.Write("a.dat", fixtures::MakeTrailingIndexArchive({{"\xA4\x41X.ogg", Bytes{1}}}));
  const TWk_WmgData pack("a.dat");
  EXPECT_TRUE(pack.Contains("\xA4\x41x.OGG"));
  EXPECT_FALSE(pack.Contains("\xA4\x61x.ogg"));
}

TEST_F(ArchiveTest, EmptyMissingAndDamagedFilesGiveAnEmptyIndex) {
  // 10 data bytes, two 29-byte records and the two-byte count make 70 bytes; a count of 3 would
  // need 89.
  const Bytes good = fixtures::MakeTrailingIndexArchive({{"a.ogg", Bytes(10, 1)}, {"b.ogg", {}}});
  Bytes countTooLarge = good;
  fixtures::SetLe16(countTooLarge, countTooLarge.size() - 2, 3);  // 3 x 29 + 2 > 70 bytes
  struct Case {
    const char* file;
    Bytes bytes;
    bool damaged;
  } cases[] = {
      {"count0.dat", Bytes{0, 0}, false},  // a two-byte file is valid
      {"data_count0.dat", Bytes{9, 9, 9, 0, 0}, false},
      {"short.dat", countTooLarge, true},
      {"one_byte.dat", Bytes{1}, true},
      {"nothing.dat", Bytes{}, true},
  };
  for (const Case& c : cases) {
    dir_.Write(c.file, c.bytes);
    const TWk_WmgData pack(c.file);
    EXPECT_TRUE(pack.Names().empty()) << c.file;
    EXPECT_EQ(pack.Damaged(), c.damaged) << c.file;
    EXPECT_FALSE(pack.Contains("a.ogg")) << c.file;
    const TWk_WmgData inMemory = TWk_WmgData::FromBytes(c.bytes);
    EXPECT_TRUE(inMemory.Names().empty()) << c.file;
    EXPECT_EQ(inMemory.Damaged(), c.damaged) << c.file;
  }
  // A file that does not exist gives an empty index but is not reported as damaged, unlike a file
  // of zero bytes.
  const TWk_WmgData missing("no_such.dat");
  EXPECT_TRUE(missing.Names().empty());
  EXPECT_FALSE(missing.Damaged());
  EXPECT_EQ(missing.SizeOf("a.ogg"), 0);
}

TEST_F(ArchiveTest, ShellArchivesOpenUnderExeDir) {
  dir_.Write("Voice/Odd.dat", fixtures::MakeTrailingIndexArchive({{"hi.ogg", Bytes(4, 1)}}));
  dir_.Write("Voice/voice_D01.dat", fixtures::MakeTrailingIndexArchive({{"yo.ogg", Bytes{1}}}));
  ExeDir = platform::InstallRoot();
  CreateArchives();
  ASSERT_NE(GroundPack, nullptr);
  ASSERT_NE(WemPack, nullptr);
  // No ground archive was written, yet the pack object exists and is merely empty, so a query
  // still has an object to ask.
  EXPECT_TRUE(GroundPack->Names().empty());
  EXPECT_EQ(VoicePacks[VoiceOdd]->SizeOf("HI.ogg"), 4);
  EXPECT_TRUE(VoicePacks[VoiceVoiceD01]->Contains("yo.ogg"));
  EXPECT_FALSE(VoicePacks[VoiceVoice]->Contains("yo.ogg"));
  FreeArchives();
  EXPECT_EQ(GroundPack, nullptr);
  EXPECT_EQ(VoicePacks[VoiceOdd], nullptr);
  // ExeDir is global and would otherwise go on naming this test's temporary folder.
  ExeDir.clear();
}

}  // namespace
