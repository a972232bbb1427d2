// The instance window: its page buttons, the leave, enter and remove
// questions, the member slots, the queue rows with the creator panel, the
// page numbers and the game-screen overlay, drawn on pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/travel/stage_form.h"
#include "fixtures/font_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "platform/registration.h"
#include "tests/support/recorded_windows.h"
#include "tests/travel/dup_mis_fixture.h"
#include "text/chinese.h"
#include "text/draw_font.h"
#include "world/world_players.h"

namespace {
namespace dup_mis_window_cases {

using namespace dup_mis_test;
using nettest::B;

class DupMisWindowTest : public DupMisTest {
 protected:
  void SetUp() override {
    DupMisTest::SetUp();
    MsgBox3 = &question_;
    MsgBox = &main_;
    form().AskOnShow = false;
  }
  void TearDown() override {
    MsgBox3 = nullptr;
    MsgBox = nullptr;
    if (WHumManage) {
      delete WHumManage;
      WHumManage = nullptr;
      FreeWorldPlayers();
    }
    DupMisTest::TearDown();
  }
  void AddWorldPlayer(uint32_t id, const std::string& name) {
    if (!WHumManage) WHumManage = new TWHumManage();
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  template <class T>
  std::vector<int> Shown(const std::array<T*, 6>& buttons) const {
    std::vector<int> shown;
    for (int n = 1; n <= 5; ++n)
      if (buttons[size_t(n)]->Visible) shown.push_back(n);
    return shown;
  }

  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus main_;
};

TEST_F(DupMisWindowTest, PageButtonsFollowTheRoom) {
  form().Paint();
  EXPECT_FALSE(form().PageButtons[1]->Visible);
  EXPECT_FALSE(form().PageButtons[2]->Visible);
  EXPECT_EQ(form().PageButtons[3]->Left, 21);
  EXPECT_EQ(form().CreateButton->Left, 87);
  EXPECT_EQ(form().Page, TDupMisForm::kQueuePage);
  EXPECT_TRUE(form().QueueList->Visible);

  EnterRoom(1, kRoomA, kMe);
  form().Paint();
  EXPECT_EQ(form().Page, TDupMisForm::kInfoPage);
  EXPECT_EQ(form().PageButtons[2]->Left, 87);
  EXPECT_EQ(form().CreateButton->Left, 219);
  EXPECT_TRUE(form().PageButtons[1]->StayDown);
  EXPECT_TRUE(form().StartButton->Visible);
  EXPECT_FALSE(form().EnterButton->Visible);
  EXPECT_FALSE(form().QueueList->Visible);

  // The members page asks for its data once, when it is switched to.
  ClearSent();
  form().SelectPage(TDupMisForm::kMembersPage);
  form().Paint();
  form().SelectPage(TDupMisForm::kMembersPage);
  EXPECT_EQ(Sent(), (Lines{B({85, 10})}));
  EXPECT_TRUE(form().MemberNext->Visible);
  EXPECT_FALSE(form().LeaveButton->Visible);

  // Started: the enter button shows only off the instance map.
  Receive({85, 5, 3});
  form().SelectPage(TDupMisForm::kInfoPage);
  EXPECT_FALSE(form().StartButton->Visible);
  EXPECT_TRUE(form().EnterButton->Visible);
  player_.SceneNumber = kRoomA;
  form().SelectPage(TDupMisForm::kInfoPage);
  EXPECT_FALSE(form().EnterButton->Visible);
}

TEST_F(DupMisWindowTest, ShowTakesTheStagePlaceAndAsksOnceAfterEntering) {
  THb_StageForm stage;
  StageForm = &stage;
  stage.SetPosition(120, 45);
  form().Reset();
  form().Show();
  form().Hide();
  form().Show();
  EXPECT_EQ(form().Left, 120);
  EXPECT_EQ(form().Top, 45);
  EXPECT_EQ(Sent(), (Lines{B({85, 1})}));
  StageForm = nullptr;
}

TEST_F(DupMisWindowTest, LeavingAndEnteringAreAskedAndChecked) {
  form().AskLeave();
  EXPECT_EQ(question_.Text, "Want to leave instance?");
  player_.BattleRole = 1;
  question_.OkClick();
  EXPECT_EQ(texts_, (Texts{{"Can't use here", 1500}}));
  EXPECT_TRUE(Sent().empty());
  player_.BattleRole = 0;
  form().AskLeave();
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{B({85, 6})}));

  ClearSent();
  texts_.clear();
  player_.SceneNumber = 11094;
  form().AskEnter();
  EXPECT_EQ(question_.Text, "Enter to instance room?");
  question_.OkClick();
  EXPECT_EQ(texts_, (Texts{{"Can't teleport", 1500}}));
  player_.SceneNumber = kField;
  form().AskEnter();
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{B({85, 9})}));
}

