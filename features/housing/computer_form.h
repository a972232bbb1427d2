#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The house computer: the five crafting jobs of the house as rows with a
// progress bar and an order number each, and the time all of them still
// need. With the order confirmed a partner works the jobs one after the
// other: each time one ends the next in order starts (64/2).
class Zi_ComputerForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 287;
  static constexpr int32_t kHeight = 338;
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kRowStep = 34;
  static constexpr int32_t kBarWidth = 47;

  Zi_ComputerForm();
  ~Zi_ComputerForm() override;

  std::array<TFq_Editor*, kRows + 1> OrderEdits{};  // row 0 unused
  uint8_t PartnerSent = 0;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  int32_t BarFramePicture = -1;
  int32_t BarPicture = -1;
  // The footer's minutes of the last frame (before it is held at 0).
  int64_t TotalMinutes = 0;

  void Paint() override;
  void ConfirmQueue();
  void ClearQueue();
  void StartNextJob(int32_t PartnerSlot, uint32_t PartnerId);
  // The number a row's field shows; an empty field counts as 0.
  int32_t OrderOf(int32_t Row) const;
  // The minutes a job of M minutes needs in job slot Row (hourglass, skill).
  static int64_t JobMinutes(int64_t M, int32_t Row);
  // "  Total:" and the days, hours and minutes of Minutes (held at 0).
  static std::string TotalText(int64_t Minutes);
};

extern Zi_ComputerForm* ComputerForm;

// The world-entry row "ComputerQueue": the queue is cleared.
void RegisterComputerWorldEntry(registration::StepRegistry& Entry);

void RegisterWindowClasses_computer(registration::WindowRegistry& Factories);
