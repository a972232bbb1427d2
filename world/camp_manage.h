#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "actors/human.h"

// Camps set up on the map (a home tent, a floating vessel): figures in the
// camp range of the actor set, labelled with their owner's name, entered
// by a click, taken back by their owner. Filled by the camp messages of
// major 65.

inline constexpr uint16_t kCampTent = 36003;
inline constexpr uint16_t kCampVessel = 36002;
inline constexpr int32_t kCampSlots = 300;
inline constexpr int32_t kCampTargetBase = 4959;  // target id = base + slot

class TGy_Camp : public THuman {
 public:
  explicit TGy_Camp(int32_t slot);
  // CharId holds the camp's item, OwnerId its owner, PosX/PosY its map point.
  uint16_t ItemId() const { return uint16_t(CharId); }
  uint8_t Design1 = 0;
  uint8_t Design2 = 0;
  int32_t Scale = 100;       // percent, while the local player flies
  uint32_t Height = 0;       // of the item's look, for the label
  int32_t BobDirection = 1;  // 1 down the screen, 2 up
  int32_t BobOffset = 0;     // 0..10
  uint32_t LastBobTick = 0;

  void Draw();
  void DrawLabel();
  // One float step every 100 ms, with the shadow under the vessel.
  void Bob();
};

// The label of a camp as DrawLabel writes it: empty Text draws nothing.
struct TCampLabel {
  std::string Text;
  int32_t X = 0;
  int32_t Y = 0;
  bool Large = false;  // 16-pixel font; else 12-pixel
  std::string Second;  // with the 16-pixel font, 16 pixels above the label
  int32_t SecondX = 0;
  int32_t SecondY = 0;
};
TCampLabel CampLabelOf(const TGy_Camp& camp);

class TGy_CampManage {
 public:
  TGy_CampManage() = default;
  TGy_CampManage(const TGy_CampManage&) = delete;
  TGy_CampManage& operator=(const TGy_CampManage&) = delete;

  std::array<std::unique_ptr<TGy_Camp>, kCampSlots + 1> Camps;  // 1..300
  uint16_t Count = 0;
  // The camp the last request 65/1 asked to open.
  uint32_t OpenOwnerId = 0;
  uint16_t OpenItemId = 0;
  uint8_t TakeBackSlot = 0;     // the inventory slot of request 65/2
  bool TakeBackNotice = false;  // armed by the item windows
  // The map and item remembered for the own tent and the own vessel.
  uint16_t TentMap = 0, TentItem = 0;
  uint16_t VesselMap = 0, VesselItem = 0;

  // The camp in a slot 1..300, nullptr when empty or out of range.
  TGy_Camp* Camp(int32_t slot) const;
  // Makes a camp in `slot` (0: the first free one); 0 when the slot is
  // taken or none is free, else the slot.
  int32_t AddCamp(uint32_t owner, uint16_t item, int32_t x, int32_t y, uint8_t design1,
                  uint8_t design2, int32_t slot = 0);
  void RemoveCamp(int32_t slot);
  int32_t FreeSlot(int32_t start = 0) const;
  int32_t SlotByOwner(uint32_t owner) const;
  int32_t SlotByOwnerAndItem(uint32_t owner, uint16_t item) const;
  void Clear();

  // Refuses for 2,000 ms while the local player fishes, collects or mines;
  // else keeps both and sends request 65/1.
  void RequestOpen(uint32_t OwnerId, uint16_t ItemId);
  // Keeps the inventory slot and sends request 65/2.
  void RequestTakeBack(uint8_t slot);
  // A click on a camp: the own vessel, on the map where it was set up and
  // while its item is in the bag, is taken back (65/2 with the bag slot).
  // True when it was.
  bool TakeBackByClick(int32_t slot);

  void RevAddCamp(std::string_view payload);
  void RevCampList(std::string_view payload);
  void RevRemoveCamp(std::string_view payload);
  void RevCampDesign(std::string_view payload);
};

extern TGy_CampManage* CampManage;

// The scene pass's view of the camps: a camp's depth key (false when it is
// not listed), its item (0 none), its drawing and its label.
bool CampDepthEntry(int32_t slot, int32_t& key);
uint32_t CampItemAt(int32_t slot);
void DrawCampAt(int32_t slot);
void DrawCampLabelAt(int32_t slot);

// Town objects: a list nothing in the client fills, emptied with the camps.
class TGdTownManage {
 public:
  int32_t Count = 0;
  void Clear() { Count = 0; }
};
extern TGdTownManage* TownManage;

// What the camps ask of subsystems not built yet; empty slots answer as
// noted.
struct TCampLinks {
  // The housing design window's look of a design byte of kind 1 or 2
  // (empty: 0).
  std::function<int32_t(uint8_t design, uint8_t kind)> DesignLook;
  // The settings' simplified player display is on (empty: false); the local
  // player hides names (empty: false); the map is a castle map (empty:
  // false).
  std::function<bool()> SimplifiedPlayers;
  std::function<bool()> NamesHidden;
  std::function<bool()> OnCastleMap;
  // In flight with the robot style, the player-information window's option
  // that shows every camp, not only the own one (empty: false).
  std::function<bool()> FlightShowsAllCamps;
  // The equipment, repair and pliers windows and the dragged item after the
  // own camp was set up (empty: nothing).
  std::function<void()> RefreshCampItemWindows;
};
TCampLinks& CampLinks();
