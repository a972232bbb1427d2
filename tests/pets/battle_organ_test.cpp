// The battle line-up: the replies that fill it, choosing partners and the
// commit that sends them once, the per-character file and heal-all, and the
// status popup's commands.
#include "features/pets/battle_organ_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/battle_pet_status_form.h"
#include "features/social/partner_manage.h"
#include "features/social/team_form.h"
#include "fixtures/table_writers.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;
namespace lunf = tables::npc_field;

constexpr uint16_t kLuMain = 3001, kLuWolf = 3002, kLuBear = 3003, kLuFox = 3004, kLuAssist = 3005;
constexpr uint16_t kLuHinted = 12017;
constexpr uint32_t kLuPlayerId = 70000;

class LineUpTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    for (const uint16_t id : {kLuMain, kLuWolf, kLuBear, kLuFox, kLuAssist, kLuHinted})
      npcs.Add().U16(lunf::Id, id);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    platform::CreateDir("user");
    player_ = std::make_unique<TPlayer>();
    player_->CharId = kLuPlayerId;
    LocalPlayer = player_.get();
    HvTeamForm = &team_;
    BattleOrganForm = &form_;
    BattlePetStatusForm = &popup_;
    Carry({kLuMain, kLuWolf, kLuBear, kLuFox});
    P().CurrentPetId = kLuMain;
    P().CurrentPetSlot = 1;
  }
  void TearDown() override {
    BattlePetStatusForm = nullptr;
    BattleOrganForm = nullptr;
    HvTeamForm = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }
  // Partners in slots 1..n, rows in slot order, fit to fight.
  void Carry(const std::vector<uint16_t>& ids) {
    uint8_t slot = 0;
    for (const uint16_t id : ids) {
      ++slot;
      ASSERT_TRUE(P().AddPetToSlot(slot, id));
      P().Pets[slot]->ListOrder = slot;
      P().Pets[slot]->StoreAttribute(attr::kLoyalty, 50);
    }
  }
  TPlayer& P() { return *player_; }
  void Receive(const std::string& body) { net_.Connect.DispatchBody(body); }
  Lines Sent() {
    Lines out = net_.Sent();
    net_.ClearSent();
    return out;
  }
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }
  std::string FileBytes() {
    std::vector<uint8_t> bytes;
    platform::ForgetDirectoryCache();
    if (!platform::ReadWholeFile(TBattleOrganForm::LineUpFileName(kLuPlayerId), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
  }
  void WriteFile(const std::string& bytes) {
    platform::WriteFileAtomic(TBattleOrganForm::LineUpFileName(kLuPlayerId), bytes.data(),
                              bytes.size());
    platform::ForgetDirectoryCache();
  }

  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer& c) {
    RegisterBattleOrganMessages(h, c);
    RegisterPartnerMessages(h, c);
    RegisterSystemFormRequests(c);
  }};
  TFNpc npcTable_;
  std::unique_ptr<TPlayer> player_;
  THv_TeamForm team_;
  TBattleOrganForm form_;
  TBattlePetStatusForm popup_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(LineUpTest, TheTeamSizeGivesTheMaximumAndTheRoomForOneMore) {
  const int32_t expected[] = {4, 4, 3, 2, 1, 0, 4};
  for (uint8_t size = 0; size <= 6; ++size)
    EXPECT_EQ(TBattleOrganForm::MaxPartnersOfTeam(size), expected[size]) << int(size);
  struct Case {
    int32_t max;
    std::vector<uint16_t> chosen;  // by slot 1..
    bool room;
  };
  const std::vector<Case> cases = {
      {0, {}, false},
      {1, {}, true},
      {1, {0, kLuWolf}, false},
      // The main pet does not count.
      {1, {kLuMain}, true},
      {2, {kLuMain, kLuWolf}, true},
      {4, {0, kLuWolf, kLuBear, kLuFox}, true},
      {4, {kLuMain, kLuWolf, kLuBear, kLuFox, kLuAssist}, false},
  };
  for (const Case& c : cases) {
    form_.ChosenIds = {};
    for (size_t i = 0; i < c.chosen.size(); ++i)
      form_.ChosenIds[i + 1] = c.chosen[i];
    form_.MaxPartners = c.max;
    EXPECT_EQ(form_.CanChooseMore(), c.room) << c.max << " with " << c.chosen.size();
  }
}

