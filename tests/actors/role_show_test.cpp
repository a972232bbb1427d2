// Animation sets: entry choice, frame counts and caps, frame lookup, checked
// reads of lying files, and the part-slot cache under a stepped clock.
#include "actors/role_show.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "fixtures/jma_writers.h"
#include "graphics/draw_switches.h"
#include "graphics/figure_cache.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/actors/actor_world.h"

namespace {

using fixtures::JmaEntry;
using fixtures::JmaFrame;
using fixtures::JxaRecord;
using fixtures::SolidJmaFrame;

// Entry with frames of widths 1, 2, 3, ... so a loaded frame tells which it
// is; palette colour c is (c, 2c, 3c).
JmaEntry CountingEntry(int frames) {
  JmaEntry e;
  for (int k = 0; k < frames; ++k) {
    JmaFrame f = SolidJmaFrame(uint32_t(k + 1), 2, uint8_t(10 + k));
    f.PictureX = uint16_t(k);
    f.PictureY = uint16_t(100 + k);
    e.Frames.push_back(f);
  }
  for (int c = 0; c < 256; ++c)
    e.Palette.push_back({uint8_t(c), uint8_t(2 * c), uint8_t(3 * c)});
  return e;
}

// Action 0 has 2 frames, action 1 has 3, action 30 has 6; highest action 30.
JxaRecord Counts() {
  JxaRecord r;
  r.Counts[0] = 2;
  r.Counts[1] = 3;
  r.Counts[30] = 6;
  r.Highest = 30;
  return r;
}

class RoleShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDisplaySwitches();
    DrawSwitches() = {};
    world_.Install();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
  }
  void TearDown() override {
    actortest::ActorWorld::Remove();
    ResetDisplaySwitches();
    DrawSwitches() = {};
    platform::SetClock(nullptr);
  }
  std::unique_ptr<Trole_show> Make(const std::string& name, const std::vector<JmaEntry>& entries,
                                   const std::vector<JxaRecord>& records, bool openFile = true) {
    fixtures::WriteJmaSet(dir_, name, entries, records);
    platform::ForgetDirectoryCache();
    return std::make_unique<Trole_show>(name, openFile);
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  actortest::ActorWorld world_;
};

TEST_F(RoleShowTest, LocalIndexByBase) {
  Trole_show set("none", true);
  struct Case {
    int32_t Base, Id, Index;
  };
  for (const Case& c : {Case{4201, 4233, 32}, Case{0, 4233, 233}, Case{0, 1000, 0},
                        Case{3400, 3400, 0}, Case{0, 14999, 999}}) {
    set.IdBase = c.Base;
    EXPECT_EQ(set.LocalIndex(c.Id), c.Index) << c.Base << " " << c.Id;
  }
}

TEST_F(RoleShowTest, FrameCountsAndCaps) {
  auto set = Make("001", {CountingEntry(11)}, {Counts()});
  EXPECT_EQ(set->FrameCount(999, 0), 0);
  EXPECT_EQ(set->FrameCount(1000, 1), 3);
  EXPECT_EQ(set->FrameCount(1000, 30), 1) << "capped id, action cap 1";
  EXPECT_EQ(set->FrameCount(1000, 30, 1), 6) << "noCap";
  EXPECT_EQ(set->FrameCount(1000, 80), 0);
  EXPECT_EQ(set->FrameCount(1000, 200), 0) << "no action past 87";
  EXPECT_EQ(set->HighestAction(1000), 30);
  EXPECT_EQ(set->HighestAction(999), 0);
  EXPECT_EQ(set->HighestAction(1001), 0) << "no record for entry 1";

  world_.ViewMode = true;
  EXPECT_EQ(set->FrameCount(1000, 30, 0, 5), 6) << "view mode, level 5";
  EXPECT_EQ(set->FrameCount(1000, 30, 0, 4), 1) << "view mode, level 4";

  // An id outside the capped ranges keeps its stored count.
  world_.ViewMode = false;
  set->IdBase = 6000;
  EXPECT_EQ(set->FrameCount(6000, 30), 6);
}

