#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "items/item_icon.h"

class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

constexpr uint16_t kRestoreTool = 34524;
constexpr uint16_t kElementTool1 = 34560;
constexpr uint16_t kElementTool2 = 34561;

// An item place of the tool windows: it shows an item and takes drops of
// its kind; a right-button press empties it through its window.
class TToolItemPlace : public TComImage {
 public:
  using TComImage::TComImage;
  std::function<void()> OnRightPress;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Empty: no item, picture, count, hint or attributes.
  void Clear();
};

// Gives a piece of equipment back as the materials of its recipe (94/17).
// The tool's slot and the placed equipment's slot stay marked while the
// window holds them.
class TEquipRestoreForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 211;
  static constexpr int32_t kHeight = 369;
  static constexpr uint8_t kBusyKind = 34;

  TEquipRestoreForm();
  ~TEquipRestoreForm() override;

  std::array<TToolItemPlace*, 7> Icons{};  // 1 the equipment, 2..6 the materials
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t ToolSlot = 0;
  uint8_t EquipSlot = 0;
  std::array<uint8_t, 6> Counts{};  // 1..5
  uint8_t NeededSlots = 0;
  uint8_t ShapeChanged = 0;
  std::string RequestText;  // the 94/17 body after its minor
  bool Raised = false;

  // The tool of the bag slot opens the window, taking the tool mark from
  // the slot used before.
  void OpenWithTool(uint8_t Slot);
  void Show() override;
  void Hide() override;
  void Paint() override;
  void PlaceItem(uint8_t Slot, uint16_t ItemId);
  void ClearAll();
  void ClearIcons();
  void Confirm();
  void SendRestore();
};

// Moves forging from a piece forged to 4 or more onto an unforged one
// (94/21); the server answers with both new levels (104/18).
class TElementChangeForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 237;
  static constexpr int32_t kHeight = 288;
  static constexpr uint8_t kBusyKind = 38;

  TElementChangeForm();
  ~TElementChangeForm() override;

  std::array<TToolItemPlace*, 3> Icons{};  // 1 the source, 2 the target
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t ToolSlot = 0;
  uint8_t FirstSlot = 0;
  uint8_t SecondSlot = 0;
  std::string RequestText;  // the 94/21 body after its minor
  bool Raised = false;

  void OpenWithTool(uint8_t Slot);
  void Show() override;
  void Hide() override;
  void PlaceItem(uint8_t Place, uint8_t Slot, uint16_t ItemId);
  void ClearFirst();
  void ClearSecond();
  void Confirm();
  void SendChange();
  // 104/18: [result]; 100: [slot A][level A][slot B][level B].
  static void RevChangeResult(std::string_view Payload);
};

extern TEquipRestoreForm* EquipRestoreForm;
extern TElementChangeForm* ElementChangeForm;

void RegisterEquipToolWindows(registration::WindowRegistry& Factories);
// 94/17 and 94/21 out, 104/18 in.
void RegisterEquipToolMessages(net::Dispatcher& Handlers, net::Composer& Builders);
