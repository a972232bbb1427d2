#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/forms/fixed_form.h"

class THuman;
class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The divorce dialog: the player and the spouse side by side, OK and close.
// Its mode says how the divorce started: 1 the divorce item from the bag,
// 2 the lover card's button, 3 the server on its own (an NPC).
class TMarryDivorce : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 303;
  static constexpr int32_t kHeight = 249;
  static constexpr uint16_t kDivorceItem = 34196;
  static constexpr uint8_t kItemBusy = 33;
  enum : uint8_t { kItemMode = 1, kCardMode = 2, kIdleMode = 3 };

  TMarryDivorce();
  ~TMarryDivorce() override;

  // False while the dialog, opened by the item, waits to be raised above
  // the bag.
  bool Activated = true;
  TFq_FixedButton* OkButton = nullptr;
  TFq_panel* OkGrey = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::unique_ptr<THuman> Own;
  std::unique_ptr<THuman> SpouseFigure;
  int32_t TitlePicture = -1;
  uint8_t Mode = kIdleMode;
  uint8_t ItemSlot = 0;
  uint8_t PoseFrameSet = 2;
  uint8_t PoseFrame = 4;

  // The item use of the divorce item in bag slot Slot.
  void OpenWithItem(uint8_t Slot);
  void Open();
  void Refresh();
  void CloseClick();
  void OkClick();
  void Confirm();

  // Replies; payloads from the minor on.
  void RevSpouse(std::string_view Payload);         // 45/23
  void RevOfflineSpouse(std::string_view Payload);  // 45/32
  // 45/24; the dialog hides afterwards whatever the code.
  void RevResult(std::string_view Payload);

  void Paint() override;
  void Hide() override;

 private:
  void MarkItemSlot(uint8_t Kind);
  void CopyLocalPlayer();
};

extern TMarryDivorce* MarryDivorce;
// The dialog; made on first use where the loading has not made it (tests).
TMarryDivorce& MarryDivorceForm();

// The text of a 45/24 result code and whether it also goes to the chat;
// nullptr for codes without one.
struct TDivorceResult {
  const char* Text;
  bool Chat;
};
TDivorceResult DivorceResultText(uint8_t Code);

void RegisterWindowClasses_marryDivorce(registration::WindowRegistry& Factories);
