/*
 * Builds event files in memory with MakeEventFile, reads them with ReadEventFile and checks the
 * scene that comes back. EveryField supplies one record per section for the field checks, and is
 * reused with a wrong version and for the cuts at each length. The small builders further down
 * break one rule apiece, and BadFiles pairs them with the message boxes the reader must show. A
 * read either yields a scene or null; RecordedBoxes collects the texts shown meanwhile.
 */
#include <gtest/gtest.h>

#include "features/events/event_file.h"
#include "tests/events/events_fixture.h"

namespace {

using fixtures::EventBody;
using fixtures::EventFile;
using fixtures::MakeEventFile;

// Shared starts of the expected boxes: kFormatLead opens the one with the three error numbers,
// kReadFailed the last one, and the section's name follows. The closing \r is part of the text
// compared.
const std::string kFormatLead = "\xB5\x6F\xA5\xCD\xBF\xF9\xBB\x7E!! TMainForm.ReadClsFmt()\r";
const std::string kReadFailed = "\xC5\xAA\xC0\xC9\xA5\xA2\xB1\xD1!!!\r";

std::unique_ptr<TGY_Scene> Read(const fixtures::Bytes& bytes) {
  return ReadEventFile(bytes);
}

// One record in every section, each field a distinct value, so a field read
// at the wrong place or width shows.
EventFile EveryField() {
  // Records with negative coordinates and values wider than a byte are chosen on purpose: -20 read
  // as unsigned, or 0x1234 cut to one byte, would no longer match.
  EventFile f;
  f.HeadWord = 0x1234;
  fixtures::EventNpcRecord npc;
  npc.Slot = 4;
  // The head holds label, flags, X, Y, event list, extra list and sign number. The lists are
  // counted from 0 here but from 1 in the scene, so events {7, 9} come back as Events[1] and
  // Events[2].
  npc.Head = {"npc label", 3, -20, 400, {7, 9}, {1, 0, 5}, 12};
  npc.NpcId = 70001;
  npc.Facing = 2;
  npc.ByteA = 1;
  npc.WordB = 23100;
  npc.MoveMode = 4;
  npc.TalkFacing = 2;
  npc.Points = {{10, 20, 30}, {-40, 50, 60}};
  npc.Speed = 6;
  npc.ByteC = 9;
  npc.AreaWidth = 111;
  npc.AreaHeight = 222;
  npc.WordD = 333;
  npc.BuyFlags = 2;
  // A node is 92 bytes and its first byte is its slot, here 10. The mark in byte 91, the last one,
  // shows that the whole node was copied.
  fixtures::Bytes node(92, 0);
  node[0] = 10;
  node[91] = 0xAB;
  npc.Nodes = {node};
  npc.WordE = 444;
  npc.WordF = 555;
  npc.ValueG = 666666;
  f.Npcs = {npc};
  fixtures::EventDoorRecord door;
  // 300 is the last door slot that reads; DoorSlot301 shows the next one failing.
  door.Slot = 300;
  door.Head.X = 5;
  door.Head.Y = 6;
  door.X2 = 7;
  door.Y2 = 8;
  door.LightKind = 2;
  door.LightOffsetX = -3;
  door.LightOffsetY = 4;
  door.DoorWord = 0xBEEF;
  f.Doors = {door};
  fixtures::EventMineRecord mine;
  mine.Slot = 30;
  mine.X2 = 2;
  mine.Y2 = 3;
  mine.MineKind = 4;
  mine.MineByte = 5;
  f.Mines = {mine};
  fixtures::EventGoodsRecord goods;
  goods.Slot = 255;
  goods.GoodsId = 123456;
  goods.GoodsWord = 61;
  goods.GoodsByte = 62;
  goods.GoodsValue = 63;
  f.Goods = {goods};
  fixtures::EventRecord eve;
  eve.Slot = 150;
  eve.Flags = 0x0F;
  eve.Label = "eve";
  // The four bytes at the end have no field of their own and are checked through Raw. In the
  // result body each field differs from its neighbours, so two swapped fields would show.
  EventBody body{1, 2, 0x0304, 0x0506, 0x0708, 9, -10, 11, 0x0C0D0E0F, {1, 2, 3, 4}};
  EventBody result{2, 3, 4, 5, 6, 7, 8, 9, 10, {}};
  eve.Conditions = {{body, {result, result}}};
  f.Eves = {eve};
  fixtures::EventGroupRecord group;
  group.Slot = 300;
  group.ByteA = 1;
  group.WordB = 2;
  group.ByteC = 3;
  group.ByteD = 4;
  group.Items = {{0x0105, 6}};
  f.Groups = {group};
  f.Conveys = {{300, "cv", 10001, 100, -200, 3, 77}};
  f.Interacts = {{50, "menu", 2, 99, {{0, 4001, 2, 3}}}};
  fixtures::EventBattleRecord battle;
  battle.Slot = 100;
  battle.Head.X = 1;
  battle.MusicKind = 2;
  battle.WordB = 3;
  battle.ByteC = 4;
  battle.ByteD = 5;
  battle.ValueE = 6;
  battle.ByteF = 7;
  battle.WordG = 8;
  f.Battles = {battle};
  // The lead record is a copy of the eve with another slot, so one loop can check both sections
  // against the same values.
  fixtures::EventRecord lead = eve;
  lead.Slot = 50;
  f.LeadEves = {lead};
  fixtures::EventGroupRecord leadGroup = group;
  leadGroup.Slot = 299;
  f.LeadGroups = {leadGroup};
  return f;
}

TEST(EventFile, EveryFieldLandsWhereTheFileHasIt) {
  RecordedBoxes boxes;
  auto scene = Read(MakeEventFile(EveryField()));
  ASSERT_TRUE(scene);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(scene->HeadWord, 0x1234);

  ASSERT_EQ(scene->Npcs.Count, 1);
  const TGy_Npc& n = *scene->Npcs.Slots[4];
  EXPECT_EQ(n.Slot, 4);
  // The label comes back at its full 20 characters, not cut to the text's length, so only the
  // first 9 are compared with "npc label".
  EXPECT_EQ(n.Label.substr(0, 9), "npc label");
  EXPECT_EQ(n.Label.size(), 20u);
  EXPECT_EQ(std::tuple(n.Flags, n.X, n.Y, n.EventCount, n.Events[1], n.Events[2]),
            std::tuple(3, -20, 400, 2, 7, 9));
  EXPECT_EQ(std::tuple(n.ExtraCount, n.Extras[1], n.Extras[3], n.SignNumber),
            std::tuple(3, 1, 5, 12));
  EXPECT_EQ(std::tuple(n.NpcId, n.Facing, n.ByteA, n.WordB, n.MoveMode, n.TalkFacing),
            std::tuple(70001u, 2, 1, 23100, 4, 2));
  EXPECT_EQ(n.PointCount, 2);
  EXPECT_EQ(std::tuple(n.Points[2].X, n.Points[2].Y, n.Points[2].Value), std::tuple(-40, 50, 60u));
  EXPECT_EQ(std::tuple(n.Speed, n.ByteC, n.AreaWidth, n.AreaHeight, n.WordD, n.BuyFlags),
            std::tuple(6, 9, 111u, 222u, 333, 2));
  EXPECT_EQ(n.NodeCount, 1);
  EXPECT_EQ(n.Nodes[10][91], 0xAB);
  EXPECT_EQ(std::tuple(n.WordE, n.WordF, n.ValueG), std::tuple(444, 555, 666666u));

  const TGY_Door& d = *scene->Doors.Slots[300];
  EXPECT_EQ(
      std::tuple(d.X, d.Y, d.X2, d.Y2, d.LightKind, d.LightOffsetX, d.LightOffsetY, d.DoorWord),
      std::tuple(5, 6, 7, 8, 2, -3, 4, 0xBEEF));
  const TGY_Mine& m = *scene->Mines.Slots[30];
  EXPECT_EQ(std::tuple(m.X2, m.Y2, m.MineKind, m.MineByte), std::tuple(2, 3, 4, 5));
  const TGY_Goods& g = *scene->Goods.Slots[255];
  EXPECT_EQ(std::tuple(g.GoodsId, g.GoodsWord, g.GoodsByte, g.GoodsValue),
            std::tuple(123456u, 61, 62, 63u));

  // Both sections must give the same content: slot 150 among the eves and slot 50 among the lead
  // eves.
  for (const TEveData* e : {scene->Eves.Slots[150].get(), scene->LeadEves.Slots[50].get()}) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Flags, 0x0F);
    ASSERT_EQ(e->ConditionCount, 1);
    const TResultData& c = e->Conditions[1].Body;
    EXPECT_EQ(std::tuple(c.Ord, c.Category, c.A, c.B, c.C, c.D, c.E, c.Link, c.F),
              std::tuple(1, 2, 0x0304, 0x0506, 0x0708, 9, -10, 11, 0x0C0D0E0Fu));
    // Index 21 is the last byte of a 22-byte body, the size EachRecordKindHasItsSize counts per
    // result, and holds the last of the bytes {1, 2, 3, 4}.
    EXPECT_EQ(c.Raw[21], 4);
    ASSERT_EQ(e->Conditions[1].ResultCount, 2);
    EXPECT_EQ(e->Conditions[1].Results[2].F, 10u);
  }
  const TGroup& gr = *scene->Groups.Slots[300];
  EXPECT_EQ(std::tuple(gr.ByteA, gr.WordB, gr.ByteC, gr.ByteD, gr.ItemCount, gr.Items[1].Value,
                       gr.Items[1].Weight),
            std::tuple(1, 2, 3, 4, 1, 0x0105, 6));
  EXPECT_EQ(scene->LeadGroups.Slots[299]->Items[1].Value, 0x0105);
  const TConvey& cv = *scene->Conveys.Slots[300];
  EXPECT_EQ(std::tuple(cv.TargetScene, cv.TargetX, cv.TargetY, cv.Facing, cv.Word),
            std::tuple(10001, 100, -200, 3, 77));
  const TInteract& in = *scene->Interacts.Slots[50];
  EXPECT_EQ(std::tuple(in.Kind, in.Word, in.EntryCount, in.Entries[1].Value,
                       in.Entries[1].ContentKind, in.Entries[1].EntryKind),
            std::tuple(2, 99, 1, 4001, 2, 3));
  // No 4-byte value after a battle's head.
  const TBattle& b = *scene->Battles.Slots[100];
  EXPECT_EQ(std::tuple(b.X, b.MusicKind, b.WordB, b.ByteC, b.ByteD, b.ValueE, b.ByteF, b.WordG),
            std::tuple(1, 2, 3, 4, 5, 6u, 7, 8));
}

