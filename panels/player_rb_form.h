#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_GrBasic;

namespace net {
class Composer;
}

// The column of picture buttons that opens beside the mouse on a player, a
// map NPC, an own pet, a chat sender, the scene-EXP icon or some inventory
// items. MenuKind (0..9) chooses the buttons; each button starts its action
// through MouseMode and the request routine of its owner. The window itself
// stays at the screen's corner without a size: only its buttons are seen
// and hit.
class TPlayerRBForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kButtonCount = 16;
  static constexpr int32_t kButtonWidth = 88;
  static constexpr int32_t kButtonHeight = 25;

  TPlayerRBForm();
  // The window system frees its windows at shutdown: the globals let go.
  ~TPlayerRBForm() override;

  std::array<TFq_FixedButton*, 17> Buttons{};  // 1..16, owned as children
  int32_t MenuKind = 0;
  bool Active = false;  // false: hidden at the next paint
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  uint32_t TargetId = 0;  // 0 for item and icon menus
  uint8_t ItemSlot = 0;   // 1..50 for kinds 7..9
  bool InClick = false;

  void SetMenuOrigin(int32_t X, int32_t Y);
  void SetMenuKind(int32_t Kind) { MenuKind = Kind; }
  bool IsButtonShown(int32_t No) const;
  // The opening protocol of every opener (ItemSlot only for kinds 7..9).
  void Open(uint32_t Target, int32_t Kind, int32_t X, int32_t Y, uint8_t Slot = 0);
  // Active off and hidden at once.
  void Close();
  void ButtonClick(int32_t No);
  // One of the 16 buttons.
  bool IsOwnButton(const TFq_GrBasic* Object) const;
  void Paint() override;
  void Hide() override;
};

// The main window's popup and the detachable chat window's.
extern TPlayerRBForm* PlayerRBForm;
extern TPlayerRBForm* PlayerRBForm2;

// The popup whose click is running (the main window's first), for the
// request routines that take its TargetId; null when neither is in a click.
TPlayerRBForm* PopupInClick();

// A press with this object under the mouse keeps the main popup open: one of
// its buttons, a trade-kind button or the scene-EXP icon.
bool PopupKeptByPress(const TFq_GrBasic* Object);

// A right press on a chat sender of a log shown by this popup's window: the
// popup opens with kind 4, unless the sender is the local player or a castle
// war runs.
void OpenChatSenderPopup(TPlayerRBForm& Popup, uint32_t Sender, int32_t X, int32_t Y);

// Request 94/14 (the hard drive store takes the card of the main popup's
// ItemSlot).
void RegisterPanelRequests(net::Composer& Builders);
