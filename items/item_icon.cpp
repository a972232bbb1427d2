/*
 * Draws item icons, builds the time, use and level texts of their hints, and turns a left press
 * into a drag. In each frame PaintTree settles whether the mouse is over the icon and then calls
 * Paint. A slot icon first picks its picture and the part of it to show, then draws footprint
 * mark, glow, picture, count and cover, each over the last. A press runs the base class's handling
 * first, then copies the icon into the shared DragItem and empties its picture. SetFromEquip is
 * the way back: it fills a slot icon from an equipment record, even when called every frame.
 */
#include "items/item_icon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "actors/light.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "graphics/grid_pictures.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/drag_item.h"
#include "items/drop_windows.h"
#include "items/equip_form.h"
#include "items/vehicle_condition.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "text/chinese.h"

double ServerTime = 0;

namespace {

constexpr int32_t kCell = 34;  // a grid cell with its 2-pixel gap
// Leaves the lower 12 pixels of a 32-pixel cell for the digits.
constexpr int32_t kCountRowOffset = 20;
constexpr int32_t kWideView = 167;
constexpr const char* kVehicleRepairTag = "FixTrafficSpace";
constexpr uint16_t kMapWithoutItems = 10701;
constexpr uint16_t kOwnPictureItem = 34194;  // keeps its own picture under a look item
constexpr uint32_t kDimColour = 0x000A0A0A;
constexpr uint8_t kDimAlpha = 150;
constexpr const char* kUnavailableHere = "Temporarily unavailable here";
constexpr int32_t kUnavailableMs = 1'200;

const char* const kDigitStrips[] = {"Num_MainInfo", "Num_MainInfo_Red", "Num_MainInfo_Yellow"};

// The range test comes before the cast because uint16_t would wrap: 65537 would be looked up as
// item 1. Index 0 stands for an item the table does not have.
bool KnownItem(int32_t id) {
  return ItemTable && id > 0 && id <= 0xFFFF && ItemTable->IndexOf(uint16_t(id)) != 0;
}

// The item's inventory footprint in cells; sizes outside the 5-cell grid
// are taken as its edge.
void Footprint(int32_t id, int32_t& w, int32_t& h) {
  // An unknown or out-of-range id keeps this 1 x 1 footprint, so callers can use w and h without a
  // check.
  w = h = 1;
  uint16_t picture = 0;
  uint8_t wide = 0, high = 0;
  if (id <= 0 || id > 0xFFFF || !ItemIconFootprint(uint16_t(id), picture, wide, high)) return;
  w = std::clamp<int32_t>(wide, 1, 5);
  h = std::clamp<int32_t>(high, 1, 5);
}

// Icons of these container kinds never reach PaintCount, not even for a count of 0.
bool NoCountKind(uint8_t kind) {
  switch (kind) {
    case 2:
    case 16:
    case 19:
    case 21:
    case 23:
    case 27:
    case 31:
    case 32:
    case 34:
    case 44:
    case 45:
    case 47:
    case 49:
      return true;
    default:
      return false;
  }
}

bool WideViewKind(uint8_t kind) {
  return kind == 16 || kind == 19 || kind == 21;
}

bool IsCompoundOrExpress(const std::string& tag) {
  return tag == "CompoundItem_Sub" || tag == "Express" || tag == "CompoundItem_Main";
}

// The decimal number a picture name is; false for any other name.
bool NameNumber(std::string_view name, int32_t& number) {
  // The whole name must be digits, with at most a leading minus: "1234" gives 1234, while "1234a"
  // stops before the end and fails. A number too large for int32_t fails as well.
  if (name.empty()) return false;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  return ec == std::errc() && end == name.data() + name.size();
}

// The picture of the item's own picture number (look 0), by its name.
int32_t OwnPictureByNumber(int32_t id) {
  if (!PicDB || !KnownItem(id)) return -1;
  const uint16_t number = ItemPictureNumber(ItemTable->IndexOf(uint16_t(id)), 0);
  return PicDB->IndexOfName(std::to_string(number));
}

bool OnMapWithoutItems() {
  return LocalPlayer && LocalPlayerWalkState()->SceneNumber == kMapWithoutItems;
}

void RefuseHere() {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(kUnavailableHere, kUnavailableMs, false, false);
}

void FillFrameRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t alpha, uint32_t colour) {
  if (!FrameBuffer) return;
  // The fourth argument is the length of a row in bytes: a pixel of the 16-bit frame buffer takes
  // two.
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, x, y, w, h,
                 ColorToARGB(alpha, colour));
}

