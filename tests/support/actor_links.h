/*
 * Fills the hook structs with captureless lambdas that look up the globals each time they are
 * called. Wiring may therefore come before a test installs LocalPlayer, SceneMap or a manager, and
 * it still holds when the test swaps or clears them. Where a lambda needs one of those pointers it
 * tests it first and falls back to a neutral answer. The wiring functions are independent of each
 * other and may run in any order; calling one again just assigns the same slots. Nothing here
 * unsets a slot afterwards.
 */
#pragma once
// Hook slots of the actors and the player wired to the program's globals as
// the program wires them (app/links_actors.cpp, app/links_player.cpp), for
// tests that run that code against LocalPlayer, SceneMap, Form1, FCtrl and
// the managers without the program's wiring.
#include <cstdint>
#include <optional>
#include <string>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/human.h"
#include "actors/map_npc.h"
#include "data/server_ini.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_manage.h"
#include "features/housing/utensil_manage.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "net/game_sockets.h"
#include "platform/display.h"
#include "platform/tcp_socket.h"
#include "player/player.h"
#include "player/walk_requests.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_set.h"
#include "world/map.h"
#include "world/slanted_view.h"

namespace fixtures {

inline void WireActorContext() {
  TActorContextLinks& context = ActorContextLinks();
  context.LocalActor = []() -> TBasePlayer* { return LocalPlayer; };
  context.LocalRecord = [] {
    // Without a player the record goes back with its default values, so callers get a record in
    // either case.
    TLocalRecord record;
    if (!LocalPlayer) return record;
    record.MapNo = LocalPlayer->SceneNumber;
    record.AccountNumber = LocalPlayer->AccountNumber;
    record.WorkingPetId = LocalPlayer->WorkingPetId;
    record.CampLightOn = LocalPlayer->CampLightOn;
    return record;
  };
  context.ViewFrame = [] {
    TViewFrame frame;
    if (!SceneMap) return frame;
    frame.HasMap = true;
    frame.ViewX = SceneMap->ViewX;
    frame.ViewY = SceneMap->ViewY;
    frame.NpcOffsetX = SceneMap->ScreenOffsetX;
    frame.NpcOffsetY = SceneMap->ScreenOffsetY;
    frame.CellsAcross = SceneMap->CellsAcross;
    frame.CellsDown = SceneMap->CellsDown;
    frame.MapNumber = SceneMap->MapNumber;
    // The display can be absent while the map exists; the width and height then keep their
    // defaults although HasMap is true.
    if (SceneMap->DXDraw) {
      frame.DisplayWidth = SceneMap->DXDraw->Width();
      frame.DisplayHeight = SceneMap->DXDraw->Height();
    }
    return frame;
  };
  context.SceneCells = [] { return SceneMap ? SceneMap->Cells() : TSceneCells{}; };
  context.CenterView = [](int32_t x, int32_t y) {
    if (SceneMap) SceneMap->CenterView(x, y);
  };
  context.HoldWalkActive = [] { return Form1 && Form1->HoldWalkActive != 0; };
  context.ViewModeActive = [] { return FCtrl && FCtrl->IsViewModeActive(); };
  context.BattleStarting = [] { return FCtrl && FCtrl->BattleStarting != 0; };
  context.DispatchPause = [] { return FCtrl && FCtrl->DispatchPause != 0; };
  context.GameConnectionUp = [] { return ClientSocket1 && ClientSocket1->Connected(); };

  // This slot belongs to ActorLinks, not to the context above, and reports 0 when there is no map.
  ActorLinks().ScrollWithPlayer = [] { return SceneMap ? SceneMap->FollowScroll() : uint8_t(0); };
}

inline void WireHeadTextLinks() {
  THeadTextLinks& head = HeadTextLinks();
  // With no system form the switch reads as 1, not 0, unlike the other fallbacks here.
  head.NameTagSwitch = [] { return SystemForm ? SystemForm->Switches[4] : uint8_t(1); };
  head.ServerTag = [](uint16_t home) {
    if (home >= kHomeServerCount) return std::string();
    const ServerTagTables& tags = GlobalServerTags();
    // Two lookups: home server to group number, then group number to tag text. Both indexes are
    // bounded, so with three entries in ServerTags a group number of 3 gives an empty string.
    const uint16_t tag = tags.GroupOfHomeServer[home];
    return tag < tags.ServerTags.size() ? tags.ServerTags[tag] : std::string();
  };
  head.IsGuildFoe = [](uint32_t id) { return IsGuildFoe(id); };
  head.IsCastleWarEnemy = [](uint32_t id) { return IsCastleWarEnemy(id); };
  head.Ensign = [](int32_t index) -> const TEnsignPixels* {
    // EnsignAt is dereferenced only after HasEnsign agreed. The result points into the manager's
    // own entry, so the caller must not free it.
    if (!OrganManage || !OrganManage->HasEnsign(index)) return nullptr;
    return &OrganManage->EnsignAt(index)->Pixels;
  };
  head.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
}

inline void WireFurniture() {
  FigureLinks().Furniture = [](uint32_t number) -> std::optional<TFurnitureView> {
    if (!UtensilManage) return std::nullopt;
    // The number is turned into an index and handed straight to At; a null from At becomes
    // nullopt.
    const TGdUtensil* obj = UtensilManage->At(UtensilManage->IndexOfUtensil(number));
    if (!obj) return std::nullopt;
    return TFurnitureView{obj->ItemId, obj->Picture, obj->X,         obj->Y,
                          obj->Width,  obj->Height,  obj->Hover != 0};
  };
}

inline void WireMapNpcLinks() {
  TMapNpcLinks& npcs = MapNpcLinks();
  npcs.SlantedViewPoint = [](TPoint p) { return SlantedViewPoint(p); };
  npcs.LoopCount = [] { return MapNpcLoopCount(); };
  npcs.ClickItemNpc = [](TMapNpc& npc, int32_t index) {
    // The target is recorded before the click is passed on, so the click handler already finds
    // this NPC selected. Without HumManage the click is still passed on.
    if (HumManage) {
      TTargetRecord& target = HumManage->SelectedTarget;
      target.Active = 1;
      target.Id = npc.TargetId;
      target.Kind = npc.Kind;
      target.Index = index;
    }
    const TActorSetLinks& links = ActorSetLinks();
    if (links.ClickTargetActor) links.ClickTargetActor(npc);
  };
}

inline void WireWalkLinks() {
  TWalkLinks& walk = WalkLinks();
  walk.EventRunning = [] { return EventManage && EventManage->Running; };
  // A missing manager counts as not hidden: the result is true only when HumManage exists and its
  // flag is 0.
  walk.CityActorsHidden = [] { return HumManage && HumManage->ShowCityActors == 0; };
  walk.CastleActorsHidden = [] { return HumManage && HumManage->ShowCastleActors == 0; };
}

}  // namespace fixtures
