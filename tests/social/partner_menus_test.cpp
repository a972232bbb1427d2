// The partner command menu (its buttons by the partner it is opened on, the
// recruit question, the wait that any hide ends), the partner list and the
// small yes/no partner windows, with the requests their buttons send.
#include "features/social/partner_menus.h"

#include <memory>

#include "actors/map_npc.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "tests/social/partner_fixture.h"

namespace {

using namespace socialtest;
using nettest::B;

// "要對" and "做什麼指示?"; "是否讓" and "加入?".
const std::string kAsk = "\xAD\x6E\xB9\xEF";
const std::string kAskEnd = "\xB0\xB5\xA4\xB0\xBB\xF2\xAB\xFC\xA5\xDC?";
const std::string kRecruit = "\xAC\x4F\xA7\x5F\xC5\xFD";
const std::string kRecruitEnd = "\xA5\x5B\xA4\x4A?";

class PartnerMenus : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    FNpcTeamMenuForm = &menu_;
    FNpcManageMenuForm = &list_;
    // Wolf in slot 2 (list position 1, the follower) and Bear in slot 5.
    ASSERT_TRUE(local_.AddPetToSlot(2, kWolf));
    ASSERT_TRUE(local_.AddPetToSlot(5, kBear));
    Pet(2).Name = "Rex";
    Pet(5).Name = "Bart";
    local_.CurrentPetSlot = 2;
    local_.CurrentPetId = kWolf;
  }
  void TearDown() override {
    FNpcTeamMenuForm = nullptr;
    FNpcManageMenuForm = nullptr;
    ClearMapNpcs();
    PartnerTest::TearDown();
  }
  // The captions of the menu's shown buttons, left to right.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const TFq_Button* b :
         {menu_.JoinButton, menu_.LeaveButton, menu_.PlayButton, menu_.FightButton, menu_.NoButton})
      if (b->Visible) shown.push_back(b->Caption);
    return shown;
  }
  TMapNpc& PutNpc(size_t index, uint16_t id, const std::string& name) {
    MapNpcs[index] = std::make_unique<TMapNpc>(int32_t(1500 + index));
    MapNpcs[index]->Id = id;
    MapNpcs[index]->Name = name;
    return *MapNpcs[index];
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < list_.PartnerList->Count(); ++i) {
      std::string line;
      list_.PartnerList->GetLine(i, line);
      lines.push_back(line);
    }
    return lines;
  }

  TWk_FNpcTeamMenu menu_;
  TWk_FNpcManageMenu list_;
};

TEST_F(PartnerMenus, TheFollowerIsOfferedFightAnyOtherPartnerPlay) {
  struct Case {
    int32_t Slot;
    std::vector<std::string> Buttons;
    std::string Text;
    uint32_t Id;
  };
  const Case cases[] = {
      {2, {"Leave", "Fight", "No"}, kAsk + "Rex" + kAskEnd, kWolf},
      {5, {"Leave", "Play", "No"}, kAsk + "Bart" + kAskEnd, kBear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Slot);
    menu_.OpenForPartner(c.Slot);
    EXPECT_TRUE(menu_.Visible);
    EXPECT_EQ(Shown(), c.Buttons);
    EXPECT_EQ(menu_.TextLine->Text, c.Text);
    EXPECT_EQ(FNpcTeamMenu.PartnerId, c.Id);
    EXPECT_TRUE(PartnerMenuHoldsMapClicks());
    menu_.NoClick();
  }
  // A slot outside 1..10 or without a partner opens nothing.
  for (int32_t slot : {0, 3, 11, -1}) {
    menu_.OpenForPartner(slot);
    EXPECT_FALSE(menu_.Visible) << slot;
  }
}

TEST_F(PartnerMenus, NamesAreCutWithoutSplittingACharacter) {
  // 21 bytes for "要對" and the name: 17 ASCII bytes stay whole; nine Big5
  // characters (18 bytes) keep eight.
  Pet(5).Name = "ABCDEFGHIJKLMNOPQRS";
  menu_.OpenForPartner(5);
  EXPECT_EQ(menu_.TextLine->Text, kAsk + "ABCDEFGHIJKLMNOPQ" + kAskEnd);
  std::string big5;
  for (int i = 0; i < 9; ++i)
    big5 += "\xA4\x40";
  Pet(5).Name = big5;
  menu_.OpenForPartner(5);
  EXPECT_EQ(menu_.TextLine->Text, kAsk + big5.substr(0, 16) + kAskEnd);
}

