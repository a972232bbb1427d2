/*
 * Runs the events of the player's current scene: it loads their tables from the archive, places
 * NPCs, doors and mines, and keeps the state of the running event. Create opens the archive and
 * must come first. EnterScene changes the map before StartSceneEvents, because placing adds the
 * map's screen offset. While an event runs, RevInstruction stores and runs a step, FrameUpdate
 * asks for the next one once nothing holds it up, and RevEventEnd clears the state. NPC slots and
 * moving entries count from 1, so 0 means none.
 */
#include "features/events/event_manage.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "actors/battle_view.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "data/dup_mis_manage.h"
#include "data/map_rules.h"
#include "data/place_manage.h"
#include "data/scene_info.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/avg_manage.h"
#include "features/events/door_lights.h"
#include "features/events/event_links.h"
#include "features/events/spa_form.h"
#include "graphics/pic_db.h"
#include "gui/components/component.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/ui_handler.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/fireworks.h"
#include "world/map.h"

TEventManage* EventManage = nullptr;
[[maybe_unused]] const bool kTrackedEventManage =
    platform::TrackSingleton("EventManage", EventManage);

namespace {

constexpr uint16_t kFallbackScene = 12003;
constexpr const char* kLoaderProc = "In <procedure TEventManage.LoadEventFile>";

// What turns a file position into a map position; it belongs to the loaded map, so read it after
// ChangeMap.
int32_t OriginX() {
  return SceneMap ? SceneMap->ScreenOffsetX : 0;
}
int32_t OriginY() {
  return SceneMap ? SceneMap->ScreenOffsetY : 0;
}

bool InFurnishedHouse() {
  return LocalPlayer && IsHouseMap(LocalPlayer->SceneNumber) && IsKind0156(LocalPlayer->HouseKind);
}

// Without a place table no scene is a stronghold.
bool IsPlace(uint16_t scene) {
  return PlaceManage && PlaceManage->IsPlaceId(scene);
}

// The stronghold's template scene; the scene itself when there is none.
uint16_t PlaceSceneOf(uint16_t scene) {
  const uint16_t templ = PlaceManage ? PlaceManage->LookupPlace(scene) : uint16_t(0);
  return templ != 0 ? templ : scene;
}

void Send(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

}  // namespace

TEventManage::TEventManage() = default;
TEventManage::~TEventManage() = default;

// A missing archive only shows a message in LoadEventIndex; Create still finishes, and
// LoadEventFile then leaves each scene without events.
void TEventManage::Create() {
  ClearEventState();
  Tables.Clear();
  if (PicDB) {
    PicDB->LoadBmpFile("pic\\", "20x20Grid", 0, true);
    GridPicture = PicDB->IndexOfName("20x20Grid");
  }
  LoadEventIndex();
  for (TreasureLight& slot : TreasureLights)
    slot = TreasureLight{};
  LastText = " ";
}

void TEventManage::LoadEventIndex() {
  switch (Archive.Open()) {
    case TEventArchive::OpenResult::Missing:
      platform::ShowMessage(std::string("have not") + "Eve.Emg" + "?download update");
      return;
    case TEventArchive::OpenResult::NoInfo:
      platform::ShowMessage(std::string("Eve.Emg") + "No info... Download update");
      return;
    case TEventArchive::OpenResult::Opened:
      break;
  }
  try {
    LoadSceneInfo(Archive.Stream(), Archive.SceneInfoPosition());
  } catch (const std::exception& e) {
    // A short scene-info table leaves it empty; the scenes' events stay.
    platform::DeveloperLogLine(std::string("Eve.Emg scene info: ") + e.what());
  }
}

void TEventManage::ClearEventState() {
  Running = Waiting = Continue = Dialog = TriggerBlock = StarSkyBlock = ClickUsed = 0;
  Answer = 0;
  // 1 is the resting value, which RevEventEnd also restores; 2 stands for an event started by an
  // approached NPC.
  TriggerKind = 1;
  Instruction.fill(0);
  TargetNpc = TargetNpcScene = TargetDoor = TargetDoorScene = 0;
  TargetKind = 0;
  FocusX = FocusY = 0;
  FocusNpc = 0;
  TalkingNpc = 0;
  TurnNpc = 0;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  Chasing = Caught = 0;
  ChasingNpc = 0;
  ClearEventNpcSlots();
  ClearMovingNpcs();
}

// Drops what belongs to the scene but leaves Running, Waiting, Continue and Dialog alone, unlike
// ClearEventState, so changing scenes does not by itself end a running event.
void TEventManage::ClearSceneEvents() {
  Tables.Clear();
  ClearMapNpcs();
  TargetNpc = TargetNpcScene = TargetDoor = TargetDoorScene = 0;
  TargetKind = 0;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  TalkingNpc = 0;
  ClearEventNpcSlots();
  ClearMovingNpcs();
}

void TEventManage::LoadEventFile(const std::string& sceneText) {
  Tables.Clear();
  // Keeps the number asked for, even when the fallback scene's events are loaded below.
  SceneId = uint16_t(std::strtoul(sceneText.c_str(), nullptr, 10));
  // Without an archive no scene has events; its absence was reported once.
  if (Archive.Count() == 0) return;
  try {
    uint32_t entry = Archive.Find(sceneText);
    if (entry == 0) entry = Archive.Find(std::to_string(kFallbackScene));
    if (entry == 0) throw std::runtime_error("erg missing" + sceneText + ".eve");
    std::vector<uint8_t> bytes;
    std::unique_ptr<TGY_Scene> scene;
    // A failed archive read and a file ReadEventFile rejects both leave scene null and share the
    // message below; in the second case it follows the reader's own boxes.
    if (Archive.ReadEntry(entry, bytes)) scene = ReadEventFile(bytes);
    if (!scene) {
      platform::ShowMessage("Open EveMrg Error!!");
      return;
    }
    const bool house = InFurnishedHouse();
    auto wayMark = [house](const TDoor& door) {
      links::Call(EventLinks().WayMark, house, door.X, door.Y);
    };
    // Stays empty when the link is not set, which by the link's rule means that every mark counts.
    CountedMarkTest counted;
    if (EventLinks().IsCountedMark) counted = EventLinks().IsCountedMark;
    ConvertScene(*scene, Tables, counted, wayMark);
  } catch (const std::exception& e) {
    // Conversion may have stopped halfway; clearing keeps half-filled tables from being placed on
    // the map.
    Tables.Clear();
    platform::ShowMessage(e.what() + std::string(kLoaderProc));
  }
}

// The first match wins, so the house tests come before instance, stronghold and city. The answer
// can differ from the map EnterScene loads: a furnished house of kind 5 or 6 takes the events of
// 10186 and one of kind 0 or 1 those of 10000, while all four show map 10000.
uint16_t TEventManage::ChooseEventScene() const {
  if (!LocalPlayer) return 0;
  const uint16_t scene = LocalPlayer->SceneNumber;
  const uint32_t houseKind = LocalPlayer->HouseKind;
  if (IsHouseMap(scene) && IsKind0156(houseKind)) return houseKind > 1 ? 10186 : 10000;
  if (IsHouseMap(scene) && MapOfKind(houseKind) != 0) return MapOfKind(houseKind);
  if (DupMisList && DupMisList->IsInstanceMap(scene)) return DupMisList->SceneOfMap(scene);
  if (IsPlace(scene)) return PlaceSceneOf(scene);
  if (IsCityMap(scene)) return 10500;
  return scene;
}

// Expects the map and the player's SceneNumber to be set already. The two pauses block the caller
// for about 100 ms in total while the old sounds are stopped. Tables must be loaded before the
// roles are placed, and the old NPCs cleared before new ones take their entries.
void TEventManage::StartSceneEvents() {
  StopCenterLight();
  StopAmbient(-1, -1);
  Sleep(50);
  StopEffects(0);
  Sleep(50);
  StopMusic();
  Tables.EventIndexOfSlot.fill(0);
  LoadEventFile(std::to_string(ChooseEventScene()));
  ClearMapNpcs();
  // Roles start at 1, so entry 0 gets a plain NPC carrying only the base id.
  MapNpcs[0] = std::make_unique<TMapNpc>(kMapNpcBase);
  MapNpcs[0]->Id = kMapNpcBase;
  PlaceRoles();
  PlaceDoorsAndMines();
}

// Role i becomes MapNpcs[i], so both share one index; roles beyond kMaxMapNpcs are not placed. The
// trigger and chase rectangles are moved inside Tables, so a second run without reloading would
// shift them twice.
void TEventManage::PlaceRoles() {
  const int32_t ox = OriginX(), oy = OriginY();
  for (uint16_t i = 1; i <= Tables.RoleCount() && i <= kMaxMapNpcs; ++i) {
    TRole& role = Tables.Roles[i];
    role.CellWidth = 7;
    role.CellHeight = 7;
    // A width of 0 marks a rectangle that is not in use, and it stays unshifted.
    for (TRect32* r : {&role.TriggerRect, &role.ChaseRect})
      if (r->Width > 0) {
        r->Left = platform::Clamp32(int64_t(r->Left) + ox);
        r->Top = platform::Clamp32(int64_t(r->Top) + oy);
      }
    auto npc = std::make_unique<TMapNpc>(kMapNpcBase + i);
    npc->SetupFromNpcRecord(role.NpcId);
    // The sum is made in 64 bits and then clamped, so a large file value cannot overflow.
    // Position, target and screen position start equal, which leaves the NPC no distance to walk
    // yet.
    npc->X = npc->TargetX = npc->ScreenX = platform::Clamp32(int64_t(role.X) + ox);
    npc->Y = npc->TargetY = npc->ScreenY = platform::Clamp32(int64_t(role.Y) + oy);
    npc->SignNumber = role.SignNumber;
    npc->PresentByte = role.PresentByte;
    npc->PresentWord = role.PresentWord;
    npc->MoveMode = role.MoveMode;
    npc->TalkFacing = role.TalkFacing;
    npc->FirstPointValue = role.FirstPointValue;
    npc->ApproachWidth = role.ApproachWidth;
    npc->ApproachHeight = role.ApproachHeight;
    // An NPC with an approach area starts with facing 4, whatever its record says.
    const bool approach = role.ApproachWidth > 0 || role.ApproachHeight > 0;
    npc->Facing = approach ? 4 : role.Facing;
    npc->Action = 8;
    npc->Idle = 0;
    npc->PathLength = 0;
    // A recorded speed of 2 becomes 2 / 8 * 0.16 = 0.04, and 8 becomes 0.16.
    npc->Speed = role.Speed / 8.0 * 0.16;
    npc->State = role.FirstPresence ? 2 : 1;
    if (role.NpcId == 38021) {
      npc->LookByte = 5;
      npc->Frame = 172;
    } else if (role.NpcId == 19314) {
      npc->CopyLocalPlayerLook();
    }
    switch (role.MoveMode) {
      case 1:
        // Only an NPC with neither a trigger nor a chase area, and not in state 2, starts idling;
        // the random frame keeps such NPCs from moving in step.
        if (role.TriggerRect.Width <= 0 && role.ChaseRect.Width <= 0 && npc->State != 2) {
          npc->Idle = 1;
          npc->Frame = Random(npc->IdleFrameCount());
        }
        break;
      // Roaming: point 1 is the recorded start and points 2 to 30 are drawn at random inside the
      // wander area. They are drawn here, once per placement.
      case 3:
        npc->RoamLeft = role.Wander.Left;
        npc->RoamTop = role.Wander.Top;
        npc->RoamWidth = role.Wander.Width;
        npc->RoamHeight = role.Wander.Height;
        npc->PathX[1] = role.StartX;
        npc->PathY[1] = role.StartY;
        for (int32_t p = 2; p <= 30; ++p) {
          npc->PathX[p] = platform::Clamp32(int64_t(npc->RoamLeft) + Random(npc->RoamWidth));
          npc->PathY[p] = platform::Clamp32(int64_t(npc->RoamTop) + Random(npc->RoamHeight));
        }
        npc->PathLength = 30;
        break;
      case 4: {
        npc->PathX[1] = role.StartX;
        npc->PathY[1] = role.StartY;
        // Recorded points move up by one because the start takes point 1: 5 recorded points fill 2
        // to 6 and give a PathLength of 6. Of 40 recorded points the first 30 are used, for a
        // length of 31.
        const int32_t points = std::min<int32_t>(role.PointCount, 30);
        for (int32_t p = 1; p <= points; ++p) {
          npc->PathX[p + 1] = role.PointX[p];
          npc->PathY[p + 1] = role.PointY[p];
          npc->PathValue[p + 1] = role.PointValue[p];
        }
        npc->PathLength = points + 1;
        break;
      }
      default:
        break;
    }
    npc->AdoptPlacement();
    // Keeps the map index, not the NPC. This has to stand before the move below, which leaves npc
    // empty.
    if (npc->NpcType == 10 && Kind10Npcs.size() < kMaxMapNpcs) Kind10Npcs.push_back(i);
    MapNpcs[i] = std::move(npc);
  }
}

// Shifts doors and mines inside Tables, so like PlaceRoles it may run only once per load.
void TEventManage::PlaceDoorsAndMines() {
  const int32_t ox = OriginX(), oy = OriginY();
  if (DoorLights) DoorLights->Clear();
  for (size_t i = 1; i < Tables.Doors.size(); ++i) {
    TDoor& door = Tables.Doors[i];
    door.X = platform::Clamp32(int64_t(door.X) + ox);
    door.Y = platform::Clamp32(int64_t(door.Y) + oy);
    // A light at (0, 0) means no light. The test needs the file's own values, before the offset is
    // added, and comes after the door itself has been moved.
    if (door.LightX == 0 && door.LightY == 0) continue;
    const int32_t x = platform::Clamp32(int64_t(door.LightX) + ox);
    const int32_t y = platform::Clamp32(int64_t(door.LightY) + oy);
    if (!DoorLights) continue;
    // Kinds 1 and 2 get a light; any other kind, such as 3, adds none.
    if (door.LightKind == 1) DoorLights->Add("DoorLight", x, y, 24, 300, 13);
    if (door.LightKind == 2) DoorLights->Add("SmallDoorLight", x, y, 24, 300, 4);
  }
  for (size_t i = 1; i < Tables.Mines.size(); ++i) {
    Tables.Mines[i].X = platform::Clamp32(int64_t(Tables.Mines[i].X) + ox);
    Tables.Mines[i].Y = platform::Clamp32(int64_t(Tables.Mines[i].Y) + oy);
  }
}

// Carries out the pending scene change: leave the old scene, pick and load the map, put the player
// on it, then rebuild the scene's events. The hooks mark fixed points in that order, so a step
// moved across one changes what the hooked subsystem finds.
void TEventManage::EnterScene() {
  TEventLinks& hooks = EventLinks();
  // One set bit is enough: the message goes out once, however many of the five are set.
  for (uint16_t bit : {76, 77, 78, 339, 340})
    if (LocalPlayer && LocalPlayer->TestFlagBit(bit) != 0) {
      Send(24, 5);
      break;
    }
  if (HumManage) {
    HumManage->SetHoverTarget(-1);
    HumManage->SetSelectedTarget(-1);
  }
  links::Call(hooks.BeforeSceneChange);
  // Below 10000 there is no scene to enter, but the hover and selection are already cleared and
  // the leaving hook has run.
  if (PendingScene < 10000 || !LocalPlayer) return;
  TPlayer& player = *LocalPlayer;
  // Set before the events load, since ChooseEventScene and InFurnishedHouse read it from the
  // player. It keeps the pending number even where the map shown is a shared template.
  player.SceneNumber = PendingScene;
  const uint32_t houseKind = player.HouseKind;
  uint16_t map = PendingScene;
  int32_t x = PendingX, y = PendingY;
  const bool house = IsHouseMap(PendingScene);
  const bool place = !house && IsPlace(PendingScene);
  if (house && IsKind0156(houseKind))
    map = 10000;
  else if (house && MapOfKind(houseKind) != 0)
    map = MapOfKind(houseKind);
  else if (DupMisList && DupMisList->IsInstanceMap(PendingScene))
    map = DupMisList->SceneOfMap(PendingScene);
  else if (place) {
    // A stronghold ignores the pending position; the player arrives at (562, 535) on its template
    // map.
    map = PlaceSceneOf(PendingScene);
    x = 562;
    y = 535;
  } else if (IsCityMap(PendingScene))
    map = 10500;
  if (SceneMap) SceneMap->ChangeMap(map, x, y);
  // Must follow ChangeMap, so that the offset and the view below are those of the new map.
  player.X = platform::Clamp32(int64_t(x) + OriginX());
  player.Y = platform::Clamp32(int64_t(y) + OriginY());
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0, viewY = SceneMap ? SceneMap->ViewY : 0;
  player.ScreenX = platform::Clamp32(int64_t(player.X) - viewX);
  player.ScreenY = platform::Clamp32(int64_t(player.Y) - viewY);
  links::Call(hooks.AfterMapChange);
  if (house && IsKind0156(houseKind)) links::Call(hooks.LoadHousePictures);
  ClearSceneEvents();
  StartSceneEvents();
  PendingChange = 0;
  links::Call(hooks.AfterSceneEntered);
}

void TEventManage::FrameUpdate() {
  TEventLinks& hooks = EventLinks();
  const uint8_t movie = links::Ask(hooks.MovieMode, uint8_t(0));
  // Events go on without a movie and in movie mode 2; any other mode holds them.
  if (movie != 0 && movie != 2) return;
  if (AvgManage && AvgManage->Waiting) return;
  // While this step answers true it has the frame to itself, and neither walks nor requests
  // advance.
  if (TreasureOpenStep()) return;
  // While a led NPC still moves the next step waits.
  if (Moving) StepMovingNpcs();
  if (Continue && Moving) return;
  if (Continue && !Waiting && !Dialog && !StarSkyBlock) {
    // Dropped together with the request, so the following frames do not send it again until
    // Continue is set anew.
    Continue = 0;
    Send(20, 6);
  }
}

// Picks one track by rank: the event-music flag on four special maps, then EventMusic, then the
// house's music, then scene 60016's own track, and last the scene's music from the table.
void TEventManage::PlaySceneMusic() {
  if (!LocalPlayer || !SceneTable) return;
  const uint16_t scene = LocalPlayer->SceneNumber;
  // Index 0 means the table does not know the scene; whatever plays is left alone.
  if (SceneTable->IndexOf(scene) == 0) return;
  TEventLinks& hooks = EventLinks();
  const std::string sceneMusic = SceneTable->RecordOf(scene).Str(
      tables::scene_field::Music, tables::scene_field::MusicCapacity);
  // Mode 1 (event music) keeps the position when the file already plays.
  auto play = [](const std::string& file, uint8_t mode) {
    Sleep(100);
    PlayMusic(file, mode != 0);
  };
  const bool effectMap = scene == 10118 || scene == 11250 || scene == 11550 || scene == 13000;
  if (effectMap && links::Ask(hooks.EventMusicFlag, false)) {
    play("Sound\\BGM0040.wav", 0);
  } else if (!EventMusic.empty()) {
    MusicCenterMemory = 0;
    play("Sound\\" + EventMusic + ".wav", 1);
  } else if (IsHouseMap(scene)) {
    // The first call in a house only sets the flag and starts nothing; a later call that finds it
    // set plays the track. Event music and ordinary scene music set it back to 0.
    if (!MusicCenterMemory) {
      MusicCenterMemory = 1;
      return;
    }
    std::string track;
    if (IsKind0156(LocalPlayer->HouseKind))
      track = links::Ask(hooks.MusicCenterTrack, std::string());
    // A chosen track whose file is missing falls back to the scene's own music.
    if (!track.empty() && platform::FileExists(track))
      play(track, 0);
    else
      play("Sound\\" + sceneMusic + ".wav", 0);
  } else if (scene == 60016 && !LocalPlayer->RobotStyle && !LocalPlayer->WearsRobotLook) {
    play("Sound\\BGM0031.wav", 0);
  } else {
    MusicCenterMemory = 0;
    play("Sound\\" + sceneMusic + ".wav", 0);
  }
}

void TEventManage::CheckWatchedPlayer() {
  if (FightFieldShown() && LocalPlayer && WatchedPlayerId == LocalPlayer->Id) Send(86, 2);
}

void TEventManage::RevInstruction(uint8_t, const uint8_t (&body)[15]) {
  std::copy(std::begin(body), std::end(body), Instruction.begin());
  // Cleared before the step runs, so a wait the new step sets up is not wiped out.
  Waiting = 0;
  Inter_RunResults();
}

void TEventManage::SendAnswer(uint8_t answer) {
  Answer = answer;
  Send(20, 9, answer);
  // Closing the dialog removes one of the holds in FrameUpdate, which can then ask for the next
  // step if Continue is set.
  Dialog = 0;
}

namespace {

// The partner's talk mark after an event: away from the activity map, set
// when the partner is of the kind of the NPC last targeted; on it, set when
// the partner is not the companion. Slots out of range raise and are
// swallowed by the caller.
void MarkPartnerAfterEvent() {
  if (!LocalPlayer) return;
  TPlayer& player = *LocalPlayer;
  const uint8_t slot = player.CurrentPetSlot;
  // Checked before the slot is used as an index. RevEventEnd logs the error and carries on, so a
  // bad slot costs only the talk mark.
  if (slot > kMaxPetSlot) throw ERangeError();
  // Slot 0 is no partner: nobody to mark.
  TFollowNpc* partner = slot != 0 ? player.Pets[slot].get() : nullptr;
  const uint16_t activityMap = links::Ask(EventLinks().ActivityMapId, uint16_t(0));
  if (activityMap != player.SceneNumber) {
    const uint16_t npc = HumManage ? HumManage->LastTargetNpc : 0;
    if (npc > kMaxMapNpcs) throw ERangeError();
    if (npc == 0 || !MapNpcs[npc]) return;
    // Used up here, so a later event's end does not mark the partner for the same target again.
    // HumManage cannot be null at this point, because npc is not 0.
    HumManage->LastTargetNpc = 0;
    // The kinds compare the NPC ids: the NPC records carry no base-NPC
    // field here.
    if (partner && MapNpcs[npc]->NpcId() == partner->NpcId()) partner->TalkMark = 1;
  } else if (player.ModeByte == 0 && partner && partner->NpcId() != player.CompanionId) {
    partner->TalkMark = 1;
  }
}

}  // namespace

// Ends the event on the server's word. The order matters: steps that still need the trigger and
// target run first, then the state is cleared, and only after that does the player go on with what
// was held back.
void TEventManage::RevEventEnd() {
  TEventLinks& hooks = EventLinks();
  Dialog = 0;
  if (TFq_Component* store = WindowOfClass("TInterForm")) store->Hide();
  Running = 0;
  if (LocalPlayer && LocalPlayer->CutSceneTrigger == 1) LocalPlayer->CutSceneTrigger = 0;
  try {
    MarkPartnerAfterEvent();
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("20/8 partner check: ") + e.what());
  }
  // With Continue at 0, FrameUpdate asks for no further step of the ended event.
  TriggerBlock = Continue = Waiting = 0;
  if (LocalPlayer) LocalPlayer->WindowBusy = 0;
  // A server question put aside while the event ran comes back.
  if (AllFormManager) AllFormManager->RestoreMessageBox();
  // The approached NPC waits its time before it triggers again.
  if (TriggerKind == 2 && TargetNpc >= 1 && TargetNpc <= kMaxMapNpcs && MapNpcs[TargetNpc])
    MapNpcs[TargetNpc]->LastTriggerTick = GetTickCount();
  // Reset only after the check above has used it together with TargetNpc, which is cleared further
  // down.
  TriggerKind = 1;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  links::Call(hooks.SetStillFrame, false);
  links::Call(hooks.SetMovieMode, uint8_t(0));
  TalkingNpc = 0;
  EventCounter = 0;
  TargetNpc = TargetNpcScene = TargetDoor = TargetDoorScene = 0;
  TargetKind = 0;
  ThirdIndex = ThirdScene = 0;
  ThirdKind = 0;
  if (std::any_of(EventNpcs.begin() + 1, EventNpcs.end(),
                  [](const EventNpcSlot& s) { return s.NpcIndex != 0; }))
    ClearEventNpcSlots();
  links::Call(hooks.EventEnded);
  if (LocalPlayer) {
    // Comes after the clearing, so a resumed NPC click finds no running event and no old target.
    LocalPlayer->ShowPendingLevelUp();
    LocalPlayer->ShowHeldReward();
    if (LocalPlayer->ModeByte <= 1 && LocalPlayer->RememberedNpcClick != 0)
      LocalPlayer->ResumeNpcClick();
    LocalPlayer->ActionPose = 0;
  }
  if (Oq_SpaForm) Oq_SpaForm->SendPendingRequest();
}