std::string Remains(int64_t n) {
  return "(Remains: " + std::to_string(n) + "use)";
}

}  // namespace

TItemImageLinks& ItemImageLinks() {
  // Built on the first call and shared afterwards, so a window can set its link at any time,
  // whatever the order in which globals are constructed.
  static TItemImageLinks links;
  return links;
}

// --- Time texts ----------------------------------------------------------------------

std::string TimeLeftText(uint16_t LimitHours, double TimeValue, double ServerNow,
                         bool BrokenAfterEnd) {
  // Hours from now to the start of the limit: negative once the limit is running. With a limit of
  // 30 hours begun 4.5 hours ago, d is -4.5, the floor of 25.5 is 25, and the text reads
  // "Time:1Day 1hr".
  const double d = (TimeValue - ServerNow) * 24;
  // Server dates far off would not fit an integer; such a limit is either
  // long gone or far ahead.
  const double total = std::clamp(std::floor(LimitHours + d), -1e9, 1e9);
  int64_t days = int64_t(total) / 24;
  int64_t hours = int64_t(total) % 24;
  // A start still ahead of the server's time would show more than the whole limit, so the limit
  // itself is shown: 30 hours starting in 2 hours gives 1 day 6 hours, not 1 day 8.
  if (days > 0 && d > 0) {
    days = LimitHours / 24;
    hours = LimitHours % 24;
  }
  std::string s = "Time:";
  if (days > 0) s += std::to_string(days) + "Day ";
  if (hours > 0) s += std::to_string(hours) + "hr";
  // Also reached with negative days or hours after the end, since neither is printed above.
  // Without BrokenAfterEnd a limit that has passed still reads "In 1 hr".
  if (days < 1 && hours < 1) s += !BrokenAfterEnd || LimitHours + d > 0 ? "In 1 hr" : "Broken";
  return s;
}

std::string LimitTimeText(uint16_t LimitHours, double TimeValue, double ServerNow,
                          bool BrokenAfterEnd) {
  return "(" + TimeLeftText(LimitHours, TimeValue, ServerNow, BrokenAfterEnd) + ")";
}

// --- Hint texts -----------------------------------------------------------------------

std::string ItemHintSuffix(uint16_t ItemId, uint8_t Wear, double TimeValue, uint8_t PlusLevel,
                           double ServerNow) {
  if (!KnownItem(ItemId)) return {};
  const TFItem& t = *ItemTable;
  // The first rule that fits decides the text, so the order of the tests matters: a time limit
  // hides the uses left, and the uses left hide the plus level.
  const uint16_t limit = t.GetTimeLimit(ItemId);
  if (limit != 0) return LimitTimeText(limit, TimeValue, ServerNow);
  // A wear byte above 250 counts as used up.
  const int32_t left = std::max(250 - int32_t(Wear), 0);
  const uint16_t u = t.GetUseCount(ItemId);
  // "A": whole steps of 250 div U; a use count above 250 has no step.
  const auto byStep = [&]() -> std::string {
    // With U = 10 a use costs 25 points of wear: at Wear 60 there are 190 left, and 190 / 25 gives
    // 7 uses. Every caller tests U for 0 first, as this line divides by it.
    const int32_t step = 250 / u;
    return step == 0 ? std::string() : Remains(left / step);
  };
  const auto rounded = [&] { return Remains(UsesLeft(Wear, u)); };
  const uint8_t sub = t.GetSubKind(ItemId);
  // The fixed steps need no use count from the table: an unused item shows 10 uses here, 250 for
  // sub kind 151 and 50 for uses kind 3.
  if (sub == 135) return Remains(left / 25);
  if (sub == 151) return Remains(left);
  if (t.IsItem25221(ItemId) && u != 0) return byStep();
  if (TFItem::GetUsesKind(ItemId) == 3) return Remains(left / 5);
  if (t.IsItem39074Or39097(ItemId) && u != 0) return byStep();
  if (sub == 130 && u != 0) return byStep();
  if ((t.IsItem34152(ItemId) || t.IsItem34163(ItemId) || t.IsItem34168(ItemId)) && u != 0)
    return rounded();
  if (sub == 140 && u != 0) return byStep();
  if (t.IsBattleOnly(ItemId) && u != 0) return rounded();
  if ((t.IsItem34207(ItemId) || t.IsItem34208(ItemId) || t.IsItem34276(ItemId)) && u != 0)
    return rounded();
  const uint8_t pos = t.GetEquipPos(ItemId);
  if (pos >= 1 && pos <= 5 && PlusLevel != 0) return "+" + std::to_string(PlusLevel);
  return {};
}

