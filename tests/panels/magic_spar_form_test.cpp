// The magic spar window: the stone's mark moving with the stone used, the
// drop ladder with its words (the two modes), the preview, the right-button
// release, and the insert request with and without equipment.
#include "panels/magic_spar_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "panels/equip_tool_forms.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace magic_spar_form_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

// The numbers in the names are the kinds written to the item rows, not ids.
constexpr uint16_t kSpar52 = 30208, kSpar54 = 30209;
constexpr uint16_t kSword = 1001;  // position 3
constexpr uint16_t kHat = 1002;    // position 1
constexpr uint16_t kGun = 1003;    // kind 11
constexpr uint16_t kTaken = 1004;  // sub-kind 137
constexpr uint16_t kBare = 1005;   // no material: not compoundable
constexpr uint16_t kApple = 2002;

class MagicSparTest : public ::testing::Test {
 protected:
  MagicSparTest() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSpar52, "Ruby").U8(f::Kind, 52);
    AddItem(w, kSpar54, "Opal").U8(f::Kind, 54);
    // A material (offset 136) makes a piece compoundable.
    AddItem(w, kSword, "Sword").U8(f::Kind, 1).U8(f::EquipPos, 3).U16(f::Material, 1);
    AddItem(w, kHat, "Hat").U8(f::Kind, 2).U8(f::EquipPos, 1).U16(f::Material, 1);
    AddItem(w, kGun, "Musket").U8(f::Kind, 11).U8(f::EquipPos, 3).U16(f::Material, 1);
    AddItem(w, kTaken, "Axe")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 3)
        .U8(f::SubKind, 137)
        .U16(f::Material, 1);
    AddItem(w, kBare, "Stick").U8(f::Kind, 1).U8(f::EquipPos, 3);
    AddItem(w, kApple, "Apple").U8(f::Kind, 3);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    ThingManage = &things_;
    // Gives the thing manager a way from a bag slot to the icon that carries its mark; Busy reads
    // the marks back from the bag's own icons.
    things_.IconState = [](uint8_t slot) -> TSlotState* { return BagMarkIcon(slot); };
    EquipForm = &bag_;
    // Built once the globals are in place and destroyed before they are cleared, so the form has
    // them for its whole life.
    form_ = std::make_unique<TMagicSparForm>();
    MagicSparForm = form_.get();
  }
  ~MagicSparTest() override {
    form_.reset();
    EquipForm = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  // InsertedItemId is left as it was, which is why the drop test sets it by hand after a Put.
  void Put(uint8_t slot, uint16_t id) {
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = 1;
  }
  uint8_t Busy(uint8_t slot) const { return bag_.Icons[slot]->BusyKind; }
  Told Said() { return std::exchange(told_, {}); }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  TFq_EquipForm2 bag_;
  std::unique_ptr<TMagicSparForm> form_;
  nettest::NetSession net_{RegisterMagicSparMessages};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(MagicSparTest, AnotherStoneTakesTheMarkAndShowsAlone) {
  Put(1, kSpar52);
  Put(2, kSpar54);
  form_->OpenWithStone(1, 52);
  EXPECT_EQ(form_->Mode, 1);
  EXPECT_EQ(Busy(1), TMagicSparForm::kBusyKind);
  EXPECT_EQ(form_->Icons[3]->ItemId, kSpar52);
  // The mode follows the kind passed in the call: slot 2 holds a stone whose row says 54, yet the
  // mode stays 1. The first stone loses its mark in the same step, so only one stone is marked at
  // a time.
  form_->OpenWithStone(2, 53);
  EXPECT_EQ(form_->Mode, 1) << "kind 53 keeps the mode";
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(2), TMagicSparForm::kBusyKind);
  form_->Hide();
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(form_->Icons[3]->ItemId, 0);
}

TEST_F(MagicSparTest, DropsRefuseInTheirOrderByMode) {
  Put(1, kSpar54);
  form_->OpenWithStone(1, 54);
  // The apple shows the order of the checks: it has no material either, but it is refused as
  // something that cannot be equipped before the compound check is reached. The sword would pass
  // every later check, so only the stone already in it stops it.
  const struct {
    uint16_t Item;
    uint16_t Inserted;
    const char* Said;  // nullptr: silent
  } cases[] = {
      {kSpar52, 0, nullptr},
      {kSword, 22100, "Already applied/1200"},
      {kApple, 0, "Can't not equip this/1000"},
      {kBare, 0, "Can't compound/2000"},
      {kGun, 0, "[ Musket ]Can't insert in firearm/2000"},
      {kHat, 0, "[ Hat ]Can't insert in non-weapon/2000"},
      {kTaken, 0, "[ Axe ]Can't insert, slot taken/2000"},
  };
  for (const auto& c : cases) {
    Put(5, c.Item);
    player_.Inventory[5].InsertedItemId = c.Inserted;
    form_->DropWeapon(5, c.Item);
    EXPECT_EQ(Said(), c.Said ? Told{c.Said} : Told{}) << c.Item;
    // A refused piece must not occupy the slot, or the next case would be ignored as a second
    // piece and its message would be missing.
    EXPECT_EQ(form_->WeaponSlot, 0);
  }
  // A kind-52 stone takes the hat.
  form_->OpenWithStone(1, 52);
  Put(5, kHat);
  player_.Inventory[5].InsertedItemId = 0;
  // The same hat was refused under kind 54, so the non-weapon rule belongs to that mode alone.
  form_->DropWeapon(5, kHat);
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(form_->WeaponSlot, 5);
  EXPECT_EQ(Busy(5), TMagicSparForm::kBusyKind);
  // Slot 1 still holds kSpar54 although the window was opened with kind 52, so the preview takes
  // the id from the bag slot and not from the kind.
  EXPECT_EQ(form_->Icons[2]->InsertedItemId, kSpar54) << "the preview wears the stone";
  Put(6, kSword);
  form_->DropWeapon(6, kSword);
  EXPECT_EQ(form_->WeaponSlot, 5) << "a second piece does nothing";
  // A right press on the equipment icon takes the piece back out: the slot returns to 0 and the
  // bag icon loses its mark.
  form_->Icons[1]->OnRightPress();
  EXPECT_EQ(form_->WeaponSlot, 0);
  EXPECT_EQ(Busy(5), 0);
}

TEST_F(MagicSparTest, OkSendsTheStoneAndTheEquipmentAndHides) {
  Put(3, kSpar52);
  form_->OpenWithStone(3, 52);
  form_->OkButton->Press();
  // The body is the stone's bag slot followed by the equipment's bag slot, so 0 can stand for no
  // equipment.
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 7, 3, 0})}) << "no equipment: slot 0";
  form_->OpenWithStone(3, 52);
  Put(9, kSword);
  form_->DropWeapon(9, kSword);
  form_->OkButton->Press();
  // The sent list was not cleared after the first press, so it holds both requests.
  EXPECT_EQ(net_.Sent(), (Bodies{B({94, 7, 3, 0}), B({94, 7, 3, 9})}));
  EXPECT_FALSE(form_->Visible);
  // Hiding after the request releases the marks of the stone and of the sword, so neither bag slot
  // stays blocked.
  EXPECT_EQ(Busy(3), 0);
  EXPECT_EQ(Busy(9), 0);
}

}  // namespace
}  // namespace magic_spar_form_test
