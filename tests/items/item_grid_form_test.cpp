// The bag window base: the drop of a drag started on its icons, picking an
// item for the hot keys, the footprint frames and the equipment icons and
// drop windows of the status window.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/item_records.h"
#include "items/drag_item.h"
#include "items/drop_windows.h"
#include "items/item_grid.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "player/item_use_request.h"
#include "player/traffic_manage.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

// A bag window that counts the drops it receives.
class CountingBag : public TGy_ItemGridForm {
 public:
  void DropItem(TFq_DragItem& drag, TFq_GrBasic*) override { drops.push_back(drag.ItemId); }
  void IconDblClick(int32_t slot) override { used.push_back(slot); }
  std::vector<int32_t> drops;
  std::vector<int32_t> used;
};

class ItemGridFormTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    DragItem = new TFq_DragItem();
    ResetDragForWorld();
    bag_ = new CountingBag();
    bag_->SetPicture("Form_RoleStatus_1_1", 0, 0, 380, 468, false, 0, 0, 0, 0);
    UIHandler->AddWindow(bag_);
    bag_->Show();
  }
  void TearDown() override {
    delete DragItem;
    DragItem = nullptr;
    ItemWindowTest::TearDown();
  }
  // Draws the screen so the router knows what lies under the mouse.
  void Frame(int32_t x, int32_t y) {
    device_.InputMouseMove(0, x, y);
    device_.ClearStopObject();
    UIHandler->DrawWindows();
  }

  CountingBag* bag_ = nullptr;
};

TEST_F(ItemGridFormTest, APressOnAnIconMakesThisWindowTakeTheDropOnce) {
  Solid(std::to_string(kBagPotion), 32, 32, {200, 30, 30});
  Put(1, kBagPotion, 5);
  Frame(10, 10);  // the status window rebuilds, the bag copies
  Frame(10, 10);
  ASSERT_TRUE(device_.InputMouseDown(mbLeft, ssLeft, 10, 10));
  EXPECT_TRUE(DragItem->OnDrop != nullptr);
  EXPECT_EQ(DragItem->DragKind, 0);
  Frame(600, 500);
  device_.InputMouseUp(mbLeft, 0, 600, 500);
  EXPECT_EQ(bag_->drops, (std::vector<int32_t>{kBagPotion}));
  EXPECT_TRUE(DragItem->OnDrop == nullptr);
  device_.InputMouseUp(mbLeft, 0, 600, 500);  // a second release: no drop
  EXPECT_EQ(bag_->drops.size(), 1u);
}

TEST_F(ItemGridFormTest, ADoubleClickUsesTheSlotOfTheIcon) {
  bag_->Icons[17]->ItemId = kBagPotion;
  bag_->Icons[17]->DblClick();
  bag_->Icons[4]->DblClick();
  EXPECT_EQ(bag_->used, (std::vector<int32_t>{17, 4}));
}

// The status window's bag uses the item on the member it shows; in battle
// the item becomes the fighter's command instead, an equipment item is put
// on, and another bag window uses nothing.
TEST_F(ItemGridFormTest, TheStatusWindowsDoubleClickUsesTheItemOnTheShownMember) {
  using nettest::B;
  using Bodies = std::vector<std::string>;
  TFConnect::SetComposer(nullptr);
  nettest::NetSession net{[](net::Dispatcher&, net::Composer& b) { RegisterItemUseRequest(b); }};
  ItemUseRequest = {};
  AddPartner(4, 1);
  player_.Pets[4]->PartnerState = 1;
  Put(3, kBagPotion, 5);
  Put(6, kBagRing, 1);
  form_->Show();

  form_->MemberIndex = 1;
  form_->IconDblClick(3);
  form_->IconDblClick(6);  // the ring is put on, not used
  form_->IconDblClick(9);  // an empty slot
  bag_->TGy_ItemGridForm::IconDblClick(3);
  EXPECT_EQ(net.Sent(), Bodies{B({23, 15, 3, 1, 4, 0})});

  // A battle item waits for a battle.
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& text, int32_t) { shown.push_back(text); }};
  Put(8, kBagBomb, 1);
  form_->IconDblClick(8);
  EXPECT_EQ(shown, std::vector<std::string>{"[ Bomb ]Use in battle only"});
  EXPECT_EQ(net.Sent().size(), 1u);

  std::vector<std::pair<uint16_t, int32_t>> commanded;
  ItemWindowLinks().ChooseBattleItem = [&](uint16_t id, int32_t slot) {
    commanded.emplace_back(id, slot);
  };
  things_.AwaitingSlot = 3;
  player_.BattleState = 1;
  form_->BattleMemberIndex = form_->MemberIndex;  // the member whose command is entered
  form_->IconDblClick(3);
  EXPECT_EQ(commanded, (std::vector<std::pair<uint16_t, int32_t>>{{kBagPotion, 3}}));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(things_.AwaitingSlot, 0);
  EXPECT_EQ(net.Sent().size(), 1u);
  ItemUseRequest = {};
}

