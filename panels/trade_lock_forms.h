#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
}

// The trade security lock's settings window: four boxes choose the action
// kinds a security code protects (box 4 stands for all of them), and the
// buttons set, open, change or remove the code. It exists only while the
// server offers the lock (Enabled).
class TExchangeLockForm : public TFq_FixedForm {
 public:
  TExchangeLockForm();
  ~TExchangeLockForm() override;

  uint8_t Enabled = 0;
  std::array<uint8_t, 5> Boxes{};       // 1..4
  std::array<uint8_t, 10> KindFlags{};  // 1..9: kinds 1..7, 8 unused, 9 box 4
  std::string RequestText;              // the 94/16 body after its code bytes
  uint8_t ShownOpen = 0;

  TFq_FixedButton* CloseTopButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  std::array<TFq_FixedButton*, 5> BoxButtons{};  // 1..4
  TFq_FixedButton* UnlockButton = nullptr;
  TFq_FixedButton* SetCodeButton = nullptr;
  TFq_panel* UnlockGrey = nullptr;
  TFq_FixedButton* ChangeButton = nullptr;
  TFq_panel* ChangeGrey = nullptr;
  TFq_FixedButton* RemoveButton = nullptr;
  TFq_panel* RemoveGrey = nullptr;
  TFq_panel* LockIcon = nullptr;

  void Show() override;
  void Paint() override;

  void ToggleBox(int32_t Box);
  void SaveSettings();
  void CloseAsked();
  void OpenSetCode();
  void OpenUnlock();
  void OpenChangeCode();
  void OpenRemoveLock();
  // 1: boxes to flags, 2: flags to boxes.
  void MapBoxes(int32_t Direction);
  bool BoxesSaved() const;
  // All boxes and flags cleared (world entry, lock removed).
  void ClearBoxes();
  void RefreshButtons();
  void RefreshIcon();

  void RevLockedKinds(std::string_view Payload);  // 104/13
  void RevLockStatus(std::string_view Payload);   // 104/14

 private:
  void ShowBoxPictures();
};

// Changes the security code: the current code, the new one and the new one
// again.
class TExchangeLockChangForm : public TFq_FixedForm {
 public:
  TExchangeLockChangForm();
  ~TExchangeLockChangForm() override;

  std::array<TFq_Editor*, 4> Fields{};  // 1..3
  uint8_t FocusIndex = 0;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Submit();
  void FocusNext();
  void FocusField(int32_t No);
  void RevChangeResult(uint8_t Result);

 private:
  void WipeFields();
};

// Removes the security lock after the code and a question.
class TExchangeLockCancelForm : public TFq_FixedForm {
 public:
  TExchangeLockCancelForm();
  ~TExchangeLockCancelForm() override;

  TFq_Editor* Field = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Submit();
  void SendRemove();
  void CancelRemove();
  void RevRemoveResult(uint8_t Result);

 private:
  void WipeField();
};

// A code field: capitals, letters and digits, 10 bytes, shown as stars.
TFq_Editor* NewSecurityCodeField(TFq_GrBasic* Parent, int32_t X, int32_t Y);
// Wipes a code field's text before clearing it.
void WipeSecurityCodeField(TFq_Editor* Field);

extern TExchangeLockForm* ExchangeLockForm;
extern TExchangeLockChangForm* ExchangeLockChangForm;
extern TExchangeLockCancelForm* ExchangeLockCancelForm;

// The lock is offered and its window exists.
bool TradeLockFeatureOn();

// 94/16, 35/7, 35/8 out; 104/13, 104/14 and 35/5 in.
void RegisterTradeLockMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterTradeLockSteps(registration::StepRegistry& Entry);
