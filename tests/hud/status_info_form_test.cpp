// The character status window: the rows it shows for the player and the
// partners, its "+" buttons and the 8/1 they send, paging through the party,
// the bars, and the camp window it opens.
#include "hud/status_info_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/scratch_humans.h"
#include "graphics/mouse_info.h"
#include "gui/widgets/fixed_button.h"
#include "hud/hotkey_bar.h"
#include "hud/moral_form.h"
#include "items/item_window_links.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

// Four clearly different colours, so that one pixel read back tells which bar, or the bare window,
// was drawn there.
constexpr fixtures::Rgb kHpBar{220, 30, 30};
constexpr fixtures::Rgb kSpBar{30, 30, 220};
constexpr fixtures::Rgb kExpBar{220, 200, 30};
constexpr fixtures::Rgb kBack{20, 20, 20};

namespace attr {
// Attribute numbers of the character. The stats 27 to 30 and 33 are also the stat bytes expected
// in the 8/1 bodies further down.
constexpr int32_t Hp = 25, Sp = 26, Int = 27, Str = 28, Con = 29, Agi = 30, Wis = 33, Level = 35,
                  Exp = 36, Points = 38, Curve = 39, MaxHpBonus = 207, MaxSpBonus = 208,
                  AtkBonus = 210, DefBonus = 211, SpdBonus = 214, MatkBonus = 215;
}  // namespace attr

// Publishes a status window and a camp window through their globals on top of the chat fixture,
// which supplies the player, the pictures and the frame buffer. Tests change attributes, paint,
// and then read the window's rows, buttons or pixels.
class StatusInfoFormTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    AddPicture("form_status", fixtures::Picture(228, 480, kBack));
    AddPicture("icon_HP1", fixtures::Picture(80, 8, kHpBar));
    AddPicture("icon_SP1", fixtures::Picture(80, 8, kSpBar));
    AddPicture("icon_exp1", fixtures::Picture(80, 8, kExpBar));
    form_ = std::make_unique<TFq_StatusInfoForm>();
    moral_ = std::make_unique<TFq_MoralForm>();
    StatusInfoForm = form_.get();
    MoralForm = moral_.get();
    player_->Kind = 1;
    player_->Gold = 1234;
  }
  void TearDown() override {
    // The globals are cleared before the windows are freed, so neither is left pointing at a
    // destroyed window. The base fixture was set up first and is torn down last.
    StatusInfoForm = nullptr;
    MoralForm = nullptr;
    form_.reset();
    moral_.reset();
    ChatTest::TearDown();
  }

  // A partner named by its slot at list position `order`.
  TFollowNpc& AddPartner(uint8_t slot, uint8_t order) {
    auto pet = std::make_unique<TFollowNpc>(0, 0);
    pet->CharId = 90'000u + slot;
    pet->Kind = 4;
    pet->Name = "Pet" + std::to_string(slot);
    pet->ListOrder = order;
    pet->LookReady = 1;
    // Taken before the move, because the local pointer is null afterwards.
    TFollowNpc& p = *pet;
    player_->Pets[slot] = std::move(pet);
    ++player_->PetCount;
    return p;
  }

  // Sets Visible directly rather than through Show, which in battle may choose another character.
  // The buffer is cleared so that no pixel of an earlier painting can satisfy a check.
  void Paint() {
    form_->Visible = true;
    ClearFrameBuffer();
    form_->Paint();
  }

  std::unique_ptr<TFq_StatusInfoForm> form_;
  std::unique_ptr<TFq_MoralForm> moral_;
};