// Index 0 always answers 0; without that test it would match the first free slot, whose NpcIndex
// is 0 too.
uint8_t TEventManage::EventNpcSlotOf(uint16_t npcIndex) const {
  for (uint8_t s = 1; s <= 10; ++s)
    if (EventNpcs[s].NpcIndex == npcIndex && npcIndex != 0) return s;
  return 0;
}

uint8_t TEventManage::FreeEventNpcSlot() const {
  for (uint8_t s = 1; s <= 10; ++s)
    if (EventNpcs[s].NpcIndex == 0) return s;
  return 0;
}

// Answers 0 for no NPC, for one that already has a slot and when all ten are taken, so 0 does not
// prove that the NPC is without a slot.
uint8_t TEventManage::TakeEventNpcSlot(uint16_t npcIndex) {
  if (npcIndex == 0 || EventNpcSlotOf(npcIndex) != 0) return 0;
  const uint8_t s = FreeEventNpcSlot();
  if (s == 0) return 0;
  EventNpcs[s].NpcIndex = npcIndex;
  // Remembered now, before the event turns the NPC, for ResetEventNpcs to put back. An index with
  // no NPC on the map still takes a slot, with facing 0.
  EventNpcs[s].SavedFacing =
      npcIndex <= kMaxMapNpcs && MapNpcs[npcIndex] ? MapNpcs[npcIndex]->Facing : 0;
  return s;
}

