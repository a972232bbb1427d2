// The right-button menu of a bag slot: the replenish buttons beside the
// mouse, the player popup kept on the screen, the mall query, and the
// activities the slot's item ends.
#include <string>
#include <tuple>
#include <vector>

#include "gui/widgets/fixed_button.h"
#include "items/item_menu.h"
#include "items/item_use.h"
#include "platform/display_globals.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

using nettest::B;
using Texts = std::vector<std::string>;

constexpr uint16_t kHardDrive = 34440, kBottle = 34284, kPopupItem = 34334;
constexpr uint16_t kGoldExchange = 30275;
constexpr uint16_t kMallItem = 34432;  // also a kind-9 popup item
constexpr uint16_t kRod = 3100;
constexpr uint16_t kExpCard = 34395, kBigExpCard = 34555;

class ItemMenuTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    for (const uint16_t id :
         {kHardDrive, kBottle, kPopupItem, kGoldExchange, kExpCard, kBigExpCard})
      AddItem(w, id, "I" + std::to_string(id));
    AddItem(w, kMallItem, "Mall").U8(f::Kind, 17).U16(f::Content, 9);
    AddItem(w, kRod, "Rod").U8(f::SubKind, 107).U8(f::Rank, 3);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    menu_ = new TIy_BtnForm();
    ReplenishMenu = menu_;
    UIHandler->AddWindow(menu_);
    TFConnect::SetComposer(nullptr);
    ItemWindowLinks().OpenItemPopup = [this](int32_t kind, int32_t x, int32_t y, uint8_t slot) {
      popups_.emplace_back(kind, x, y, slot);
    };
    ItemWindowLinks().OpenShareCardMenu = [this](uint8_t slot, int32_t x, int32_t y) {
      shareMenus_.emplace_back(0, x, y, slot);
    };
    ItemWindowLinks().OpenItemButtons = [this](uint8_t mode, uint8_t slot, int32_t x, int32_t y) {
      itemButtons_.emplace_back(mode, x, y, slot);
    };
    ItemWindowLinks().SetBottleKind = [this](uint8_t kind) {
      stores_.push_back("kind " + std::to_string(kind));
    };
    ItemWindowLinks().ReplenishBottle = [this] { stores_.push_back("bottle"); };
    ItemWindowLinks().ReplenishDrive = [this] { stores_.push_back("drive"); };
  }
  void TearDown() override {
    ReplenishMenu = nullptr;
    ScreenWidth = 800;
    ScreenHeight = 600;
    ItemWindowTest::TearDown();
  }
  void RightClick(int32_t slot, int32_t mouseX, int32_t mouseY) {
    device_.SetMousePos(mouseX, mouseY);
    form_->ShowItemMenu(slot);
  }
  static std::tuple<std::string, int32_t, int32_t, bool> Button(const TFq_FixedButton& b) {
    return {b.PictureName, b.Left, b.Top, b.Visible};
  }

  TIy_BtnForm* menu_ = nullptr;
  std::vector<std::tuple<int32_t, int32_t, int32_t, uint8_t>> popups_;
  std::vector<std::tuple<int32_t, int32_t, int32_t, uint8_t>> shareMenus_;
  std::vector<std::tuple<int32_t, int32_t, int32_t, uint8_t>> itemButtons_;
  nettest::NetSession net_{
      [](net::Dispatcher& h, net::Composer& b) { RegisterItemUseMessages(h, b); }};
  Texts shown_;
  Texts stores_;  // what the menu asked of the bottle and the drive
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { shown_.push_back(text); }};
};

// The hard drive shows three buttons around the mouse; a bottle afterwards
// shows two, the share button hidden again. Replenish goes to the window of
// the mode and hides the menu.
TEST_F(ItemMenuTest, TheReplenishButtonsStandBesideTheMouse) {
  using Btn = std::tuple<std::string, int32_t, int32_t, bool>;
  Put(3, kHardDrive, 1);
  RightClick(3, 400, 300);
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(menu_->ButtonMode, 2);
  EXPECT_EQ(Button(*menu_->ReplenishButton), (Btn{"Btn_ReplenishMemHdd", 410, 255, true}));
  EXPECT_EQ(Button(*menu_->ShareButton), (Btn{"Btn_ToShare", 410, 280, true}));
  EXPECT_EQ(Button(*menu_->CancelButton), (Btn{"Btn_Cancel_1", 410, 305, true}));

  Put(4, kBottle, 1);
  RightClick(4, 100, 120);
  EXPECT_EQ(menu_->ButtonMode, 1);
  EXPECT_EQ(Button(*menu_->ReplenishButton), (Btn{"Btn_ReplenishBottle", 110, 100, true}));
  EXPECT_FALSE(menu_->ShareButton->Visible);
  EXPECT_EQ(stores_, Texts{"kind 1"});
  menu_->Replenish();
  EXPECT_FALSE(menu_->Visible);
  EXPECT_EQ(stores_, (Texts{"kind 1", "bottle"}));
  RightClick(3, 400, 300);
  menu_->Replenish();
  EXPECT_EQ(stores_.back(), "drive");
  EXPECT_TRUE(shown_.empty());
}