TEST_F(RoleShowTest, CapsAndHoldFrames) {
  const std::pair<uint8_t, uint8_t> caps[] = {{0, 4},  {25, 4}, {26, 2}, {28, 1}, {32, 4},
                                              {44, 2}, {46, 1}, {54, 2}, {64, 4}, {66, 2},
                                              {73, 2}, {74, 0}, {80, 0}, {99, 1}};
  for (auto [action, cap] : caps)
    EXPECT_EQ(ActionFrameCap(action), cap) << int(action);
  for (int32_t id : {1000, 1999, 3400, 3999, 4599, 4721, 5599, 5721, 9082, 14000, 15499})
    EXPECT_TRUE(IsCappedAnimationId(id)) << id;
  for (int32_t id : {999, 2000, 3399, 4600, 4720, 5600, 9081, 13999, 14500, 15500})
    EXPECT_FALSE(IsCappedAnimationId(id)) << id;

  struct Hold {
    uint8_t Action, Count, HoldValue, Start, End;
  };
  for (const Hold& h :
       {Hold{3, 9, 0, 5, 5}, Hold{9, 9, 0, 5, 8}, Hold{8, 9, 0, 9, 0}, Hold{27, 9, 0, 5, 5},
        Hold{27, 9, 3, 3, 3}, Hold{33, 9, 0, 5, 6}, Hold{38, 9, 0, 9, 0}, Hold{41, 9, 0, 5, 8},
        Hold{65, 9, 0, 5, 6}, Hold{70, 7, 0, 7, 0}}) {
    EXPECT_EQ(HoldStartFrame(h.Action, h.Count, h.HoldValue), h.Start) << int(h.Action);
    EXPECT_EQ(HoldEndFrame(h.Action, h.HoldValue), h.End) << int(h.Action);
  }
}

TEST_F(RoleShowTest, LoadsTheFrameOfAnActionInBothModes) {
  for (bool openFile : {true, false}) {
    SCOPED_TRACE(openFile);
    auto set = Make("001", {CountingEntry(11), CountingEntry(11)}, {Counts(), Counts()}, openFile);
    set->LoadActionFrames(999, 0, 0);
    EXPECT_FALSE(set->HasCurrentFrame());

    // Frame 1 of action 1 is record 2 + 1.
    set->LoadActionFrames(1001, 1, 1);
    ASSERT_TRUE(set->HasCurrentFrame());
    EXPECT_EQ(set->Width, 4);
    EXPECT_EQ(set->Height, 2);
    EXPECT_EQ(set->OffsetX, 3);
    EXPECT_EQ(set->OffsetY, 103);
    EXPECT_EQ(set->CurrentId(), 1001);
    EXPECT_EQ(set->CurrentSlot, openFile ? 1 : 0);

    TJmaFrame f;
    ASSERT_TRUE(set->CurrentFrame(f));
    EXPECT_TRUE(f.Present);
    EXPECT_EQ(f.Stride, 4u);
    ASSERT_EQ(f.Pixels.size(), 8u);
    EXPECT_EQ(f.Pixels[0], 13);
    EXPECT_EQ(f.Pixels[7], 13);

    ASSERT_TRUE(set->LoadCurrentPalette());
    EXPECT_EQ(set->Palette[4 * 7 + 0], 21);  // blue
    EXPECT_EQ(set->Palette[4 * 7 + 1], 14);  // green
    EXPECT_EQ(set->Palette[4 * 7 + 2], 7);   // red
  }
}