// A vehicle goes to the vehicle manager, which parks it (15/9); not under
// remote control, and not in battle.
TEST_F(ItemGridFormTest, AVehicleIsParkedThroughTheVehicleManager) {
  using nettest::B;
  using Bodies = std::vector<std::string>;
  TFConnect::SetComposer(nullptr);
  nettest::NetSession net{RegisterTrafficMessages};
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  }};
  Put(5, kBagSled, 1);
  form_->Show();
  player_.AutoPlayRunning = 1;
  form_->IconDblClick(5);
  player_.AutoPlayRunning = 0;
  player_.BattleState = 1;
  form_->IconDblClick(5);
  player_.BattleState = 0;
  EXPECT_TRUE(net.Sent().empty());
  form_->IconDblClick(5);
  EXPECT_EQ(net.Sent(), Bodies{B({15, 9, 5, 0x81, 0xBB})});
  EXPECT_EQ(shown, Bodies{"Can't use during remote control 1500"});
  TrafficManage = nullptr;
}

// The key is used only with one of its locks in the bag, and the lock only
// with the key; the use names the slot and waits for its answer.
TEST_F(ItemGridFormTest, APairedItemNeedsItsPartnerAndAwaitsTheAnswer) {
  using nettest::B;
  using Bodies = std::vector<std::string>;
  TFConnect::SetComposer(nullptr);
  nettest::NetSession net{[](net::Dispatcher& h, net::Composer& b) {
    RegisterItemUseRequest(b);
    RegisterItemUseMessages(h, b);
  }};
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& text, int32_t) { shown.push_back(text); }};
  Put(2, kBagKey, 1);
  form_->RequestCell1 = 0;
  form_->IconDblClick(2);
  EXPECT_EQ(shown, std::vector<std::string>{"Keyneeded LockA\xA9\xCELockBto activate"});
  EXPECT_TRUE(net.Sent().empty());

  Put(5, kBagLockB, 1);
  form_->IconDblClick(2);
  EXPECT_EQ(net.Sent(), Bodies{B({23, 75, 2, 0})});
  EXPECT_EQ(things_.AwaitingSlot, 2);
  // A lock used from elsewhere (the hot keys) goes the same way.
  net.ClearSent();
  things_.UseItem(5, 1, 0, 0, 0);
  EXPECT_EQ(net.Sent(), Bodies{B({23, 75, 5, 0})});

  // The lock alone, without the key.
  net.ClearSent();
  shown.clear();
  player_.Inventory[2] = TThing(2);
  form_->IconDblClick(5);
  EXPECT_EQ(shown, std::vector<std::string>{"LockA\xA9\xCELockBReq. Co-OpKeyUse with"});
  EXPECT_TRUE(net.Sent().empty());
}

TEST_F(ItemGridFormTest, PickingAnItemArmsTheHotKeysOrCommandsTheFighterInBattle) {
  std::vector<uint8_t> modes;
  ItemWindowLinks().SetupMouse = [&](uint8_t mode) { modes.push_back(mode); };
  std::vector<uint16_t> armed;
  ItemWindowLinks().ArmHotKeyItem = [&](uint16_t id) { armed.push_back(id); };
  bag_->Icons[3]->ItemId = kBagPotion;  // kind 16
  bag_->Icons[4]->ItemId = kBagRing;    // kind 0
  bag_->PickItem(4);
  bag_->PickItem(0);
  EXPECT_TRUE(modes.empty());
  bag_->PickItem(3);
  EXPECT_EQ(modes, (std::vector<uint8_t>{15}));
  EXPECT_EQ(armed, (std::vector<uint16_t>{1001}));
  // In battle the picked slot becomes the fighter's command, once the item
  // is found in the bag; an earlier stack of the same item is not taken.
  std::vector<std::string> chosen;
  ItemWindowLinks().ChooseBattleItem = [&](uint16_t id, int32_t slot) {
    chosen.push_back(std::to_string(id) + "@" + std::to_string(slot));
  };
  player_.BattleRole = 1;
  bag_->PickItem(3);
  EXPECT_TRUE(chosen.empty());  // not in the bag
  Put(1, kBagPotion, 2);
  Put(3, kBagPotion, 1);
  bag_->PickItem(3);
  EXPECT_EQ(chosen, (std::vector<std::string>{"1001@3"}));
  EXPECT_EQ(modes.size(), 1u);
}

