#pragma once
#include <cstdint>
#include <optional>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_Editor;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The sally window: a number of soldiers from 1 to 6, sent out by 92/38.
class TSimulateForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 94;
  static constexpr int32_t kMaxCount = 6;

  TSimulateForm();
  ~TSimulateForm() override;

  TFq_FixedButton* SallyButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* LessButton = nullptr;
  TFq_FixedButton* MoreButton = nullptr;
  TFq_Editor* CountEditor = nullptr;

  // The typed count; none when the text is no number.
  std::optional<int32_t> Count() const;

  void Show() override;
  void Increase();
  void Decrease();
  void SallyClick();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  void SetCount(int32_t n);
};

extern TSimulateForm* SimulateForm;

void RegisterWindowClasses_simulateForm(registration::WindowRegistry& Factories);
