// The team window: what its rebuild shows for the partners and the team,
// the team requests and the leadership message, and the partner commands
// with their requests and refusals.
#include "features/social/team_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/inn_manage.h"
#include "fixtures/inn_writers.h"
#include "fixtures/table_writers.h"
#include "fixtures/team_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "tests/social/team_fixture.h"

namespace {

using FormLines = std::vector<std::string>;
// Both ids fit in one byte, so on the wire Ann is 201, 0, 0, 0 and Ben is 202, 0, 0, 0.
constexpr uint32_t kFormAnn = 201, kFormBen = 202;

// The window is driven without a real screen. A test changes the local player or sends a server
// reply, paints a frame so the widgets catch up, then reads the widgets, the question box and the
// bytes sent. A click on a widget is replaced by a direct call of the form's method.
class TeamWindow : public TeamTest {
 protected:
  // The base must run first, because AddPlayer fills the players array that it creates. The
  // question box and the input device are installed before the form is shown.
  void SetUp() override {
    TeamTest::SetUp();
    MsgBox = &msgBox_;
    InputDevice = &device_;
    AddPlayer(1, kFormAnn, "Ann");
    AddPlayer(2, kFormBen, "Ben");
    form_.Show();
  }
  // The globals outlive the test while the box and the device die with it, so the pointers are
  // cleared. Resetting the figure links drops the text check that the rename test installs.
  void TearDown() override {
    MsgBox = nullptr;
    InputDevice = nullptr;
    FigureLinks() = {};
    TeamTest::TearDown();
  }
  // Partner n (list position n) in pet slot n, NPC id 3000 + n.
  TFollowNpc& AddPartner(uint8_t n, const std::string& name = "Wolf") {
    TFollowNpc& pet = *me_.Pets[n];
    pet.LookReady = 1;
    pet.CharId = 3000u + n;
    pet.ListOrder = n;
    pet.Name = name;
    pet.PartnerState = 1;
    // Loyalty must be above zero for an ordinary row; at 0 the row shows the unfit icon instead of
    // being ready to fight.
    pet.StoreAttribute(attr::kLoyalty, 50);
    // Taking the maximum lets partners be added in whatever order: adding 2 and then 1 leaves the
    // count at 2.
    me_.PetCount = std::max<uint8_t>(me_.PetCount, n);
    return pet;
  }
  // Painting rebuilds the rows, so a change to the player shows in the widgets after the next
  // call. It also notices when the focus has left a name editor and ends that edit.
  void Frame() { form_.Paint(); }
  // The command a pet state pop-up gives, then its act.
  void Command(int32_t position, uint8_t command) {
    // The state is written by hand, where a painted frame would derive it from the partner. No
    // frame may therefore come between this line and the act. The position is used as an index
    // unchecked, so callers keep it in range.
    form_.SlotState[size_t(position)] = command;
    form_.ActOnPartnerSlot(position);
  }
  // Low byte first: 3001 is 0x0BB9 and becomes 185, 11.
  static std::string Id16(uint32_t id) { return Bytes({int(id & 0xFF), int((id >> 8) & 0xFF)}); }
  // The upper two bytes are fixed at zero, so this suits ids below 65536, which covers the ids
  // used here, such as 5000 giving 136, 19, 0, 0.
  static std::string Id32(uint32_t id) { return Id16(id) + Bytes({0, 0}); }

