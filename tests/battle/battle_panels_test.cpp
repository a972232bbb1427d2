// The battle panels beside the status panel: the partner panel (bars, EXP,
// hints, the click that hands over the command), the partner mini panel
// (bars, the cage, the loyalty tint, a maximum of 0 ending the drawing) and
// the team heads (bars, icons, the leave question, the whisper double
// click), drawn with the sample installation's pictures.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/field/fight_field_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/round_messages.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/mini_pet_info.h"
#include "battle/ui/partner_panel.h"
#include "battle/ui/team_head.h"
#include "data/calculator.h"
#include "data/formula_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/sample_actor_pictures.h"
#include "fixtures/sample_battle_panels.h"
#include "fixtures/sample_screens.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_status.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace {

namespace NF = tables::npc_field;

// The sample's colours as the frame holds them.
const uint16_t kRail = P565(30, 25, 25);
const uint16_t kHp = P565(220, 40, 40);
const uint16_t kPow2 = P565(230, 150, 40);
const uint16_t kPow3 = P565(170, 60, 220);
const uint16_t kExp = P565(230, 200, 40);
// This is the same value as kHp, so the counts tell the two HP bars apart by the row and x range
// they read, not by colour.
const uint16_t kMiniHp = P565(220, 40, 40);
const uint16_t kMiniSp = P565(50, 110, 230);

// Records each figure the panels draw.
class RoleRecorder : public TRoleDrawer {
 public:
  struct Call {
    std::string Set;
    int32_t Picture;
    int32_t Tint;
    int32_t X, Y;
  };
  // Nothing is drawn into the frame here, so a figure never adds pixels to the bar counts or to
  // the golden images; tests look at Calls instead. Returning the same answer for each figure
  // keeps the panels' path the same.
  bool DrawRole(std::string_view set, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t, uint8_t, uint8_t, int32_t, int32_t tint, int32_t, int32_t) override {
    // The position is copied from the actor during the call, so a panel has to place its figure
    // before it asks for the drawing.
    Calls.push_back({std::string(set), picture, tint, actor.ScreenX, actor.ScreenY});
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  std::vector<Call> Calls;
};

// The panels read their player, mouse, calculator and NPC table through globals. SetUp points
// those at this fixture's members and TearDown takes them back before the members are destroyed.
// Tests choose between a battle, through OpenBattle, and a player outside one by setting
// BattleRole to 0.
class BattlePanelsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // TearDown deletes whatever SendQueue points to at that time, so a test that lets something
    // else replace the queue must put this one back.
    SendQueue = new StringQueue();
    LocalPlayer = &player_;
    MouseInfo = &mouse_;
    // The mouse starts far outside the 800 x 600 frame, so no tip or hover shows until a test
    // moves it.
    mouse_.x = mouse_.y = -1000;
    Calculator = &calc_;
    SetRoleDrawer(&roles_);
    // The id 900 ties the tests together: the own fighter carries it, the partner names it as
    // owner, and the leave button compares it with the mission owner.
    player_.Id = 900;
    player_.BattleRole = 1;
    for (const fixtures::NamedPicture& p : fixtures::SampleBattlePanelPictures())
      Add(p);
    for (const fixtures::NamedPicture& p : fixtures::SampleBattleTurnPictures())
      if (p.Name == "icon_rail2" || p.Name == "icon_HP2" || p.Name == "icon_SP2") Add(p);

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // These figure numbers come back as RoleRecorder pictures: a partner with id 7002 is expected
    // to draw 3101, and one transformed into 7100 draws 3105.
    npcs.Add().U16(NF::Id, 7002).U16(NF::SmallFigure, 3101);
    npcs.Add().U16(NF::Id, 7100).U16(NF::SmallFigure, 3105);  // a look NPC
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;

