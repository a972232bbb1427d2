/*
 * Joins the event system, the movie player and the scene change to the main form, the game control
 * and the battle code. The slots share two pieces of state: FCtrl->ViewMode, read and set for both
 * events and movies, and Form1->MovieFrozen, the held still frame. Battles in turn ask the event
 * tables for their kind and music. The remaining event windows are wired by the three further
 * calls made near the end.
 */
#include "app/links.h"

#include <cstdint>
#include <optional>
#include <string>

#include "actors/map_npc.h"
#include "battle/field/fight_field_links.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/fight_manage.h"
#include "features/events/agree_officer.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/events/scene_change_messages.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/housing/music_center.h"
#include "hud/main_buttons.h"
#include "minigames/sport_manage.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "shell/world/sound_table.h"

void WireEventsLinks() {
  TEventLinks& events = EventLinks();
  events.MovieMode = [] { return FCtrl ? FCtrl->ViewMode : uint8_t(0); };
  events.MiniGameRuns = [] { return SportManage && SportManage->GameType != 0; };
  events.ClearHeldMouse = [] {
    if (fMouse) fMouse->Held = 0;
  };
  events.GuildLeaderId = [] { return GuildMembers[1].Id; };
  // The house plays the music centre's entry the house music reply chose.
  events.MusicCenterTrack = [] {
    // Entry 0 means no music was chosen, and an empty string tells the caller so.
    if (!LocalPlayer || LocalPlayer->HouseMusicEntry == 0) return std::string();
    const std::string name = MusicCenter().NameOf(LocalPlayer->HouseMusicEntry);
    // An unknown entry has an empty name, which would otherwise become the path "sound\.wav". A
    // name such as "tune" becomes "sound\tune.wav".
    return name.empty() ? std::string() : "sound\\" + name + ".wav";
  };
  // The NPCs an event leads walk its nodes instead of their own routes.
  MapNpcLinks().ScriptedStep = [](TMapNpc& npc) {
    return EventManage && EventManage->LeadsNpc(npc);
  };

  events.SetMovieMode = [](uint8_t mode) {
    if (FCtrl) FCtrl->ViewMode = mode;
  };
  events.StillFrame = [] { return Form1 && Form1->MovieFrozen; };
  events.SetStillFrame = [](bool held) {
    if (Form1) Form1->MovieFrozen = held ? 1 : 0;
  };
  events.GuildLevel = [] { return OrganManage ? OrganManage->GuildLevel : uint8_t(0); };

  TSceneChangeLinks& scene = SceneChangeLinks();
  scene.SetDispatchPause = [](bool paused) {
    if (FCtrl) FCtrl->DispatchPause = paused ? 1 : 0;
  };
  scene.EndFrozenMovie = [] {
    // Acts only when the picture is frozen and ViewMode is 2, and then clears both together. A
    // movie that is still running, or another view mode, is left alone, so the call is harmless
    // when nothing is frozen.
    if (Form1 && Form1->MovieFrozen && FCtrl && FCtrl->ViewMode == 2) {
      Form1->MovieFrozen = 0;
      FCtrl->ViewMode = 0;
    }
  };

  TMovieLinks& movie = MovieLinks();
  // The movie passes a number where ShowGameUi takes a flag: 0 is false and any other value,
  // negative ones included, is true.
  movie.ShowGameUi = [](int32_t kind, int32_t arg) { ShowGameUi(kind, arg != 0); };
  movie.ZoomStep = [] { return Form1 ? Form1->ZoomStep : 0; };
  movie.GrowZoomRect = [] {
    if (Form1) Form1->GrowZoomRect();
  };
  movie.SetViewMode = [](uint8_t mode) {
    if (FCtrl) FCtrl->ViewMode = mode;
  };
  movie.ShrinkZoomRect = [] {
    if (Form1) Form1->ShrinkZoomRect();
  };
  movie.SetZoomStep = [](int32_t step) {
    if (Form1) Form1->ZoomStep = step;
  };
  // Builds a string of its own, so the caller does not depend on the sound table's storage.
  movie.SoundName = [](int32_t n) { return std::string(SoundTableNames.Name(n)); };

  // The scene's event battles: the battle manager finds an entry by its
  // kind word, and a new battle field takes that entry's music byte.
  FightManageLinks().EventRunning = [] { return EventManage && EventManage->Running; };
  // The entry is an index into Tables.Fights, and the kind returned is that row's Slot field. An
  // index past the end gives nullopt, which stays distinct from a row whose Slot is 0.
  FightManageLinks().EventBattleKind = [](uint8_t entry) -> std::optional<int32_t> {
    if (!EventManage || entry >= EventManage->Tables.Fights.size()) return std::nullopt;
    return EventManage->Tables.Fights[entry].Slot;
  };
  // The scene's music starts again once a battle field is gone.
  FightFieldLinks().RestartSceneMusic = [] {
    if (EventManage) EventManage->RestartSceneMusic();
  };
  FightFieldLinks().EventMusicByte = [](uint8_t selector) -> uint8_t {
    // Works in two steps: the selector is a kind, which is first turned into a table entry, and
    // the entry then gives the music byte. If kind 7 were found at entry 3, the answer would be
    // Fights[3].MusicKind. Entry 0 is taken as not found, although EventBattleKind above accepts
    // index 0, and the answer is then 0.
    const uint8_t entry = EventEntryOfKind(selector);
    if (entry == 0 || !EventManage || entry >= EventManage->Tables.Fights.size()) return 0;
    return EventManage->Tables.Fights[entry].MusicKind;
  };
  WireEventsInfoLinks();
  WireEventsTravelListLinks();
  // The officer list notes the fighters the own fighter fells (and keeps nothing).
  FightHumLinks().ShowOfficer = [](uint32_t id, bool report) {
    if (kq_OfficerView) kq_OfficerView->ShowOfficer(id, report);
  };
  WireEventsBookLinks();
}
