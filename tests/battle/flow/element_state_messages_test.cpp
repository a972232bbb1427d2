// The scene changes outside the round's actions, through the real
// dispatcher: buildings' animation states (53/22, 53/23), fighters' new
// looks (53/25) and the forced fallback (53/21).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/pattern.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/element_state_writers.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "tests/battle/command_fixture.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "world/scene_element.h"

namespace {

using fixtures::ElementAnimation;
using fixtures::FighterLookEntry;

constexpr uint16_t kWorn = 30010;
constexpr uint16_t kLookOwn = 30011;   // has looks for body kind 2
constexpr uint16_t kLookNone = 30012;  // look word 1000 for body kind 2

class SceneChangeMessages : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.BattleRole = 1;
    namespace itf = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout);
    // Look numbers of parts 1..4 in body column 2, 9 digits each.
    const auto item = [&](uint16_t id, uint16_t lookWord2, int32_t base) {
      fixtures::TableRecord& r = items.Add().U16(itf::Id, id).U16(itf::LookWord2, lookWord2);
      for (int32_t part = 1; part <= 4; ++part)
        r.I32(size_t(itf::ValueBlock + 16 * (part - 1) + 4), base + part);
    };
    item(kWorn, 0, 100200300);
    item(kLookOwn, 7, 700800900);
    item(kLookNone, 1000, 500500500);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
  }
  void TearDown() override {
    CloseFightField();
    SwmData = nullptr;
    ItemTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Buildings 1..count, each a one-frame element in mode 0.
  TFightField& Buildings(uint16_t count) {
    TFightField& field = builder_.Open();
    field.ElementCount = count;
    for (uint16_t i = 1; i <= count; ++i) {
      field.Elements[i] = std::make_unique<TFieldElement>();
      field.Elements[i]->CurrentFrame = 2;
    }
    return field;
  }
  TFightHum& Fighter(int32_t slot, int32_t x) {
    TFightHum& f = builder_.Place({.Slot = slot, .Id = 800u + uint32_t(slot), .X = x, .Y = 10});
    f.BodyType = 2;
    f.PattDigits.fill(4);
    return f;
  }

  nettest::NetSession net_{RegisterRoundMessages};
  fixtures::FightFieldBuilder builder_;
  TPlayer me_;
  TFightManage manage_;
  TFItem items_;
};

TEST_F(SceneChangeMessages, AnElementTakesItsModeFramesAndShownFrame) {
  struct Case {
    ElementAnimation state;
    uint8_t mode, frames, frame;  // the element after it
  };
  // Frame count 0 counts as 1; mode 1 shows the last frame, 2 and 3 start
  // over; element 0, one past the count and a mode above 5 change nothing.
  for (const Case c :
       {Case{{1, 1, 0}, 1, 1, 1}, Case{{1, 1, 3}, 1, 3, 3}, Case{{1, 2, 4}, 2, 4, 1},
        Case{{1, 3, 4}, 3, 4, 1}, Case{{1, 0, 3}, 0, 3, 2}, Case{{1, 5, 2}, 5, 2, 2},
        Case{{1, 6, 3}, 0, 1, 2}, Case{{3, 1, 3}, 0, 1, 2}, Case{{0, 1, 3}, 0, 1, 2}}) {
    TFightField& field = Buildings(2);
    Receive(fixtures::ElementAnimationBody(c.state));
    const TFieldElement& e = *field.Elements[1];
    EXPECT_EQ(std::tuple(e.AnimMode, e.FrameCount, e.CurrentFrame),
              std::tuple(c.mode, c.frames, c.frame))
        << int(c.state.Element) << "/" << int(c.state.Mode) << "/" << int(c.state.Frames);
    CloseFightField();
  }
  // Cut short, or without a field, nothing happens.
  TFightField& field = Buildings(1);
  Receive(fixtures::ElementAnimationBody({1, 1, 3}, 4));
  EXPECT_EQ(field.Elements[1]->FrameCount, 1);
  CloseFightField();
  Receive(fixtures::ElementAnimationBody({1, 1, 3}));
}