    bar_ = std::make_unique<TGY_BattleMainForm>();
    BattleMainForm = bar_.get();
  }
  void TearDown() override {
    // The form goes first, while the player, the mouse and the tables it was built among are still
    // reachable through the globals.
    bar_.reset();
    NpcTable = nullptr;
    SetRoleDrawer(nullptr);
    Calculator = nullptr;
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }
  void Add(const fixtures::NamedPicture& p) {
    PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  }
  // A battle: the player in slot 1, a partner in slot 2, two NPCs.
  void OpenBattle() {
    TFightField& field = builder_.Open();
    // Side 2 is the side given to slots 1 and 2 below; slots 3 and 4 stand on side 1.
    field.PlayerSide = 2;
    field.CommandCountdown = 30;
    own_ = &builder_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 2, .X = 20, .Y = 50});
    // Owner 900 equals player_.Id, which makes this fighter the player's own partner; the click
    // test changes it to 901 to get a stranger's.
    partner_ = &builder_.Place(
        {.Slot = 2, .Id = 7002, .Kind = 24, .Side = 2, .X = 22, .Y = 50, .Owner = 900});
    builder_.Place({.Slot = 3, .Id = 8001, .Kind = 3, .Side = 1, .X = 30, .Y = 50});
    builder_.Place({.Slot = 4, .Id = 8002, .Kind = 3, .Side = 1, .X = 32, .Y = 50});
    // Attribute 205 is the HP maximum, 26 and 206 are SP and its maximum, and 35 is the level. The
    // HP itself, 25, is left to the tests that need it.
    for (TFightHum* f : {own_, partner_}) {
      f->FSlot = uint8_t(f == own_ ? 1 : 2);
      f->StoreAttribute(205, 100);
      f->StoreAttribute(26, 50);
      f->StoreAttribute(206, 100);
      f->StoreAttribute(35, 12);
    }
  }
  // Painting only adds to the frame, so a test that paints more than once clears it in between;
  // otherwise a longer bar from the previous row would still be counted. The value 0 also serves
  // as "nothing was drawn here".
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // How many pixels of the colour the row holds between x0 and x1.
  static int32_t Count(int32_t y, int32_t x0, int32_t x1, uint16_t colour) {
    // The pixel at x1 is not read: 134 to 180 looks at 46 pixels. That is wider than the 40-pixel
    // bars on purpose of the check, so a bar running a few pixels too far changes the count.
    int32_t n = 0;
    for (int32_t x = x0; x < x1; ++x)
      if (Fb(x, y) == colour) ++n;
    return n;
  }
  // The pixels come out row by row from the top left, w * h of them, which is the layout the width
  // and height handed to CheckGolden describe.
  std::vector<uint16_t> Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    std::vector<uint16_t> out;
    for (int32_t yy = y; yy < y + h; ++yy)
      for (int32_t xx = x; xx < x + w; ++xx)
        out.push_back(Fb(xx, yy));
    return out;
  }

  TPlayer player_;
  TMouseInfo mouse_;
  TCalculator calc_;
  TFNpc npcTable_;
  RoleRecorder roles_;
  fixtures::FightFieldBuilder builder_;
  std::unique_ptr<TGY_BattleMainForm> bar_;
  // Both stay null until OpenBattle sets them, and builder_ keeps the fighters they point to. A
  // test that skips OpenBattle must not touch them.
  TFightHum* own_ = nullptr;
  TFightHum* partner_ = nullptr;
  TFq_HInputDevice device_;
};

// --- Partner panel ------------------------------------------------------------

