// The auto-battle settings window: which drops each method key admits and
// for which role, the target of a sequence entry, the quick choices, edits
// against the applied records (Dirty, Cancel, reopening), the role pages,
// OK, a partner that leaves, and what the window shows.
#include "battle/ui/auto_battle_settings_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/method_keys.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/sample_auto_battle_settings.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/table_writers.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace auto_battle_settings_form_cases {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;

// Skills: attack (side 0), a side-1 support, a side-2 and a side-3 skill, a
// revive (target kind 8, side 5), one the player never learnt, and the
// partner's innate skills.
constexpr uint16_t kAttack = 11001, kSide1 = 11006, kSide2 = 11005, kSide3 = 11002;
constexpr uint16_t kRevive = 11003, kUnlearnt = 11004, kInnate = 11008, kInnateSide5 = 11007;
// Items: an HP potion, a revive item, a full heal, a sub-kind 154 HP item
// and one with no bonus.
constexpr uint16_t kPotion = 20001, kReviveItem = 20002, kFullHeal = 20003, kBonus25 = 20004,
                   kPlain = 20005;
constexpr uint16_t kWolf = 3001, kBear = 3002;
constexpr uint32_t kPlayerId = 777;

// Keeps two sets of records apart: the player's AutoBattleRecords, which are in force, and the
// form's Working copy, which the window edits. Both are indexed by partner slot, with 0 for the
// player, whereas CurrentRole counts list positions, so tests with partners have to translate
// between the two.
class AutoBattleSettingsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleAutoBattleSettingsPictures(dir_.Path());
    WriteBmp("menu/skins/default/1000.bmp", Solid(30, 30, {200, 200, 60}));
    // The pictures above were written after the base SetUp, so a directory listing cached before
    // that would not have them.
    platform::ForgetDirectoryCache();
    LoadTables();
    player_ = std::make_unique<TPlayer>();
    player_->Id = kPlayerId;
    player_->Name = "Hero";
    // These are skill keys, not ids. Key 4 is left out, which is what makes kUnlearnt unlearnt; 7
    // and 11 belong to the partner's innate skills and 10 to the common skill 10001.
    for (uint16_t key : {1, 2, 3, 5, 6, 8})
      player_->SkillGrades[key] = 1;
    LocalPlayer = player_.get();
    handler_ = std::make_unique<TFq_UIHandler>(&device_);
    UIHandler = handler_.get();
    autoPlay_ = new TFq_FixedForm;
    autoPlay_->ClassName = "TZi_AutoPlayForm";
    autoPlay_->Visible = true;
    // The window must be registered and visible before the form is shown, since the form refuses
    // to open without it.
    handler_->AddWindow(autoPlay_);
    form_ = std::make_unique<TAutoSlgPlayForm>();
    AutoBattleSettingsForm = form_.get();
  }
  void TearDown() override {
    // The form goes first, while the handler and the player it works with still exist. Destroying
    // the handler also destroys autoPlay_, which must not be used after that.
    form_.reset();
    UIHandler = nullptr;
    handler_.reset();
    LocalPlayer = nullptr;
    player_.reset();
    SkillTable = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }

  void LoadTables() {
    struct Skill {
      uint16_t Id, Key, Icon;
      uint8_t Side, TargetKind;
      const char* Name;
    };
    // The columns are id, key, icon, side, target kind and name. 10001 is the common skill: its
    // key is not among the player's grades, yet it is accepted for the player and for partners
    // alike.
    const Skill skills[] = {
        {10001, 10, 10001, 0, 1, "Strike"},    {kAttack, 1, 10001, 0, 1, "Slash"},
        {kSide3, 2, 10002, 3, 2, "Guard"},     {kRevive, 3, 10002, 5, 8, "Revive"},
        {kUnlearnt, 4, 10003, 0, 1, "Secret"}, {kSide2, 5, 10003, 2, 1, "Drain"},
        {kSide1, 6, 10002, 1, 2, "Bless"},     {kInnateSide5, 7, 10002, 5, 2, "Mend"},
        {kInnate, 11, 10003, 0, 1, "Bite"},
    };
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // TargetKind is stored in the ActionKind column. The SP cost is 7 throughout, which is where
    // the "SP:7" in the hint test comes from.
    for (const Skill& s : skills)
      sw.Add()
          .Str(sf::Name, sf::NameCapacity, s.Name)
          .U16(sf::Id, s.Id)
          .U16(sf::Key, s.Key)
          .U16(sf::Icon, s.Icon)
          .U16(sf::SpCost, 7)
          .U8(sf::TargetSide, s.Side)
          .U8(sf::ActionKind, s.TargetKind);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    SkillTable = &skills_;

    fixtures::TableFileWriter iw(tables::kItemLayout);
    // Returns the new record so that extra columns can be chained on. Each reference is used up
    // within its own statement, before the next Add().
    const auto item = [&iw](uint16_t id, const char* name) -> fixtures::TableRecord& {
      return iw.Add().Str(itf::Name, itf::NameCapacity, name).U16(itf::Id, id);
    };
    item(kPotion, "Potion").U16(itf::BonusAttr1, 25).I32(itf::BonusValue1, 150);
    item(kReviveItem, "Phoenix").U8(itf::SubKind, 118);
    item(kFullHeal, "Elixir").U8(itf::SubKind, 123);
    // Has the same bonus as the potion and differs by sub-kind 154 alone, so its refusal cannot
    // come from the bonus.
    item(kBonus25, "Tonic")
        .U8(itf::SubKind, 154)
        .U16(itf::BonusAttr1, 25)
        .I32(itf::BonusValue1, 150);
    item(kPlain, "Stone");
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;

    namespace nf = tables::npc_field;
    fixtures::TableFileWriter nw(tables::kNpcLayout);
    // The skill list holds 16-bit ids side by side, hence the second one 2 bytes further on. Bear
    // gets none, so Wolf's innate skill has to be refused on Bear's page.
    nw.Add()
        .Str(nf::Name, nf::NameCapacity, "Wolf")
        .U16(nf::Id, kWolf)
        .U16(nf::Skills, kInnate)
        .U16(nf::Skills + 2, kInnateSide5);
    nw.Add().Str(nf::Name, nf::NameCapacity, "Bear").U16(nf::Id, kBear);
    npcs_.LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = &npcs_;
  }

  // Wolf in slot 3 (list position 1), Bear in slot 5 (position 2).
  void GivePartners() {
    ASSERT_TRUE(player_->AddPetToSlot(3, kWolf));
    ASSERT_TRUE(player_->AddPetToSlot(5, kBear));
    player_->Pets[3]->Name = "Wolf";
    player_->Pets[5]->Name = "Bear";
    // A failed ASSERT returns from this helper only, not from the test that called it. The tests
    // rely on this mapping: page 1 edits record 3 and page 2 edits record 5.
    ASSERT_EQ(player_->PetSlotByOrder(1), 3);
    ASSERT_EQ(player_->PetSlotByOrder(2), 5);
  }

  TAutoSlgPlayForm& F() { return *form_; }
  // A reference into the player's own records, so a test can also seed them through it. The window
  // sees such a change only once it loads the records again.
  TAutoBattleRecord& Applied(size_t i) { return player_->AutoBattleRecords[i]; }

  TFSkill skills_;
  TFItem items_;
  TFNpc npcs_;
  std::unique_ptr<TPlayer> player_;
  TFq_HInputDevice device_;
  std::unique_ptr<TFq_UIHandler> handler_;
  TFq_FixedForm* autoPlay_ = nullptr;  // owned by the handler
  std::unique_ptr<TAutoSlgPlayForm> form_;
  // Holds "text/milliseconds" for each timed message. It must stay declared before timedBox_,
  // whose callback writes to it: members are built in this order and destroyed in reverse.
  std::vector<std::string> timed_;
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

