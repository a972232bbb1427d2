// The personal page on a window of its own: the profile editors and their
// saved values, OK and Cancel, the requests they send, the online radios and
// the fate heart's beat.
#include "features/social/personal_page.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "features/social/hotkey_file.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/social/profile_messages.h"
#include "fixtures/profile_writers.h"
#include "fixtures/social_profile_writers.h"
#include "gui/forms/fixed_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/menus/developer_requests.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace personal_page {
namespace {

// Drives the page through its editors, its choice methods and its paint calls on a bare host form,
// with a settable clock, a recorded connection and a recorded message box. Typed texts live in the
// editors, the last accepted ones in the Saved fields. SavePersonalSettings takes the editors'
// texts over and sends the requests, while CancelPersonalSettings and OnFrameHide bring the saved
// values back. DayCount turns a date into the number the clock takes, so that today is the same in
// each run.
double DayCount(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  const sys_days day = year{y} / month{m} / d;
  return double((day - sys_days{year{1899} / December / 30}).count()) + 0.5;
}

// Passes the text through KeyChar one letter at a time, so the editor's own key handling runs;
// SetText in other tests replaces the text at once.
void Type(TFq_Editor& e, const std::string& text) {
  for (char c : text)
    e.KeyChar(uint8_t(c));
}

class PersonalPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net_.Clock.SetNow(DayCount(2026, 6, 15));
    CreatePlayersArray();
    // The last digit of this id, 7, and the three letters of the name enter the fate sums worked
    // out below, so changing either can change the expected numbers.
    me_.CharId = 123457;
    me_.Name = "Ann";
    me_.BodyType = 3;
    me_.PosX = me_.PosY = 1000;
    LocalPlayer = &me_;
    OwnProfile() = {0, 2, 90, 5, 17};  // type 2, born 1990-05-17
    PersonalPageLinks().CheckNameText = [](std::string_view t) {
      return t.find("darn") == std::string_view::npos;
    };
    page_ = std::make_unique<TSocialPersonalPage>(host_);
    page_->ShowNickname("Annie");
    page_->LoadPersonalPage();
    // Drops whatever was sent while loading, so that Sent() holds only the requests of the test
    // itself.
    net_.ClearSent();
  }
  void TearDown() override {
    page_.reset();
    LocalPlayer = nullptr;
    FreePlayersArray();
    OwnProfile() = {};
    OwnOnline() = {};
    PersonalPageLinks() = {};
  }
  std::vector<std::string> Editors() const {
    return {page_->NicknameEditor->Text, page_->YearEditor->Text, page_->MonthEditor->Text,
            page_->DayEditor->Text};
  }
  void PutMatch(int32_t slot, uint8_t fate, int32_t dx) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.ProfileChoice = fate;
    p.BodyType = 4;
    // The match differs from the player only along x, so dx is the whole distance; body type 4
    // gives it the other sex.
    p.PosX = me_.PosX + dx;
    p.PosY = me_.PosY;
    actors_.HighestSlot = std::max(actors_.HighestSlot, slot);
  }

  nettest::NetSession net_{
      RegisterProfileMessages, RegisterDeveloperRequests,
      [](net::Dispatcher&, net::Composer& b) { RegisterOnlineStateRequest(b); }};
  THumManage actors_;
  TPlayer me_{0};
  TFq_FixedForm host_;
  std::unique_ptr<TSocialPersonalPage> page_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(PersonalPageTest, LoadingShowsTheStoredProfileAsSavedValues) {
  EXPECT_EQ(Editors(), (std::vector<std::string>{"Annie", "1990", "5", "17"}));
  EXPECT_EQ(page_->SavedYear, "1990");
  EXPECT_EQ(page_->PersonalType, 2);
  EXPECT_EQ(page_->SunSign, 2);  // May 17
  EXPECT_EQ(me_.Nickname, "Annie");
  EXPECT_FALSE(page_->SettingsDirty);

  // A profile with no birthday: year offset 0 still shows 1900, while month and day 0 show as
  // empty and leave the sun sign at 0.
  OwnProfile() = {0, 7, 0, 0, 0};
  page_->LoadPersonalPage();
  EXPECT_EQ(Editors(), (std::vector<std::string>{"Annie", "1900", "", ""}));
  EXPECT_EQ(page_->PersonalType, 2);  // 7 mod 5
  EXPECT_EQ(page_->SunSign, 0);
}

