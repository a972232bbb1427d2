/*
 * Checks how a THuman is created, cleared, copied and destroyed, and how its equipment decides the
 * robot look. The first tests cover constructor defaults, ownership of horse and vehicle, and
 * TEquip::Clear. CopyTest then dresses a source figure, backed by an item table and a picture
 * database, and compares Assign and AssignBasicLook by what each takes over and what it leaves
 * alone; CopyLocalPlayerLook reads the local player instead. The tables and callbacks are globals
 * pointing at test objects, so they are reset before those objects go.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "actors/horse.h"
#include "actors/human.h"
#include "actors/light.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorTest;

TEST_F(ActorTest, NewActorStandsWithItsDefaults) {
  // Moves the clock off its start, so the two time stamps checked below must have been read from
  // it.
  clock_.Advance(5);
  const THuman h(1234);
  EXPECT_EQ(h.TargetId, 1234);
  EXPECT_EQ(h.Kind, 0);
  EXPECT_EQ(h.Idle, 1);
  EXPECT_DOUBLE_EQ(h.Speed, 0.16);
  EXPECT_EQ(h.FrameLoop, 255);
  EXPECT_EQ(h.Visible, 1);
  EXPECT_EQ(h.ShadowOn, 1);
  EXPECT_EQ(h.FigureScaleX, 10);
  EXPECT_EQ(h.FigureScaleY, 10);
  EXPECT_EQ(h.BigDigitsValue, 10);
  EXPECT_EQ(h.BagSpace, 1);
  EXPECT_EQ(h.EnsignIndex, -1);
  EXPECT_EQ(h.LastStepTick, clock_.TickCount());
  EXPECT_DOUBLE_EQ(h.ToolActionStart, clock_.Now());
  for (uint8_t d : h.PattDigits)
    EXPECT_EQ(d, 0);
  for (uint8_t d : h.PattDigits2)
    EXPECT_EQ(d, 4);
  for (uint8_t d : h.ExtraDigits)
    EXPECT_EQ(d, 4);
  // Each entry knows its own index from the start, and -1 stands for no picture.
  for (size_t i = 0; i < h.EquipLooks.size(); ++i) {
    EXPECT_EQ(h.EquipLooks[i].Slot, i);
    EXPECT_EQ(h.EquipLooks[i].PictureIndex, -1);
  }
  for (size_t i = 0; i < h.CostumeLooks.size(); ++i) {
    EXPECT_EQ(h.CostumeLooks[i].Slot, i);
    EXPECT_EQ(h.CostumeLooks[i].PictureIndex, -1);
  }
  // Asserted rather than expected, because the lines below go through these pointers.
  ASSERT_TRUE(h.LightRight && h.LightLeft && h.Light3 && h.Light6);
  EXPECT_EQ(h.LightRight->PictureName, "S10452R");
  EXPECT_EQ(h.LightLeft->PictureName, "S10452L");
  EXPECT_EQ(h.LightRight->FrameCount, 20);
  EXPECT_EQ(h.LightRight->Interval, 70);
  EXPECT_EQ(h.LightRight->CurrentFrame, 1);
  // Without a picture database the bar pictures are absent.
  EXPECT_EQ(h.HpBarPicture, -1);
}

TEST_F(ActorTest, CreationClearsEveryFieldItDoesNotSet) {
  // Built over memory full of garbage: every field must still start clear.
  alignas(THuman) unsigned char storage[sizeof(THuman)];
  // A field the constructor forgets would read as 0xAB bytes here, while in fresh memory it might
  // happen to be zero.
  std::memset(storage, 0xAB, sizeof storage);
  THuman* h = new (storage) THuman(-1);
  EXPECT_EQ(h->GlowLevel, 0);
  EXPECT_EQ(h->PathPoints[70].X, 0);
  EXPECT_EQ(h->PathPauses[0], 0);
  EXPECT_EQ(h->TrailPoints[5].Y, 0);
  EXPECT_EQ(h->StoredSilver, 0u);
  EXPECT_EQ(h->EquipLooks[3].TimeValue, 0.0);
  EXPECT_EQ(h->GetAttribute(36), 0);
  EXPECT_EQ(h->Horse, nullptr);
  EXPECT_EQ(h->Vehicle, nullptr);
  // The object lives in a plain array, so nothing else runs its destructor. The checks above are
  // all EXPECTs, so a failing one still reaches this line and the owned objects are freed.
  h->~THuman();
}

TEST_F(ActorTest, OwnedObjectsAreFreedOnceWhateverTheFlags) {
  // Run under LeakSanitizer: a horse kept while not riding, a vehicle copy
  // and a moved-from figure must each be freed exactly once.
  auto h = std::make_unique<THuman>(-1);
  h->Horse = std::make_unique<THorse>();
  // The horse must be freed because it is owned, whatever the riding flag says.
  h->OnHorse = 0;
  h->Vehicle = std::make_unique<THuman>(-1);
  THorse* horse = h->Horse.get();
  THuman moved(std::move(*h));
  EXPECT_EQ(moved.Horse.get(), horse);
  EXPECT_EQ(h->Horse, nullptr);
  // Destroys the moved-from figure first. Had it kept its horse or vehicle, the destruction of the
  // new owner at the end of the test would free it a second time.
  h.reset();
}

TEST_F(ActorTest, EquipClearKeepsHeldItemsAndTellsTheEquipmentWindow) {
  // The callback captures nothing, so its list is static and has to be emptied in case the test
  // runs again in the same process.
  static std::vector<int> cleared;
  cleared.clear();
  EquipSlotCleared = [](uint8_t slot) { cleared.push_back(slot); };
  TEquip e(6);
  e.ItemId = 21000;
  e.LookItemId = 21001;
  e.Attribute6 = 3;
  e.TimeValue = 9;
  e.PictureIndex = 12;
  e.BagNumber = 1;
  e.Clear();
  EXPECT_EQ(e.ItemId, 0);
  EXPECT_EQ(e.LookItemId, 0);
  EXPECT_EQ(e.Attribute6, 0);
  EXPECT_EQ(e.TimeValue, 0.0);
  EXPECT_EQ(e.PictureIndex, -1);
  EXPECT_EQ(e.BagNumber, 1);
  EXPECT_EQ(e.Slot, 6);
  TEquip costume(12);
  // Slot 12 is cleared without a call, so the list ends up holding 6 alone. For slot 6, Clear also
  // leaves BagNumber and Slot as they were.
  costume.Clear();
  EquipSlotCleared = nullptr;
  EXPECT_EQ(cleared, std::vector<int>{6});
}

struct RobotCase {
  const char* Name;
  void (*Dress)(THuman&);
  bool Look;
  bool Style;
};

TEST_F(ActorTest, RobotLookAndRobotStyle) {
  // The cases pin the edges: the weapon counts in slot 6 but not in 5, and the costume in 7 and 11
  // but not in 12. The style switch alone makes the style true and leaves the look false, which is
  // why both results are listed.
  const RobotCase cases[] = {
      {"plain", [](THuman&) {}, false, false},
      {"weapon 25002", [](THuman& h) { h.EquipLooks[6].ItemId = 25002; }, true, true},
      {"weapon 25019", [](THuman& h) { h.EquipLooks[6].ItemId = 25019; }, true, true},
      {"25002 in slot 5", [](THuman& h) { h.EquipLooks[5].ItemId = 25002; }, false, false},
      {"flying machine", [](THuman& h) { h.VehicleItemId = 48002; }, true, true},
      {"land vehicle", [](THuman& h) { h.VehicleItemId = 48007; }, false, false},
      {"boat", [](THuman& h) { h.VehicleItemId = 48003; }, false, false},
      {"costume 7", [](THuman& h) { h.CostumeLooks[7].ItemId = 25041; }, true, true},
      {"costume 11", [](THuman& h) { h.CostumeLooks[11].ItemId = 25041; }, true, true},
      {"costume 12", [](THuman& h) { h.CostumeLooks[12].ItemId = 25041; }, false, false},
      {"style switch", [](THuman& h) { h.RobotStyle = 1; }, false, true},
  };
  for (const RobotCase& c : cases) {
    THuman h(-1);
    c.Dress(h);
    EXPECT_EQ(h.HasRobotLook(), c.Look) << c.Name;
    EXPECT_EQ(h.IsRobotStyle(), c.Style) << c.Name;
  }
}

// Copies between figures, with an item table whose look item 23050 shows
// picture "3050".
class CopyTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace f = tables::item_field;
    items.Add().U16(f::Id, 23050).U16(f::Picture, 3050);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    ItemTable = &items_;
    PicDB = &pics_;
    // With another picture in first, the lookup has to find "3050" among two entries.
    pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(2, 2)), "1000", "", 0, true);
    lookPicture_ = [this] {
      pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(3, 3)), "3050", "", 0, true);
      return pics_.IndexOfName("3050");
    }();

    // The values differ from a new figure's defaults, so a copied field can be told from an
    // untouched one; the digit rows, for example, hold 7 and 8 where a new figure has 0 and 4.
    source_.CharId = 4242;
    source_.Name = "Source";
    source_.Kind = 2;
    source_.BodyType = 3;
    source_.BodyPicture = 77;
    source_.OnHorse = 1;
    source_.PosX = 500;
    source_.DestX = 600;
    source_.PathCount = 4;
    source_.FrameSet = 13;
    source_.LookReady = 1;
    source_.PattDigits.fill(7);
    source_.PattDigits2.fill(8);
    source_.SetAttribute(35, 61);
    source_.SetAttribute(31, 8);
    source_.SetAttribute(24, 3);
    source_.SetAttribute(66, 150);
    source_.Horse = std::make_unique<THorse>();
    // Every slot gets values of its own, such as item 21003 and picture 103 in slot 3, so a copy
    // shifted by a slot would show.
    for (size_t i = 0; i < source_.EquipLooks.size(); ++i) {
      source_.EquipLooks[i].ItemId = uint16_t(21000 + i);
      source_.EquipLooks[i].PictureIndex = int32_t(100 + i);
      source_.EquipLooks[i].Attribute1 = 5;
    }
    for (size_t i = 0; i < source_.CostumeLooks.size(); ++i)
      source_.CostumeLooks[i].ItemId = uint16_t(25100 + i);
    // Slot 2 alone has a look item, so there the copy must replace picture 102 with the one found
    // through the item table.
    source_.EquipLooks[2].LookItemId = 23050;
  }
  void TearDown() override {
    PicDB = nullptr;
    ItemTable = nullptr;
    ActorTest::TearDown();
  }

  TFItem items_;
  TFq_CachePicDB pics_;
  int32_t lookPicture_ = -1;
  THuman source_{5};
};

TEST_F(CopyTest, AssignCopiesLookButNotSlotZeroPositionOrOwnedObjects) {
  THuman target(-1);
  target.EquipLooks[0].ItemId = 1;
  target.CostumeLooks[0].ItemId = 2;
  target.PosX = 11;
  // Remembered to show that the target keeps its own light object.
  TMLight* light = target.LightRight;
  target.Assign(source_);

  EXPECT_EQ(target.CharId, 4242u);
  EXPECT_EQ(target.Name, "Source");
  EXPECT_EQ(target.Kind, 2);
  EXPECT_EQ(target.OnHorse, 1);
  EXPECT_EQ(target.PattDigits, source_.PattDigits);
  EXPECT_EQ(target.PattDigits2, source_.PattDigits2);
  EXPECT_EQ(target.GetAttribute(35), 61);
  // The source never had attribute 40 set. The target works it out as 181, which is 120 above the
  // 61 in attribute 35.
  EXPECT_EQ(target.GetAttribute(40), 181);  // job 8 raises the effective level
  EXPECT_EQ(target.GetAttribute(24), 3);
  EXPECT_EQ(target.GetAttribute(66), 150);
  // Slot 0 of both rows stays the target's own.
  EXPECT_EQ(target.EquipLooks[0].ItemId, 1);
  EXPECT_EQ(target.CostumeLooks[0].ItemId, 2);
  EXPECT_EQ(target.EquipLooks[1].ItemId, 21001);
  EXPECT_EQ(target.EquipLooks[1].Attribute1, 5);
  EXPECT_EQ(target.CostumeLooks[12].ItemId, 25112);
  // A look item shows its own picture; without one the source's is kept.
  EXPECT_EQ(target.EquipLooks[2].PictureIndex, lookPicture_);
  EXPECT_EQ(target.EquipLooks[3].PictureIndex, 103);
  // Position, path, animation and owned objects are not copied.
  EXPECT_EQ(target.PosX, 11);
  EXPECT_EQ(target.DestX, 0);
  EXPECT_EQ(target.PathCount, 0);
  EXPECT_EQ(target.FrameSet, 0);
  EXPECT_EQ(target.Horse, nullptr);
  EXPECT_EQ(target.LightRight, light);
}

TEST_F(CopyTest, BasicLookKeepsOnlyTheSkinAndHairDigits) {
  THuman target(-1);
  // 2 is neither the source's 7 nor the reset value 4, so the loop can tell copied, reset and
  // untouched digits apart.
  target.PattDigits.fill(2);
  target.EquipLooks[0].ItemId = 1;
  target.AssignBasicLook(source_);
  for (size_t i = 0; i < 45; ++i) {
    // Digits 3 to 8 and 39 to 41 come from the source. The others are reset to 4 and do not keep
    // the target's 2.
    const bool copied = (i >= 3 && i <= 8) || (i >= 39 && i <= 41);
    EXPECT_EQ(target.PattDigits[i], copied ? 7 : 4) << i;
  }
  EXPECT_EQ(target.PattDigits2, source_.PattDigits2);
  EXPECT_EQ(target.EquipLooks[0].ItemId, 1);
  EXPECT_EQ(target.EquipLooks[2].PictureIndex, lookPicture_);
  EXPECT_EQ(target.GetAttribute(35), 61);
  EXPECT_EQ(target.GetAttribute(31), 0);  // the job is not part of the basic look
  EXPECT_EQ(target.BodyPicture, 77);
  EXPECT_EQ(target.PosX, 0);
}

TEST_F(CopyTest, LocalPlayerLookCarriesThePosition) {
  local_->Name = "Me";
  local_->BodyType = 2;
  local_->PosX = 321;
  local_->PosY = 654;
  local_->SetAttribute(31, 9);
  local_->EquipLooks[4].ItemId = 24000;
  // Set so that a copy of the whole entry would show: the item id has to arrive, this byte has to
  // stay 0.
  local_->EquipLooks[4].Attribute1 = 9;
  THuman window(-1);
  // Takes no argument because it reads the global local player. Unlike Assign, it brings the map
  // position along.
  window.CopyLocalPlayerLook();
  EXPECT_EQ(window.CharId, kLocalId);
  EXPECT_EQ(window.Name, "Me");
  EXPECT_EQ(window.PosX, 321);
  EXPECT_EQ(window.PosY, 654);
  EXPECT_EQ(window.GetAttribute(31), 9);
  EXPECT_EQ(window.EquipLooks[4].ItemId, 24000);
  EXPECT_EQ(window.EquipLooks[4].Attribute1, 0);  // without the look bytes
}

}  // namespace
