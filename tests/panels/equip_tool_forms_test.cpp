// The equipment restore and element change windows: the placing ladders
// with their words, the marks the windows set on the bag and release, the
// space count of a recipe, the questions and the bodies that go out, and the
// forging result (applied, ignored, cut short, out of the bag).
#include "panels/equip_tool_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace equip_tool_forms_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kSword = 1001;    // restorable: two ore (stack), one lamp (no stack)
constexpr uint16_t kHelmet = 1002;   // equipment without a recipe
constexpr uint16_t kUsedUp = 1003;   // a recipe, but word 423 set
constexpr uint16_t kOre = 5301;      // stackable material
constexpr uint16_t kLamp = 1004;     // a non-stackable material (worn, position 2)
constexpr uint16_t kApple = 2002;    // not equipment
constexpr uint16_t kBlade = 1021;    // ATK +10, position 3: transferable
constexpr uint16_t kPlain = 1022;    // HP bonus of 0 only
constexpr uint16_t kGun = 1023;      // a firearm (kind 11)
constexpr uint16_t kBound = 1024;    // a partner's own (word 413)
constexpr uint16_t kNoTrade = 1025;  // restriction flag 512
// Has the same table values as kBlade, so its refusal in the element window can come only from the
// item id.
constexpr uint16_t kSetPiece = 21192;

