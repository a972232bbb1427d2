#include "app/links.h"
#include "features/guild/castle_manage.h"

#include <cstdint>
#include <memory>
#include <string>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/role_draw.h"
#include "battle/field/field_fighters.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/auto_play_form.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/activity_form.h"
#include "features/events/door_lights.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_manage.h"
#include "hud/chat_log.h"
#include "hud/gm_target.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/status_info_form.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "login/login_windows.h"
#include "login/role_viewer.h"
#include "minigames/sport_manage.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/bottom_lines.h"
#include "world/camp_manage.h"
#include "world/city_pass.h"
#include "world/enter_world_messages.h"
#include "world/fireworks.h"
#include "world/inn_rest_scene.h"
#include "world/look_messages.h"
#include "world/map.h"
#include "world/map_enter_messages.h"
#include "world/player_state_messages.h"
#include "world/scene_pass.h"
#include "world/weather.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

// The piece that brings snow into the house.
constexpr uint16_t kSnowingFurniture = 39540;

// A click on an actor: the NPC talk goes to the event manager, the mouse's
// held press is dropped.
void WireActorClicks() {
  TActorClickLinks& click = ActorClickLinks();
  click.ClearMouseHeld = [] {
    if (fMouse) fMouse->Held = 0;
  };
  click.EventClickNpc = [] {
    if (EventManage) EventManage->ClickNpc();
  };
  // The running interaction, or the choice still waiting for its answer.
  click.EventBusy = [] { return EventManage && (EventManage->Running || EventManage->Dialog); };
  click.SetEventInteraction = [] {
    if (EventManage) EventManage->Running = 1;
  };
  // The riding menu keeps the pet slot whose partner its OK rides (15/4).
  click.SetRidingMenuIndex = [](int32_t index) { RidingMenu.Slot = index; };
  // The join and invite modes act on the selected player.
  click.RequestJoinTeam = [](TPlayers&) {
    if (TeamManage) TeamManage->RequestJoinTeam();
  };
  click.InviteToTeam = [](TPlayers&) {
    if (TeamManage) TeamManage->InviteToTeam();
  };
  // The hot-key bar's pending target use lands on the clicked character.
  click.UsePendingOnPlayer = [] {
    if (HotKeyForm) HotKeyForm->UsePendingOnPlayer();
  };
  click.UsePendingOnPet = [](THuman& pet) {
    if (!HotKeyForm || !LocalPlayer) return;
    for (uint8_t row = 1; row <= kMaxPetSlot; ++row)
      if (LocalPlayer->Pets[row].get() == &pet) return HotKeyForm->UsePendingOnPet(row);
    HotKeyForm->CancelPending();
  };
  click.ClearPending = [] {
    if (HotKeyForm) HotKeyForm->CancelPending();
  };
  // The game master's target tools (cursor modes 6 to 8).
  click.PickTargetA = [](TPlayers& player) {
    if (Vu_GMForm) Vu_GMForm->PickQuestionTarget(player);
  };
  click.PickTargetB = [](TPlayers& player) {
    if (Vu_GMForm) Vu_GMForm->PickMuteTarget(player);
  };
  click.PickTargetC = [](TPlayers& player) {
    if (Vu_GMForm) Vu_GMForm->PickUnmuteTarget(player);
  };
}

// Weather, pouches, fireworks, the centre light and the inn rest scene.
void WireSceneEffects() {
  RoleDrawLinks().MapHasEffect = [](uint32_t map, uint8_t kind) {
    return TKq_EffectManage::MapHasEffect(kind, map);
  };
  TWeatherLinks& weather = WeatherLinks();
  weather.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  weather.MovieViewOrigin = [](int32_t& x, int32_t& y) {
    if (!FCtrl || !FCtrl->IsViewModeActive() || !MovieMap) return false;
    x = MovieMap->ViewX + (Movie ? Movie->CameraX : 0);
    y = MovieMap->ViewY + (Movie ? Movie->CameraY : 0);
    return true;
  };
  // The cut-scene's tint is its current frame's fade colour, while the frame
  // lies inside its tables.
  weather.MovieTint = [](uint32_t& argb) {
    return Movie && Movie->Effects.Tint(Movie->CurrentFrame, argb);
  };
  // The house answers for its one snowing piece.
  weather.HouseHasFurniture = [](uint16_t item) {
    return UtensilManage && item == kSnowingFurniture &&
           utensil_machine::HasItem39540(*UtensilManage, 2) == 2;
  };
}

