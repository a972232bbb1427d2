#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/light.h"
#include "features/events/event_archive.h"
#include "features/events/event_objects.h"
#include "platform/rect.h"

class TMapNpc;

namespace registration {
class StartupRegistry;
}

// The scene events of the map the player stands on: the event archive, the
// loaded scene's runtime objects and event NPCs, the state of the one event
// that can run at a time, the scene music, and the event messages of major 20.
// Made by the shell at start-up (Create loads what it needs); a plain object
// holds an empty state and no archive.
class TEventManage {
 public:
  TEventManage();
  ~TEventManage();
  TEventManage(const TEventManage&) = delete;
  TEventManage& operator=(const TEventManage&) = delete;

  // Clears the state, loads the grid picture and the archive index, makes the
  // treasure-light slots.
  void Create();
  void LoadEventIndex();

  void ClearSceneEvents();
  void StartSceneEvents();
  // Loads a scene's event file into the runtime tables (scene id as text).
  void LoadEventFile(const std::string& sceneText);
  // The scene whose events load for the local player's scene.
  uint16_t ChooseEventScene() const;
  void EnterScene();
  void FrameUpdate();
  void SetEventDone() { Continue = 1; }
  // A window hands the event back with an answer: 20/9, dialog closed.
  void SendAnswer(uint8_t answer);
  void PlaySceneMusic();
  void RestartSceneMusic() { PlaySceneMusic(); }
  void CheckWatchedPlayer();

  // Major 20 replies (payload from the minor on).
  void RevInstruction(uint8_t minor, const uint8_t (&body)[15]);
  // 20/8: the interaction ended; every event flag and block is reset, then
  // what waited for the end (a level-up, a remembered NPC click, the spa's
  // request) goes on.
  void RevEventEnd();
  // The event's step counter and the third 5-byte interaction block (u16
  // index, u16 scene, u8 kind), zeroed by 20/8.
  uint32_t EventCounter = 0;
  uint16_t ThirdIndex = 0;
  uint16_t ThirdScene = 0;
  uint8_t ThirdKind = 0;

  // --- Starting an event (event_triggers.cpp) ------------------------------
  // A click on an event NPC: the one the actor set selected (kind 3), else
  // the hovered one. While an event runs it acknowledges the shown step.
  void ClickNpc();
  // A click on a door zone under the mouse; true when it started an event.
  bool ClickDoor();
  // Once per frame: door walk-in, approach, chase and NPC areas.
  void CheckTriggers();
  bool PlayerInTriggerArea() const;
  void CheckAreaTriggers();
  void CheckApproach();
  void CheckNpcAreas();
  void ChaseStep();
  // A press on the world while an event runs (it goes to ClickNpc) or while
  // a choice is open: true when the event took it.
  bool TakeWorldPress();
  // The guild that holds the guild base of scene 11197; " " when none.
  std::string BaseOwnerGuild = " ";

  // --- Running the server's steps (event_results.cpp) -----------------------
  void Inter_RunResults();
  // The player and its partners face the focus point; with Turn the focus
  // NPC faces the player.
  void FacePoint(bool Turn);
  // The answers of a step's box: 20 OK, 21 Cancel, 30 + n the n-th choice,
  // 40 close.
  void AnswerOk();
  void AnswerCancel();
  void AnswerChoice(int32_t n);
  void AnswerClose();
  // The map NPCs the event leads along their nodes: once a frame each
  // goes on to its next point, and ends on its arrival point.
  void StepMovingNpcs();
  bool LeadsNpc(const TMapNpc& npc) const;
  // Point 0..10 of an NPC's parameter node (as stored: map pixels).
  static TPoint NodePoint(const TParamNode& node, size_t point);
  // The door the player last walked into (the door step of an event).
  uint16_t LastDoorWalkedIn = 0;
  // The fight an event asked for; the battle clears it when the player
  // leaves, and sets Continue.
  uint16_t PendingFight = 0;
  // The menu of the last choice step, its text and its choice lines.
  uint16_t CurrentMenu = 0;
  std::string MenuText;
  std::string MenuChoices;

  // --- Event NPC slots 1..10 -------------------------------------------
  uint8_t EventNpcSlotOf(uint16_t npcIndex) const;  // 0 when none
  uint8_t FreeEventNpcSlot() const;                 // 0 when full
  // Takes a slot and saves the NPC's facing; 0 when it already has one or
  // none is free.
  uint8_t TakeEventNpcSlot(uint16_t npcIndex);
  void RemoveEventNpc(uint16_t npcIndex);
  void ResetEventNpcs();
  void ClearEventNpcSlots();

  // --- Moving NPCs 1..10 -------------------------------------------------
  bool AddMovingNpc(uint16_t npcIndex, uint8_t speed, uint32_t node, uint8_t moveKind);
  void RemoveMovingNpc(uint16_t npcIndex);
  uint8_t FindMovingNpc(uint16_t npcIndex) const;  // 0 when none
  void ClearMovingNpcs();

  // --- Fields ------------------------------------------------------------
  TEventArchive Archive;
  TEventTables Tables;
  uint16_t SceneId = 0;  // the scene whose events are loaded

  // Event state.
  uint8_t Running = 0;
  uint8_t TriggerKind = 1;  // 1 click, 2 approach, 3 NPC area, 4 and 8 doors
  uint16_t TargetNpc = 0;
  uint16_t TargetNpcScene = 0;
  uint16_t TargetDoor = 0;
  uint16_t TargetDoorScene = 0;
  uint8_t TargetKind = 0;
  uint8_t Waiting = 0;
  uint8_t Continue = 0;
  uint8_t Dialog = 0;
  uint8_t TriggerBlock = 0;
  uint8_t StarSkyBlock = 0;
  uint8_t ClickUsed = 0;
  uint8_t Answer = 0;
  std::array<uint8_t, 15> Instruction{};

