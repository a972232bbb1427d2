/*
 * Builds small event archives, feeds them to the event manager and compares the NPCs, doors,
 * lights, music and message boxes that come out. Data runs from an archive's index to one scene's
 * event file, into the manager's Tables, and from there into the shared MapNpcs array and the door
 * lights. StartSceneEvents and EnterScene drive that whole path, while LoadEventFile stops at the
 * tables. Tables such as NpcTable, SceneMap, SceneTable, PlaceManage and DupMisList are reached
 * through global pointers, so a test aims them at its own objects before the call. Converted
 * entries count from 1, and MapNpcs[0] is held by an NPC that the event file does not list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "data/dup_mis_manage.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/place_manage.h"
#include "data/scene_info.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/table_writers.h"
#include "platform/registration.h"
#include "tests/events/events_fixture.h"
#include "world/map.h"

namespace {

using fixtures::EventFile;

// Gives the smallest file that leaves a visible trace: one NPC, so a successful load shows as a
// RoleCount of 1 and the id tells which scene's file was taken. Slot and the other fields stay at
// their defaults.
EventFile OneNpc(uint32_t npcId, int32_t x = 100, int32_t y = 200) {
  EventFile f;
  f.Npcs.resize(1);
  f.Npcs[0].NpcId = npcId;
  f.Npcs[0].Head.X = x;
  f.Npcs[0].Head.Y = y;
  return f;
}

// Adds nothing to the base fixture. Tests that need an NPC table and a scene map use
// SceneEventsTest instead.
class EventArchiveTest : public EventsTest {};

// Two messages are told apart: one for an archive that cannot be opened as a regular file, and one
// for a file that opens but whose index is unusable or empty. In both cases starting a scene
// afterwards must still work and give no roles.
TEST_F(EventArchiveTest, MissingOrEmptyOrLyingIndexLeavesNoEvents) {
  // What stands at the archive's name.
  enum class At { Nothing, File, Fifo, Folder };
  struct Case {
    const char* Name;
    At Write;
    fixtures::Bytes Archive;
    std::string Box;
  };
  // The entry count is a 32-bit little-endian number at offset 8. Overwriting it leaves the rest
  // of the archive valid, so the count is the one thing wrong.
  fixtures::Bytes lying = fixtures::MakeEventArchive({{10001, fixtures::MakeEventFile({})}});
  fixtures::SetLe32(lying, 8, 1000);  // 12 000 bytes of index in a small file
  fixtures::Bytes huge = fixtures::MakeEventArchive({});
  // 70000 does not fit in 16 bits, where it would wrap to 4464. The count has to be refused as
  // read and not after narrowing.
  fixtures::SetLe32(huge, 8, 70000);
  const Case cases[] = {
      {"missing", At::Nothing, {}, "have notEve.Emg?download update"},
      // Answered at once: a FIFO without a writer would hold the open.
      {"a FIFO in its place", At::Fifo, {}, "have notEve.Emg?download update"},
      {"a folder in its place", At::Folder, {}, "have notEve.Emg?download update"},
      {"count 0", At::File, fixtures::MakeEventArchive({}), "Eve.EmgNo info... Download update"},
      {"index past the end", At::File, lying, "Eve.EmgNo info... Download update"},
      {"count above 16 bits", At::File, huge, "Eve.EmgNo info... Download update"},
      {"head cut", At::File, fixtures::Bytes(10, 0), "Eve.EmgNo info... Download update"},
  };
  // The loop removes this path before each case, since a FIFO or folder left by the case before
  // would block the next one. The spelling must match the name that dir_.Write uses below.
  const std::string real = dir_.Path() + "/Data/Eve.Emg";
  for (const Case& c : cases) {
    boxes_.Clear();
    std::filesystem::remove_all(real);
    if (c.Write == At::File) dir_.Write("Data/Eve.Emg", c.Archive);
    if (c.Write == At::Fifo) {
      std::filesystem::create_directories(dir_.Path() + "/Data");
      ASSERT_EQ(::mkfifo(real.c_str(), 0644), 0);
    }
    if (c.Write == At::Folder) std::filesystem::create_directories(real);
    // The disk was changed behind the platform layer's back, so remembered directory contents must
    // be dropped before the index is looked up again.
    platform::ForgetDirectoryCache();
    events_.LoadEventIndex();
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{c.Box}) << c.Name;
    player_.SceneNumber = 10001;
    events_.StartSceneEvents();
    EXPECT_EQ(events_.Tables.RoleCount(), 0) << c.Name;
    EXPECT_EQ(boxes_.Texts().size(), 1u) << c.Name;  // said once, not per scene
  }
}

TEST_F(EventArchiveTest, CreateOpensTheArchiveAndStartsClean) {
  // The name is in lower case here and in mixed case in the other tests, so this also covers
  // finding the archive regardless of case.
  dir_.Write("data/eve.emg",
             fixtures::MakeEventArchive({{10001, fixtures::MakeEventFile({})},
                                         {10001, fixtures::MakeEventFile(OneNpc(7))},
                                         {12003, fixtures::MakeEventFile({})}}));
  platform::ForgetDirectoryCache();
  // Dirty values first, so that the zeros expected below prove that Create resets them.
  events_.Running = events_.Waiting = 1;
  events_.Create();
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_EQ(events_.Archive.Count(), 3u);
  EXPECT_EQ(std::tuple(events_.Running, events_.Waiting, events_.TriggerKind), std::tuple(0, 0, 1));
  EXPECT_EQ(events_.LastText, " ");
  EXPECT_EQ(events_.GridPicture, -1);  // no picture database here
  // Id 10001 is listed twice, first with an empty file and then with one NPC. A RoleCount of 0
  // therefore means that the first entry was taken; the second would give 1.
  events_.LoadEventFile("10001");      // the first entry of an id wins
  EXPECT_EQ(events_.Tables.RoleCount(), 0);
}

TEST_F(EventArchiveTest, AnEntryPastTheEndIsAReaderFailureWithoutAllocatingIt) {
  // The length given for this entry is 2 147 483 632 bytes, far more than the archive holds. It
  // must be checked against the file before a buffer of that size is made.
  InstallArchive(
      fixtures::MakeEventArchive({{10001, fixtures::MakeEventFile(OneNpc(1)), -1, 0x7FFFFFF0}}));
  events_.LoadEventFile("10001");
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Open EveMrg Error!!"});
  EXPECT_EQ(events_.Tables.RoleCount(), 0);
}

// Scene 12003 is the fallback for an id that the index does not list. The message box appears when
// the fallback is absent too, and it names the scene first asked for.
TEST_F(EventArchiveTest, AMissingSceneTakesScene12003AndThenFailsByName) {
  InstallScenes({{10001, OneNpc(1)}, {12003, OneNpc(3)}});
  events_.LoadEventFile("10001");
  ASSERT_EQ(events_.Tables.RoleCount(), 1);
  EXPECT_EQ(events_.Tables.Roles[1].NpcId, 1u);
  // The roles now come from 12003, shown by NpcId 3, yet SceneId keeps the requested 10555. Code
  // that reads SceneId therefore cannot tell that a substitute was loaded.
  events_.LoadEventFile("10555");
  ASSERT_EQ(events_.Tables.RoleCount(), 1);
  EXPECT_EQ(events_.Tables.Roles[1].NpcId, 3u);
  EXPECT_EQ(events_.SceneId, 10555);
  EXPECT_TRUE(boxes_.Texts().empty());

  // A new archive without 12003 takes the fallback away. The roles from the load before must be
  // gone as well, not left standing after the failure.
  InstallScenes({{10001, OneNpc(1)}});
  events_.LoadEventFile("10555");
  EXPECT_EQ(events_.Tables.RoleCount(), 0);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{
                                "erg missing10555.eveIn <procedure TEventManage.LoadEventFile>"});
}

// Two stages can fail: reading the file, here on its version, and converting it to runtime tables,
// here on a range. Both files also hold a good NPC, so a RoleCount of 0 shows that a failed load
// is dropped whole and not kept in part.
TEST_F(EventArchiveTest, ReaderAndConversionFailuresConvertNothing) {
  EventFile badVersion = OneNpc(1);
  badVersion.Version = 117;
  EventFile badDoor = OneNpc(1);
  badDoor.Doors.resize(1);
  badDoor.Doors[0].Head.X = 5000;  // its light far past 65535
  InstallScenes({{10001, badVersion}, {10002, badDoor}});
  events_.LoadEventFile("10001");
  EXPECT_EQ(events_.Tables.RoleCount(), 0);
  // Just the last box is compared, which leaves room for the reader to report its own trouble
  // first. The assertion guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(boxes_.Texts().empty());
  EXPECT_EQ(boxes_.Texts().back(), "Open EveMrg Error!!");
  boxes_.Clear();
  events_.LoadEventFile("10002");
  EXPECT_EQ(events_.Tables.RoleCount(), 0);
  EXPECT_EQ(boxes_.Texts(),
            std::vector<std::string>{"Range check errorIn <procedure TEventManage.LoadEventFile>"});
}

TEST_F(EventArchiveTest, TheSceneInfoTableIsReadAfterTheLastListedEntry) {
  const fixtures::Bytes a = fixtures::MakeEventFile({}), b = fixtures::MakeEventFile(OneNpc(1));
  // The second list becomes the scene info table behind the event files. Its position follows from
  // the index, so two entries are used to show that the end of the last one counts and not that of
  // the first.
  InstallArchive(fixtures::MakeEventArchive({{5, a}, {6, b}}, {{5, 1, "x"}, {6, 2, "y"}}));
  TSceneInfoRecord found;
  ASSERT_TRUE(SceneInfoOf(6, 2, found));
  EXPECT_EQ(found, (TSceneInfoRecord{6, 2, "y"}));
  EXPECT_EQ(SceneInfoCount(), 2);
  // The scene info table is reached through free functions and not through the manager, so its
  // records would otherwise stay for later tests.
  ClearSceneInfo();
}

TEST_F(EventArchiveTest, AShortSceneInfoTableLeavesItEmptyAndTheEventsWork) {
  // 60 000 records claimed, one present.
  fixtures::Bytes archive = fixtures::MakeEventArchive(
      {{10001, fixtures::MakeEventFile(OneNpc(1))}}, {{10001, 1, "gate"}});
  // The table's 16-bit count stands 26 bytes before the end: 2 bytes of count and 24 for the
  // single record. A count of 60 000 would need 1 440 000 bytes of records.
  fixtures::SetLe16(archive, archive.size() - 26, 60'000);
  InstallArchive(archive);
  TSceneInfoRecord found;
  EXPECT_FALSE(SceneInfoOf(10001, 1, found));
  EXPECT_EQ(SceneInfoCount(), 0);
  // A short scene info table is dropped without a message, unlike a bad index, and the event files
  // ahead of it stay usable.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
  events_.LoadEventFile("10001");
  EXPECT_EQ(events_.Tables.RoleCount(), 1);
}

// A manager with scenes loaded into an NPC table and a scene map.
class SceneEventsTest : public EventsTest {
 protected:
  // Builds a two-row NPC table and a map whose offsets, 1000 and 2000, differ so that swapped axes
  // show up. The Guard has kind 10, which puts it on the Kind10Npcs list; the Cat sets no kind.
  void SetUp() override {
    EventsTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    namespace f = tables::npc_field;
    npcs.Add()
        .Str(f::Name, f::NameCapacity, "Guard")
        .U16(f::Id, 10001)
        .U16(f::Figure, 1001)
        .U8(f::Kind, 10);
    npcs.Add().Str(f::Name, f::NameCapacity, "Cat").U16(f::Id, 10002).U16(f::Figure, 1002);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    NpcTable = &npcTable_;
    // These offsets are added to positions placed on the map: an NPC at (100, 200) in the file
    // appears at (1100, 2200).
    map_.ScreenOffsetX = 1000;
    map_.ScreenOffsetY = 2000;
    SceneMap = &map_;
  }
  // The globals point into this fixture's members, so they are cleared before the base teardown
  // runs and before the members are destroyed.
  void TearDown() override {
    NpcTable = nullptr;
    SceneMap = nullptr;
    EventsTest::TearDown();
  }

  TFNpc npcTable_;
  TMap map_;
};

TEST_F(SceneEventsTest, StartSceneEventsSilencesTheOldScenesMusicEffectsAndAmbient) {
  StartSound({"Sound\\BGM1.wav", "Sound\\Hit.wav", "Sound\\River.wav"});
  PlayMusic("Sound\\BGM1.wav", false);
  PlaySoundByName("Sound\\Hit.wav");
  PlaySoundAt("Sound\\River.wav", 100, 100, 110, 110, 500);
  // Stream slots may be empty, so the pointer is tested before Playing is called.
  auto playing = [] {
    int n = 0;
    for (const auto& stream : SoundPlayer->Streams)
      if (stream && stream->Playing()) ++n;
    return n;
  };
  ASSERT_EQ(playing(), 3);
  InstallScenes({{10001, {}}});
  player_.SceneNumber = 10001;
  events_.StartSceneEvents();
  EXPECT_EQ(playing(), 0);
}

TEST_F(SceneEventsTest, StartSceneEventsStopsTheSoundsAndPlacesTheEventNpcs) {
  EventFile f;
  f.Npcs.resize(3);
  // Copies a whole NPC record, which also overwrites Slot, so the fields that differ must be set
  // after this line.
  f.Npcs[0] = OneNpc(10002, 50, 60).Npcs[0];
  f.Npcs[0].Slot = 7;
  f.Npcs[0].Head.Flags = 1;  // second presence flag
  f.Npcs[0].Head.SignNumber = 4;
  f.Npcs[0].Speed = 4;
  f.Npcs[0].Facing = 3;
  f.Npcs[1] = OneNpc(10001, 100, 200).Npcs[0];
  // Runtime order follows the file slot and not the position in the list. Slots 3, 7, 9 and 11
  // become MapNpcs 1, 2, 3 and 4, so this second record ends up ahead of the first.
  f.Npcs[1].Slot = 3;
  f.Npcs[1].ByteA = 1;
  f.Npcs[1].WordB = 23100;
  f.Npcs[1].MoveMode = 4;  // runtime 5: approach area
  f.Npcs[1].AreaWidth = 40;
  // Neither 38021 nor 19314 has a row in the NPC table, yet both must be placed.
  f.Npcs[2] = OneNpc(38021).Npcs[0];
  f.Npcs[2].Slot = 9;
  f.Npcs.push_back(OneNpc(19314).Npcs[0]);  // dressed as the player
  f.Npcs[3].Slot = 11;
  InstallScenes({{10001, f}});
  player_.SceneNumber = 10001;
  player_.FigureStyle = 3;
  // The NPC with id 19314 takes its FigureStyle from the local actor, which the manager reaches
  // through this link. The link is reset right after the call because it captures the fixture.
  ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return &player_; };
  const uint32_t before = clock_.TickCount();
  events_.StartSceneEvents();
  ActorContextLinks() = {};
  EXPECT_EQ(CenterStripLight->Number, 0) << "the centre light stopped";
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(clock_.TickCount() - before, 100u);  // silent: no pause per stream

  ASSERT_TRUE(MapNpcs[0]);
  // Target ids are 1500 plus the index in MapNpcs, so index 0 has 1500 and the first event NPC
  // 1501.
  EXPECT_EQ(MapNpcs[0]->TargetId, 1500);
  ASSERT_TRUE(MapNpcs[1] && MapNpcs[2] && MapNpcs[3] && MapNpcs[4]);
  EXPECT_FALSE(MapNpcs[5]);
  const TMapNpc& guard = *MapNpcs[1];  // file slot 3
  EXPECT_EQ(std::tuple(guard.TargetId, guard.Id, guard.Name, guard.Picture),
            std::tuple(1501, 10001u, std::string("Guard"), 1001));
  EXPECT_EQ(
      std::tuple(guard.X, guard.Y, guard.TargetX, guard.TargetY, guard.ScreenX, guard.ScreenY),
      std::tuple(1100, 2200, 1100, 2200, 1100, 2200));
  EXPECT_EQ(std::tuple(guard.State, guard.Facing, guard.Action, guard.MoveMode, guard.PresentByte,
                       guard.PresentWord, guard.ApproachWidth),
            std::tuple(2, 4, 8, 5, 1, 23100, 40u));
  EXPECT_EQ(guard.Idle, 0);
  const TMapNpc& cat = *MapNpcs[2];  // file slot 7
  // The presence flag in the file gives State 1, against 2 for the guard without it. Facing is
  // translated too: 3 in the file becomes 6 here, and the guard's default becomes 4.
  EXPECT_EQ(std::tuple(cat.TargetId, cat.State, cat.SignNumber, cat.Facing, cat.Idle),
            std::tuple(1502, 1, 4, 6, 1));
  // Speed is stored in eighths and scaled by 0.16, so 4 in the file gives 0.08.
  EXPECT_DOUBLE_EQ(cat.Speed, 4 / 8.0 * 0.16);
  EXPECT_EQ(std::tuple(MapNpcs[3]->LookByte, MapNpcs[3]->Frame), std::tuple(5, 172));
  EXPECT_EQ(MapNpcs[4]->FigureStyle, 3);
  // The list holds indexes into MapNpcs, not NPC ids: 1 is the guard.
  EXPECT_EQ(Kind10Npcs, std::vector<uint16_t>{1});
  EXPECT_EQ(std::tuple(events_.Tables.Roles[1].CellWidth, events_.Tables.Roles[1].CellHeight),
            std::tuple(7, 7));

  // Clearing also removes the NPC at index 0, which did not come from the file.
  events_.ClearSceneEvents();
  for (const auto& npc : MapNpcs)
    EXPECT_FALSE(npc);
  EXPECT_TRUE(Kind10Npcs.empty());
  EXPECT_EQ(events_.Tables.RoleCount(), 0);
}

// One routine fills the same path arrays for two move modes: copied points for a path, and
// generated ones inside a rectangle for wandering.
TEST_F(SceneEventsTest, PathsAndWanderingFillTheNpcPath) {
  EventFile f;
  f.Npcs.resize(2);
  f.Npcs[0] = OneNpc(10002, 100, 100).Npcs[0];
  f.Npcs[0].MoveMode = 2;  // path
  for (int32_t i = 1; i <= 40; ++i)
    f.Npcs[0].Points.push_back({i, -i, uint32_t(i * 10)});
  f.Npcs[1] = OneNpc(10002, 300, 300).Npcs[0];
  f.Npcs[1].Slot = 2;
  f.Npcs[1].MoveMode = 3;  // wander
  f.Npcs[1].Points = {{0, 0, 0}, {50, 30, 0}};
  InstallScenes({{10001, f}});
  rng_.Set({7, 1000});
  player_.SceneNumber = 10001;
  events_.StartSceneEvents();
  const TMapNpc& walker = *MapNpcs[1];
  // Entry 1 is the NPC's own position and file point n goes to entry n + 1. Of the 40 points the
  // first 30 are kept, so entry 31 holds point 30, (30, -30, 300), and the other ten are dropped.
  // Path coordinates do not include the map offset.
  EXPECT_EQ(walker.PathLength, 31);  // the start and at most 30 points
  EXPECT_EQ(std::tuple(walker.PathX[1], walker.PathY[1]), std::tuple(100, 100));
  EXPECT_EQ(std::tuple(walker.PathX[31], walker.PathY[31], walker.PathValue[31]),
            std::tuple(30, -30, 300u));
  const TMapNpc& wanderer = *MapNpcs[2];
  // For a wanderer the second file point is a size, not a place: (50, 30) spans a rectangle from
  // the NPC's position at (300, 300). Generated points may touch the left and top edges but must
  // stay below 350 and 330.
  EXPECT_EQ(wanderer.PathLength, 30);
  EXPECT_EQ(
      std::tuple(wanderer.RoamLeft, wanderer.RoamTop, wanderer.RoamWidth, wanderer.RoamHeight),
      std::tuple(300, 300, 50, 30));
  for (int32_t p = 2; p <= 30; ++p) {
    EXPECT_GE(wanderer.PathX[p], 300);
    EXPECT_LT(wanderer.PathX[p], 350);
    EXPECT_GE(wanderer.PathY[p], 300);
    EXPECT_LT(wanderer.PathY[p], 330);
  }
}

// Door cells count from 1 and are 20 units wide. Cell 2 lies at (2 - 1) * 20 = 20, and with the
// map offset at 1020. A light offset of 5 then gives 1025, and 2000 + 20 + 6 gives 2026 for Y.
TEST_F(SceneEventsTest, DoorsGetTheirLightsAndMoveWithTheMap) {
  EventFile f;
  f.Doors.resize(3);
  for (auto& d : f.Doors) {
    d.Head.X = d.Head.Y = d.X2 = d.Y2 = 2;
    d.LightOffsetX = 5;
    d.LightOffsetY = 6;
  }
  f.Doors[0].Slot = 1;
  f.Doors[0].LightKind = 3;
  f.Doors[1].Slot = 2;
  f.Doors[1].LightKind = 2;
  f.Doors[2].Slot = 3;
  // The test for no light is made before the map offset is added: 20 - 20 = 0 on both axes.
  f.Doors[2].LightOffsetX = -20;  // light at (0, 0): none
  f.Doors[2].LightOffsetY = -20;
  f.Mines.resize(1);
  // Cell 1 is the origin, so the mine must land exactly on the map offset.
  f.Mines[0].Head.X = f.Mines[0].Head.Y = f.Mines[0].X2 = f.Mines[0].Y2 = 1;
  InstallScenes({{10001, f}});
  player_.SceneNumber = 10001;
  events_.StartSceneEvents();
  // The two lit doors get their kinds' lights; the one lit at (0, 0) none.
  ASSERT_EQ(doors_.Count, 2);
  const TWk_DoorLight& big = *doors_.Lights[1];
  const TWk_DoorLight& small = *doors_.Lights[2];
  EXPECT_EQ(std::tuple(big.X, big.Y, big.Intensity, big.FrameTime, big.FrameCount),
            std::tuple(1025, 2026, 24, 300, 13));
  EXPECT_EQ(std::tuple(small.X, small.Y, small.FrameCount), std::tuple(1025, 2026, 4));
  EXPECT_EQ(std::tuple(events_.Tables.Doors[1].X, events_.Tables.Doors[1].Y),
            std::tuple(1020, 2020));
  EXPECT_EQ(std::tuple(events_.Tables.Mines[1].X, events_.Tables.Mines[1].Y),
            std::tuple(1000, 2000));
}

// Maps the scene the player stands in to the scene whose events are loaded. Shared interiors use a
// template: house scene 63600 goes by house kind, instances by DupMisList and strongholds by
// PlaceManage. A scene that matches no rule, such as 63253 without a place entry, maps to itself.
TEST_F(SceneEventsTest, TheEventSceneFollowsHousesInstancesPlacesAndCities) {
  TDupMisManage instances;
  instances.AddScene(10300, 1);
  DupMisList = &instances;
  TPlaceManage places;
  places.AddPlace(63251, 700);
  places.AddPlace(63252, 701);
  PlaceManage = &places;
  struct Case {
    uint16_t Scene;
    uint32_t HouseKind;
    uint16_t Want;
  };
  // The last row shows that HouseKind counts in a house scene alone: kind 5 turns 63600 into 10186
  // but leaves 10001 as it is.
  const Case cases[] = {
      {63600, 0, 10000}, {63600, 1, 10000}, {63600, 5, 10186}, {63600, 2, 10081},
      {63600, 3, 10083}, {63001, 0, 10300}, {63251, 0, 11197}, {63252, 0, 11197},
      {63253, 0, 63253}, {61200, 0, 10500}, {10001, 5, 10001},
  };
  for (const Case& c : cases) {
    player_.SceneNumber = c.Scene;
    player_.HouseKind = c.HouseKind;
    EXPECT_EQ(events_.ChooseEventScene(), c.Want) << c.Scene << " " << c.HouseKind;
  }
  // Without a place table a stronghold is an ordinary scene.
  PlaceManage = nullptr;
  player_.SceneNumber = 63251;
  player_.HouseKind = 0;
  EXPECT_EQ(events_.ChooseEventScene(), 63251);
  // The globals point at locals of this test and must be cleared before it returns. The checks
  // above are EXPECT and not ASSERT, so a failure cannot skip the resets.
  DupMisList = nullptr;
}

// The same two doors are loaded twice and the way mark is called once per door. Columns 3 and 5
// give (3 - 1) * 20 = 40 and (5 - 1) * 20 = 80, without the map offset.
TEST_F(SceneEventsTest, HouseDoorsPlaceTheWayMarkElsewhereItHides) {
  EventFile f;
  f.Doors.resize(2);
  f.Doors[0].Head.X = f.Doors[0].X2 = 3;
  f.Doors[1].Slot = 2;
  f.Doors[1].Head.X = f.Doors[1].X2 = 5;
  for (auto& d : f.Doors)
    d.Head.Y = d.Y2 = 1;
  InstallScenes({{10000, f}, {10001, f}});
  std::vector<std::string> marks;
  EventLinks().WayMark = [&](bool shown, int32_t x, int32_t) {
    marks.push_back((shown ? "show " : "hide ") + std::to_string(x));
  };
  player_.SceneNumber = 63600;
  player_.HouseKind = 1;
  events_.LoadEventFile("10000");
  player_.SceneNumber = 10001;
  events_.LoadEventFile("10001");
  EXPECT_EQ(marks, (std::vector<std::string>{"show 40", "show 80", "hide 40", "hide 80"}));
}

TEST_F(SceneEventsTest, EnterSceneBelow10000StopsEarlyElseLoadsTheNewScene) {
  InstallScenes({{10002, OneNpc(10001)}});
  // Flags are numbered from 1 and packed eight to a byte, so flag 339 is bit 2 of byte 42.
  player_.FlagSet[(339 - 1) / 8] |= uint8_t(1u << ((339 - 1) % 8));
  int before = 0;
  EventLinks().BeforeSceneChange = [&] { ++before; };
  events_.PendingScene = 5;
  player_.SceneNumber = 10001;
  events_.EnterScene();
  // A pending scene below 10000 sends a request and stops there: the player's scene number does
  // not change. The hook before the change has still run once.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"24/5/0"}));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(player_.SceneNumber, 10001);

  SceneMap = nullptr;  // no ground to load here
  events_.PendingScene = 10002;
  events_.PendingX = 300;
  events_.PendingY = 400;
  events_.EnterScene();
  EXPECT_EQ(player_.SceneNumber, 10002);
  EXPECT_EQ(std::tuple(player_.X, player_.Y), std::tuple(300, 400));
  EXPECT_EQ(events_.SceneId, 10002);
  ASSERT_TRUE(MapNpcs[1]);
  EXPECT_EQ(MapNpcs[1]->Id, 10001u);
}

// Only the house kinds furnished on map 10000 ask for the house pictures,
// once their map is loaded.
TEST_F(SceneEventsTest, EnteringAFurnishedHouseLoadsTheHousePictures) {
  InstallScenes({{10000, OneNpc(10001)}, {10186, OneNpc(10001)}, {10002, OneNpc(10001)}});
  SceneMap = nullptr;  // no ground to load here
  const struct {
    uint16_t scene;
    uint32_t kind;
    bool loads;
  } cases[] = {{63600, 0, true},  {63600, 1, true},  {63600, 5, true}, {63600, 6, true},
               {63600, 2, false}, {63600, 7, false}, {10002, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scene) + " kind " + std::to_string(c.kind));
    int loads = 0;
    uint16_t sceneThen = 0;
    EventLinks().LoadHousePictures = [&] {
      ++loads;
      // Records the scene at the moment of the call, which pins the order: the player must already
      // be in the new scene when the pictures are asked for.
      sceneThen = player_.SceneNumber;
    };
    player_.HouseKind = c.kind;
    events_.PendingScene = c.scene;
    events_.EnterScene();
    EXPECT_EQ(loads, c.loads ? 1 : 0);
    if (c.loads) {
      EXPECT_EQ(sceneThen, c.scene) << "after the scene is set";
    }
  }
  // The hook captures loop variables by reference, so it must not outlive the loop.
  EventLinks().LoadHousePictures = nullptr;
}

TEST_F(SceneEventsTest, EnteringAStrongholdUsesItsTemplateAndAFixedSpot) {
  InstallScenes({{11197, OneNpc(10001)}});
  TPlaceManage places;
  places.AddPlace(63251, 700);
  PlaceManage = &places;
  SceneMap = nullptr;  // no ground to load here
  events_.PendingScene = 63251;
  // These coordinates are to be ignored: a stronghold puts the player at (562, 535) whatever was
  // pending. The player keeps scene number 63251 while the events come from template 11197.
  events_.PendingX = 300;
  events_.PendingY = 400;
  events_.EnterScene();
  // Reset before the first ASSERT, which could return early and leave the global aimed at a local.
  PlaceManage = nullptr;
  EXPECT_EQ(player_.SceneNumber, 63251);
  EXPECT_EQ(std::tuple(player_.X, player_.Y), std::tuple(562, 535));
  EXPECT_EQ(events_.SceneId, 11197);
  ASSERT_TRUE(MapNpcs[1]);
  EXPECT_EQ(MapNpcs[1]->Id, 10001u);
}

class SceneMusicTest : public EventsTest {
 protected:
  // Gives each listed scene a music name made from its id modulo 10000: 10118 gets BGM118 and
  // 60016 gets BGM16. The name heard therefore tells which row was used.
  void SetUp() override {
    EventsTest::SetUp();
    fixtures::TableFileWriter w(TFSceneData::Layout());
    namespace f = tables::scene_field;
    for (uint16_t id : {10000, 10001, 10118, 60016})
      w.Add().U16(f::Id, id).Str(f::Music, f::MusicCapacity, "BGM" + std::to_string(id % 10000));
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(w.Write(), {}, notices));
    ASSERT_TRUE(notices.Notices.empty()) << notices.Notices.front();
    SceneTable = &scenes_;
  }
  void TearDown() override {
    SceneTable = nullptr;
    EventsTest::TearDown();
  }
  // The file the music took, with its mode: 1 (event music) restarts a
  // file not yet on the music stream from its start, 0 keeps the position
  // the scene memory gave.
  std::vector<std::string> Play(uint16_t scene) {
    LastMusicFile.clear();
    // 777 is an arbitrary nonzero mark. If it has become 0 after the call, the music was started
    // from the beginning, and the result ends in /1.
    SoundPlayer->MusicStartPos = 777;
    player_.SceneNumber = scene;
    events_.PlaySceneMusic();
    if (LastMusicFile.empty()) return {};
    return {LastMusicFile + (SoundPlayer->MusicStartPos == 0 ? "/1" : "/0")};
  }
  TFSceneData scenes_;
};

// Shows which source wins. A set EventMusic name comes before the scene's own music, the flag
// swaps in BGM0040 on 10118 but not on 10001, and 60016 plays BGM0031 until RobotStyle is set.
TEST_F(SceneMusicTest, EachBranchPlaysItsFile) {
  using V = std::vector<std::string>;
  StartSound({"Sound\\BGM1.wav", "Sound\\BGM118.wav", "Sound\\BGM0040.wav", "Sound\\BGM0077.wav",
              "Sound\\BGM0031.wav", "Sound\\BGM16.wav"});
  EXPECT_EQ(Play(10001), V{"Sound\\BGM1.wav/0"});
  EXPECT_EQ(Play(10118), V{"Sound\\BGM118.wav/0"});
  bool eventMusic = true;
  EventLinks().EventMusicFlag = [&] { return eventMusic; };
  EXPECT_EQ(Play(10118), V{"Sound\\BGM0040.wav/0"});
  EXPECT_EQ(Play(10001), V{"Sound\\BGM1.wav/0"});  // only on the effect maps
  events_.EventMusic = "BGM0077";
  EXPECT_EQ(Play(10001), V{"Sound\\BGM0077.wav/1"});
  events_.EventMusic.clear();
  EXPECT_EQ(Play(60016), V{"Sound\\BGM0031.wav/0"});
  player_.RobotStyle = 1;
  EXPECT_EQ(Play(60016), V{"Sound\\BGM16.wav/0"});
  EXPECT_EQ(Play(12345), V{});  // unknown to the scene table
  // An unknown scene takes no new file but does not stop the old one either, so the music stream
  // is still running.
  ASSERT_TRUE(SoundPlayer->Streams[kMusicStream]);
  EXPECT_TRUE(SoundPlayer->Streams[kMusicStream]->Playing());
}

// The first call in a house just sets MusicCenterMemory and plays nothing; the second plays the
// chosen track. If that track's file is absent, the scene's own music is used.
TEST_F(SceneMusicTest, HousesPlayTheMusicCentreTrackAfterTheFirstCall) {
  using V = std::vector<std::string>;
  std::string track = "Sound\\Mc01.wav";
  StartSound({track, "Sound\\BGM0.wav"});
  EventLinks().MusicCenterTrack = [&] { return track; };
  player_.HouseKind = 0;
  EXPECT_EQ(Play(63600), V{});
  EXPECT_EQ(events_.MusicCenterMemory, 1);
  EXPECT_EQ(Play(63600), V{"Sound\\Mc01.wav/0"});
  track = "Sound\\Mc02.wav";  // not installed
  EXPECT_EQ(Play(63600), V{"Sound\\BGM0.wav/0"});
  track = "Sound\\Mc01.wav";
  player_.HouseKind = 2;  // not a furnished house: the scene's own music (the home's)
  // The scene table has no row for 63600, nor for 10081, the event scene of kind 2. BGM0 can only
  // come from row 10000, so the music lookup does not follow ChooseEventScene here.
  EXPECT_EQ(Play(63600), V{"Sound\\BGM0.wav/0"});
}

}  // namespace

namespace {

// The rows an owner fills, kept as given.
struct RecordedRows : registration::StartupRegistry {
  // Keeps the key as a string of its own, since a string_view does not keep its text alive. The
  // third argument is not recorded.
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    Creates.emplace_back(key, std::move(create));
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    Frees.emplace_back(key, std::move(free));
  }
  std::vector<std::pair<std::string, registration::Action>> Creates, Frees;
};

TEST_F(EventArchiveTest, TheStartupRowsMakeAndFreeTheManager) {
  dir_.Write("Data/Eve.Emg",
             fixtures::MakeEventArchive({{12003, fixtures::MakeEventFile(OneNpc(5))}}));
  platform::ForgetDirectoryCache();
  // Cleared first, so that a pointer found later must have been set by the create row.
  EventManage = nullptr;
  RecordedRows tables;
  RegisterStartup_eventManage(tables);
  for (const auto& [key, create] : tables.Creates)
    if (key == "TEventManage") create();
  ASSERT_NE(EventManage, nullptr);
  EXPECT_EQ(EventManage->Archive.Count(), 1u);
  // The archive lists nothing but scene 12003, so its NPC appears through the fallback even if the
  // player stands in another scene.
  EventManage->StartSceneEvents();
  EXPECT_TRUE(MapNpcs[1]);
  for (const auto& [key, free] : tables.Frees)
    if (key == "TEventManage" && free) free();
  // The free row must clear the global pointer and also empty MapNpcs, which lives outside the
  // manager and would otherwise keep the scene's NPCs.
  EXPECT_EQ(EventManage, nullptr);
  EXPECT_FALSE(MapNpcs[0]);
  EXPECT_FALSE(MapNpcs[1]);
}

}  // namespace