TEST_F(BattlePanelsTest, PartnerPanelBarsFollowTheirShares) {
  OpenBattle();
  THv_BattleNpcForm& panel = *bar_->FPartnerPanels[2];
  // The place in FPartnerPanels does not decide the fighter: other tests give entry 12 the slot 1
  // and entry 1 the slot 2.
  panel.FFighterSlot = 2;
  panel.SetPosition(100, 200);
  panel.Visible = true;
  bar_->Visible = true;
  struct Case {
    const char* Name;
    int32_t Hp, MaxHp, Power;
    int32_t HpPixels, Pow2Pixels, Pow3Pixels;
  };
  // The bars are 40 pixels wide, so HP 50 of 100 gives 20 and HP 250 of 100 is held at 40. In the
  // row with a maximum of 0 the power bar is still drawn in full, because here a missing maximum
  // empties the HP bar alone; the mini panel stops drawing in that case.
  const Case cases[] = {
      {"half", 50, 100, 50, 20, 20, 0},
      {"HP 0 shows the rail only", 0, 100, 0, 0, 0, 0},
      {"a maximum of 0 shows the rail only", 30, 0, 100, 0, 40, 0},
      {"HP above the maximum stops at the picture", 250, 100, 100, 40, 40, 0},
      // Half of the second bar covers half of the full first one.
      {"power 150: a full bar and half of the second", 100, 100, 150, 40, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    partner_->StoreAttribute(25, c.Hp);
    partner_->StoreAttribute(205, c.MaxHp);
    partner_->StoreAttribute(66, c.Power);
    Clear();
    panel.Paint();
    EXPECT_EQ(Count(202, 134, 180, kHp), c.HpPixels);
    // Rail and HP colour share the same 40 pixels, so what the HP does not cover must show as
    // rail. This also proves the panel was painted when the HP count is 0.
    EXPECT_EQ(Count(202, 134, 180, kRail), 40 - c.HpPixels);
    EXPECT_EQ(Count(214, 134, 180, kPow2), c.Pow2Pixels);
    EXPECT_EQ(Count(214, 134, 180, kPow3), c.Pow3Pixels);
  }
}

TEST_F(BattlePanelsTest, PartnerPanelExpTextPassesAHundredWhileTheBarStops) {
  OpenBattle();
  // Curve 1, level 1: the level holds 62 EXP and the next one asks 79.
  player_.StoreAttribute(35, 1);
  player_.StoreAttribute(39, 1);
  // The level's own 62 are taken off first: 220 - 62 = 158, and 158 of 79 is 200 %. The values are
  // stored on player_, not on own_, whose level stays 12, so the expected tip also shows that the
  // panel of slot 1 takes its EXP from the player.
  player_.StoreAttribute(36, 62 + 158);
  THv_BattleNpcForm& panel = *bar_->FPartnerPanels[12];
  panel.FFighterSlot = 1;
  panel.SetPosition(15, 190);
  panel.Visible = true;
  Clear();
  panel.Paint();
  // The bar (from x + 2) stops at its 40 pixels; the text runs over it.
  EXPECT_EQ(Fb(15 + 2 + 39, 223), kExp) << "the EXP bar is full";
  // x = 57 is the first pixel past the bar, which covers 17 to 56.
  EXPECT_NE(Fb(15 + 2 + 40, 223), kExp);
  // The white "200" starts at x + 21: a third digit and then the sign.
  const auto lit = [&](int32_t x0) {
    // One text cell is 5 pixels wide and the rows 221 to 226 cover its height. Offsets 10 and 15
    // from the start of the text are therefore the third and the fourth cell; "99%" would leave
    // the fourth one dark.
    int32_t n = 0;
    for (int32_t y = 221; y < 227; ++y)
      n += Count(y, x0, x0 + 5, P565(250, 250, 250));
    return n;
  };
  EXPECT_GT(lit(15 + 21 + 10), 0) << "a third digit";
  EXPECT_GT(lit(15 + 21 + 15), 0) << "the per-cent sign after it";
  // The tip is worked out while painting, so the moved mouse takes effect only with another Paint.
  // The point lies 5 pixels right of and 32 below the panel's corner, on the EXP bar.
  mouse_.x = 20;
  mouse_.y = 222;
  panel.Paint();
  EXPECT_EQ(panel.TipShown, "Exp:158/79");
}

TEST_F(BattlePanelsTest, PartnerPanelOutsideBattleShowsThePetSlotOrOnlyItsBackground) {
  // Outside a battle FFighterSlot is looked up in the player's Pets instead of among the fighters.
  player_.BattleRole = 0;
  player_.Pets[3] = std::make_unique<TFollowNpc>(3, 0);
  TFollowNpc& pet = *player_.Pets[3];
  pet.CharId = 7002;
  pet.StoreAttribute(25, 10);
  pet.StoreAttribute(205, 40);
  THv_BattleNpcForm panel;
  panel.SetPosition(10, 195);
  panel.Visible = true;
  mouse_.x = 50;
  mouse_.y = 198;
  // Slot 3 holds a partner with HP 10 of 40, a quarter of the 40 pixels. Slot 11 holds none. Since
  // the same panel is painted for both, the second row also checks that the first one's tip does
  // not stay behind.
  for (const auto& [slot, tip] :
       std::vector<std::pair<uint32_t, std::string>>{{3, "HP:10/40"}, {11, ""}}) {
    SCOPED_TRACE(slot);
    panel.FFighterSlot = slot;
    Clear();
    panel.Paint();
    EXPECT_EQ(panel.TipShown, tip);
    EXPECT_EQ(Count(197, 44, 90, kHp), slot == 3 ? 10 : 0);
  }
}

// The status bar's own partner panel is a battle panel: under the bar for
// the partner out, hidden without one.
TEST_F(BattlePanelsTest, StatusBarPlacesItsPartnerPanelForThePartnerOut) {
  player_.BattleRole = 0;
  // The status bar builds its partner panel through this hook while it is being constructed, so
  // the hook has to be set before TFq_MainStatus is created below.
  MainStatusLinks().MakePartnerPanel = [](TFq_MainStatus& bar) -> TFq_panel* {
    return new THv_BattleNpcForm(&bar);
  };
  MainStatusLinks().ShowPartnerOnPanel = [](TFq_panel& p, uint8_t slot) {
    static_cast<THv_BattleNpcForm&>(p).FFighterSlot = slot;
  };
  {
    // The inner block ends the status bar's life, and with it the hooked panel's, before the links
    // are reset.
    TFq_MainStatus status;
    auto* panel = dynamic_cast<THv_BattleNpcForm*>(status.PartnerPanel);
    ASSERT_NE(panel, nullptr);
    player_.Pets[3] = std::make_unique<TFollowNpc>(3, 0);
    player_.Pets[3]->CharId = 7002;
    player_.CurrentPetSlot = 3;
    player_.CurrentPetId = 7002;
    status.DrawStatus(player_);
    EXPECT_TRUE(panel->Visible);
    EXPECT_EQ((TPoint{panel->Left, panel->Top}), (TPoint{12, 195}));
    EXPECT_EQ(panel->FFighterSlot, 3u);
    // Slot 0 means no partner is out. Pets[3] and CurrentPetId keep their values, so the current
    // slot alone is enough to hide the panel.
    player_.CurrentPetSlot = 0;
    status.DrawStatus(player_);
    EXPECT_FALSE(panel->Visible);
  }
  // The links are shared by the whole program; left set, they would reach into later tests.
  MainStatusLinks() = {};
}

TEST_F(BattlePanelsTest, PartnerPanelClickHandsOverTheCommandOnlyWhenAllowed) {
  OpenBattle();
  std::vector<std::string> shown;
  // Each timed message is kept as its text and its milliseconds in one string, so the rows compare
  // both at once, as in "Complete action first 1500".
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& t, int32_t ms) { shown.push_back(t + " " + std::to_string(ms)); }};
  TFightField& field = *FightField();
  THv_BattleNpcForm& panel = *bar_->FPartnerPanels[2];
  panel.FFighterSlot = 2;
  panel.Visible = true;
  struct Case {
    const char* Name;
    bool Auto, Moved;
    std::string Message;
    int32_t Commanded;
  };
  const Case cases[] = {
      {"on auto mode", true, false, "Character is on auto mode 1500", 1},
      {"the commanded fighter has moved", false, true, "Complete action first 1500", 1},
      {"allowed", false, false, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    shown.clear();
    // The auto mode set by an earlier row would otherwise still block the later ones.
    bar_->ClearMembers();
    // 24 is the Kind the partner was placed with and 0 is its FPetSlot, set in the next line; the
    // mode has to be stored for the same pair to concern this partner.
    if (c.Auto) bar_->SetMemberMode(24, 0, 3);
    partner_->FPetSlot = 0;
    // The move of the fighter now in command, slot 1, is what blocks the change, not that of the
    // partner being clicked.
    own_->FHasMoved = c.Moved ? 1 : 0;
    // The command goes back to slot 1 for each row, so a value of 2 afterwards can only come from
    // this click.
    field.CommandedSlot = 1;
    panel.Click();
    EXPECT_EQ(field.CommandedSlot, c.Commanded);
    EXPECT_EQ(shown,
              c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
  }
  // Another player's fighter: the bar shows it and nothing more.
  partner_->FOwnerId = 901;
  // The last row handed the command to slot 2, so it is reset. Auto mode and the move flag are
  // still as in the allowed row, which leaves the owner id as the only reason for the refusal.
  field.CommandedSlot = 1;
  shown.clear();
  panel.Click();
  EXPECT_EQ(field.CommandedSlot, 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(BattlePanelsTest, PartnerPanelMatchesGolden) {
  OpenBattle();
  partner_->StoreAttribute(25, 70);
  // Power 130 fills the first bar and puts the second one over its first 30 %, so the image holds
  // both colours.
  partner_->StoreAttribute(66, 130);
  partner_->FShownEffects.Count = 0;
  player_.Pets[4] = std::make_unique<TFollowNpc>(4, 0);
  player_.Pets[4]->CharId = 7002;
  player_.Pets[4]->StoreAttribute(35, 1);
  player_.Pets[4]->StoreAttribute(39, 1);
  // The partner's EXP comes from the player's Pets entry and not from the fighter: 102 less the
  // level's 62 leaves 40 of 79.
  player_.Pets[4]->StoreAttribute(36, 62 + 40);
  player_.BattleParty[1] = 4;
  THv_BattleNpcForm& panel = *bar_->FPartnerPanels[1];
  panel.FFighterSlot = 2;
  panel.SetPosition(15, 233);
  panel.Visible = true;
  Clear();
  panel.PaintTree(device_);
  // An empty string is the sign of a match; otherwise the text returned becomes part of the
  // failure output. The crop keeps a margin around the panel, whose corner is at (15, 233).
  EXPECT_EQ("", fixtures::CheckGolden("tests/battle/golden/partner_panel.png",
                                      Crop(5, 220, 100, 50), 100, 50));
}

// --- Mini panel ------------------------------------------------------------------

TEST_F(BattlePanelsTest, MiniPanelFigureCageAndLoyaltyTint) {
  OpenBattle();
  TGy_MiniPetInfo& mini = *bar_->FMiniPetPanels[6];
  // FSource picks where FIndex is looked up: 0 is the player's Pets, 1 a fighter slot, 2 an inn
  // entry and 5 a battle organisation row. With 0 the running battle does not matter to the
  // figure.
  mini.FSource = 0;
  mini.FIndex = 3;
  mini.SetPosition(200, 100);
  mini.Visible = true;
  player_.Pets[3] = std::make_unique<TFollowNpc>(3, 0);
  TFollowNpc& pet = *player_.Pets[3];
  pet.CharId = 7002;
  // An HP maximum of 0 would end the drawing early, so the partner gets a real one.
  pet.StoreAttribute(205, 100);
  pet.StoreAttribute(206, 100);
  struct Case {
    const char* Name;
    int32_t Loyalty;
    bool Caged;
    uint16_t Look;
    int32_t Figures, Picture, Tint;
  };
  // The tint 1717986918 is 0x66666666 and belongs to loyalty 0; a loyalty of 5 gives no tint. The
  // look NPC 7100 replaces the picture of 7002, and a caged partner draws no figure at all.
  const Case cases[] = {
      {"loyal", 5, false, 0, 1, 3101, 0},
      {"loyalty 0", 0, false, 0, 1, 3101, 1717986918},
      {"a look NPC", 5, false, 7100, 1, 3105, 0},
      {"caged", 5, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    pet.StoreAttribute(65, c.Loyalty);
    pet.Caged = c.Caged ? 1 : 0;
    pet.TransformNpcId = c.Look;
    roles_.Calls.clear();
    mini.DrawInfo();
    ASSERT_EQ(int32_t(roles_.Calls.size()), c.Figures);
    // With no call recorded there is no Calls[0] to read; the size was already checked by the
    // ASSERT, which ends the test on a mismatch.
    if (c.Figures == 0) continue;
    EXPECT_EQ(roles_.Calls[0].Picture, c.Picture);
    EXPECT_EQ(roles_.Calls[0].Tint, c.Tint);
    EXPECT_EQ(roles_.Calls[0].X, 200 + 5 + 6);
    EXPECT_EQ(roles_.Calls[0].Y, 100 + 0 - 6);
  }
}

TEST_F(BattlePanelsTest, MiniPanelBarsAndAZeroMaximumEndingTheDrawing) {
  OpenBattle();
  TGy_MiniPetInfo mini;
  mini.FSource = 1;
  mini.FIndex = 2;
  mini.SetPosition(300, 300);
  mini.Visible = true;
  // The HP bar (30 px) at part 2: (300 + 25 + 14, 300 + 12); SP at y 320.
  struct Case {
    const char* Name;
    int32_t Hp, MaxHp;
    int32_t HpPixels, SpPixels;
  };
  // 33 % of 30 pixels is 9.9, cut down to 9. SP is 50 of 100 in each row, so its 15 pixels vanish
  // in the last row only because the drawing ended before it got there.
  const Case cases[] = {
      {"a third", 33, 100, 9, 15},  // ceil(33 %) of 30 px, SP 50 of 100
      {"HP above the maximum: a full bar", 150, 100, 30, 15},
      {"HP 0: an empty bar", 0, 100, 0, 15},
      {"a maximum of 0 ends the drawing after the HP frame", 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    partner_->StoreAttribute(25, c.Hp);
    partner_->StoreAttribute(205, c.MaxHp);
    Clear();
    mini.DrawInfo();
    EXPECT_EQ(Count(312, 330, 380, kMiniHp), c.HpPixels);
    EXPECT_EQ(Count(320, 330, 380, kMiniSp), c.SpPixels);
    // Row 311 is the frame's line just above the bar's row 312, so it shows that the drawing began
    // even where both bars are empty.
    EXPECT_GT(Count(311, 330, 380, P565(150, 135, 100)), 0) << "the HP frame is drawn";
  }
  // A hidden panel draws nothing.
  partner_->StoreAttribute(205, 100);
  // The maximum is back at 100 first, so being hidden is the only thing left that can keep the
  // frame away. DrawInfo is called directly, which means it has to check Visible itself.
  mini.Visible = false;
  Clear();
  mini.DrawInfo();
  EXPECT_EQ(Count(312, 330, 380, kMiniHp), 0);
  EXPECT_EQ(Count(311, 330, 380, P565(150, 135, 100)), 0) << "not even the HP frame";
  mini.Visible = true;
  // An entry that cannot be read still draws the frames, except a battle
  // organisation row outside 1..10, which ends the drawing at once.
  for (const auto& [source, index, frames] :
       std::vector<std::tuple<uint8_t, uint8_t, bool>>{{1, 150, true}, {5, 11, false}}) {
    SCOPED_TRACE(int(source));
    // No fighter stands in slot 150, yet the frames appear; row 11 lies just past the last valid
    // organisation row and leaves nothing.
    mini.FSource = source;
    mini.FIndex = index;
    Clear();
    mini.DrawInfo();
    EXPECT_EQ(Count(311, 330, 380, P565(150, 135, 100)) > 0, frames);
  }
  mini.FSource = 1;
  mini.FIndex = 2;
  // Hidden level and bars.
  mini.FPartsOrigin = {0, 0};
  // HP is still 10, so a drawn bar would show 3 pixels. The count starts at x 300 instead of 330,
  // which would also catch a bar drawn without the origin's shift, at 300 + 14.
  partner_->StoreAttribute(205, 100);
  Clear();
  mini.DrawInfo();
  EXPECT_EQ(Count(312, 300, 380, kMiniHp), 0);
}

TEST_F(BattlePanelsTest, MiniPanelMatchesGolden) {
  OpenBattle();
  partner_->StoreAttribute(25, 64);
  partner_->StoreAttribute(35, 125);  // three digits, 5 pixels apart
  TGy_MiniPetInfo& mini = *bar_->FMiniPetPanels[1];
  mini.FSource = 1;
  mini.FIndex = 2;
  mini.SetPosition(20, 40);
  mini.Visible = true;
  Clear();
  mini.PaintTree(device_);
  EXPECT_EQ("", fixtures::CheckGolden("tests/battle/golden/mini_pet_panel.png", Crop(5, 30, 90, 40),
                                      90, 40));
}

// On the status bar the mini panel adds the EXP bar, its per cent and the
// "Exp:" tip over the bar's left part, outside battles and while watching.
TEST_F(BattlePanelsTest, MiniPanelOnTheStatusBarShowsTheExpBarAndItsTip) {
  player_.Pets[3] = std::make_unique<TFollowNpc>(3, 0);
  TFollowNpc& pet = *player_.Pets[3];
  pet.CharId = 7002;
  pet.StoreAttribute(205, 100);
  pet.StoreAttribute(206, 100);
  // Curve 1, level 1: the level holds 62 EXP and the next one asks 79.
  pet.StoreAttribute(35, 1);
  pet.StoreAttribute(39, 1);
  pet.StoreAttribute(36, 62 + 40);
  TFq_MainStatus status;
  // The global points at a local object, so it is cleared again at the end of the test.
  MainStatus = &status;
  // The parent makes the difference: this panel belongs to the status bar and shows the EXP row,
  // while the one without a parent shows neither bar nor tip.
  TGy_MiniPetInfo onBar(&status);
  TGy_MiniPetInfo elsewhere;
  for (TGy_MiniPetInfo* mini : {&onBar, &elsewhere}) {
    mini->FSource = 0;
    mini->FIndex = 3;
    mini->SetPosition(300, 300);
    mini->Visible = true;
  }
  // The EXP bar (40 px) at part 11: (300 + 25 - 30, 300 + 31); the tip
  // answers over 18 x 4 pixels from (300 - 10 + 3, 300 + 29).
  struct Case {
    const char* name;
    TGy_MiniPetInfo* mini;
    uint8_t role;
    int32_t mouseX, mouseY;
    int32_t barPixels;
    const char* tip;
  };
  // The tip area covers x 293 to 310 and y 329 to 332, both ends included, and the rows probe its
  // first and last pixel and the nearest ones outside. Role 4 is watching and keeps the tip; role
  // 1 is fighting and loses the tip but keeps the bar.
  const Case cases[] = {
      {"on the bar, the mouse on the tip area", &onBar, 0, 293, 329, 20, "Exp: 40/79"},
      {"the tip area's last pixel", &onBar, 0, 310, 332, 20, "Exp: 40/79"},
      {"just right of the tip area", &onBar, 0, 311, 330, 20, ""},
      {"just below the tip area", &onBar, 0, 300, 333, 20, ""},
      {"watching a battle", &onBar, 4, 300, 330, 20, "Exp: 40/79"},
      {"fighting", &onBar, 1, 300, 330, 20, ""},
      {"another window's panel", &elsewhere, 0, 300, 330, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_.BattleRole = c.role;
    mouse_.x = c.mouseX;
    mouse_.y = c.mouseY;
    Clear();
    c.mini->DrawInfo();
    // 51 % of 40 is 20.4, cut down to 20.
    EXPECT_EQ(Count(331, 290, 350, kExp), c.barPixels);  // ceil(40 / 79) = 51 % of 40 px
    // The same panel goes through both kinds of rows, so a tip from an earlier row must be emptied
    // when the mouse is off the area.
    EXPECT_EQ(c.mini->TipShown, c.tip);
  }
  MainStatus = nullptr;
}

// The EXP row of a level-0 partner counts from no EXP at all: its whole EXP
// lies inside level 1's 62 (it is not taken for level 1).
TEST_F(BattlePanelsTest, MiniPanelExpRowOfALevelZeroPartnerStartsFromNoExp) {
  player_.Pets[3] = std::make_unique<TFollowNpc>(3, 0);
  TFollowNpc& pet = *player_.Pets[3];
  pet.CharId = 7002;
  pet.StoreAttribute(205, 100);
  pet.StoreAttribute(206, 100);
  pet.StoreAttribute(39, 1);
  TFq_MainStatus status;
  MainStatus = &status;
  TGy_MiniPetInfo mini(&status);
  mini.FSource = 0;
  mini.FIndex = 3;
  mini.SetPosition(300, 300);
  mini.Visible = true;
  // The fixture starts with role 1, fighting, where the tip is not given.
  player_.BattleRole = 0;
  mouse_.x = 300;
  mouse_.y = 330;
  struct Case {
    int32_t level;
    int32_t exp;
    const char* tip;
  };
  // At level 0 nothing is taken off, so 40 EXP count against 62. At level 1 the 62 are taken off
  // 102, which leaves the same 40, now against 79.
  const Case cases[] = {
      {0, 40, "Exp: 40/62"},
      {1, 62 + 40, "Exp: 40/79"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    pet.StoreAttribute(35, c.level);
    pet.StoreAttribute(36, c.exp);
    Clear();
    mini.DrawInfo();
    EXPECT_EQ(mini.TipShown, c.tip);
  }
  MainStatus = nullptr;
}

// An inn partner's panel reads the inn record: its maxima come from its
// level and stats, a caged one shows the cage, an empty row only the skin.
TEST_F(BattlePanelsTest, MiniPanelOfAnInnPartnerReadsTheInnRecord) {
  player_.BattleRole = 0;
  fixtures::FormulaFileWriter w;
  // Con 50 times 2 gives the HP maximum of 100, and Wis 40 times 1 the SP maximum of 40. HP 30 is
  // then 30 % or 9 of 30 pixels, and SP 20 is half, or 15.
  w.Double(TFormula::HpStatTerm, 2).Double(TFormula::SpStatTerm, 1);
  TFormula formula;
  tables::ListNoticeSink notices;
  formula.LoadFromBytes(w.Write(), notices);
  TCalculator calc(&formula);
  Calculator = &calc;
  // The inn's entries count from 1 to 10. This is a reference, so the cage set in the loop below
  // changes entry 2 in place.
  TInnPartner& inn = player_.InnPartners[2];
  inn.NpcId = 7002;
  inn.Level = 5;
  inn.Hp = 30;
  inn.Con = 50;  // max HP 100
  inn.Sp = 20;
  inn.Wis = 40;  // max SP 40
  inn.Loyalty = 3;
  // The same partner kept in the first and the last entries.
  player_.InnPartners[1] = player_.InnPartners[10] = inn;
  TGy_MiniPetInfo mini;
  mini.FSource = 2;
  mini.SetPosition(300, 300);
  mini.Visible = true;
  struct Case {
    const char* name;
    uint8_t index;
    bool caged;
    int32_t figures, hpPixels, spPixels;
  };
  const Case cases[] = {
      {"the stored partner", 2, false, 1, 9, 15},  // 30 % and 50 % of 30 px
      {"caged", 2, true, 0, 9, 15},
      {"the first entry", 1, false, 1, 9, 15},
      {"the last entry", 10, false, 1, 9, 15},
      {"an empty inn entry", 3, false, 0, 0, 0},
      {"past the inn's ten entries", 11, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mini.FIndex = c.index;
    // Only entry 2 is changed; entries 1 and 10 are copies made before the loop and stay uncaged.
    // The flag is written for each row, so the caged row does not carry over.
    inn.Caged = c.caged ? 1 : 0;
    roles_.Calls.clear();
    Clear();
    mini.DrawInfo();
    EXPECT_EQ(int32_t(roles_.Calls.size()), c.figures);
    EXPECT_EQ(Count(312, 330, 380, kMiniHp), c.hpPixels);
    EXPECT_EQ(Count(320, 330, 380, kMiniSp), c.spPixels);
  }
  // calc and formula end with this test, so the global goes back to the fixture's calculator
  // before that.
  Calculator = &calc_;
}

// The level digits' picture: white for 0, black for 1, any other kind
// leaves the last one.
TEST_F(BattlePanelsTest, MiniPanelLevelDigitsFollowTheirKind) {
  TGy_MiniPetInfo mini;
  // The order matters: 2 comes after black and -1 after white, so keeping the last picture is told
  // apart from falling back to one fixed colour.
  const std::pair<int32_t, const char*> steps[] = {{1, "Pet_Num_Lv_Black_1"},
                                                   {2, "Pet_Num_Lv_Black_1"},
                                                   {0, "Pet_Num_Lv_White_1"},
                                                   {-1, "Pet_Num_Lv_White_1"}};
  for (const auto& [kind, name] : steps) {
    SCOPED_TRACE(kind);
    mini.SetLevelDigits(kind);
    EXPECT_EQ(mini.FParts[8].Name, name);
  }
}

// --- Team heads ---------------------------------------------------------------------

class TeamHeadTest : public BattlePanelsTest {
 protected:
  // Adds a team mate to the battle, another player's fighter in slot 5 with HP 50 of 200, and
  // shows it in a head owned by bar_. OpenBattle has to run first because it opens the field the
  // mate is placed on.
  void SetUp() override {
    BattlePanelsTest::SetUp();
    OpenBattle();
    mate_ = &builder_.Place({.Slot = 5, .Id = 950, .Kind = 2, .Side = 2, .X = 18, .Y = 50});
    mate_->FSlot = 5;
    mate_->Name = "Ben";
    mate_->StoreAttribute(205, 200);
    mate_->StoreAttribute(25, 50);
    mate_->StoreAttribute(206, 100);
    mate_->StoreAttribute(26, 100);
    mate_->StoreAttribute(35, 37);
    head_ = bar_->FTeamHeads[1];
    head_->SetFighter(5);
    head_->SetPosition(230, 15);
    head_->Visible = true;
    bar_->Visible = true;
  }
  void TearDown() override {
    // The hook is shared by the whole program, and some tests set it; it is emptied here so the
    // next test starts without a mission owner.
    FightFieldLinks().MissionOwnerId = {};
    BattlePanelsTest::TearDown();
  }
  TFightHum* mate_ = nullptr;
  THv_FightTeamHead* head_ = nullptr;
};

TEST_F(TeamHeadTest, BarsEnergyAndNothingOutsideABattleOrWhileWatching) {
  struct Case {
    const char* Name;
    uint8_t Role;
    int32_t Energy;
    int32_t HpPixels, Pow2Pixels, Pow3Pixels;
  };
  // HP 50 of 200 is a quarter of 40 pixels. Roles 4 and 0 must leave even the energy bar out,
  // although the mate's values are still there.
  const Case cases[] = {
      {"a quarter of HP, energy 100", 1, 100, 10, 40, 0},
      {"energy 150", 1, 150, 10, 20, 20},  // half of the full bar under Pow3
      {"watching", 4, 100, 0, 0, 0},
      {"outside a battle", 0, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_.BattleRole = c.Role;
    mate_->StoreAttribute(66, c.Energy);
    // The head's corner is (230, 15), so rows 17 and 29 and the start at x 264 are 2, 14 and 34
    // pixels in, the same offsets as in the partner panel.
    Clear();
    head_->Paint();
    EXPECT_EQ(Count(17, 264, 310, kHp), c.HpPixels);
    EXPECT_EQ(Count(29, 264, 310, kPow2), c.Pow2Pixels);
    EXPECT_EQ(Count(29, 264, 310, kPow3), c.Pow3Pixels);
  }
  // A maximum of 0 shows the rail only.
  player_.BattleRole = 1;
  // The last row left role 0, where nothing is drawn, so the role was set back to 1; the full rail
  // below shows that the head itself is still painted.
  mate_->StoreAttribute(205, 0);
  Clear();
  head_->Paint();
  EXPECT_EQ(Count(17, 264, 310, kHp), 0);
  EXPECT_EQ(Count(17, 264, 310, kRail), 40);
}

TEST_F(TeamHeadTest, StatusIconsWrapThreeToARowAndOnlyOnTheFirstSlotsSide) {
  const auto icon = [](const char* name, fixtures::Rgb c) {
    return fixtures::NamedPicture{name, fixtures::Picture(26, 26, c)};
  };
  Add(icon("Icon_sk0s", {0, 200, 0}));
  const uint16_t kIcon = P565(0, 200, 0);
  // This flag adds an icon of its own ahead of the effects. With the three effects it makes four
  // icons, one more than a row holds.
  mate_->FResurrectLimit = 1;
  mate_->FShownEffects.Count = 3;
  // The effects are read from index 1, so with a count of 3 the ids are 11, 12 and 13 and index 0
  // is left empty.
  mate_->FShownEffects.Ids = {0, 11, 12, 13, 0, 0};
  Clear();
  head_->Paint();
  // Cells from (Left + 34, Top + 34), 15 apart: the fourth starts row 2.
  EXPECT_NE(Fb(264 + 7, 49 + 7), 0) << "the die-over-time icon comes first";
  EXPECT_NE(Fb(264 + 7, 49 + 7), kIcon);
  EXPECT_EQ(Fb(279 + 7, 49 + 7), kIcon);
  EXPECT_EQ(Fb(294 + 7, 49 + 7), kIcon);
  EXPECT_EQ(Fb(264 + 7, 64 + 7), kIcon) << "the fourth icon sits 15 pixels below the first";
  // The first slot is the player's own fighter on side 2, so side 1 makes the mate a member of the
  // other side.
  mate_->FSide = 1;
  Clear();
  head_->Paint();
  EXPECT_EQ(Fb(264 + 7, 49 + 7), 0) << "a member of the other side shows no icons";
}

TEST_F(TeamHeadTest, LeaveButtonOnlyForTheMissionOwnerAndOneRequestOnOk) {
  // The fixture's queue is kept aside while the net session runs and put back afterwards, since
  // TearDown deletes what SendQueue points to.
  StringQueue* const queue = SendQueue;
  {
    nettest::NetSession net{RegisterRoundMessages};
    head_->Paint();
    EXPECT_FALSE(head_->FLeaveButton->Visible);
    // The owner id equals player_.Id. The button's visibility is decided in Paint, so the change
    // shows only after the next one.
    FightFieldLinks().MissionOwnerId = [] { return uint32_t(900); };
    head_->Paint();
    EXPECT_TRUE(head_->FLeaveButton->Visible);
    EXPECT_EQ(head_->FLeaveButton->Left, -3);
    EXPECT_EQ(head_->FLeaveButton->Top, 38);
    head_->LeaveConfirmed();
    EXPECT_TRUE(net.Sent().empty()) << "no question was asked yet";
    TFq_TalkMsgFormPlus box;
    MsgBox = &box;
    // The click asks the question and the confirmation answers it; a confirmation alone has just
    // been shown to send nothing.
    head_->LeaveClick();
    head_->LeaveConfirmed();
    MsgBox = nullptr;
    // The bytes 0xB6, 3, 0, 0 are the mate's id with the lowest byte first: 0xB6 + 3 * 256 = 182 +
    // 768 = 950.
    EXPECT_EQ(net.Sent(), std::vector<std::string>{nettest::B({50, 6, 0xB6, 3, 0, 0})});
  }
  SendQueue = queue;
}

TEST_F(TeamHeadTest, DoubleClickOnThePortraitWhispersToTheMember) {
  auto input = std::make_unique<TFq_InputBar>();
  InputBar = input.get();
  TWHumManage world;
  WHumManage = &world;
  // The whisper needs the mate as a world player too, so an entry with the fighter's id 950 is put
  // where FindWorldSlot looks for it.
  auto& entry = WorldPlayers[size_t(world.FindWorldSlot(950))];
  entry = std::make_unique<TWorldPlayer>();
  entry->Id = 950;
  entry->Name = "Ben";
  struct Case {
    const char* Name;
    int32_t X, Y;
    uint32_t Target;
  };
  // The square covers x 230 to 265 and y 15 to 50, so (265, 50) is its last pixel. The miss comes
  // first: after a hit the target 950 would still be set, and a miss could not be told from it.
  const Case cases[] = {
      {"outside every portrait square", 266, 51, 0},
      {"inside the head's 36 x 36 square", 265, 50, 950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    mouse_.x = c.X;
    mouse_.y = c.Y;
    // The click carries no position or head; the form finds the head from the mouse.
    bar_->TeamHeadDblClick();
    EXPECT_EQ(input->WhisperTarget, c.Target);
  }
  // WorldPlayers outlives the test, so its entries are released here.
  for (auto& player : WorldPlayers)
    player.reset();
  WHumManage = nullptr;
  InputBar = nullptr;
}

TEST_F(TeamHeadTest, MatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  // The pictures were written just now, so the remembered directory contents are dropped for the
  // new files to be found.
  platform::ForgetDirectoryCache();
  mate_->StoreAttribute(66, 130);
  mate_->StoreAttribute(31, 8);  // a warrior: the class icon over the head
  // The player owns the mission, so the leave button is part of the image.
  FightFieldLinks().MissionOwnerId = [] { return uint32_t(900); };
  Clear();
  head_->PaintTree(device_);
  EXPECT_EQ("", fixtures::CheckGolden("tests/battle/golden/team_head.png", Crop(220, 0, 110, 80),
                                      110, 80));
}

TEST(LeaveQuestion, KeepsWholeBig5CharactersWithinItsLimits) {
  // "離開這場戰鬥嗎?" in Big5.
  const std::string tail = "\xC2\xF7\xB6\x7D\xB3\x6F\xB3\xF5\xBE\xD4\xB0\xAB\xB6\xDC?";
  EXPECT_EQ(LeaveQuestion("Ben"), "Want Ben" + tail);
  // "Want " and 21 bytes leave one byte of 27: the double-byte character
  // after them goes whole.
  EXPECT_EQ(LeaveQuestion(std::string(21, 'a') + "\xA4\x40"),
            "Want " + std::string(21, 'a') + tail);
  // "Want " takes 5 bytes and the name is cut to 22, which fills the 27 exactly; the tail does not
  // count towards that limit.
  EXPECT_EQ(LeaveQuestion(std::string(40, 'a')), "Want " + std::string(22, 'a') + tail);
}

}  // namespace