class EquipToolTest : public ::testing::Test {
 protected:
  // Writes the item and recipe tables in memory, sets the global pointers and then creates both
  // windows, which share one player, one bag and one message box.
  EquipToolTest() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword").U8(f::Kind, 1).U8(f::EquipPos, 3);
    AddItem(w, kHelmet, "Helmet").U8(f::Kind, 2).U8(f::EquipPos, 1);
    AddItem(w, kUsedUp, "Old Sword").U8(f::Kind, 1).U8(f::EquipPos, 3).U16(f::UseCount, 2);
    AddItem(w, kOre, "Ore").U8(f::Kind, 16);
    AddItem(w, kLamp, "Lamp").U8(f::Kind, 2).U8(f::EquipPos, 2);
    AddItem(w, kApple, "Apple").U8(f::Kind, 3);
    // The accepted piece. Stored bonus values are offset by 100: 110 means +10, and the 100 of
    // kPlain means no bonus. The gun, the bound and the sealed piece each differ from this row in
    // one field besides id and name, which ties a refusal to that field.
    AddItem(w, kBlade, "Blade")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 3)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 110);
    AddItem(w, kPlain, "Plain")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 3)
        .U16(f::BonusAttr1, 25)
        .I32(f::BonusValue1, 100);
    AddItem(w, kGun, "Musket")
        .U8(f::Kind, 11)
        .U8(f::EquipPos, 3)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 110);
    AddItem(w, kBound, "Bound")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 3)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 110)
        .U16(f::ExclusivePartner, 12002);
    AddItem(w, kNoTrade, "Sealed")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 3)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 110)
        .U16(f::RestrictFlags, 512);
    AddItem(w, kSetPiece, "Set")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 3)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 110);
    AddItem(w, kRestoreTool, "Restorer");
    AddItem(w, kElementTool1, "Shifter");
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();

    namespace cf = tables::compound_field;
    fixtures::TableFileWriter r(tables::kCompoundLayout, kTestKeys);
    // Both swords get the same recipe of five ore and two lamps, so the used-up one is refused for
    // its use count and not for want of a recipe.
    for (const uint16_t group : {kSword, kUsedUp})
      r.Add()
          .U16(cf::RecipeId, group)
          .U16(cf::IngredientItem(0), kOre)
          .U8(cf::IngredientCount(0), 5)
          .U16(cf::IngredientItem(1), kLamp)
          .U8(cf::IngredientCount(1), 2);
    const fixtures::Bytes bytes = r.Write();
    recipes_.LoadFromBytes(bytes, kTestKeys, notices);
    Compound2Table = &recipes_;

    LocalPlayer = &player_;
    ThingManage = &things_;
    // Gives things_ its way to the state of a bag icon by slot number.
    things_.IconState = [](uint8_t slot) -> TSlotState* { return BagMarkIcon(slot); };
    EquipForm = &bag_;
    MsgBox = &box_;
    restore_ = std::make_unique<TEquipRestoreForm>();
    EquipRestoreForm = restore_.get();
    element_ = std::make_unique<TElementChangeForm>();
    ElementChangeForm = element_.get();
  }
  ~EquipToolTest() override {
    // The windows go first, in reverse order of creation, while the bag, player and table pointers
    // are still valid.
    element_.reset();
    restore_.reset();
    MsgBox = nullptr;
    EquipForm = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    Compound2Table = nullptr;
    ItemTable = nullptr;
  }

  // Sets the id, count and forge level and leaves the other fields as they were. An inserted jewel
  // or a look id therefore survives a second Put and has to be reset by the test.
  void Put(uint8_t slot, uint16_t id, uint8_t forge = 0) {
    TThing& t = player_.Inventory[slot];
    t.ItemId = id;
    t.Count = 1;
    t.ForgeLevel = forge;
  }
  // Every empty bag slot above n taken.
  void LeaveFree(int32_t n) {
    // Counts down from 50 to n + 1 and fills empty slots only, so tools and equipment placed
    // earlier stay.
    for (int32_t s = 50; s > n; --s)
      if (player_.Inventory[size_t(s)].Empty()) Put(uint8_t(s), kApple);
  }
  // Reads the mark from the bag's icon; 0 means no window holds the slot.
  uint8_t Busy(uint8_t slot) const { return bag_.Icons[slot]->BusyKind; }
  Told Said() { return std::exchange(told_, {}); }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }

  std::unique_ptr<TFItem> items_;
  TFCompound2 recipes_;
  TPlayer player_;
  TThingManage things_;
  TFq_EquipForm2 bag_;
  TFq_TalkMsgFormPlus box_;
  std::unique_ptr<TEquipRestoreForm> restore_;
  std::unique_ptr<TElementChangeForm> element_;
  nettest::NetSession net_{RegisterEquipToolMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(EquipToolTest, RestorePlacingRefusesInItsOrderAndMarksWhatItTakes) {
  Put(1, kRestoreTool);
  // Opening marks the tool's own slot, so the tool cannot be placed as the piece to restore.
  restore_->OpenWithTool(1);
  EXPECT_EQ(Busy(1), TEquipRestoreForm::kBusyKind);
  struct Case {
    uint16_t Item;
    uint8_t Forge;
    uint16_t Jewel;
    const char* Said;
  } cases[] = {
      {kApple, 0, 0, "Restores only equip/1000"},
      {kHelmet, 0, 0, "Can't restore this item/1000"},
      {kUsedUp, 0, 0, "Item run out of uses/1000"},
      {kSword, 2, 0, "Can't restore forged eq/1000"},
      {kSword, 0, 22150, "Can't restore jeweled eq/1000"},
  };
  for (const Case& c : cases) {
    // The same slot is used again for each case, and a refused piece must leave neither a mark nor
    // a remembered slot behind.
    Put(7, c.Item, c.Forge);
    player_.Inventory[7].InsertedItemId = c.Jewel;
    restore_->PlaceItem(7, c.Item);
    EXPECT_EQ(Said(), Told{c.Said}) << c.Item;
    EXPECT_EQ(restore_->EquipSlot, 0);
    EXPECT_EQ(Busy(7), 0);
  }
  // Silent: the tool itself (marked), a wrong id, a slot above the bag.
  restore_->PlaceItem(1, kRestoreTool);
  // The id passed in must match what the bag holds in that slot; slot 7 still has the sword of the
  // last case.
  restore_->PlaceItem(7, kApple + 1);
  restore_->PlaceItem(51, kSword);
  EXPECT_EQ(Said(), Told{});

  player_.Inventory[7].InsertedItemId = 0;
  Put(7, kSword);
  // A look id other than 0 is what sets ShapeChanged below.
  player_.Inventory[7].LookItemId = 4;
  restore_->PlaceItem(7, kSword);
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(restore_->EquipSlot, 7);
  EXPECT_EQ(Busy(7), TEquipRestoreForm::kBusyKind);
  EXPECT_EQ(restore_->Icons[1]->ItemId, kSword);
  EXPECT_EQ(restore_->Icons[2]->ItemId, kOre);
  EXPECT_EQ(restore_->Icons[3]->ItemId, kLamp);
  EXPECT_EQ(restore_->Icons[4]->ItemId, 0);
  // Counts run one behind the icons: icon 1 is the equipment, so Counts[1] belongs to the ore in
  // icon 2.
  EXPECT_EQ(restore_->Counts[1], 5);
  EXPECT_EQ(restore_->Counts[2], 2);
  // The five ore share one slot and the two lamps need one each: 1 + 2 = 3.
  EXPECT_EQ(restore_->NeededSlots, 3) << "the stack takes one slot, each lamp one";
  EXPECT_EQ(restore_->ShapeChanged, 1);

  // Another piece moves the mark; the right button frees the place.
  Put(8, kSword);
  // No release is needed first: placing a second piece frees slot 7 and marks slot 8.
  restore_->PlaceItem(8, kSword);
  EXPECT_EQ(Busy(7), 0);
  EXPECT_EQ(Busy(8), TEquipRestoreForm::kBusyKind);
  restore_->Icons[1]->OnRightPress();
  EXPECT_EQ(Busy(8), 0);
  EXPECT_EQ(restore_->EquipSlot, 0);
  // Freeing the place also clears the materials shown for it.
  EXPECT_EQ(restore_->Icons[2]->ItemId, 0);
}

TEST_F(EquipToolTest, RestoreCountsTheSpaceAsksAndSendsToolAndEquipment) {
  Put(1, kRestoreTool);
  restore_->OpenWithTool(1);
  restore_->Confirm();
  EXPECT_EQ(Said(), Told{"Place an item to restore/1500"});
  Put(9, kSword);
  restore_->PlaceItem(9, kSword);
  LeaveFree(3);  // slots 2 and 3
  restore_->Confirm();
  // Three slots are needed and two are free. The slot of the sword itself is not counted as space.
  EXPECT_EQ(Said(), Told{"Not enough space #R3/#RInv./1500"});
  EXPECT_FALSE(box_.Visible);

  // Makes slot 50 the third free one, which is just enough.
  player_.Inventory[50].Clear();
  restore_->Confirm();
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(box_.Text, "Sure to restore equip?");
  box_.OkClick();
  // The body names the tool's slot 1 and then the equipment's slot 9.
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 17, 1, 9})});
  // The restore window closes as soon as the request goes out and releases both marks, unlike the
  // element window, which waits for the result.
  EXPECT_FALSE(restore_->Visible);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(9), 0);
  EXPECT_EQ(restore_->ToolSlot, 0);
}

