#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_Component;
class TFq_FixedButton;
class TFq_Memo;
class TStallUtensil;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The seller's furniture stall window: the bag's furniture stepped through
// with a preview, three stall slots at a price each, opening and stopping.
// A piece put on a slot holds its bag icon with the furniture stall's lock
// byte until it is taken off, sold or the slots are emptied.
class TZi_UtensilStallForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kStallSlots = 3;
  static constexpr size_t kStallLock = 3;  // the bag icon's lock byte of this stall

  TZi_UtensilStallForm();
  ~TZi_UtensilStallForm() override;

  bool StallOpen = false;  // 23/65 sent, no stop since
  // The bag slot of the piece in the preview, 0 none.
  int32_t CurrentSlot = 0;
  int32_t PlacedCount = 0;
  int32_t SelectedSlot = 0;                            // 1..3, 0 none
  std::array<int32_t, kStallSlots + 1> SlotSources{};  // [1..3] bag slot, 0 empty
  int32_t TotalEarned = 0;
  std::string StallRecords;  // 5-byte records (slot, price) of the open request

  TStallUtensil* Preview = nullptr;
  std::array<TStallUtensil*, kStallSlots + 1> Slots{};
  std::array<TFq_Editor*, kStallSlots + 1> PriceBoxes{};
  std::array<TFq_Memo*, kStallSlots + 1> SlotMemos{};
  TFq_Memo* PreviewMemo = nullptr;
  TFq_Editor* PriceInput = nullptr;
  TFq_Editor* NameBox = nullptr;
  TFq_FixedButton* OpenButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_Component* OpenGray = nullptr;
  TFq_Component* StopGray = nullptr;
  TFq_FixedButton* ConfirmButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_Component* ConfirmGray = nullptr;
  TFq_Component* CancelGray = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

  // The preview refreshed from CurrentSlot.
  void ShowCurrentPiece();
  // Stall slot k filled from bag slot s; s 0 empties it.
  void ShowSlot(int32_t BagSlot, int32_t K);
  // Everything emptied, the stall marks released.
  void ClearSlots();
  int32_t FirstFreeSlot() const;

  void NextPiece();
  void PrevPiece();
  void ConfirmSell();
  void CancelSell();
  void SlotClick(int32_t K);
  void OpenStall();
  void StopStall();
  void CloseWindow();
  // 23/134, payload from the minor on: kind, item id, count, gold, bag slot.
  void RevPieceSold(std::string_view Payload);

  void Show() override;
  void Paint() override;

 private:
  bool RefusedWhileOpen() const;
  bool OpenRefused();
  void ReleaseSlot(int32_t K);
};

extern TZi_UtensilStallForm* UtensilStallForm;

void RegisterWindowClasses_utensilStall(registration::WindowRegistry& Factories);

// The world entry empties the stall slots (row "StallSlots").
void RegisterUtensilStallEntry(registration::StepRegistry& Entry);