TEST_F(PersonalPageTest, TypingABirthdayClampsItAndOffersOkAndCancel) {
  // The day is typed while the month is still 5, where 31 is allowed; the later change to February
  // cuts it.
  page_->DayEditor->Clear();
  Type(*page_->DayEditor, "31");
  page_->MonthEditor->Clear();
  Type(*page_->MonthEditor, "2");
  EXPECT_EQ(page_->DayEditor->Text, "28");  // 1990 is no leap year
  EXPECT_TRUE(page_->SettingsDirty);

  page_->CancelPersonalSettings();
  EXPECT_EQ(Editors(), (std::vector<std::string>{"Annie", "1990", "5", "17"}));
  EXPECT_FALSE(page_->SettingsDirty);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(PersonalPageTest, AChangedNicknameMarksThePageAtItsNextPaint) {
  Type(*page_->NicknameEditor, "x");
  EXPECT_FALSE(page_->SettingsDirty);
  // Typing in the nickname editor does not mark the page by itself; Paint finds the difference
  // from the saved nickname.
  page_->Paint();
  EXPECT_TRUE(page_->SettingsDirty);
  page_->PersonalType = 4;
  // Hiding the page drops unsaved changes as Cancel does: the nickname and the type return to the
  // saved ones.
  page_->OnFrameHide();
  EXPECT_EQ(page_->NicknameEditor->Text, "Annie");
  EXPECT_EQ(page_->PersonalType, 2);
  EXPECT_FALSE(page_->SettingsDirty);
}

TEST_F(PersonalPageTest, ABannedNicknameIsRefusedAndNothingIsSaved) {
  page_->NicknameEditor->SetText("darnit");
  page_->YearEditor->SetText("1991");
  page_->MarkSettingsDirty();
  // A refused nickname holds back the whole save, the acceptable year 1991 included, and the page
  // stays dirty with the typed texts still unsaved.
  page_->SavePersonalSettings();
  EXPECT_EQ(shown_, (std::vector<std::string>{"Don't swear! 2000"}));
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(me_.Nickname, "Annie");
  EXPECT_EQ(page_->SavedNickname, "Annie");
  EXPECT_EQ(page_->SavedYear, "1990");
  EXPECT_EQ(OwnProfile().YearSince1900, 90);
  EXPECT_TRUE(page_->SettingsDirty);
}

TEST_F(PersonalPageTest, OkSendsTheNicknameAndTheProfileWithTheNewFateNumber) {
  page_->NicknameEditor->SetText("Nan");
  page_->YearEditor->SetText("1992");
  page_->DayEditor->SetText("18");
  page_->MarkSettingsDirty();
  page_->SavePersonalSettings();
  // 1992 div (5 + 18 + 2) = 79; x sign 2 x type 2 = 316; + 7 + 3 = 326 → 6.
  const uint8_t fate = ComputeFateNumber(1992, 5, 18, 2, 2, 123457, 3);
  ASSERT_EQ(fate, 6);
  // The nickname request goes out before the profile. The year travels as an offset from 1900, so
  // 1992 becomes 92.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::NicknameRequest("Nan"),
                                                   fixtures::ProfileRequest(fate, 2, 92, 5, 18)}));
  EXPECT_EQ(me_.Nickname, "Nan");
  EXPECT_EQ(page_->FateNumber, fate);
  EXPECT_FALSE(page_->SettingsDirty);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PersonalPageTest, OkWithAnEmptyMonthWritesZeroAndSendsNoProfileBelow1900) {
  page_->YearEditor->SetText("999");
  page_->MonthEditor->SetText("");
  page_->SavePersonalSettings();
  EXPECT_EQ(page_->MonthEditor->Text, "0");
  EXPECT_EQ(page_->SavedMonth, "0");
  // 255 means no fate number: year 999 lies below 1900, and the stored profile keeps its year 90.
  EXPECT_EQ(page_->FateNumber, 255);
  EXPECT_TRUE(net_.Sent().empty());  // the nickname did not change either
  EXPECT_EQ(OwnProfile().YearSince1900, 90);
  // Showing the page turns the saved "0" back into an empty field.
  page_->OnFrameShow();
  EXPECT_EQ(page_->MonthEditor->Text, "");
  EXPECT_EQ(page_->YearEditor->Text, "999");
}

