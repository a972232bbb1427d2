/*
 * Drives the window that edits the automatic-play records: entries are dropped into slots, checks
 * and targets clicked, limits typed. Edits go into WorkingRecords, whose entries 0 and 1 belong to
 * tabs 1 and 2 and are copied by Apply to the player's MethodRecords 1 and 2. Cancel, and hiding
 * the window, bring the applied values back. Modified comes from comparing the two sets, and the
 * slot keys in FKeys mirror the record of the open tab.
 */
#include "battle/ui/auto_play_form_plus.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/method_keys.h"
#include "data/item_layout.h"
#include "data/skill_layout.h"
#include "fixtures/sample_auto_battle_settings.h"
#include "fixtures/sample_skill_picker.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace auto_play_form_plus_cases {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;

// Skills by target side (byte 99) and kind (byte 29).
constexpr int32_t kStrike = 11000;  // side 0, kind 1: an attack
constexpr int32_t kAid = 11001;     // side 1, kind 2
constexpr int32_t kSelf = 11003;    // side 3
constexpr int32_t kOther = 11005;   // side 5
constexpr int32_t kRevive = 11008;  // side 1, kind 8
// An attack like kStrike, but its key 15 gets no grade in SetUp, so the player does not have it.
constexpr int32_t kUnlearnt = 11009;
// Items.
constexpr int32_t kPotion = 201;   // HP + 30
constexpr int32_t kElixir = 202;   // sub-kind 123: HP/SP to the maximum
constexpr int32_t kFeather = 203;  // sub-kind 118
constexpr int32_t kStone = 204;    // restores nothing

class AutoPlayFormPlusTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    struct S {
      int32_t Id;
      uint8_t Side, Kind;
      uint16_t Key;
    };
    for (const S& s :
         {S{kStrike, 0, 1, 10}, S{kAid, 1, 2, 11}, S{kSelf, 3, 2, 12}, S{kOther, 5, 2, 13},
          S{kRevive, 1, 8, 14}, S{kUnlearnt, 0, 1, 15}, S{17019, 0, 1, 16}})
      sw.Add()
          .Str(sf::Name, sf::NameCapacity, "Skill")
          .U16(sf::Id, uint16_t(s.Id))
          .U8(sf::TargetSide, s.Side)
          .U8(sf::ActionKind, s.Kind)
          .U16(sf::Key, s.Key)
          .U16(sf::SpCost, 7)
          .U16(sf::Icon, uint16_t(s.Id));
    UseSkills(sw);
    // Key 15 is left without a grade on purpose. Key 16, set next, belongs to skill 17019, so that
    // skill is refused for another reason than not being learnt.
    for (uint16_t key = 10; key <= 14; ++key)
      player_.SkillGrades[key] = 1;
    player_.SkillGrades[16] = 1;

    fixtures::TableFileWriter iw(tables::kItemLayout, kTestKeys);
    // Attribute 25 is HP; the stored 130 is the +30 noted at kPotion.
    AddItem(iw, uint16_t(kPotion), "Potion").U16(itf::BonusAttr1, 25).I32(itf::BonusValue1, 130);
    AddItem(iw, uint16_t(kElixir), "Elixir").U8(itf::SubKind, 123);
    AddItem(iw, uint16_t(kFeather), "Feather").U8(itf::SubKind, 118);
    AddItem(iw, uint16_t(kStone), "Stone");
    tables::ListNoticeSink notices;
    items_ = LoadItems(iw, notices);
    ItemTable = items_.get();

    for (int32_t id : {kStrike, kAid, kSelf, kOther, kRevive, kUnlearnt, 17019})
      WriteBmp("menu/skins/default/icon_sk" + std::to_string(id) + "s.bmp",
               Solid(30, 30, {9, 9, 9}));
    for (const char* name : {"Icon_sk60022s", "Icon_sk60021s", "Icon_sk60041s", "1000"})
      WriteBmp(std::string("menu/skins/default/") + name + ".bmp", Solid(30, 30, {9, 9, 9}));
    // The window is built last, once the tables, the grades and the icon files are in place.
    form_ = std::make_unique<TKz_AutoPlayFormPlus>();
  }
  // The window goes first, while the item table and the base fixture still stand; ItemTable is
  // then cleared because items_ owns what it points at.
  void TearDown() override {
    form_.reset();
    ItemTable = nullptr;
    BattleFieldTest::TearDown();
  }

  // Follows the open tab, so it has to be called again after a TabClick instead of keeping the
  // reference.
  TAutoMethodRecord& Tab() { return form_->TabRecord(); }
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TKz_AutoPlayFormPlus> form_;
};

