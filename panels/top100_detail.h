#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class THuman;
class TOq_EquipImage;

// One worn item of a ranked character as the detail reply gives it.
struct TTopDetailSlot {
  uint16_t Item = 0;
  uint16_t LookItem = 0;
  uint8_t Forging = 0;
  uint8_t Packed = 0;  // two 4-bit values
  uint8_t Enhance = 0;
  uint16_t Attached = 0;
};

// The equipment of a ranked player or partner: the figure dressed in the
// six items and their pictures around it.
class TOq_Top100Form_IV : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 219;
  static constexpr int32_t kHeight = 244;

  TOq_Top100Form_IV();
  ~TOq_Top100Form_IV() override;

  std::unique_ptr<THuman> Figure;
  std::array<TTopDetailSlot, 7> Slots{};        // 1..6
  std::array<TOq_EquipImage*, 7> SlotImages{};  // 1..6; 0 unused
  TFq_FixedButton* CloseButton = nullptr;
  std::string SecondLine;
  uint8_t Level = 0;

  // Dresses the figure in the six slots, then shows the window. A body
  // type above 4 where the looks are split raises net::RangeError and the
  // window stays hidden.
  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void CloseClick();
};

extern TOq_Top100Form_IV* Oq_Top100Form_IV;