TEST_F(StatusInfoFormTest, RowsShowTheStatsWithTheirBonusesAndTheButtonsFollowTheText) {
  player_->SetAttribute(attr::Str, 120);
  player_->SetAttribute(attr::AtkBonus, 15);
  player_->SetAttribute(attr::Int, 120);
  player_->SetAttribute(attr::MatkBonus, -3);
  player_->SetAttribute(attr::Con, 45);
  player_->SetAttribute(attr::Wis, 33);
  player_->SetAttribute(attr::Agi, 7);
  player_->SetAttribute(attr::SpdBonus, 2);
  player_->SetAttribute(attr::Points, 3);
  form_->ShowStatusPartner(0);
  Paint();
  const auto& rows = form_->RowTexts;
  EXPECT_EQ(rows[5], "3");
  // A negative bonus brings its own minus sign, so no plus is written before it.
  EXPECT_EQ(rows[6], "120-3");  // INT with the MATK bonus
  EXPECT_EQ(rows[7], "120+15");
  EXPECT_EQ(rows[8], "45");  // a bonus of 0 adds nothing
  EXPECT_EQ(rows[9], "45");  // CON again
  EXPECT_EQ(rows[10], "33");
  EXPECT_EQ(rows[11], "7+2");
  EXPECT_EQ(rows[12], "100");  // the player's life
  EXPECT_EQ(form_->Page.Values[1], 1234);
  // Each "+" right after its row's text, at its own row.
  EXPECT_EQ(form_->StatButtons[2]->Left, 85 + 8 * 6 + 1);
  EXPECT_EQ(form_->StatButtons[3]->Left, 85 + 8 * 2 + 1);
  // Rows lie 13 pixels apart, and the sixth button is five rows below the first at 284.
  EXPECT_EQ(form_->StatButtons[6]->Top, 284 + 13 * 5);
  for (int32_t k = 1; k <= 6; ++k)
    EXPECT_TRUE(form_->StatButtons[size_t(k)]->Visible) << k;

  // No points: all six go; a point brings them back.
  player_->SetAttribute(attr::Points, 0);
  // The buttons take up the new number of points when the window is painted.
  Paint();
  for (int32_t k = 1; k <= 6; ++k)
    EXPECT_FALSE(form_->StatButtons[size_t(k)]->Visible) << k;
  player_->SetAttribute(attr::Points, 1);
  Paint();
  for (int32_t k = 1; k <= 6; ++k)
    EXPECT_TRUE(form_->StatButtons[size_t(k)]->Visible) << k;
}

TEST_F(StatusInfoFormTest, TheExpRowSplitsALongTextAndNeverGoesBelowZero) {
  EXPECT_EQ(TFq_StatusInfoForm::ExpRowText(40, 79), "40/79");
  // The left number is padded with spaces to ten characters here. The eleven digits in the next
  // check are neither padded nor cut.
  EXPECT_EQ(TFq_StatusInfoForm::ExpRowText(1234567, 12345678), "1234567   /12345678");
  EXPECT_EQ(TFq_StatusInfoForm::ExpRowText(12345678901, 5), "12345678901/5");

  // Level 1 on curve 1 starts at 62 EXP and needs 79 more: 30 EXP lies
  // below the level, shown as 0 while the character keeps its own value.
  player_->SetAttribute(attr::Curve, 1);
  player_->SetAttribute(attr::Level, 1);
  player_->SetAttribute(attr::Exp, 30);
  form_->ShowStatusPartner(0);
  Paint();
  // 30 - 62 gives -32, which the row shows as 0. Row 13 holds the unchanged total.
  EXPECT_EQ(form_->RowTexts[4], "0/79");
  EXPECT_EQ(form_->RowTexts[13], "30");
  EXPECT_EQ(player_->GetAttribute(attr::Exp), 30);
  player_->SetAttribute(attr::Exp, 102);
  Paint();
  // 102 - 62 = 40 EXP into the level.
  EXPECT_EQ(form_->RowTexts[4], "40/79");
}

