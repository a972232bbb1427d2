#pragma once
// A screen for the item controls: the picture database over pictures made
// by code, an item table written by the table writer, the main router, the
// drag item of the world and a window at (100, 100); every global touched is
// put back after each test.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "data/item_table.h"
#include "graphics/grid_pictures.h"
#include "gui/base/gui_links.h"
#include "gui/components/component.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "items/item_icon.h"
#include "platform/random.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"

class ItemsScreenTest : public PicDbTest {
 protected:
  static constexpr int32_t kWinX = 100, kWinY = 100;

  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetRng(&rng_);
    InputDevice = &device_;
    DragItem = new TFq_DragItem();
    ResetDragForWorld();
    MemoryMode = 0;
    ServerTime = 0;
    window_ = new TFq_Component();
    window_->SetSize(400, 400);
    window_->SetPosition(kWinX, kWinY);
    std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
  }

  void TearDown() override {
    delete window_;
    delete DragItem;
    DragItem = nullptr;
    InputDevice = nullptr;
    ItemTable = nullptr;
    ServerTime = 0;
    MemoryMode = 0;
    std::memset(GridPics, 0, sizeof GridPics);
    ResetGuiLinks();
    ItemImageLinks() = {};
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
  }

  // Loads the item table written so far.
  void LoadTable() {
    table_ = LoadItems(items_, notices_);
    ItemTable = table_.get();
  }
  // An item of w x h cells whose picture is named by its picture number.
  fixtures::TableRecord& Item(uint16_t id, uint16_t picture, uint8_t w = 1, uint8_t h = 1) {
    namespace f = tables::item_field;
    return AddItem(items_, id).U16(f::Picture, picture).U8(f::Width, w).U8(f::Height, h);
  }

  int32_t AddPic(const std::string& name, const fixtures::Picture& pic) {
    Db().AddPicture(fixtures::MakeBmp(pic), name, "", 0, true);
    return Db().IndexOfName(name);
  }

  // A slot icon of the window, silent when pressed.
  TWk_EquipImage* NewIcon(int32_t left, int32_t top, const std::string& picture, int32_t itemId) {
    auto* icon = new TWk_EquipImage(window_);
    icon->SetPicture(picture, left, top, 32, 32, true, 0, 0, 32, 32);
    icon->ItemId = itemId;
    icon->ClickSound = 255;
    icon->SetSourceKind(1, 255);
    return icon;
  }

  // One frame of the main screen: the window, then the drag item on top.
  void Frame() {
    device_.ClearStopObject();
    window_->PaintTree(device_);
    if (DragItem) DragItem->PaintTree(device_);
  }
  void PressAt(int32_t x, int32_t y, TShiftState shift = ssLeft) {
    device_.InputMouseMove(0, x, y);
    Frame();
    device_.InputMouseDown(mbLeft, shift, x, y);
  }
  void ReleaseAt(int32_t x, int32_t y) {
    device_.InputMouseMove(0, x, y);
    Frame();
    device_.InputMouseUp(mbLeft, 0, x, y);
  }

  platform::ScriptedRng rng_;
  TFq_HInputDevice device_;
  TFq_Component* window_ = nullptr;
  fixtures::TableFileWriter items_{tables::kItemLayout, kTestKeys};
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> table_;
};