TEST_F(LineUpTest, TheRepliesFillTheAssistsAndTheForbiddenAndOpenTheWindow) {
  // An unknown NPC is dropped; kind 2 is mandatory and chosen under its slot.
  Receive(B({86, 11, 3, 0x99, 0x99, 5, 1, kLuBear & 0xFF, kLuBear >> 8, 7, 2, kLuAssist & 0xFF,
             kLuAssist >> 8, 7, 1}));
  EXPECT_EQ(form_.AssistCount, 2);
  EXPECT_TRUE(form_.IsMandatoryAssist(kLuBear));
  EXPECT_FALSE(form_.IsMandatoryAssist(kLuAssist));
  EXPECT_EQ(form_.ChosenIds[3], kLuBear);
  EXPECT_EQ(form_.LineUpMark(kLuBear), 1);
  // Entries from the eleventh on are read and dropped; a short list keeps
  // the ids above it.
  std::string forbidden = B({86, 12, 11, 0});
  for (int i = 0; i < 11; ++i)
    forbidden += B({kLuFox & 0xFF, kLuFox >> 8});
  Receive(forbidden);
  EXPECT_EQ(form_.ForbiddenIds[10], kLuFox);
  Receive(B({86, 12, 1, 0, kLuWolf & 0xFF, kLuWolf >> 8}));
  EXPECT_TRUE(form_.IsForbidden(kLuWolf));
  EXPECT_TRUE(form_.IsForbidden(kLuFox));
  EXPECT_EQ(form_.LineUpMark(kLuFox), 2);
  EXPECT_FALSE(form_.IsForbidden(kLuMain));
  Receive(B({86, 12, 0, 2}));
  EXPECT_TRUE(form_.IsForbidden(kLuMain));
  // A team of three: two partners besides the main pet.
  Receive(B({86, 13, 3}));
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(form_.MaxPartners, 2);
  EXPECT_TRUE(form_.LineUpOpenForBattle());
  Receive(B({86, 14}));
  EXPECT_FALSE(form_.LineUpOpenForBattle());
  EXPECT_EQ(form_.AssistCount, 0);
  EXPECT_FALSE(form_.IsForbidden(kLuMain));
  // A short body stops the handler with what it read kept.
  Receive(B({86, 11, 2, kLuWolf & 0xFF, kLuWolf >> 8, 1, 1, 0x02}));
  EXPECT_EQ(form_.AssistCount, 1);
  Receive(B({86, 32}));
  EXPECT_EQ(Shown(), Lines{"Forbidden to use Ina/1500"});
}

// Each shown partner adds one blank line to the row list; the status
// buttons of the states drawn from one-look icons (forbidden, mandatory,
// joined) and every check box keep their normal look under the mouse.
TEST_F(LineUpTest, TheRowsListTheirPartnersAndOnlyButtonLooksHover) {
  Receive(B({86, 12, 1, 0, kLuWolf & 0xFF, kLuWolf >> 8}));
  Receive(B({86, 13, 5}));
  form_.Paint();
  form_.RefreshRowStates();
  EXPECT_EQ(form_.RowList->Count(), 4);
  EXPECT_EQ(form_.RowList->Lines[0], " ");
  const struct {
    int32_t Row;
    uint8_t State;
    bool Hover;
  } rows[] = {{1, TBattleOrganForm::kMainPet, true},
              {2, TBattleOrganForm::kForbidden, false},
              {3, TBattleOrganForm::kWaiting, true}};
  for (const auto& r : rows) {
    EXPECT_EQ(form_.RowStates[size_t(r.Row)], r.State) << r.Row;
    EXPECT_EQ(form_.StatusButtons[size_t(r.Row)]->HoverLook, r.Hover) << r.Row;
    EXPECT_FALSE(form_.CheckBoxes[size_t(r.Row)]->HoverLook) << r.Row;
  }
  // Fewer partners, fewer lines.
  P().RemovePet(4);
  form_.Paint();
  EXPECT_EQ(form_.RowList->Count(), 3);
}

