// The click arrow on the map and on a battle cell, the mouse mode and the
// cursor, and the shared questions of the input handlers.
#include <string>

#include "battle/field/fight_field.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_window.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/rect.h"
#include "player/player.h"
#include "shell/input/battle_input.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "text/helpers.h"
#include "text/startup_helpers.h"
#include "world/map.h"

namespace {

using namespace shell::input;
using shell::InputLinks;
using shell::TInputLinks;

constexpr uint32_t kArrowStepMs = 120;
constexpr int32_t kArrowSize = 64;

void DrawArrow(int32_t x, int32_t y) {
  if (PicDB && ArrowPicture >= 0) {
    PicDB->DrawRect(ArrowPicture, x, y, Rect(0, 0, kArrowSize, kArrowSize), true, 0);
  }
}

// One step of the arrow's animation; false when the arrow has just ended
// (nothing is drawn then).
bool AdvanceArrow(bool loop) {
  if (!TicksPassed(kArrowStepMs, ArrowTick)) return true;
  if (ArrowFrame >= 4) {
    ArrowFrame = 1;
    if (!loop) ArrowActive = 0;
    return false;
  }
  ++ArrowFrame;
  ArrowPicture = PicDB ? PicDB->IndexOfName("Arrow" + std::to_string(ArrowFrame)) : -1;
  ArrowTick = GetTickCount();
  return true;
}

}  // namespace

namespace shell::input {

bool FocusIsTextBox() {
  TFq_GrBasic* focus = InputDevice ? InputDevice->FFocusedObject : nullptr;
  if (!focus) return false;
  return dynamic_cast<TFq_Editor*>(focus) != nullptr || dynamic_cast<TFq_Memo*>(focus) != nullptr;
}

TFq_HInputDevice* KeyRouter() {
  if (InputDevice2 && Form6 && Form6->Visible && !(InputDevice && InputDevice->StopObject())) {
    return InputDevice2;
  }
  return InputDevice;
}

TFq_HInputDevice* CharRouter() {
  // The detached chat window's router takes the characters while the main
  // router's focus is the second input bar's editor.
  if (InputDevice2 && Form6 && Form6->Visible &&
      (DetachedInputBar && InputDevice &&
       InputDevice->FFocusedObject == DetachedInputBar->TextBox)) {
    return InputDevice2;
  }
  return InputDevice;
}

void ResetCursor(TForm1& form) {
  const TInputLinks& h = InputLinks();
  if (Ask(h.DisplayCursorHidden, false)) return;
  form.SetupMouse(0);
  // The world press leaves the kind alone while a battle field exists.
  if (MouseInfo && !MouseInfo->InBattle) MouseInfo->SetCursorKind(0);
}

void StartClickArrow(int32_t mapX, int32_t mapY) {
  ArrowActive = 1;
  ArrowX = mapX;
  ArrowY = mapY;
  if (LocalPlayer) LocalPlayer->WalkTo();
  // The first frame shows the picture loaded last, until the first step.
  ArrowFrame = 1;
}

}  // namespace shell::input

void TForm1::SetupMouse(uint8_t Mode) {
  MouseMode = Mode;
  // The display's own cursor shows only under screen cursor 0, which the
  // cursor object never makes current.
  platform::CurrentCursors().SetDisplayCursor(SystemCursorFor(Mode));
}

void TForm1::MouseArrowPlay() {
  if (!ArrowActive) return;
  if (!AdvanceArrow(false)) return;
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0;
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;
  DrawArrow(ArrowX - kArrowSize / 2 - viewX, ArrowY - kArrowSize / 2 - viewY);
}

void TForm1::BattleArrowPlay() {
  if (LocalPlayer && LocalPlayer->BattleState == 4) BattleArrowActive = 0;
  // The field plans the commanded fighter's way to the cell picked for its
  // move; a watching player picks none.
  TFightField* field = FightField();
  if (field && LocalPlayer && LocalPlayer->BattleState != 4 &&
      (BattleMovePickX != 0 || BattleMovePickY != 0))
    field->BuildPlannedPath(field->CommandedSlot, BattleMovePickX, BattleMovePickY);
  if (!BattleArrowActive) return;
  // Battle cells run 0..50 across and 0..100 down; nothing else is a cell.
  if (ArrowX < 0 || ArrowX > 50 || ArrowY < 0 || ArrowY > 100) return;
  int32_t x = 100 * ArrowX - 150 + (ArrowY % 2 != 0 ? 50 : 0);
  int32_t y = 25 * ArrowY - 25 - 50 * BattleCellHeight(ArrowX, ArrowY);
  int32_t cameraX = 0;
  int32_t cameraY = 0;
  BattleCamera(cameraX, cameraY);
  x -= cameraX;
  y -= cameraY;
  if (!AdvanceArrow(true)) return;
  DrawArrow(x + 19, y - 8);
}