TEST(EventFile, EmptyFileIsTwentySixBytesAndKeepsTheEmptySlotZero) {
  const fixtures::Bytes bytes = MakeEventFile({});
  // With no records 26 bytes remain, the base to which EachRecordKindHasItsSize adds its record
  // sizes.
  ASSERT_EQ(bytes.size(), 26u);
  auto scene = Read(bytes);
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->Npcs.Count, 0);
  // Slot 0 holds an empty entry even when no record was read, while slot 1 stays null. Code that
  // walks the slots has to expect null from 1 on.
  EXPECT_NE(scene->Npcs.Slots[0], nullptr);
  EXPECT_EQ(scene->Npcs.Slots[1], nullptr);
  EXPECT_EQ(scene->Eves.Slots[0]->Conditions.size(), 1u);
}

// The records come as slots 7, 0, 3, 7. Count ends at 4 because it counts records read, not slots
// filled, and slot 7 holds NpcId 4 from the later record instead of 1. Slot 0 can be written like
// any other.
TEST(EventFile, RecordsGoToTheirSlotsInAnyOrderAndALaterOneReplaces) {
  EventFile f;
  f.Npcs.resize(4);
  f.Npcs[0].Slot = 7;
  f.Npcs[0].NpcId = 1;
  f.Npcs[1].Slot = 0;
  f.Npcs[1].NpcId = 2;
  f.Npcs[2].Slot = 3;
  f.Npcs[2].NpcId = 3;
  f.Npcs[3].Slot = 7;
  f.Npcs[3].NpcId = 4;
  auto scene = Read(MakeEventFile(f));
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->Npcs.Count, 4);
  EXPECT_EQ(scene->Npcs.Slots[0]->NpcId, 2u);
  EXPECT_EQ(scene->Npcs.Slots[3]->NpcId, 3u);
  EXPECT_EQ(scene->Npcs.Slots[7]->NpcId, 4u);
}

