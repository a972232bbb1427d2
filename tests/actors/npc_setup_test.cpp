// Any actor becoming the NPC of a record: the body picture by role-set
// ranges, head and ride heights from the figure's frame, colour digits and
// the equipment looks of the look sets and costume rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "actors/figure_links.h"
#include "actors/map_npc.h"
#include "actors/pattern.h"
#include "actors/role_show.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/jma_writers.h"
#include "fixtures/table_writers.h"
#include "tests/actors/equip_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

namespace nf = tables::npc_field;

// The frame of action 0 (and of the battle frame set 40) of a figure: its
// height, the empty rows above it and its width.
struct FrameShape {
  uint32_t Height = 0;
  uint32_t Top = 0;
  uint32_t Width = 0;
};
struct FigureShape {
  std::optional<FrameShape> Walk;
  std::optional<FrameShape> Battle;
};

// A role set held in memory; entry i is picture 1000 + i (or first + i).
std::unique_ptr<Trole_show> MakeSet(const std::string& name, int32_t first, size_t entries,
                                    const std::map<size_t, FigureShape>& figures) {
  std::vector<fixtures::JmaEntry> jma(entries);
  std::vector<fixtures::JxaRecord> jxa(entries);
  for (const auto& [index, fig] : figures) {
    for (const auto& [shape, frameSet] : {std::pair(fig.Walk, 0), std::pair(fig.Battle, 40)}) {
      if (!shape) continue;
      fixtures::JmaFrame f = fixtures::SolidJmaFrame(shape->Width, shape->Height, 1);
      f.CanvasHeight = uint16_t(shape->Height + shape->Top);
      f.PictureY = uint16_t(shape->Top);
      jma[index].Frames.push_back(f);
      jxa[index].Counts[size_t(frameSet)] = 1;
      jxa[index].Highest = uint8_t(frameSet);
    }
  }
  auto set =
      std::make_unique<Trole_show>(name, false, fixtures::MakeJma(jma), fixtures::MakeJxa(jxa));
  set->IdBase = first;
  return set;
}

class NpcSetupTest : public actortest::EquipTablesTest {
 protected:
  void SetUp() override {
    EquipTablesTest::SetUp();
    ExpansionMessageShown = false;
  }
  void TearDown() override {
    for (const char* name : {"001", "003", "003j", "003_d01"})
      RoleShowSet(name) = nullptr;
    MapNpcLinks() = TMapNpcLinks{};
    ExpansionMessageShown = false;
    NpcTable = nullptr;
    ItemTable = nullptr;
    EquipTablesTest::TearDown();
  }

  fixtures::TableRecord& AddNpc(uint16_t id, uint16_t body) {
    return npcWriter_.Add()
        .Str(nf::Name, nf::NameCapacity, "Npc")
        .U16(nf::Id, id)
        .U16(nf::Figure, body);
  }
  void LoadNpcTable() {
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcWriter_.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    NpcTable = &npcTable_;
  }
  void Install(std::unique_ptr<Trole_show> set) {
    RoleShowSet(set->Name) = set.get();
    sets_.push_back(std::move(set));
  }

