// The drop of an item dragged from a bag window: onto the bag's own cells,
// the windows that take items and the map, with every request read as
// bytes leaving the real composer.
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gui/widgets/fixed_button.h"
#include "items/bag_drop.h"
#include "items/garage_form.h"
#include "items/item_grid_form.h"
#include "items/item_window_links.h"
#include "tests/items/bag_drop_fixture.h"

namespace itemtest {
namespace {

using nettest::B;

constexpr int32_t kPitch = TGy_ItemGridForm::kPitch;

class BagDropRulesTest : public BagDropTest {
 protected:
  void Drop(TFq_GrBasic* target) { form_->DropItem(*DragItem, target); }
  TWk_EquipImage* Icon(int32_t slot) { return form_->Icons[size_t(slot)]; }
  // An icon of another window, of a container kind, showing a slot.
  TWk_EquipImage* OtherIcon(uint8_t kind, int32_t tag) {
    auto* icon = new TWk_EquipImage(other_);
    icon->SetSourceKind(kind, 0);
    icon->Tag = tag;
    return icon;
  }
  void SetUp() override {
    BagDropTest::SetUp();
    other_ = NewWindow("TOtherForm");
  }
  TFq_FixedForm* other_ = nullptr;
};

TEST_F(BagDropRulesTest, TheAnchorLandsWhereTheGrabbedCellIsReleased) {
  struct Case {
    const char* Name;
    uint16_t Item;
    uint8_t Count, There;  // pieces moved, and of the same item at the anchor
    int32_t GrabX, GrabY, Target;
    Strings Sent;
  } cases[] = {
      // Grabbed by its lower right cell (g = 6) over cell 14: anchor 8.
      {"a 2 x 2 box", kBagBox, 1, 0, kPitch + 5, kPitch + 5, 14, {B({23, 10, 1, 1, 8})}},
      {"30 onto 30 of the same", kBagPotion, 30, 30, 5, 5, 20, {B({23, 10, 1, 20, 20})}},
      {"30 onto 10 of the same", kBagPotion, 30, 10, 5, 5, 20, {B({23, 10, 1, 30, 20})}},
      // The cell under the mouse equals the grab offset: anchor 0, nothing.
      {"anchor 0", kBagPotion, 3, 0, 2 * kPitch + 5, 5, 2, {}},
      {"above the grabbed cell", kBagBox, 1, 0, kPitch + 5, kPitch + 5, 4, {}},
  };
  for (const Case& c : cases) {
    Clear();
    player_.Inventory = {};
    Bag(1, c.Item, c.Count);
    if (c.There != 0) Bag(c.Target, c.Item, c.There);
    Drag(1, c.GrabX, c.GrabY);
    Drop(Icon(c.Target));
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Name;
  }
}

TEST_F(BagDropRulesTest, AnItemReleasedOverItsOwnFootprintMovesByTheMouse) {
  Bag(7, kBagStick, 1);  // cells 7 and 8
  const TPoint at = Icon(7)->AbsolutePos();
  Drag(7, 5, 5);
  device_.SetMousePos(at.X + kPitch + 5, at.Y + 5);  // one cell right of the grab
  Drop(Icon(7));
  EXPECT_EQ(net_.Sent(), Strings{B({23, 10, 7, 1, 8})});
  Clear();
  Drag(7, 5, 5);
  device_.SetMousePos(at.X + 5, at.Y + 5);  // where it was grabbed
  Drop(Icon(7));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(BagDropRulesTest, CtrlAsksForTheCountAndHeldSlotsDoNothing) {
  Bag(1, kBagBox, 1);
  Drag(1, 5, 5, ssCtrl | ssLeft);
  Drop(Icon(20));
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(menu_->DialogKind, 1);
  EXPECT_EQ(menu_->TargetSlot, 20);
  EXPECT_TRUE(net_.Sent().empty());
  menu_->Hide();
  Icon(20)->LockFlags[4] = 1;  // the target is held
  Drag(1, 5, 5, ssCtrl | ssLeft);
  Drop(Icon(20));
  EXPECT_FALSE(menu_->Visible);
  // A drag that is not running drops nothing.
  Drag(1);
  DragItem->Hide();
  Drop(Icon(25));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(BagDropRulesTest, TheGarageStoreGivesButNeverTakes) {
  TGy_GarageForm garage;
  GarageForm = &garage;
  Bag(2, kBagPotion, 4);
  TWk_EquipImage* store = OtherIcon(11, 5);
  Drag(2);
  Drop(store);
  EXPECT_EQ(shown_, (Shown{{"Can't place in withdraw area", 1500}}));
  player_.GarageItems[5].AddItems(kBagHerb, 8, {});
  store->ItemId = kBagHerb;
  DragItem->Source = store;
  DragItem->ItemId = kBagHerb;
  DragItem->Show();
  Drop(Icon(12));
  EXPECT_EQ(std::tuple(garage.TakeSlot, garage.TakeCell, garage.TakeCount), std::tuple(5, 12, 8));
  // Released over the map, a store item is refused.
  Clear();
  DragItem->Show();
  Drop(nullptr);
  EXPECT_EQ(shown_, (Shown{{"Forbidden to drop here", 1500}}));
  GarageForm = nullptr;
}

TEST_F(BagDropRulesTest, ThePrizeMachineTakesTenEggsIntoAFreeSlot) {
  TWk_EquipImage* slot4 = OtherIcon(12, 4);
  uint8_t free = 2;  // the window's first free slot
  Strings drops;
  THouseDropLinks& house = HouseDropLinks();
  house.EggMachineFreeSlot = [&free] { return free; };
  house.DropOnEggMachine = [&drops](uint8_t bagSlot, int32_t position) {
    drops.push_back("DropItem(" + std::to_string(bagSlot) + "," + std::to_string(position) + ")");
  };
  Bag(3, kBagPotion, 9);
  Drag(3);
  Drop(slot4);
  EXPECT_EQ(shown_, (Shown{{"Number of eggs should be at least 10", 2000}}));
  Clear();
  Bag(3, kBagPotion, 10);
  Drag(3);
  Drop(slot4);
  slot4->ItemId = kBagHerb;  // taken: the first free slot instead
  Drag(3);
  Drop(slot4);
  EXPECT_EQ(drops, (Strings{"DropItem(3,4)", "DropItem(3,2)"}));
  Clear();
  free = 0;
  Bag(5, kBagToken, 10);
  Drag(5);
  Drop(slot4);
  EXPECT_EQ(shown_, (Shown{{"It's full, can't add", 2000}}));
  house.EggMachineFreeSlot = nullptr;
  house.DropOnEggMachine = nullptr;
}

TEST_F(BagDropRulesTest, TheStallCaseTakesTheBagSlotOfItsDrop) {
  TWk_EquipImage* stack2 = OtherIcon(26, 2);
  std::vector<uint8_t> taken;
  HouseDropLinks().DropOnStallCase = [&taken](uint8_t bagSlot) { taken.push_back(bagSlot); };
  Bag(3, kBagPotion, 9);
  Drag(3);
  Drop(stack2);
  EXPECT_EQ(taken, std::vector<uint8_t>{3});
  HouseDropLinks().DropOnStallCase = nullptr;
}

TEST_F(BagDropRulesTest, TheVehicleCaseTakesOnlyVehiclesWhileItHasRoom) {
  std::vector<std::pair<int32_t, int32_t>> taken;
  uint8_t free = 0;
  HouseDropLinks().VehicleCaseFreeSlot = [&] { return free; };
  HouseDropLinks().DropOnVehicleCase = [&](uint8_t bagSlot, int32_t caseSlot) {
    taken.emplace_back(bagSlot, caseSlot);
  };
  TWk_EquipImage* caseSlot3 = OtherIcon(16, 3);
  Bag(4, kBagSled, 1);
  Drag(4);
  Drop(caseSlot3);
  free = 2;
  Bag(5, kBagPotion, 1);
  Drag(5);
  Drop(caseSlot3);
  EXPECT_EQ(shown_, (Shown{{"It's full, can't add", 2000}, {"Can't place vehicle", 2000}}));
  Drag(4);
  Drop(caseSlot3);
  EXPECT_EQ(taken, (std::vector<std::pair<int32_t, int32_t>>{{4, 3}}));
}

TEST_F(BagDropRulesTest, TheVendingMachineRowFollowsTheMouse) {
  TFq_FixedForm& vending = *NewWindow("TZi_VendingmachineForm");
  vending.SetPicture("", 100, 50, 300, 400, false, 0, 0, 0, 0);
  auto* picture = new TFq_Component(&vending);
  HouseDropLinks().OwnHouse = [] { return true; };
  Strings asked;
  HouseDropLinks().AskVendingPrice = [&](uint16_t item, uint8_t slot, uint8_t count, uint8_t row) {
    asked.push_back(std::to_string(item) + "," + std::to_string(slot) + "," +
                    std::to_string(count) + "," + std::to_string(row));
  };
  Bag(6, kBagPotion, 3);
  for (const int32_t below : {100, 141, 30}) {
    device_.SetMousePos(150, 50 + below);
    Drag(6);
    Drop(picture);
  }
  EXPECT_EQ(asked, (Strings{"1001,6,3,1", "1001,6,3,2", "1001,6,3,0"}));
  // The piece kept in the house's goods asks for room there first.
  bool room = false;
  HouseDropLinks().HasGoodsRoom = [&room] { return room; };
  Bag(7, kHouseKeptPiece, 1);
  Clear();
  Drag(7);
  Drop(picture);
  Drag(6);
  Drop(picture);
  EXPECT_EQ(shown_, (Shown{{"Can't keep any more furniture", 1500}}));
  EXPECT_EQ(asked.size(), 4u) << "the potion still asks its price";
  room = true;
  Drag(7);
  Drop(picture);
  EXPECT_EQ(asked.size(), 5u);
  Clear();
  HouseDropLinks().AskVendingPrice = nullptr;
  HouseDropLinks().OwnHouse = nullptr;
  Drag(6);
  Drop(picture);
  EXPECT_EQ(shown_, (Shown{{"Not the owner, can't set on sale", 1000}}));
}

TEST_F(BagDropRulesTest, OnlyBagItemsGoOnAHotKey) {
  auto* key = new TFq_Component(other_);
  Strings placed;
  ItemWindowLinks().IsHotKeySlot = [&](const TFq_GrBasic* t) { return t == key; };
  ItemWindowLinks().PlaceOnHotKey = [&](TFq_GrBasic* t, uint16_t id) {
    placed.push_back(std::to_string(id));
    return t == key;
  };
  Bag(2, kBagPotion, 4);
  Drag(2);
  Drop(key);
  EXPECT_EQ(placed, Strings{std::to_string(kBagPotion)});
  EXPECT_TRUE(shown_.empty());
  // An item from the garage store is refused, and the bar is not asked.
  TWk_EquipImage* store = OtherIcon(11, 5);
  store->ItemId = kBagHerb;
  DragItem->Source = store;
  DragItem->ItemId = kBagHerb;
  DragItem->Show();
  Drop(key);
  EXPECT_EQ(placed.size(), 1u);
  EXPECT_EQ(shown_, (Shown{{"Can place only inv items", 1500}}));
}

TEST_F(BagDropRulesTest, AnAutoPlayKeyTakesABagItemForItsTag) {
  // The automatic-play window takes it through its slot; the method window
  // is still a facade.
  ItemWindowLinks().AutoPlaySlotTakesItem = [](TFq_GrBasic* slot, int32_t id) {
    gui::WindowFacade("TZi_AutoPlayForm").Record("TakeItem", {slot->Tag, id});
  };
  for (const char* name : {"TZi_AutoPlayForm", "TKz_AutoPlayFormPlus"}) {
    SCOPED_TRACE(name);
    TFq_FixedForm& window = *NewWindow(name);
    auto* key = new TFq_Component(&window);
    key->Tag = 3;
    Bag(2, kBagPotion, 4);
    Drag(2);
    Drop(key);
    // The window's own ground takes nothing, nor does a garage item.
    Drag(2);
    Drop(&window);
    TWk_EquipImage* store = OtherIcon(11, 5);
    store->ItemId = kBagHerb;
    DragItem->Source = store;
    DragItem->ItemId = kBagHerb;
    DragItem->Show();
    Drop(key);
    EXPECT_EQ(gui::WindowFacade(name).Calls, Strings{"TakeItem(3,1001)"});
    EXPECT_EQ(player_.Inventory[2].Count, 4);
  }
}

// The auto-battle settings decide themselves which of their controls take
// a bag item; a garage item never reaches them.
TEST_F(BagDropRulesTest, TheAutoBattleSettingsAreHandedABagItem) {
  std::vector<std::pair<TFq_GrBasic*, uint16_t>> handed;
  ItemWindowLinks().DropOnAutoBattleKey = [&](TFq_GrBasic* target, uint16_t id) {
    handed.emplace_back(target, id);
    return true;
  };
  TFq_FixedForm& window = *NewWindow("TAutoSlgPlayForm");
  auto* key = new TFq_Component(&window);
  Bag(2, kBagPotion, 4);
  Drag(2);
  Drop(key);
  TWk_EquipImage* store = OtherIcon(11, 5);
  store->ItemId = kBagHerb;
  DragItem->Source = store;
  DragItem->ItemId = kBagHerb;
  DragItem->Show();
  Drop(key);
  EXPECT_EQ(handed, (std::vector<std::pair<TFq_GrBasic*, uint16_t>>{
                        {static_cast<TFq_GrBasic*>(key), kBagPotion}}));
  EXPECT_EQ(player_.Inventory[2].Count, 4);
  EXPECT_TRUE(gui::WindowFacade("TAutoSlgPlayForm").Calls.empty());
  ItemWindowLinks().DropOnAutoBattleKey = nullptr;
}

// The forage window takes a bag item on the window or any of its slots; a
// garage item never reaches it.
TEST_F(BagDropRulesTest, TheForageWindowIsHandedABagItem) {
  std::vector<std::pair<uint8_t, int32_t>> handed;
  ItemWindowLinks().DropOnForage = [&](uint8_t slot, int32_t id) { handed.emplace_back(slot, id); };
  TFq_FixedForm& window = *NewWindow("TForageForm");
  auto* cell = new TFq_Component(&window);
  Bag(2, kBagPotion, 4);
  Drag(2);
  Drop(cell);
  Drag(2);
  Drop(&window);
  TWk_EquipImage* store = OtherIcon(11, 5);
  store->ItemId = kBagHerb;
  DragItem->Source = store;
  DragItem->ItemId = kBagHerb;
  DragItem->Show();
  Drop(cell);
  EXPECT_EQ(handed, (std::vector<std::pair<uint8_t, int32_t>>{{2, kBagPotion}, {2, kBagPotion}}));
  EXPECT_EQ(player_.Inventory[2].Count, 4);
  EXPECT_TRUE(gui::WindowFacade("TForageForm").Calls.empty());
  ItemWindowLinks().DropOnForage = nullptr;
}

TEST_F(BagDropRulesTest, TheWasteButtonDestroysOneOrAsksHowMany) {
  Bag(2, kBagPotion, 6);
  Drag(2);
  Drop(form_->DiscardButton);
  ASSERT_EQ(asked_.Told, Strings{"Want #RPotion/#R to be destroyed?"});
  asked_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 124, 2, 1})});
  Drag(2, 5, 5, ssCtrl | ssLeft);
  Drop(form_->DiscardButton);
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(menu_->DialogKind, 17);
}

