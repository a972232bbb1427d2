#pragma once
// The status window's bag with the count dialog, the drag item, the real
// composer behind the requests, and the boxes recorded: timed messages by
// text and time, questions and notices by text (MsgBox), whose OK a test
// can answer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "items/drag_item.h"
#include "items/house_drop_links.h"
#include "items/inventory_messages.h"
#include "items/throw_num_menu.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {

using Shown = std::vector<std::pair<std::string, int32_t>>;
using Strings = std::vector<std::string>;

struct TAskingBox : TFq_TalkMsgFormPlus {
  void ShowMessage(const std::string& text, int32_t, bool, bool) override { Told.push_back(text); }
  Strings Told;
};

class BagDropTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    MsgBox = &asked_;
    player_.StoreAttribute(attr::kLevel, 30);
    player_.OnlineTimeEnough = 1;
    DragItem = new TFq_DragItem();
    menu_ = new TWk_ThrowThingNumMenu();
    ThrowNumMenu = menu_;
    UIHandler->AddWindow(menu_);
  }

  void TearDown() override {
    ThrowNumMenu = nullptr;
    delete DragItem;
    DragItem = nullptr;
    MsgBox = nullptr;
    HouseDropLinks() = {};
    ItemWindowTest::TearDown();
  }

  // The pieces go into the slot; the status window rebuilds its icons and
  // the inventory grid from the bag.
  void Bag(int32_t slot, uint16_t id, uint8_t count) {
    Put(slot, id, count);
    form_->SyncFromInventory();
  }

  // The drag item as a press on the bag icon of the slot left it, grabbed
  // at (x, y) inside the icon, with the press's shift state.
  TFq_DragItem& Drag(int32_t slot, int32_t x = 5, int32_t y = 5, uint8_t shift = ssLeft) {
    TFq_DragItem& d = *DragItem;
    TWk_EquipImage& icon = *form_->Icons[size_t(slot)];
    d.Source = &icon;
    d.ItemId = icon.ItemId;
    d.PressShift = shift;
    icon.PressX = x;
    icon.PressY = y;
    d.Show();
    return d;
  }

  void Clear() {
    net_.ClearSent();
    shown_.clear();
    asked_.Told.clear();
    asked_.OnOK = nullptr;
    gui::ResetWindowFacades();
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterInventoryMessages(h, b); }}};
  TAskingBox asked_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  TWk_ThrowThingNumMenu* menu_ = nullptr;
};

}  // namespace itemtest