TEST_F(DupMisWindowTest, MemberSlotsKickButtonsAndWhispers) {
  TFq_InputBar bar;
  InputBar = &bar;
  AddWorldPlayer(701, "Ann");
  AddWorldPlayer(703, "Cy");
  AddWorldPlayer(150, "Gm");  // a game master's account
  AddWorldPlayer(707, "Gus");
  EnterRoom(1, kRoomA, kMe);
  // 702 has no world slot: its slot stays empty and the next id takes slot 3.
  Receive(MemberList(2, 1, 7, {kMe, 701, 702, 703, 150, 706, 707}));
  form().SelectPage(TDupMisForm::kMembersPage);
  form().DrawMemberPage();
  const std::array<bool, 6> inUse = {false, true, true, false, true, true};
  EXPECT_EQ(form().PortraitInUse, inUse);
  EXPECT_EQ(form().Portraits[1]->CharId, kMe);
  EXPECT_EQ(form().Portraits[4]->Name, "Cy");
  EXPECT_EQ(Shown(form().KickButtons), (std::vector<int>{2, 4, 5}));
  // The next paint applies the page again before its children draw: what
  // the page showed stays.
  form().Paint();
  EXPECT_EQ(Shown(form().KickButtons), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(Shown(form().ElementIcons), (std::vector<int>{1, 2, 4, 5}));

  // Removing a member: the question, then 85/13 with the room and the id.
  ClearSent();
  form().AskKick(2);
  EXPECT_EQ(main_.Text, "Want Ann to leave team?");
  main_.OkClick();
  EXPECT_EQ(Sent(), (Lines{B({85, 13, 0x1B, 0xF6}) + U32(701)}));
  ClearSent();
  form().AskKick(1);  // the creator's own slot
  form().AskKick(3);  // an empty slot
  form().AskKick(6);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(form().KickTarget, 701u);

  // Not the creator, or started: no remove buttons.
  form().RoomStatus.CreatorId = 701;
  form().DrawMemberPage();
  EXPECT_TRUE(Shown(form().KickButtons).empty());
  form().RoomStatus.CreatorId = kMe;
  player_.DupState = 2;
  form().DrawMemberPage();
  EXPECT_TRUE(Shown(form().KickButtons).empty());

  // Whispers: never to oneself or a game master.
  EXPECT_EQ(form().MemberSlotAt(40, 77 + 65 * 4 + 10), 4);
  EXPECT_EQ(form().MemberSlotAt(20, 77 + 65 * 4 + 10), 0);
  form().WhisperToSlot(1);
  form().WhisperToSlot(4);
  EXPECT_EQ(bar.WhisperTarget, 703u);
  form().WhisperToSlot(5);
  EXPECT_EQ(bar.WhisperTarget, 703u);
  InputBar = nullptr;
}

TEST_F(DupMisWindowTest, QueueRowsShowTheirJoinButtonsAndTheCreatorPanel) {
  Receive(RoomList(1, 1, {{kRoomA, "Ann", "", 1}, {kRoomB, "", "", 1}}));
  form().Show();
  form().DrawQueuePage();
  EXPECT_EQ(Shown(form().JoinButtons), (std::vector<int>{1, 2}));
  EXPECT_FALSE(form().HoverPanel->Visible);
  form().Paint();
  EXPECT_EQ(Shown(form().JoinButtons), (std::vector<int>{1, 2}));

  TDupOrderList& list = queue();
  list.Hovered = true;
  list.HoverRow = 1;
  form().SetPosition(100, 40);
  form().DrawQueuePage();
  EXPECT_EQ(form().HoverLines, Lines{"Creator has left"});
  EXPECT_EQ(form().HoverPanel->Left, 29 + 343);
  EXPECT_EQ(form().HoverPanel->Top, 83 - 3 + 69);
  EXPECT_EQ(form().HoverPanel->Height, 40);

  // At the right edge the panel opens to the left of the list.
  list.HoverRow = 0;
  form().SetPosition(405, 40);
  form().DrawQueuePage();
  EXPECT_EQ(form().HoverLines, Lines{"Creator:Ann"});
  EXPECT_EQ(form().HoverPanel->Left, 29 - 196);
  // Its inside is tinted, its border band left alone.
  const TPoint p = form().HoverPanel->AbsolutePos();
  EXPECT_NE(Fb(p.X + 3, p.Y + 30), 0);
  EXPECT_EQ(Fb(p.X + 2, p.Y + 30), 0);
  EXPECT_EQ(Fb(p.X + 193, p.Y + 30), 0);
}

TEST_F(DupMisWindowTest, PageNumbersComeFromTheDigitStrip) {
  // Twelve glyph rows of 4 x 3, each its own colour: the digits, the
  // per-cent sign and the separator (row 11).
  fixtures::Picture strip(4, 36, fixtures::Rgb{0, 0, 0});
  for (int32_t row = 0; row < 12; ++row)
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 4; ++x)
        strip.At(x, row * 3 + y) = fixtures::Rgb{uint8_t(20 * row + 8), 200, 40};
  PicDB->AddPicture(fixtures::MakeBmp(strip), "Num_MainInfo", "", 0, true);
  const auto colour = [](int row) { return P565(uint8_t(20 * row + 8), 200, 40); };
  TDupMisForm::DrawPageNumber(100, 50, 12, 3);
  EXPECT_EQ(Fb(96, 51), colour(1)) << "a two-digit page starts a glyph further left";
  EXPECT_EQ(Fb(100, 51), colour(2));
  EXPECT_EQ(Fb(104, 51), colour(11)) << "the separator";
  EXPECT_EQ(Fb(108, 51), colour(3));
  EXPECT_EQ(Fb(112, 51), 0);
}

