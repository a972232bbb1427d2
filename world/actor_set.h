#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "actors/light.h"
#include "world/city_pass.h"
#include "world/house_pass.h"

class THuman;
class TPlayers;

// What a target id stands for: Kind 1 local player, 2 player slot, 3 map NPC,
// 4 pet, 5 ground object, 17 tile overlay, 19 vehicle, 20 camp, 33/34 siege
// figures, 0 none.
struct TTargetRecord {
  uint8_t Active = 0;
  int32_t Id = -1;
  int32_t Index = 0;
  uint8_t Kind = 0;
};

// One drawable of the scene in the depth list: Id is the object's number in
// its own table (the owner's slot + 10 for the pet of another player).
struct TDepthEntry {
  uint32_t Id = 0;
  uint8_t Kind = 0;
  int32_t Key = 0;
};

// Depth kinds.
enum : uint8_t {
  kDepthLocal = 1,
  kDepthPlayer = 2,
  kDepthNpc = 3,
  kDepthPet = 4,
  kDepthGroundObj = 5,
  kDepthOverlay = 17,
  kDepthFurniture = 18,
  kDepthVehicle = 19,
  kDepthCamp = 20,
  kDepthGroundItem = 21,
};

inline constexpr size_t kDepthListSize = 6164;  // entries 1..6163 usable
inline constexpr int32_t kMaxVehicles = 50;
inline constexpr int32_t kMaxCamps = 300;
inline constexpr int32_t kMaxGroundItems = 255;

// Sets Active, Kind and Index of the record for a target id (the id is
// stored too). A negative id or an id of no actor leaves Index unchanged.
void DecodeTarget(int32_t id, TTargetRecord& rec);

// The actor set: player slots 1..1500 of PlayersArray with their counters,
// the hovered and selected targets, world clicks, the per-frame actor update
// and the depth list of the scene pass (world/scene_pass.h).
class THumManage {
 public:
  // Looks up (and loads where needed) the shared pictures when the picture
  // database exists, and starts the camp light at the local player.
  THumManage();
  ~THumManage();
  THumManage(const THumManage&) = delete;
  THumManage& operator=(const THumManage&) = delete;

  // --- Player slots ------------------------------------------------------------
  // The slot holding this id, else the first empty slot; 0 when all are taken.
  // Searches all 1500 slots.
  int32_t FindPlayerSlot(uint32_t id) const;
  // The slot 1..HighestSlot holding this id; 0 when none. Answered from the
  // id index: every movement message asks, up to 50 a frame.
  int32_t PlayerSlotById(uint32_t id) const;
  // The same answer by reading the slots one by one.
  int32_t ScanPlayerSlotById(uint32_t id) const;
  // A player of the world list comes into view.
  void AddPlayerFromWorld(uint32_t id);
  void RemovePlayer(uint32_t id);
  // The occupied slot's player takes this id (the index follows).
  void SetSlotId(int32_t slot, uint32_t id);
  // Builds the id index anew from the slots (for slots filled by hand).
  void ReindexPlayers();
  // The highest occupied slot of 1..1500, searched from the top; 0 when
  // none.
  void UpdateHighestSlot();
  // Frees every player of slots 1..1500 and forgets their ids; the count and
  // the highest slot become 0.
  void FreeAllPlayers();
  // Scene change and return to server selection: FreeAllPlayers, then both
  // targets and SceneReady are cleared.
  void ClearPlayers();

  // --- Targets and world clicks --------------------------------------------------
  void SetHoverTarget(int32_t id) { DecodeTarget(id, HoverTarget); }
  void SetSelectedTarget(int32_t id) { DecodeTarget(id, SelectedTarget); }
  void ClickHovered();
  // A right press on the map: the hovered actor becomes the selection and
  // gets its menu (actor_menu.cpp).
  void RightClickActor();
  void OpenActorMenu(THuman& Actor);
  void DblClickHovered();