TEST_F(ItemGridFormTest, FootprintFramesLieUnderItemsOfTwoToFiveCells) {
  const int32_t frame23 = Solid("2x3Grid", 66, 100, {150, 150, 150});
  Solid("6x1Grid", 202, 32, {150, 150, 150});
  LoadGridPictures();
  ASSERT_EQ(GridPicture(1, 2, 3), frame23);
  Put(7, kBagArmour, 1);
  Put(21, kBagPole, 1);
  form_->SyncFromInventory();
  bag_->SyncFromInventory();
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  bag_->Paint();
  const TPoint armour = bag_->Icons[7]->AbsolutePos();
  const TPoint pole = bag_->Icons[21]->AbsolutePos();
  const uint16_t grey = P565(150, 150, 150), back = P565(40, 40, 60);
  EXPECT_EQ(Fb(armour.X + 65, armour.Y + 99), grey);
  EXPECT_EQ(Fb(pole.X + 40, pole.Y + 5), back);  // 6 x 1: no frame
  // While the status window shows only its status page no frame is drawn.
  form_->SetLayout(1);
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  bag_->Paint();
  EXPECT_EQ(Fb(armour.X + 65, armour.Y + 99), back);
  std::memset(GridPics, 0, sizeof GridPics);
}

TEST_F(ItemGridFormTest, TheHiddenStatusWindowStillRebuildsItsBagEachFrame) {
  Put(2, kBagHerb, 9);
  ASSERT_FALSE(form_->Visible);
  Frame(0, 0);
  EXPECT_EQ(form_->Icons[2]->Count, 9);
  EXPECT_EQ(bag_->Icons[2]->Count, 9);  // copied in the same pass
}

TEST_F(ItemGridFormTest, PaintingFillsTheEquipmentIconsAndHidesTheMechIcon) {
  form_->Show();
  player_.EquipLooks[2].ItemId = kBagArmour;
  player_.EquipLooks[2].PictureIndex = 55;
  player_.EquipLooks[2].PlusLevel = 3;
  player_.CostumeLooks[7].ItemId = kBagRing;
  form_->Paint();
  EXPECT_EQ(form_->EquipIcons[2]->ItemId, kBagArmour);
  EXPECT_EQ(form_->EquipIcons[2]->PictureIndex, 55);
  EXPECT_EQ(form_->EquipIcons[2]->PlusLevel, 3);
  EXPECT_EQ(form_->EquipIcons[2]->Hint, "Armour");
  EXPECT_EQ(form_->EquipIcons[14]->ItemId, kBagRing);
  EXPECT_TRUE(form_->EquipIcons[19]->Visible);
  EXPECT_EQ(form_->EquipIcons[19]->Top, 126);
  player_.CostumeLooks[12].ItemId = kBagBox;
  form_->Paint();
  EXPECT_FALSE(form_->EquipIcons[19]->Visible);
  // A member without a mech leaves it hidden.
  player_.CostumeLooks[12] = TEquip(12);
  form_->Paint();
  EXPECT_FALSE(form_->EquipIcons[19]->Visible);
}

TEST_F(ItemGridFormTest, DropWindowsComeToTheTopOnceUntilTheyClearTheirFlag) {
  auto* purse = NewWindow("TPurseForm");
  auto* element = NewWindow("TElementChangeForm");
  // The purse window is not wired: it is left where it is.
  UIHandler->ActivateWindow(form_, true);
  RaiseDropWindows();
  EXPECT_EQ(UIHandler->Windows.back(), element);
  EXPECT_EQ(UIHandler->Windows[UIHandler->Windows.size() - 2], form_);
  // The purse window keeps its own flag.
  bool purseRaised = false;
  DropWindowLinks().PurseRaised = [&] { return &purseRaised; };
  gui::WindowFacade("TElementChangeForm").Raised = false;
  UIHandler->ActivateWindow(form_, true);
  RaiseDropWindows();
  // In the list's order: the purse first, the element window last (on top).
  EXPECT_EQ(UIHandler->Windows.back(), element);
  EXPECT_EQ(UIHandler->Windows[UIHandler->Windows.size() - 2], purse);
  EXPECT_FALSE(purse->Visible);
  EXPECT_TRUE(purseRaised);
  UIHandler->ActivateWindow(form_, true);
  RaiseDropWindows();
  EXPECT_EQ(UIHandler->Windows.back(), form_);
  purseRaised = false;
  RaiseDropWindows();
  EXPECT_EQ(UIHandler->Windows.back(), purse);
  DropWindowLinks() = {};
}

}  // namespace
}  // namespace itemtest
