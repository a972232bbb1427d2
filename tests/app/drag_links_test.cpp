// The drag item under the toolkit's wiring: list rows drag their icons with
// it, and a release skips once through the inventory manager's flag.
#include <gtest/gtest.h>

#include "app/links.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/box_links.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "items/drag_item.h"
#include "items/thing_manage.h"

namespace {

// Points the globals at the fixture's members and then wires the toolkit. StartIconDrag is a
// static member of the list class and outlives the fixture, so the destructor has to clear it
// separately.
class DragLinksTest : public ::testing::Test {
 protected:
  DragLinksTest() {
    InputDevice = &router_;
    DragItem = &drag_;
    ThingManage = &things_;
    WireGuiLinks();
  }
  ~DragLinksTest() override {
    ResetGuiLinks();
    ResetBoxLinks();
    TFq_SelectText::StartIconDrag = nullptr;
    ThingManage = nullptr;
    DragItem = nullptr;
    InputDevice = nullptr;
  }
  TFq_HInputDevice router_;
  TFq_DragItem drag_;
  TThingManage things_;
};

TEST_F(DragLinksTest, AListRowDragsItsIconAndTheWorldEntryForgetsIt) {
  TFq_SelectText list;
  // Calls the hook directly, as no real mouse press is involved; 34001 is the item whose icon is
  // dragged.
  TFq_SelectText::StartIconDrag(list, 3, 34001, 300, 200);
  EXPECT_EQ(drag_.Source, &list);
  EXPECT_EQ(drag_.ItemId, 34001);
  EXPECT_TRUE(drag_.Grabbed);
  EXPECT_TRUE(drag_.Visible);
  ResetDragForWorld();
  EXPECT_FALSE(drag_.Grabbed);
  EXPECT_FALSE(drag_.Visible);
  EXPECT_EQ(drag_.ItemId, 0);
  // Forgetting the drag does not unhook the item: the router must still hold it as its drag object
  // so that later drags work.
  EXPECT_EQ(router_.DragObject, &drag_);
}

TEST_F(DragLinksTest, TheInventoryManagersFlagSkipsOneRelease) {
  EXPECT_FALSE(GuiLinks().ConsumeSkipRelease());
  // Asking consumes the flag: the first call returns true and clears it, so the second returns
  // false and the next release counts again.
  things_.SkipNextMouseUp = true;
  EXPECT_TRUE(GuiLinks().ConsumeSkipRelease());
  EXPECT_FALSE(things_.SkipNextMouseUp);
  EXPECT_FALSE(GuiLinks().ConsumeSkipRelease());
}

}  // namespace