TEST_F(AutoPlayFormPlusTest, ApplyStoresAnyCheckAndHandsBothRecordsToThePlayer) {
  // Checks count from 1 and the array from 0, so this click sets Checks[1]. The second tab gets a
  // skill but no check, which is why its AnyCheck stays 0 after Apply.
  form_->CheckClick(2);
  form_->TabClick(2);
  form_->DropSkill(1, 10001);
  form_->Apply();
  EXPECT_EQ(player_.MethodRecords[1].AnyCheck, 1);
  EXPECT_EQ(player_.MethodRecords[1].Checks[1], 1);
  EXPECT_EQ(player_.MethodRecords[2].AnyCheck, 0);
  EXPECT_EQ(player_.MethodRecords[2].DefaultSkills[0], 10001);
  // Applying reloads what was applied: nothing is left to cancel.
  EXPECT_EQ(form_->WorkingRecords[0], player_.MethodRecords[1]);
  EXPECT_FALSE(form_->Modified);

  // Unapplied edits are dropped by Cancel.
  form_->TabClick(1);
  form_->CheckClick(5);
  EXPECT_TRUE(form_->Modified);
  form_->Cancel();
  EXPECT_EQ(form_->WorkingRecords[0].Checks[4], 0);
  EXPECT_FALSE(form_->Modified);

  form_->ResetRecords();
  // After Cancel the working record still held the applied check 2. Finding it empty shows that
  // the reset clears the record and does not reload it.
  EXPECT_EQ(form_->WorkingRecords[0], TAutoMethodRecord{});
  EXPECT_EQ(form_->CurrentTab, 1);
}

TEST_F(AutoPlayFormPlusTest, CheckThreeCarriesCheckFour) {
  form_->CheckClick(3);
  EXPECT_EQ(Tab().Checks[2], 1);
  EXPECT_EQ(Tab().Checks[3], 1);
  form_->CheckClick(3);
  EXPECT_EQ(Tab().Checks[3], 0);
  // Its box is hidden: check 4 is never set alone.
  form_->CheckClick(4);
  EXPECT_EQ(Tab().Checks[3], 0);
  // With tab 3 open, a click on a check must not reach the first tab's record.
  form_->TabClick(3);
  form_->CheckClick(1);
  EXPECT_EQ(form_->WorkingRecords[0].Checks[0], 0);
}

TEST_F(AutoPlayFormPlusTest, OnlyTheComparedFieldsMakeTheRecordsModified) {
  form_->UpdateDirty();
  EXPECT_FALSE(form_->Modified);
  // These two fields are left out of the comparison, so a change to them alone does not count as
  // an edit. A limit, changed below, does.
  form_->WorkingRecords[1].SequenceKinds[2] = 1;
  form_->WorkingRecords[0].CompareMode = 2;
  form_->UpdateDirty();
  EXPECT_FALSE(form_->Modified);
  form_->WorkingRecords[1].Thresholds[2] = 40;
  form_->UpdateDirty();
  EXPECT_TRUE(form_->Modified);
}

TEST_F(AutoPlayFormPlusTest, DoubleClicksCycleTheQuickChoices) {
  // The fourth step wraps round to the first choice, so the key ends in state 1 with the hint of
  // the basic attack.
  for (int32_t want : {10001, 60021, 60041, 10001}) {
    form_->QuickChoice(1);
    EXPECT_EQ(Tab().DefaultSkills[0], want);
  }
  EXPECT_EQ(form_->FKeys[1]->QuickState, 1);
  EXPECT_EQ(form_->FKeys[1]->Hint, "Basic Attack");
  EXPECT_TRUE(form_->Modified);
  form_->ClearSlot(1);
  EXPECT_EQ(Tab().DefaultSkills[0], 0);
  EXPECT_EQ(form_->FKeys[1]->ItemId, 0);
}

