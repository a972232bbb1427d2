#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// One scene's event file (format 116) as read, before it becomes the runtime
// objects: the placed NPCs, doors, mines and goods, the events with their
// conditions and results, battles, conveyances, interaction menus and groups.
// Every record sits at the slot its file record names; slot 0 of each array
// starts as an empty record.

inline constexpr uint16_t kEventFileVersion = 116;

// The head shared by NPC, door, mine, goods and battle records.
struct TEveVender {
  uint16_t Slot = 0;
  std::string Label;  // 20 bytes as written
  uint8_t Flags = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t EventCount = 0;            // 0..10
  std::array<uint8_t, 11> Events{};  // 1..EventCount: Eve slots
  uint8_t ExtraCount = 0;            // 0..10
  std::array<uint8_t, 11> Extras{};  // 1..ExtraCount
  uint8_t SignNumber = 0;
};

struct TEvePathPoint {
  int32_t X = 0;
  int32_t Y = 0;
  uint32_t Value = 0;
};

using TParamNode = std::array<uint8_t, 92>;

struct TGy_Npc : TEveVender {
  uint32_t NpcId = 0;
  uint8_t Facing = 5;
  uint8_t ByteA = 0;
  uint16_t WordB = 0;
  uint8_t MoveMode = 1;
  uint8_t TalkFacing = 1;
  uint8_t PointCount = 0;                  // 0..50
  std::array<TEvePathPoint, 51> Points{};  // 1..PointCount
  uint8_t Speed = 2;
  uint8_t ByteC = 1;
  uint32_t AreaWidth = 0;
  uint32_t AreaHeight = 0;
  uint16_t WordD = 10;
  uint8_t BuyFlags = 0;
  uint8_t NodeCount = 0;
  std::array<TParamNode, 11> Nodes{};  // by node slot 0..10
  uint16_t WordE = 0;
  uint16_t WordF = 255;
  uint32_t ValueG = 0;
};

struct TGY_Door : TEveVender {
  int32_t X2 = 0;
  int32_t Y2 = 0;
  uint8_t LightKind = 3;
  int32_t LightOffsetX = 0;
  int32_t LightOffsetY = 0;
  uint16_t DoorWord = 0;
};

struct TGY_Mine : TEveVender {
  int32_t X2 = 0;
  int32_t Y2 = 0;
  uint8_t MineKind = 1;
  uint8_t MineByte = 33;
};

struct TGY_Goods : TEveVender {
  uint32_t GoodsId = 0;
  uint16_t GoodsWord = 60;
  uint8_t GoodsByte = 0;
  uint32_t GoodsValue = 0;
};

struct TBattle : TEveVender {
  uint8_t MusicKind = 1;
  uint16_t WordB = 0;
  uint8_t ByteC = 0;
  uint8_t ByteD = 0;
  uint32_t ValueE = 0;
  uint8_t ByteF = 0;
  uint16_t WordG = 0;
  uint8_t EnemyCountA = 0;  // no enemy lists in the file
  uint8_t EnemyCountB = 0;
};

// The 22-byte body of a condition or a result.
struct TResultData {
  uint8_t Ord = 0;
  uint8_t Category = 0;
  uint16_t A = 0;
  uint16_t B = 0;
  uint16_t C = 0;
  uint8_t D = 0;
  int32_t E = 0;
  uint8_t Link = 0;
  uint32_t F = 0;
  std::array<uint8_t, 22> Raw{};  // the body as stored
};

// The fields of a 22-byte body.
TResultData ResultDataFrom(const uint8_t* bytes);

struct TCdnData {
  TResultData Body;
  uint8_t ResultCount = 0;           // 0..30
  std::vector<TResultData> Results;  // 0..ResultCount, 0 empty
};

struct TEveData {
  uint16_t Slot = 0;
  uint8_t Flags = 0;
  std::string Label;
  uint8_t ConditionCount = 0;        // 0..30
  std::vector<TCdnData> Conditions;  // 0..ConditionCount, 0 empty
};

struct TInteractEntry {
  uint8_t Unused = 0;
  uint16_t Value = 0;
  uint8_t ContentKind = 0;
  uint8_t EntryKind = 0;
};

struct TInteract {
  uint16_t Slot = 0;
  std::string Label;
  uint8_t Kind = 0;
  uint16_t Word = 0;
  uint8_t EntryCount = 0;                    // 0..10
  std::array<TInteractEntry, 11> Entries{};  // 1..EntryCount
};

struct TConvey {
  uint16_t Slot = 0;
  std::string Label;
  uint16_t TargetScene = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint8_t Facing = 5;
  uint16_t Word = 0;
};

struct TGroupItem {
  uint16_t Value = 0;
  uint8_t Weight = 0;
};

struct TGroup {
  uint16_t Slot = 0;
  std::string Label;
  uint8_t ByteA = 0;
  uint16_t WordB = 0;
  uint8_t ByteC = 0;
  uint8_t ByteD = 0;
  uint16_t ItemCount = 0;              // 0..30
  std::array<TGroupItem, 31> Items{};  // 1..ItemCount
};

// A section's records by slot 0..Highest, with the count the file gave.
template <typename T, uint16_t Highest>
struct TSectionSlots {
  static constexpr uint16_t kHighest = Highest;
  uint16_t Count = 0;
  std::vector<std::unique_ptr<T>> Slots;  // Highest + 1 entries, null when unused
  TSectionSlots() : Slots(Highest + 1) { Slots[0] = std::make_unique<T>(); }
};

struct TGY_Scene {
  uint16_t HeadWord = 0;
  uint16_t Version = 0;
  TSectionSlots<TGy_Npc, 100> Npcs;
  TSectionSlots<TGY_Door, 300> Doors;
  TSectionSlots<TGY_Mine, 30> Mines;
  TSectionSlots<TGY_Goods, 255> Goods;
  TSectionSlots<TEveData, 150> Eves;
  TSectionSlots<TGroup, 300> Groups;
  TSectionSlots<TConvey, 300> Conveys;
  TSectionSlots<TInteract, 50> Interacts;
  TSectionSlots<TBattle, 100> Battles;
  TSectionSlots<TEveData, 50> LeadEves;
  TSectionSlots<TGroup, 300> LeadGroups;
};

// Reads one event file. On a failure it shows the reader's message boxes
// (the version or format message, then "讀檔失敗!!!" and the label reached)
// and answers null; nothing of a partly read file is kept.
std::unique_ptr<TGY_Scene> ReadEventFile(std::span<const uint8_t> bytes);