TEST_F(EquipToolTest, ASecondToolUsedWhileOpenTakesTheMarkFromTheFirst) {
  Put(1, kRestoreTool);
  Put(2, kRestoreTool);
  restore_->OpenWithTool(1);
  // Set by hand to show that opening with another tool resets it.
  restore_->Raised = true;
  restore_->OpenWithTool(2);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(2), TEquipRestoreForm::kBusyKind);
  EXPECT_FALSE(restore_->Raised);
  restore_->Hide();
  EXPECT_EQ(Busy(2), 0);
}

TEST_F(EquipToolTest, ElementPlacingRefusesInItsOrder) {
  Put(1, kElementTool1);
  element_->OpenWithTool(1);
  EXPECT_EQ(Busy(1), TElementChangeForm::kBusyKind);
  struct Case {
    uint8_t Place;
    uint16_t Item;
    // Place 1 needs level 4 or more, so its other cases use 5 to keep the level from being the
    // reason. Place 2 takes unforged pieces, so level 1 is already too much.
    uint8_t Forge;
    const char* Said;
  } cases[] = {
      {1, kApple, 5, "Not transferable/1000"},
      {1, kGun, 5, "[ Musket ]Can't trade,firearm item/1000"},
      {1, kBound, 5, "Can't be traded/1000"},
      {1, kNoTrade, 5, "Can't be traded/1000"},
      {1, kSetPiece, 5, "Can't be traded/1000"},
      {1, kPlain, 5, "Can't be traded/1000"},
      {1, kBlade, 3, "Forged value can't be less 4/2000"},
      {2, kBlade, 1, "Can't trade forged equipment/2000"},
  };
  for (const Case& c : cases) {
    Put(7, c.Item, c.Forge);
    element_->PlaceItem(c.Place, 7, c.Item);
    EXPECT_EQ(Said(), Told{c.Said}) << c.Item;
    EXPECT_EQ(Busy(7), 0);
  }
  EXPECT_EQ(element_->FirstSlot, 0);
  EXPECT_EQ(element_->SecondSlot, 0);

  // Level 4 is the lowest that place 1 accepts.
  Put(7, kBlade, 4);
  element_->PlaceItem(1, 7, kBlade);
  Put(8, kBlade, 0);
  element_->PlaceItem(1, 8, kBlade);  // the place is taken: silent
  element_->PlaceItem(2, 7, kBlade);  // the slot is marked: silent
  EXPECT_EQ(Said(), Told{});
  element_->PlaceItem(2, 8, kBlade);
  EXPECT_EQ(element_->FirstSlot, 7);
  EXPECT_EQ(element_->SecondSlot, 8);
  EXPECT_EQ(Busy(7), TElementChangeForm::kBusyKind);
  EXPECT_EQ(Busy(8), TElementChangeForm::kBusyKind);
  // The right button frees its own place and that slot's mark.
  element_->Icons[2]->OnRightPress();
  EXPECT_EQ(Busy(8), 0);
  EXPECT_EQ(element_->SecondSlot, 0);
}

