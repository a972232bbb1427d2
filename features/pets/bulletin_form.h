#pragma once
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The server's bulletin: a read-only text that 2/9 fills piece by piece,
// shown and hidden by the mini-map frame's bulletin button.
class TBulletinForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 520;
  static constexpr int32_t kHeight = 511;

  TBulletinForm();
  ~TBulletinForm() override;

  TFq_Memo* Memo = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CornerCloseButton = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;

  void Toggle();
  void ClearText();
  // Appended as it came: split at carriage returns, wrapped to the memo.
  void AddText(const std::string& Text);
};

extern TBulletinForm* BulletinForm;

void RegisterWindowClasses_bulletin(registration::WindowRegistry& Factories);
