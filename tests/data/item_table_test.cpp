// Loading "Data\Item.Dat": the scheme's failures, the corrections, the look
// and item-to-skill tables and message 104/24.
#include <functional>

#include <gtest/gtest.h>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "platform/files.h"
#include "tests/support/item_fixture.h"

namespace {

namespace f = tables::item_field;
using fixtures::Bytes;
using fixtures::TableFileWriter;

// The loader appends this text to its notices, and the tests compare it character for character,
// spelling included.
const std::string kTag = "<Eror Item.Dat>";

// Each test gets its own temporary install root, so the loader finds only the files that the test
// wrote.
class ItemTableFile : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetInstallRoot(dir_.Path()); }
  void TearDown() override { platform::ForgetDirectoryCache(); }

  TFItem& Load(const std::string& relative, const Bytes& bytes) {
    dir_.Write(relative, bytes);
    // The cache is dropped after the write, so that the loader's path lookup cannot work from a
    // directory listing made before the file existed.
    platform::ForgetDirectoryCache();
    items_.LoadFromFile(kTestKeys, notices_);
    return items_;
  }

  fixtures::TempDir dir_;
  tables::ListNoticeSink notices_;
  TFItem items_;
};

struct SchemeCase {
  const char* Name;
  std::function<Bytes()> File;
  std::vector<std::string> Notices;
  std::vector<uint16_t> Known;    // found by id
  std::vector<uint16_t> Unknown;  // not found
  // The count comes out as the number of records in the file, even when the load stops early: the
  // duplicate case indexes two items and still reports 4.
  uint16_t Count;
};

Bytes TwoItems(size_t trailing = 0) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 7);
  AddItem(w, 39019);
  w.SetTrailing(trailing);
  return w.Write();
}

TEST_F(ItemTableFile, SchemeCases) {
  const SchemeCase cases[] = {
      {"header only",
       [] { return TableFileWriter(tables::kItemLayout, kTestKeys).Write(); },
       {},
       {},
       {0, 1, 7},
       0},
      {"empty file", [] { return Bytes{}; }, {"Range check error" + kTag}, {}, {0, 7}, 0},
      {"trailing partial record", [] { return TwoItems(450); }, {}, {7, 39019}, {0}, 2},
      {"id above 32767", [] { return TwoItems(); }, {}, {7, 39019}, {39018}, 2},
      {"wrong version",
       [] {
         TableFileWriter w(tables::kItemLayout, kTestKeys);
         w.SetVersion(8);
         AddItem(w, 7);
         return w.Write();
       },
       {tables::VersionMismatchText("Item.dat") + kTag},
       {},
       {7},
       1},
      {"duplicate id",
       [] {
         // The notice names the position of the repeated record, 3, and not the id 5. Records
         // before it stay indexed, and the 9 after it is never reached.
         TableFileWriter w(tables::kItemLayout, kTestKeys);
         AddItem(w, 5);
         AddItem(w, 6);
         AddItem(w, 5);
         AddItem(w, 9);
         return w.Write();
       },
       {"Failed to read Item.Dat, dupe in ID 3Fix this!"},
       {5, 6},
       {9},
       4},
      {"range failure in record 2",
       [] {
         // The failure hits record 2, so 5 is already indexed while 6 and 9 are not.
         TableFileWriter w(tables::kItemLayout, kTestKeys);
         AddItem(w, 5);
         AddItem(w, 6).U8(f::Kind, 0x5A);  // stored as-is: 5A ^ 5A = 0 < 3
         w.StoreRaw(2);
         AddItem(w, 9);
         return w.Write();
       },
       {"Range check error" + kTag},
       {5},
       {6, 9},
       3},
      {"id 0 never indexed",
       [] {
         // IndexOf answers 0 for "not found", so id 0 cannot be a key. Its record still counts,
         // which makes the total 2.
         TableFileWriter w(tables::kItemLayout, kTestKeys);
         AddItem(w, 0);
         AddItem(w, 4);
         return w.Write();
       },
       {},
       {4},
       {0},
       2},
  };
  // All cases load into the same table object, so each load also has to drop the index of the one
  // before. Id 6 is known after the duplicate case and must be unknown after the range failure
  // that follows.
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    notices_.Notices.clear();
    TFItem& items = Load("Data/Item.Dat", c.File());
    EXPECT_EQ(notices_.Notices, c.Notices);
    EXPECT_EQ(items.RecordCount(), c.Count);
    for (uint16_t id : c.Known)
      EXPECT_NE(items.IndexOf(id), 0) << id;
    for (uint16_t id : c.Unknown)
      EXPECT_EQ(items.IndexOf(id), 0) << id;
  }
}