TEST_F(RoleShowTest, SetOverBytesReadsLikeTheFiles) {
  const fixtures::Bytes jma = fixtures::MakeJma({CountingEntry(11)});
  const fixtures::Bytes jxa = fixtures::MakeJxa({Counts()});
  for (bool openFile : {true, false}) {
    Trole_show set("bytes", openFile, jma, jxa);
    set.LoadActionFrames(1000, 2, 1);
    EXPECT_EQ(set.Width, 5) << openFile;
    TJmaFrame f;
    ASSERT_TRUE(set.CurrentFrame(f));
    EXPECT_EQ(f.Pixels.size(), 16u);
  }
  Trole_show noCounts("bytes", true, jma, std::nullopt);
  EXPECT_EQ(noCounts.FrameCount(1000, 1), 0);
}

TEST_F(RoleShowTest, RowsArePaddedToFourBytes) {
  JmaEntry e;
  JmaFrame f = SolidJmaFrame(5, 2, 0);
  f.Indexes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  e.Frames = {f};
  JxaRecord r;
  r.Counts[0] = 1;
  auto set = Make("003", {e}, {r});
  set->LoadActionFrames(1000, 0, 0);
  TJmaFrame out;
  ASSERT_TRUE(set->CurrentFrame(out));
  EXPECT_EQ(out.Stride, 8u);
  const std::vector<uint8_t> pixels(out.Pixels.begin(), out.Pixels.end());
  EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0}));
}

TEST_F(RoleShowTest, AbsentPictureStillGivesItsSize) {
  JmaEntry e = CountingEntry(2);
  e.Frames[1].Present = false;
  JxaRecord r;
  r.Counts[0] = 2;
  auto set = Make("001", {e}, {r});
  set->LoadActionFrames(1000, 1, 0);
  EXPECT_EQ(set->Width, 2);
  TJmaFrame f;
  ASSERT_TRUE(set->CurrentFrame(f));
  EXPECT_FALSE(f.Present);
  EXPECT_TRUE(f.Pixels.empty());
}

TEST_F(RoleShowTest, MissingFilesGiveAnEmptySet) {
  Trole_show none("nothing", true);
  EXPECT_FALSE(none.HasJma);
  EXPECT_EQ(none.FrameCount(1000, 0), 0);
  none.LoadActionFrames(1000, 0, 0);
  EXPECT_FALSE(none.HasCurrentFrame());

  // A ".jma" without its ".jxa" loads nothing either.
  dir_.Write("jma/half.jma", fixtures::MakeJma({CountingEntry(2)}));
  platform::ForgetDirectoryCache();
  Trole_show half("half", true);
  EXPECT_TRUE(half.HasJma);
  half.LoadActionFrames(1000, 0, 0);
  EXPECT_FALSE(half.HasCurrentFrame());
  EXPECT_EQ(half.HighestAction(1000), 0);
}

// A FIFO or a folder in place of a set's files is no file: both modes answer
// at once with an empty set (a FIFO without a writer would hold an open).
TEST_F(RoleShowTest, AFifoOrFolderInPlaceOfTheFilesGivesAnEmptySetAtOnce) {
  for (const char* ext : {".jma", ".jxa"}) {
    std::filesystem::create_directories(dir_.Path() + "/jma");
    ASSERT_EQ(::mkfifo((dir_.Path() + "/jma/pipe" + ext).c_str(), 0644), 0);
    std::filesystem::create_directories(dir_.Path() + "/jma/folder" + ext);
  }
  platform::ForgetDirectoryCache();
  for (const bool openFile : {true, false}) {
    for (const char* name : {"pipe", "folder"}) {
      Trole_show set(name, openFile);
      EXPECT_FALSE(set.HasJma) << name << " open " << openFile;
      EXPECT_FALSE(set.HasJxa) << name << " open " << openFile;
      EXPECT_EQ(set.HighestAction(1000), 0) << name;
      set.LoadActionFrames(1000, 0, 0);
      EXPECT_FALSE(set.HasCurrentFrame()) << name;
    }
  }
}

