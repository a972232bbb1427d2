// Walking with the arrow keys, polled every in-game frame: 80 pixels per
// held arrow (two arrows walk diagonally), at most one step every 400 ms.
#include "data/scene_table.h"
#include "features/city/map/strategic_map.h"
#include "features/events/star_system.h"
#include "features/housing/utensil_manage.h"
#include "features/mall/shopping_form.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "features/trade/buy_vender_menu.h"
#include "platform/clock.h"
#include "platform/sdl_input.h"
#include "player/player.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "world/actor_set.h"

namespace {

using namespace shell::input;
using shell::InputLinks;
using shell::TInputLinks;

// The interval is shorter than the step is long in neither direction of haste: with WalkTick 1000,
// a poll at 1399 is refused and one at 1400 may step.
constexpr uint32_t kKeyWalkMs = 400;
constexpr int32_t kKeyStep = 80;
constexpr uint16_t kVkLeft = 37;
constexpr uint16_t kVkUp = 38;
constexpr uint16_t kVkRight = 39;
constexpr uint16_t kVkDown = 40;

// The class room or its pet choice holds the screen.
bool PetTrainingShown() {
  return (PetChoseForm && PetChoseForm->Visible) || (PetClsMenu && PetClsMenu->Visible);
}

// LocalPlayer is tested before anything reads it, and KeyboardWalk leans on that: after a false
// answer it uses LocalPlayer with no check of its own.
bool KeyWalkRefused() {
  const TInputLinks& h = InputLinks();
  if (!LocalPlayer || !InWorld() || Ask(h.PlayerLocked, false)) return true;
  if (LocalPlayer->StateByte == 2 || InBattle()) return true;
  if (HumManage && HumManage->SelectedTarget.Active) return true;
  if (LocalPlayer->WalkBlocked || VendorBuyShown()) return true;
  if (!Ask(h.WalkGridLoaded, true) || MouseMode != 0) return true;
  if (Ask(h.GatheringState, false) || Ask(h.BusyState, false)) return true;
  if (MiniGameRuns() || StarSkyActive() || MallHoldsInput()) return true;
  if ((VillageStrategicMap && VillageStrategicMap->Visible) || RobotStyleSelecting()) return true;
  if (PetTrainingShown() || QuizWindowShown()) return true;
  if (FocusIsTextBox()) return true;
  const uint16_t map = PlayerMap();
  return IsCityMap(map) || FindCastleScene(map);
}

// Scene types whose ground is walked only in a vehicle.
bool VehicleOnlyScene(uint16_t map) {
  // Without a scene table no scene counts as vehicle-only, so walking on foot stays possible.
  if (!SceneTable) return false;
  const uint8_t type = SceneTable->GetSceneType(map);
  return type == 8 || type == 14;
}

}  // namespace

void TForm1::KeyboardWalk() {
  const platform::InputTranslator* keys = platform::MainInput();
  if (!keys || !keys->AnyKeyDown()) return;
  if (KeyWalkRefused()) return;
  const TInputLinks& h = InputLinks();
  // This runs before the interval test and the arrow tests, so a held key that is no arrow also
  // ends the guided walk and the following.
  if (LocalPlayer->GpsActive) LocalPlayer->StopGpsWalk();
  Call(h.ClearFollowTarget);
  LocalPlayer->MapWalkActive = 0;

  // Unsigned difference: a wrapped tick count still measures the interval.
  const uint32_t now = GetTickCount();
  if (!FCtrl || now - FCtrl->WalkTick < kKeyWalkMs) return;
  // The stamp is taken before the arrows are looked at, so another held key uses up the interval
  // too: an arrow pressed 100 ms later waits the remaining 300.
  FCtrl->WalkTick = now;
  if (VehicleOnlyScene(PlayerMap()) && LocalPlayer->VehicleState != 2) return;

  int32_t destX = LocalPlayer->X;
  int32_t destY = LocalPlayer->Y;
  bool arrow = false;
  if (keys->IsKeyDown(kVkLeft)) {
    destX = LocalPlayer->X - kKeyStep;
    arrow = true;
  }
  // Each arrow starts from the player's position, not from destX, so a later test overwrites an
  // earlier one: left and right together walk right, up and down together walk down.
  if (keys->IsKeyDown(kVkRight)) {
    destX = LocalPlayer->X + kKeyStep;
    arrow = true;
  }
  if (keys->IsKeyDown(kVkUp)) {
    destY = LocalPlayer->Y - kKeyStep;
    arrow = true;
  }
  if (keys->IsKeyDown(kVkDown)) {
    destY = LocalPlayer->Y + kKeyStep;
    arrow = true;
  }
  if (!arrow) return;

  const uint32_t owner = UtensilManage ? UtensilManage->OwnerId : LocalPlayer->Id;
  if (IsHouseMap(PlayerMap()) && owner == LocalPlayer->Id && LocalPlayer->CraftJob == 0 &&
      UtensilManage && UtensilManage->FindCraftJob() != 0) {
    // The destination is put back on the player's own position, and the return comes before
    // WalkToDest, so this poll takes no step.
    UtensilManage->AskStopCrafting("Moving will stop crafting");
    LocalPlayer->DestX = LocalPlayer->X;
    LocalPlayer->DestY = LocalPlayer->Y;
    return;
  }
  // From (1000, 600), right and up held together give (1080, 520).
  LocalPlayer->DestX = destX;
  LocalPlayer->DestY = destY;
  LocalPlayer->WalkToDest();
}
