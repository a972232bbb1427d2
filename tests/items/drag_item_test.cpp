// The drag protocol: a press on an item icon fills the one drag item, the
// drag item follows the mouse above every window, and every left release
// calls the drop method the window registered exactly once and forgets the
// drag.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/manager/window_facade.h"
#include "items/equip_form.h"
#include "player/player.h"
#include "tests/items/items_screen.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Each channel is a multiple of 8, so reducing it to a 16-bit 5-6-5 pixel loses no bits.
constexpr fixtures::Rgb kItemRed{0xF8, 0x20, 0x20};

// The values one drop call saw. They are copied inside the callback because the drag item is back
// to item 0 once the release is over, as ExpectIdle checks.
struct Drop {
  int32_t ItemId = 0;
  int32_t Count = 0;
  TFq_GrBasic* Target = nullptr;
};

class DragProtocolTest : public ItemsScreenTest {
 protected:
  void SetUp() override {
    ItemsScreenTest::SetUp();
    Item(20001, 2001);
    LoadTable();
    AddPic("2001", fixtures::Picture(32, 32, kItemRed));
    // The icon's window registers its drop method when a press starts.
    icon_ = NewIcon(10, 20, "2001", 20001);
    // Count, tag and user data all differ, so a field copied into the wrong place of the drag item
    // shows up in the comparison.
    icon_->Count = 7;
    icon_->Tag = 4;
    icon_->UserData = {11, 12};
    icon_->SetHint("Sword");
    // Registering does not depend on a drag starting. In the refused cases below this handler
    // still runs, so the release still calls the drop method, with item 0.
    icon_->OnLeftDown = [this] {
      DragItem->OnDrop = [this](TFq_DragItem& d, TFq_GrBasic* target) {
        drops_.push_back({d.ItemId, d.Count, target});
      };
    };
  }

  // The screen point inside the icon at (dx, dy) from its corner.
  int32_t IconX(int32_t dx = 5) const { return kWinX + 10 + dx; }
  int32_t IconY(int32_t dy = 6) const { return kWinY + 20 + dy; }

  // The idle state uses two markers: 0 for the item, but -1 for picture and tag, where 0 would be
  // a valid value.
  void ExpectIdle() {
    EXPECT_FALSE(DragItem->Visible);
    EXPECT_FALSE(DragItem->Grabbed);
    EXPECT_FALSE(DragItem->OnDrop);
    EXPECT_EQ(DragItem->ItemId, 0);
    EXPECT_EQ(DragItem->PictureIndex, -1);
    EXPECT_EQ(DragItem->Tag, -1);
  }

  TWk_EquipImage* icon_ = nullptr;
  std::vector<Drop> drops_;
};

// Runs one press and one release per case on the same icon. A refused press differs from an
// accepted one in the item number dropped, not in the number of drop calls.
TEST_F(DragProtocolTest, EveryLeftReleaseCallsTheRegisteredDropOnceAndForgetsTheDrag) {
  const struct {
    const char* What;
    std::function<void(TWk_EquipImage&)> Prepare;
    TShiftState Shift;
    bool OverWindow;  // released over the window, else over nothing
    int32_t DroppedItem;
    // Also stands for "a drag began": the loop compares it with Grabbed as well as with the icon's
    // lost picture and hint.
    bool IconEmptied;
  } cases[] = {
      {"a press starts a drag, released over nothing", {}, ssLeft, false, 20001, true},
      {"a press starts a drag, released over the window", {}, ssLeft, true, 20001, true},
      {"Ctrl held at the press", {}, ssLeft | ssCtrl, false, 20001, true},
      {"a locked icon starts none", [](TWk_EquipImage& i) { i.Draggable = 0; }, ssLeft, false, 0,
       false},
      {"the second press of a double click starts none", {}, ssLeft | ssDouble, false, 0, false},
      {"container kind 3 starts none", [](TWk_EquipImage& i) { i.SetSourceKind(3, 0); }, ssLeft,
       false, 0, false},
      {"container kind 4 starts none", [](TWk_EquipImage& i) { i.SetSourceKind(4, 0); }, ssLeft,
       false, 0, false},
      {"no picture and no second picture starts none",
       [](TWk_EquipImage& i) {
         // All three have to go, because a second picture alone is enough to start a drag, as the
         // next test shows.
         i.PictureName.clear();
         i.PictureIndex = -1;
         i.AltPicture = -1;
       },
       ssLeft, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    drops_.clear();
    // An accepted press empties the icon and Prepare may lock it or change its kind, so each case
    // first restores whatever an earlier one changed.
    icon_->SetPicture("2001", 10, 20, 32, 32, true, 0, 0, 32, 32);
    icon_->SetHint("Sword");
    icon_->UserData = {11, 12};
    icon_->Draggable = 1;
    icon_->AltPicture = 0;
    icon_->SetSourceKind(1, 255);
    // Cases written with {} hold an empty std::function, and calling one would throw. Prepare runs
    // after the reset, so that its change is still in force at the press.
    if (c.Prepare) c.Prepare(*icon_);

    PressAt(IconX(), IconY(), c.Shift);
    EXPECT_EQ(DragItem->Grabbed, c.IconEmptied);
    EXPECT_EQ(icon_->PictureIndex == -1 && icon_->Hint.empty(), c.IconEmptied);
    EXPECT_TRUE(drops_.empty());  // nothing drops before the release

    // The point 700, 550 lies outside the window, so the drop target there is null.
    const int32_t x = c.OverWindow ? kWinX + 300 : 700;
    ReleaseAt(x, c.OverWindow ? kWinY + 300 : 550);
    // The assertion stops the test here if no drop arrived, since the next lines read the first
    // entry.
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].ItemId, c.DroppedItem);
    EXPECT_EQ(drops_[0].Target, c.OverWindow ? window_ : nullptr);
    ExpectIdle();

    // A release with nothing registered calls nothing.
    ReleaseAt(x, 550);
    EXPECT_EQ(drops_.size(), 1u);
  }
}