TEST_F(RoleShowTest, NoDrawSwitchLoadsNothing) {
  auto set = Make("001", {CountingEntry(11)}, {Counts()});
  DrawSwitches().ChkNoDrawJma = true;
  set->LoadActionFrames(1000, 0, 0);
  EXPECT_FALSE(set->HasCurrentFrame());
  EXPECT_EQ(set->SlotEntry(1), -1);
}

// Every lie of the files ends the load and keeps the frame before it, or
// leaves a frame without pixels; nothing is read outside a buffer.
TEST_F(RoleShowTest, LyingFilesKeepThePreviousFrame) {
  struct Case {
    const char* What;
    void (*Spoil)(JmaEntry&, JxaRecord&);
  };
  const Case cases[] = {
      {"frame past the entry's frames", [](JmaEntry&, JxaRecord& r) { r.Counts[0] = 40; }},
      {"entry offset past the file", [](JmaEntry& e, JxaRecord&) { e.Offset = 0x7FFFFFF0; }},
      {"entry length past the file", [](JmaEntry& e, JxaRecord&) { e.Length = 0xFFFFFFFF; }},
      {"entry shorter than its frame records", [](JmaEntry& e, JxaRecord&) { e.Length = 60; }},
      {"empty entry", [](JmaEntry& e, JxaRecord&) { e.Length = 0; }},
      {"frame count past the entry", [](JmaEntry& e, JxaRecord& r) {
         e.FrameCount = 0x10000000;
         r.Counts[0] = 200;
       }}};
  for (bool openFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (openFile ? " (open file)" : " (whole file)"));
      JmaEntry good = CountingEntry(3);
      JmaEntry bad = CountingEntry(3);
      JxaRecord goodCounts;
      goodCounts.Counts[0] = 3;
      JxaRecord badCounts = goodCounts;
      c.Spoil(bad, badCounts);
      auto set = Make("001", {good, bad}, {goodCounts, badCounts}, openFile);
      set->LoadActionFrames(1000, 2, 0);
      ASSERT_EQ(set->Width, 3);
      set->LoadActionFrames(1001, 35, 0);
      EXPECT_EQ(set->Width, 3);
      EXPECT_EQ(set->CurrentId(), 1000);
      TJmaFrame f;
      if (set->CurrentFrame(f)) {
        EXPECT_EQ(f.Width, 3u);
        EXPECT_EQ(f.Pixels.size(), 8u);
      }
    }
  }
}