// A locked bottle says so; a locked gold-exchange item and a busy bottle
// open nothing and say nothing.
TEST_F(ItemMenuTest, LockedAndBusySlotsOpenNoMenu) {
  Put(5, kBottle, 1);
  form_->Icons[5]->LockFlags[0] = 1;
  RightClick(5, 200, 200);
  EXPECT_EQ(shown_, Texts{"Can't use locked"});
  Put(6, kGoldExchange, 1);
  form_->Icons[6]->LockFlags[0] = 1;
  RightClick(6, 200, 200);
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(itemButtons_.empty());
  form_->Icons[6]->LockFlags[0] = 0;
  RightClick(6, 200, 200);
  // The gold item's pop-up (mode 2) at the mouse.
  EXPECT_EQ(itemButtons_,
            (std::vector<std::tuple<int32_t, int32_t, int32_t, uint8_t>>{{2, 200, 200, 6}}));
  EXPECT_FALSE(menu_->Visible);
}

// A stack of partner EXP cards opens the stack pop-up at the mouse; a
// locked stack says so and opens nothing.
TEST_F(ItemMenuTest, ExpCardStacksOpenTheStackPopUp) {
  using Menu = std::tuple<int32_t, int32_t, int32_t, uint8_t>;
  Put(9, kExpCard, 3);
  Put(10, kBigExpCard, 2);
  form_->Icons[10]->LockFlags[0] = 1;
  RightClick(9, 300, 200);
  RightClick(10, 310, 210);
  EXPECT_EQ(shareMenus_, (std::vector<Menu>{{0, 300, 200, 9}}));
  EXPECT_EQ(shown_, Texts{"Can't use locked"});
}

// The popup's button stays on the screen and never goes negative.
TEST_F(ItemMenuTest, ThePopupIsKeptOnTheScreen) {
  Put(50, kPopupItem, 1);
  form_->Left = 300;
  form_->Top = 200;
  const TPoint icon = form_->Icons[50]->AbsolutePos();
  ScreenWidth = 1024;
  ScreenHeight = 768;
  RightClick(50, 0, 0);
  ScreenWidth = uint16_t(icon.X + 20);
  ScreenHeight = uint16_t(icon.Y + 30);
  RightClick(50, 0, 0);
  ScreenWidth = 40;
  ScreenHeight = 20;
  RightClick(50, 0, 0);
  using Popup = std::tuple<int32_t, int32_t, int32_t, uint8_t>;
  EXPECT_EQ(popups_, (std::vector<Popup>{{6, icon.X + 4, icon.Y + 4, 0},
                                         {6, icon.X + 20 - 88, icon.Y + 30 - 50, 0},
                                         {6, 0, 0, 0}}));
}

// An item the mall knows is asked about and opens no popup, even one of the
// popup items.
TEST_F(ItemMenuTest, AMallItemAsksTheMallAndOpensNoMenu) {
  uint16_t kept = 0;
  ItemWindowLinks().SetMallBoxQueryItem = [&kept](uint16_t item) { kept = item; };
  Put(8, kMallItem, 1);
  RightClick(8, 300, 300);
  EXPECT_EQ(net_.Sent(), Texts{B({75, 10, 0x80, 0x86})});
  EXPECT_EQ(kept, kMallItem);
  ItemWindowLinks().SetMallBoxQueryItem = nullptr;
  EXPECT_TRUE(popups_.empty());
}

// The rod in use stops fishing; another rod does not.
TEST_F(ItemMenuTest, OnlyTheRodInUseStopsFishing) {
  Put(2, kRod, 1);
  Put(7, kRod, 1);
  player_.Fishing = 1;
  player_.FishingRodSlot = 7;
  RightClick(2, 10, 10);
  EXPECT_EQ(player_.Fishing, 1);
  RightClick(51, 10, 10);  // past the bag
  EXPECT_EQ(player_.Fishing, 1);
  RightClick(7, 10, 10);
  EXPECT_EQ(player_.Fishing, 0);
  EXPECT_EQ(player_.FishingRodSlot, 0) << "the rod is free again";
}

}  // namespace
}  // namespace itemtest