// Record sizes by the format: E events, X extras, P points, Q nodes, r
// results per condition, n items. A file of one record reads whole, and one
// byte less fails, so the reader takes exactly these sizes.
TEST(EventFile, EachRecordKindHasItsSize) {
  RecordedBoxes boxes;
  // Used as the head of five record kinds, whose sizes therefore all include E + X = 3 bytes, one
  // per event and one per extra.
  const fixtures::EventHeadRecord head{"", 0, 1, 1, {1, 2}, {3}, 0};  // E = 2, X = 1
  struct Case {
    const char* Name;
    EventFile File;
    size_t RecordSize;
  };
  EventFile npc, door, mine, goods, battle, eve, lead, group, convey, interact;
  npc.Npcs.resize(1);
  npc.Npcs[0].Head = head;
  npc.Npcs[0].Points.resize(3);
  // The fill values double as node slots, since a node's first byte is its slot: 1 and 2 are both
  // valid.
  npc.Npcs[0].Nodes = {fixtures::Bytes(92, 1), fixtures::Bytes(92, 2)};
  door.Doors = {{1, head}};
  mine.Mines = {{1, head}};
  goods.Goods = {{1, head}};
  battle.Battles = {{1, head}};
  fixtures::EventRecord e;
  // Two conditions with different result counts show that the count is taken per condition: 23 +
  // 22 * 2 = 67 bytes for the first and 23 for the second, 114 with the 24 of the record itself.
  e.Conditions = {{{}, {{}, {}}}, {{}, {}}};  // r = 2, then r = 0
  eve.Eves = {e};
  lead.LeadEves = {e};
  group.LeadGroups = {{1, "", 0, 0, 0, 0, {{}, {}, {}}}};
  convey.Conveys = {{}};
  interact.Interacts = {{1, "", 1, 0, {{}, {}}}};
  // The sums keep the parts visible. For the NPC, 67 fixed bytes, 2 events, 1 extra, 36 for three
  // points and 184 for two nodes make 290, so the file has 316 bytes.
  const Case cases[] = {
      {"npc", npc, 67 + 2 + 1 + 12 * 3 + 92 * 2},
      {"door", door, 53 + 3},
      {"mine", mine, 44 + 3},
      {"goods", goods, 45 + 3},
      {"battle", battle, 46 + 3},
      {"eve", eve, 24 + (23 + 22 * 2) + 23},
      {"lead eve", lead, 24 + (23 + 22 * 2) + 23},
      {"group", group, 29 + 3 * 3},
      {"convey", convey, 35},
      {"interact", interact, 26 + 5 * 2},
  };
  for (const Case& c : cases) {
    const fixtures::Bytes bytes = MakeEventFile(c.File);
    ASSERT_EQ(bytes.size(), 26 + c.RecordSize) << c.Name;
    EXPECT_TRUE(Read(bytes)) << c.Name;
    // A copy, so that the whole file, already read with success, differs from the failing one by a
    // single byte.
    fixtures::Bytes shorter(bytes.begin(), bytes.end());
    // Dropping a byte inside the record (the last section's count stays).
    shorter.erase(shorter.end() - 3);
    EXPECT_FALSE(Read(shorter)) << c.Name;
  }
  // The failing reads showed their messages; which ones is left to EventFileFailure.
  EXPECT_FALSE(boxes.Texts().empty());
}