std::string ForgeHintText(uint16_t ItemId, uint8_t ForgeLevel, uint8_t Wear) {
  // Wear is tested here because the suffix is built apart from ItemHintSuffix. DrawHint joins both
  // texts, so an item with a plus level and a forge level can show two numbers.
  if (!KnownItem(ItemId) || ForgeLevel == 0 || Wear >= 250) return {};
  const uint8_t pos = ItemTable->GetEquipPos(ItemId);
  if (pos < 1 || pos > 6) return {};
  return "+" + std::to_string(ForgeLevel);
}

// --- TFq_ItemImage --------------------------------------------------------------------

TFq_ItemImage::TFq_ItemImage(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  ClassTag = "TFq_ItemImage";
}

void TFq_ItemImage::SetPicture(const std::string& Name, int32_t ALeft, int32_t ATop, int32_t AWidth,
                               int32_t AHeight, bool AUseSrcRect, int32_t ASrcX, int32_t ASrcY,
                               int32_t ASrcW, int32_t ASrcH) {
  TFq_Component::SetPicture(Name, ALeft, ATop, AWidth, AHeight, AUseSrcRect, ASrcX, ASrcY, ASrcW,
                            ASrcH);
  // Taken after the base call, from the sizes it has set. A control 100 wide with a 32-wide source
  // gets (100 - 32) / 2 = 34, so its hit rectangle begins 34 pixels left of the icon.
  HitInsetX = (Width - SrcW) / 2;
  HitInsetY = (Height - SrcH) / 2;
}

void TFq_ItemImage::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  // The position is relative to the shifted hit rectangle: with the icon at 200 and an inset of
  // 34, x is 0 at mouse position 166. The 64-bit sums cannot overflow.
  const int64_t x = int64_t(Device.MouseX) - (int64_t(p.X) - HitInsetX);
  const int64_t y = int64_t(Device.MouseY) - (int64_t(p.Y) - HitInsetY);
  // Must come before Paint, which compares FStopObject with this icon to decide on the hover fill.
  if (x >= 0 && y >= 0 && x < Width && y < Height) Device.FStopObject = this;
  // While a modal window blocks the icon, Focused keeps its former value.
  if (!IsBlockedByModal()) Focused = Device.FFocusedObject == this;
  Paint();
}

void TFq_ItemImage::DrawDigits(int32_t Value, int32_t X, int32_t Y) {
  if (!PicDB || Value < 0) return;
  // An unknown style falls back to the first strip, which keeps the index inside the array.
  const int32_t pic = PicDB->IndexOfName(kDigitStrips[DigitStyle < 3 ? DigitStyle : 0]);
  if (pic == -1) return;
  const int32_t gw = PicDB->PicWidth(pic);
  // A strip holds 11 rows of equal height, with digits 0 to 9 from the top. In a strip 132 high a
  // row is 12, so digit 4 is cut from 48 to 60.
  const int32_t gh = PicDB->PicHeight(pic) / 11;
  // Neighbouring digits overlap by 4 pixels.
  const int32_t pitch = gw - 4;
  const std::string digits = std::to_string(Value);
  for (size_t i = 0; i < digits.size(); ++i) {
    const int32_t d = digits[i] - '0';
    PicDB->DrawRect(pic, X + int32_t(i) * pitch, Y, Rect(0, d * gh, gw, (d + 1) * gh), true, 0);
  }
}