TEST_F(RoleShowTest, ShortOrMisplacedPixelBlocksAreNotDrawn) {
  struct Case {
    const char* What;
    void (*Spoil)(JmaFrame&);
    int32_t Width, Height;
  };
  const Case cases[] = {
      {"block size short by one", [](JmaFrame& f) { f.BlockSize = 4 * 3 - 1; }, 3, 3},
      {"block offset past the entry", [](JmaFrame& f) { f.BlockOffset = 0xFFFFFFF0; }, 3, 3},
      {"block runs past the entry", [](JmaFrame& f) { f.BlockOffset = 1024 + 14 + 40 + 4; }, 3, 3},
      {"huge width", [](JmaFrame& f) { f.Width = 0xFFFFFFFF; }, 0, 3},
      {"huge height", [](JmaFrame& f) { f.Height = 70000; }, 3, 0},
      {"height just above 65,000", [](JmaFrame& f) { f.Height = 65001; }, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    JmaEntry e;
    e.Frames = {SolidJmaFrame(3, 3, 9)};
    c.Spoil(e.Frames[0]);
    JxaRecord r;
    r.Counts[0] = 1;
    auto set = Make("001", {e}, {r});
    set->LoadActionFrames(1000, 0, 0);
    EXPECT_EQ(set->Width, c.Width);
    EXPECT_EQ(set->Height, c.Height);
    TJmaFrame f;
    ASSERT_TRUE(set->CurrentFrame(f));
    EXPECT_TRUE(f.Pixels.empty());
  }
}

TEST_F(RoleShowTest, IndexCountLargerThanTheFile) {
  dir_.Write("jma/001.jma", fixtures::MakeJma({CountingEntry(2)}, 0xFFFFFFFF));
  dir_.Write("jma/001.jxa", fixtures::MakeJxa({Counts(), Counts()}));
  platform::ForgetDirectoryCache();
  Trole_show set("001", true);
  set.LoadActionFrames(1000, 1, 0);
  EXPECT_EQ(set.Width, 2);
  set.LoadActionFrames(1001, 0, 0);  // record 1 is pixel data, its entry bogus
  EXPECT_EQ(set.CurrentId(), 1000);
}

TEST_F(RoleShowTest, PictureCountIsTheIndexBoundedByTheFile) {
  const fixtures::Bytes three =
      fixtures::MakeJma({CountingEntry(1), CountingEntry(1), CountingEntry(1)});
  const fixtures::Bytes lying = fixtures::MakeJma({CountingEntry(2)}, 0xFFFFFFFF);
  for (bool openFile : {true, false}) {
    EXPECT_EQ(Trole_show("three", openFile, three, std::nullopt).PictureCount(), 3) << openFile;
    const int32_t bounded = Trole_show("lying", openFile, lying, std::nullopt).PictureCount();
    EXPECT_LE(bounded, int32_t((lying.size() - 14) / 28)) << openFile;
    EXPECT_GE(bounded, 1) << openFile;
  }
  EXPECT_EQ(Trole_show("nothing", true).PictureCount(), 0);
}

TEST_F(RoleShowTest, SlotCountsBySetAndMemoryMode) {
  struct Case {
    const char* Name;
    int32_t Full, Short;
  };
  for (const Case& c : {Case{"001", 40, 10}, Case{"006", 3, 2}, Case{"001w", 25, 25},
                        Case{"005w_01", 25, 25}, Case{"006_a01", 40, 10}}) {
    EXPECT_EQ(PartSlotCountFor(c.Name, FullMemory), c.Full) << c.Name;
    EXPECT_EQ(PartSlotCountFor(c.Name, HalfMemory), c.Full) << c.Name;
    EXPECT_EQ(PartSlotCountFor(c.Name, ShortMemory), c.Short) << c.Name;
  }
  MemoryMode = ShortMemory;
  auto set = Make("006", {CountingEntry(2)}, {Counts()});
  EXPECT_EQ(set->SlotCount(), 2);
}

// ShortMemory: ten slots. Entries 0..9 fill them with scores 1..10 (entry k
// loaded k + 1 times) except entries 3 and 6, both at score 1 like entry 0.
// The eleventh entry takes the first lowest: entry 0's slot.
TEST_F(RoleShowTest, EleventhEntryReplacesTheFirstLowestScore) {
  MemoryMode = ShortMemory;
  std::vector<JmaEntry> entries(11, CountingEntry(2));
  std::vector<JxaRecord> counts(11, Counts());
  auto set = Make("001", entries, counts);
  ASSERT_EQ(set->SlotCount(), 10);
  for (int k = 0; k < 10; ++k) {
    const int loads = (k == 3 || k == 6) ? 1 : k + 1;
    for (int n = 0; n < loads; ++n)
      set->LoadActionFrames(1000 + k, 0, 0);
  }
  for (int s = 1; s <= 10; ++s)
    EXPECT_EQ(set->SlotEntry(s), s - 1);
  set->LoadActionFrames(1010, 1, 0);
  EXPECT_EQ(set->SlotEntry(1), 10);
  EXPECT_EQ(set->SlotScore(1), 1);
  EXPECT_EQ(set->SlotEntry(4), 3);
  EXPECT_EQ(set->CurrentSlot, 1);
  EXPECT_EQ(set->Width, 2);
  EXPECT_EQ(set->FindSlot(1000), 0);
}

// Each entry's frames count from its own action record: loads that go back
// and forth between two entries whose actions hold different counts.
TEST_F(RoleShowTest, FramesCountFromTheLoadedEntrysOwnActions) {
  JxaRecord other;
  other.Counts[0] = 1;
  other.Counts[1] = 4;
  other.Highest = 1;
  auto set = Make("001", std::vector<JmaEntry>(2, CountingEntry(8)), {Counts(), other});
  struct Case {
    int32_t Id;
    uint8_t Frame, Action;
    int32_t Width;  // frame g of the entry is g + 1 wide
  };
  for (const Case& c : {Case{1000, 1, 1, 4}, Case{1001, 1, 1, 3}, Case{1000, 0, 1, 3},
                        Case{1001, 2, 1, 4}, Case{1001, 0, 0, 1}}) {
    set->LoadActionFrames(c.Id, c.Frame, c.Action);
    EXPECT_EQ(set->Width, c.Width) << c.Id << " frame " << int(c.Frame);
    EXPECT_EQ(set->ActionRecord[1], c.Id == 1000 ? 3 : 4);
  }
}

// An entry held by two slots (FillSlot called directly) is found in the lower
// one; when that one is refilled, the other still answers for the entry.
TEST_F(RoleShowTest, EntryHeldTwiceIsFoundInItsLowerSlot) {
  auto set = Make("001", std::vector<JmaEntry>(2, CountingEntry(2)), {Counts(), Counts()});
  set->LoadActionFrames(1000, 0, 0);  // slot 1: entry 0
  set->FillSlot(1000, 3);             // slot 3: entry 0 again
  EXPECT_EQ(set->FindSlot(1000), 1);
  set->LoadActionFrames(1001, 0, 0);  // slot 2 (the first at score 0): entry 1
  ASSERT_EQ(set->SlotEntry(2), 1);
  set->FillSlot(1001, 1);  // slot 1 leaves entry 0 for entry 1
  EXPECT_EQ(set->FindSlot(1000), 3);
  EXPECT_EQ(set->FindSlot(1001), 1);
  // An entry the index does not list, held all the same.
  EXPECT_EQ(set->FindSlot(1007), 0);
  set->FillSlot(1007, 4);
  set->FillSlot(1007, 5);
  EXPECT_EQ(set->FindSlot(1007), 4);
  set->FillSlot(1000, 4);
  EXPECT_EQ(set->FindSlot(1007), 5);
  EXPECT_EQ(set->FindSlot(1000), 3);
  set->FreeSlots();
  EXPECT_EQ(set->FindSlot(1000), 0);
  EXPECT_EQ(set->FindSlot(1007), 0);
}

TEST_F(RoleShowTest, IdleEntriesAgeOutAndBusyOnesStay) {
  auto set = Make("001", {CountingEntry(2), CountingEntry(2)}, {Counts(), Counts()});
  set->LoadActionFrames(1000, 0, 0);  // entry 0 at score 1, then idle
  set->LoadActionFrames(1001, 0, 0);  // entry 1 at score 1, loaded every second
  for (int second = 1; second <= 3; ++second) {
    clock_.Advance(1000);
    set->LoadActionFrames(1001, 0, 0);
  }
  EXPECT_EQ(set->SlotEntry(1), 0) << "score -2 after three idle seconds";
  EXPECT_EQ(set->SlotScore(1), -2);
  clock_.Advance(999);
  set->LoadActionFrames(1001, 0, 0);
  EXPECT_EQ(set->SlotEntry(1), 0) << "not yet a full second";
  clock_.Advance(1);
  set->LoadActionFrames(1001, 0, 0);
  EXPECT_EQ(set->SlotEntry(1), -1);
  EXPECT_EQ(set->SlotBytes(1), 0u);

  // Entry 1, loaded at every step, gains one a load and loses one a second.
  EXPECT_EQ(set->SlotEntry(2), 1);
  EXPECT_EQ(set->SlotScore(2), 2) << "six loads, four idle seconds";
  for (int n = 0; n < 300; ++n)
    set->LoadActionFrames(1001, 0, 0);
  EXPECT_EQ(set->SlotScore(2), 250);
}

// Slots filled half a second apart each age a full second after their own
// stamp, not after the other's.
TEST_F(RoleShowTest, SlotsAgeByTheirOwnStamps) {
  auto set = Make("001", std::vector<JmaEntry>(2, CountingEntry(2)), {Counts(), Counts()});
  set->LoadActionFrames(1000, 0, 0);  // slot 1 at 0 ms
  clock_.Advance(500);
  set->LoadActionFrames(1001, 0, 0);  // slot 2 at 500 ms
  clock_.Advance(500);
  set->LoadActionFrames(1000, 0, 0);  // slot 1 ages, then gains
  EXPECT_EQ(set->SlotScore(1), 1);
  EXPECT_EQ(set->SlotScore(2), 1);
  clock_.Advance(500);
  set->LoadActionFrames(1000, 0, 0);  // slot 2's second is up
  EXPECT_EQ(set->SlotScore(1), 2);
  EXPECT_EQ(set->SlotScore(2), 0);
}

TEST_F(RoleShowTest, FrameOfAnAgedOutSlotIsGone) {
  auto set = Make("001", {CountingEntry(2), CountingEntry(2)}, {Counts(), Counts()});
  set->LoadActionFrames(1000, 0, 0);
  set->LoadActionFrames(1001, 0, 0);
  ASSERT_EQ(set->CurrentSlot, 2);
  // Loads that fail after ageing (frame 40 is past the entry) keep entry 1's
  // frame current while its slot ages out under it.
  for (int second = 1; second <= 4; ++second) {
    clock_.Advance(1000);
    set->LoadActionFrames(1000, 40, 0);
  }
  EXPECT_EQ(set->CurrentId(), 1001);
  EXPECT_EQ(set->SlotEntry(2), -1);
  TJmaFrame f;
  EXPECT_FALSE(set->CurrentFrame(f));
  EXPECT_FALSE(set->LoadCurrentPalette());
}

// The figure cache's copies of a frame's pixels go when the bytes under them
// are reused or freed: a slot refilled or aged out, a set destroyed.
TEST_F(RoleShowTest, CachedCopiesGoWithTheirBytes) {
  const std::array<uint16_t, 256> table{};
  const uint64_t hash = TFigureCache::TableHash(table.data());
  // Copies the current frame; the number of copies held.
  const auto copy = [&](Trole_show& set) {
    TJmaFrame f;
    EXPECT_TRUE(set.CurrentFrame(f));
    const TFigureKey key{f.Pixels.data(), f.Stride, f.Height, 0};
    FigureCache().Get(key, table.data(), hash, f.Pixels.size(), [](uint16_t*) { return true; });
    return FigureCache().Entries();
  };
  FigureCache().Clear();
  auto set = Make("001", {CountingEntry(2), CountingEntry(2)}, {Counts(), Counts()});
  set->LoadActionFrames(1000, 0, 0);
  EXPECT_EQ(copy(*set), 1u);
  set->FillSlot(1001, set->CurrentSlot);  // the slot's bytes now hold entry 1
  EXPECT_EQ(FigureCache().Entries(), 0u);

  set->LoadActionFrames(1000, 1, 0);
  set->LoadActionFrames(1001, 1, 0);
  EXPECT_EQ(copy(*set), 1u);
  for (int second = 1; second <= 4; ++second) {  // entry 1 ages out
    clock_.Advance(1000);
    set->LoadActionFrames(1000, 0, 0);
  }
  EXPECT_EQ(set->FindSlot(1001), 0);
  EXPECT_EQ(FigureCache().Entries(), 0u);

  EXPECT_EQ(copy(*set), 1u);
  set.reset();
  EXPECT_EQ(FigureCache().Entries(), 0u);
  auto whole = Make("002", {CountingEntry(2)}, {Counts()}, false);
  whole->LoadActionFrames(1000, 1, 0);
  EXPECT_EQ(copy(*whole), 1u);
  whole.reset();
  EXPECT_EQ(FigureCache().Entries(), 0u);
}

}  // namespace