TEST_F(DragProtocolTest, AnEmptyIconWithASecondPictureStillStartsADragThatCarriesNoItem) {
  icon_->PictureName.clear();
  icon_->PictureIndex = -1;
  // Index 0 counts as a second picture; only -1 means there is none.
  icon_->AltPicture = 0;
  icon_->ItemId = 0;
  PressAt(IconX(), IconY());
  EXPECT_TRUE(DragItem->Grabbed);
  EXPECT_EQ(DragItem->Source, icon_);
  Frame();
  EXPECT_EQ(CountDrawn(), 0);  // an empty slot icon and a drag without picture
  ReleaseAt(700, 550);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].ItemId, 0);
}

TEST_F(DragProtocolTest, TheDragCarriesTheIconAndItsPictureFollowsTheMouseAboveTheWindows) {
  PressAt(IconX(5), IconY(6));
  const TFq_DragItem& d = *DragItem;
  EXPECT_EQ(d.Source, icon_);
  EXPECT_EQ(d.ItemId, 20001);
  EXPECT_EQ(d.Count, 7);
  EXPECT_EQ(d.Tag, 4);
  EXPECT_EQ(d.UserData[0], 11);
  EXPECT_EQ(d.UserData[1], 12);
  EXPECT_EQ(d.Hint, "Sword");
  EXPECT_EQ(d.Left, kWinX + 10);
  EXPECT_EQ(d.Top, kWinY + 20);
  EXPECT_EQ(d.GrabX, 5);
  EXPECT_EQ(d.GrabY, 6);
  EXPECT_TRUE(d.Visible);
  // The icon emptied itself for the drag.
  EXPECT_EQ(icon_->PictureIndex, -1);
  EXPECT_EQ(icon_->UserData[0], 0);
  EXPECT_EQ(icon_->UserData[1], 0);

  device_.InputMouseMove(0, 400, 300);
  // The grab offset is kept while moving: 400 - 5 = 395 and 300 - 6 = 294. The 32-pixel picture
  // therefore covers 395 to 426 and 294 to 325, both ends included.
  EXPECT_EQ(d.Left, 395);
  EXPECT_EQ(d.Top, 294);
  // Clears the whole buffer, two bytes to a pixel, so that the box measured next comes from this
  // frame alone.
  std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
  Frame();
  // Only the dragged picture is drawn, at its place; the drag item keeps the
  // router's drag and never becomes the control under the mouse.
  EXPECT_EQ(DrawnBox(), (TRect{395, 294, 426, 325}));
  EXPECT_EQ(Fb(400, 300), P565(kItemRed.R, kItemRed.G, kItemRed.B));
  EXPECT_EQ(device_.DragObject, DragItem);
  EXPECT_NE(device_.FStopObject, DragItem);
}

