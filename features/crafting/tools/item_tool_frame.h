#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "features/crafting/tools/tool_icon.h"
#include "gui/forms/fixed_form.h"
#include "items/item_icon.h"

class TFq_FixedButton;
class TThing;

namespace item_tool {

inline constexpr int32_t kSlots = 50;
inline constexpr const char* kCloseSound = "sound\\wav0154.wav";
inline constexpr const char* kDoneSound = "sound\\wav0152.wav";

// The bag's record of slot 1..50; nullptr for another slot or without a player.
TThing* BagThing(int32_t Slot);
// The item id of bag slot 1..50; 0 for another slot.
uint16_t BagItemId(int32_t Slot);
// The busy kind on the status window's icon of the slot (0 without one).
uint8_t BusyKindOf(int32_t Slot);
// Writes the kind whatever the icon held.
void SetBusyKind(int32_t Slot, uint8_t Kind);
// Clears the mark only when it is this window's own kind, so a window never
// frees a slot another feature holds.
void ReleaseSlotMark(int32_t Slot, uint8_t Kind);
// Left of the status window, or against its right edge when there is no
// room on the left; its top. Not pulled back inside the screen: there it
// would lie over the status window and the drops would land on that.
void PlaceBesideStatusWindow(TFq_Component& Window);
// The icon shows the bag slot as the status window's icon does; no hint
// when WithHint is false.
void FillTargetIcon(TServiceIcon& Icon, int32_t Slot, bool WithHint);
// A timed text of the given time.
void Say(const std::string& Text, int32_t Ms);
// Plays the tool windows' confirmation sound.
void PlayToolSound();

}  // namespace item_tool

// What the copy, restore and re-roll windows share: a tool held by slot, one
// target (and a preview) taken by a drop onto the window's icons, a question
// before sending, and marks released only where the window set them.
class TToolFrameForm : public TFq_FixedForm {
 public:
  struct TLayout {
    const char* ClassName;
    const char* Picture;
    int32_t Width, Height;
    int32_t SmallCloseX;
    int32_t ButtonY, OkX, CloseX;
    int32_t TargetX, TargetY;
    int32_t PreviewX, PreviewY;  // -1: no preview icon
    uint8_t DropKind;            // container kind of the icons
    const char* IconTag;
    uint8_t BusyKind;
  };

  explicit TToolFrameForm(const TLayout& Layout);

  TServiceIcon* TargetIcon = nullptr;
  TServiceIcon* PreviewIcon = nullptr;  // nullptr in the re-roll window
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  uint8_t ToolSlot = 0;
  uint8_t TargetSlot = 0;
  std::string RequestText;  // tool slot, target slot
  bool Raised = false;      // raised once after each opening by a bag press

  uint8_t BusyKind() const { return layout_.BusyKind; }
  // The icon of this window the drop ended on (the target or the preview).
  bool IsDropIcon(const TFq_GrBasic* Control) const;

  void OpenWithTool(uint8_t Slot);
  void DropItem(uint8_t Slot, uint16_t ItemId);
  void ClearTarget();
  void OkClick();
  void CancelConfirm() {}
  void ClearAll();
  void Hide() override;
  // The window hides itself when its tool has left the bag.
  void Paint() override;

 protected:
  // The window's own rules: the refusal text, or nullptr when the item passes.
  virtual const char* RefusalOf(const TThing& Target) const = 0;
  virtual bool IsTool(uint16_t ItemId) const = 0;
  virtual bool TargetHint() const { return true; }
  // An item support has locked is refused first.
  virtual bool RefusesSupportLock() const { return false; }
  virtual const char* NoTargetText() const = 0;
  virtual const char* Question() const = 0;
  virtual void Send() = 0;
  virtual void FillPreview(int32_t) {}

 private:
  TLayout layout_;
};