TEST_F(SceneChangeMessages, EachListedElementIsSetOnItsOwn) {
  TFightField& field = Buildings(3);
  // Element 0 and an unknown mode are skipped, the rest applied; the count
  // says more than the body holds.
  Receive(fixtures::ElementAnimationsBody(
      6, {{0, 1, 3}, {1, 1, 3}, {2, 9, 2}, {3, 3, 4}, {2, 1, 2}}, 2 + 5 * 3 - 1));
  EXPECT_EQ(std::tuple(field.Elements[1]->AnimMode, field.Elements[1]->CurrentFrame,
                       field.Elements[2]->AnimMode, field.Elements[3]->AnimMode,
                       field.Elements[3]->FrameCount),
            std::tuple(uint8_t(1), uint8_t(3), uint8_t(0), uint8_t(3), uint8_t(4)));
  Receive(fixtures::ElementAnimationsBody(0, {{1, 0, 1}}));
  EXPECT_EQ(field.Elements[1]->AnimMode, 1) << "a count of 0 reads no entry";
}

TEST_F(SceneChangeMessages, ListedFightersTakeTheirNewLooks) {
  TFightHum& a = Fighter(2, 10);
  TFightHum& b = Fighter(3, 12);
  FighterLookEntry e1{.X = 10, .Y = 10, .BodyKind = 2, .Values = {9, 8, 7}};
  e1.PartOneLook = 123456789;
  e1.PartFiveLook = 987654321;
  e1.Worn[0] = {kWorn, kLookOwn};   // the look item's own looks
  e1.Worn[2] = {kWorn, kLookNone};  // no look for body 2: the worn item's
  e1.Worn[4] = {0, 55};             // nothing worn: the digits stay
  e1.RobotId = 4321;
  FighterLookEntry e2{.X = 12, .Y = 10, .BodyKind = 3};
  Receive(fixtures::FighterLooksBody(2, {e1, e2}));

  TPattDigits want;
  want.fill(4);
  SeparatePatt(want, 123456789, 1, 255);
  SeparatePatt(want, 987654321, 5, 255);
  for (int32_t part = 1; part <= 4; ++part) {
    SeparatePatt(want, 700800900 + part, part, 1);
    SeparatePatt(want, 100200300 + part, part, 3);
  }
  EXPECT_EQ(a.PattDigits, want);
  EXPECT_EQ(std::tuple(a.BodyType, a.BodyPicture, a.LookVariant, a.HeadPicture, a.FRobotId),
            std::tuple(uint8_t(2), uint16_t(9), uint8_t(8), int16_t(7), uint16_t(4321)));
  EXPECT_EQ(std::tuple(a.EquipLooks[1].ItemId, a.EquipLooks[1].LookItemId, a.EquipLooks[5].ItemId,
                       a.EquipLooks[5].LookItemId),
            std::tuple(kWorn, kLookOwn, uint16_t(0), uint16_t(55)));
  TFightField& field = *FightField();
  EXPECT_EQ(std::tuple(field.TurnCounter, field.LookFighterSlots[1], field.LookFighterSlots[2],
                       field.TurnValues[2], field.TurnValues[3]),
            std::tuple(uint8_t(2), uint8_t(2), uint8_t(3), uint8_t(1), uint8_t(2)));
  EXPECT_TRUE(field.IsFighterTurnReady(2));
  EXPECT_EQ(b.BodyType, 3);

  // A later message of one entry leaves entry 2's fighter unreplaced; one of
  // none leaves nobody replaced, though the looks stay.
  Receive(fixtures::FighterLooksBody(1, {FighterLookEntry{.X = 30, .Y = 30}}));
  EXPECT_TRUE(field.IsFighterTurnReady(2));
  EXPECT_FALSE(field.IsFighterTurnReady(3));
  Receive(fixtures::FighterLooksBody(0, {}));
  EXPECT_FALSE(field.IsFighterTurnReady(2));
  EXPECT_EQ(a.FRobotId, 4321);
  // A fresh fighter in the slot has no replaced look.
  Receive(fixtures::FighterLooksBody(3, {}));
  field.RemoveFighter(2);
  field.Fighter(2)->FShown = 1;
  EXPECT_FALSE(field.IsFighterTurnReady(2));
}

