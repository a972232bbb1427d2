#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/components/component.h"
#include "items/slot_state.h"

class TMLight;

// The controls that show one item: TFq_ItemImage, the generic icon (picture,
// stack count, orange hover glow, time or uses left in the hint, a drag of
// the item with the left button); TWk_EquipImage, the icon of every item slot
// of every window (container kind, the slot-state bytes with which feature
// windows hold an inventory item, a footprint-sized view of multi-cell
// pictures, a glow for highly forged items, a dark cover); TComImage, a slot
// icon that cannot be dragged.
class TFq_ItemImage : public TFq_Component {
 public:
  // The orange of the hover fill and its weight on the 0..255 scale.
  static constexpr uint32_t kHoverColour = 0x00016CFF;  // RGB(255, 108, 1) as $00BBGGRR
  static constexpr uint8_t kHoverAlpha = 80;

  explicit TFq_ItemImage(TFq_GrBasic* Parent = nullptr);

  // The picture as the base sets it; a source rectangle smaller than the
  // control moves the hit rectangle by half the difference.
  void SetPicture(const std::string& Name, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                  bool UseSrcRect, int32_t SrcX, int32_t SrcY, int32_t SrcW, int32_t SrcH) override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // Hover fill, picture, question mark and count.
  void Paint() override;
  // The hint with the time or uses left and the forge level behind it.
  void DrawHint() override;
  // Starts a drag of the item (after the left-down events, where a window
  // registers its drop method) and empties the icon for it.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // True while a picture is set (resolving it by name when needed).
  bool HasPicture() { return ResolvePicture(); }

  int32_t PressX = 0;  // the mouse less the icon's screen position at the drag start
  int32_t PressY = 0;
  uint8_t SourceKind = 0;     // the container kind
  uint8_t SourceSubKind = 0;  // the position in its row; 255 or 0 when not used
  int32_t ItemId = 0;         // 0: empty slot
  uint8_t Wear = 0;           // 0..250 used up
  uint8_t Attribute1 = 0;
  uint8_t ForgeLevel = 0;
  uint16_t InsertedItemId = 0;
  double TimeValue = 0;  // the start of a timed item's limit (days)
  uint8_t PlusLevel = 0;
  uint8_t Attribute3 = 0;
  uint16_t LookItemId = 0;  // not 0: the icon shows this item's picture
  int16_t AmmoItemId = 0;
  // The slot's used amount and counter, for the windows whose icons show
  // items that lie in no slot of the player's (the item pop-up reads them).
  uint32_t Value1 = 0;
  uint16_t Content = 0;
  std::array<int32_t, 2> UserData{};  // two values of the owning window
  int32_t SlotNo = 0;
  int32_t Count = 0;
  uint8_t Draggable = 1;
  int32_t HitInsetX = 0;  // the hit rectangle's shift to the left and upwards
  int32_t HitInsetY = 0;
  int32_t AltPicture = 0;  // skill icons' second picture; -1 none
  uint8_t DigitStyle = 0;  // 0 "Num_MainInfo", 1 its red, 2 its yellow strip
  uint8_t HoverHighlight = 1;
  uint8_t Attribute6 = 0;  // 1: the pet training window's mark

 protected:
  // The count: digits at the bottom row of the item's footprint, or text for
  // the compound and express icons.
  void PaintCount(int32_t X, int32_t Y);
  // The digits of a non-negative number from (X, Y) on.
  void DrawDigits(int32_t Value, int32_t X, int32_t Y);
};

// The slot icon's intermediate class; its click is the item mall's.
class TWk_ItemImage : public TFq_ItemImage {
 public:
  // Every slot icon shows the item pop-up while it is under the mouse.
  explicit TWk_ItemImage(TFq_GrBasic* Parent = nullptr) : TFq_ItemImage(Parent) {
    PopupRole = TPopupRole::ItemIcon;
  }
  int32_t MallValue = 0;
};

class TEquip;

class TWk_EquipImage : public TWk_ItemImage, public TSlotState {
 public:
  explicit TWk_EquipImage(TFq_GrBasic* Parent = nullptr);
  ~TWk_EquipImage() override;

  void SetSourceKind(uint8_t Kind, uint8_t SubKind) {
    SourceKind = Kind;
    SourceSubKind = SubKind;
  }
  // Fills the icon from an equipment record.
  void SetFromEquip(const TEquip& Equip);
  // Activates the windows that take dropped items whose raised flag is
  // clear; only their z-order changes.
  void RaiseDropWindows();
  // True when a lock byte, the busy value or the busy kind holds the slot.
  bool SlotHeld() const;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void DblClick() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The slot-state bytes (LockFlags, VehicleState, BusyAux, BusyKind) come
  // from TSlotState: the slot gate reads them through that base.
  std::unique_ptr<TMLight> Light;
  uint8_t Dimmed = 0;  // 1: dark translucent cover

 private:
  // The icons of these windows only show.
  bool InShowOnlyWindow();
  // The picture this frame: the look item's, or the item's by name again in
  // the reduced memory modes.
  void ChoosePicture();
  // The view of a multi-cell item's picture.
  void ChooseSourceRect(int32_t W, int32_t H);
  uint16_t lookItem_ = 0;  // the look item whose picture lookPicture_ is
  int32_t lookPicture_ = -1;
};

// A slot icon that neither starts a drag nor fires its left-down events.
class TComImage : public TWk_EquipImage {
 public:
  using TWk_EquipImage::TWk_EquipImage;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  int32_t Spare = 0;
};

// What the icons ask of windows that land later.
struct TItemImageLinks {
  // The pet training window's mark picture; -1 when the window or its mark
  // is missing. neutral: -1
  std::function<int32_t()> PetTrainingMark;
};
TItemImageLinks& ItemImageLinks();

// --- Hint texts ---------------------------------------------------------------------

// "Time:" days "Day " hours "hr" of a limit of LimitHours counted from
// TimeValue (days); under an hour left "In 1 hr", or "Broken" once the limit
// has passed when BrokenAfterEnd is set.
std::string TimeLeftText(uint16_t LimitHours, double TimeValue, double ServerNow,
                         bool BrokenAfterEnd = false);
// The same in brackets: "(Time:" ... ")".
std::string LimitTimeText(uint16_t LimitHours, double TimeValue, double ServerNow,
                          bool BrokenAfterEnd = false);

// The suffix of an item's hint (time left, uses left or "+N"); empty when
// none applies or the item is unknown.
std::string ItemHintSuffix(uint16_t ItemId, uint8_t Wear, double TimeValue, uint8_t PlusLevel,
                           double ServerNow);
// "+N" for a forged piece of equipment that is not used up; else empty.
std::string ForgeHintText(uint16_t ItemId, uint8_t ForgeLevel, uint8_t Wear);

// The server's date-time (days), against which item time limits count.
extern double ServerTime;
