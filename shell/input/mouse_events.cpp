// Mouse moves, releases, clicks and the wheel of the main window.
#include <cmath>
#include <cstdlib>

#include "battle/flow/fight_manage.h"
#include "battle/ui/battle_main_form.h"
#include "features/city/model/architecture_mng.h"
#include "features/events/star_system.h"
#include "features/guild/fort_editor.h"
#include "features/housing/pillar_manage.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "features/skills/skill_form.h"
#include "features/social/social_form.h"
#include "features/travel/waymark_form.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "hud/chat_input_bar.h"
#include "hud/menus/system_menus.h"
#include "items/drag_item.h"
#include "items/trade_item_form.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "player/layouts.h"
#include "player/player.h"
#include "shell/input/battle_input.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using namespace shell::input;
using shell::InputLinks;
using shell::TInputLinks;

constexpr uint32_t kCameraDragMs = 149;
constexpr int32_t kCameraDragPixels = 29;
constexpr uint8_t kPlaceDecor = 3;

// PressTime counts in days, so the difference is scaled by the milliseconds of a day. The limit
// itself does not pass: with 149, a release at 149 ms answers false and one at 150 true.
bool MsSincePressAbove(uint32_t ms) {
  if (!MouseInfo) return false;
  // Whole milliseconds, as the clock counts them.
  return std::nearbyint((Now() - MouseInfo->PressTime) * 86'400'000.0) > double(ms);
}

// A right release that comes late and far from the press drags the battle
// camera; any other ends the command being chosen.
bool CameraDrag(int32_t x, int32_t y) {
  // PressX and PressY are stamped by GroundPress on a right press in battle, so the distance is
  // measured from there and not from the last mouse move.
  if (!fMouse || !MsSincePressAbove(kCameraDragMs)) return false;
  // One axis is enough: 30 pixels sideways make a drag, 29 on both axes do not. The 64-bit
  // difference cannot overflow, whatever the two coordinates are.
  return std::abs(int64_t(x) - fMouse->PressX) > kCameraDragPixels ||
         std::abs(int64_t(y) - fMouse->PressY) > kCameraDragPixels;
}

void Wheel(TForm1& form, bool up, uint8_t shift, int32_t x, int32_t y, bool& handled) {
  // The input time is stamped before the refusals, so a wheel turn that does nothing else still
  // counts as input.
  form.LastInputTick = GetTickCount();
  if (!InputOpen(form) || WorldInputHeld()) return;
  if (InputDevice) {
    if (up) {
      InputDevice->InputWheelUp(shift, TPoint{x, y}, handled);
    } else {
      InputDevice->InputWheelDown(shift, TPoint{x, y}, handled);
    }
  }
  // Zooming needs Ctrl and comes after the input device has had its turn; `handled` has no say in
  // it.
  if ((shift & ssCtrl) == 0) return;
  if (up) {
    form.GrowZoomRect();
  } else {
    form.ShrinkZoomRect();
  }
}

}  // namespace

void TForm1::DXDraw1MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  if (!InputOpen(*this)) return;
  const bool world = InWorld();
  if (MouseInfo) {
    MouseInfo->x = X;
    MouseInfo->y = Y;
  }
  if (fMouse) {
    fMouse->X = X;
    fMouse->Y = Y;
  }
  // The star sky hovers its stars by the stored position; nothing else moves.
  if (world && StarSkyActive()) return;
  // A move recomputes the button state from the position, so the 2 set by a press outside the
  // world lasts only until the mouse next moves.
  if (!world) WebBtnState = CheckBrowser(X, Y) ? 1 : 0;
  // The stored shift state must be exactly ssLeft, so a drag with Ctrl held as well does not
  // switch the decor mode.
  if (world && !InBattle() && HouseEditState() && MouseInfo && MouseInfo->ButtonDown &&
      MouseInfo->Shift == ssLeft) {
    const uint8_t mode = PillarManage ? PillarManage->DecorMode : uint8_t(0);
    // Mode 0 also stands in for a missing PillarManage, so this test guards the call after it.
    // Modes 0 and 3 stay as they are, and any other becomes 3.
    if (mode != 0 && mode != kPlaceDecor) PillarManage->SetDecorMode(kPlaceDecor);
  }
  if (InputDevice) InputDevice->InputMouseMove(Shift, X, Y);
  if (world && Xe_GamePlatform) Xe_GamePlatform->TrackMouse(X, Y);
  if (SportManage) SportManage->MouseMove(Shift, X, Y);

  // Window coordinates become map coordinates by adding the view's corner: X 300 with ViewX 1200
  // gives 1500. Without a map they are used unchanged.
  const int32_t mapX = X + (SceneMap ? SceneMap->ViewX : 0);
  const int32_t mapY = Y + (SceneMap ? SceneMap->ViewY : 0);
  const uint16_t map = PlayerMap();
  if (DragItem && DragItem->DraggingFloorFurniture() && HouseEditState() && LocalPlayer &&
      LocalPlayer->HomeLayout)
    LocalPlayer->HomeLayout->SetHoverPoint(mapX, mapY);
  // The city grid follows the mouse on a city map.
  if (IsCityMap(map))
    if (TArchitectureMng* grid = PlayerCityGrid()) grid->SetHoverCell(mapX, mapY);

  if (HouseEditState() && WaymarkForm) WaymarkForm->MouseMove(Shift, X, Y);
  if (InBattle() && FightFieldExists()) BattleFormMouseMove(X, Y);
  if (world && FindCastleScene(map) && CastleEdit) CastleEdit->MouseMove(Shift, X, Y);
  if (world && InBattle()) FightFieldMouseMove(X, Y);
}

