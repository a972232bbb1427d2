#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "features/events/event_file.h"

// The runtime event objects of the loaded scene. The manager's tables own
// every object; objects refer to each other by number only (events by their
// Eve slot, fights by their fight number), so nothing is freed twice.

struct TLogic {
  uint8_t Ord = 0;
  uint8_t Kind = 0;
  int16_t SubKind = 0;
  uint8_t Mode = 0;
  uint32_t Value = 0;
  uint8_t GroupHead = 0;
};

struct TWinCondition : TLogic {
  uint32_t Extra = 0;
};

struct TResult {
  int16_t Link = 0;
  uint8_t Ord = 0;
  uint8_t Kind = 0;
  uint8_t Mode = 0;
  int16_t X = 0;
  int16_t Y = 0;
  int32_t Z = 0;
  int16_t W = 0;  // for kind 3: the fight number
  uint8_t Q = 0;
};

struct TCondition : TLogic {
  uint8_t Operand = 0;
  uint8_t GroupOrd = 0;
  std::vector<TResult> Results;  // 0..ResultCount, 0 empty
  uint8_t ResultCount = 0;
  int16_t W = 0;
  std::array<uint32_t, 3> Packed{};
  uint16_t PackedTail = 0;
};

struct TEvent {
  int16_t Slot = 0;
  std::array<uint8_t, 4> Flags{};
  std::vector<TCondition> Conditions;  // 0..ConditionCount, 0 empty
  uint8_t ConditionCount = 0;
  TEvent() : Conditions(1) { Conditions[0].Results.resize(1); }
};

struct TEnemy {
  uint32_t NpcId = 0;
};

struct TFightEvent {
  std::vector<TWinCondition> Conditions;  // 0..ConditionCount
  uint8_t ConditionCount = 0;
  TFightEvent() : Conditions(1) {}
};

struct TFight {
  int16_t Slot = 0;  // the fight number
  uint8_t Flag1 = 1;
  uint8_t MusicKind = 0;
  uint8_t Flag2 = 1;
  std::array<TEnemy, 21> EnemiesA{};
  uint8_t EnemyCountA = 0;
  std::array<TEnemy, 21> EnemiesB{};
  uint8_t EnemyCountB = 0;
  std::vector<TFightEvent> FightEvents;  // 0..FightEventCount
  uint8_t FightEventCount = 0;
  uint8_t ByteC = 0;
  TFight() : FightEvents(1) {}
};

