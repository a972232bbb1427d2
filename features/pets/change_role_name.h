#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_Memo;
class TFq_SelectText;
class THuman;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// What the rename window asks of the shell; neutral answers in the comments.
struct TRenameLinks {
  // The name holds no banned or reserved word (true).
  std::function<bool(std::string_view name)> NameAllowed;
};
TRenameLinks& RenameLinks();

// The rename window a rename card opens (23/179): the current name and the
// character, the new name checked and sent (10/3); 10/4 tells the result.
class TChangeRoleName : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 394;
  static constexpr int32_t kHeight = 434;
  static constexpr int32_t kMaxNameBytes = 10;

  TChangeRoleName();
  ~TChangeRoleName() override;

  TFq_SelectText* Rules = nullptr;
  TFq_Memo* CurrentName = nullptr;
  TFq_Editor* NewName = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;

  uint32_t CardSlot = 0;
  bool Waiting = false;
  bool Done = false;
  std::unique_ptr<THuman> Figure;
  std::unique_ptr<THuman> PortraitFigure;

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

  void ConfirmClick();
  void SendRename();
  void ShowNameChanged();
  // 10/4 (payload from the minor on).
  void RecvResult(std::string_view Payload);

 private:
  // The refusal of a name, "" when it may be sent.
  static std::string Refusal(const std::string& Name);
};

extern TChangeRoleName* ChangeRoleName;

void RegisterWindowClasses_changeRoleName(registration::WindowRegistry& Factories);
// Request 10/3: the card's slot (32-bit) and the new name to the end.
void RegisterRenameRequest(net::Composer& builders);