void TFq_ItemImage::PaintCount(int32_t X, int32_t Y) {
  // Handled before the tag and footprint rules: 0 is drawn as a digit in the first cell's row, and
  // DrawDigits drops a negative count.
  if (Count <= 0) {
    DrawDigits(Count, X, Y + kCountRowOffset);
    return;
  }
  if (ClassTag == "CompoundItem_Sub" || ClassTag == "Express" || ClassTag == "CompoundItem_Main") {
    const int32_t dy = ClassTag == "CompoundItem_Main" ? 6 : 9;
    Tju_Chinese::DrawText(X + 50, Y + dy, 0, 0xFFFFFF, 0, Width, 16, std::to_string(Count));
    return;
  }
  if (ItemId == 0xFFFF || !KnownItem(ItemId)) return;
  if (ClassTag == "EggItem" || ClassTag == "BookCaseItem" || ClassTag == "BookDeskItem") return;
  int32_t w = 1, h = 1;
  Footprint(ItemId, w, h);
  // Moves down to the last row of the footprint: for an item 3 cells high the digits start at Y +
  // 2 * 34 + 20 = Y + 88.
  DrawDigits(Count, X, Y + (h - 1) * kCell + kCountRowOffset);
}

void TFq_ItemImage::Paint() {
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  const bool picture = HasPicture();
  if (HoverHighlight == 1 && picture) {
    const TFq_HInputDevice* router = Handler ? Handler->Device() : InputDevice;
    // The hover fill goes into the frame buffer, which is what the screen
    // shows, before the picture so the item stays clear over it.
    if (router && router->FStopObject == this)
      FillFrameRect(p.X, p.Y, SrcW, SrcH, kHoverAlpha, kHoverColour);
  }
  TFq_Component::Paint();
  if (!picture) return;
  if (KnownItem(ItemId) && ItemTable->GetWord429(uint16_t(ItemId)) != 0 && PicDB)
    PicDB->Draw(PicDB->IndexOfName("Icon_Question"), p.X, p.Y, true, 0);
  if (!NoCountKind(SourceKind)) PaintCount(p.X, p.Y);
}

void TFq_ItemImage::DrawHint() {
  // The hint is lengthened only for the base class's drawing and then restored; otherwise the
  // suffix would be added again on every draw.
  const std::string own = Hint;
  // An id outside 1..65535 becomes 0, which is no known item, so both suffixes stay empty.
  const uint16_t id = ItemId > 0 && ItemId <= 0xFFFF ? uint16_t(ItemId) : 0;
  Hint = own + ItemHintSuffix(id, Wear, TimeValue, PlusLevel, ServerTime) +
         ForgeHintText(id, ForgeLevel, Wear);
  TFq_Component::DrawHint();
  Hint = own;
}

void TFq_ItemImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // Runs before the checks below, so the press events fire even when no drag follows.
  TFq_Component::LeftButtonDown(Shift, X, Y);
  if (SourceKind == 3 || SourceKind == 4) return;
  if (PictureIndex == -1 && AltPicture == -1) return;
  if (!Visible) return;
  // The second press of a double click starts no drag.
  const bool drag = Draggable == 1 && Shift != (ssLeft | ssDouble);
  if (!drag || !DragItem) return;
  const TPoint p = AbsolutePos();
  PressX = X - p.X;
  PressY = Y - p.Y;
  TFq_DragItem& d = *DragItem;
  d.Source = this;
  d.PressShift = Shift;
  if (MemoryMode == 0) {
    d.PictureIndex = PictureIndex;
  } else if (LookItemId != 0 && ItemId != kOwnPictureItem) {
    // The dragged picture follows the same look-item rule as ChoosePicture, so the item does not
    // change its appearance when it is picked up.
    d.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(LookItemId) : -1;
  } else {
    int32_t number = 0;
    if (!PicDB || !NameNumber(PicDB->PicName(PictureIndex), number)) {
      d.PictureIndex = PictureIndex;
    } else if (number >= 1000 && number <= 9999) {
      d.PictureIndex = OwnPictureByNumber(ItemId);
    }
  }
  // All that the drag needs is copied before the icon's picture, name, hint and user data are
  // cleared at the end. ItemId and Count stay in the icon.
  d.ItemId = ItemId;
  d.SetHint(Hint);
  d.Tag = Tag;
  d.UserData[0] = UserData[0];
  d.UserData[1] = UserData[1];
  d.Left = p.X;
  d.Top = p.Y;
  d.Width = Width;
  d.Height = Height;
  d.UseSrcRect = UseSrcRect;
  d.SrcX = SrcX;
  d.SrcY = SrcY;
  d.SrcW = SrcW;
  d.SrcH = SrcH;
  d.GrabX = PressX;
  d.GrabY = PressY;
  d.Grabbed = true;
  d.Count = Count;
  d.Show();
  // The owning window fills the icon again from the model after the drop.
  PictureIndex = -1;
  PictureName.clear();
  SetHint("");
  UserData = {};
}