struct TRect32 {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

struct TRole {
  int16_t Slot = 0;
  uint32_t NpcId = 0;
  uint8_t EventCount = 0;
  std::array<uint8_t, 10> Events{};  // Eve slots, 0-based
  int32_t CellX = 0;
  int32_t CellY = 0;
  int32_t CellWidth = 3;
  int32_t CellHeight = 4;
  int32_t PrevCellX = 0;
  int32_t PrevCellY = 0;
  int32_t X = 0;  // pixels, as in the file
  int32_t Y = 0;
  uint8_t FirstPresence = 0;  // exactly one of the two is set
  uint8_t SecondPresence = 0;
  uint8_t SecondNpcFlag = 0;
  uint8_t MoveMode = 0;  // runtime: 1 stand, 3 wander, 4 path, 5, 6
  uint8_t PointCount = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  std::array<int32_t, 51> PointX{};  // 1..PointCount
  std::array<int32_t, 51> PointY{};
  std::array<uint32_t, 51> PointValue{};  // modes 4 and 6
  TRect32 Wander;
  TRect32 ChaseRect;    // 0 after loading
  TRect32 TriggerRect;  // 0 after loading
  uint8_t TalkFacing = 1;
  uint8_t Facing = 0;
  uint8_t Speed = 2;
  uint8_t Speed2 = 2;
  uint32_t FirstPointValue = 0;
  uint32_t ApproachWidth = 0;
  uint32_t ApproachHeight = 0;
  uint8_t BuyKindCount = 0;
  std::array<uint8_t, 256> BuyKinds{};  // 1..BuyKindCount
  uint8_t ExtraCount = 0;
  std::array<uint8_t, 11> Extras{};    // 1..10
  std::array<TParamNode, 11> Nodes{};  // 1..10
  uint8_t NodeCount = 0;
  uint16_t WordE = 0;
  uint16_t WordF = 0;
  uint32_t ValueG = 0;
  uint8_t SignNumber = 0;
  uint8_t PresentByte = 0;
  uint16_t PresentWord = 0;
};

struct TZone {
  int16_t Slot = 0;
  uint8_t EventCount = 0;
  int32_t X = 0;  // pixels
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t SignNumber = 0;
};

struct TDoor : TZone {
  std::array<uint8_t, 10> Events{};
  int16_t DoorWord = 0;
  uint8_t LightKind = 0;  // 0 none, 1 large, 2 small
  uint16_t LightX = 0;
  uint16_t LightY = 0;
};

struct TMine : TZone {
  uint8_t MineKind = 0;
  uint8_t MineByte = 0;
  std::array<uint8_t, 10> Events{};
};

struct TGoods {
  int16_t Slot = 0;
  uint32_t GoodsId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t GoodsWord = 0;
  uint8_t GoodsFlag = 0;
  uint32_t GoodsValue = 0;
  uint8_t SignNumber = 0;
};

struct TSurfaceEntry {
  int16_t Value = 0;
  uint8_t ContentKind = 0;
  uint8_t EntryKind = 0;
  uint8_t Shown = 0;
};

// The interaction menu.
struct TSurface {
  std::array<TSurfaceEntry, 11> Entries{};  // 1..EntryCount
  uint8_t EntryCount = 0;
  int16_t Slot = 0;
  uint16_t Word = 0;
  uint8_t FirstChoice = 0;
  uint8_t ChoiceCount = 0;
  uint8_t MenuKind = 0;  // 0, 1 or 3
};

struct TConveyEntry {
  uint16_t TargetScene = 0;
  uint16_t TargetScene2 = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint8_t Facing = 0;  // 0..7
  uint16_t Word = 0;
};

struct TGroupEntry {
  uint16_t WordB = 0;
  uint8_t ByteC = 0;
  uint8_t ByteA = 0;
  std::array<uint8_t, 32> Values{};  // 1..31
  uint8_t ItemCount = 0;
  std::array<uint8_t, 32> Weights{};  // 1..31
};

// A value of the file that does not fit the runtime geometry.
struct EventConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The runtime tables of one scene. Entry 0 of every object table is the empty
// placeholder; counts are the sizes minus one. Roles, events, goods, fights
// and lead events are packed in ascending file-slot order; doors, mines and
// menus stay at their file slot (the count is then the highest slot used).
struct TEventTables {
  std::vector<TRole> Roles;
  std::vector<TEvent> Events;
  std::array<uint16_t, 151> EventIndexOfSlot{};  // file Eve slot -> runtime index
  std::vector<TDoor> Doors;
  std::vector<TMine> Mines;
  std::vector<TGoods> Goods;
  std::vector<TSurface> Menus;
  std::vector<TFight> Fights;
  std::vector<TEvent> LeadEvents;
  std::array<TConveyEntry, 301> Conveys{};
  uint16_t ConveyCount = 0;
  std::array<TGroupEntry, 301> Groups{};
  uint16_t GroupCount = 0;
  std::array<TGroupEntry, 51> LeadGroups{};
  uint16_t LeadGroupCount = 0;

  TEventTables() { Clear(); }
  // Back to the placeholders only.
  void Clear();

  uint16_t RoleCount() const { return uint16_t(Roles.size() - 1); }
  uint16_t EventCount() const { return uint16_t(Events.size() - 1); }
  uint16_t DoorCount() const { return uint16_t(Doors.size() - 1); }
  uint16_t MineCount() const { return uint16_t(Mines.size() - 1); }
  uint16_t GoodsCount() const { return uint16_t(Goods.size() - 1); }
  uint16_t MenuCount() const { return uint16_t(Menus.size() - 1); }
  uint16_t FightCount() const { return uint16_t(Fights.size() - 1); }
  uint16_t LeadEventCount() const { return uint16_t(LeadEvents.size() - 1); }
  // The fight whose number is Number, or the empty fight 0.
  const TFight& FightByNumber(int32_t number) const;
};

// Whether the mark table counts a mark (conditions and results of category
// 5 read it); null answers no.
using CountedMarkTest = std::function<bool(uint16_t markId)>;

// Facing 1..8 of event data to the runtime facing; 0 for any other value.
uint8_t MapEventFacing(uint8_t facing);
// The mapped sub-kind of condition code 8 and result code 9; 0 outside 1..38.
uint16_t MapEventSubKind(uint16_t a);

void ConvertNpc(const TGy_Npc& npc, TRole& role);
void ConvertDoor(const TGY_Door& door, TDoor& out);
void ConvertMine(const TGY_Mine& mine, TMine& out);
void ConvertCondition(const TResultData& body, TCondition& out, const CountedMarkTest& counted);
void ConvertResult(const TResultData& body, TResult& out, const CountedMarkTest& counted);
void ConvertEvent(const TEveData& eve, TEvent& out, const CountedMarkTest& counted);

// Converts a whole scene into Tables (cleared first), in the loader's order.
// Throws EventConvertError for geometry that does not fit; Tables is then
// left cleared. OnDoor runs for each converted door (the way mark).
void ConvertScene(const TGY_Scene& scene, TEventTables& tables, const CountedMarkTest& counted,
                  const std::function<void(const TDoor&)>& onDoor = {});