TEST_F(BagDropRulesTest, OverTheMapTheDialogAsksHowManyGoDown) {
  Bag(1, kBagPotion, 9);
  Bag(2, kBagChair, 1);
  Bag(3, kBagBound, 1);
  Drag(1);
  Drop(nullptr);
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(menu_->DialogKind, 2);
  EXPECT_EQ(menu_->SourceSlot, 1);
  menu_->Hide();
  Drag(2);
  Drop(nullptr);
  Drag(3);
  Drop(nullptr);
  EXPECT_EQ(shown_, (Shown{{"Can't drop furniture", 1500}}));
  EXPECT_EQ(asked_.Told, Strings{"Can't discard"});
  // The auction window's icons never drop.
  Icon(1)->ClassTag = "AucItemImage";
  Drag(1);
  Drop(nullptr);
  EXPECT_FALSE(menu_->Visible);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(BagDropRulesTest, TheOwnHouseTakesTheMapDropAndTheHoverEndsWithAnyDrop) {
  int32_t taken = 0;
  HouseDropLinks().DropInOwnHouse = [&taken](TFq_DragItem&, TFq_GrBasic*) {
    ++taken;
    return true;
  };
  // The adornment tiles of floor 0.
  std::vector<TFq_GrBasic> tiles(size_t(19) * 37);
  HouseDropLinks().AdornTileAt = [&tiles](uint8_t floor, int32_t column, int32_t row) {
    if (floor != 0 || column < 0 || column > 18 || row < 0 || row > 36) return TAdornTile{};
    return TAdornTile{&tiles[size_t(row) * 19 + size_t(column)], 0};
  };
  TFq_GrBasic& tile = tiles[5 * 19 + 3];
  tile.Hovered = true;
  Bag(1, kBagPotion, 9);
  Drag(1);
  DragItem->FurnitureMode = 1;
  DragItem->HoverTile = {4, 9};
  Drop(nullptr);
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(menu_->Visible);
  EXPECT_FALSE(tile.Hovered);
  EXPECT_EQ(DragItem->HoverTile, (std::array<int32_t, 2>{0, 0}));
  tile.Hovered = true;
  DragItem->ItemId = 0;  // nothing carried: only the closing step
  Drop(nullptr);
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(tile.Hovered);
  HouseDropLinks().AdornTileAt = nullptr;
}

}  // namespace
}  // namespace itemtest
