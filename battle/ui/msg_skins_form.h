#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The small window where the player picks the message box's look (1 light
// text, 2 dark text). Confirm keeps the choice in "user\<id>MsgSkin.txt",
// which the message box reads at every world entry.
class TZi_MsgSkinsForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 351;
  static constexpr int32_t kHeight = 387;

  TZi_MsgSkinsForm();
  ~TZi_MsgSkinsForm() override;

  bool ChoiceIsOne = true;  // the look shown chosen
  TFq_FixedButton* CloseMark = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* ConfirmButton = nullptr;
  TFq_FixedButton* LookOneMark = nullptr;
  TFq_FixedButton* LookTwoMark = nullptr;

  // Starts again from the look in use.
  void Show() override;
  void ChoiceClick(int32_t Tag);
  void RefreshMarks();
  // Writes the file when the look changes, applies it and hides; a failed
  // write keeps the look in use and the window open.
  void Confirm();
};

extern TZi_MsgSkinsForm* MsgSkinsForm;

// "user\<id>MsgSkin.txt".
std::string MsgSkinFileName(uint32_t CharId);

void RegisterWindowClasses_msgSkins(registration::WindowRegistry& Factories);
// The world entry's "MsgSkins" row: the message box reads its look.
void RegisterMsgSkinsEntry(registration::StepRegistry& Entry);
