/*
 * Handles the two server messages that move players, majors 7 and 12, and the scene change they
 * can start. Each handler splits on whether the id is the local player's: another player's actor
 * is just placed or removed, while the local player's arrival stores its target, sets
 * PendingChange and calls ChangeScene. That loads the scene, lifts the dispatch pause and runs
 * FinishSceneChange, which clears what belonged to the old scene and answers with 12/1. The target
 * is handed over in FConnect's SceneChange fields, the arrival flags in ArrivalState.
 */
#include "features/events/scene_change_messages.h"

#include <exception>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/map_rules.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/end_movie.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "graphics/cloud_manage.h"
#include "items/ground_items.h"
#include "login/teleport_target.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/map.h"
#include "world/map_enter_messages.h"
#include "world/weather.h"
#include "world/world_players.h"

namespace {

constexpr const char* kSceneChangeOwner = "teleport and scene change";
constexpr uint8_t kTeleportMajor = 7;
constexpr uint8_t kArrivalMajor = 12;
constexpr uint8_t kSceneReadyMinor = 1;
constexpr uint16_t kHighestSceneIndex = 3751;
constexpr uint16_t kCampKeepsRoom5 = 36003;
constexpr int kAreaPairs = 9;
constexpr uint8_t kHighestArea = 7;

// The item of the camp whose entry the local player asked for; 0 when none.
uint16_t CurrentCampKind() {
  if (!CampManage) return 0;
  const TGy_Camp* camp = CampManage->Camp(
      CampManage->SlotByOwnerAndItem(CampManage->OpenOwnerId, CampManage->OpenItemId));
  return camp ? camp->ItemId() : uint16_t(0);
}

// For rooms 5 and 6 of a house map both messages carry an extra display byte, and a relocation
// there changes the scene only if that byte is not 0.
bool LinkedRoom(uint8_t room) {
  return room == 5 || room == 6;
}

void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// A u16 field from a 32-bit value; one that does not fit is a range error.
uint16_t Word(int64_t v) {
  // Refused rather than cut down: 65536 would otherwise be sent as 0.
  if (v < 0 || v > 0xFFFF) throw ERangeError();
  return uint16_t(v);
}

// The teleport request: the holder's map, x and y, no minor byte.
void BuildTeleport(uint8_t, uint32_t, net::BodyList& out) {
  // Without a target holder no body is added.
  if (!Vu_Twinkle) return;
  net::Body body(kTeleportMajor);
  body.u16(Word(Vu_Twinkle->TargetMap))
      .u16(Word(Vu_Twinkle->TargetX))
      .u16(Word(Vu_Twinkle->TargetY));
  out.add(body);
}

void BuildSceneReady(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(kArrivalMajor, kSceneReadyMinor);
  out.add(body);
}

// Steps that load the new scene; a failure here must not end the change.
void LoadNewScene() {
  // Not checked here: ChangeScene, the caller, has already returned if EventManage is null.
  TEventManage& events = *EventManage;
  // The connection's stored target wins; without a connection the values already pending are used
  // again.
  const uint16_t map = FConnect ? uint16_t(FConnect->SceneChangeMap) : events.PendingScene;
  const int32_t x = FConnect ? int32_t(FConnect->SceneChangeX) : events.PendingX;
  const int32_t y = FConnect ? int32_t(FConnect->SceneChangeY) : events.PendingY;
  std::string name;
  if (SceneTable) {
    const uint16_t index = SceneTable->IndexOf(map);
    if (index > kHighestSceneIndex) throw ERangeError();
    // Index 0 leaves the name empty and the load goes on; only an index above the limit stops it.
    if (index != 0)
      name = SceneTable->RecordOf(map).Str(tables::scene_field::Name,
                                           tables::scene_field::NameCapacity);
  }
  events.PendingName = name;
  events.PendingScene = map;
  events.PendingX = x;
  events.PendingY = y;
  events.EventMusic.clear();
  events.MusicCenterMemory = 0;
  if (HumManage) HumManage->MapName = name;
  bool robotSwitch = false;
  if (LocalPlayer) {
    const uint16_t leaving = LocalPlayer->SceneNumber;
    robotSwitch = (leaving == 58002 || leaving == 11099) &&
                  LocalPlayer->RobotStyle != ArrivalState().RobotForm;
  }
  events.EnterScene();
  // Decided from the state before EnterScene but sent after it, so a load that throws sends
  // nothing.
  if (robotSwitch) Send(23, 132);
  events.RestartSceneMusic();
}

}  // namespace