class DupMisOverlayTest : public DupMisTest {
 protected:
  void SetUp() override {
    DupMisTest::SetUp();
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  }
  void TearDown() override {
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    DupMisTest::TearDown();
  }
  // The frame the overlay draws, against one drawn from the expected texts.
  struct Line {
    int32_t X, Y;
    std::string Text;
  };
  ::testing::AssertionResult DrawsExactly(int32_t x, int32_t y, const std::vector<Line>& want) {
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
    for (const Line& l : want)
      Tju_Chinese::DrawText(l.X, l.Y, 2, 0xFFFFFF, 0, 288, 18, l.Text);
    const std::vector<uint16_t> expected(FrameBuffer, FrameBuffer + size_t(800) * 600);
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
    form().DrawRoomTimer(x, y);
    const std::vector<uint16_t> got(FrameBuffer, FrameBuffer + size_t(800) * 600);
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << CountDrawn() << " pixels drawn, not the texts expected";
  }
  void Start() {
    EnterRoom(2, kRoomA, kMe);
    player_.SceneNumber = kRoomA;
  }
};

TEST_F(DupMisOverlayTest, NothingOutsideAStartedInstance) {
  EnterRoom(1, kRoomA, kMe);
  player_.SceneNumber = kRoomA;
  EXPECT_TRUE(DrawsExactly(600, 50, {}));
  player_.DupState = 2;
  player_.SceneNumber = kField;
  EXPECT_TRUE(DrawsExactly(600, 50, {}));
}

TEST_F(DupMisOverlayTest, TheTimeAndTheOpenObjectives) {
  Start();
  TDupRoomStatus& s = form().RoomStatus;
  s.RemainingMinutes = 7;
  s.ClearPrefix = "Clears in ";
  s.Objectives[1] = {kWolf, 1, 0};
  s.Objectives[4] = {kBear, 3, 1};
  s.Objectives[5] = {kBear, 3, 5};  // done: hidden, and stored as 3/3
  s.BossNpc = kDragon;
  EXPECT_TRUE(DrawsExactly(600, 50,
                           {{335, 10, " Clear: "},
                            {407, 10, "7 min"},
                            {600, 65, "Beat Wolf"},
                            {600, 80, "Bear 1/3"},
                            {600, 95, "Beat Salamander"}}));
  EXPECT_EQ(s.Objectives[5].Current, 3);

  // In battle the timer moves to the caller's place.
  player_.BattleRole = 1;
  s.ClearPrefix.clear();
  s.RemainingMinutes = 75;
  s.Objectives[1].Current = 1;
  s.Objectives[4].Current = 3;
  s.BossNpc = 0;
  EXPECT_TRUE(DrawsExactly(9, 205,
                           {{9, 205, " Time: "},
                            {81, 205, "1hr 15 min"},
                            {9, 220, "Objectives:"},
                            {9, 235, "Complete"}}));
  s.BossNpc = kDragon;
  s.BossDefeated = 1;
  EXPECT_TRUE(
      DrawsExactly(9, 205, {{9, 205, " Time: "}, {81, 205, "1hr 15 min"}, {9, 235, "Complete"}}));
}

TEST(DupMisRegistrationTest, TheWindowClassAndTheWorldEntryReset) {
  fixtures::RecordedWindows windows;
  RegisterWindowClasses_dupMis(windows);
  const registration::WindowFactory* f = windows.FindWindow("TDupMisForm");
  ASSERT_NE(f, nullptr);
  std::unique_ptr<TFq_Component> made(f->Create());
  f->Bind(made.get(), 0);
  ASSERT_EQ(static_cast<TFq_Component*>(DupMisForm), made.get());
  EXPECT_FALSE(DupMisForm->Visible);

  struct Steps final : registration::StepRegistry {
    void Register(std::string_view Key, registration::Action Run) override {
      Keys.emplace_back(Key);
      Runs.push_back(std::move(Run));
    }
    std::vector<std::string> Keys;
    std::vector<registration::Action> Runs;
  } steps;
  RegisterDupMisReset(steps);
  ASSERT_EQ(steps.Keys, std::vector<std::string>{"DupMisForm"});
  DupMisForm->AskOnShow = false;
  DupMisForm->StartCount = 4;
  DupMisForm->RoomStatus.Room = kRoomA;
  steps.Runs[0]();
  EXPECT_TRUE(DupMisForm->AskOnShow);
  EXPECT_EQ(DupMisForm->StartCount, 0);
  EXPECT_EQ(DupMisForm->RoomStatus.Room, 0);
  made.reset();
  EXPECT_EQ(DupMisForm, nullptr);
}

}  // namespace dup_mis_window_cases
}  // namespace