// One failing file with the boxes it must raise, in the order they are shown. Name also becomes
// part of the test's name.
struct BadFile {
  const char* Name;
  EventFile File;
  size_t CutTo;  // 0: whole file
  std::vector<std::string> Boxes;
};

// Only the version differs from a file that reads whole, so a failure can come from nothing else.
EventFile WithVersion(uint16_t v) {
  EventFile f = EveryField();
  f.Version = v;
  return f;
}

// The first node is valid and the second has slot 11, one past the slot 10 that EveryField reads.
// The error numbers then name record 1 and node 2.
EventFile NodeSlot11() {
  EventFile f;
  f.Npcs.resize(1);
  fixtures::Bytes ok(92, 0), bad(92, 0);
  ok[0] = 1;
  bad[0] = 11;
  f.Npcs[0].Nodes = {ok, bad};
  return f;
}

// The slots run from 1 to 30 and start again, i = 30 giving slot 1, so none is out of range and
// the number of records is the only cause of the failure.
EventFile Records256() {
  EventFile f;
  f.Mines.resize(256);
  for (size_t i = 0; i < f.Mines.size(); ++i)
    f.Mines[i].Slot = uint16_t(i % 30 + 1);
  return f;
}

// The first door keeps its default slot and reads, so the error number 2 points at the second.
EventFile DoorSlot301() {
  EventFile f;
  f.Doors.resize(2);
  f.Doors[1].Slot = 301;
  return f;
}