void FinishSceneChange() {
  const TSceneChangeLinks& slots = SceneChangeLinks();
  // This also runs after a failed load, so the steps test their objects for null instead of
  // relying on a complete scene.
  if (HumManage) HumManage->ClearPlayers();
  if (GdThingManage) GdThingManage->ClearAll();
  if (EffectManage) EffectManage->ClearPouches();
  if (TrafficManage) TrafficManage->Reset();
  TArrivalState& state = ArrivalState();
  state.GroupFlag = 0;
  state.GuestWar = 0;
  if (LocalPlayer) {
    LocalPlayer->TeamLeaderId = 0;
    LocalPlayer->TeamMembers = {};
    LocalPlayer->TeamSize = 0;
  }
  links::Call(slots.ClearLightSlots);
  links::Call(slots.ClearLuckyBags);
  // Sent after players, ground items and pouches are cleared, so those steps can't wipe entries
  // that the server sends in answer.
  Send(kArrivalMajor, kSceneReadyMinor);
  // A cut-scene still on screen ends with the scene change.
  if (Movie) EndMovie();
  links::Call(slots.EndFrozenMovie);
  // Clouds drift over the outdoor scenes (kind 0) only.
  if (SceneMap && LocalPlayer && LocalPlayer->SceneKind == 0)
    SetupSceneClouds(SceneMap->Width, SceneMap->Height);
  if (HumManage) {
    // Set before SceneChanged is called, so that the call finds the new number; 0 stands for no
    // local player.
    HumManage->MapNumber = LocalPlayer ? LocalPlayer->SceneNumber : uint16_t(0);
    HumManage->SceneChanged();
  }
  ExpansionNoticeShown = false;
  ExpansionMessageShown = false;
  links::Call(slots.ShowMiniMap);
  links::Call(slots.ClearLightPairs);
  links::Call(slots.TidySceneWindows);
  links::Call(slots.HideWarehouse);
  links::Call(slots.HideArmyRecruit);
}