// --- TWk_EquipImage -------------------------------------------------------------------

TWk_EquipImage::TWk_EquipImage(TFq_GrBasic* AParent)
    : TWk_ItemImage(AParent), Light(std::make_unique<TMLight>()) {
  ClearSlotState();
  Light->Play("S10704", 8, 1, 200);
}

// Defined here, where TMLight is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the light.
TWk_EquipImage::~TWk_EquipImage() = default;

bool TWk_EquipImage::SlotHeld() const {
  // VehicleState is not among the tests, so a slot marked by it alone does not count as held.
  return LockFlags[0] != 0 || LockFlags[1] != 0 || LockFlags[2] != 0 || LockFlags[3] != 0 ||
         BusyAux != 0 || BusyKind != 0;
}

// The leading :: selects the free function; without it the method would call itself.
void TWk_EquipImage::RaiseDropWindows() {
  ::RaiseDropWindows();
}

bool TWk_EquipImage::InShowOnlyWindow() {
  const std::string& name = Root()->ClassName;
  return name == "TWk_TradeFNpcMenu" || name == "TZi_BuyPetSallForm" || name == "TZi_PetStallForm";
}

void TWk_EquipImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // Show-only windows swallow the press silently, before the map check, so no message appears
  // there.
  if (InShowOnlyWindow()) return;
  if (OnMapWithoutItems()) {
    RefuseHere();
    return;
  }
  TFq_ItemImage::LeftButtonDown(Shift, X, Y);
  // Comes after the drag has been set up, and runs even when the press started none.
  RaiseDropWindows();
}

void TWk_EquipImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  if (InShowOnlyWindow()) return;
  TFq_ItemImage::LeftButtonUp(Shift, X, Y);
}

void TWk_EquipImage::DblClick() {
  if (OnMapWithoutItems()) {
    RefuseHere();
    return;
  }
  TFq_ItemImage::DblClick();
}

void TWk_EquipImage::PaintTree(TFq_HInputDevice& Device) {
  // Skipping the whole base call also skips the hit test, so the hidden equipment icons do not
  // catch the mouse.
  if ((ClassTag == "EquipItemImage" || ClassTag == "ExtraItemImage") && EquipForm &&
      EquipForm->DisplayMode == 1) {
    return;
  }
  TFq_ItemImage::PaintTree(Device);
}

void TWk_EquipImage::ChoosePicture() {
  if (LookItemId != 0 && ItemId != kOwnPictureItem) {
    // The look item's picture is looked up again only when it changes; the
    // owning window may set the item's own picture every frame.
    if (lookItem_ != LookItemId) {
      // lookItem_ starts at 0 and this branch needs a look item other than 0, so the first one is
      // always looked up.
      lookPicture_ = ItemTable ? ItemTable->GetPictureIndex(LookItemId) : -1;
      lookItem_ = LookItemId;
    }
    PictureIndex = lookPicture_;
    PictureName.clear();
    return;
  }
  if (MemoryMode == 0 || !PicDB || PictureIndex == -1 || !KnownItem(ItemId)) return;
  const std::string want =
      std::to_string(ItemPictureNumber(ItemTable->IndexOf(uint16_t(ItemId)), 0));
  // The name is compared first, so the search by name runs only when the icon holds a different
  // picture.
  if (PicDB->PicName(PictureIndex) != want) PictureIndex = PicDB->IndexOfName(want);
}