  // This is a second window beside the base's teamForm_, which stays the one HvTeamForm points to.
  // Replies that reach the window through that pointer touch the other object, not this one.
  THv_TeamForm form_;
  TFq_TalkMsgFormPlus msgBox_;
  TFq_HInputDevice device_;
};

// A page holds five rows: no partners still make one page, five fill it, and the sixth opens page
// 2.
TEST_F(TeamWindow, PagesFollowThePartnerCount) {
  Frame();
  EXPECT_EQ(form_.PageCount(), 1);
  EXPECT_FALSE(form_.LeftArrow->Visible || form_.RightArrow->Visible);
  EXPECT_FALSE(form_.DismissButtons[1]->Visible);
  for (uint8_t n = 1; n <= 6; ++n)
    AddPartner(n);
  Frame();
  EXPECT_EQ(form_.PageCount(), 2);
  EXPECT_TRUE(form_.LeftArrow->Visible && form_.RightArrow->Visible);
  // Paging stops at both ends: back from page 1 stays on 1, and two steps forward from 1 stop at
  // 2.
  form_.PreviousPage();
  EXPECT_EQ(form_.Page, 1);
  form_.NextPage();
  form_.NextPage();
  EXPECT_EQ(form_.Page, 2);
  Frame();
  // Position 6 stands on row 1 of page 2; page 1's rows are gone.
  EXPECT_TRUE(form_.DismissButtons[6]->Visible);
  EXPECT_EQ(form_.DismissButtons[6]->Top, form_.DismissButtons[1]->Top);
  EXPECT_FALSE(form_.DismissButtons[1]->Visible);
  EXPECT_EQ(form_.NameEditors[6]->Text, "Wolf");
  // Back to one page: the window returns to page 1 by itself.
  me_.Pets[6]->LookReady = 0;
  // The last partner goes from both its slot and the count, leaving five, so page 2 no longer
  // exists while the form still stands on it.
  me_.PetCount = 5;
  Frame();
  EXPECT_EQ(form_.Page, 1);
  form_.ToggleVisible();
  EXPECT_FALSE(form_.Visible);
}

TEST_F(TeamWindow, APartnerSwappedAtTheInnShowsInItsRowAndTheOrderGoesOut) {
  namespace nf = tables::npc_field;
  // The small NPC table covers the ids AddPartner gives to positions 1 and 2 (3001 and 3002) and
  // 3100, the one waiting at the inn.
  fixtures::TableFileWriter w(tables::kNpcLayout);
  for (const uint16_t id : {3001, 3002, 3100})
    w.Add().Str(nf::Name, nf::NameCapacity, "Npc").U16(nf::Id, id);
  TFNpc npcs;
  tables::ListNoticeSink notices;
  npcs.LoadFromBytes(w.Write(), {}, notices);
  // The global points at a local table, so it has to be reset at the end of the test, before the
  // table is destroyed.
  NpcTable = &npcs;
  // The base session registers the team and partner messages; without this call the inn replies
  // would have no handler here.
  RegisterInnMessages(net_.Connect.Handlers, net_.Connect.Builders);
  AddPartner(1, "Wolf");
  AddPartner(2, "Bear");
  Frame();
  EXPECT_EQ(form_.NameEditors[2]->Text, "Bear");

  // The list must come before the swap, which names the guest by its entry number alone: position
  // 2 is exchanged with entry 3.
  Receive(fixtures::InnListBody({{.Entry = 3, .NpcId = 3100, .Name = "Kit"}}));
  Receive(fixtures::InnSwappedBody(2, 3));
  Frame();
  EXPECT_EQ(form_.NameEditors[1]->Text, "Wolf");
  EXPECT_EQ(form_.NameEditors[2]->Text, "Kit");
  net_.ClearSent();
  Receive(fixtures::InnListsChangedBody());
  // After the two header bytes come ten, one for each list position: 1 and 2 are filled, the other
  // eight are zero.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({15, 20, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0})});
  NpcTable = nullptr;
}

// One row is led through its looks by changing the player between frames. Later conditions outrank
// earlier ones: a caged partner shows as caged even though it is in the line-up.
TEST_F(TeamWindow, TheRowsShowEachPartnersRole) {
  AddPartner(1).PartnerState = 3;
  AddPartner(2);
  Frame();
  // No current follower: a partner of state 3 has no command button.
  EXPECT_TRUE(form_.DismissButtons[1]->Visible && form_.NameEditors[1]->Visible);
  EXPECT_FALSE(form_.CommandButtons[1]->Visible);
  EXPECT_TRUE(form_.CommandButtons[2]->Visible);
  EXPECT_EQ(form_.CommandButtons[2]->PictureName, "Btn_Await");
  // With a current follower every listed partner has one.
  me_.CurrentPetSlot = 2;
  Frame();
  EXPECT_TRUE(form_.CommandButtons[1]->Visible);
  EXPECT_EQ(form_.SlotState[2], THv_TeamForm::kFollow);
  EXPECT_EQ(form_.CommandButtons[2]->PictureName, "btn_MainPet");
  // In the line-up and caged: the release button, not the line-up look.
  me_.CurrentPetSlot = 0;
  // The index is the place in the line-up and the value is the pet slot, so this puts partner 2 in
  // the first place.
  me_.BattleParty[1] = 2;
  me_.Pets[2]->Caged = 1;
  Frame();
  EXPECT_EQ(form_.SlotState[2], THv_TeamForm::kCaged);
  EXPECT_TRUE(form_.ReleaseButtons[2]->Visible);
  EXPECT_FALSE(form_.CommandButtons[2]->Visible || form_.DismissButtons[2]->Visible);
  // No lives left: the unfit icon, which explains itself.
  me_.Pets[1]->StoreAttribute(attr::kLoyalty, 0);
  Frame();
  EXPECT_TRUE(form_.UnfitIcons[1]->Visible);
  form_.ExplainUnfitIcon(1);
  EXPECT_EQ(shown_, FormLines{"Cant fight with 0 lives! 2000"});
}

TEST_F(TeamWindow, ALeaderAndAMemberSeeTheirOwnTeamButtons) {
  TeamList(kMe, {kFormAnn, kFormBen});
  Frame();
  EXPECT_EQ(form_.LeaveButton->PictureName, "btn_DismissTeam_1");
  // Entry 0 is for a leader other than the local player and stays 0 when the local player leads.
  // The members then fill entries 1 and 2.
  EXPECT_EQ(form_.MemberIds, (std::array<uint32_t, 4>{0, kFormAnn, kFormBen, 0}));
  EXPECT_TRUE(form_.ChangeLeaderButtons[2]->Visible && form_.ExpelButtons[2]->Visible);
  EXPECT_FALSE(form_.ExpelButtons[3]->Visible || form_.ExpelGrays[1]->Visible);

  // The leader's leaving ends the first team, so the second list starts from no team; false keeps
  // the leaving text away.
  Left(kMe, false);
  TeamList(kFormAnn, {kMe, kFormBen});
  Frame();
  EXPECT_EQ(form_.LeaveButton->PictureName, "btn_LeaveTeam_1");
  // The local player is left out of its own window, so Ben moves up to entry 1 although he is
  // second in the server's list.
  EXPECT_EQ(form_.MemberIds, (std::array<uint32_t, 4>{kFormAnn, kFormBen, 0, 0}));
  for (size_t j = 1; j <= 3; ++j)
    EXPECT_FALSE(form_.ChangeLeaderButtons[j]->Visible || form_.ExpelButtons[j]->Visible) << j;
  EXPECT_TRUE(form_.ExpelGrays[1]->Visible && form_.ExpelGrays[2]->Visible);
  EXPECT_FALSE(form_.ExpelGrays[3]->Visible);
  // A member's expel and hand-over do nothing.
  form_.RequestLeaderChange(1);
  // Setting the row directly passes over the question, so this shows that the confirming step
  // checks the leadership itself.
  form_.ExpelRow = 1;
  form_.ConfirmExpelMember();
  EXPECT_EQ(Sent(), FormLines{});
}

TEST_F(TeamWindow, TheLeaderLeavesExpelsAndHandsOver) {
  TeamList(kMe, {kFormAnn, kFormBen});
  Frame();
  // One message box serves both questions, so the first is answered before the second is asked. OK
  // then acts on the question asked last.
  form_.AskLeaveTeam();
  EXPECT_EQ(msgBox_.Text, "Disband the team?");
  msgBox_.OkClick();
  form_.AskExpelMember(2);
  EXPECT_EQ(msgBox_.Text, "Want Ben to leave team?");
  msgBox_.OkClick();
  form_.RequestLeaderChange(1);
  form_.RequestLeaderChange(3);  // no member there
  // Disbanding goes out as the leader's own leave request, 13/4 with its own id. The empty row 3
  // adds nothing, hence three requests for four actions.
  EXPECT_EQ(Sent(), (FormLines{Bytes({13, 4}) + Id32(kMe), Bytes({13, 9}) + Id32(kFormBen),
                               Bytes({13, 14}) + Id32(kMe) + Id32(kFormAnn)}));
}

TEST_F(TeamWindow, TheLeadOfferIsAnsweredOnce) {
  Receive(fixtures::LeaderOfferBody(kFormAnn, kFormBen));
  EXPECT_EQ(msgBox_.Text, "Want to be a team leader?");
  msgBox_.OkClick();
  // The first answer uses up the offer, so a second one, whatever its value, sends nothing.
  form_.AnswerLeaderOffer(3);  // a late time-out
  EXPECT_EQ(Sent(), FormLines{Bytes({13, 15, 1}) + Id32(kFormAnn) + Id32(kFormBen)});
}

TEST_F(TeamWindow, TheOutcomeOfALeaderChangeIsShownByItsCode) {
  struct Case {
    uint8_t Code;
    uint32_t Id;
    FormLines Shown;
  };
  // Codes 1 and 2 need a name, so id 999, which belongs to nobody known, gives no text. Codes 0
  // and 15 lie outside the known range and stay silent. The double blank in the row for code 8 is
  // real: the text ends in a blank and the recorder adds another before the time.
  const Case cases[] = {{1, kFormAnn, {"Ann declined lead 2000"}},
                        {2, kFormBen, {"Ben is team leader 2000"}},
                        {2, 999, {}},
                        {8, kFormAnn, {"Can't change leader  2000"}},
                        {14, kFormAnn, {"Can't change on wedding 2000"}},
                        {0, kFormAnn, {}},
                        {15, kFormAnn, {}}};
  for (const Case& c : cases) {
    shown_.clear();
    Receive(fixtures::LeaderChangeResultBody(c.Code, c.Id));
    EXPECT_EQ(shown_, c.Shown) << int(c.Code);
  }
  // Other kinds are ignored; a missing kind or code byte is a range error.
  Receive(fixtures::LeaderOfferBody(1, 2).substr(0, 2) + Bytes({3}));
  EXPECT_EQ(shown_, FormLines{});
  // The body passed here starts at the minor, so the first call lacks the kind and the second has
  // kind 2 without its code.
  EXPECT_THROW(net_.Connect.DispatchMessage(5, Bytes({35})), net::RangeError);
  EXPECT_THROW(net_.Connect.DispatchMessage(5, Bytes({35, 2})), net::RangeError);
}

TEST_F(TeamWindow, EachCommandSendsItsRequests) {
  struct Case {
    const char* Name;
    uint8_t Command;
    bool Follows;  // partner 1 is the current follower
    bool Ridden;   // and the ridden mount
    bool InLineUp;
    FormLines Sent;
  };
  const std::string pet = Id32(3001);
  // The id's width depends on the request: the ride and follow requests carry four bytes, the
  // line-up ones (19/4 and 19/5) two. Where two requests are listed their order counts too; riding
  // the follower first ends the following with 19/2, then mounts.
  const Case cases[] = {
      {"rest the ridden partner", 0, false, true, false, {Bytes({15, 12, 1}) + pet}},
      {"rest the follower", 0, true, false, false, {Bytes({19, 2})}},
      {"rest a line-up partner", 0, false, false, true, {Bytes({19, 5}) + Id16(3001)}},
      {"ride the follower", 2, true, false, false, {Bytes({19, 2}), Bytes({15, 11, 1}) + pet}},
      {"follow, already following", 1, true, false, false, {}},
      {"follow the ridden partner",
       1,
       false,
       true,
       false,
       {Bytes({19, 1}) + pet, Bytes({15, 12, 1}) + pet}},
      {"line-up, already in it", 4, false, false, true, {}},
      {"line-up", 4, false, false, false, {Bytes({19, 4}) + Id16(3001)}},
      {"line-up for the follower", 4, true, false, false, {}},
  };
  AddPartner(1);
  for (const Case& c : cases) {
    net_.ClearSent();
    // The whole state is set anew for each case, so the cases do not depend on their order.
    me_.CurrentPetSlot = c.Follows ? 1 : 0;
    me_.RidePetSlot = c.Ridden ? 1 : 0;
    me_.RidingPet = c.Ridden ? 1 : 0;
    me_.BattleParty[1] = c.InLineUp ? 1 : 0;
    form_.RideFlag = {};
    Command(1, c.Command);
    EXPECT_EQ(Sent(), c.Sent) << c.Name;
  }
  // The loop does not clear the texts, so this is the sum over all nine cases: one refusal and no
  // other text.
  EXPECT_EQ(shown_, FormLines{"Can't put NPC to battle 2000"});
}

TEST_F(TeamWindow, CommandsThatAreRefused) {
  AddPartner(1);
  struct Case {
    const char* Name;
    int32_t Position;
    uint8_t Command;
    void (*Set)(TPlayer&);
    FormLines Shown;
  };
  const Case cases[] = {
      {"fishing", 1, 2, [](TPlayer& p) { p.Fishing = 1; }, {"Fishing now 2000"}},
      {"in the bath", 1, 2, [](TPlayer& p) { p.Bathing = 1; }, {"Can't ride in bath 2000"}},
      {"a stall open",
       1,
       2,
       [](TPlayer& p) { p.PetStallOpen = 1; },
       {"Can't ride, using stall 2000"}},
      {"dead",
       1,
       1,
       [](TPlayer& p) { p.PetDeadFlags[1] = 1; },
       {"Can't revive in City battle 1200"}},
      {"furniture in use",
       1,
       2,
       [](TPlayer& p) { p.FurnitureInUse = 5; },
       {"Using item, can't ride 1200"}},
      // A battle without the local player's turn: nothing, not even a text.
      {"out of turn", 1, 1, [](TPlayer& p) { p.BattleRole = 1; }, {}},
      {"position 11", 11, 1, [](TPlayer&) {}, {}},
      {"position 0", 0, 1, [](TPlayer&) {}, {}},
      {"an empty position", 2, 1, [](TPlayer&) {}, {}},
  };
  for (const Case& c : cases) {
    shown_.clear();
    net_.ClearSent();
    // Earlier conditions are taken back first, so a refusal comes from the one condition the case
    // sets.
    me_.Fishing = me_.Bathing = me_.PetStallOpen = 0;
    me_.PetDeadFlags = {};
    me_.FurnitureInUse = 0;
    me_.BattleRole = 0;
    form_.RideFlag = {};
    c.Set(me_);
    // The test's own write stays within 1 to 10. Positions 0 and 11 reach the form unprepared and
    // have to be turned away by its own range check.
    if (c.Position >= 1 && c.Position <= 10) form_.SlotState[size_t(c.Position)] = c.Command;
    form_.ActOnPartnerSlot(c.Position);
    EXPECT_EQ(shown_, c.Shown) << c.Name;
    EXPECT_EQ(Sent(), FormLines{}) << c.Name;
  }
  form_.RidePartnerSlot(11);
  form_.RidePartnerSlot(-1);
  EXPECT_EQ(Sent(), FormLines{});
}

TEST_F(TeamWindow, ARenameSendsItsNameOnce) {
  AddPartner(1, "Wolf");
  Frame();
  TFq_Editor& editor = *form_.NameEditors[1];
  form_.BeginRename(1);
  device_.SetFocusObject(&editor);
  ASSERT_FALSE(editor.ReadOnly);
  editor.SetText("Rex");
  // Return sends the name at once. The frame after the focus is gone would end the edit a second
  // time, and must find nothing left to send.
  form_.CommitRename();  // Return
  device_.SetFocusObject(nullptr);
  Frame();  // the focus left the editor
  // The name follows the position as plain bytes, with no length before it.
  EXPECT_EQ(Sent(), FormLines{Bytes({15, 6, 1}) + "Rex"});
  EXPECT_TRUE(editor.ReadOnly);
  EXPECT_EQ(TeamForm.NameText, "");

  // Empty, unchanged and unclean names send nothing.
  FigureLinks().IsTextClean = [](const std::string& text) { return text != "Bad"; };
  // Here the edit ends by losing the focus, without Return. Even when nothing is sent, the form
  // must leave the editing state, or position 1 would still count as being edited.
  for (const std::string name : {"", "Wolf", "Bad"}) {
    net_.ClearSent();
    form_.BeginRename(1);
    device_.SetFocusObject(&editor);
    editor.SetText(name);
    device_.SetFocusObject(nullptr);
    Frame();
    EXPECT_EQ(Sent(), FormLines{}) << name;
    EXPECT_EQ(form_.EditingPosition, 0) << name;
  }
  // Only a partner whose state allows it is renamed.
  me_.Pets[1]->PartnerState = 2;
  form_.BeginRename(1);
  EXPECT_TRUE(editor.ReadOnly);
}

TEST_F(TeamWindow, DismissAndReleaseAskFirst) {
  TFollowNpc& wolf = AddPartner(1);
  form_.AskDismissPartner(1);
  // The closing question mark is the full-width character, not the ASCII one, so the comparison
  // needs it exactly.
  EXPECT_EQ(msgBox_.Text, "Dismiss Wolf？");
  msgBox_.OkClick();
  EXPECT_EQ(Sent(), FormLines{Bytes({15, 2, 1})});
  // An item in the second set's slots 7..11 must come off first.
  net_.ClearSent();
  // The old question is wiped so that the empty text further down proves no new one was asked.
  msgBox_.Text.clear();
  wolf.CostumeLooks[9].ItemId = 30002;
  form_.AskDismissPartner(1);
  EXPECT_EQ(shown_, FormLines{"Remove Wolf equips first 2000"});
  EXPECT_EQ(msgBox_.Text, "");
  wolf.CostumeLooks[9].ItemId = 0;
  shown_.clear();
  me_.BattleRole = 4;
  form_.AskDismissPartner(1);
  EXPECT_EQ(shown_, FormLines{"Can't dismiss in battle 1200"});
  me_.BattleRole = 0;
  // A caged partner is released with its 16-bit id on OK only.
  form_.AskReleasePartner(1);
  EXPECT_EQ(msgBox_.Text, "Release from Pet Cage: Wolf？");
  msgBox_.CancelClick();
  EXPECT_EQ(Sent(), FormLines{});
  form_.AskReleasePartner(1);
  msgBox_.OkClick();
  // Release names the partner by id, while dismissing above names it by list position.
  EXPECT_EQ(Sent(), FormLines{Bytes({19, 8}) + Id16(3001)});
}

}  // namespace
