// What the manager and the battle replies do while a battle field stands:
// the replies that need the field, the hovered fighter's kind and whose
// status bar the frame draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/fighter_lookups.h"
#include "battle/flow/hover_fighter_info.h"
#include "battle/rules/battle_grid.h"
#include "fixtures/frame_writer.h"
#include "graphics/mouse_info.h"
#include "hud/chat_input_bar.h"
#include "player/player.h"
#include "tests/actors/actor_world.h"
#include "tests/support/net_session.h"

namespace {

// Fixture that points the game's globals at its own player, manager and mouse, then lets each test
// open a field, place fighters and feed in replies. No field stands until Open is called, which
// lets a test check the same call with and without one.
class FieldFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Install();
    LocalPlayer = &me_;
    // Role 1 is the starting point; tests change it where the role decides the outcome, as with
    // the castle reply, which role 0 ignores.
    me_.BattleRole = 1;
    FightManage = &manage_;
    MouseInfo = &mouse_;
  }
  void TearDown() override {
    // The field is closed while the player and manager it may refer to are still installed. The
    // pointers are then cleared because their targets belong to the fixture or to a single test.
    CloseFightField();
    InputBar = nullptr;
    MouseInfo = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    actortest::ActorWorld::Remove();
  }
  // A fixedView of 1 selects the hover mode, where the manager's hovered slot counts; with 0 the
  // fighter under the mouse counts.
  TFightField& Open(uint8_t fixedView) {
    TFightField* field = OpenFightField(0, fixedView, 0);
    EXPECT_TRUE(field);
    return *field;
  }
  // A shown fighter of a kind standing on a cell.
  static TFightHum& Place(TFightField& field, uint8_t slot, uint8_t kind, int32_t x, int32_t y) {
    TFightHum& f = *field.Fighter(slot);
    f.FShown = 1;
    f.Kind = kind;
    // Ids follow the slot, so the fighter in slot 4 is found later by id 904.
    f.CharId = 900 + slot;
    field.MarkFighterCells(slot, x, y);
    return f;
  }
  // The mouse over a cell of the field.
  void MouseOn(const TFightField& field, int32_t x, int32_t y) {
    const TFieldPixel p = BattleCellToScreen(x, y);
    // The offset of 50, 25 moves from the cell's origin to a point inside it. The camera is
    // subtracted to get a mouse position and added back in the check, so the helper holds for any
    // camera position.
    mouse_.x = p.X + 50 - field.CameraX;
    mouse_.y = p.Y + 25 - field.CameraY;
    ASSERT_EQ(ScreenToBattleCell(mouse_.x + field.CameraX, mouse_.y + field.CameraY),
              (TBattleCell{x, y}));
  }
  void Receive(const std::string& body) {
    // The first byte is the major number; the dispatcher takes the rest, starting with the minor,
    // as the body.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  nettest::NetSession net_{RegisterBattleMessages};
  actortest::ActorWorld world_;
  TPlayer me_;
  TFightManage manage_;
  TMouseInfo mouse_;
};

TEST_F(FieldFlow, RepliesThatNeedTheFieldActOnlyWhileOneStands) {
  TFq_InputBar bar;
  InputBar = &bar;
  bar.SlideOpen = true;
  bar.SlideStepNo = 0;
  // The same four messages and one direct call run first without a field and later with one, so
  // any difference comes from the field alone.
  const auto replies = [this] {
    Receive(nettest::B({11, 12, 1}));
    Receive(nettest::B({11, 21, 2, 1, 3, 4}));
    Receive(nettest::B({11, 248, 1}));
    Receive(fixtures::BodyWriter(11, 24).u16(0x1234).take());
    OnAutoPlayGranted();
  };
  replies();
  EXPECT_EQ(bar.SlideStepNo, 0);  // the bar's slide is left alone outside battle

  TFightField& field = Open(0);
  // Its cell 3, 4 is the pair that ends the 11, 21 reply.
  TFightHum& shattered = Place(field, 5, 3, 3, 4);
  field.WinTexts = {"Kill Foe"};
  field.LoseTexts = {"All Players Killed"};
  me_.BattleRole = 0;
  Receive(fixtures::BodyWriter(11, 24).u16(0x1234).take());
  EXPECT_EQ(field.CastleJoinRef, 0);  // no battle role: not taken
  me_.BattleRole = 1;
  replies();
  EXPECT_EQ(field.ActingSide, 1);
  EXPECT_EQ(shattered.FSplinterFrame, 6);
  EXPECT_EQ(field.ResultShowing, 1);
  EXPECT_EQ(field.CastleJoinRef, 0x1234);
  EXPECT_EQ(field.AutoInEffect, 1);
  // The remembered slide is dropped, so the bar opens again from its start.
  EXPECT_TRUE(bar.SlideOpen);
  EXPECT_EQ(bar.SlideStepNo, 1);
  // A cut castle number reads as 0.
  Receive(nettest::B({11, 24, 7}));
  // One byte is too short for the 16-bit number, and the resulting 0 replaces the 0x1234 stored
  // before.
  EXPECT_EQ(field.CastleJoinRef, 0);
}