namespace {
void ReleaseNpc(uint16_t npcIndex) {
  if (npcIndex == 0 || npcIndex > kMaxMapNpcs || !MapNpcs[npcIndex]) return;
  MapNpcs[npcIndex]->HoldMove = 0;
  MapNpcs[npcIndex]->HoldTalk = 0;
  MapNpcs[npcIndex]->TurnToTarget();
}
}  // namespace

// Frees the NPC even when it holds no slot. The saved facing is discarded, not restored.
void TEventManage::RemoveEventNpc(uint16_t npcIndex) {
  const uint8_t s = EventNpcSlotOf(npcIndex);
  ReleaseNpc(npcIndex);
  if (s != 0) EventNpcs[s] = EventNpcSlot{};
}

// Restores facings and lifts the holds but leaves the slots filled. ClearEventNpcSlots empties
// them without restoring anything, so where the facings should come back this has to run first.
void TEventManage::ResetEventNpcs() {
  for (uint8_t s = 1; s <= 10; ++s) {
    const uint16_t n = EventNpcs[s].NpcIndex;
    if (n == 0) continue;
    if (n <= kMaxMapNpcs && MapNpcs[n]) MapNpcs[n]->Facing = EventNpcs[s].SavedFacing;
    ReleaseNpc(n);
  }
}