// Drops one skill or item on one key per case, then checks the record, the key, the message and
// that no other record changed. Groups 1, 2 and 3 are the default, sequence and heal keys.
TEST_F(AutoBattleSettingsTest, EachKeyAdmitsWhatItsGroupAndTheRoleAllow) {
  GivePartners();
  enum What { Skill, Item };
  // The entry counts from 1, as the form's methods do, while the arrays count from 0. A drop can
  // be refused without a message, so stored and message are separate expectations.
  struct Case {
    const char* name;
    uint8_t role, group, entry;
    What what;
    uint16_t id;
    bool stored;
    std::string message;  // "" none
  };
  // Heal entry 3 is the revive entry: it takes the revive skill and the revive item and turns the
  // potion away, while entries 1 and 2 do the reverse.
  const std::vector<Case> cases = {
      {"a skill the player never learnt", 0, 1, 1, Skill, kUnlearnt, false, "Select player skill"},
      {"the player's attack skill", 0, 1, 1, Skill, kAttack, true, ""},
      {"a side-2 skill as a default", 0, 1, 2, Skill, kSide2, true, ""},
      {"a side-3 skill as a default", 0, 1, 2, Skill, kSide3, false, "Can't set non-attack skill"},
      {"a revive in the sequence", 0, 2, 1, Skill, kRevive, false, "Unable to set this item"},
      {"a support skill in the sequence", 0, 2, 3, Skill, kSide3, true, ""},
      {"a revive skill as heal 3", 0, 3, 3, Skill, kRevive, true, ""},
      {"a revive skill as heal 1", 0, 3, 1, Skill, kRevive, false, "Unable to set this item"},
      {"a potion as heal 2", 0, 3, 2, Item, kPotion, true, ""},
      {"a potion as heal 3", 0, 3, 3, Item, kPotion, false, "Unable to set this item"},
      {"a revive item as heal 3", 0, 3, 3, Item, kReviveItem, true, ""},
      {"a revive item as heal 1", 0, 3, 1, Item, kReviveItem, false, ""},
      {"a full heal as heal 1", 0, 3, 1, Item, kFullHeal, true, ""},
      {"a sub-kind 154 HP item", 0, 3, 1, Item, kBonus25, false, "Can't be used in battle"},
      {"an item without a bonus", 0, 3, 1, Item, kPlain, false, ""},
      {"an item on a default key", 0, 1, 1, Item, kPotion, false, "Unable to set this item"},
      {"an item on a sequence key", 0, 2, 1, Item, kFullHeal, false, "Unable to set this item"},
      {"the player's skill on a partner page", 1, 1, 1, Skill, kAttack, false,
       "Select partner skill"},
      {"the partner's innate skill", 1, 1, 1, Skill, kInnate, true, ""},
      {"a common skill on a partner page", 2, 1, 1, Skill, 10001, true, ""},
      {"another partner's innate skill", 2, 1, 1, Skill, kInnate, false, "Select partner skill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, an id stored by an earlier case would still be in the record and a
    // refused drop would look accepted. The controls are refreshed after the role is set, so that
    // the keys belong to that page.
    F().ResetSettings();
    F().CurrentRole = c.role;
    F().RefreshControls();
    timed_.clear();
    TKz_MethodKey* key = c.group == 1   ? F().DefaultKeys[c.entry - 1u]
                         : c.group == 2 ? F().SequenceKeys[c.entry - 1u]
                                        : F().HealKeys[c.entry - 1u];
    if (c.what == Skill)
      F().DropSkillOnKey(*key, c.id);
    else
      F().DropItemOnKey(*key, c.id);
    // Role 1 becomes slot 3 and role 2 slot 5. Using the role itself as an index would look at
    // records the drop never touches.
    const size_t slot = c.role == 0 ? 0 : player_->PetSlotByOrder(c.role);
    const TAutoBattleRecord& r = F().Working[slot];
    const size_t i = c.entry - 1u;
    const int32_t stored = c.group == 1   ? r.DefaultSkills[i]
                           : c.group == 2 ? r.SequenceSkills[i]
                                          : r.HealIds[i];
    EXPECT_EQ(stored, c.stored ? c.id : 0);
    EXPECT_EQ(key->ItemId, c.stored ? c.id : 0) << "the key shows what the record holds";
    if (c.stored && c.group == 3) {
      // Ids alone do not tell skills from items, so the kind is stored beside them: 2 for a skill,
      // 1 for an item.
      EXPECT_EQ(r.HealKinds[i], c.what == Skill ? 2 : 1);
    }
    EXPECT_EQ(timed_, c.message.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{c.message + "/2000"});
    // Compares with a default record rather than with zeros, because a fresh record has both of
    // its modes at 1.
    for (size_t other = 0; other < F().Working.size(); ++other)
      if (other != slot) {
        EXPECT_EQ(F().Working[other], TAutoBattleRecord{}) << other;
      }
  }
}

TEST_F(AutoBattleSettingsTest, ItemIconsSitTwoPixelsUpAndLeftOfSkillIcons) {
  F().DropItemGroup3(1, kPotion);
  EXPECT_EQ(F().HealKeys[0]->Left, 217);
  EXPECT_EQ(F().HealKeys[0]->Top, 367);
  // The table holds a bonus value of 150, which the hint shows as 50.
  EXPECT_EQ(F().HealKeys[0]->Hint, "Potion Hp+50");
  F().DropSkillGroup3(3, kRevive);
  EXPECT_EQ(F().HealKeys[2]->Left, 159);
  EXPECT_EQ(F().HealKeys[2]->Hint, "Revive SP:7");
  EXPECT_EQ(F().Working[0].HealTargets[2], 3) << "a side-5 heal of the player aims at code 3";
}

// The target codes are 1 for the enemy, 2 for the player and 3 for the partner. A drop picks the
// first code its side permits, and the popup then has to refuse a wrong code and take a right one.
// Side 5 means the other one of the pair, so it gives 3 on the player's page and 2 on a partner's.
TEST_F(AutoBattleSettingsTest, ASequenceEntryTakesItsTargetBySideAndRefusesWrongChoices) {
  GivePartners();
  struct Case {
    const char* name;
    uint8_t role;
    uint16_t skill;
    uint8_t first;     // the code the drop gives
    uint8_t refused;   // a choice refused
    uint8_t accepted;  // a choice taken
  };
  const std::vector<Case> cases = {
      {"side 0: the enemy only", 0, kAttack, 1, 2, 1},
      {"side 1: anyone but the enemy", 0, kSide1, 2, 1, 3},
      {"side 3 on the player's page: the player", 0, kSide3, 2, 3, 2},
      {"side 5 on the player's page: the partner", 0, kRevive, 3, 2, 3},
      {"side 5 on a partner's page: the owner", 1, kInnateSide5, 2, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F().ResetSettings();
    F().CurrentRole = c.role;
    // Group 2 refuses the revive's target kind; the rule of side 5 shows
    // through the target choice of a kind-2 entry set by hand.
    TAutoBattleRecord* rec = &F().Working[c.role == 0 ? 0 : 3];
    // Writes what a drop would have left: kind 2 marks a skill, and 3 is the code that side 5
    // gives on the player's page.
    if (c.skill == kRevive) {
      rec->SequenceSkills[1] = kRevive;
      rec->SequenceKinds[1] = 2;
      rec->SequenceTargets[1] = 3;
    } else {
      F().DropSkillGroup2(2, c.skill);
    }
    ASSERT_EQ(rec->SequenceSkills[1], c.skill);
    EXPECT_EQ(rec->SequenceTargets[1], c.first);
    F().TargetButtonClick(2);
    ASSERT_TRUE(F().TargetPopupOpen);
    // Relative to the form, the button of entry 2 is at (166, 222). The choices stand 67 to its
    // right and begin 24 above it, and the third one is another 50 down, at 248.
    EXPECT_EQ(F().TargetChoices[0]->Left, 166 + 67);
    EXPECT_EQ(F().TargetChoices[2]->Top, 222 - 24 + 50);
    // Drops any message from the setup steps, so that the list compared below holds the refusal
    // alone.
    timed_.clear();
    F().TargetChoiceClick(c.refused);
    EXPECT_EQ(timed_, std::vector<std::string>{"Can't use on this target/2000"});
    EXPECT_TRUE(F().TargetPopupOpen) << "a refusal leaves the choices open";
    F().TargetChoiceClick(c.accepted);
    EXPECT_EQ(rec->SequenceTargets[1], c.accepted);
    EXPECT_FALSE(F().TargetPopupOpen);
    EXPECT_EQ(F().TargetButtons[1]->PictureName, "Btn_Role_" + std::to_string(c.accepted));
  }
}

TEST_F(AutoBattleSettingsTest, ThePopupClosesWhenTheMouseLeavesItAndItsButton) {
  F().DropSkillGroup2(1, kAttack);
  F().TargetButtonClick(1);
  // The hover check takes screen coordinates, so the form's position is added to the place of
  // button 1.
  const int32_t bx = F().Left + 166, by = F().Top + 188;
  // The three points that keep the popup open are one on the button, one near the top right of the
  // choices and one on their last row. That row is by + 48; a single pixel further down, by + 49,
  // closes it.
  F().CheckTargetPopupHover(bx + 10, by + 10);
  F().CheckTargetPopupHover(bx + 67 + 66, by - 26);
  F().CheckTargetPopupHover(bx + 67, by + 48);
  EXPECT_TRUE(F().TargetPopupOpen);
  F().CheckTargetPopupHover(bx + 67, by + 49);
  EXPECT_FALSE(F().TargetPopupOpen);
  EXPECT_FALSE(F().TargetChoices[0]->Visible);
  F().TargetButtonClick(1);
  F().TargetButtonClick(1);
  EXPECT_FALSE(F().TargetPopupOpen) << "a second click closes it";
}

// Each double click moves on by one choice: basic attack, wait, run away, and then basic attack
// again. The fourth turn is there to prove the wrap.
TEST_F(AutoBattleSettingsTest, DoubleClicksCycleThroughTheQuickChoices) {
  F().Show();
  TKz_MethodKey& key = *F().SequenceKeys[0];
  const std::vector<std::pair<uint16_t, std::string>> turns = {
      {10001, "Basic Attack"}, {60021, "Wait"}, {60041, "Run away"}, {10001, "Basic Attack"}};
  for (const auto& [id, hint] : turns) {
    key.DblClick();
    EXPECT_EQ(F().Working[0].SequenceSkills[0], id);
    EXPECT_EQ(key.Hint, hint);
    EXPECT_EQ(key.PictureIndex, AutoBattleSkillPicture(id, true));
  }
  // The loop ended on the basic attack, which aims at the enemy, code 1.
  EXPECT_EQ(F().Working[0].SequenceTargets[0], 1);
  EXPECT_TRUE(F().Dirty);
  key.DblClick();  // Wait
  // Stops the test here if nothing is bound to the right click, instead of calling an empty
  // handler. The key's own Tag tells the handler which entry to clear.
  ASSERT_TRUE(key.OnRightUpTag);
  key.OnRightUpTag(key.Tag);
  EXPECT_EQ(F().Working[0].SequenceSkills[0], 0);
  EXPECT_EQ(F().Working[0].SequenceKinds[0], 2) << "clearing keeps kind and target";
  EXPECT_EQ(key.PictureIndex, -1);
  EXPECT_TRUE(key.Hint.empty());
  // The last choice before clearing was Wait, so a key that still remembered its place would give
  // 60041 now.
  key.DblClick();
  EXPECT_EQ(F().Working[0].SequenceSkills[0], 10001) << "a cleared key starts over";
}

TEST_F(AutoBattleSettingsTest, CancelShowsExactlyWhileTheWorkingRecordsDiffer) {
  F().Show();
  ASSERT_TRUE(F().Visible);
  // The button's visibility is brought up to date by painting, so each check in this test follows
  // a Paint().
  F().Paint();
  EXPECT_FALSE(F().CancelButton->Visible);
  F().OptionClick(3);
  EXPECT_EQ(F().OptionMarks[2]->PictureName, "btn_Check_1");
  F().Paint();
  EXPECT_TRUE(F().CancelButton->Visible);
  // A second click takes the tick away again. The records are then equal once more, so Cancel has
  // to go: it follows the difference, not the fact that something was clicked.
  F().OptionClick(3);
  F().Paint();
  EXPECT_FALSE(F().CancelButton->Visible) << "undone by hand";

  // A typed threshold counts from the next frame; an emptied editor keeps
  // the number but its text differs, so Cancel shows too.
  F().ThresholdEditors[0]->SetText("350");
  F().Paint();
  EXPECT_EQ(F().Working[0].Thresholds[0], 350);
  EXPECT_TRUE(F().CancelButton->Visible);
  // Cancel has to restore the editor's text along with the number. If "350" stayed in the editor,
  // the next frame would read it back into the record.
  F().CancelEdits();
  EXPECT_EQ(F().Working[0].Thresholds[0], 0);
  EXPECT_EQ(F().ThresholdEditors[0]->Text, "0");
  F().Paint();
  EXPECT_FALSE(F().CancelButton->Visible);
  F().ThresholdEditors[1]->SetText("");
  F().Paint();
  EXPECT_EQ(F().Working[0].Thresholds[1], 0);
  EXPECT_TRUE(F().CancelButton->Visible);
}

// Every one of the ten partner positions counts for the unsaved edits,
// the last one as much as the first.
TEST_F(AutoBattleSettingsTest, AnEditOfAnyPartnerPositionShowsCancel) {
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    ASSERT_TRUE(player_->AddPetToSlot(slot, kWolf));
    player_->Pets[slot]->CharId = 9'000u + slot;  // the next one may take the wolf
  }
  F().Show();
  // Takes both ends of the list and the position before the last, where a loop that stops one
  // short would show.
  for (const uint8_t position : {1, 9, 10}) {
    SCOPED_TRACE(int(position));
    const uint8_t slot = player_->PetSlotByOrder(position);
    // Slot 0 is the player's own record. Without this check a failed lookup would edit that one,
    // and the test would pass without touching a partner.
    ASSERT_NE(slot, 0);
    F().Working[slot].Options[0] = 1;
    // The record is changed directly, with no click handler involved, so the comparison has to be
    // asked for.
    F().UpdateDirty();
    EXPECT_TRUE(F().Dirty);
    F().Paint();
    EXPECT_TRUE(F().CancelButton->Visible);
    F().Working[slot].Options[0] = 0;
    F().UpdateDirty();
    EXPECT_FALSE(F().Dirty);
  }
}

TEST_F(AutoBattleSettingsTest, ReopeningDropsUnappliedEditsAndFollowsTheAutoPlayWindow) {
  Applied(0).Options[0] = 1;
  F().Show();
  EXPECT_EQ(F().Working[0].Options[0], 1) << "the first show loads the applied records";
  // Both modes now differ from the applied record and OK is never pressed, so the second Show()
  // has to load the applied values over them.
  F().StandModeClick();
  F().TargetModeClick();
  F().Hide();
  F().Show();
  EXPECT_EQ(F().Working[0], Applied(0));
  // This is the picture of stand mode 1, the default; the click above had moved the mode to 2.
  EXPECT_EQ(F().StandModeButton->PictureName, "Btn_AutoNormal_1");

  autoPlay_->Visible = false;
  F().Paint();
  EXPECT_FALSE(F().Visible) << "it goes with the automatic-play window";
  // Toggle() would normally open a hidden window. Here the automatic-play window is still hidden,
  // so the call must have no effect.
  F().Toggle();
  EXPECT_FALSE(F().Visible) << "and does not open without it";
  autoPlay_->Visible = true;
  F().Toggle();
  EXPECT_TRUE(F().Visible);
  F().Toggle();
  EXPECT_FALSE(F().Visible);
}

TEST_F(AutoBattleSettingsTest, TheArrowsPageThroughThePartnersAndEditsStayWithTheirRole) {
  GivePartners();
  F().Show();
  // Arrow 2 goes forward and arrow 1 back, and the player's page closes the ring: 0, 1, 2 and then
  // 0 again.
  const std::vector<uint8_t> next = {1, 2, 0};
  for (uint8_t want : next) {
    F().RoleArrowClick(2);
    EXPECT_EQ(F().CurrentRole, want);
  }
  F().RoleArrowClick(1);
  EXPECT_EQ(F().CurrentRole, 2) << "back from the player to the last partner";
  // Page 2 is Bear in slot 5, so option 6 lands in Working[5].Options[5]. The check on Working[0]
  // shows that the player's record stays as it was.
  F().OptionClick(6);
  F().StandModeClick();
  EXPECT_EQ(F().Working[5].Options[5], 1);
  EXPECT_EQ(F().Working[5].StandMode, 2);
  EXPECT_EQ(F().Working[0].Options[5], 0);
  F().RoleArrowClick(1);
  EXPECT_EQ(F().OptionMarks[5]->PictureName, "btn_UnCheck_1") << "Wolf's page";
  F().RoleArrowClick(2);
  EXPECT_EQ(F().OptionMarks[5]->PictureName, "btn_Check_1");
  EXPECT_EQ(F().StandModeButton->PictureName, "Btn_StandOrigin");

  // Bear leaves: its page has no record, edits there change nothing, and
  // the next frame turns to the player.
  player_->RemovePet(5);
  // A copy, not a reference; otherwise the comparison after the edits would compare the records
  // with themselves.
  const auto before = F().Working;
  F().OptionClick(1);
  F().TargetModeClick();
  F().DropSkillGroup1(1, 10001);
  EXPECT_EQ(F().Working, before);
  // Position 2 no longer leads to a slot, so the lookup gives a default record instead of the one
  // Bear left behind. CurrentRole itself stays at 2 until the next Paint().
  EXPECT_EQ(F().GetRoleRecord(2), TAutoBattleRecord{});
  F().Paint();
  EXPECT_EQ(F().CurrentRole, 0);
}

TEST_F(AutoBattleSettingsTest, OkCopiesExactlyTheWorkingRecords) {
  GivePartners();
  Applied(7).Options[1] = 1;  // a slot without a partner: overwritten too
  F().Show();
  F().OptionClick(4);
  F().DropSkillGroup1(1, kAttack);
  F().DropItemGroup3(2, kPotion);
  F().ThresholdEditors[0]->SetText("1200");
  // Takes the typed 1200 into the player's record while that page is still shown. It has to come
  // before the arrow click, which turns to Wolf's page.
  F().Paint();
  F().RoleArrowClick(2);
  F().DropSkillGroup2(3, kInnateSide5);
  F().TargetModeClick();
  // Show() had loaded the tick seeded in slot 7. Clearing it in the window makes the two sides
  // differ there, so OK must write even a slot that has no partner.
  F().Working[7] = TAutoBattleRecord{};
  const auto working = F().Working;
  ASSERT_TRUE(F().Dirty);
  F().OkButton->Press();
  for (size_t i = 0; i < working.size(); ++i)
    EXPECT_EQ(Applied(i), working[i]) << i;
  EXPECT_EQ(Applied(0).Thresholds[0], 1200);
  // Entry 3 on Wolf's page holds a side-5 skill, which aims at the owner, code 2.
  EXPECT_EQ(Applied(3).SequenceTargets[2], 2);
  EXPECT_FALSE(F().Visible);
  EXPECT_FALSE(F().Dirty);
}

// Records are found by the PartnerId they carry, not through the player's partner list, which
// stays empty here.
TEST_F(AutoBattleSettingsTest, APartnerThatLeavesLosesItsRecordsEverywhere) {
  Applied(3).PartnerId = kWolf;
  Applied(3).Options[0] = 1;
  Applied(4).PartnerId = kBear;
  Applied(4).Options[0] = 1;
  // Loads both seeded records into the window. The edit of slot 6 has to come afterwards, or this
  // load would overwrite it.
  F().ReloadFromPlayer();
  F().Working[6].PartnerId = kWolf;  // only in the window
  F().Working[6].DefaultSkills[0] = kAttack;
  const auto applied = player_->AutoBattleRecords;

  F().ForgetPartner(0);
  F().ForgetPartner(9999);
  EXPECT_EQ(player_->AutoBattleRecords, applied) << "nobody carries these ids";

  // Wolf's id is in slots 3 and 6 of the window, so the search must not end at the first match.
  // Bear's record next to it has to survive in both sets.
  F().ForgetPartner(kWolf);
  EXPECT_EQ(Applied(3), TAutoBattleRecord{});
  EXPECT_EQ(F().Working[3], TAutoBattleRecord{});
  EXPECT_EQ(F().Working[6], TAutoBattleRecord{});
  EXPECT_EQ(Applied(4), applied[4]);
  EXPECT_EQ(F().Working[4], applied[4]);
}

TEST_F(AutoBattleSettingsTest, AWorldEntryStartsTheWindowAfresh) {
  GivePartners();
  F().Show();
  F().RoleArrowClick(2);
  F().OptionClick(2);
  F().TargetButtonClick(1);
  F().ResetSettings();
  EXPECT_EQ(F().CurrentRole, 0);
  EXPECT_EQ(F().CachedPlayerId, 0u);
  EXPECT_FALSE(F().Dirty);
  EXPECT_FALSE(F().TargetPopupOpen);
  for (const TAutoBattleRecord& r : F().Working) {
    EXPECT_EQ(r, TAutoBattleRecord{});
    // The modes start at 1, not 0. The comparison above would not notice a changed default,
    // because it would change on both sides, so the values are checked by number.
    EXPECT_EQ(r.StandMode, 1);
    EXPECT_EQ(r.TargetMode, 1);
  }
}

TEST_F(AutoBattleSettingsTest, TheWindowWithSomeKeysSet) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  // The form built in SetUp asked for pictures that did not exist yet. Those failed lookups have
  // to be dropped, or the new form would not find the files either.
  PicDB->ForgetMisses();
  form_ = std::make_unique<TAutoSlgPlayForm>();  // its pictures are there now
  // The assignment above destroyed the old form, so the global has to be pointed at the new one.
  AutoBattleSettingsForm = form_.get();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // Filled in before Show(), which copies it to the window. The values cover the different looks
  // of a key: a skill, a quick choice, an item and an empty entry.
  TAutoBattleRecord& r = Applied(0);
  r.Options = {1, 0, 1, 1, 0, 0, 1};
  r.DefaultSkills = {kAttack, 60021};
  r.SequenceSkills = {kSide3, 10001, 0};
  r.SequenceKinds = {2, 2, 0};
  r.SequenceTargets = {2, 1, 0};
  r.Thresholds = {300, 50, 0};
  r.HealKinds = {1, 0, 2};
  r.HealIds = {kPotion, 0, kRevive};
  r.StandMode = 2;
  r.TargetMode = 3;
  F().Show();
  F().OptionClick(2);  // an unapplied edit: Cancel shows
  // Puts the mouse in the far corner of the 800 by 600 screen, so that it does not rest on a
  // control and alter the picture.
  device_.InputMouseMove(0, 799, 599);
  F().PaintTree(device_);  // the first frame shows the target buttons
  // Wipes the first frame, so that the picture compared below comes from the second one alone.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  F().PaintTree(device_);
  std::vector<uint16_t> crop;
  // Copies the window's area row by row, the order in which the picture is compared. The form's
  // position is added because the frame buffer covers the whole screen.
  for (int32_t y = 0; y < TAutoSlgPlayForm::kHeight; ++y)
    for (int32_t x = 0; x < TAutoSlgPlayForm::kWidth; ++x)
      crop.push_back(Fb(F().Left + x, F().Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/auto_battle_settings.png", crop,
                                  TAutoSlgPlayForm::kWidth, TAutoSlgPlayForm::kHeight),
            "");
  // The font was made for this test alone. The pointer is cleared and the glyph caches are emptied
  // so that later tests do not draw with leftovers of it.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

}  // namespace auto_battle_settings_form_cases