// The order decides who gets the release: the press state is cleared first, then house editing, a
// pending skill, the star sky and the trade picking may each end the handler before the battle
// command is reached.
void TForm1::DXDraw1MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (!InputOpen(*this)) return;
  const TInputLinks& h = InputLinks();
  const bool world = InWorld();
  if (!world && CheckBrowser(X, Y)) OpenWebShop();
  if (world) MallMainMouseUp();
  if (world) ShoppingIndexItemMouseUp(Button == mbLeft);
  if (!Ask(h.TakeEventPressMark, false) && InputDevice) {
    InputDevice->InputMouseUp(TMouseButton(Button), Shift, X, Y);
  }
  // Cleared ahead of the early returns, so a release that a later step takes still stops
  // TfMouse::Elapsed, unless the held walk keeps it running.
  if (fMouse) {
    fMouse->Held = 0;
    fMouse->Shift = Shift;
  }
  if (MouseInfo) {
    // The move handler reads this flag for its decor drag, which therefore ends with the release.
    MouseInfo->ButtonDown = false;
    MouseInfo->Shift = Shift;
  }

  if (world && !InBattle() && HouseEditState() && PillarManage && PillarManage->DecorMode != 0) {
    // The second half of the left press: DXDraw1MouseDown calls BeginAdding and the release adds
    // the piece. Other buttons than left and right go on to the steps below.
    if (Button == mbLeft) {
      PillarManage->AddPieceAtMouse(X, Y);
      return;
    }
    if (Button == mbRight) {
      // Over a house piece the right release leaves the mode on, yet the handler still ends.
      if (!HousePieceUnderMouse()) PillarManage->EndDecorMode();
      return;
    }
  }
  if (Button == mbRight && SkillForm && SkillForm->SkillPending()) {
    SkillForm->ClearSkillTarget();
    return;
  }
  if (StarSkyActive()) {
    // Only left and right reach the stars, but the sky keeps every button's release from the steps
    // below.
    if (Button == mbRight || Button == mbLeft) StarSystem->Release(Button == mbRight, X, Y);
    return;
  }
  if (SportManage) SportManage->MouseUp(Button, Shift, X, Y);
  if (ConundrumGame && ConundrumGame->Visible) ConundrumGame->MouseUpAt(X, Y);
  if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->MouseUpAnywhere();
  if (TradeItemForm && TradeItemForm->TakePickingRelease()) return;
  if (world) {
    if (Button == mbLeft && InputBar) InputBar->EmoticonMouseUp(X, Y);
    if (FindCastleScene(PlayerMap()) && CastleEdit) CastleEdit->MouseUp(Button, Shift, X, Y);
  }
  // Both limits must be passed to spare the command: 200 ms and 40 pixels is a drag, while 100 ms
  // and 40 pixels still ends it.
  if (Button == mbRight && InBattle() && FightFieldExists() && !CameraDrag(X, Y)) {
    EndBattleCommand();
    BattleArrowActive = 0;
  }
}

void TForm1::DXDraw1Click() {
  if (!InputOpen(*this)) return;
  if (InWorld() && StarSkyActive()) return;
  if (InputDevice) InputDevice->InputClick();
  if (SportManage) SportManage->Click();
}

void TForm1::DXDraw1DblClick() {
  if (!InputOpen(*this)) return;
  const TInputLinks& h = InputLinks();
  const bool overControl = InputDevice && InputDevice->StopObject();
  // A control under the mouse or a locked player keeps the double click from actors and battle
  // cells only; the calls below are still made.
  if (!overControl && !Ask(h.PlayerLocked, false)) {
    if (InBattle()) {
      FightDblClick();
    } else if (HumManage) {
      HumManage->DblClickHovered();
    }
  }
  if (!Ask(h.TakeEventPressMark, false) && InputDevice) InputDevice->InputDblClick();
  if (SportManage) SportManage->DblClick();
  if (FightManage) FightManage->DblClick();
  // The team heads whisper to the member whose portrait is under the mouse.
  if (BattleMainForm) BattleMainForm->TeamHeadDblClick();
}

void TForm1::FormMouseWheelUp(uint8_t Shift, int32_t X, int32_t Y, bool& Handled) {
  Wheel(*this, true, Shift, X, Y, Handled);
}

void TForm1::FormMouseWheelDown(uint8_t Shift, int32_t X, int32_t Y, bool& Handled) {
  Wheel(*this, false, Shift, X, Y, Handled);
}