// The bottom lines: the server name of the last server-info reply, the
// role viewer and a mini-game over the scene, the main button bar's layout.
void WireBottomLines() {
  TBottomLineLinks& lines = BottomLineLinks();
  lines.ServerName = []() -> const std::string& { return ChosenServerName; };
  lines.CoordinatesHidden = [] {
    return (ShowHumInfoForm && ShowHumInfoForm->Visible) ||
           (SportManage && SportManage->GameType != 0);
  };
  lines.MainButtonBarMode1 = [] { return MainBtnForm && MainBtnForm->LayoutMode == 1; };
}

// The city's one door light over a building being placed onto a building
// 133: set up on first use, placed and drawn; its frame bobs the building.
void WireCityDoorLight() {
  auto light = std::make_shared<TWk_DoorLight>();
  CityPassLinks().DoorLight = [light](int32_t x, int32_t y) {
    if (light->PictureIndex == -1) light->Setup("SmallDoorLight", 0, 0, 24, 300, 4);
    light->X = x;
    light->Y = y;
    light->Draw();
    return int32_t(light->Frame);
  };
}

}  // namespace

void WireWorldLinks() {
  WireCityDoorLight();
  WireBottomLines();
  WireActorClicks();
  WireSceneEffects();
  // A transformed local player: the windows that show the player are shown
  // again, which copies the new look.
  LookMessageLinks().ReshowOwnWindows = [] {
    if (StatusInfoForm && StatusInfoForm->Visible) StatusInfoForm->Show();
    if (EquipForm && EquipForm->Visible) EquipForm->Show();
  };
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
  hooks.HouseOwnerId = [] { return UtensilManage ? UtensilManage->OwnerId : 0u; };
  hooks.AutoPlayArrival = [] {
    if (!AutoPlayForm) return;
    const bool reconnected = IDPassoredForm && IDPassoredForm->AutoLogin;
    // The reconnection flag has served once the first arrival resumed.
    if (AutoPlayForm->SceneArrived(reconnected) && IDPassoredForm)
      IDPassoredForm->AutoLogin = false;
  };
  hooks.ShowSceneTitle = [] {
    if (EventManage && LocalPlayer) EventManage->ShowSceneTitle(LocalPlayer->SceneNumber);
  };

  // Character records: the session's flags, the world list, and other
  // characters entering the map.
  TEnterWorldLinks& enter = EnterWorldLinks();
  enter.LoggedIn = [] { return !FCtrl || FCtrl->LoggedIn != 0; };
  enter.BeginSession = [] {
    if (FCtrl) FCtrl->LoggedIn = 1;
    if (SystemForm) {
      SystemForm->ResetReconnect();
      // The move that led here is over.
      SystemForm->ClearServerHop();
    }
  };
  enter.EnterWorld = [] {
    if (FCtrl) FCtrl->EnterWorld();
  };

  // Other players' attributes (8/3) go to their world-list entries.
  StatusLinks().RevOtherAttribute = RecvWorldAttribute;
  // A player's new job reaches its row of the guild's member list.
  PlayerStateLinks().SetGuildMemberJob = [](uint32_t id, uint8_t job) {
    if (const int32_t slot = IndexOfNameListKey(id)) GuildMembers[size_t(slot)].Job = job;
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
  TWorldListLinks& list = WorldListLinks();
  list.FighterById = [](uint32_t id) -> THuman* {
    const TFieldFighters* field = FightFieldFighters();
    return field ? field->FighterByIdAndOwner(id, 0) : nullptr;
  };
  list.ServerInfoFlag = [] { return ChosenServerFlag != 0; };
  // The event notices' chat lines and the scene music.
  list.AddMessage = [](uint32_t sender, const std::string& text, uint8_t kind, uint8_t colour,
                       uint8_t flag) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, kind, colour, flag);
  };
  list.PlaySceneMusic = [] {
    if (EventManage) EventManage->PlaySceneMusic();
  };
  // The blessing notices move the calendar's current event.
  list.CalendarEventKind = CalendarEventKind;
  list.SetCalendarScene = SetCalendarScene;

  TScenePassLinks& pass = ScenePassLinks();
  pass.OnCastleScene = onCastleScene;
  CampLinks().OnCastleMap = onCastleScene;
  pass.FurnitureSlot = [](int32_t number) {
    return UtensilManage ? UtensilManage->IndexOfUtensil(uint32_t(number)) : 0;
  };
}