// The count claims 2 records while one is written, so the reader fails on the second, with error
// number 2.
EventFile ShortSection() {
  EventFile f;
  f.Goods.resize(1);
  f.CountOverride[fixtures::SecGoods] = 2;
  return f;
}

// The second condition claims 31 results, so the error numbers are record 1 and condition 2.
EventFile ResultCount31() {
  EventFile f;
  f.LeadEves.resize(1);
  f.LeadEves[0].Conditions.resize(2);
  f.LeadEves[0].Conditions[1].ResultCountOverride = 31;
  return f;
}

// Eleven events in a head make the record fail; the error carries record number 1.
EventFile EventCount11() {
  EventFile f;
  f.Battles.resize(1);
  f.Battles[0].Head.Events.assign(11, 1);
  return f;
}

// A format error raises three boxes: the one with the error numbers, the "Fail!!" line and the
// final read failure. A wrong version raises two, and a file cut to 3 bytes, within the scene
// head, only the last.
std::vector<BadFile> BadFiles() {
  return {
      {"version115",
       WithVersion(115),
       0,
       {"Event file ver:115 Editorevent ver:116NotMatch", kReadFailed + "Read SceneHead."}},
      {"version117",
       WithVersion(117),
       0,
       {"Event file ver:117 Editorevent ver:116NotMatch", kReadFailed + "Read SceneHead."}},
      {"headCut", EventFile{}, 3, {kReadFailed + "Read SceneHead."}},
      {"nodeSlot11",
       NodeSlot11(),
       0,
       {kFormatLead + "Read Npc:: ParaNode; ErrNo1: 1; ErrNo2: 2; ErrNo3: 0",
        "Fail!! When Read Npc:: ParaNode", kReadFailed + "Read Npc:: ParaNode"}},
      {"records256",
       Records256(),
       0,
       {kFormatLead + "Read Mine.; ErrNo1: 255; ErrNo2: 0; ErrNo3: 0", "Fail!! When Read Mine.",
        kReadFailed + "Read Mine."}},
      {"doorSlot301",
       DoorSlot301(),
       0,
       {kFormatLead + "Read Door.; ErrNo1: 2; ErrNo2: 0; ErrNo3: 0", "Fail!! When Read Door.",
        kReadFailed + "Read Door."}},
      {"shortSection",
       ShortSection(),
       0,
       {kFormatLead + "Read Goods.; ErrNo1: 2; ErrNo2: 0; ErrNo3: 0", "Fail!! When Read Goods.",
        kReadFailed + "Read Goods."}},
      {"resultCount31",
       ResultCount31(),
       0,
       {kFormatLead + "Read LeadEve->Cdn->Result.; ErrNo1: 1; ErrNo2: 2; ErrNo3: 0",
        "Fail!! When Read LeadEve->Cdn->Result.", kReadFailed + "Read LeadEve->Cdn->Result."}},
      {"eventCount11",
       EventCount11(),
       0,
       {kFormatLead + "Read Battle.; ErrNo1: 1; ErrNo2: 0; ErrNo3: 0", "Fail!! When Read Battle.",
        kReadFailed + "Read Battle."}},
  };
}

class EventFileFailure : public ::testing::TestWithParam<BadFile> {};

// A failure anywhere must return null, even when records before it had been read well, as in
// doorSlot301 where the first door is valid.
TEST_P(EventFileFailure, ShowsTheReaderMessagesAndKeepsNothing) {
  RecordedBoxes boxes;
  fixtures::Bytes bytes = MakeEventFile(GetParam().File);
  if (GetParam().CutTo) bytes = fixtures::Truncated(bytes, GetParam().CutTo);
  EXPECT_EQ(Read(bytes), nullptr);
  EXPECT_EQ(boxes.Texts(), GetParam().Boxes);
}

// The case names become test names, so they may hold only letters, digits and underscores, and no
// two may be equal.
INSTANTIATE_TEST_SUITE_P(Cases, EventFileFailure, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EventFile, EveryCutOfAGoodFileFailsCleanly) {
  RecordedBoxes boxes;
  const fixtures::Bytes whole = MakeEventFile(EveryField());
  // Runs from the empty file to one byte short of the whole. The full length is left out because
  // it reads successfully, and the boxes are caught but not compared.
  for (size_t n = 0; n < whole.size(); ++n)
    ASSERT_EQ(Read(fixtures::Truncated(whole, n)), nullptr) << n;
}

}  // namespace
