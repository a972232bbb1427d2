// Rider placement on ride pets: the pet index, the adjust file's reader, the
// offsets of the built-in table, of the file and the fallback, and the
// riding pose.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "actors/ride_offset_table.h"
#include "actors/ride_offsets.h"
#include "tests/actors/actor_fixture.h"
#include "tests/actors/ride_fixture.h"

namespace actortest {
namespace {

using P = Pv_TRidePet::TPoint;
using fixtures::RideAdjustValueLine;

// A pet of the file with one body type: stand x = 10 + d, stand y = 20 + d,
// move x = 30 + d, move y = 40 + d for direction index d.
std::vector<std::string> BodyLines(int32_t sex) {
  // Slot d - 1 holds direction d, because a value line lists its eight numbers from direction 1 to
  // 8. Every pair is different, so an expected point tells which line and which column it came
  // from: d = 3 gives stand (13, 23) and move (33, 43).
  std::array<int32_t, 8> sx{}, sy{}, mx{}, my{};
  for (int32_t d = 1; d <= 8; ++d) {
    sx[size_t(d - 1)] = 10 + d;
    sy[size_t(d - 1)] = 20 + d;
    mx[size_t(d - 1)] = 30 + d;
    my[size_t(d - 1)] = 40 + d;
  }
  // The sex line has to come first: the reader drops value lines that arrive while no body type is
  // current.
  return {"sex=" + std::to_string(sex), RideAdjustValueLine("standposx", sx),
          RideAdjustValueLine("standposy", sy), RideAdjustValueLine("moveposx", mx),
          RideAdjustValueLine("moveposy", my)};
}

// Keeps the order of the parts, which matters because the reader applies a line to the picture and
// body type named before it.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

class RideOffsetsTest : public ActorTest {
 protected:
  // Clears the globals a test may have pointed at its own local objects, which are gone by now,
  // before the base class takes down the rest.
  void TearDown() override {
    RidePet = nullptr;
    NpcTable = nullptr;
    FreePlayersArray();
    ActorTest::TearDown();
  }
  // The file is written before the object is made, since the constructor is what reads it. Each
  // call replaces the file of the call before, so one test can read several files in turn.
  Pv_TRidePet Read(const std::vector<std::string>& lines) {
    install_.WriteAdjust(lines);
    return Pv_TRidePet();
  }
  // Built before SetUp and destroyed after TearDown, so the previous install root comes back only
  // once the test has ended.
  RideInstall install_;
};

// Indexes start at 1 and are given to pet kinds only, so 0 can mean "no pet". Here 3001, 3002,
// 3005 and the second 3001 take 1 to 4, while kinds 9 and 6 take none and leave no gap.
TEST_F(RideOffsetsTest, ThePetIndexTakesPetKindsInRecordOrder) {
  TFNpc npcs;
  LoadRideNpcs(npcs, {{3001, 1, 2000},
                      {3002, 12, 1185},
                      {3003, 9, 1004},  // a kind that is no pet
                      {3004, 6, 1005},
                      {3005, 7, 2136},
                      {3001, 11, 2071}});  // the same id again: the later record wins
  Pv_TRidePet ride;
  ride.BuildPetIndex(npcs);
  EXPECT_EQ(ride.PetIndexCount(), 4);
  EXPECT_EQ(ride.IndexOf(3002), 2);
  EXPECT_EQ(ride.PictureOf(3002), 1185);
  EXPECT_EQ(ride.PictureOf(3005), 2136);
  // The repeated id is not merged into its first record: it takes an index of its own, and the
  // lookup answers 4 instead of 1.
  EXPECT_EQ(ride.IndexOf(3001), 4);
  EXPECT_EQ(ride.PictureOf(3001), 2071);
  // Besides the two kinds that are no pets, these are ids outside the range of a 16-bit record id.
  // The lookup takes a wide integer and must answer 0 for them; 4294967296 would turn into 0 if it
  // were cut to 32 bits.
  for (const int64_t id :
       {int64_t(3003), int64_t(3004), int64_t(0), int64_t(-1), int64_t(65536), int64_t(4294967296)})
    EXPECT_EQ(ride.IndexOf(id), 0) << id;
  EXPECT_EQ(ride.PictureOf(3003), 0);
}

// The fixture cases of the adjust file, each with what it must give.
TEST_F(RideOffsetsTest, TheAdjustFileReaderTakesWhatItCanAndStopsAtTheFirstBadLine) {
  // File holds the lines to write, and an empty list stands for no file at all. Check carries the
  // case's own expectations, as the cases look at different parts of the result.
  struct Case {
    const char* Name;
    std::vector<std::string> File;
    std::function<void(const Pv_TRidePet&)> Check;
  };
  const std::vector<Case> cases = {
      {"well formed",
       Join({{"npccount=2", "npcpic=2500", "pose=sit", "fixedposonfirst=TRUE"},
             BodyLines(2),
             {"npcpic=2600"}}),
       [](const Pv_TRidePet& r) {
         // The pose is the frame set of the first direction: 46 for sit, 8 for stand and 18 when
         // no known word is given.
         EXPECT_EQ(r.FilePose(2500), 46);
         EXPECT_EQ(r.FileFixedOnFirst(2500), 1);
         // The last argument is the direction from 1 to 8, not a frame set: direction 3 gives (10
         // + 3, 20 + 3), and direction 8 below gives a move of (30 + 8, 40 + 8).
         EXPECT_EQ(r.FileStandOffset(2500, 2, 3), (P{13, 23}));
         EXPECT_EQ(r.FileMoveOffset(2500, 2, 8), (P{38, 48}));
         EXPECT_EQ(r.FileStandOffset(2500, 1, 3), (P{})) << "body type 1 was not given";
         EXPECT_EQ(r.FilePose(2600), 18) << "pose 18 by default";
         EXPECT_TRUE(r.InFile(2600));
       }},
      {"no npccount first", Join({{"npcpic=2500"}, BodyLines(1)}),
       [](const Pv_TRidePet& r) {
         // An npcpic line counts only after a valid npccount, so the whole file is passed over and
         // the table stays empty.
         EXPECT_FALSE(r.InFile(2500));
         EXPECT_TRUE(r.AdjustTable().empty());
       }},
      {"pose words",
       {"npccount=3", "npcpic=1", "pose=sit", "npcpic=2", "pose=Stand", "npcpic=3", "pose=x"},
       [](const Pv_TRidePet& r) {
         EXPECT_EQ(r.FilePose(1), 46);
         // The word is matched whatever its case. An unknown word, as for picture 3, leaves the
         // default and does not end the reading.
         EXPECT_EQ(r.FilePose(2), 8);
         EXPECT_EQ(r.FilePose(3), 18);
       }},
      {"first-frame words",
       {"npccount=2", "npcpic=1", "fixedposonfirst=True", "npcpic=2", "fixedposonfirst=yes"},
       [](const Pv_TRidePet& r) {
         EXPECT_TRUE(r.FixedOnFirstFrame(1));
         EXPECT_FALSE(r.FixedOnFirstFrame(2));
       }},
      {"sex 0 and 5, and values before any sex",
       Join({{"npccount=1", "npcpic=2500",
              RideAdjustValueLine("standposx", {9, 9, 9, 9, 9, 9, 9, 9})},
             BodyLines(5),
             BodyLines(0),
             {"sex=1", "pose=sit", RideAdjustValueLine("standposx", {9, 9, 9, 9, 9, 9, 9, 9})}}),
       [](const Pv_TRidePet& r) {
         // Body types run from 1 to 4. Values before the first sex line, under sex 5 or 0, and
         // after the pose line that cancels sex=1 must all be dropped, not stored under a
         // neighbouring body type.
         for (int32_t body = 1; body <= 4; ++body)
           EXPECT_EQ(r.FileStandOffset(2500, body, 1), (P{})) << body;
         EXPECT_EQ(r.FilePose(2500), 46) << "a pose line resets the body type";
       }},
      {"a blank before the equals sign",
       {"npccount=1", "npcpic=2500", "pose =sit"},
       [](const Pv_TRidePet& r) { EXPECT_EQ(r.FilePose(2500), 18); }},
      {"quotes keep commas inside a token",
       {"npccount=2", "npcpic=2500", "pose=\"sit,stand\"", "npcpic=2600", "pose=sit"},
       [](const Pv_TRidePet& r) {
         // The quoted text is one token that matches neither pose word, so the default stays.
         EXPECT_EQ(r.FilePose(2500), 18);
         EXPECT_EQ(r.FilePose(2600), 46) << "the reading went on";
       }},
      {"a quoted number ends the reading",
       {"npccount=2", "npcpic=2500", "npcpic=\"2600\""},
       [](const Pv_TRidePet& r) {
         // An entry read before the bad line is kept; only what follows is lost.
         EXPECT_TRUE(r.InFile(2500));
         EXPECT_FALSE(r.InFile(2600));
       }},
      {"comments",
       {"// npccount=9", "npccount=2 // two pets", "npcpic=2500//x", "// npcpic=2600"},
       [](const Pv_TRidePet& r) {
         EXPECT_TRUE(r.InFile(2500));
         EXPECT_FALSE(r.InFile(2600));
         // The table is one longer than the number of pictures read: one picture gives 2, although
         // npccount announced two.
         EXPECT_EQ(r.AdjustTable().size(), 2u);
       }},
      {"a value line of 7 values",
       {"npccount=2", "npcpic=2500", "sex=1", "standposx=1,2,3,4,5,6,7", "npcpic=2600"},
       [](const Pv_TRidePet& r) {
         // A value line needs all eight directions. With seven the reading ends there, so 2500
         // stays and 2600 is never reached.
         EXPECT_TRUE(r.InFile(2500));
         EXPECT_FALSE(r.InFile(2600));
       }},
      {"npcpic beyond the count",
       {"npccount=1", "npcpic=2500", "npcpic=2600", "pose=sit"},
       [](const Pv_TRidePet& r) {
         EXPECT_TRUE(r.InFile(2500));
         // The pose after the surplus npcpic must not fall back onto the last accepted picture.
         EXPECT_EQ(r.FilePose(2500), 18);
         EXPECT_FALSE(r.InFile(2600));
       }},
      {"npcpic 0 is skipped",
       {"npccount=1", "npcpic=0", "npcpic=2500"},
       [](const Pv_TRidePet& r) { EXPECT_TRUE(r.InFile(2500)); }},
      {"npccount 0, and beyond 65,535",
       {"npccount=65536", "npcpic=2500", "npccount=0", "npcpic=2600"},
       [](const Pv_TRidePet& r) {
         EXPECT_FALSE(r.InFile(2500));
         EXPECT_TRUE(r.AdjustTable().empty()) << "nothing is allocated for the count";
       }},
      {"npccount 65,535",
       {"npccount=65535", "npcpic=2500"},
       [](const Pv_TRidePet& r) {
         EXPECT_TRUE(r.InFile(2500));
         EXPECT_EQ(r.AdjustTable().size(), 2u) << "entries are held as they are read";
       }},
      {"the first entry of a picture answers",
       {"npccount=2", "npcpic=2500", "pose=sit", "npcpic=2500", "pose=stand"},
       [](const Pv_TRidePet& r) { EXPECT_EQ(r.FilePose(2500), 46); }},
      {"missing file", {}, [](const Pv_TRidePet& r) { EXPECT_TRUE(r.AdjustTable().empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.File.empty()) {
      // The cases share one installation, so the file of the case before is still on disk and has
      // to be removed.
      std::filesystem::remove(install_.Path() + "/Data/AdjustRidePetPos.txt");
      // The cached directory listing could still name the removed file.
      platform::ForgetDirectoryCache();
      // Made directly, because Read would write a file again.
      Pv_TRidePet ride;
      c.Check(ride);
      continue;
    }
    c.Check(Read(c.File));
  }
}

TEST_F(RideOffsetsTest, BuiltInBlocksAnswerByBodyTypeAndDirection) {
  EXPECT_EQ(ride_table::StandPictureCount(), 203);
  // With no lines in the file, only the built-in table and the fallback can answer.
  const Pv_TRidePet r = Read({});
  struct Row {
    int32_t Body, FrameSet, Picture;
    P Stand, Move;
  };
  // The direction index is d = set - pose + 1: set 21 with pose 18 is 4, and set 49 with the
  // seated pose 46 is 4 too. Outside 1 to 8 both offsets are 0. The fallback shifts 5 right for d
  // = 3 and 4, 5 left for d = 6 and 7, and not at all for d = 5.
  const Row rows[] = {
      {1, 21, 2000, {5, 10}, {}},   // d = 4
      {4, 24, 2009, {-5, 3}, {}},   // d = 7, a picture sharing 2000's block
      {2, 18, 1000, {1, 10}, {}},   // d = 1
      {1, 20, 1022, {-9, -2}, {}},  // d = 3, body types 1 and 2
      {3, 20, 1022, {-7, 0}, {}},   // body types 3 and 4
      {2, 21, 1185, {-5, 75}, {0, -25}},
      {1, 22, 2136, {4, 10}, {13, 0}},  // a move block of its own
      {1, 22, 2071, {4, 10}, {0, -4}},  // only the first half, as y
      {0, 21, 2000, {}, {}},            // body type 0 is all 0
      {5, 21, 2000, {}, {}},            // beyond the block
      {1, 27, 2000, {}, {}},            // d = 10
      {1, 16, 2000, {}, {}},            // d < 0
      {1, 49, 1043, {4, 14}, {}},       // seated: d = f - 45
      {1, 21, 3333, {5, 0}, {}},        // no block, no entry: 5 right
      {1, 20, 3333, {5, 0}, {}},
      {1, 24, 3333, {-5, 0}, {}},  // 5 left
      {1, 23, 3333, {-5, 0}, {}},
      {1, 22, 3333, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Picture) + " body " + std::to_string(row.Body) + " set " +
                 std::to_string(row.FrameSet));
    EXPECT_EQ(r.StandOffset(row.Body, row.FrameSet, row.Picture), row.Stand);
    EXPECT_EQ(r.MoveOffset(row.Body, row.FrameSet, row.Picture), row.Move);
  }
  // These answers come from the built-in data, as the file names no picture here.
  EXPECT_TRUE(r.FixedOnFirstFrame(1023));
  EXPECT_TRUE(r.FixedOnFirstFrame(2346));
  EXPECT_FALSE(r.FixedOnFirstFrame(2000));
}

TEST_F(RideOffsetsTest, TheFileAddsPicturesAndOnlyMovesTheDirectionOfBuiltInOnes) {
  const Pv_TRidePet r = Read(Join({{"npccount=3", "npcpic=1185", "pose=stand"},
                                   BodyLines(2),
                                   {"npcpic=2500", "pose=sit"},
                                   BodyLines(2),
                                   {"npcpic=2600"}}));
  // 1185 keeps its block, but its file pose 8 makes set 11 direction 4.
  EXPECT_EQ(r.StandOffset(2, 11, 1185), (P{-5, 75}));
  // For a built-in picture the file's own values, which would be (14, 24) and (34, 44) in
  // direction 4, are not used.
  EXPECT_EQ(r.MoveOffset(2, 11, 1185), (P{0, -25}));
  EXPECT_EQ(r.StandOffset(2, 21, 1185), (P{})) << "d = 14";
  // 2500 by its file pose 46: set 49 is direction 4.
  EXPECT_EQ(r.StandOffset(2, 49, 2500), (P{14, 24}));
  EXPECT_EQ(r.MoveOffset(2, 49, 2500), (P{34, 44}));
  EXPECT_EQ(r.StandOffset(1, 49, 2500), (P{})) << "a body type the file does not give";
  EXPECT_EQ(r.StandOffset(2, 44, 2500), (P{})) << "d < 0";
  // Set 21 is direction 4 under the default pose 18, where an unlisted picture such as 3333 gets
  // (5, 0). Being listed without values is enough to turn that off.
  EXPECT_EQ(r.StandOffset(2, 21, 2600), (P{})) << "no 5-pixel fallback for a picture of the file";
}

TEST_F(RideOffsetsTest, TheRiderTakesThePoseOfItsPet) {
  // 1043 is listed without a pose, so the file's default of 18 must not displace its built-in
  // seated pose.
  const Pv_TRidePet r = Read({"npccount=2", "npcpic=2500", "pose=stand", "npcpic=1043"});
  struct Row {
    int32_t Picture;
    uint8_t Action, FrameSet;
  };
  // The rider starts riding toward direction 3.
  const Row rows[] = {{1043, 18, 49}, {2500, 8, 11}, {3333, 18, 21}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Picture);
    // Set again for each row, because the call overwrites both fields and takes the direction from
    // the current frame set.
    local_->Action = 18;
    local_->FrameSet = 21;
    r.SetRiderPose(kLocalId, row.Picture);
    EXPECT_EQ(local_->Action, row.Action);
    EXPECT_EQ(local_->FrameSet, row.FrameSet);
  }
  // Another player in view takes it too; a rider out of view changes nothing.
  PlayersArray[3] = std::make_unique<TPlayers>(3);
  PlayersArray[3]->CharId = 900;
  // Riding direction 1, so the standing pose gives 8 + 1 = 9.
  PlayersArray[3]->FrameSet = 19;
  r.SetRiderPose(900, 2500);
  EXPECT_EQ(PlayersArray[3]->Action, 8);
  EXPECT_EQ(PlayersArray[3]->FrameSet, 9);
  // Nobody has this id, so the call only has to return.
  r.SetRiderPose(901, 2500);
}

TEST_F(RideOffsetsTest, AReloadAppliesTheEditedFile) {
  install_.WriteAdjust({"npccount=1", "npcpic=2500", "pose=sit"});
  Pv_TRidePet r;
  EXPECT_EQ(r.FilePose(2500), 46);
  install_.WriteAdjust({"npccount=1", "npcpic=2600"});
  r.RevReload("anything");
  // A reload replaces the table instead of adding to it: the picture that left the file is gone.
  EXPECT_FALSE(r.InFile(2500));
  EXPECT_EQ(r.FilePose(2600), 18);
}

}  // namespace
}  // namespace actortest