TEST_F(SceneChangeMessages, TheFailingEntryEndsTheMessageWithEarlierOnesKept) {
  std::vector<TFightHum*> f;
  for (int32_t i = 0; i < 6; ++i)
    f.push_back(&Fighter(2 + i, 10 + 2 * i));
  const auto entry = [](int32_t i, uint8_t body) {
    FighterLookEntry e{.X = uint8_t(10 + 2 * i), .Y = 10, .BodyKind = body};
    e.RobotId = uint16_t(100 + i);
    return e;
  };
  // Six entries, all on fighters: the fifth has no place and the sixth is
  // never read.
  std::vector<FighterLookEntry> six;
  for (int32_t i = 0; i < 6; ++i)
    six.push_back(entry(i, 2));
  Receive(fixtures::FighterLooksBody(6, six));
  TFightField& field = *FightField();
  EXPECT_EQ(field.TurnCounter, 6);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(f[size_t(i)]->FRobotId, i < 4 ? 100 + i : 0) << i;

  // A worn item on a body kind outside 1..4 stops at that position: its ids
  // are kept, the later positions and entries are not.
  FighterLookEntry odd = entry(0, 5);
  odd.RobotId = 999;
  odd.Worn[1] = {kWorn, 0};
  odd.Worn[2] = {kWorn, 0};
  FighterLookEntry later = entry(1, 2);
  later.RobotId = 777;
  Receive(fixtures::FighterLooksBody(2, {odd, later}));
  EXPECT_EQ(std::tuple(f[0]->BodyType, f[0]->EquipLooks[2].ItemId, f[0]->EquipLooks[3].ItemId,
                       f[0]->FRobotId, f[1]->FRobotId, field.TurnCounter),
            std::tuple(uint8_t(5), kWorn, uint16_t(0), uint16_t(100), uint16_t(101), uint8_t(2)));

  // An entry cut short, on no fighter or off the grid changes nothing and
  // the next is read.
  FighterLookEntry off = entry(0, 2);
  off.X = 60;
  FighterLookEntry empty = entry(0, 2);
  empty.X = 40;
  FighterLookEntry third = entry(2, 2);
  third.RobotId = 333;
  Receive(fixtures::FighterLooksBody(3, {off, empty, third}));
  EXPECT_EQ(std::tuple(f[2]->FRobotId, field.LookFighterSlots[1], field.LookFighterSlots[3]),
            std::tuple(uint16_t(333), uint8_t(2), uint8_t(4)));
  Receive(fixtures::FighterLooksBody(1, {entry(3, 2)}, 2 + 43));
  EXPECT_EQ(f[3]->FRobotId, 103);
}

class ForcedFallback : public CommandTest {};

TEST_F(ForcedFallback, TheFighterOnTheCellFallsBackAsIfCommanded) {
  Player();
  TFightHum& e = Enemy(2, Away(4));
  const auto receive = [&](const std::string& body) {
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  };
  // An empty cell, a cell off the grid or a short body do nothing.
  receive(fixtures::ForcedFallbackBody(Away(6).X, Away(6).Y));
  receive(fixtures::ForcedFallbackBody(51, 3));
  receive(fixtures::ForcedFallbackBody(e.FCellX, e.FCellY, 3));
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  EXPECT_EQ(FightField()->CommandedSlot, 1);
  // Whoever's fighter stands there, the server decides: it commands the
  // fallback skill from its own cell.
  receive(fixtures::ForcedFallbackBody(e.FCellX, e.FCellY));
  EXPECT_EQ(e.FHasMoved2, 1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].substr(0, 4), nettest::B({50, 1, e.FCellX, e.FCellY}));
  EXPECT_EQ(Sent()[0].substr(6, 2), nettest::B({0x75, 0xEA})) << "skill 60021";
  // Outside a battle nothing happens.
  net_->ClearSent();
  player_.BattleRole = 0;
  e.FHasMoved2 = 0;
  receive(fixtures::ForcedFallbackBody(e.FCellX, e.FCellY));
  EXPECT_EQ(std::tuple(Sent().size(), e.FHasMoved2), std::tuple(size_t(0), uint8_t(0)));
}

}  // namespace