TEST_F(StatusInfoFormTest, BarsAreCutToTheirShareAndStayInsideTheirWidth) {
  struct Case {
    int64_t Value, Max;
    int32_t Width;
  } cases[] = {{50, 200, 20},
               {200, 200, 80},
               {900, 200, 80},
               {-5, 200, 0},
               {5, 0, 0},
               {5, -1, 0},
               {int64_t(1) << 40, (int64_t(1) << 41) + 1, 39},
               {2'000'000'000, 2'000'000'001, 79},
               {std::numeric_limits<int64_t>::max() / 2, std::numeric_limits<int64_t>::max(), 39}};
  for (const Case& c : cases)
    EXPECT_EQ(TFq_StatusInfoForm::BarWidth(c.Value, c.Max, 80), c.Width) << c.Value << "/" << c.Max;

  // HP 50 of 200, SP 30 of 40, 40 of 79 EXP into level 1 (40.51 px, drawn
  // as 41).
  player_->SetAttribute(attr::Curve, 1);
  player_->SetAttribute(attr::Level, 1);
  player_->SetAttribute(attr::Exp, 102);
  player_->SetAttribute(attr::MaxHpBonus, 200);
  player_->SetAttribute(attr::MaxSpBonus, 40);
  player_->SetAttribute(attr::Hp, 50);
  player_->SetAttribute(attr::Sp, 30);
  form_->ShowStatusPartner(0);
  Paint();
  EXPECT_EQ(form_->RowTexts[2], "50/200");
  EXPECT_EQ(form_->RowTexts[3], "30/40");
  // HP is 50 x 80 / 200 = 20 and SP is 30 x 80 / 40 = 60. The EXP bar is rounded to the nearest
  // pixel, where cutting down would give 40.
  EXPECT_EQ(form_->BarWidths, (std::array<int32_t, 3>{20, 60, 41}));
  // The bars start here and lie 16 pixels apart; y + 4 is the middle of their 8 rows. Each is read
  // at its last filled column and at the next one: a width of 20 fills columns 0 to 19.
  const int32_t x = form_->Left + 49, y = form_->Top + 205;
  EXPECT_EQ(Fb(x + 19, y + 4), To565(kHpBar));
  EXPECT_EQ(Fb(x + 20, y + 4), To565(kBack));
  EXPECT_EQ(Fb(x + 59, y + 16 + 4), To565(kSpBar));
  EXPECT_EQ(Fb(x + 60, y + 16 + 4), To565(kBack));
  EXPECT_EQ(Fb(x + 40, y + 32 + 4), To565(kExpBar));
  EXPECT_EQ(Fb(x + 41, y + 32 + 4), To565(kBack));

  // A maximum SP of 0 draws no bar at all.
  player_->SetAttribute(attr::MaxSpBonus, 0);
  Paint();
  // The value -1 marks a bar that was not drawn, as opposed to 0 for an empty one. The HP and EXP
  // bars go too, although their own values are still good.
  EXPECT_EQ(form_->BarWidths, (std::array<int32_t, 3>{-1, -1, -1}));
  EXPECT_EQ(Fb(x, y + 4), To565(kBack));
}

// Position 0 is the player and the partners follow by list order, so with two partners the cycle
// is 0, 1, 2. Slots 3 and 7 play no part in the paging.
TEST_F(StatusInfoFormTest, PagingWrapsBothWaysAndAPartnerHidesThePlayersButtons) {
  AddPartner(3, 1);
  AddPartner(7, 2).SetAttribute(64, 55);
  form_->ShowStatusPartner(0);
  std::vector<uint8_t> seen;
  for (int i = 0; i < 4; ++i) {
    form_->NextPartner();
    seen.push_back(form_->ShownPosition);
  }
  EXPECT_EQ(seen, (std::vector<uint8_t>{1, 2, 0, 1}));
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    form_->PrevPartner();
    seen.push_back(form_->ShownPosition);
  }
  // The forward steps ended at position 1, so going back passes the player and wraps to the last
  // partner.
  EXPECT_EQ(seen, (std::vector<uint8_t>{0, 2, 1}));

  form_->ShowStatusPartner(2);
  Paint();
  // Position 2 is the partner whose list order is 2, which sits in slot 7.
  EXPECT_EQ(form_->ShownCharacter(), player_->Pets[7].get());
  EXPECT_EQ(form_->Page.Name, "Pet7");
  EXPECT_EQ(form_->Page.Values[1], 0);  // no gold for a partner
  // The player's 1234 gold must not be left over from a page shown earlier.
  EXPECT_EQ(form_->RowTexts[12], "55");
  EXPECT_FALSE(form_->DutiesButton->Visible);
  EXPECT_FALSE(form_->SpouseButton->Visible);
  form_->ShowStatusPartner(0);
  Paint();
  EXPECT_TRUE(form_->DutiesButton->Visible);

  // A position without a partner shows the player.
  form_->ShowStatusPartner(5);
  EXPECT_EQ(form_->ShownPosition, 0);
  EXPECT_EQ(form_->ShownCharacter(), player_);
}

