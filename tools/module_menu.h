#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TFq_Button;
class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The developer's small module bar: the bottle converter, the guild store's
// item use and the summons request. Toggled by the debug menu.
class TLy_Menu : public TFq_Form {
 public:
  TLy_Menu();
  TFq_Button* ScaleButton = nullptr;
  TFq_Button* StoreButton = nullptr;
  TFq_Button* MercButton = nullptr;
  void ScaleClick();  // toggles the balance window
  void StoreClick();  // 23/15 with the item-use bytes 2, 1, 5, 0
  void MercClick();   // in a battle, asks for 28/11 (which composes nothing)
};

// The puppet box: never shown; it holds the 23/172 request's body and takes
// the box's count (23/178).
class TPuppetStoreForm : public TFq_FixedForm {
 public:
  static constexpr uint32_t kFull = 40'000;
  TPuppetStoreForm();
  std::string RequestBody;  // 23/172 after major and minor
  void SendRequest();
  // Every puppet of the bag into the box, unless it is full.
  void StoreAll();
  void RecvCount(std::string_view Payload);  // 23/178, from the minor on
};

// The two buttons beside the mouse for the puppet box (mode 1, store the
// puppets) and the gold items (mode 2, exchange for gold).
class TLy_BtnForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kButtonW = 88, kButtonH = 25;
  TLy_BtnForm();
  TFq_FixedButton* ActionButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  uint8_t Mode = 0;
  uint8_t ItemSlot = 0;     // bag slot 1..50 of the gold item
  std::string RequestBody;  // 23/174 after major and minor

  // The buttons beside the mouse at (X, Y), for Mode and the slot.
  void OpenAt(uint8_t AMode, uint8_t Slot, int32_t X, int32_t Y);
  void Show() override;
  void Hide() override;
  void ActionClick();
  void ExchangeGold();
  // A press on the main window closes the pop-up, unless `unlessPressed`
  // and the press lies on its action button.
  void HideOnPress(bool unlessPressed);
};

// The shared victory's explanation beside its question.
class THelpForm : public TFq_Form {
 public:
  THelpForm();
};

// The shared victory's question: its third button asks for help and leaves
// the box open.
class TShareWinMsgForm : public TFq_TalkMsgFormPlus {
 public:
  TShareWinMsgForm();
  void HelpClick();
  void MeasureLines() override;
};

extern TLy_Menu* Ly_Menu;
extern TPuppetStoreForm* PuppetStoreForm;
extern TLy_BtnForm* Ly_BtnForm;
extern THelpForm* HelpForm;
extern TShareWinMsgForm* ShareWinMsgForm;

// 23/172 and 23/174 (requests) and 23/178 (the puppet count).
void RegisterModuleMenuMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_moduleMenu(registration::WindowRegistry& Factories);