namespace {

void RelocateOther(net::Reader& r, uint32_t id, uint16_t map, uint16_t x, uint16_t y) {
  // Added first, so that a player not yet in the list can have a slot for the lookup below. If
  // there is still none, the rest of the message is left unread.
  if (HumManage) HumManage->AddPlayerFromWorld(id);
  TPlayers* actor = PlayerInSlot(PlayerSlotById(id));
  if (!actor) return;
  if (WHumManage) WHumManage->UpdateWorldPlayer(id, *actor);
  // The old path is dropped, or the actor could walk on along it from the new place.
  actor->PathCount = 0;
  actor->PathIndex = 0;
  actor->PlaceAt(x, y);
  actor->ResetSpeed();
  actor->ScatterPetsAt(int32_t(x), int32_t(y));
  actor->PlayerMapNo = int16_t(map);
  if (IsGameMasterId(id)) ApplyGameMasterLookTo(*actor);
  // The floor byte is in the body for house maps only; reading it for another map would run past
  // the fields.
  if (IsHouseMap(map)) actor->FloorKind = r.u8();
  // Last, because the map number and floor set above describe where the actor now is.
  actor->Visible = ActorSharesView(*actor) ? 1 : 0;
}

void RelocateSelf(net::Reader& r, uint16_t map, uint16_t x, uint16_t y) {
  TPlayer& player = *LocalPlayer;
  TArrivalState& state = ArrivalState();
  player.PathCount = 0;
  player.PathIndex = 0;
  player.SceneNumber = map;
  const bool house = IsHouseMap(map);
  if (house) player.FloorKind = r.u8();
  // Reset first, so the display of an earlier room doesn't linger when this message carries none.
  state.HouseDisplay = 0;
  if (house && LinkedRoom(player.FloorKind)) state.HouseDisplay = r.u8();
  if (house && EventManage) {
    // Floor 2 gives 1 and the scene changes. Room 5 with display 0 gives 0, so ChangeScene returns
    // at once; with display 3 the next line turns it back to 1.
    EventManage->PendingChange = LinkedRoom(player.FloorKind) ? 0 : 1;
    if (state.HouseDisplay != 0) EventManage->PendingChange = 1;
    ChangeScene();
  }
  // Done after the scene change so that view and player are placed in the scene that now stands.
  // If loading failed, ChangeScene throws and these lines are not reached.
  if (SceneMap) SceneMap->CenterView(x, y);
  player.PlaceAt(x, y);
  player.ScatterPetsAt(int32_t(x), int32_t(y));
  if (player.ArrivalNpcEntry != 0) player.TalkToArrivalNpc();
}

void ArriveSelf(net::Reader& r, std::string_view payload, uint32_t id, uint16_t map, uint16_t x,
                uint16_t y, uint16_t room) {
  TPlayer& player = *LocalPlayer;
  TArrivalState& state = ArrivalState();
  const TSceneChangeLinks& slots = SceneChangeLinks();
  links::Call(slots.PlayTransmitArrival);
  if (state.PoseFlag) {
    state.PoseFlag = 0;
    player.PlayEmote(8, 255);
  }
  if (payload.size() > 12) {
    // The house areas of the new map: at most nine pairs, up to the body's
    // end. An area beyond the table ends the message; earlier pairs stay.
    if (EventManage) EventManage->HouseStyle.fill(0);
    for (int i = 0; i < kAreaPairs && !r.atEnd(); ++i) {
      // The value comes before its area: bytes 4, 2 set HouseStyle[2] to 4.
      const uint8_t value = r.u8();
      const uint8_t area = r.u8();
      if (area > kHighestArea || !EventManage) throw ERangeError();
      EventManage->HouseStyle[area] = value;
    }
    player.FloorKind = 0;
    if (CurrentCampKind() == kCampKeepsRoom5) player.FloorKind = 5;
  }
  // On a house map the room from the message replaces the 0 or 5 chosen above, and the call below
  // gets the final floor.
  if (IsHouseMap(map)) player.FloorKind = uint8_t(room);
  links::Call(slots.SetFurnitureViewOrigin, player.FloorKind);
  // Stored before ChangeScene, because LoadNewScene takes its target from these fields.
  if (FConnect) {
    FConnect->SceneChangeMap = map;
    FConnect->SceneChangeX = x;
    FConnect->SceneChangeY = y;
    FConnect->SceneChangePlayerId = id;
    FConnect->SceneChangeRoom = room;
  }
  // Must be set before ChangeScene: at 0 that call would return early and leave the dispatch pause
  // on.
  if (EventManage) EventManage->PendingChange = 1;
  // Nothing more is dispatched until the new scene stands.
  links::Call(slots.SetDispatchPause, true);
  links::Call(slots.ResetActorMapFlag);
  ChangeScene();
}

void ArriveOther(uint32_t id, uint16_t map, uint16_t x, uint16_t y, uint16_t room) {
  if (WHumManage) WHumManage->SetWorldPlayerMap(id, map);
  if (HumManage) {
    // The list holds players of the local player's map, so an arrival elsewhere means removal.
    if (map == LocalPlayer->SceneNumber)
      HumManage->AddPlayerFromWorld(id);
    else
      HumManage->RemovePlayer(id);
  }
  TPlayers* actor = PlayerInSlot(PlayerSlotById(id));
  if (!actor) return;
  if (WHumManage) WHumManage->UpdateWorldPlayer(id, *actor);
  actor->PlaceAt(x, y);
  actor->ResetSpeed();
  actor->ScatterPetsAt(int32_t(x), int32_t(y));
  actor->PlayerMapNo = int16_t(map);
  if (IsHouseMap(map)) actor->FloorKind = uint8_t(room);
  if (IsGameMasterId(id)) ApplyGameMasterLookTo(*actor);
  actor->Visible = ActorSharesView(*actor) ? 1 : 0;
}

}  // namespace

