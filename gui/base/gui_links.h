#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/base/gui_types.h"

class TFq_GrBasic;
class TFq_HInputDevice;
namespace platform {
class Display;
}

// What the toolkit asks of the subsystems above it; every call goes through
// links::Call or links::Ask, so an empty entry gives its neutral answer.
struct TGuiLinks {
  // Inventory: true when the one-shot "skip the next release" flag was set;
  // the call clears it. neutral: false
  std::function<bool()> ConsumeSkipRelease;
  // Item pop-up: its Left and Top while it is visible; false when hidden.
  // neutral: false
  std::function<bool(int32_t& Left, int32_t& Top)> VisibleItemPopup;
  // Battle: whether the mouse is over the interface this frame.
  // neutral: nothing
  std::function<void(bool Over)> SetMouseOverInterface;

  // Information pop-ups by the role of the control under the mouse. An
  // entry answers true when it took the control (shown or deliberately
  // nothing); otherwise, and for controls without a role, HidePopups runs.
  // neutral: false
  std::array<std::function<bool(TFq_GrBasic& Control, TFq_HInputDevice& Device)>,
             size_t(TPopupRole::Count)>
      Popups;
  std::function<void()> HidePopups;  // neutral: nothing
  // Told every drawn frame which object is under the mouse (nil: none), so
  // that hover marks of other windows can go out. neutral: nothing
  std::function<void(TFq_GrBasic* StopObject)> StopObjectSeen;

  // Player pop-up: a press arrived with this object under the mouse (nil:
  // none); the pop-up hides itself unless the press was on its own buttons.
  // neutral: nothing
  std::function<void(TFq_GrBasic* StopObject)> PressSeenByPlayerPopup;
  // Housing decoration: the mode (neutral: 0, no decoration), a right press
  // on a piece, closing the adornment window (neutral: nothing each).
  std::function<uint8_t()> DecorationMode;
  std::function<void(uint8_t Mode)> SetDecorationMode;
  std::function<void(TFq_GrBasic& Piece, TShiftState Shift, int32_t X, int32_t Y)> RightPressPiece;
  std::function<void()> CloseAdornWindow;
  // Ground items: a right press landed on one. neutral: nothing
  std::function<void(TFq_GrBasic& Item)> GroundItemRightClick;

  // The local player: whether it has a battle role, its character id and
  // the scene it is in.
  std::function<bool()> LocalPlayerInBattleRole;  // neutral: false
  std::function<uint32_t()> LocalPlayerId;        // neutral: 0
  std::function<uint16_t()> LocalPlayerScene;     // neutral: 0
  // The hint of a percentage slider: Percent of the value its Tag names
  // (the player's or the partner's maximum HP or SP). neutral: empty text
  std::function<std::string(int32_t Which, int32_t Percent)> PercentText;
  // The detachable chat window: its display, and whether it has the focus.
  std::function<platform::Display*()> ChatDisplay;  // neutral: nullptr
  std::function<bool()> ChatWindowActive;           // neutral: false
};

TGuiLinks& GuiLinks();
// Empties every entry (tests, program end).
void ResetGuiLinks();

// The shared alpha of every translucent text bubble.
extern uint8_t TipAlpha;
// The translucency of the panels' background fills (the chat log fills at
// 50 less).
extern uint8_t PanelAlpha;

// The press and close sounds under the program folder.
void PlayPressSound();
void PlayCloseSound();
// The same after the 50 ms pause of the click feel (it blocks the caller).
void PlayPressSoundAfterPause();
void PlayCloseSoundAfterPause();
