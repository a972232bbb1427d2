/*
 * Plays the city's fixed sounds and answers small questions for its windows: which record an
 * object shows, whether a building pop-up should change, and whether the windows may stand at all.
 */
#include "features/city/windows/city_window_helpers.h"

#include "data/map_rules.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "hud/popups/pop_info_form.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"

void PlayRefuseSound() {
  PlaySoundByName("sound\\wav0154.wav");
}
void PlayClickSound() {
  PlaySoundByName("sound\\wav0151.wav");
}
void PlayTaskDoneSound() {
  PlaySoundByName("sound\\wav0202.wav");
}
void PlayPlaceSound() {
  PlaySoundByName("sound\\wav0200.wav");
}
void PlayProgressSound() {
  PlaySoundByName("sound\\wav0201.wav");
}

// The range is tested before the lookup. The result is the object's own Slot, which needn't equal
// Object.
int32_t StructSlotOfObject(int32_t Object) {
  if (!StructManage || Object < 1 || Object > TStructManage::kSlots) return 0;
  const TGdStruct* o = StructManage->Object(Object);
  if (!o || o->Kind == 0) return 0;
  const TStructRec* rec = o->Record();
  return rec && rec->Kind != 0 ? o->Slot : 0;
}

namespace {
bool cityHoverShown = false;
}  // namespace

void ShowCityBuildingHover(uint16_t Kind, int32_t X, int32_t Y, int32_t W) {
  if (!PopInfoForm) return;
  // Callers may pass kind 0 repeatedly; unless a city window put a pop-up up, that leaves
  // PopInfoForm untouched.
  if (Kind == 0 && !cityHoverShown) return;
  cityHoverShown = Kind != 0;
  PopInfoForm->ShowBuildingInfo({Kind != 0, Kind, X, Y, W});
}

bool CityWindowsWanted() {
  // LocalPlayer is tested first because the later conditions read through it.
  return LocalPlayer && IsCityMap(LocalPlayer->SceneNumber) && LocalPlayer->BattleState == 0 &&
         !links::Ask(StrategicMapLinks().MiniGameRunning, false);
}