  fixtures::TableFileWriter npcWriter_{tables::kNpcLayout};
  TFNpc npcTable_;
  std::vector<std::unique_ptr<Trole_show>> sets_;
  std::vector<std::string> messages_;
  fixtures::RecordingTimedMsgBox msgBox_{[this](const std::string& text, int32_t ms) {
    messages_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(NpcSetupTest, BodyPictureFollowsTheRoleSetRanges) {
  struct Case {
    uint16_t Word;
    uint16_t Body;
  };
  // "003" serves 3400.., "003_d01" 3491.., "003j" 3980..; each range has its
  // own upper bound and a later range wins where they overlap.
  const Case cases[] = {
      {1234, 234}, {3399, 399}, {3400, 0},  {3450, 50},  {3490, 90},
      {3491, 0},   {3499, 8},   {3500, 9},  {3599, 108}, {3600, 600},
      {3979, 979}, {3980, 0},   {3998, 18}, {3999, 999}, {3484, 0},
  };
  for (const Case& c : cases)
    AddNpc(uint16_t(20000 + c.Word), c.Word);
  LoadNpcTable();
  Install(MakeSet("003", 3400, 1, {}));
  Install(MakeSet("003j", 3980, 1, {}));
  Install(MakeSet("003_d01", 3491, 1, {}));
  for (const Case& c : cases) {
    THuman h(-1);
    h.SetupFromNpcRecord(20000u + c.Word);
    EXPECT_EQ(h.BodyPicture, c.Body) << c.Word;
  }

  // A set that serves ids modulo 1000 (its expansion absent) or a missing set
  // sets no range: the word keeps its picture modulo 1000.
  sets_[0]->IdBase = 0;
  RoleShowSet("003_d01") = nullptr;
  for (const Case& c : {Case{1234, 234}, Case{3450, 450}, Case{3499, 499}}) {
    THuman h(-1);
    h.SetupFromNpcRecord(20000u + c.Word);
    EXPECT_EQ(h.BodyPicture, c.Body) << c.Word;
  }
}

TEST_F(NpcSetupTest, RideHeightAndHeadOffsetComeFromTheFigureFrame) {
  struct Case {
    const char* What;
    uint16_t Id;
    uint16_t Body;
    uint8_t Byte56, Byte93;
    uint16_t Ride, Head, BattleHead;
  };
  // Figures of set "001" (entry = body mod 1000).
  Install(MakeSet("001", 0, 72,
                  {{1, {FrameShape{120, 30, 25}, std::nullopt}},
                   {2, {FrameShape{100, 110, 25}, std::nullopt}},
                   {3, {FrameShape{120, 30, 25}, FrameShape{90, 10, 40}}},
                   {71, {FrameShape{40, 0, 10}, std::nullopt}},
                   {5, {std::nullopt, FrameShape{90, 10, 40}}}}));
  // A stale frame of the last figure must not leak into the next one: the
  // failures come right after successful loads.
  const Case cases[] = {
      {"normal", 1, 1001, 0, 0, 88, 76, 0},
      {"no frames", 2, 1004, 0, 0, 0, 0, 0},
      {"tall figure", 3, 1001, 0, 1, 88, 136, 0},
      {"many empty rows", 4, 1002, 0, 1, 68, 56, 0},
      {"width metric", 5, 1001, 1, 0, 88, 50, 0},
      {"unknown byte 56", 6, 1001, 2, 0, 88, 0, 0},
      {"unknown byte 93", 7, 1001, 0, 2, 88, 0, 0},
      {"battle frames", 8, 1003, 0, 0, 88, 76, 96},
      {"only battle frames", 9, 1005, 0, 0, 0, 0, 0},
      {"fixed ride height", 10, 2071, 0, 0, 150, 106, 0},
      {"castle statue", 12083, 1001, 0, 1, 88, 146, 0},
      {"castle defence", 20159, 1001, 0, 1, 88, 126, 0},
      {"castle defence A", 20158, 1001, 0, 1, 88, 96, 0},
      {"castle ids only when tall", 20160, 1001, 0, 0, 88, 76, 0},
      {"no body", 11, 0, 0, 0, 0, 0, 0},
      {"picture below the sets", 12, 999, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases)
    AddNpc(c.Id, c.Body).U8(nf::Byte56, c.Byte56).U8(93, c.Byte93);
  LoadNpcTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    THuman h(-1);
    h.Lift = 9;
    h.HeadOffset = 77;
    h.SetupFromNpcRecord(c.Id);
    EXPECT_EQ(std::tuple(h.RideHeight, h.HeadOffset, h.BattleHeadOffset, h.Lift),
              std::tuple(c.Ride, c.Head, c.BattleHead, 0));
    // The battle field asks the same of an NPC by its id.
    EXPECT_EQ(NpcHeadOffset(c.Id), c.Head);
  }

  // Without the figure sets every height is 0.
  RoleShowSet("001") = nullptr;
  THuman h(-1);
  h.SetupFromNpcRecord(1);
  EXPECT_EQ(std::tuple(h.RideHeight, h.HeadOffset), std::tuple(0, 0));
}

// The head texts measure a figure the way the setup does: the frame values
// the role drawer gives are the empty rows above the figure and its width,
// so the name's anchor lands on the setup's head offset.
TEST_F(NpcSetupTest, HeadTextFrameValuesAreTheSetupsRowsAndWidth) {
  Install(MakeSet(
      "001", 0, 6,
      {{1, {FrameShape{120, 30, 25}, std::nullopt}}, {5, {std::nullopt, FrameShape{90, 10, 40}}}}));
  struct Case {
    const char* What;
    int32_t Picture;
    uint8_t FrameSet;
    bool Found;
    int32_t TopRows, Width;
  } cases[] = {
      {"standing frames", 1001, 0, true, 30, 25},
      {"no frames in the set", 1004, 0, false, -1, -1},
      // Right after a good load: the stale frame must not answer.
      {"only battle frames", 1005, 0, false, -1, -1},
      {"battle frame set", 1005, 40, true, 10, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    int32_t top = 0, width = 0;
    ASSERT_TRUE(RoleDrawer().FrameValues("001", 1001, 0, top, width));
    top = width = -1;
    EXPECT_EQ(RoleDrawer().FrameValues("001", c.Picture, c.FrameSet, top, width), c.Found);
    EXPECT_EQ(std::tuple(top, width), std::tuple(c.TopRows, c.Width));
  }

  AddNpc(1, 1001);
  LoadNpcTable();
  THuman h(-1);
  h.SetupFromNpcRecord(1);
  int32_t top = 0, width = 0;
  ASSERT_TRUE(RoleDrawer().FrameValues("001", 1001, 0, top, width));
  EXPECT_EQ(h.HeadOffset, 106 - top);
}

TEST_F(NpcSetupTest, EquipmentLooksComeFromLookSetsAndCostumeRows) {
  LoadItems({
      {.Id = 21080, .Pos = 1},
      {.Id = 23070, .Pos = 3},
      {.Id = 25010, .Pos = 6},
      {.Id = 21000, .Pos = 7},
      {.Id = 24000, .Pos = 0},
      {.Id = 23003, .Pos = 2},
      {.Id = 19010, .Pos = 11},
      {.Id = 20502, .Pos = 17},
      {.Id = 19011, .Pos = 18},
      {.Id = 10500, .Pos = 17},
      {.Id = 21503, .Pos = 13},
  });
  struct Case {
    const char* What;
    uint32_t Id;
    int32_t LookSet;
    bool FillCostumes;                                  // costume slots 0..11 taken before
    std::vector<std::pair<size_t, uint16_t>> Equip;     // slot, item
    std::vector<std::pair<size_t, uint16_t>> Costumes;  // slot, item
  };
  // 24074 of set 6 is not in the item table; 21000 and 24000 of set 1 have
  // positions outside 1..6.
  const Case cases[] = {
      {"look set 6", 30001, 6, false, {{1, 21080}, {3, 23070}, {6, 25010}}, {{12, 19014}}},
      {"look set 1", 30002, 1, false, {{2, 23003}}, {{12, 19014}}},
      {"look set past the table", 30003, 28, false, {}, {{12, 19014}}},
      {"look set not a byte", 30004, 256, false, {}, {}},
      {"negative look set", 30005, -1, false, {}, {}},
      {"costume row", 12002, 0, false, {}, {{1, 19010}, {0, 20502}}},
      {"costume row and look set",
       12004,
       2,
       true,
       {{1, 21080}, {3, 23070}},
       {{12, 19011}}},  // no free costume slot for 10500; 19014 not needed
      {"fourth column", 12064, 0, false, {}, {{3, 21503}}},
  };
  for (const Case& c : cases)
    AddNpc(uint16_t(c.Id), 0).I32(nf::CompanionRow, c.LookSet);
  LoadNpcTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    THuman h(-1);
    for (TEquip& e : h.EquipLooks)
      e.LookItemId = 5;
    if (c.FillCostumes)
      for (size_t s = 0; s <= 11; ++s)
        h.CostumeLooks[s].ItemId = uint16_t(100 + s);
    h.EquipFromNpcTables(c.Id);
    std::vector<std::pair<size_t, uint16_t>> equip, costumes;
    for (size_t s = 0; s < h.EquipLooks.size(); ++s)
      if (h.EquipLooks[s].ItemId != 0) {
        equip.emplace_back(s, h.EquipLooks[s].ItemId);
        EXPECT_EQ(h.EquipLooks[s].LookItemId, 0);
      }
    for (size_t s = 0; s < h.CostumeLooks.size(); ++s) {
      if (c.FillCostumes && s < 12)
        EXPECT_EQ(h.CostumeLooks[s].ItemId, 100 + s);  // nothing overwritten
      else if (h.CostumeLooks[s].ItemId != 0)
        costumes.emplace_back(s, h.CostumeLooks[s].ItemId);
    }
    std::sort(costumes.begin(), costumes.end());
    std::vector<std::pair<size_t, uint16_t>> expected = c.Costumes;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(equip, c.Equip);
    EXPECT_EQ(costumes, expected);
  }
}

TEST_F(NpcSetupTest, SetupTakesIdentityDigitsAndEquipsAllButPlayerKinds) {
  LoadItems({{.Id = 21080, .Pos = 1}});
  AddNpc(40001, 1234)
      .Str(nf::Name, nf::NameCapacity, "Merchant")
      .U8(nf::Kind, 6)
      .U16(nf::SmallFigure, 3017)
      .U8(nf::AttributeType, 10)
      .U16(90, 4321)
      .U16(118, 65535)
      .I32(nf::Look1, 123456789)
      .I32(nf::Look2, 987654321)
      .I32(nf::Look3, 555444333)
      .I32(30, 111222333)
      .I32(nf::CompanionRow, 2);
  AddNpc(40002, 1001);
  LoadNpcTable();

  THuman h(-1);
  h.LookVariant = 3;
  h.PattDigits.fill(9);
  h.SetupFromNpcRecord(40001);
  EXPECT_EQ(std::tuple(h.LookReady, h.CharId, h.NpcRecordIndex, h.Name, h.NpcType, h.HeadPicture,
                       h.LookVariant, h.BodyPicture, h.NpcWord90, h.NpcWord118),
            std::tuple(1, 40001u, 1, std::string("Merchant"), 6, 17, 0, 234, 4321, -1));
  EXPECT_EQ(h.StoredAttribute(24), 10);
  // The four look numbers split over all-4 digits as parts 1..4 (triplets
  // 12..14 keep the 4).
  TPattDigits digits;
  digits.fill(4);
  SeparatePatt(digits, 123456789, 1, 255);
  SeparatePatt(digits, 987654321, 2, 255);
  SeparatePatt(digits, 555444333, 3, 255);
  SeparatePatt(digits, 111222333, 4, 255);
  EXPECT_EQ(h.PattDigits, digits);

  h.SetupFromNpcRecord(40002);
  EXPECT_EQ(std::tuple(h.NpcRecordIndex, h.BodyPicture), std::tuple(2, 1));

  for (uint8_t kind : {0, 1, 2, 3, 4, 14, 24, 25}) {
    THuman k(-1);
    k.Kind = kind;
    k.SetupFromNpcRecord(40001);
    const bool playerKind = kind == 1 || kind == 2 || kind == 4 || kind == 14 || kind == 24;
    EXPECT_EQ(k.EquipLooks[1].ItemId, playerKind ? 0 : 21080) << int(kind);
  }
}

TEST_F(NpcSetupTest, AnIdOutsideTheTableChangesNothingAndTellsOnce) {
  AddNpc(50001, 1001);
  // The file ends 100 bytes into a further record, whose id would read
  // 0x5A5A: that partial record is not an NPC.
  npcWriter_.SetTrailing(100);
  LoadNpcTable();
  MapNpcLinks().ExpansionInstalled = {true, false, false, true};

  THuman h(-1);
  h.Name = "Kept";
  h.BodyPicture = 44;
  h.HeadOffset = 60;
  h.SetupFromNpcRecord(0x5A5A);
  h.SetupFromNpcRecord(70000);  // above every 16-bit id
  EXPECT_EQ(std::tuple(h.Name, h.BodyPicture, h.HeadOffset, h.LookReady, h.NpcRecordIndex),
            std::tuple(std::string("Kept"), 44, 60, 0, 0));
  EXPECT_EQ(messages_, std::vector<std::string>{"B expansion not installed!/3000"});

  // The map NPC keeps the id it was asked for and its own figure word.
  TMapNpc npc(1501);
  npc.Picture = 8;
  npc.SetupFromNpcRecord(0x5A5A);
  EXPECT_EQ(std::tuple(npc.Id, npc.Picture), std::tuple(0x5A5Au, 8));
  npc.SetupFromNpcRecord(50001);
  EXPECT_EQ(std::tuple(npc.Id, npc.Picture, npc.CharId), std::tuple(50001u, 1001, 50001u));
  EXPECT_EQ(messages_.size(), 1u);
}

}  // namespace