TEST_F(LineUpTest, ChosenPartnersGoOutOnceAndTheFileKeepsThem) {
  Receive(B({86, 13, 3}));
  form_.ChooseClicked(2);
  form_.ChooseClicked(3);
  form_.AutoToggleClicked(3);
  form_.ChooseClicked(4);  // a third is one too many
  EXPECT_EQ(Shown(), Lines{"Max number of players/2000"});
  form_.RefreshRowStates();
  EXPECT_EQ(form_.RowStates[1], TBattleOrganForm::kMainPet);
  EXPECT_EQ(form_.RowStates[2], TBattleOrganForm::kChosen);
  EXPECT_EQ(form_.RowStates[4], TBattleOrganForm::kWaiting);
  EXPECT_EQ(form_.FightingRowCount(), 3);
  form_.OkClicked();
  EXPECT_EQ(Sent(),
            Lines{B({86, 12, 2, kLuWolf & 0xFF, kLuWolf >> 8, kLuBear & 0xFF, kLuBear >> 8})});
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(FileBytes().size(), 70u);
  // Released and chosen again: an id sent once waits for a reset.
  form_.ChooseClicked(2);
  form_.CommitLineUp();
  EXPECT_EQ(Sent(), Lines{});
  // A fresh open reads the file the last commit wrote: the choice and the
  // automatic mark return.
  Receive(B({86, 14}));
  Receive(B({86, 13, 3}));
  EXPECT_EQ(form_.ChosenIds[2], kLuWolf);
  EXPECT_EQ(form_.ChosenIds[3], 0);
  EXPECT_EQ(form_.Rows[3].AutoMode, 3);
  EXPECT_EQ(Shown(), Lines{});
  // The event's open sends an empty line-up, then the continue request
  // once the event waits.
  Receive(B({86, 31, 5}));
  form_.ClearChosen();
  Receive(B({86, 18}));
  form_.CommitLineUp();
  EXPECT_EQ(Sent(), (Lines{B({86, 12, 0, 0, 0}), B({86, 14})}));
}

TEST_F(LineUpTest, TheFileAppliesOnlyItsWholeParts) {
  // The mandatory assist is saved unchecked; the main pet's auto byte
  // applies, its chosen byte does not.
  Receive(B({86, 11, 2, kLuAssist & 0xFF, kLuAssist >> 8, 1, 2, kLuFox & 0xFF, kLuFox >> 8, 1, 1}));
  form_.Assists[2].Checked = 1;
  form_.MaxPartners = 4;
  form_.SaveLineUp();
  std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 70u);
  EXPECT_EQ(bytes.substr(0, 6),
            B({kLuAssist & 0xFF, kLuAssist >> 8, 0, kLuFox & 0xFF, kLuFox >> 8, 1}));
  bytes[30 + 2] = 1;  // row 1, the main pet: chosen and automatic
  bytes[30 + 3] = 1;
  bytes[34 + 2] = 1;  // row 2 chosen
  struct Case {
    size_t length;
    bool assists, rows;
  };
  for (const Case c : {Case{20, false, false}, Case{50, true, false}, Case{70, true, true}}) {
    SCOPED_TRACE(c.length);
    form_.ChosenIds = {};
    form_.Rows = {};
    form_.Assists[1].Checked = 1;
    form_.Assists[2].Checked = 0;
    WriteFile(bytes.substr(0, c.length));
    form_.LoadLineUp();
    EXPECT_EQ(form_.Assists[1].Checked, 1);  // mandatory stays checked
    EXPECT_EQ(form_.Assists[2].Checked, c.assists ? 1 : 0);
    EXPECT_EQ(form_.Rows[1].AutoMode, c.rows ? 3 : 0);
    EXPECT_EQ(form_.ChosenIds[1], 0);
    EXPECT_EQ(form_.ChosenIds[2], c.rows ? kLuWolf : 0);
  }
  // Place 2 of an account is the account + 4,500,000.
  const std::string second = TBattleOrganForm::LineUpFileName(123 + 4'500'000);
  platform::WriteFileAtomic(second, "x", 1);
  platform::ForgetDirectoryCache();
  TBattleOrganForm::DeleteLineUpFile(123, 1);
  TBattleOrganForm::DeleteLineUpFile(123, 3);
  EXPECT_TRUE(platform::FileExists(second));
  TBattleOrganForm::DeleteLineUpFile(123, 2);
  EXPECT_FALSE(platform::FileExists(second));
}