void TEventManage::ClearEventNpcSlots() {
  EventNpcs.fill(EventNpcSlot{});
}

// False means all ten entries are in use. It neither looks for an existing entry of the same NPC
// nor sets Moving; both are up to the caller.
bool TEventManage::AddMovingNpc(uint16_t npcIndex, uint8_t speed, uint32_t node, uint8_t moveKind) {
  if (MovingCount >= 10) return false;
  for (uint8_t e = 1; e <= 10; ++e)
    if (!MovingNpcs[e].Used) {
      // A led walk starts towards its node's point 1.
      MovingNpcs[e] = MovingNpc{npcIndex, speed, node, moveKind, 1, 1};
      ++MovingCount;
      return true;
    }
  return false;
}

void TEventManage::RemoveMovingNpc(uint16_t npcIndex) {
  if (const uint8_t e = FindMovingNpc(npcIndex)) EndMovingEntry(e);
}

// Pass only an entry in use: the count drops each time, and MovingCount has to match the used
// entries for AddMovingNpc to see free room. The guard keeps it from going below 0.
void TEventManage::EndMovingEntry(uint8_t e) {
  MovingNpcs[e] = MovingNpc{};
  if (MovingCount > 0) --MovingCount;
}

// Gives the lowest matching entry, or 0 for an NPC that is not being led, which RemoveMovingNpc
// takes as nothing to do.
uint8_t TEventManage::FindMovingNpc(uint16_t npcIndex) const {
  for (uint8_t e = 1; e <= 10; ++e)
    if (MovingNpcs[e].Used && MovingNpcs[e].NpcIndex == npcIndex) return e;
  return 0;
}

void TEventManage::ClearMovingNpcs() {
  MovingNpcs.fill(MovingNpc{});
  MovingCount = 0;
  // FrameUpdate holds back the next step while Moving is set, so the flag has to go together with
  // the entries.
  Moving = 0;
}