TEST_F(FieldFlow, TheHoveredAndSelectedFightersCarryTheirKind) {
  TFightField& field = Open(0);
  Place(field, 5, 3, 10, 20);
  manage_.SetHoverFighter(5);
  EXPECT_EQ(manage_.FHoverKind, 3);
  manage_.SetHoverFighter(120);  // beyond the slots: the kind stays
  EXPECT_EQ(manage_.FHoverSlot, 120);
  EXPECT_EQ(manage_.FHoverKind, 3);
  // A negative slot clears the kind but leaves the slot number at 120, so FHoverSlot alone does
  // not tell whether a fighter is hovered.
  manage_.SetHoverFighter(-1);
  EXPECT_EQ(manage_.FHoverKind, 0);
  EXPECT_EQ(manage_.FHoverSlot, 120);
  manage_.SetSelectedFighter(5);
  EXPECT_EQ(manage_.FSelectedKind, 3);
  // Selection differs from hovering here: a number beyond the slots resets the kind to 0 instead
  // of keeping the old one.
  manage_.SetSelectedFighter(300);
  EXPECT_EQ(manage_.FSelectedKind, 0);
}

TEST_F(FieldFlow, WithoutTheHoverModeTheFighterUnderTheMouseGetsTheBar) {
  TFightField& field = Open(0);
  TFightHum& fighter = Place(field, 5, 3, 10, 20);
  MouseOn(field, 10, 20);
  EXPECT_EQ(HoverInfoSlot(), 5);
  // A fighter with a pending move gets no bar, and neither does one that is not shown, even with
  // the mouse on its cell.
  fighter.FMovePending = 1;
  EXPECT_EQ(HoverInfoSlot(), 0);
  fighter.FMovePending = 0;
  fighter.FShown = 0;
  EXPECT_EQ(HoverInfoSlot(), 0);
  fighter.FShown = 1;
  MouseOn(field, 11, 20);
  EXPECT_EQ(HoverInfoSlot(), 0);
  mouse_.x = -5000;  // off the grid
  EXPECT_EQ(HoverInfoSlot(), 0);
  EXPECT_NO_THROW(DrawHoverFighterInfo());
}

TEST_F(FieldFlow, WithTheHoverModeTheHoveredFighterGetsTheBarWhileTheRoundAllows) {
  TFightField& field = Open(1);
  Place(field, 7, 2, 12, 30);
  manage_.SetHoverFighter(7);
  struct Case {
    uint8_t Role;
    uint8_t RoundStarted;
    int8_t Countdown;
    int32_t Expected;
  };
  // Role 4 sees the bar at any time. Role 1 needs a started round or a running countdown: -1 with
  // no round gives 0, while 20 gives slot 7.
  for (const Case c :
       {Case{4, 0, -1, 7}, Case{1, 0, -1, 0}, Case{1, 1, -1, 7}, Case{1, 0, 20, 7}}) {
    me_.BattleRole = c.Role;
    field.RoundStarted = c.RoundStarted;
    field.CommandCountdown = c.Countdown;
    EXPECT_EQ(HoverInfoSlot(), c.Expected)
        << int(c.Role) << " " << int(c.RoundStarted) << " " << int(c.Countdown);
  }
  manage_.SetHoverFighter(0);
  EXPECT_EQ(HoverInfoSlot(), 0);
  manage_.SetHoverFighter(8);  // a slot without a shown fighter
  EXPECT_EQ(HoverInfoSlot(), 0);
}

TEST_F(FieldFlow, SlotLookUpsScanTheShownFighters) {
  EXPECT_EQ(FirstFreeSlot(), 0);  // no field
  EXPECT_FALSE(AnyFighterFlagged());
  TFightField& field = Open(0);
  EXPECT_EQ(FirstFreeSlot(), 1);
  Place(field, 1, 1, 10, 20);
  Place(field, 2, 3, 12, 20);
  // The scan for flagged fighters ends at the first free slot, here 3, so the flag on slot 4 goes
  // unseen while the one set on slot 2 below is found.
  Place(field, 4, 3, 14, 20).FActing = 1;  // beyond the first gap
  EXPECT_EQ(FirstFreeSlot(), 3);
  EXPECT_FALSE(AnyFighterFlagged());
  field.Fighter(2)->FActing = 1;
  EXPECT_TRUE(AnyFighterFlagged());
  for (int32_t slot = 1; slot <= 100; ++slot)
    field.Fighter(slot)->FShown = 1;
  // With all 100 slots shown, 0 means none is free; it is the same answer as without a field,
  // because slots count from 1.
  EXPECT_EQ(FirstFreeSlot(), 0);

  field.Fighter(4)->FFaceWord = 6;
  struct Case {
    uint32_t Id;
    uint8_t Kind;
    uint16_t Word;
    uint8_t Role;
    int32_t Expected;
  };
  // Id, kind and face word must all match: word 0 or kind 2 misses the fighter in slot 4. Role 0
  // finds nothing even when all three agree.
  for (const Case c : {Case{904, 3, 6, 1, 4}, Case{904, 3, 0, 1, 0}, Case{904, 2, 6, 1, 0},
                       Case{904, 3, 6, 0, 0}, Case{904, 3, 6, 4, 4}}) {
    me_.BattleRole = c.Role;
    EXPECT_EQ(FindFighter(c.Id, c.Kind, c.Word), c.Expected)
        << c.Id << " " << int(c.Kind) << " " << c.Word << " role " << int(c.Role);
  }
}

}  // namespace
