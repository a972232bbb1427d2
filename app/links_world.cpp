#include "app/links.h"

#include <cstdint>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/guild/guild_manage.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/enter_world_messages.h"
#include "world/map_enter_messages.h"
#include "world/scene_pass.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

TMapNpc* MapNpcAt(int32_t npc) {
  if (npc < 1 || npc > int32_t(kMaxMapNpcs)) return nullptr;
  return MapNpcs[size_t(npc)].get();
}

}  // namespace

void WireWorldLinks() {
  // World entry: the actor set takes the map entered and empties its
  // furniture display list.
  shell::EntryTable& entry = shell::WorldEntry().Entry;
  entry.Register("ActorMap", [] {
    if (!HumManage || !LocalPlayer) return;
    const uint16_t map = LocalPlayer->SceneNumber;
    HumManage->MapNumber = map;
    HumManage->MapName.clear();
    if (SceneTable && SceneTable->IndexOf(map) != 0)
      HumManage->MapName = SceneTable->RecordOf(map).Str(tables::scene_field::Name,
                                                         tables::scene_field::NameCapacity);
  });
  entry.Register("ActorTable262", [] {
    if (HumManage) HumManage->EnterWorld();
  });

  world::TWorldLinks& hooks = world::WorldLinks();
  hooks.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  hooks.ConnectionLost = [] { return FCtrl && FCtrl->ConnectionLost != 0; };
  hooks.MiniGame = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  hooks.HouseStyle = [](uint32_t houseKind) -> uint8_t {
    if (!EventManage || houseKind >= EventManage->HouseStyle.size()) return 0;
    return EventManage->HouseStyle[houseKind];
  };
  hooks.CityStage = [] { return EventManage ? EventManage->CityStage : uint8_t(0); };
  hooks.MovieCamera = [] { return Movie ? TPoint{Movie->CameraX, Movie->CameraY} : TPoint{}; };

  // Character records: the session's flags, the world list, and other
  // characters entering the map.
  TEnterWorldLinks& enter = EnterWorldLinks();
  enter.LoggedIn = [] { return !FCtrl || FCtrl->LoggedIn != 0; };
  enter.BeginSession = [] {
    if (FCtrl) FCtrl->LoggedIn = 1;
    if (SystemForm) SystemForm->ResetReconnect();
  };
  enter.EnterWorld = [] {
    if (FCtrl) FCtrl->EnterWorld();
  };

  // The sign above a map NPC's head, by name from the picture database.
  MapNpcLinks().DrawPicture = [](const std::string& name, int32_t x, int32_t y) {
    if (!PicDB || !FrameBuffer) return;
    const int32_t index = PicDB->IndexOfName(name);
    if (index >= 0) PicDB->DrawToBuffer(index, x, y, FrameBuffer);
  };

  // Mini-games, the castle and the settings window as the actor set and its
  // texts ask for them.
  const auto miniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  TActorSetLinks& actors = ActorSetLinks();
  actors.MiniGameRunning = miniGameRunning;
  actors.InMiniGame1 = [] { return SportManage && SportManage->GameType == 1; };
  // The map NPCs the event manager placed for the scene.
  actors.EventNpcCount = [] {
    return EventManage ? int32_t(EventManage->Tables.RoleCount()) : int32_t(kMaxMapNpcs);
  };
  const auto onCastleScene = [] {
    return CastleManage && LocalPlayer && CastleManage->IsCastleScene(LocalPlayer->SceneNumber);
  };
  TActorTextLinks& texts = ActorTextLinks();
  texts.MiniGameRunning = miniGameRunning;
  texts.IsCastleScene = onCastleScene;
  // The two five-level name settings of the settings window.
  texts.PlayerNameMode = [] { return SystemForm ? SystemForm->Switches[4] : uint8_t(1); };
  texts.PetNameMode = [] { return SystemForm ? SystemForm->Switches[5] : uint8_t(1); };
  WorldListLinks().ServerInfoFlag = [] { return ChosenServerFlag != 0; };

  TScenePassLinks& pass = ScenePassLinks();
  pass.OnCastleScene = onCastleScene;
  pass.FurnitureSlot = [](int32_t number) {
    return UtensilManage ? UtensilManage->IndexOfUtensil(uint32_t(number)) : 0;
  };
  // The local player's own per-frame drawing (pose, lights, marks) comes with
  // its update; until then it is drawn as any figure.
  pass.DrawLocalPlayer = [] {
    if (LocalPlayer) figure::Draw(*LocalPlayer, 1, 1, 255, 0);
  };
  pass.DrawPlayer = [](int32_t slot) {
    if (TPlayers* p = PlayerInSlot(slot)) figure::Draw(*p, 1, 1, 255, 0);
  };
  pass.DrawMapNpc = [](int32_t npc) {
    if (TMapNpc* n = MapNpcAt(npc)) n->StepAndDraw();
  };
  // Pets 1..10 are the local player's pet slots; above that the current pet
  // of the player in slot id - 10.
  pass.DrawPet = [](uint32_t id) {
    TFollowNpc* pet = nullptr;
    if (id >= 1 && id <= 10 && LocalPlayer) {
      pet = LocalPlayer->Pets[id].get();
    } else if (id > 10) {
      if (TPlayers* owner = PlayerInSlot(int64_t(id) - 10)) pet = owner->Pets[1].get();
    }
    if (pet) figure::Draw(*pet, 1, 1, 255, 0);
  };
}
