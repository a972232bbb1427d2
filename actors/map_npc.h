#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/human.h"
#include "gui/base/gui_types.h"

class TGdItemNpc;

// A map NPC (Kind 3): one of the scene's event NPCs in slots 0..100 with
// target id 1500 + slot. It stands, wanders in a rectangle or walks a path
// with pauses, can be frozen, walked, moved, hidden and shown for a time, and
// marks the cells it stands on as blocked for the player's path finding.
class TMapNpc : public THuman {
 public:
  explicit TMapNpc(int32_t targetId);
  ~TMapNpc() override;
  // Moving keeps the item object with the moved-to NPC.
  TMapNpc(TMapNpc&&) noexcept;

  // THuman::SetupFromNpcRecord, keeping the id and the record's figure word.
  void SetupFromNpcRecord(uint32_t npcId);
  // Frames of the idle action for the facing; 1 until the figure sets land.
  int32_t IdleFrameCount() const { return 1; }
  // Copies what the event manager placed (position, route, wander rectangle,
  // path, presence, the item shown in the NPC's place) into the actor's own
  // route, movement and item-object fields.
  void AdoptPlacement();

  void Freeze() { Frozen = 1; }
  void Unfreeze() { Frozen = 0; }
  void SetEventHold() { EventBusy = 1; }
  void ClearEventHold() { EventBusy = 0; }

  void Step() override;
  // Presence, the scene rules, then the figure (or item picture) and sign.
  void StepAndDraw();
  void WalkTo(int32_t x, int32_t y, uint8_t speedCode);
  void MoveTo(int32_t x, int32_t y);
  void StartTimedState(uint32_t ms);  // hide
  void StartTimedShow(uint32_t ms);
  void Reappear();
  void Vanish();
  void SetBlockCells() { MarkCells(true); }
  void ClearBlockCells() { MarkCells(false); }
  void RandomizeWanderPoints();
  void ReversePath();
  void DrawSign();

  // --- Route ----------------------------------------------------------------
  uint8_t RouteKind = 0;  // 1 stands, 3 wanders, 4 path, 5/6 server path
  uint8_t RouteEnd = 0;   // kind 4: 2 reverse, 3 restart, else stop
  uint16_t RoutePause = 0;
  double PauseStart = 0;  // 0: no pause running
  int32_t WanderX = 0;
  int32_t WanderY = 0;
  int32_t WanderWidth = 0;
  int32_t WanderHeight = 0;
  uint16_t EventWord1 = 0;  // both nonzero: never pauses
  uint16_t EventWord2 = 0;
  uint8_t DrawAsObject = 0;
  uint16_t ObjectItemId = 0;
  uint8_t Frozen = 0;
  uint8_t SignNumber = 0;
  uint8_t AttrType = 0;  // NPC record byte 57 (10: listed NPC)
  // The item picture drawn and clicked in place of the figure.
  std::unique_ptr<TGdItemNpc> ItemNpc;

  // --- What the event manager writes while placing a scene ------------------
  uint32_t Id = 0;  // the NPC id
  uint16_t Picture = 0;
  int32_t X = 0;  // map pixels
  int32_t Y = 0;
  int32_t TargetX = 0;  // the walk target
  int32_t TargetY = 0;
  uint8_t State = 0;  // presence 1..4
  uint8_t MoveMode = 0;
  uint8_t TalkFacing = 0;
  uint32_t FirstPointValue = 0;
  uint32_t ApproachWidth = 0;
  uint32_t ApproachHeight = 0;
  uint8_t PresentByte = 0;  // non-zero: the item PresentWord shows at the NPC
  uint16_t PresentWord = 0;
  uint8_t Facing = 0;
  int32_t Frame = 0;
  uint8_t LookByte = 0;
  // Path points 1..PathLength with their values (at most 70).
  static constexpr int32_t kMaxPath = 70;
  int32_t PathLength = 0;
  std::array<int32_t, kMaxPath + 1> PathX{};
  std::array<int32_t, kMaxPath + 1> PathY{};
  std::array<uint32_t, kMaxPath + 1> PathValue{};
  int32_t RoamLeft = 0;
  int32_t RoamTop = 0;
  int32_t RoamWidth = 0;
  int32_t RoamHeight = 0;
  // The two hold flags: the first stops its movement, the second marks it
  // talking.
  uint8_t HoldMove = 0;
  uint8_t HoldTalk = 0;
  uint32_t LastTriggerTick = 0;  // when an approach last started its event

 private:
  void MarkCells(bool block);
  bool HiddenBySceneRule() const;
};

// What map NPCs ask of other subsystems; each slot's neutral answer is
// noted beside it.
struct TMapNpcLinks {
  // The event manager: the NPC's event record has a blocking-exempt value;
  // neutral: false.
  std::function<bool(const TMapNpc&)> BlockExempt;
  // The event manager's scripted walk for this NPC: true when it moved the
  // NPC itself (the route step is then skipped); neutral: false.
  std::function<bool(TMapNpc&)> ScriptedStep;
  // The event manager's current talk NPC; neutral: false.
  std::function<bool(const TMapNpc&)> IsTalkNpc;
  // Battle shown (neutral: false), the guild manager's map and state
  // (neutral: 0), the battle royale runs (neutral: false).
  std::function<bool()> BattleShown;
  std::function<uint16_t()> GuildMap;
  std::function<uint8_t()> GuildState;
  std::function<bool()> RoyaleRunning;
  // Where a flat screen point is seen in the slanted view; neutral: the
  // point itself.
  std::function<TPoint(TPoint)> SlantedViewPoint;
  // A click on the item picture of map NPC 1..100: the actor set selects
  // it and acts on the click; neutral: nothing.
  std::function<void(TMapNpc& npc, int32_t index)> ClickItemNpc;
  // The map NPCs the actor set walks (the event manager's count, within the
  // table); neutral: all of them.
  std::function<int32_t()> LoopCount;
  // Replaces the figure drawing (tests); neutral: figure::Draw.
  std::function<void(THuman&, uint8_t, uint8_t, int32_t, int32_t)> DrawFigure;
  // Message 22/3 for NPC 38010: the actor set's point light at a map point;
  // neutral: nothing.
  std::function<void(int32_t picture, int32_t x, int32_t y)> StartPointLight;
  // Message 22/9, after the NPC's emote: the event manager releases the NPC
  // of that slot; neutral: nothing.
  std::function<void(uint16_t slot)> ReleaseEventNpc;
  // Installed expansions A..D and their names (the missing-expansion text
  // on the timed message box).
  std::array<bool, 4> ExpansionInstalled{true, true, true, true};
  std::array<std::string, 3> ExpansionNames{"A", "B", "C"};
};
TMapNpcLinks& MapNpcLinks();
// The expansion-message flag: cleared on scene change and world entry.
extern bool ExpansionMessageShown;

// The map NPC actors 0..100 (0 the placeholder with target id 1500) and the
// indexes of those whose NPC kind is 10 (at most 100). The event manager
// fills both and empties them with the scene.
inline constexpr int32_t kMapNpcBase = 1500;
inline constexpr size_t kMaxMapNpcs = 100;
extern std::array<std::unique_ptr<TMapNpc>, kMaxMapNpcs + 1> MapNpcs;
extern std::vector<uint16_t> Kind10Npcs;

// Frees every map NPC and empties the kind-10 list.
void ClearMapNpcs();