// Partner n gets STR 10 + n, so a row of 20 can only come from the tenth. One step further wraps
// to the player.
TEST_F(StatusInfoFormTest, PartnerPositionsBeyondFourHaveTheirOwnPage) {
  for (uint8_t n = 1; n <= 10; ++n)
    AddPartner(n, n).SetAttribute(attr::Str, 10 + n);
  form_->ShowStatusPartner(10);
  Paint();
  EXPECT_EQ(form_->ShownPosition, 10);
  EXPECT_EQ(form_->RowTexts[7], "20");
  EXPECT_EQ(form_->Page.Name, "Pet10");
  form_->NextPartner();
  EXPECT_EQ(form_->ShownPosition, 0);
}

TEST_F(StatusInfoFormTest, APartnerLeavingMovesTheWindowOnAndAFreedPartnerIsNeverRead) {
  AddPartner(2, 1);
  AddPartner(4, 2);
  AddPartner(6, 3);
  form_->ShowStatusPartner(2);
  // DropPartner takes a slot, not a position. The window follows the partner from slot 6, whose
  // place in the list becomes 2 once the one before it is gone.
  form_->DropPartner(4);  // the one shown: on to the next, which moves up
  EXPECT_EQ(form_->ShownCharacter(), player_->Pets[6].get());
  EXPECT_EQ(form_->ShownPosition, 2);
  form_->DropPartner(2);  // not the one shown
  EXPECT_EQ(form_->ShownCharacter(), player_->Pets[6].get());
  // This partner is freed without DropPartner being told. The window must notice the empty slot
  // and fall back to the player; a kept pointer would be read after the free, at the latest by the
  // painting below.
  player_->Pets[6].reset();
  EXPECT_EQ(form_->ShownCharacter(), player_);
  EXPECT_EQ(form_->ShownPosition, 0);
  Paint();
}

TEST_F(StatusInfoFormTest, PlusSendsOnePointForTheShownCharacterBySlot) {
  nettest::NetSession net({RegisterStatusMessages});
  AddPartner(3, 1);
  AddPartner(8, 2);
  const struct {
    uint8_t Position;
    int32_t Button;
    std::string Body;
  } cases[] = {
      {0, 2, B({8, 1, 0, 1, 28, 1, 0, 0, 0})},  // STR of the player
      {0, 1, B({8, 1, 0, 1, 27, 1, 0, 0, 0})},  // INT
      {0, 4, B({8, 1, 0, 1, 29, 1, 0, 0, 0})},  // the fourth row raises CON
      {0, 5, B({8, 1, 0, 1, 33, 1, 0, 0, 0})}, {0, 6, B({8, 1, 0, 1, 30, 1, 0, 0, 0})},
      {2, 3, B({8, 1, 8, 1, 29, 1, 0, 0, 0})},  // the partner's slot, not its place
  };
  for (const auto& c : cases) {
    net.ClearSent();
    form_->ShowStatusPartner(c.Position);
    form_->StatButtons[size_t(c.Button)]->OnLeftUpTag(c.Button);
    EXPECT_EQ(net.Sent(), Bodies{c.Body}) << int(c.Position) << "/" << c.Button;
  }
  // Nothing of the shown stat changes before the server says so.
  EXPECT_EQ(player_->GetAttribute(attr::Str), 0);
}

TEST_F(StatusInfoFormTest, TheArenaMapRefusesThePlus) {
  // The session is here so that a body sent in spite of the refusal would be recorded and fail the
  // test.
  nettest::NetSession net({RegisterStatusMessages});
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
    shown.push_back(text + "/" + std::to_string(ms));
  });
  player_->MapNo = TFq_StatusInfoForm::kNoRaiseMap;
  form_->AddStatPoint(2);
  EXPECT_TRUE(net.Sent().empty());
  EXPECT_EQ(shown, std::vector<std::string>{"Temporarily unavailable here/1200"});
}

TEST_F(StatusInfoFormTest, TheCampButtonTogglesTheCampWindowAndHidingClosesIt) {
  form_->Show();
  form_->CampButton->OnLeftUp();
  EXPECT_TRUE(moral_->Visible);
  form_->CampButton->OnLeftUp();
  EXPECT_FALSE(moral_->Visible);
  // Opened a third time so that Hide has a camp window to close.
  form_->CampButton->OnLeftUp();
  form_->Hide();
  EXPECT_FALSE(moral_->Visible);
}

