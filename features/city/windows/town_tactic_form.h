#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The city-war tactics window: one row per soldier kind of the city (the
// five soldier buildings), each with a tactic chooser (forward, stand, back,
// retreat) whose choice goes out at once as 90/33, and a button that starts
// picking a town target for that kind on the battle field. The town-target
// row, the soldier choice and the town-target command live in the battle's
// TownTactic() record, which the field's click handling reads.
class TTownTacticForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 234;
  static constexpr int32_t kHeight = 405;
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kRowsPerPage = 4;
  static constexpr int32_t kButtonLeft = 125;
  static constexpr int32_t kButtonWidth = 88;
  static constexpr int32_t kButtonHeight = 25;

  TTownTacticForm();
  ~TTownTacticForm() override;

  TFq_FixedButton* SmallCloseButton = nullptr;  // "Btn_Close_s_1"
  TFq_FixedButton* CloseButton = nullptr;       // "Btn_Close_2"
  uint8_t EditedRow = 0;                        // the row whose chooser opened last, 0 none
  int32_t ChooserLeft = 0;
  int32_t ChooserTop = 0;
  bool ChooserOpen = false;
  std::array<int32_t, kRows + 1> OffsetX{};
  std::array<int32_t, kRows + 1> OffsetY{};
  std::array<uint16_t, kRows + 1> Kinds{};
  std::array<uint8_t, kRows + 1> Shown{};  // 1 forward, 2 stand, 3 back, 4 retreat
  std::array<uint8_t, kRows + 1> Saved{};
  std::array<TFq_FixedButton*, kRows + 1> TacticButtons{};
  std::array<TFq_FixedButton*, kRows + 1> TargetButtons{};
  std::array<bool, kRows + 1> InBattle{};
  std::array<TFq_FixedButton*, 5> ChooserButtons{};  // 1..4 by tactic
  TFq_FixedButton* NextButton = nullptr;             // "Btn_ArrowR_1"
  TFq_FixedButton* PrevButton = nullptr;             // "Btn_ArrowL_1"
  std::string TacticPayload;                         // the fields of 90/33
  int32_t Page = 1;
  int32_t PageCount = 1;

  void Reset();
  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // The rows listed now: all five outside a battle, else those whose own
  // soldiers stand on the field.
  bool Listed(int32_t Row) const;
  void FindKindsInBattle();
  void CountPages();
  void LayoutRows();
  void DrawKinds();

  void RowTacticClick(int32_t Row);
  void OpenChooser();
  void CloseChooser();
  void ChooseTactic(uint8_t Tactic);
  void ConfirmRetreat();
  void TownTargetClick(int32_t Row);
  void CloseClick();
  void NextPageClick();
  void PrevPageClick();

 private:
  void SendTactic(uint8_t Tactic);
};

extern TTownTacticForm* TownTacticForm;

// The composer of 90/33 (the window's tactic payload).
void RegisterTownTacticRequests(net::Composer& Builders);
void RegisterWindowClasses_townTactic(registration::WindowRegistry& Factories);
void RegisterTownTacticWorldEntry(registration::StepRegistry& Entry);