TEST_F(PersonalPageTest, TheRadiosChooseTheStateAndSendIt) {
  page_->Open();
  page_->ChooseBusy();
  EXPECT_EQ(page_->BusyRadio->PictureName, "btn_Check_1");
  EXPECT_EQ(page_->OnlineRadio->PictureName, "btn_UnCheck_1");
  page_->ChooseOnline();
  EXPECT_EQ(page_->OnlineRadio->PictureName, "btn_Check_1");
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::OnlineStateRequest(1),
                                                   fixtures::OnlineStateRequest(0)}));
}

TEST_F(PersonalPageTest, TheProfileControlsMoveBetweenTheTwoPages) {
  page_->Open();
  EXPECT_EQ(page_->YearEditor->Left, 121);
  EXPECT_EQ(page_->BusyRadio->Left, 203);
  EXPECT_TRUE(page_->ElementIcon->Visible);
  page_->Close();
  EXPECT_FALSE(page_->NicknameEditor->Visible);
  // The same controls serve both pages and are moved between them, the year from 121 to 100; the
  // element icon stays hidden at the friend list.
  page_->ShowAtFriendList();
  EXPECT_EQ(page_->YearEditor->Left, 100);
  EXPECT_EQ(page_->NicknameEditor->Top, 98);
  EXPECT_TRUE(page_->OnlineRadio->Visible);
  EXPECT_FALSE(page_->ElementIcon->Visible);
}

TEST_F(PersonalPageTest, TheHeartBeatsFasterTheNearerTheMatchStands) {
  // Born 1990-05-17, type 2: 1990 div 24 = 82; x 2 x 2 = 328; + 7 + 3 = 338 → 8.
  page_->UpdateFateHeart();
  ASSERT_TRUE(page_->FateValid);
  ASSERT_EQ(page_->FateNumber, 8);
  EXPECT_EQ(page_->HeartFrame, 0);  // nobody matches

  PutMatch(2, 1, 70);  // 8 + 1 = 9, the other sex, 70 away: a beat every 75 ms
  // The heart's time is measured from HeartTick, so the times below are offsets from this value.
  const uint32_t start = page_->HeartTick;
  net_.Clock.SetTicks(start + 74);
  page_->UpdateFateHeart();
  EXPECT_EQ(page_->HeartFrame, 0);
  net_.Clock.SetTicks(start + 75);
  page_->UpdateFateHeart();
  EXPECT_EQ(page_->HeartFrame, 1);
  EXPECT_EQ(page_->HeartTick, start + 75);
  // The beat frame lasts 40 ms: at 114, 39 ms after the beat at 75, frame 1 still stands, and at
  // 115 it is over.
  net_.Clock.SetTicks(start + 114);
  page_->UpdateFateHeart();
  EXPECT_EQ(page_->HeartFrame, 1);
  net_.Clock.SetTicks(start + 115);
  page_->UpdateFateHeart();
  EXPECT_EQ(page_->HeartFrame, 0);

  ActionHotKeys().MatchSwitch = true;
  // Without a day there is no valid fate number, and losing it turns MatchSwitch off.
  page_->DayEditor->SetText("");
  page_->UpdateFateHeart();
  EXPECT_FALSE(page_->FateValid);
  EXPECT_FALSE(ActionHotKeys().MatchSwitch);
}

}  // namespace
}  // namespace personal_page