// In modes 1 and 2 a numeric picture name is replaced by the picture of the look item, or of the
// item itself when no look is set. Item 20004 showing "2001" thus drags "2005", and with look
// 20005 it drags "2006".
TEST_F(DragProtocolTest, TheReducedMemoryModesDragThePictureTheItemNamesNow) {
  Item(20004, 2005);
  Item(20005, 2006);
  LoadTable();
  const int32_t own = AddPic("2005", fixtures::Picture(32, 32, kItemRed));
  const int32_t look = AddPic("2006", fixtures::Picture(32, 32, kItemRed));
  const int32_t named = AddPic("Skill_A", fixtures::Picture(32, 32, kItemRed));
  AddPic("12000", fixtures::Picture(32, 32, kItemRed));
  const struct {
    const char* What;
    uint8_t Mode;
    const char* Picture;
    uint16_t Look;
    int32_t Dragged;
  } cases[] = {
      {"full memory: the icon's picture", 0, "2001", 0, Db().IndexOfName("2001")},
      {"half memory: the item's own picture by number", 1, "2001", 0, own},
      {"short memory: the look item's picture", 2, "2001", 20005, look},
      {"a picture that is not a number stays", 1, "Skill_A", 0, named},
      {"a number outside 1000..9999 leaves none", 1, "12000", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    MemoryMode = c.Mode;
    icon_->SetPicture(c.Picture, 10, 20, 32, 32, true, 0, 0, 32, 32);
    icon_->ItemId = 20004;
    icon_->LookItemId = c.Look;
    // Makes sure the icon starts with a picture, so the -1 of the last case comes from the press.
    // "12000" is loaded and found here, yet the drag begins without a picture.
    ASSERT_TRUE(icon_->HasPicture());
    // Pressed before a frame: the slot icon's paint would take the item's
    // picture again in these modes.
    icon_->LeftButtonDown(ssLeft, IconX(), IconY());
    EXPECT_TRUE(DragItem->Grabbed);
    EXPECT_EQ(DragItem->PictureIndex, c.Dragged);
    ReleaseAt(700, 550);
  }
}

TEST_F(DragProtocolTest, TheSkipFlagSwallowsExactlyOneReleaseWhileTheDropStillRuns) {
  int skip = 0, ups = 0;
  // Answers true once for a set flag and clears it on being asked, so whichever control asks first
  // uses it up.
  GuiLinks().ConsumeSkipRelease = [&] {
    const bool was = skip == 1;
    skip = 0;
    return was;
  };
  window_->OnLeftUp = [&] { ++ups; };

  // During a drag the drag item's own release takes the flag; the drop and
  // the window's release both run.
  skip = 1;
  PressAt(IconX(), IconY());
  ReleaseAt(kWinX + 300, kWinY + 300);
  EXPECT_EQ(drops_.size(), 1u);
  EXPECT_EQ(skip, 0);
  EXPECT_EQ(ups, 1);

  // Without a drag the hidden drag item leaves the flag to the control under
  // the mouse, whose release is swallowed once.
  skip = 1;
  ReleaseAt(kWinX + 300, kWinY + 300);
  EXPECT_EQ(ups, 1);
  // The flag is spent by now, so the same release reaches the window and the count rises to 2.
  ReleaseAt(kWinX + 300, kWinY + 300);
  EXPECT_EQ(ups, 2);
}

// Sets the drag up by hand instead of pressing an icon. No grab offset was stored, so the drag
// item's corner lands exactly on the mouse, at 200.
TEST_F(DragProtocolTest, ADraggedMapObjectLeavesTheSceneAndDepthPassSourcesAreNotDrawnHere) {
  TFq_itemObject object;
  object.Setup("2001", 50, 50, 32, 32, false, 0, 0);
  DragItem->Source = &object;
  DragItem->PictureIndex = Db().IndexOfName("2001");
  DragItem->SetSize(32, 32);
  DragItem->SrcW = DragItem->SrcH = 32;
  DragItem->Grabbed = true;
  device_.InputMouseMove(0, 200, 200);
  EXPECT_FALSE(object.Visible);
  EXPECT_TRUE(DragItem->Visible);
  EXPECT_EQ(DragItem->Left, 200);

  const struct {
    TObjectRole Role;
    bool Drawn;
  } roles[] = {{TObjectRole::Plain, true},
               {TObjectRole::Furniture, false},
               {TObjectRole::HousePiece, false},
               {TObjectRole::CityBuilding, false}};
  for (const auto& r : roles) {
    object.ObjectRole = r.Role;
    std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
    // Paints the drag item directly rather than a whole frame, so any pixel counted can only be
    // its own.
    DragItem->PaintTree(device_);
    EXPECT_EQ(CountDrawn() > 0, r.Drawn) << int(r.Role);
  }
}

TEST_F(DragProtocolTest, OnTheMapWithoutItemsIconsRefusePressesAndDoubleClicks) {
  std::vector<std::pair<std::string, int32_t>> shown;
  fixtures::RecordingTimedMsgBox box(
      [&](const std::string& t, int32_t ms) { shown.emplace_back(t, ms); });
  TPlayer player;
  LocalPlayer = &player;
  player.SceneNumber = 10701;
  int doubles = 0;
  icon_->OnDblClickTag = [&](int32_t) { ++doubles; };
  PressAt(IconX(), IconY());
  icon_->DblClick();
  // The player is a local object, so the global pointer is cleared before it goes out of scope.
  LocalPlayer = nullptr;
  EXPECT_FALSE(DragItem->Grabbed);
  EXPECT_EQ(doubles, 0);
  using Shown = std::vector<std::pair<std::string, int32_t>>;
  // One message comes from the press and one from the double click; each is refused separately.
  EXPECT_EQ(shown, (Shown{{"Temporarily unavailable here", 1200},
                          {"Temporarily unavailable here", 1200}}));
}

TEST_F(DragProtocolTest, IconsOfShowOnlyWindowsNeitherDragNorRelease) {
  int ups = 0;
  icon_->OnLeftUp = [&] { ++ups; };
  window_->ClassName = "TZi_PetStallForm";
  PressAt(IconX(), IconY());
  EXPECT_FALSE(DragItem->Grabbed);
  // Called on the icon directly, so the result does not depend on which control the mouse routing
  // would choose.
  icon_->LeftButtonUp(ssLeft, IconX(), IconY());
  EXPECT_EQ(ups, 0);
}

TEST_F(DragProtocolTest, APressRaisesTheDropWindowsAndAListRowDragsItsIcon) {
  // Lowered first, so the check after the press proves that the press raised it.
  gui::WindowFacade("TElementChangeForm").Raised = false;
  PressAt(IconX(), IconY());
  EXPECT_TRUE(gui::WindowFacade("TElementChangeForm").Raised);
  gui::ResetWindowFacades();
  ReleaseAt(700, 550);

  TFq_Component list;
  StartListIconDrag(list, 3, 34001, 300, 200);
  const TFq_DragItem& d = *DragItem;
  EXPECT_EQ(d.Source, &list);
  EXPECT_EQ(d.PictureIndex, 3);
  EXPECT_EQ(d.ItemId, 34001);
  // The 24-pixel icon is centred on the mouse: 300 - 12 = 288 and 200 - 12 = 188. The last two
  // numbers are width and height here, not a right and bottom edge.
  EXPECT_EQ((TRect{d.Left, d.Top, d.Width, d.Height}), (TRect{288, 188, 24, 24}));
  EXPECT_EQ((TRect{d.SrcX, d.SrcY, d.SrcW, d.SrcH}), (TRect{0, 0, 24, 24}));
  EXPECT_TRUE(d.Grabbed);
  EXPECT_TRUE(d.Visible);
}

TEST_F(DragProtocolTest, ShowOnlyIconsAndTheHiddenStatusPageTakeNoPress) {
  auto* shown = new TComImage(window_);
  shown->SetPicture("2001", 200, 20, 32, 32, true, 0, 0, 32, 32);
  shown->ItemId = 20001;
  shown->ClickSound = 255;
  int downs = 0;
  shown->OnLeftDown = [&] { ++downs; };
  PressAt(kWinX + 205, kWinY + 25);
  // The icon is still found under the mouse; it is the press handler that does not run.
  EXPECT_EQ(device_.FStopObject, shown);
  EXPECT_EQ(downs, 0);
  EXPECT_FALSE(DragItem->Grabbed);

  // The status window's equipment icons are neither drawn nor hit on its
  // page 1.
  TFq_EquipForm2 equip;
  EquipForm = &equip;
  equip.DisplayMode = 1;
  icon_->ClassTag = "EquipItemImage";
  std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
  device_.InputMouseMove(0, IconX(), IconY());
  Frame();
  EXPECT_NE(device_.FStopObject, icon_);
  EXPECT_EQ(Fb(IconX(), IconY()), 0);
  equip.DisplayMode = 0;
  // The mouse has not moved since page 1, so drawing a frame is enough to make the icon the
  // control under the mouse again.
  Frame();
  EXPECT_EQ(device_.FStopObject, icon_);
  EXPECT_NE(Fb(IconX(), IconY()), 0);
  EquipForm = nullptr;
}

}  // namespace