  // World entry: the furniture display list is emptied. Scene change: the
  // local player's draw offset is reset, HighestSlot recomputed and the
  // light list emptied (the map's number and name are set by the caller).
  void EnterWorld();
  void SceneChanged();

  // The shared pictures; nothing without a picture database.
  void LoadPictures();

  // --- Scene marks (world/scene_marks.cpp) --------------------------------------------
  // Numbered light 10016 at a map point, drawn by PointLightTick until it
  // has played once.
  void StartPointLight(int32_t x, int32_t y);
  void PointLightTick();
  // Message 23/54: two lights at each whole 4-byte point of the body;
  // fewer than four bytes do nothing.
  static void RecvBursts(std::string_view payload);
  void AddBursts(int32_t x, int32_t y);
  void DrawBursts();
  void ClearBursts();
  // The camp light at the local player while its CampLightOn is set.
  void DrawCampLight();

  // --- The two bottom lines (world/bottom_lines.cpp) -------------------------------------
  // The server name, the kept map name and the player's coordinates
  // right-aligned against (screen width - 10, screen height - 75), and the
  // server and map names at the main button bar.
  void DrawMapCoordinates();
  void DrawMapName();

  // --- Per frame -------------------------------------------------------------------
  void UpdateActors();
  // The map NPCs of one band (numbers 1..100, ended by the first 0) stepped
  // and drawn from the top of the map down; in the slanted view of the robot
  // style each is scaled for its depth. A bad number, a view depth of 0 or a
  // scale above a byte ends the pass (scene_pass.cpp).
  void DrawMapNpcPass(const std::array<uint8_t, 100>& list);

  // --- Player state messages (world/player_state_messages.cpp) ---------------------
  // Payloads from the minor on; they reach the players through the globals,
  // so they work before the set exists. A list cut inside an entry raises
  // net::RangeError after the whole entries took effect.
  static void RecvEmoticon(std::string_view payload);     // 32/1
  static void RecvPoseList(std::string_view payload);     // 32/2
  static void RecvLevelUp(std::string_view payload);      // 5/10
  static void RecvPlayerLevel(std::string_view payload);  // 5/18
  static void RecvPlayerJob(std::string_view payload);    // 5/23
  // The item counters of the local player's bag slots 1..50.
  static void RecvVehicleFuel(std::string_view payload);      // 15/14
  static void RecvChargeValue(std::string_view payload);      // 15/29
  static void RecvSetItemValue(std::string_view payload);     // 15/30
  static void RecvSingleItemValue(std::string_view payload);  // 15/31
  static void RecvKindItemValue(std::string_view payload);    // 15/35

  int32_t PlayerCount = 0;
  int32_t HighestSlot = 0;
  // Character id to the lowest slot holding it; an entry whose slot no longer
  // holds the id is stale and answers 0.
  std::unordered_map<uint32_t, int32_t> SlotById;
  int32_t LocalDrawOffset = 0;
  TTargetRecord HoverTarget;
  TTargetRecord SelectedTarget;
  // The map NPC (slot 1..100) the player last targeted, 0 none; the end of
  // an event compares it with the current partner and forgets it.
  uint16_t LastTargetNpc = 0;
  std::array<TDepthEntry, kDepthListSize> DepthList{};  // 1..DepthCount
  uint16_t DepthCount = 0;
  std::array<TCityEntry, kCityListSize> CityList{};  // 1..CityCount, city maps
  int32_t CityCount = 0;
  THouseActors House;  // house floors
  uint8_t SceneReady = 0;
  std::string MapName;
  // Map numbers run to 65535 (houses are 63501 and up): kept unsigned so it
  // compares equal with the local player's map.
  uint16_t MapNumber = 0;
  uint8_t ShowCityActors = 1;
  uint8_t ShowCastleActors = 1;