TEST_F(LineUpTest, HealAllAsksTheBalanceAndOffersTheRecovery) {
  form_.Visible = true;
  form_.HealAllClicked();
  EXPECT_EQ(Sent(), Lines{B({34, 1, 1})});
  // Everyone full: the full-team text whatever the balance.
  EXPECT_EQ(LineUpBalanceStep(0), 1);
  EXPECT_EQ(Shown(), Lines{"Team's HP and SP full. Recovery not needed./2000"});
  EXPECT_EQ(LineUpBalanceStep(0), 0);  // no longer waiting
  P().Pets[3]->StoreAttribute(attr::kMaxHp, 90);
  form_.HealAllClicked();
  LineUpBalanceStep(0);
  EXPECT_EQ(Shown(), Lines{"No enough points for recovery/2000"});
  Receive(B({86, 16}));
  Receive(B({86, 17}));
  EXPECT_EQ(Shown(), (Lines{"Recovery successful/2000", "No enough points for recovery/2000"}));
}

TEST_F(LineUpTest, TheStatusPopupSetsTheRowCommandAndTheChoice) {
  form_.MaxPartners = 4;
  popup_.Row = 2;
  popup_.Command(3);
  EXPECT_EQ(team_.SlotState[2], THv_TeamForm::kLineUp);
  EXPECT_EQ(form_.ChosenIds[2], kLuWolf);
  // The fight command on a chosen row releases it.
  popup_.Row = 2;
  popup_.Command(3);
  EXPECT_EQ(form_.ChosenIds[2], 0);
  // Waiting for the main pet while fighting is for the team window.
  P().BattleRole = 1;
  popup_.Row = 1;
  popup_.Show();
  popup_.Command(1);
  EXPECT_EQ(Shown(), Lines{"Set from team menu/2000"});
  P().BattleRole = 0;
  // A mandatory assist only takes the row command; the popup stays.
  form_.Assists[1] = {kLuBear, 1, 1};
  form_.AssistCount = 1;
  popup_.Row = 3;
  popup_.Command(1);
  EXPECT_EQ(team_.SlotState[3], THv_TeamForm::kRest);
  EXPECT_EQ(popup_.Row, 3);
  // The main pet chosen as a fighter out of battle rests first.
  popup_.Row = 1;
  popup_.Command(3);
  EXPECT_EQ(Sent(), Lines{B({19, 2})});
  EXPECT_EQ(form_.ChosenIds[1], kLuMain);
}

TEST_F(LineUpTest, TheHintPointsAtTheOnlyWaitingChoiceOrAtItsPartner) {
  form_.RefreshRowStates();
  // The main pet is the one row at work: the first waiting row.
  EXPECT_EQ(form_.HintRow(), 2);
  form_.ChosenIds[2] = kLuWolf;
  form_.RefreshRowStates();
  EXPECT_EQ(form_.HintRow(), 0);
  // The hinted partner is pointed at even then.
  ASSERT_TRUE(P().AddPetToSlot(5, kLuHinted));
  P().Pets[5]->ListOrder = 5;
  P().Pets[5]->StoreAttribute(attr::kLoyalty, 50);
  form_.HintPartner = true;
  form_.RefreshRowStates();
  EXPECT_EQ(form_.HintRow(), 5);
}

}  // namespace
