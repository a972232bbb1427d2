#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The small window where the player chooses the command bar's layout (the
// ring that follows the commanded fighter, or the fixed bar) and the
// fast-move option. OK writes the per-character layout file and applies the
// choice; the bar reads the file when the character enters the world.
class TOq_MethodBtn : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 254;
  static constexpr int32_t kHeight = 345;

  TOq_MethodBtn();
  ~TOq_MethodBtn() override;

  bool FChoiceRing = true;  // false: the fixed layout
  TFq_FixedButton* FCloseMark = nullptr;
  TFq_FixedButton* FCloseButton = nullptr;
  TFq_FixedButton* FOkButton = nullptr;
  TFq_FixedButton* FRingMark = nullptr;
  TFq_FixedButton* FFixedMark = nullptr;
  TFq_FixedButton* FFastMoveMark = nullptr;

  void Show() override;
  void Paint() override;
  void LayoutChoiceClick(int32_t Tag);
  void RefreshChoices();
  void FastMoveClick();
  // Writes the file, applies the layout and the fast-move option, hides.
  void Confirm();
};

extern TOq_MethodBtn* MethodBtnForm;

// The layout file of a character: "user\<id>MethodBtn".
std::string MethodButtonFileName(uint32_t CharId);

// What a layout file holds, as far as it goes: the layout byte, the places
// read whole (at most 14) and the fast-move byte when the file reaches it.
struct TMethodButtonFile {
  bool HasLayout = false;
  uint8_t Layout = 0;
  std::vector<std::pair<int32_t, int32_t>> Places;
  // 0 or 1 when known; -1 when a place was cut short (the reading ended
  // before the fast-move step).
  int32_t FastMove = -1;
};
TMethodButtonFile ReadMethodButtonFile(const uint8_t* Data, size_t Size);

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
void RegisterWindowClasses_methodButtons(registration::WindowRegistry& Factories);
// The world entry's "BattleMethodButtons" row: the bar reads the file.
void RegisterMethodButtonsEntry(registration::StepRegistry& Entry);