TEST_F(EquipToolTest, ElementAsksWithTheLowerLevelAndStaysOpenUntilTheServerSaysDone) {
  Put(3, kElementTool1);
  element_->OpenWithTool(3);
  element_->Confirm();
  EXPECT_FALSE(box_.Visible) << "nothing without both places";
  Put(7, kBlade, 4);
  Put(8, kBlade, 0);
  element_->PlaceItem(1, 7, kBlade);
  element_->PlaceItem(2, 8, kBlade);
  element_->Confirm();
  // The question gives the level after the transfer, one below the first piece's 4.
  EXPECT_EQ(box_.Text, "Transfer reduce forging to #R3/#R, equipment become untradeable. Sure?");
  box_.OkClick();
  // Tool slot 3 first, then the giving piece in slot 7 and the receiving one in slot 8.
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 21, 3, 7, 8})});
  EXPECT_TRUE(element_->Visible);

  // Another result changes nothing.
  ASSERT_TRUE(Receive(B({104, 18, 7})));
  EXPECT_TRUE(element_->Visible);
  EXPECT_EQ(element_->FirstSlot, 7);
  EXPECT_EQ(Said(), Told{});

  // Result 100 is followed by two pairs of slot and new level: slot 7 falls to 0 and slot 8 rises
  // to 3. Here the bag is changed, the window closes and all three marks go.
  ASSERT_TRUE(Receive(B({104, 18, 100, 7, 0, 8, 3})));
  EXPECT_EQ(player_.Inventory[7].ForgeLevel, 0);
  EXPECT_EQ(player_.Inventory[8].ForgeLevel, 3);
  EXPECT_EQ(Said(), Told{"Reborn!/1500"});
  EXPECT_FALSE(element_->Visible);
  for (const uint8_t slot : {3, 7, 8})
    EXPECT_EQ(Busy(slot), 0) << int(slot);
}

TEST_F(EquipToolTest, AForgingResultCutShortOrOutsideTheBagIsMalformed) {
  Put(7, kBlade, 4);
  Put(8, kBlade, 0);
  // Nothing is placed and no tool is chosen; the result names its own bag slots, so the window's
  // places are not needed to apply it.
  element_->Show();
  // Slot A is written before the body ends.
  EXPECT_FALSE(Receive(B({104, 18, 100, 7, 2, 8})));
  EXPECT_EQ(player_.Inventory[7].ForgeLevel, 2);
  EXPECT_EQ(player_.Inventory[8].ForgeLevel, 0);
  // Slot 51 is one past the last bag slot, so the body is rejected although its length is right.
  EXPECT_FALSE(Receive(B({104, 18, 100, 51, 1, 8, 1})));
  EXPECT_FALSE(Receive(B({104, 18})));
  EXPECT_EQ(Said(), Told{});
  // A malformed result neither closes the window nor shows a notice.
  EXPECT_TRUE(element_->Visible);
}

}  // namespace
}  // namespace equip_tool_forms_test