TEST_F(PartnerMenus, EachButtonEndsTheWaitAndSendsItsRequest) {
  struct Case {
    const char* Name;
    int32_t Slot;
    void (TWk_FNpcTeamMenu::*Click)();
    std::vector<std::string> Sent;
  };
  const Case cases[] = {
      {"leave", 5, &TWk_FNpcTeamMenu::LeaveClick, {B({15, 2, 5})}},
      {"play", 5, &TWk_FNpcTeamMenu::PlayClick, {B({19, 1, 0xBA, 0x0B, 0, 0})}},
      {"fight", 2, &TWk_FNpcTeamMenu::FightClick, {B({19, 2})}},
      {"no", 5, &TWk_FNpcTeamMenu::NoClick, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    net_.ClearSent();
    menu_.OpenForPartner(c.Slot);
    (menu_.*c.Click)();
    EXPECT_FALSE(menu_.Visible);
    EXPECT_EQ(FNpcTeamMenu.OpenFlag, 0);
    EXPECT_EQ(net_.Sent(), c.Sent);
  }
}

TEST_F(PartnerMenus, TheRecruitQuestionOnlyForANewNpcWhileThereIsRoom) {
  PutNpc(4, kNora, "Nora");
  menu_.OpenForPartner(2);  // Fight shown before: it does not stay
  menu_.NoClick();
  OfferPartnerToJoin(4);
  EXPECT_TRUE(menu_.Visible);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Join", "No"}));
  EXPECT_EQ(menu_.TextLine->Text, kRecruit + "Nora" + kRecruitEnd);
  EXPECT_EQ(FNpcTeamMenu.Target, 4);
  EXPECT_TRUE(PartnerMenuHoldsMapClicks());
  menu_.NoClick();

  struct Case {
    const char* Name;
    int32_t Index;
    std::function<void()> Set;
  };
  const Case refused[] = {
      {"already a partner", 5, [this] { PutNpc(5, kBear, "Bear"); }},
      {"ten partners", 4, [this] { local_.PetCount = kMaxPetSlot; }},
      {"no NPC there", 6, [] {}},
      {"index above the table", 101, [] {}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.Name);
    c.Set();
    OfferPartnerToJoin(c.Index);
    EXPECT_FALSE(menu_.Visible);
    EXPECT_FALSE(PartnerMenuHoldsMapClicks());
  }
}

TEST_F(PartnerMenus, AnyHideEndsTheWait) {
  // A window group hides it through its Hide.
  menu_.OpenForPartner(5);
  menu_.Hide();
  EXPECT_EQ(FNpcTeamMenu.OpenFlag, 0);
  // The hide-everything of a scene change only clears its visible flag.
  menu_.OpenForPartner(5);
  menu_.SetVisible(false);
  EXPECT_FALSE(PartnerMenuHoldsMapClicks());
  EXPECT_EQ(FNpcTeamMenu.OpenFlag, 0);
}

TEST_F(PartnerMenus, TheListMarksOnlyTheFollowerAndItsLinesOpenTheMenu) {
  list_.ToggleVisible();
  EXPECT_TRUE(list_.Visible);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Rex(Play)", "Bart"}));
  // A long name and the suffix keep 23 bytes.
  Pet(2).Name = "ABCDEFGHIJKLMNOPQRST";
  local_.CurrentPetSlot = 2;
  list_.RefreshList();
  EXPECT_EQ(Lines()[0], "ABCDEFGHIJKLMNOPQRST(Pl");

  // A line past the partners does nothing; line 1 is list position 2.
  list_.LineClick(2);
  EXPECT_TRUE(list_.Visible);
  EXPECT_FALSE(menu_.Visible);
  list_.LineClick(1);
  EXPECT_FALSE(list_.Visible);
  EXPECT_TRUE(menu_.Visible);
  EXPECT_EQ(menu_.PartnerSlot, 5);

  local_.CurrentPetSlot = 0;
  list_.RefreshList();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST", "Bart"}));
  list_.ToggleVisible();
  list_.ToggleVisible();
  EXPECT_FALSE(list_.Visible);
}

TEST_F(PartnerMenus, TheYesNoWindowsSendTheirRequests) {
  TWk_RidingMenu riding;
  TWk_GoFightNpcMenu goFight;
  RidingMenu.Slot = 5;
  riding.Show();
  riding.MountClick();
  EXPECT_FALSE(riding.Visible);
  goFight.Show();
  goFight.EngageClick();
  EXPECT_FALSE(goFight.Visible);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({15, 4, 0xBA, 0x0B, 0, 0}), B({19, 2})}));
}

TEST_F(PartnerMenus, TheNameEntryKeepsOnlyANewText) {
  TWk_EditNameMenu edit;
  edit.Show();
  edit.OkClick();  // empty: stays open
  EXPECT_TRUE(edit.Visible);
  edit.Input->SetText("Max");
  edit.OkClick();
  EXPECT_FALSE(edit.Visible);
  EXPECT_EQ(edit.AcceptedText, "Max");
  edit.Show();
  edit.OkClick();  // unchanged: stays open
  EXPECT_TRUE(edit.Visible);
}

}  // namespace