TEST_F(ItemTableFile, MissingFileLeavesAnEmptyTable) {
  items_.LoadFromFile(kTestKeys, notices_);
  EXPECT_EQ(notices_.Notices, std::vector<std::string>{"Item.Dat not found"});
  EXPECT_EQ(items_.RecordCount(), 0);
  EXPECT_EQ(ItemFileSize, 0);
}

TEST_F(ItemTableFile, MixedCaseNameAndFileSize) {
  const Bytes bytes = TwoItems(17);
  Load("DATA/item.dat", bytes);
  EXPECT_TRUE(notices_.Notices.empty());
  // The size is that of the whole file, with the 17 trailing bytes that belong to no record.
  EXPECT_EQ(ItemFileSize, int64_t(bytes.size()));
  EXPECT_EQ(items_.GetName(39019), "Cabinet");
}

TEST_F(ItemTableFile, UnknownIdCopiesTheHeaderWithVersionCleared) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  w.Header().U16(f::Id, 4242).U8(f::Kind, 9);
  AddItem(w, 7).I32(f::Price, 55);
  Load("Data/Item.Dat", w.Write());
  TFItem::TItemRecord record{};
  items_.GetRecord(8, record);
  // The view reads the buffer in place, so after the second GetRecord it shows item 7 and not the
  // header.
  const tables::RecordView header{record.data(), TFItem::kRecordSize};
  EXPECT_EQ(header.U16(f::Id), 4242);
  EXPECT_EQ(header.U8(f::Kind), 9);
  EXPECT_EQ(header.I32(f::Price), 0);
  items_.GetRecord(7, record);
  EXPECT_EQ(header.I32(f::Price), 55);
}

// Loading rewrites certain records by id or by field value. Each item starts with a value that
// differs from the corrected one: material 62, for example, turns rank 7 and Dword118 9 into 2 and
// 2. Item 60010 is the counterexample, with a name that contains the replaced word but an id that
// is not corrected.
TEST(ItemTable, CorrectionsBySingleItems) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 39019, "Chair");
  // The word appears twice in the name to show that only the first occurrence is replaced, giving
  // "boiled Drink".
  AddItem(w, 60009, "Drink Drink").Str(f::Description, 254, "A Drink of water");
  AddItem(w, 100).U16(f::Material, 62).U8(f::Rank, 7).I32(f::Dword118, 9);
  AddItem(w, 34132).U16(f::TimeLimit, 30);
  AddItem(w, 47009).U16(f::RestrictFlags, 1);
  AddItem(w, 37247).I32(f::Dword118, 9);
  AddItem(w, 42074);
  AddItem(w, 39300);
  AddItem(w, 30066);
  AddItem(w, 19009);
  AddItem(w, 34461);
  AddItem(w, 30328).U8(f::Kind, 3);
  AddItem(w, 34500).U16(f::Picture, 1);
  AddItem(w, 60010, "Drink");
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  ASSERT_TRUE(notices.Notices.empty());
  auto rec = [&](uint16_t id) { return items->Record(items->IndexOf(id)); };
  EXPECT_EQ(items->GetName(39019), "Cabinet");
  EXPECT_EQ(items->GetName(60009), "boiled Drink");
  EXPECT_EQ(rec(60009).Str(f::Description, 254), "A boiled of water");
  EXPECT_EQ(items->GetName(60010), "Drink");
  EXPECT_EQ(rec(100).U8(f::Rank), 2);
  EXPECT_EQ(rec(100).I32(f::Dword118), 2);
  EXPECT_EQ(rec(34132).U16(f::TimeLimit), 0);
  EXPECT_EQ(items->GetRestrictFlags(47009), 28);
  EXPECT_EQ(rec(37247).I32(f::Dword118), 0);
  EXPECT_EQ(items->GetRestrictFlags(42074), 8);
  EXPECT_EQ(rec(39300).U16(f::PlaceWord2), 9710);
  EXPECT_EQ(items->GetEquipPos(30066), 8);
  EXPECT_EQ(rec(19009).U8(f::HeldBack), 1);
  EXPECT_EQ(items->GetRestrictFlags(34461), 28);
  EXPECT_EQ(items->GetKind(30328), 21);
  EXPECT_EQ(rec(34500).U16(f::Picture), 4916);
}