TEST_F(StatusInfoFormTest, TheCampWindowDrawsFiveZerosAndItsChartAsADot) {
  UseFonts();
  ClearFrameBuffer();
  moral_->Visible = true;
  moral_->Paint();
  const int32_t cx = moral_->Left + 109, cy = moral_->Top + 145;
  // With all five corners at zero the chart shrinks to its centre, so only the edge colour shows,
  // and three pixels to the left it is already gone.
  EXPECT_EQ(Fb(cx, cy), 0x001F);  // the blue edge around the one point
  EXPECT_NE(Fb(cx - 3, cy), 0x001F);
  // A chart with corners draws its aqua inside.
  moral_->ChartPoints = {TPoint{0, -30}, TPoint{28, -9}, TPoint{18, 24}, TPoint{-18, 24},
                         TPoint{-28, -9}};
  ClearFrameBuffer();
  moral_->Paint();
  EXPECT_EQ(Fb(cx, cy), 0x07FF);
  EXPECT_EQ(Fb(cx, cy - 30), 0x001F);
  // Corners far off the screen neither hang nor write outside the buffer.
  moral_->ChartPoints[0] = TPoint{2'000'000'000, -2'000'000'000};
  moral_->Paint();
}

TEST_F(StatusInfoFormTest, InBattleTheCommandedPartnerIsShownAndTheFigureFollowsOnlyItsCharacter) {
  TFollowNpc& mira = AddPartner(4, 1);
  TFollowNpc& pony = AddPartner(6, 2);
  player_->BattleRole = 1;
  // The commanded fighter is named by character id, 90006 here, and Show has to turn that into
  // list position 2.
  ItemWindowLinks().CommandedFighterId = [&] { return pony.CharId; };
  form_->Show();
  EXPECT_EQ(form_->ShownPosition, 2);
  EXPECT_EQ(form_->Figure->Name, "Pet6");
  // Without a commanded fighter the window keeps what it showed.
  form_->Hide();
  // An id of 0 stands for no commanded fighter.
  ItemWindowLinks().CommandedFighterId = [] { return 0u; };
  form_->Show();
  EXPECT_EQ(form_->ShownPosition, 2);
  // The link is global and its earlier lambda referred to a local partner, so it must not outlive
  // the test.
  ItemWindowLinks().CommandedFighterId = nullptr;

  // A look change of another character leaves the figure alone.
  mira.Name = "Renamed";
  // The window shows the partner in slot 6, so a call for the one in slot 4 must be ignored.
  form_->AssignFigureFrom(mira);
  EXPECT_EQ(form_->Figure->Name, "Pet6");
  pony.Name = "Pony";
  form_->AssignFigureFrom(pony);
  EXPECT_EQ(form_->Figure->Name, "Pony");
}

TEST_F(StatusInfoFormTest, AClickOnTheFigureInTargetModeUsesThePendingItem) {
  TFq_HotKeyForm hotKeys;
  HotKeyForm = &hotKeys;
  form_->ShowStatusPartner(0);
  // Sets a pending item afresh for each click, because a click that is taken up clears its id;
  // that cleared id is the result. Both conditions are needed: mouse mode 15 and the pointer over
  // the figure.
  const auto click = [&](uint8_t mode, uint8_t over) {
    hotKeys.PendingKind = 1;
    hotKeys.PendingId = 30'001;
    MouseMode = mode;
    form_->Figure->MouseOver = over;
    form_->Click();
    return hotKeys.PendingId == 0;  // the pending use was taken up
  };
  EXPECT_FALSE(click(15, 0));
  EXPECT_FALSE(click(0, 1));
  EXPECT_TRUE(click(15, 1));
  // The hot key bar is local to this test, so its global must be cleared before it goes.
  MouseMode = 0;
  HotKeyForm = nullptr;
}