TEST_F(AutoPlayFormPlusTest, SlotsAdmitOnlyTheirKindsOfEntry) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  // Slots 1 and 2 are the default skills, 3 to 5 the sequence, 6 to 8 the heals and 9 the
  // emergency skill.
  struct Case {
    std::string Name;
    uint8_t Slot;
    bool Item;
    int32_t Id;
    bool Admitted;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"attack in a default slot", 1, false, kStrike, true, ""},
      {"wait in a default slot", 2, false, 60021, true, ""},
      {"aid in a default slot", 1, false, kAid, false, "Can't set non-attack skill"},
      {"item in a default slot", 1, true, kPotion, false, "Unable to set this item"},
      {"potion in a sequence slot", 3, true, kPotion, true, ""},
      {"elixir in a heal slot", 6, true, kElixir, true, ""},
      {"plain item in a sequence slot", 4, true, kStone, false, "Unable to set this item"},
      {"feather only in heal slot 3", 7, true, kFeather, false, "Unable to set this item"},
      {"feather in heal slot 3", 8, true, kFeather, true, ""},
      {"revive in heal slot 3", 8, false, kRevive, true, ""},
      {"revive in a sequence slot", 5, false, kRevive, false, "Unable to set this item"},
      {"item in the emergency slot", 9, true, kPotion, false, "Unable to set this item"},
      {"aid in the emergency slot", 9, false, kAid, true, ""},
  };
  for (const Case& c : cases) {
    // The reset empties the records and ShowTab brings the keys in line with them, so an entry
    // admitted in one case cannot pass for the result of the next.
    form_->ResetRecords();
    form_->ShowTab(1);
    shown.clear();
    if (c.Item)
      form_->DropItem(c.Slot, c.Id);
    else
      form_->DropSkill(c.Slot, c.Id);
    EXPECT_EQ(form_->FKeys[c.Slot]->ItemId, c.Admitted ? c.Id : 0) << c.Name;
    // The whole list is compared: an admitted entry shows no message, a refused one exactly one.
    EXPECT_EQ(shown, c.Admitted ? std::vector<std::string>{} : std::vector<std::string>{c.Message})
        << c.Name;
  }
  // A refused drop leaves the key and the record as they were.
  form_->DropSkill(1, kStrike);
  form_->DropSkill(1, kAid);
  EXPECT_EQ(form_->FKeys[1]->ItemId, kStrike);
  EXPECT_EQ(Tab().DefaultSkills[0], kStrike);
}

TEST_F(AutoPlayFormPlusTest, DroppedSkillsNeedTheirOwner) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  form_->DropSkill(1, kUnlearnt);
  // This skill is learnt, so it passes the first check and fails on the next, with a different
  // message.
  form_->DropSkill(1, 17019);
  EXPECT_EQ(shown, (std::vector<std::string>{"Select player skill", "Can't use on this target"}));
  EXPECT_EQ(Tab().DefaultSkills[0], 0);
  shown.clear();
  form_->TabClick(2);
  // The player's grade for kStrike does not help here: the second tab asks for a skill of the
  // partner.
  form_->DropSkill(1, kStrike);
  EXPECT_EQ(shown, (std::vector<std::string>{"Select partner skill"}));
  form_->DropSkill(1, 10001);  // the quick choices need nobody
  EXPECT_EQ(Tab().DefaultSkills[0], 10001);
}

TEST_F(AutoPlayFormPlusTest, TargetsFollowTheSkillsSideAndTheTab) {
  struct Case {
    uint8_t Tab;
    bool Item;
    int32_t Id;
    uint8_t Target;
  };
  // Target 1 is the other side, 2 the player, 3 the partner. A skill of side 3 aims at the tab's
  // own character, so kSelf gives 2 on tab 1 and 3 on tab 2; kOther, of side 5, aims at the other
  // of the two and gives the reverse.
  const std::vector<Case> cases = {
      {1, false, kStrike, 1}, {1, false, kAid, 2},   {1, false, kSelf, 2},  {2, false, kSelf, 3},
      {1, false, kOther, 3},  {2, false, kOther, 2}, {1, true, kPotion, 2},
  };
  for (const Case& c : cases) {
    form_->ResetRecords();
    form_->TabClick(c.Tab);
    if (c.Item) {
      form_->DropItem(3, c.Id);
    } else {
      // The slot is filled directly because DropSkill would refuse the player's skills on tab 2,
      // and the target would never be worked out.
      form_->ShowSlot(3, 2, false, 1, c.Id);
      form_->StoreSlot(3, 2, false, c.Id);
    }
    EXPECT_EQ(Tab().SequenceTargets[0], c.Target) << c.Id << " tab " << int(c.Tab);
  }
}