  // --- Pictures read by the actor drawing (-1 when absent) ------------------------
  int32_t HumPicture = -1;
  std::array<int32_t, 5> HeadPictures{-1, -1, -1, -1, -1};                    // 1..4
  std::array<int32_t, 8> FacePictures{-1, -1, -1, -1, -1, -1, -1, -1};        // 1..7
  std::array<int32_t, 8> SecondFacePictures{-1, -1, -1, -1, -1, -1, -1, -1};  // 1..7
  int32_t ShadowPicture = -1;
  int32_t MonsterShadowPicture = -1;
  int32_t RobotShadowPicture = -1;
  int32_t Shadow3Picture = -1;
  int32_t KillCountPicture = -1;
  int32_t DeadManPicture = -1;
  int32_t BannerPicture = -1;
  uint16_t BannerWidth = 0;
  uint16_t BannerFrameHeight = 0;  // six frames stacked
  int32_t FanPicture = -1;
  uint16_t FanWidth = 0;
  uint16_t FanHeight = 0;
  int32_t GuestWarPicture = -1;

  // --- Lights -------------------------------------------------------------------
  // The light at a map point (22/3 for NPC 38010) until it has played.
  uint8_t PointLightOn = 0;
  uint32_t PointLightStart = 0;
  int32_t PointLightX = 0;
  int32_t PointLightY = 0;
  std::unique_ptr<TLight> PointLight;
  // The bursts of 23/54: each light at its map point (GroundX, GroundY);
  // light 10248 starts again around its point while its counter is above 76.
  struct TBurst {
    std::unique_ptr<TLight> Light;
    int32_t Counter = 0;
  };
  std::vector<TBurst> BurstLights;
  TLight CampLight;
  std::unique_ptr<TLight> SecondPlayerLight;       // made on demand by the players
  std::vector<std::unique_ptr<TLight>> LightList;  // emptied at each scene change

  // Flat furniture pieces drawn first in a house: layout records in slots
  // 1..130 (0 empty), FurnitureShownCount of them in use.
  uint8_t FurnitureShownCount = 0;
  std::array<uint16_t, 131> FurnitureShown{};

  // Scratch figure for positions (target id -1).
  std::unique_ptr<THuman> ProbeHuman;
};

extern THumManage* HumManage;

// The step of the player whose vehicle the local player rides: false when
// that player is not in a slot or is not in a vehicle.
bool RideHostStep(uint32_t hostId, int32_t& stepX, int32_t& stepY);

// The highlight flags of the map NPCs the loops cover.
void ClearMapNpcHighlights();
// The Clicked marks of the parked vehicles and of the camps go.
void ClearVehicleAndCampHighlights();

// The map NPCs the loops cover: the event manager's NPC count clamped to
// 0..100.
int32_t MapNpcLoopCount();

// Services of subsystems not built yet. Empty hooks answer neutrally (noted
// beside them).
struct TActorSetLinks {
  // --- State of other subsystems ---------------------------------------------------
  std::function<int32_t()> EventNpcCount;           // empty: 100
  std::function<bool()> MiniGameRunning;            // empty: false
  std::function<bool()> QuizWindowShown;            // empty: false
  std::function<bool()> InMiniGame1;                // empty: false
  std::function<uint8_t(int32_t npc)> NpcDrawMode;  // empty: 0

  // --- Per-frame update ---------------------------------------------------------------
  // Siege figures A, B and C with their walking targets by map (empty: none).
  std::function<void(uint16_t map)> UpdateSiegeFigures;

  // --- Right-click menu (actor_menu.cpp) -------------------------------------------------
  // The main window's player popup opens on a target id with a menu kind at
  // a screen point. Empty: nothing.
  std::function<void(uint32_t targetId, uint8_t kind, int32_t x, int32_t y)> OpenPlayerPopup;
  std::function<bool()> InCastleWar;  // empty: false
  // The mouse-timing object's held byte is cleared. Empty: nothing.
  std::function<void()> ClearMouseHeld;
  // Figure 0..2 of the join-war window. Empty: none.
  std::function<THuman*(int32_t figure)> JoinWarFigure;
};

TActorSetLinks& ActorSetLinks();
void ResetActorSetLinks();
