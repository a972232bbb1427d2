#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// Writers of the event archive "Data\Eve.Emg" and of the per-scene event files
// it holds (format 116). Records are given as plain structs; counts are
// written from the lists unless an override (>= 0) makes the file lie, and
// slots are written as given, so one writer serves the faulty files too.
namespace fixtures {

struct EventHeadRecord {
  std::string Label;  // 20 bytes, zero-padded
  uint8_t Flags = 0;
  int32_t X = 0;
  int32_t Y = 0;
  std::vector<uint8_t> Events;
  std::vector<uint8_t> Extras;
  uint8_t SignNumber = 0;
  int32_t EventCountOverride = -1;
  int32_t ExtraCountOverride = -1;
};

struct EventPoint {
  int32_t X = 0;
  int32_t Y = 0;
  uint32_t Value = 0;
};

struct EventNpcRecord {
  uint16_t Slot = 1;
  EventHeadRecord Head;
  uint32_t NpcId = 0;
  uint8_t Facing = 5;
  uint8_t ByteA = 0;
  uint16_t WordB = 0;
  uint8_t MoveMode = 1;
  uint8_t TalkFacing = 1;
  std::vector<EventPoint> Points;
  int32_t PointCountOverride = -1;
  uint8_t Speed = 2;
  uint8_t ByteC = 1;
  uint32_t AreaWidth = 0;
  uint32_t AreaHeight = 0;
  uint16_t WordD = 10;
  uint8_t BuyFlags = 0;
  std::vector<Bytes> Nodes;  // each padded or cut to 92 bytes; byte 0 the node slot
  uint16_t WordE = 0;
  uint16_t WordF = 255;
  uint32_t ValueG = 0;
};

struct EventDoorRecord {
  uint16_t Slot = 1;
  EventHeadRecord Head;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  uint8_t LightKind = 3;
  int32_t LightOffsetX = 0;
  int32_t LightOffsetY = 0;
  uint16_t DoorWord = 0;
};

struct EventMineRecord {
  uint16_t Slot = 1;
  EventHeadRecord Head;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  uint8_t MineKind = 1;
  uint8_t MineByte = 33;
};

struct EventGoodsRecord {
  uint16_t Slot = 1;
  EventHeadRecord Head;
  uint32_t GoodsId = 0;
  uint16_t GoodsWord = 60;
  uint8_t GoodsByte = 0;
  uint32_t GoodsValue = 0;
};

struct EventBattleRecord {
  uint16_t Slot = 1;
  EventHeadRecord Head;
  uint8_t MusicKind = 1;
  uint16_t WordB = 0;
  uint8_t ByteC = 0;
  uint8_t ByteD = 0;
  uint32_t ValueE = 0;
  uint8_t ByteF = 0;
  uint16_t WordG = 0;
};

// The 22-byte condition or result body.
struct EventBody {
  uint8_t Ord = 0;
  uint8_t Category = 0;
  uint16_t A = 0;
  uint16_t B = 0;
  uint16_t C = 0;
  uint8_t D = 0;
  int32_t E = 0;
  uint8_t Link = 0;
  uint32_t F = 0;
  std::array<uint8_t, 4> Tail{};
};
Bytes MakeEventBody(const EventBody& body);

struct EventCondition {
  EventBody Body;
  std::vector<EventBody> Results;
  int32_t ResultCountOverride = -1;
};

struct EventRecord {
  uint16_t Slot = 1;
  uint8_t Flags = 0;
  std::string Label;
  std::vector<EventCondition> Conditions;
  int32_t ConditionCountOverride = -1;
};

struct EventInteractEntry {
  uint8_t Unused = 0;
  uint16_t Value = 0;
  uint8_t ContentKind = 1;
  uint8_t EntryKind = 1;
};

struct EventInteractRecord {
  uint16_t Slot = 1;
  std::string Label;
  uint8_t Kind = 1;
  uint16_t Word = 0;
  std::vector<EventInteractEntry> Entries;
};

struct EventConveyRecord {
  uint16_t Slot = 1;
  std::string Label;
  uint16_t TargetScene = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint8_t Facing = 5;
  uint16_t Word = 0;
};

struct EventGroupItem {
  uint16_t Value = 0;
  uint8_t Weight = 0;
};

struct EventGroupRecord {
  uint16_t Slot = 1;
  std::string Label;
  uint8_t ByteA = 0;
  uint16_t WordB = 0;
  uint8_t ByteC = 0;
  uint8_t ByteD = 0;
  std::vector<EventGroupItem> Items;
  int32_t ItemCountOverride = -1;
};

// The file order of the sections.
enum EventSection : size_t {
  SecNpc,
  SecDoor,
  SecMine,
  SecGoods,
  SecEve,
  SecGroup,
  SecConvey,
  SecInteract,
  SecBattle,
  SecLeadEve,
  SecLeadGroup,
  SecCount
};

struct EventFile {
  uint16_t HeadWord = 0;
  uint16_t Version = 116;
  std::vector<EventNpcRecord> Npcs;
  std::vector<EventDoorRecord> Doors;
  std::vector<EventMineRecord> Mines;
  std::vector<EventGoodsRecord> Goods;
  std::vector<EventRecord> Eves;
  std::vector<EventGroupRecord> Groups;
  std::vector<EventConveyRecord> Conveys;
  std::vector<EventInteractRecord> Interacts;
  std::vector<EventBattleRecord> Battles;
  std::vector<EventRecord> LeadEves;
  std::vector<EventGroupRecord> LeadGroups;
  // A section count that differs from its list (by EventSection).
  std::array<int32_t, SecCount> CountOverride{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

Bytes MakeEventFile(const EventFile& file);

struct EventArchiveEntry {
  uint16_t SceneId = 0;
  Bytes File;
  int64_t OffsetOverride = -1;  // written instead of the real offset
  int64_t SizeOverride = -1;
};

struct SceneInfoRecord {
  uint16_t SceneId = 0;
  uint8_t Kind = 0;
  std::string Name;  // up to 20 bytes
};

// The archive: 8 bytes, the count, the index, the files in order, then the
// scene-info table (at least its count).
Bytes MakeEventArchive(const std::vector<EventArchiveEntry>& entries,
                       const std::vector<SceneInfoRecord>& sceneInfo = {},
                       int64_t countOverride = -1);

// A small event file for a scene: two NPCs (ids 1001 and 1002 with table
// kind 10 in the sample NPC table is up to the caller), a door with a large
// light and one talk event.
EventFile SampleSceneEvents();
// Folder/Data/Eve.Emg with the sample scene under the given scene ids.
void WriteSampleEventArchive(const std::string& folder, const std::vector<uint16_t>& sceneIds);

}  // namespace fixtures