TEST_F(AutoPlayFormPlusTest, TargetChoicesAreCheckedAgainstTheEntry) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  form_->DropItem(3, kPotion);
  // Target buttons 1 to 3 belong to the sequence entries, so button 1 serves slot 3, where the
  // potion lies. Button 4 serves the emergency skill.
  form_->TargetButtonClick(1);
  EXPECT_TRUE(form_->TargetPopupOpen);
  form_->TargetChoiceClick(1);  // an item is never aimed at the other side
  EXPECT_FALSE(form_->TargetPopupOpen);
  EXPECT_EQ(shown, (std::vector<std::string>{"Can't use on this target"}));
  EXPECT_EQ(Tab().SequenceTargets[0], 2);
  form_->TargetButtonClick(1);
  form_->TargetChoiceClick(3);
  EXPECT_EQ(Tab().SequenceTargets[0], 3);

  // The emergency skill of side 3 takes only the player.
  form_->DropSkill(9, kSelf);
  form_->TargetButtonClick(4);
  form_->TargetChoiceClick(3);
  EXPECT_EQ(Tab().FaintTarget, 2);
  // A heal entry without an id stores nothing.
  form_->HealTargetButtonClick(2);
  EXPECT_EQ(form_->TargetPopupSlot, 12);
  form_->TargetChoiceClick(2);
  // The 4 is what the record held before; the clicked 2 was not stored.
  EXPECT_EQ(Tab().HealTargets[1], 4);
}

// The window lives beside the automatic-play window: it shows only with it,
// reads its editors each frame and draws the arrow of a held sequence entry.
TEST_F(AutoPlayFormPlusTest, ShownBesideTheAutoPlayWindowItReadsItsEditorsAndDrawsArrows) {
  fixtures::WriteSampleSkillPickerPictures(dir_.Path());
  fixtures::WriteSampleAutoBattleSettingsPictures(dir_.Path());
  // The pictures were written after the fixture started, so remembered directory listings must go
  // or the new files could be missed.
  platform::ForgetDirectoryCache();
  TFq_HInputDevice device;
  // The pointer is parked in the far corner of the 800 by 600 screen, away from the window.
  device.InputMouseMove(0, 799, 599);
  TFq_UIHandler handler(&device);
  // The handler made here is a local, so the global is put back at the end, before TearDown
  // destroys the window.
  TFq_UIHandler* savedHandler = UIHandler;
  UIHandler = &handler;
  auto* owner = new TFq_FixedForm();
  owner->ClassName = "TZi_AutoPlayForm";
  owner->Visible = false;
  handler.AddWindow(owner);

  form_->Show();
  EXPECT_FALSE(form_->Visible) << "not without the automatic-play window";
  owner->Visible = true;
  // Changed before Show, which loads the player's records: the editor then reads 30.
  player_.MethodRecords[1].Thresholds[0] = 30;
  form_->Show();
  ASSERT_TRUE(form_->Visible);
  EXPECT_EQ(form_->FEditors[1]->Text, "30");
  form_->DropItem(3, kPotion);

  // Blanked first, so an arrow pixel found later can only come from this paint.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  form_->FEditors[1]->SetText("45");
  form_->FEditors[2]->SetText("");
  form_->PaintTree(device);
  EXPECT_EQ(form_->WorkingRecords[0].Thresholds[0], 45);
  EXPECT_EQ(form_->WorkingRecords[0].Thresholds[1], 0) << "an empty editor leaves the value";
  EXPECT_TRUE(form_->Modified);
  EXPECT_TRUE(form_->FCancelButton->Visible);
  // The arrow's shaft before the first sequence entry's target button.
  const auto arrowAt = [&](int32_t top) {
    // One pixel of the arrow's colour within the 18 by 14 box is enough.
    for (int32_t y = 0; y < 14; ++y)
      for (int32_t x = 0; x < 18; ++x)
        if (Fb(form_->Left + 145 + x, form_->Top + top + y) == P565(250, 220, 90)) return true;
    return false;
  };
  // Entries are 30 pixels apart. Only the first holds something, the potion from slot 3, so the
  // second row must show no arrow.
  EXPECT_TRUE(arrowAt(185));
  EXPECT_FALSE(arrowAt(185 + 30));

  // Hidden with its owner; hiding cancels the edits.
  owner->Visible = false;
  // Painting is where the window notices that its owner is hidden. It then hides itself and
  // cancels, so the typed 45 falls back to the player's 30.
  form_->PaintTree(device);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->WorkingRecords[0].Thresholds[0], 30);
  UIHandler = savedHandler;
}

}  // namespace auto_play_form_plus_cases
