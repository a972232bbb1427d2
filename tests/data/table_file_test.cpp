// The shared reader of scrambled table files, its field lists and the
// fixture writer that mirrors it.
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "data/item_layout.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/support/item_fixture.h"

namespace {

using fixtures::Bytes;
using tables::FieldDef;
using tables::FieldKind;

// Failures come back as text, so a comparison in a test fails with a readable reason. Four output
// bytes per input byte are more than enough, since two Big5 bytes become three in UTF-8.
std::string Big5ToUtf8(const std::string& big5) {
  iconv_t cd = iconv_open("UTF-8", "BIG5");
  if (cd == iconv_t(-1)) return "<no iconv>";
  std::string in = big5;
  std::string out(in.size() * 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t done = iconv(cd, &src, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (done == size_t(-1)) return "<bad Big5>";
  out.resize(out.size() - outLeft);
  return out;
}

TEST(TableLayout, ItemFieldsTileTheRecordExactly) {
  EXPECT_EQ(tables::CheckLayout(tables::kItemLayout), "");
  EXPECT_EQ(tables::kItemLayout.RecordSize, 451);
}

TEST(TableLayout, CheckFindsGapsOverlapsAndOverruns) {
  // The word fills bytes 0 and 1 and the byte sits at 3, which leaves 2 open until the plain range
  // claims it.
  constexpr FieldDef gap[] = {{0, FieldKind::Word, 0}, {3, FieldKind::Byte, 0}};
  constexpr FieldDef overlap[] = {{0, FieldKind::Word, 0}, {1, FieldKind::Word, 0}};
  // A string takes one length byte more than its capacity: 3 characters need 4 bytes, and the
  // record has 3.
  constexpr FieldDef overrun[] = {{0, FieldKind::String, 3}};
  constexpr tables::PlainRange plain[] = {{2, 1}};
  EXPECT_EQ(tables::CheckLayout({"T", "", 4, 1, {}, gap, {}}), "byte 2 is not covered");
  EXPECT_EQ(tables::CheckLayout({"T", "", 4, 1, {}, gap, plain}), "");
  EXPECT_EQ(tables::CheckLayout({"T", "", 4, 1, {}, overlap, {}}), "byte 1 is covered twice");
  EXPECT_NE(tables::CheckLayout({"T", "", 3, 1, {}, overrun, {}}), "");
}

// Hand-computed with kTestKeys = (5A, A55A, 12345678, 3): stored = (v + 3)
// xor key; a string's 14 character bytes reversed, its length byte plain.
TEST(TableFileWriter, GoldenScrambledBytes) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  w.Add().Str(f::Name, 14, "AB").U8(f::Kind, 7).U16(f::Id, 0x1234).I32(f::Price, 100);
  const Bytes bytes = w.Write();
  ASSERT_EQ(bytes.size(), 2u * 451);
  const uint8_t* r = bytes.data() + 451;
  EXPECT_EQ(r[15], 0x50);  // (7 + 3) ^ 5A
  EXPECT_EQ(r[16], 0x6D);  // 1237 ^ A55A = B76D
  EXPECT_EQ(r[17], 0xB7);
  EXPECT_EQ(r[114], 0x1F);  // 67 ^ 12345678 = 1234561F
  EXPECT_EQ(r[115], 0x56);
  EXPECT_EQ(r[116], 0x34);
  EXPECT_EQ(r[117], 0x12);
  // The name field is a length byte and 14 characters. AB is followed by 12 zeros, and the
  // reversal puts A at 14, B at 13 and the zeros in front.
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[13], 'B');
  EXPECT_EQ(r[14], 'A');
  EXPECT_EQ(r[1], 0);
  // The header stays plain: version 9 at 114.
  EXPECT_EQ(bytes[114], 9);
  EXPECT_EQ(bytes[115], 0);
}

TEST(TableFile, ShortStringReadsBackWhole) {
  // Reversing only the length's bytes would lose "AB" in a 14-byte string.
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  // The x is stored in the last of 254 character bytes, so only a reversal over the full capacity
  // brings it back to the front.
  AddItem(w, 5, "AB").Str(f::Description, 254, "x");
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  EXPECT_EQ(items->GetName(5), "AB");
  EXPECT_EQ(items->Record(1).Str(f::Description, 254), "x");
  EXPECT_TRUE(notices.Notices.empty());
}

// A tiny table for the scheme: id word at 0, a byte at 2, capacity 3.
constexpr FieldDef kTinyFields[] = {{0, FieldKind::Word, 0}, {2, FieldKind::Byte, 0}};
// Records have 3 bytes, and the version is one byte at offset 0 that has to be 7, which is why the
// writers below set it in the header. Record 0 is the header, so a full file has 4 x 3 = 12 bytes.
constexpr tables::TableLayout kTiny{"Tiny.Dat", "tables.tiny", 3, 3, {0, 1, 7}, kTinyFields, {}};
const tables::TableTexts kTinyTexts{"Tiny.Dat missing", "<Error Tiny.Dat>", "old", "dupe ", ""};

TEST(TableFile, KeepsRecordsUpToTheCapacityAndSaysSo) {
  fixtures::TableFileWriter w(kTiny, kTestKeys);
  w.Header().U8(0, 7);
  for (uint16_t id = 1; id <= 5; ++id)
    w.Add().U16(0, id).U8(2, uint8_t(id * 10));
  tables::TableFile file(kTiny);
  tables::ListNoticeSink notices;
  const Bytes bytes = w.Write();
  // Too many records are no failure: the status stays Ok, the surplus is dropped, and the notice
  // is what tells of it.
  EXPECT_EQ(file.ReadBytes(bytes, kTinyTexts, notices), tables::ReadStatus::Ok);
  EXPECT_TRUE(file.UnscrambleAll(kTestKeys, kTinyTexts, notices));
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(file.Unscrambled(), 3);
  EXPECT_EQ(file.Record(3).U8(2), 30);
  // A number past the capacity gives a view without data, so Data has to be checked before it is
  // read.
  EXPECT_EQ(file.Record(4).Data, nullptr);
  EXPECT_EQ(notices.Notices, std::vector<std::string>{"Range check error<Error Tiny.Dat>"});
}

// A table file is read only as far as the table can hold (and one record
// more, to tell it holds too many): a huge file costs no more than a full
// table; a FIFO in its place is no table file, not a hang.
TEST(TableFile, ReadsFromDiskOnlyWhatTheTableCanHold) {
  struct Case {
    const char* what;
    uint64_t grownTo;  // 0: a FIFO in place of the file
    tables::ReadStatus want;
    std::vector<std::string> notices;
  };
  const std::vector<Case> cases = {
      {"512 MiB",
       uint64_t(512) << 20,
       tables::ReadStatus::Ok,
       {"Range check error<Error Tiny.Dat>"}},
      // Read whole, this one could not even be allocated.
      {"1 TiB", uint64_t(1) << 40, tables::ReadStatus::Ok, {"Range check error<Error Tiny.Dat>"}},
      {"one record too many", 5 * 3, tables::ReadStatus::Ok, {"Range check error<Error Tiny.Dat>"}},
      {"full", 4 * 3, tables::ReadStatus::Ok, {}},
      {"fifo", 0, tables::ReadStatus::Missing, {"Tiny.Dat missing"}},
  };
  for (const Case& c : cases) {
    fixtures::TempDir dir;
    platform::SetInstallRoot(dir.Path());
    const std::string path = dir.Path() + "/Data/Tiny.Dat";
    if (c.grownTo) {
      fixtures::TableFileWriter w(kTiny, kTestKeys);
      w.Header().U8(0, 7);
      for (uint16_t id = 1; id <= 3; ++id)
        w.Add().U16(0, id).U8(2, uint8_t(id * 10));
      dir.Write("Data/Tiny.Dat", w.Write());
      // The file written above has 12 bytes, the header and three records. Growing it adds zeros
      // without writing them, so on a file system with sparse files even 1 TiB takes next to no
      // space.
      ASSERT_EQ(::truncate(path.c_str(), off_t(c.grownTo)), 0);
    } else {
      std::filesystem::create_directories(dir.Path() + "/Data");
      // Opening a FIFO to read normally blocks until someone opens it to write, and here nobody
      // does.
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    // Remembered directory contents have to go, since the files were only just created.
    platform::ForgetDirectoryCache();
    tables::TableFile file(kTiny);
    tables::ListNoticeSink notices;
    EXPECT_EQ(file.Read(kTinyTexts, notices), c.want) << c.what;
    EXPECT_EQ(notices.Notices, c.notices) << c.what;
    if (c.want == tables::ReadStatus::Ok) {
      EXPECT_EQ(file.RecordCount(), 3) << c.what;
    }
  }
  platform::SetInstallRoot(".");
}

TEST(TableFile, ANewReadLeavesNothingOfTheOldRecords) {
  const auto tiny = [](uint16_t records) {
    fixtures::TableFileWriter w(kTiny, kTestKeys);
    w.Header().U8(0, 7);
    for (uint16_t id = 1; id <= records; ++id)
      w.Add().U16(0, id).U8(2, uint8_t(id * 10));
    return w.Write();
  };
  // This looks at the records from the given one up to the capacity of 3, whether or not they were
  // read. From 0 it takes in the header as well.
  const auto allZero = [](const tables::TableFile& file, uint32_t from) {
    for (uint32_t n = from; n <= 3; ++n)
      for (uint32_t b = 0; b < file.Record(n).Size; ++b)
        if (file.Record(n).Data[b] != 0) return false;
    return true;
  };
  tables::TableFile file(kTiny);
  tables::ListNoticeSink notices;
  EXPECT_TRUE(allZero(file, 0));
  ASSERT_EQ(file.ReadBytes(tiny(3), kTinyTexts, notices), tables::ReadStatus::Ok);
  ASSERT_TRUE(file.UnscrambleAll(kTestKeys, kTinyTexts, notices));
  EXPECT_EQ(file.Record(3).U8(2), 30);
  // Fewer records: those past them are empty again.
  ASSERT_EQ(file.ReadBytes(tiny(1), kTinyTexts, notices), tables::ReadStatus::Ok);
  EXPECT_EQ(file.RecordCount(), 1);
  // A new read starts the count over, so UnscrambleAll has to run again before the values can be
  // used.
  EXPECT_EQ(file.Unscrambled(), 0);
  EXPECT_TRUE(allZero(file, 2));
  // A file that fails or is missing empties the table, header included.
  EXPECT_EQ(file.ReadBytes({}, kTinyTexts, notices), tables::ReadStatus::Failed);
  EXPECT_TRUE(allZero(file, 0));
  // A record written by hand into the empty table goes with the next read.
  file.MutableRecord(3).SetU8(2, 99);
  ASSERT_EQ(file.ReadBytes(tiny(2), kTinyTexts, notices), tables::ReadStatus::Ok);
  EXPECT_TRUE(allZero(file, 3));
  // Record 2 was filled but is still scrambled: its 20 is stored as (20 + 3) ^ 5A = 4D. The test
  // therefore asks only for a value other than 0.
  EXPECT_NE(file.Record(2).U8(2), 0);
  ASSERT_EQ(file.ReadBytes(tiny(3), kTinyTexts, notices), tables::ReadStatus::Ok);
  EXPECT_EQ(file.Read(kTinyTexts, notices, "Data\\NoSuch.Dat"), tables::ReadStatus::Missing);
  EXPECT_TRUE(allZero(file, 0));
  EXPECT_EQ(file.RecordCount(), 0);
}

TEST(TableFile, RangeFailureStopsAtTheRecordAndLeavesItStored) {
  fixtures::TableFileWriter w(kTiny, kTestKeys);
  w.Header().U8(0, 7);
  w.Add().U16(0, 1).U8(2, 1);
  // Stored byte 0x5A xor 0x5A = 0, below the constant 3.
  w.Add().U16(0, 2).U8(2, 0x5A);
  // Record 2 is stored without scrambling. On reading, its byte gives 0 - 3 = -3, which no byte
  // can hold.
  w.StoreRaw(2);
  w.Add().U16(0, 3).U8(2, 3);
  tables::TableFile file(kTiny);
  tables::ListNoticeSink notices;
  const Bytes bytes = w.Write();
  ASSERT_EQ(file.ReadBytes(bytes, kTinyTexts, notices), tables::ReadStatus::Ok);
  EXPECT_FALSE(file.UnscrambleAll(kTestKeys, kTinyTexts, notices));
  // The count covers the records finished before the failure, and record 3 is not reached.
  EXPECT_EQ(file.Unscrambled(), 1);
  // The id word alone would have converted, yet it is still 2: a record is unscrambled whole or
  // left as it was.
  EXPECT_EQ(file.Record(2).U16(0), 2);  // as stored
  EXPECT_EQ(file.Record(2).U8(2), 0x5A);
  EXPECT_EQ(notices.Notices, std::vector<std::string>{"Range check error<Error Tiny.Dat>"});
}

TEST(TableFile, DwordOverflowIsAFailure) {
  static constexpr FieldDef fields[] = {{0, FieldKind::Dword, 0}};
  static constexpr tables::TableLayout layout{"D.Dat", "", 4, 2, {0, 4, 1}, fields, {}};
  tables::TableFile file(layout);
  tables::ListNoticeSink notices;
  // Header version 1; record 1 stores INT32_MIN, minus constant 1 overflows.
  const Bytes bytes{1, 0, 0, 0, 0, 0, 0, 0x80};
  ASSERT_EQ(file.ReadBytes(bytes, {"", "<T>", "", "", ""}, notices), tables::ReadStatus::Ok);
  // The constant is subtracted in signed 32-bit arithmetic. A result outside it is told as an
  // overflow, where a byte out of its range is told as a range check error.
  EXPECT_FALSE(file.UnscrambleAll({0, 0, 0, 1}, {"", "<T>", "", "", ""}, notices));
  EXPECT_EQ(notices.Notices, std::vector<std::string>{"Integer overflow<T>"});
}

TEST(IdIndex, EntersOnceAndBoundsLookups) {
  // Numbers 1 to 500 can be entered. One outside is skipped without an error, a repeated one is
  // reported and keeps its first record, 7, and a lookup outside the range gives 0.
  tables::IdIndex keys(500);
  EXPECT_EQ(keys.Add(0, 1), tables::IdIndex::Enter::Skipped);
  EXPECT_EQ(keys.Add(501, 1), tables::IdIndex::Enter::Skipped);
  EXPECT_EQ(keys.Add(500, 7), tables::IdIndex::Enter::Entered);
  EXPECT_EQ(keys.Add(500, 8), tables::IdIndex::Enter::Duplicate);
  EXPECT_EQ(keys.Get(500), 7);
  EXPECT_EQ(keys.Get(501), 0);
  EXPECT_EQ(keys.Get(-1), 0);
  EXPECT_EQ(keys.Get(70000), 0);
}

TEST(TableKeys, ParseAndSettings) {
  struct Case {
    const char* Text;
    bool Ok;
    tables::TableKeys Keys;
  };
  // The first key has to fit a byte and the second a word, so 256 and 65536 are one too many. The
  // third takes all 32 bits, and the fourth may be negative. Spaces and hex are allowed.
  const Case cases[] = {
      {"1,2,3,4", true, {1, 2, 3, 4}},
      {" 0x5A , 0xA55A,0x12345678, -3", true, {0x5A, 0xA55A, 0x12345678, -3}},
      {"0,0,0xFFFFFFFF,0", true, {0, 0, 0xFFFFFFFF, 0}},
      {"1,2,3", false, {}},
      {"1,2,3,4,5", false, {}},
      {"256,0,0,0", false, {}},
      {"0,65536,0,0", false, {}},
      {"a,b,c,d", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    tables::TableKeys keys{9, 9, 9, 9};
    EXPECT_EQ(tables::ParseTableKeys(c.Text, keys), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(keys, c.Keys) << c.Text;
    }
  }

  platform::Settings& settings = platform::ClientSettings();
  settings.Set("tables.item", "1, 2, 3, 4");
  EXPECT_EQ(tables::KeysFromSettings(tables::kItemLayout), (tables::TableKeys{1, 2, 3, 4}));
  // A setting that cannot be parsed gives default keys, not the ones set before.
  settings.Set("tables.item", "broken");
  EXPECT_EQ(tables::KeysFromSettings(tables::kItemLayout), tables::TableKeys{});
  // The settings are shared by the process, so the broken value must not stay for later tests.
  settings.Clear();
}

TEST(TableTexts, Big5TextsReadBackAsTheGameWritesThem) {
  // The functions return Big5 bytes while the expected texts here are UTF-8, so the two can be
  // compared only after conversion.
  EXPECT_EQ(Big5ToUtf8(tables::VersionMismatchText("Item.dat")), "Item.dat 版本不符, 請立刻更新");
  EXPECT_EQ(Big5ToUtf8(ItemSkillOverflowText()), "Item.Dat超過最大Item_To_Skill陣列大小: ");
  EXPECT_EQ(tables::DuplicateNotice("dupe in ID ", 3), "dupe in ID 3Fix this!");
}

}  // namespace