TArrivalState& ArrivalState() {
  static TArrivalState state;
  return state;
}

void ResetArrivalState() {
  ArrivalState() = {};
}

TSceneChangeLinks& SceneChangeLinks() {
  static TSceneChangeLinks links;
  return links;
}

void ChangeScene() {
  if (!EventManage) {
    // No scene to change: nothing may stay held back.
    links::Call(SceneChangeLinks().SetDispatchPause, false);
    return;
  }
  if (EventManage->PendingChange == 0) return;
  // A failed load still ends with the flags cleared and the scene-ready
  // answer sent: a paused dispatch would otherwise never resume.
  std::exception_ptr failure;
  try {
    LoadNewScene();
  } catch (...) {
    failure = std::current_exception();
    platform::DeveloperLogLine("scene change: loading the new scene failed");
  }
  // The flags are cleared before FinishSceneChange, so a ChangeScene call from within its steps
  // would return at once instead of loading again.
  EventManage->Waiting = 0;
  EventManage->PendingChange = 0;
  links::Call(SceneChangeLinks().SetDispatchPause, false);
  FinishSceneChange();
  // Rethrown only now, so the caller still learns of the failure after the clean-up and the answer
  // are done.
  if (failure) std::rethrow_exception(failure);
}

void RevRelocation(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload, 1);
  const uint32_t id = r.u32();
  const uint16_t map = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  if (id == LocalPlayer->Id)
    RelocateSelf(r, map, x, y);
  else
    RelocateOther(r, id, map, x, y);
}

void RevPlayerArrival(std::string_view payload) {
  if (!LocalPlayer) return;
  // A scene message ends any wedding ceremony the player stood in.
  LocalPlayer->InMarriageAction = 0;
  net::Reader r(payload, 1);
  const uint32_t id = r.u32();
  const uint16_t map = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const uint16_t room = r.u16();  // only its low byte counts
  TArrivalState& state = ArrivalState();
  // Has to be read here, before ArriveSelf: its area pairs follow this byte, and leaving it unread
  // would shift every pair by one.
  if (IsHouseMap(map) && LinkedRoom(uint8_t(room))) state.HouseDisplay = r.u8();
  links::Call(SceneChangeLinks().RestartTravelEffects);
  // Taken before ArriveSelf starts the scene change, while SceneNumber still names the map the
  // player was on.
  state.PreviousMap = LocalPlayer->SceneNumber;
  if (id == LocalPlayer->Id)
    ArriveSelf(r, payload, id, map, x, y, uint8_t(room));
  else
    ArriveOther(id, map, x, y, uint8_t(room));
}

void RegisterSceneChangeMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // Registered under minor 0, as the request's body has no minor byte. The two handlers below take
  // their whole major.
  builders.on(kTeleportMajor, 0, BuildTeleport, kSceneChangeOwner);
  builders.on(kArrivalMajor, kSceneReadyMinor, BuildSceneReady, kSceneChangeOwner);
  handlers.onMajor(kTeleportMajor, RevRelocation, kSceneChangeOwner);
  handlers.onMajor(kArrivalMajor, RevPlayerArrival, kSceneChangeOwner);
}