TEST_F(StatusInfoFormTest, RankIconsCountSevensAndTheRestAndTheElementHasItsPicture) {
  const fixtures::Rgb one{10, 200, 10}, two{10, 10, 200}, full{200, 200, 10};
  AddPicture("icon_HOR1", fixtures::Picture(12, 12, one));
  AddPicture("icon_HOR2", fixtures::Picture(12, 12, two));
  AddPicture("icon_HOR3", fixtures::Picture(12, 12, full));
  form_->ShowStatusPartner(0);
  const auto icons = [&](int32_t rank) {
    player_->SetAttribute(62, rank);
    Paint();
    std::string row;
    for (int32_t j = 0; j < 6; ++j) {
      // Icons are 12 pixels wide and 14 apart; the pixel read lies 5 inside each. Every icon has
      // its own colour, so the row turns into a string with one character per place.
      const uint16_t c = Fb(form_->Left + 64 + 14 * j + 5, form_->Top + 413 + 5);
      row += c == To565(one) ? '1' : c == To565(two) ? '2' : c == To565(full) ? 'F' : '.';
    }
    return row;
  };
  // Each full seven draws icon 3, then one icon stands for the rest: 1 or 2 draws icon 1, 3 or 5
  // draws icon 2, and 6 draws icon 3 again. So 10 = 7 + 3 gives "F2" and 20 = 7 + 7 + 6 gives
  // "FFF".
  EXPECT_EQ(icons(0), "......");
  EXPECT_EQ(icons(2), "1.....");
  EXPECT_EQ(icons(7), "F.....");
  EXPECT_EQ(icons(10), "F2....");
  EXPECT_EQ(icons(12), "F2....");
  EXPECT_EQ(icons(20), "FFF...");
  EXPECT_EQ(icons(15), "FF1...");

  const struct {
    int32_t Element;
    const char* Picture;
  } elements[] = {{1, "icon_01"}, {4, "icon_04"}, {5, "icon_09"}, {0, nullptr}, {6, nullptr}};
  for (const auto& e : elements) {
    const int32_t index = e.Picture ? AddPicture(e.Picture, fixtures::Picture(25, 25, one)) : -1;
    player_->SetAttribute(24, e.Element);
    Paint();
    EXPECT_EQ(form_->ElementPicture, index) << e.Element;
  }
}

// The face at the top left comes from the face set of the shown body, by
// its look.
TEST_F(StatusInfoFormTest, TheFaceIsDrawnFromTheBodysFaceSet) {
  struct Call {
    std::string Set;
    int32_t Picture = 0;
    int32_t X = 0, Y = 0;
  };
  // Stands in for the role drawer and notes each request. The position is copied at the call, so
  // later changes to the actor cannot alter what was recorded.
  class FaceRecorder : public TRoleDrawer {
   public:
    std::vector<Call> Calls;
    bool DrawRole(std::string_view set, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                  uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
      Calls.push_back({std::string(set), picture, actor.ScreenX, actor.ScreenY});
      return false;
    }
  } recorder;
  SetRoleDrawer(&recorder);
  THuman scratch(0);
  ScratchHuman = &scratch;
  struct Case {
    uint8_t Body;
    uint8_t Look;
    const char* Set;
    int32_t Picture;
  };
  // The set number is the body plus one, and the picture is that number x 1000 + 601 + look: body
  // 3 with look 2 gives 4000 + 601 + 2 = 4603 from "004f". Body 0 has no face, marked by the empty
  // set name.
  for (const Case c : {Case{3, 2, "004f", 4603}, Case{4, 9, "005f", 5610}, Case{0, 1, "", 0}}) {
    SCOPED_TRACE(int(c.Body));
    player_->BodyType = c.Body;
    player_->LookVariant = c.Look;
    recorder.Calls.clear();
    form_->ShowStatusPartner(0);
    Paint();
    // The face is told from other recorded pictures by its last three digits, 601 to 699.
    const auto face = std::find_if(recorder.Calls.begin(), recorder.Calls.end(), [](const Call& k) {
      return k.Picture % 1000 > 600 && k.Picture % 1000 < 700;
    });
    if (!c.Set[0]) {
      EXPECT_EQ(face, recorder.Calls.end());
      continue;
    }
    ASSERT_NE(face, recorder.Calls.end());
    EXPECT_EQ(face->Set, c.Set);
    EXPECT_EQ(face->Picture, c.Picture);
    EXPECT_EQ(face->X, form_->Left + 50);
    EXPECT_EQ(face->Y, form_->Top + 110);
  }
  // The scratch figure and the recorder are locals, so the globals must let go of them before the
  // test returns.
  ScratchHuman = nullptr;
  SetRoleDrawer(nullptr);
}

}  // namespace
