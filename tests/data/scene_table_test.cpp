/*
 * Writes small scene tables into a temporary installation, loads them and checks both the records
 * from the file and the scenes the load generates after them. SceneFile supplies a standard table
 * of seven records, which several tests alter before the fixture's Load writes it to disk and
 * reads it back. A load also fills the two objects behind the globals DupMisList and PlaceManage,
 * so the fixture sets both before each test and clears them afterwards. Failures are judged by the
 * notice text and by which ids can still be found; record numbers start at 1 and 0 means unknown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/dup_mis_manage.h"
#include "data/place_manage.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"

namespace {

namespace F = tables::scene_field;
using fixtures::Bytes;
using fixtures::TableFileWriter;
using fixtures::TableRecord;

// Keys for bytes, words and double words, then the amount added before the xor. A scene type of 3
// is stored as (3 + 3) xor 0x5A = 0x5C.
constexpr tables::TableKeys kSceneKeys{0x5A, 0x1234, 0x89ABCDEF, 3};
constexpr uint16_t kSceneA = 20001;
constexpr uint16_t kSceneB = 20002;

// Hands back the new record so that the caller can chain further fields onto it in the same
// statement.
TableRecord& AddScene(TableFileWriter& w, uint16_t id, const char* name, uint8_t type = 0) {
  return w.Add().U16(F::Id, id).Str(F::Name, F::NameCapacity, name).U8(F::SceneType, type);
}

// The three templates, two instance-mission scenes A and B, and a scene with
// the instance marker that byte 34 disqualifies.
TableFileWriter SceneFile() {
  // The order of the records matters, since tests name them by number: 10500 is record 3, scene A
  // record 5, and the first generated scene follows record 7.
  TableFileWriter w(tables::kSceneLayout, kSceneKeys);
  AddScene(w, 100, "Field", 1);
  AddScene(w, 10000, "House", 5).Str(F::Music, F::MusicCapacity, "hmus").U8(F::RestrictFlags, 64);
  AddScene(w, 10500, "City", 7).Str(F::Music, F::MusicCapacity, "cmus").U8(F::RestrictFlags, 2);
  // This template carries an instance marker as well, but with the block byte set it gets no
  // instance maps. The marker is there to be copied to the guild bases.
  AddScene(w, 11197, "Base", 9)
      .Str(F::Music, F::MusicCapacity, "gmus")
      .U8(F::RestrictFlags, 16)
      .U8(F::InstanceMarker, 4)
      .U8(F::InstanceBlock, 1)
      .U8(F::InstanceShown, 5)
      .U16(F::MarkReference, 777);
  // Nearly every field has a value of its own, so a copy that mixed up two fields would be
  // noticed. AreaNumber is the one set here that the instance maps must not take over.
  AddScene(w, kSceneA, "Cave A", 3)
      .Str(F::Music, F::MusicCapacity, "amus")
      .U8(F::RestrictFlags, 4)
      .U8(F::InstanceMarker, 1)
      .U8(F::InstanceShown, 6)
      .U16(F::MarkReference, 11)
      .U16(F::ListOrder, 12)
      .U16(F::ListValue, 13)
      .U16(F::Word107, 14)
      .U16(F::Word109, 15)
      .U16(F::AreaNumber, 99);
  AddScene(w, 20003, "Not an instance").U8(F::InstanceMarker, 1).U8(F::InstanceBlock, 1);
  AddScene(w, kSceneB, "Cave B", 2).U8(F::InstanceMarker, 2);
  return w;
}

class SceneTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    DupMisList = &dupMis_;
    PlaceManage = &places_;
  }
  // Both globals point at members of the fixture, which die with it, so they must not keep their
  // values into the next test.
  void TearDown() override {
    DupMisList = nullptr;
    PlaceManage = nullptr;
    platform::ForgetDirectoryCache();
  }

  // May be called repeatedly in one test: it overwrites the file and reads into the same table.
  // The directory cache is dropped in between so that the new file is found.
  bool Load(const Bytes& bytes) {
    dir_.Write("Data/SceneData.Dat", bytes);
    platform::ForgetDirectoryCache();
    return table_.ReadFile(platform::InstallRoot() + "Data\\SceneData.Dat", kSceneKeys, notices_);
  }

  // An unknown id reads record 0 instead of failing, so an empty name alone does not prove that
  // the scene exists; pair it with IndexOf.
  std::string NameOf(uint16_t id) const {
    return table_.RecordOf(id).Str(F::Name, F::NameCapacity);
  }

  fixtures::TempDir dir_;
  TDupMisManage dupMis_;
  TPlaceManage places_;
  tables::ListNoticeSink notices_;
  TFSceneData table_;
};

TEST_F(SceneTableTest, GeneratesCityInstanceGuildAndHouseScenes) {
  ASSERT_TRUE(Load(SceneFile().Write()));
  EXPECT_TRUE(notices_.Notices.empty());
  // Seven from the file, city scenes 61001 to 61501, ten maps for each of two instance scenes,
  // guild bases 63251 to 63400 and house scenes 63501 to 65000: 2178 in all, the header not
  // counted.
  EXPECT_EQ(table_.Count(), 7 + 501 + 20 + 150 + 1500);
  EXPECT_EQ(table_.Record(0).U16(0), 0) << "the version is cleared after loading";

  // File scenes read back unscrambled.
  EXPECT_EQ(NameOf(kSceneA), "Cave A");
  EXPECT_EQ(table_.RecordOf(kSceneA).U16(F::AreaNumber), 99);
  EXPECT_EQ(table_.GetSceneType(100), 1);

  // City scenes take the name, type and music of 10500, nothing else.
  for (uint16_t id : {61001, 61501}) {
    EXPECT_EQ(NameOf(id), "City") << id;
    EXPECT_EQ(table_.GetSceneType(id), 7);
    EXPECT_EQ(table_.RecordOf(id).Str(F::Music, F::MusicCapacity), "cmus");
    // The template has 2 here, so a 0 shows that the restriction bits are not copied to city
    // scenes, unlike to house scenes.
    EXPECT_EQ(table_.GetRestrictFlags(id), 0);
  }
  EXPECT_EQ(table_.IndexOf(61502), 0);

  // Instance maps: ten for A, then ten for B; the disqualified scene gets none.
  ASSERT_EQ(dupMis_.Count(), 2);
  EXPECT_EQ(dupMis_.Entry(1).SceneId, kSceneA);
  EXPECT_EQ(dupMis_.Entry(1).RecordNumber, 5);
  // Maps counts from 0 while Entry counts from 1. The second scene's tenth map is 63000 + 10 + 10
  // = 63020, which is also why the highest offset is 20.
  EXPECT_EQ(dupMis_.Entry(2).Maps[9], 63020);
  EXPECT_EQ(dupMis_.HighestOffset(), 20);
  EXPECT_EQ(dupMis_.SceneOfMap(63005), kSceneA);
  EXPECT_EQ(dupMis_.SceneOfMap(63020), kSceneB);
  EXPECT_EQ(dupMis_.SceneOfMap(63021), 0);
  EXPECT_FALSE(dupMis_.IsInstanceMap(63000));
  EXPECT_FALSE(dupMis_.IsInstanceMap(63021));
  EXPECT_EQ(NameOf(63001), "Cave A");
  EXPECT_EQ(NameOf(63011), "Cave B");
  EXPECT_EQ(table_.IndexOf(63021), 0);
  const tables::RecordView inst = table_.RecordOf(63010);
  EXPECT_EQ(inst.U8(F::SceneType), 3);
  EXPECT_EQ(inst.Str(F::Music, F::MusicCapacity), "amus");
  EXPECT_EQ(inst.U8(F::RestrictFlags), 4);
  EXPECT_EQ(inst.U8(F::InstanceMarker), 1);
  EXPECT_EQ(inst.U8(F::InstanceShown), 6);
  EXPECT_EQ(inst.U16(F::MarkReference), 11);
  EXPECT_EQ(inst.U16(F::ListOrder), 12);
  EXPECT_EQ(inst.U16(F::ListValue), 13);
  EXPECT_EQ(inst.U16(F::Word107), 14);
  EXPECT_EQ(inst.U16(F::Word109), 15);
  EXPECT_EQ(inst.U16(F::AreaNumber), 0) << "fields outside the copied set stay 0";

  // Guild bases: the fixed name, the rest from 11197; the place table holds
  // every one.
  for (uint16_t id : {63251, 63400}) {
    EXPECT_EQ(NameOf(id), kGuildBaseName) << id;
    const tables::RecordView base = table_.RecordOf(id);
    EXPECT_EQ(base.U8(F::SceneType), 9);
    EXPECT_EQ(base.Str(F::Music, F::MusicCapacity), "gmus");
    EXPECT_EQ(base.U8(F::RestrictFlags), 16);
    EXPECT_EQ(base.U8(F::InstanceMarker), 4);
    EXPECT_EQ(base.U8(F::InstanceShown), 5);
    EXPECT_EQ(base.U16(F::MarkReference), 777);
  }
  ASSERT_EQ(places_.Count(), 150);
  EXPECT_EQ(places_.Place(1).PlaceId, 63251);
  EXPECT_EQ(places_.Place(1).SceneIndex, table_.IndexOf(63251));
  EXPECT_EQ(places_.Place(150).SceneIndex, table_.IndexOf(63400));
  EXPECT_EQ(places_.LookupPlace(63400), 11197);

  // House scenes: name, type, music and restriction bits of 10000.
  for (uint16_t id : {63501, 64000, 65000}) {
    EXPECT_EQ(NameOf(id), "House") << id;
    EXPECT_EQ(table_.GetSceneType(id), 5);
    EXPECT_EQ(table_.GetRestrictFlags(id), 64);
    EXPECT_EQ(table_.RecordOf(id).Str(F::Music, F::MusicCapacity), "hmus");
  }
  EXPECT_EQ(table_.IndexOf(65001), 0);
}

TEST_F(SceneTableTest, UnknownIdsAnswerZero) {
  ASSERT_TRUE(Load(SceneFile().Write()));
  EXPECT_EQ(table_.IndexOf(0), 0);
  EXPECT_EQ(table_.GetSceneType(4321), 0);
  EXPECT_EQ(table_.GetRestrictFlags(4321), 0);
  EXPECT_EQ(table_.RecordOf(4321).U16(0), 0) << "record 0, its version cleared";
}

TEST_F(SceneTableTest, MissingTemplatesLeaveGeneratedFieldsZero) {
  TableFileWriter w(tables::kSceneLayout, kSceneKeys);
  AddScene(w, 10000, "House", 5);
  ASSERT_TRUE(Load(w.Write()));
  // Only scene 10000 is required. Without 10500 and 11197 the city scenes and guild bases are
  // still generated, right after the single file record, but with nothing copied into them.
  EXPECT_EQ(table_.IndexOf(61001), 2);
  EXPECT_EQ(NameOf(61001), "");
  EXPECT_EQ(table_.GetSceneType(61001), 0);
  EXPECT_EQ(NameOf(63251), kGuildBaseName);
  EXPECT_EQ(table_.GetSceneType(63251), 0);
  EXPECT_EQ(NameOf(63501), "House");
}

TEST_F(SceneTableTest, FailuresShowTheirTextAndLeaveIdsUnknown) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string notice;
  };
  const std::string error = "Error in TFSceneData.ReadFile()";
  TableFileWriter wrongVersion = SceneFile();
  wrongVersion.SetVersion(3);
  TableFileWriter noHouse(tables::kSceneLayout, kSceneKeys);
  AddScene(noHouse, 10500, "City");
  TableFileWriter badByte = SceneFile();
  // A stored type byte whose unscrambled value falls below 0.
  badByte.StoreRaw(1);
  // Stored as 2 xor 0x5A, the byte unscrambles to 2, and taking off the added 3 gives -1. StoreRaw
  // keeps the writer from scrambling the value given here.
  badByte.At(1).U8(F::SceneType, uint8_t(2 ^ kSceneKeys.K8));
  const Case cases[] = {
      {"empty file", {}, error},
      {"header only (no scene 10000)", TableFileWriter(tables::kSceneLayout, kSceneKeys).Write(),
       error},
      {"wrong version", wrongVersion.Write(), error},
      {"no scene 10000", noHouse.Write(), error},
      {"value out of range", badByte.Write(), error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Notices pile up over the loads of a test, so they are emptied to compare each case's text
    // alone.
    notices_.Notices.clear();
    EXPECT_FALSE(Load(c.bytes));
    EXPECT_EQ(notices_.Notices, std::vector<std::string>{c.notice});
    // Several of these files do contain 10000 or 10500, yet a failed load leaves no id to be
    // found.
    EXPECT_EQ(table_.IndexOf(10000), 0);
    EXPECT_EQ(table_.IndexOf(10500), 0);
    EXPECT_EQ(table_.IndexOf(61001), 0);
  }
}

TEST_F(SceneTableTest, MissingFileShowsItsText) {
  EXPECT_FALSE(
      table_.ReadFile(platform::InstallRoot() + "Data\\SceneData.Dat", kSceneKeys, notices_));
  EXPECT_EQ(notices_.Notices, std::vector<std::string>{"Fail!! File missing"});
  EXPECT_EQ(table_.Count(), 0);
}

TEST_F(SceneTableTest, ExplicitNameIsMatchedWithoutRegardToCase) {
  dir_.Write("DATA/scenedata.dat", SceneFile().Write());
  platform::ForgetDirectoryCache();
  // The name is given without the installation folder and in another case than the file on disk;
  // both differences are bridged by the lookup.
  EXPECT_TRUE(table_.ReadFile("Data\\SceneData.Dat", kSceneKeys, notices_));
  EXPECT_EQ(NameOf(10500), "City");
}

// The installation stands for the folder the game reads the table under by
// default: another table in the working folder is not read.
TEST_F(SceneTableTest, DefaultNameIsUnderTheInstallation) {
  EXPECT_EQ(DefaultSceneDataPath(), "Data\\SceneData.Dat");
  dir_.Write("Data/SceneData.Dat", SceneFile().Write());
  const fixtures::TempDir work;
  TableFileWriter other(tables::kSceneLayout, kSceneKeys);
  AddScene(other, 10500, "Elsewhere");
  work.Write("Data/SceneData.Dat", other.Write());
  const std::filesystem::path started = std::filesystem::current_path();
  // The working folder belongs to the whole process. It is put back before the name is checked and
  // before the temporary folder is removed, and the load uses EXPECT so that a failure cannot skip
  // that step.
  std::filesystem::current_path(work.Path());
  EXPECT_TRUE(table_.ReadFile("", kSceneKeys, notices_));
  std::filesystem::current_path(started);
  EXPECT_EQ(NameOf(10500), "City");
}

TEST_F(SceneTableTest, FileRecordInAGeneratedRangeStopsTheIndex) {
  TableFileWriter w = SceneFile();
  AddScene(w, 61001, "Squatter");  // record 8
  EXPECT_FALSE(Load(w.Write()));
  // The first generated city scene, record 9, repeats the id.
  EXPECT_EQ(notices_.Notices,
            std::vector<std::string>{"Failed to read SceneData.Dat, dupe in ID 9Fix this!"});
  // Unlike the other failures, a duplicate keeps what was indexed before it: records 1 to 8 can be
  // found, and the file's own 61001 wins over the generated one.
  EXPECT_EQ(table_.IndexOf(61001), 8);
  EXPECT_EQ(table_.IndexOf(10500), 3);
  EXPECT_EQ(table_.IndexOf(61002), 0) << "records after the duplicate are not indexed";
}

TEST_F(SceneTableTest, TrailingPartialRecordIsIgnored) {
  TableFileWriter w = SceneFile();
  // 100 bytes are less than one record of 131, so they add nothing to the count.
  w.SetTrailing(100);
  ASSERT_TRUE(Load(w.Write()));
  EXPECT_EQ(table_.Count(), 7 + 501 + 20 + 150 + 1500);
}

// The generated scenes need 2,151 free slots plus ten per instance scene.
TEST_F(SceneTableTest, GenerationStopsWhenTheTableIsFull) {
  // No instance scenes here, so 1600 + 501 + 150 + 1500 = 3751 fills the table exactly, with 65000
  // in the last slot. One more file record leaves the last house scene without a slot and the
  // whole load fails.
  for (const int fileRecords : {1600, 1601}) {
    SCOPED_TRACE(fileRecords);
    TableFileWriter w(tables::kSceneLayout, kSceneKeys);
    AddScene(w, 10000, "House");
    for (int i = 1; i < fileRecords; ++i)
      AddScene(w, uint16_t(1000 + i), "");
    notices_.Notices.clear();
    TFSceneData table;
    dir_.Write("Data/SceneData.Dat", w.Write());
    platform::ForgetDirectoryCache();
    const bool loaded = table.ReadFile("Data\\SceneData.Dat", kSceneKeys, notices_);
    if (fileRecords == 1600) {
      EXPECT_TRUE(loaded);
      EXPECT_EQ(table.Count(), 3751);
      EXPECT_EQ(table.IndexOf(65000), 3751);
    } else {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(notices_.Notices, std::vector<std::string>{"Error in TFSceneData.ReadFile()"});
      EXPECT_EQ(table.IndexOf(10000), 0);
      EXPECT_LE(table.Count(), 3751);
    }
  }
}

TEST_F(SceneTableTest, FileBeyondTheCapacityFails) {
  TableFileWriter w(tables::kSceneLayout, kSceneKeys);
  AddScene(w, 10000, "House");
  for (int i = 1; i < 3800; ++i)
    AddScene(w, uint16_t(1000 + i), "");
  EXPECT_FALSE(Load(w.Write()));
  EXPECT_EQ(notices_.Notices, std::vector<std::string>{"Error in TFSceneData.ReadFile()"});
  EXPECT_EQ(table_.IndexOf(10000), 0);
}

TEST_F(SceneTableTest, MoreThan24InstanceScenesGetNoFurtherMaps) {
  TableFileWriter w(tables::kSceneLayout, kSceneKeys);
  AddScene(w, 10000, "House");
  for (uint16_t i = 1; i <= 25; ++i)
    AddScene(w, uint16_t(30000 + i), "Inst").U8(F::InstanceMarker, 1);
  ASSERT_TRUE(Load(w.Write()));
  EXPECT_EQ(dupMis_.Count(), 24);
  // The 24th scene owns maps 63231 to 63240. The 25th is passed over without a notice being
  // needed, and the load still succeeds.
  EXPECT_EQ(dupMis_.SceneOfMap(63240), 30024);
  EXPECT_FALSE(dupMis_.IsInstanceMap(63241));
  EXPECT_EQ(table_.IndexOf(63241), 0);
  EXPECT_NE(table_.IndexOf(63240), 0);
}

// A repeated id is refused and the first type stays. Id 0 is refused too, as IndexOf uses 0 for
// unknown.
TEST(SceneTableByHand, AddSceneIndexesTheType) {
  TFSceneData table;
  EXPECT_TRUE(table.AddScene(100, 2));
  EXPECT_FALSE(table.AddScene(100, 3));
  EXPECT_FALSE(table.AddScene(0, 3));
  EXPECT_EQ(table.GetSceneType(100), 2);
  EXPECT_EQ(table.IndexOf(100), 1);
}

}  // namespace