void TWk_EquipImage::ChooseSourceRect(int32_t W, int32_t H) {
  // The plain 32 x 32 view stays for one-cell items, for container kind 34 and while there is no
  // picture.
  SrcX = 0;
  SrcY = 0;
  SrcW = 32;
  SrcH = 32;
  if (IsCompoundOrExpress(ClassTag)) {
    SrcW = 64;
    SrcH = 31;
    return;
  }
  if (SourceKind == 34 || (W <= 1 && H <= 1) || !HasPicture()) return;
  // The view covers the cells without the last gap: 2 x 3 cells give 66 x 100. It is cut from the
  // middle of the picture: in one 202 x 202 the centre is 100, so SrcX is 100 - 33 = 67 and SrcY
  // is 100 - 50 = 50.
  const int32_t viewW = W * kCell - 2;
  const int32_t viewH = H * kCell - 2;
  const int32_t cx = (PicDB->PicWidth(PictureIndex) - 2) / 2;
  const int32_t cy = (PicDB->PicHeight(PictureIndex) - 2) / 2;
  SrcX = std::max(cx - viewW / 2, 0);
  SrcY = std::max(cy - viewH / 2, 0);
  SrcW = viewW;
  SrcH = viewH;
  if (WideViewKind(SourceKind)) {
    // Widens the view evenly around the same centre: for the 66 x 100 view, SrcX moves back by 50
    // and SrcY by 33.
    SrcX -= (kWideView - viewW) / 2;
    SrcY -= (kWideView - viewH) / 2;
    SrcW = kWideView;
    SrcH = kWideView;
  }
}

void TWk_EquipImage::Paint() {
  // An empty slot draws nothing, so a held mark, cover or count left in it does not show.
  if (ItemId == 0 || !Visible) return;
  int32_t w = 1, h = 1;
  Footprint(ItemId, w, h);
  // The order matters: ChooseSourceRect measures the picture that ChoosePicture has just set.
  ChoosePicture();
  ChooseSourceRect(w, h);
  const TPoint p = AbsolutePos();
  // The footprint mark lies under the item picture; the vehicle state and
  // the forage lock draw none.
  if (SlotHeld() && PicDB) PicDB->Draw(GridPicture(2, w, h), p.X, p.Y, true, 0);
  // Restarts the animation each time it ends, which makes the glow a loop; it is kept running even
  // while the forge level is too low to show it.
  if (Light->IsFinished()) Light->Play("S10704", 8, 1, 200);
  if (ForgeLevel >= 10) Light->Draw(p.X + 16, p.Y + 32);
  TFq_ItemImage::Paint();
  // The repair window's place shows the vehicle's state over its picture;
  // a one-cell picture sits in the middle of the place, so the place's
  // corner lies the hit shift up and to the left.
  if (ClassTag == kVehicleRepairTag && KnownItem(ItemId))
    DrawVehicleCondition(p.X - HitInsetX, p.Y - HitInsetY, uint16_t(ItemId), Value1, Content);
  // Drawn after the picture and count so that it darkens both; the training mark below still lies
  // on top of it.
  if (Dimmed != 0) FillFrameRect(p.X, p.Y, Width, Height, kDimAlpha, kDimColour);
  if (Attribute6 == 1 && PicDB) {
    const int32_t mark = links::Ask(ItemImageLinks().PetTrainingMark, int32_t(-1));
    if (mark != -1) PicDB->Draw(mark, p.X, p.Y, true, 0);
  }
}

void TWk_EquipImage::SetFromEquip(const TEquip& Equip) {
  PictureIndex = Equip.PictureIndex;
  PictureName.clear();
  // The window fills its icons every frame: the name is looked up only when
  // the item changed.
  if (ItemId != Equip.ItemId || (Hint.empty() && Equip.ItemId != 0))
    SetHint(ItemTable ? ItemTable->GetName(Equip.ItemId) : std::string());
  // Set only after the hint test above, which compares the old id with the new one. That test also
  // accepts an empty hint, so the name returns after a drag has cleared it although the item is
  // the same. Count, Value1, Content and the slot-state bytes are not filled here.
  ItemId = Equip.ItemId;
  Wear = Equip.Wear;
  Attribute1 = Equip.Attribute1;
  ForgeLevel = Equip.ForgeLevel;
  InsertedItemId = Equip.InsertedItemId;
  TimeValue = Equip.TimeValue;
  PlusLevel = Equip.PlusLevel;
  Attribute3 = Equip.Attribute3;
  LookItemId = Equip.LookItemId;
  Attribute6 = Equip.Attribute6;
}