namespace {

bool SameFrame(const TJmaFrame& a, const TJmaFrame& b) {
  return a.Present == b.Present && a.CanvasWidth == b.CanvasWidth &&
         a.CanvasHeight == b.CanvasHeight && a.PictureX == b.PictureX && a.PictureY == b.PictureY &&
         a.Width == b.Width && a.Height == b.Height && a.Stride == b.Stride &&
         a.Pixels.data() == b.Pixels.data() && a.Pixels.size() == b.Pixels.size();
}

}  // namespace

// A current frame read once stays the answer for as long as the selection
// generation stands: every change of the frame or of the bytes under it
// moves the generation on, and a step that leaves it gives the same frame.
TEST_F(RoleShowTest, TheSelectionGenerationMovesWithEveryChangeOfTheCurrentFrame) {
  auto set =
      Make("001", std::vector<JmaEntry>(3, CountingEntry(8)), {Counts(), Counts(), Counts()});
  struct Step {
    const char* What;
    bool Moves;  // whether the step must move the generation on
    std::function<void(Trole_show&)> Do;
  };
  const Step steps[] = {
      {"a first frame", true, [](Trole_show& s) { s.LoadActionFrames(1000, 0, 0); }},
      {"another frame of the entry", true, [](Trole_show& s) { s.LoadActionFrames(1000, 1, 0); }},
      {"the same frame again", true, [](Trole_show& s) { s.LoadActionFrames(1000, 1, 0); }},
      {"a load past the entry's frames", false,
       [](Trole_show& s) { s.LoadActionFrames(1000, 40, 0); }},
      {"a load of an action without frames", false,
       [](Trole_show& s) { s.LoadActionFrames(1000, 0, 88); }},
      {"another entry", true, [](Trole_show& s) { s.LoadActionFrames(1001, 0, 1); }},
      {"a frame count", false, [](Trole_show& s) { s.FrameCount(1000, 1); }},
      {"the current slot refilled", true, [](Trole_show& s) { s.FillSlot(1002, s.CurrentSlot); }},
      {"back to a loaded entry", true, [](Trole_show& s) { s.LoadActionFrames(1000, 2, 1); }},
      {"another slot filled", true, [](Trole_show& s) { s.FillSlot(1001, 5); }},
      {"a slot reused", true, [](Trole_show& s) { s.ReuseSlot(1002); }},
      {"ageing that frees nothing", false, [](Trole_show& s) { s.AgeSlots(); }},
      {"every slot aged out", true,
       [&](Trole_show& s) {
         for (int second = 1; second <= 8; ++second) {
           clock_.Advance(1000);
           s.AgeSlots();
         }
       }},
      {"a frame after ageing", true, [](Trole_show& s) { s.LoadActionFrames(1001, 3, 1); }},
      {"the slots freed", true, [](Trole_show& s) { s.FreeSlots(); }},
  };
  for (const Step& step : steps) {
    TJmaFrame kept;
    const bool had = set->CurrentFrame(kept);
    const uint64_t before = set->SelectionGeneration();
    step.Do(*set);
    TJmaFrame now;
    const bool has = set->CurrentFrame(now);
    if (step.Moves) {
      EXPECT_NE(set->SelectionGeneration(), before) << step.What;
    }
    if (set->SelectionGeneration() == before) {
      EXPECT_EQ(has, had) << step.What;
      if (has && had) {
        EXPECT_TRUE(SameFrame(now, kept)) << step.What;
      }
    }
  }
  TJmaFrame gone;
  EXPECT_FALSE(set->CurrentFrame(gone)) << "the slots were freed";
}