  int32_t FocusX = 0;
  int32_t FocusY = 0;
  uint16_t FocusNpc = 0;
  int32_t TalkingNpc = 0;
  uint8_t TurnNpc = 0;
  std::string NpcTalkText;
  std::string PlayerTalkText;
  std::string LastText;

  uint8_t Chasing = 0;
  uint16_t ChasingNpc = 0;
  uint8_t Caught = 0;
  int32_t LastCheckX = 0;
  int32_t LastCheckY = 0;
  uint32_t LastCheckTick = 0;

  struct EventNpcSlot {
    uint16_t NpcIndex = 0;
    uint8_t SavedFacing = 0;
  };
  std::array<EventNpcSlot, 11> EventNpcs{};

  struct MovingNpc {
    uint16_t NpcIndex = 0;
    uint8_t Speed = 0;
    uint32_t Node = 0;
    uint8_t MoveKind = 0;
    uint8_t CurrentPoint = 0;
    uint8_t Used = 0;
  };
  uint8_t MovingCount = 0;
  std::array<MovingNpc, 11> MovingNpcs{};
  uint8_t Moving = 0;

  // --- Treasure lights, the opening hop, notices, titles (event_displays.cpp)
  // Slots 1..6 (0 is unused). A chest light (kind 0) stands on its map
  // point; an item light (kind 1) flies on the screen by itself.
  struct TreasureLight {
    std::unique_ptr<TLight> Light;
    uint8_t Kind = 0;
    int32_t MapX = 0;
    int32_t MapY = 0;
    bool Running() const;
  };
  std::array<TreasureLight, 7> TreasureLights{};
  // Kind 0 at a map point, kind 1 an item's picture from a screen point to
  // the player (nothing for an unknown item).
  void ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId);
  // Each frame: the lights that run, placed on the view.
  void DrawEventLights();
  // 20/46: an NPC hops before its chest light; ignored while one hops.
  void StartTreasureOpen(uint8_t state, uint16_t npcIndex);
  // The first step of FrameUpdate; true while the hop holds the event.
  bool TreasureOpenStep();
  uint8_t TreasureOpening = 0;
  uint8_t TreasureCount = 0;
  uint16_t TreasureNpc = 0;
  int32_t TreasureOffset = 0;
  uint32_t TreasureStart = 0;
  // 20/42: the outcome notices (payload from the minor on).
  void ShowOutcome(std::string_view payload);
  // After 5/4: the scene's title picture, or the text of a house; scene 0
  // the pending scene change's target.
  void ShowSceneTitle(uint16_t scene);
  // The house title of a house kind for its owner's name.
  static std::string HouseTitle(const std::string& owner, uint32_t houseKind);
  uint16_t TitledScene = 0;  // the scene of the last title call
  std::string SceneTitleText;
  // The talk of an NPC of a simulated server: drawn for 3 s at the foot of
  // the screen, then marked done. No simulated server runs in this client,
  // so nothing fills the record and nothing draws.
  struct EventTalkRecord {
    bool Running = false;
    uint16_t TalkId = 0;
    uint16_t NpcId = 0;
    bool Stamped = false;
    uint32_t Start = 0;
    uint8_t Done = 0;
  };
  EventTalkRecord EventTalk;
  void DrawEventBubble();
  // The developer overlays' areas in map pixels: the door zones, the mine
  // zones, and around each event NPC whose role has an approach area, that
  // area's width left and right and its height above and below.
  struct DeveloperAreas {
    std::vector<TRect> Doors;
    std::vector<TRect> Mines;
    std::vector<TRect> Approaches;
  };
  DeveloperAreas EventAreas() const;
  // Name + ": " + the text in lines of (width - name length) bytes (at
  // least one character), the further lines indented under the text.
  static void DrawTextBlock(const std::string& name, const std::string& text, int32_t y, int32_t x,
                            int32_t lineHeight, int32_t width);
  static std::vector<std::string> TextBlockLines(const std::string& name, const std::string& text,
                                                 int32_t width);

  std::string EventMusic;
  uint8_t MusicCenterMemory = 0;

  // The pending scene change the scene-change reply fills.
  uint8_t PendingChange = 0;
  uint16_t PendingScene = 0;
  int32_t PendingX = 0;
  int32_t PendingY = 0;
  std::string PendingName;
  uint8_t PendingFacing = 0;

  int32_t GridPicture = -1;  // "pic\20x20Grid.bmp"
  uint32_t WatchedPlayerId = 0;
  uint8_t TutorialStep = 0;

  // Kept for other subsystems. The home's look by house kind 0..7: 1, 2 and
  // 3 choose the ground picture of the home map.
  std::array<uint8_t, 8> HouseStyle{};
  // The city's stage, 1..3: chooses the city map's ground picture.
  uint8_t CityStage = 0;

 private:
  void ClearTalkFocus();
  void FocusOnNpc(uint16_t index, TMapNpc& npc, bool turn);
  void RunInstantResult(uint8_t sub, uint8_t type, uint16_t operand, int32_t value);
  void StartNodeMove(uint16_t index, uint8_t type, int32_t nodeNumber);
  void RunMovieResult(uint8_t type, int32_t value);
  void RunMenuResult();
  void EndMovingEntry(uint8_t e);
  void ClearEventState();
  void PlaceRoles();
  void PlaceDoorsAndMines();
};

// Made by the shell at start-up; none before.
extern TEventManage* EventManage;

// Fills the start-up and tear-down rows of the event manager.
void RegisterStartup_eventManage(registration::StartupRegistry& tables);