TEST(ItemTable, NameReplacementIsCutToItsCapacity) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  // Replacing the 5-letter word with a 6-letter one makes "Hot boiled Mugs", 15 characters, and
  // the last one is cut to fit 14.
  AddItem(w, 60009, "Hot Drink Mugs");  // 14 characters, one more after
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  EXPECT_EQ(items->GetName(60009), "Hot boiled Mug");
}

TEST(ItemTable, LookTableKeepsTheEarlierItem) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 10).U16(f::LookWord1, 4233);
  AddItem(w, 11).U16(f::LookWord1, 4233);
  // A look held only by item 0 reads the same as no item, since 0 is the answer for both.
  AddItem(w, 0).U16(f::LookWord1, 4300);
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  EXPECT_EQ(items->ItemOfLook(4233), 10);
  EXPECT_EQ(items->ItemOfLook(4300), 0);
  EXPECT_EQ(items->ItemOfLook(1000), 0);  // the look of ids 10 and 11 is 4233
}

// The pair table holds 100 entries. Item 1101 brings the 101st, which raises the notice and ends
// the pass, so item 2000 is not indexed although it has no skill.
TEST(ItemTable, ItemToSkillPairsStopAtTheHundredAndFirst) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  for (uint16_t i = 1; i <= 101; ++i)
    AddItem(w, uint16_t(1000 + i)).U16(f::SkillId, uint16_t(5000 + i));
  AddItem(w, 2000);
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  EXPECT_EQ(notices.Notices, std::vector<std::string>{ItemSkillOverflowText() + "100"});
  EXPECT_EQ(items->ItemOfSkill(5001), 1001);
  EXPECT_EQ(items->ItemOfSkill(5100), 1100);
  EXPECT_EQ(items->ItemOfSkill(5101), 0);
  EXPECT_NE(items->IndexOf(1101), 0);  // indexed before its pair failed
  EXPECT_EQ(items->IndexOf(2000), 0);  // the pass stopped
  EXPECT_EQ(items->ItemOfSkill(0), 0);
}

// The text is a message byte, 0x18, followed by two-byte ids with the low byte first, so 34 12
// means 0x1234. Only a held-back byte of exactly 1 is cleared; the item with 2 keeps it even when
// it is listed.
TEST(ItemTable, ApplyIdListReleasesHeldBackItems) {
  TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 0x1234).U8(f::HeldBack, 1);
  AddItem(w, 0x0102).U8(f::HeldBack, 1);
  AddItem(w, 0x0304).U8(f::HeldBack, 2);
  tables::ListNoticeSink notices;
  auto items = LoadItems(w, notices);
  auto held = [&](uint16_t id) { return items->Record(items->IndexOf(id)).U8(f::HeldBack); };

  struct Case {
    const char* Name;
    std::string Text;
    uint8_t Held1234, Held0102, Held0304;
  };
  // The cases share one table and run in order, so the one that releases items must come last. The
  // string lengths are explicit, so the text has exactly the bytes that are meant.
  const Case cases[] = {
      {"empty list", std::string("\x18", 1), 1, 1, 2},
      {"odd trailing byte", std::string("\x18\x02", 2), 1, 1, 2},
      {"unknown id", std::string("\x18\x99\x99", 3), 1, 1, 2},
      {"held-back byte 2 stays", std::string("\x18\x04\x03", 3), 1, 1, 2},
      {"two ids and a trailing byte", std::string("\x18\x34\x12\x02\x01\x07", 6), 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    items->ApplyIdList(c.Text);
    EXPECT_EQ(held(0x1234), c.Held1234);
    EXPECT_EQ(held(0x0102), c.Held0102);
    EXPECT_EQ(held(0x0304), c.Held0304);
  }
  // A text without even the message byte must return without reading past its end.
  items->ApplyIdList("");
}

}  // namespace
