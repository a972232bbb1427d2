#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "actors/light.h"
#include "platform/rect.h"

class TGdStruct;
class TPubStruct;
struct TCityStructure;
struct TStructRec;

// The city the scene shows: the own city or one the player looks at. It
// keeps what the server reports about it (tasks, times, resources,
// counters, training, army, flags, ruin marks) and the request payload the
// composer appends to the city requests. One object for the whole run.

// One timed building task: 11 bytes, the same on the wire and in memory.
struct TStructTaskRec {
  uint16_t Kind = 0;  // 0: a free entry
  uint8_t Slot = 0;
  std::array<uint8_t, 8> Kept{};
};

// What the server said had passed of a task, and when it said so.
struct TStructTaskTime {
  int32_t Minutes = 0;
  double ReceivedAt = 0;  // FrameNow; 0 while no time was reported
};

// Where a removed building left its ruin.
struct TRuinMarkRec {
  uint8_t Active = 0;
  uint8_t CellX = 0;
  uint8_t CellY = 0;
  uint8_t Width = 0;
  uint8_t Depth = 0;
  int32_t Picture = -1;
  int32_t MapX = 0;
  int32_t MapY = 0;
  int32_t PicWidth = 0;
  int32_t HeightValue = 0;
  uint32_t Started = 0;  // FrameTime of the first drawing
};

class TStructManage {
 public:
  static constexpr int32_t kTasks = 10;
  static constexpr int32_t kRuins = 50;
  static constexpr int32_t kSlots = 100;

  TStructManage();
  virtual ~TStructManage();
  TStructManage(const TStructManage&) = delete;
  TStructManage& operator=(const TStructManage&) = delete;

  int32_t OwnerId = 0;  // 0: no city loaded
  // Objects 1..100 draw the records; object 0 is never placed.
  std::array<std::unique_ptr<TGdStruct>, kSlots + 1> Objects;
  uint16_t ObjectCount = 0;
  std::array<uint8_t, 102> ObjectOfSlotTable{};
  uint16_t SelectedObject = 0;
  uint8_t CancelSlot = 0;
  std::array<TStructTaskRec, kTasks + 1> Tasks{};
  std::array<TStructTaskTime, kTasks + 1> TaskTimes{};
  std::array<TRuinMarkRec, kRuins + 1> Ruins{};
  std::array<TExplodeLight, kRuins + 1> Blasts;
  TtyphoonLight Tornado;
  // The shared building is shown while a fort stands.
  bool SharedShown = false;
  std::unique_ptr<TPubStruct> Shared;
  // Gold, ore, food, people.
  float Gold = 0;
  float Ore = 0;
  float Food = 0;
  float People = 0;
  bool FortLv2 = false;
  // Gold rate, ore rate, food rate, storage capacity, population
  // capacity, prosperity, a kept value, military.
  std::array<uint16_t, 8> Counters{};
  std::array<uint8_t, 9> TrainingBlock{};  // byte 0: soldiers in training
  TStructTaskTime TrainingTime;
  uint8_t Army = 0;
  uint8_t SubKind24 = 0;
  bool ViewMode = false;
  bool TaxFlag = false;
  bool FortBuilt = false;
  uint8_t CommandMode = 0;
  std::string CityRequest;
  uint8_t MovingSlot = 0;
  int32_t HoveredObject = 0;
  bool ProgressLatch = false;
  uint32_t ProgressStart = 0;
  uint8_t BuildLevel = 0;
  int32_t SavedPlayerX = 0;
  int32_t SavedPlayerY = 0;
  bool Kind136Flag = false;
  bool Fighting = false;
  bool Attacking = false;
  int32_t ArrowX = 0;
  int32_t ArrowY = 0;
  uint8_t PendingCommand = 0;
  uint8_t ItemSlot = 0;
  uint16_t DestroySlot = 0;
  // The timer pictures, the destroy button, the town-reset icon, the target
  // marker: -1 until resolved.
  int32_t TimerPanelPic = -1;
  int32_t TimerBarPic = -1;
  int32_t DestroyPic = -1;
  int32_t TownResetPic = -1;
  int32_t TargetPic = -1;
  int32_t ArrowPic = -1;  // "Btn_View_2"
  int32_t ArrowTick = 0;
  int32_t ArrowFrame = 0;
  bool Drew99 = false;
  // The production panel is open (the hint's second phase).
  bool ProductionPanelShown = false;

  // The city on screen is the local player's.
  bool IsOwnCity() const;
  // Counted figures as the summary shows them: gold up to twice the
  // storage, ore and food up to the storage, people up to the population.
  float ShownGold() const;
  float ShownOre() const;
  float ShownFood() const;
  float ShownPeople() const;
  // The food that may be spent: the whole food stock as 16 bits, less what
  // the active own march slots hold back, slot by slot while it stays
  // above 0.
  uint16_t UsableGrain() const;
  // 1.0 plus the rate of every building not under construction (kind 148:
  // a hundredth of its level; the others their table rate).
  double ProductionRate() const;
  // Prosperity / 3 + population capacity x 0.02.
  double IncomeFactor() const;

  void LoadTimerPictures();
  void ClearRuin(int32_t i);
  // The first task entry of (kind, slot); 0 when none is queued.
  int32_t FindTask(int32_t kind, int32_t slot) const;

  // Task clocks: what = 1 elapsed seconds, 2 total seconds, else the bar
  // length (0..47).
  int32_t TaskProgress(int32_t entry, int32_t what) const;
  int32_t TrainingProgress(int32_t what) const;
  int32_t TaskPercent(int32_t entry) const;
  int32_t TaskPercentOf(int32_t kind, int32_t slot) const;
  void TickProgressSound();

  // Empties the whole city before a new layout.
  void ClearObjects();
  void ResetCity();

  // --- Building objects (city_objects.cpp) -----------------------------------
  TGdStruct* Object(int32_t index) const;
  int32_t FirstFreeObject() const;
  int32_t ObjectOfSlot(int32_t slot) const;
  // Object 0 takes the first free one; 0 when nothing was created.
  int32_t AddStruct(const TStructRec& rec, int32_t slot, int32_t object, uint8_t area);
  bool RemoveStruct(int32_t slot, bool leaveRuins);
  bool ReplaceStruct(int32_t slot, const TStructRec& rec);
  static bool LeavesRuin(int32_t kind);
  void AddRuin(const TStructRec& rec);
  void DrawTaskProgress(int32_t entry, int32_t x, int32_t y);
  // The walls' pieces chosen again from their neighbours and gate posts.
  void RefreshWallJoints();
  void SetObjectElement(int32_t object, int32_t number);
  // A building's picture fitted into a box (kept whole when it fits): the
  // picture (-1 none), the source rectangle and the destination's size.
  int32_t FitStructPicture(int32_t kind, int32_t level, int32_t boxHeight, int32_t boxWidth,
                           int32_t variant, TRect& source, TRect& dest) const;
  void DrawTrainingProgress(int32_t x, int32_t y);
  // The city area kind the event manager keeps (1..3; 0 none).
  static uint8_t AreaKind();
  // The grid's area becomes that of the kind.
  static void SetCityArea(uint8_t kind);
  static void ClearGrid();

  // --- Every frame on a city map (city_scene_hooks.cpp) ---------------------
  // The city cell under the mouse pointer.
  TPoint MouseCell() const;
  // The map point at which a building's picture stands.
  static TPoint BuildingPoint(const TGdStruct& o);
  bool ObjectHit(const TGdStruct& o) const;
  void HoverPass();
  void ClearSeeThrough();
  void SeeThrough(TPoint cell, int32_t n);
  void SeeThroughAtMouse();
  void DrawRuins();
  void DrawRuinBlasts();
  void DrawTornado();
  void DrawTargetMarker();
  uint8_t HintPhase() const;
  void DrawHintArrow();
  static void DrawCaptionText(const std::string& text, int32_t x, int32_t y);
  void DrawModeCaptions();
  // The city pass's steps: 1 before the buildings, 2 the road tools'
  // marker, 3 after a cart was drawn, 4 after the buildings.
  void DrawCityStep(int32_t step);
  void CityTextSteps();

  // --- The mouse on the buildings (city_mouse.cpp) ---------------------------
  int32_t MenuObject = 0;  // the object whose menu was opened last
  int32_t CancelAsks = 0;  // right clicks on a building with a queued task
  // The menu's question of a building kind.
  static std::string MenuText(int32_t kind);
  void OpenMenu(TGdStruct& o);
  void AskDestroy();
  // 92/4 for one building.
  void DemolishSlot(int32_t slot);
  int32_t FortLevel() const;
  // The right click on a building: the cancel box for a queued task, else
  // the menu of a finished building; false when it opens nothing.
  bool RightClickBuilding(TGdStruct& o);

  // --- Mouse commands (commands/city_commands.cpp) ---------------------------
  // The building drawn at the mouse while placing or moving (its element);
  // kind 0 while none is loaded.
  std::unique_ptr<TGdStruct> Ghost;
  int32_t GhostKind = 0;
  uint8_t GhostLevel = 0;
  uint8_t GhostVariant = 0;
  // Loads the ghost's element; false when the kind or its element is
  // unknown.
  bool LoadGhost(int32_t kind, uint8_t level, uint8_t variant);
  // The map point at which the ghost stands under the mouse.
  TPoint GhostScreenPos() const;
  // The ghost as the city pass draws it, in modes 1, 3, 5 and 7; false
  // otherwise.
  bool GhostStructure(TCityStructure& out) const;
  // A press on the city that no window took; true when the city used it.
  bool CityPress(uint8_t button, int32_t x, int32_t y);
  // Leaves the command (audibly when one was waiting).
  void CancelMode();
  void PlaceClick(uint8_t shift, int32_t x, int32_t y);
  void MoveUnitClick();
  void ItemMoveClick();
  void ItemFinishClick();
  void PaidMoveClick();
  void ConfirmPaidMove();
  void DropPaidMove();
  void BeginPaidMove();
  // The mode-0 presses; true when they took the click.
  bool ClickUnderConstruction(uint8_t shift, int32_t x, int32_t y);
  bool AskCancelTask(int32_t x, int32_t y);
  // The cancel box of a slot's running task (a right click on a building).
  bool AskCancelSlot(int32_t slot);
  // A city item of the bag: 5 moves a building, 6 finishes one; the item's
  // bag slot goes with it.
  void SetPendingItem(uint8_t command, uint8_t slot);

  // --- Demolition, task cancelling, entering (commands/city_demolition.cpp) --
  // The first gate (kind 117, variant 0) resting on the slot; 0 none.
  int32_t GateOfPost(int32_t slot) const;
  // Demolishes the gates resting on a post: side 0 both, 1 left posts only,
  // 2 right posts only.
  void RemoveGateChain(int32_t post, int32_t side);
  void RemoveWithGates();
  void ConfirmDestroy();
  void CancelTask();
  bool CanEnterCity() const;
  void AskEnterCity(bool ask);
  void EnterCity();
  bool CanDefendCity() const;
  void AskDefendCity();
  void DefendCity();
  bool ApplyPendingItem(int32_t slot);

  // --- Picking a building up (commands/city_pickup.cpp) ---------------------
  // The left press on a building object of the own city: the drag item
  // carries it until the release hands it to ObjectClick.
  bool PickUpBuilding(TGdStruct& o, int32_t x, int32_t y);
  void TakeOther(TGdStruct& from, int32_t target);
  // The drop of a picked-up building (and every click on one).
  void ObjectClick(TGdStruct& o);
  // The paid move's question for a kind.
  static std::string PaidMoveQuestion(int32_t kind);

  // --- Rule checks and costs (commands/city_rules.cpp) ----------------------
  // What a build, an upgrade (the next level, no people) or a repair costs.
  struct TCityCost {
    int32_t Gold = 0;
    int32_t Ore = 0;
    int32_t Food = 0;
    int32_t People = 0;
  };
  // One of the strategic map's three own march slots, as far as the food
  // they carry matters: filled by the own marches when they land.
  struct TCityMarchSlot {
    bool Active = false;
    int32_t Forces = 0;
  };
  std::array<TCityMarchSlot, 4> MarchSlots{};  // 1..3
  // The last CanAfford found a shortfall that points can buy.
  bool ShortfallBuyable = false;

  // false (a zero cost) for a kind missing from the building table.
  bool BuildCost(int32_t kind, int32_t level, bool upgrade, int32_t count, TCityCost& out) const;
  bool RepairCost(int32_t kind, int32_t level, int32_t hp, TCityCost& out) const;
  bool CanAfford(int32_t kind, int32_t level, bool upgrade, bool show, int32_t count,
                 bool fortPrefix);
  bool CanAffordRepair(int32_t kind, int32_t level, bool show, int32_t hp);
  bool CanAffordSearch(int32_t kind, int32_t level, bool show) const;
  bool CanBuyShortfall(int32_t people, int32_t food, int32_t ore, int32_t gold) const;
  // The points question for what is missing; the total of the shortfalls.
  // OK and Cancel are the asking window's answers.
  uint16_t AskRepairResources(int32_t kind, int32_t level, int32_t hp,
                              std::function<void()> onOk = {}, std::function<void()> onCancel = {});
  uint16_t AskBuildResources(int32_t kind, int32_t level, int32_t count, bool upgrade,
                             std::function<void()> onOk = {}, std::function<void()> onCancel = {});
  // The question's text and total for a cost.
  std::string ShortfallQuestion(const TCityCost& cost, uint16_t& total) const;
  bool CheckPrerequisites(int32_t kind, bool show, int32_t slot) const;
  bool CheckFortLv2(bool show) const;
  bool CheckSoldierCapacity(bool show) const;
  bool RefuseInCityBattle() const;
  bool CanRebuild(int32_t slot) const;
  // The strategic map offers robbing the city: a full registry, no fort
  // at level 2, and a built city at the id.
  bool CanRobTown(int32_t id) const;
  int32_t CountReadyUnits(int32_t kind) const;
  int32_t CountOfKind(int32_t kind) const;
  bool BelowKindLimit(int32_t kind, int32_t count) const;
  int32_t FreeTaskEntry() const;
  int32_t TaskCount() const;
  bool HasKind120Task() const;
  bool HasKind(int32_t kind) const;
  int32_t SlotOfBuiltKind(int32_t kind) const;
  static bool KeepsBuildMode(int32_t kind);
  bool FortFlag() const { return FortLv2; }
  static bool IsSpecialKind(int32_t kind);
  bool AnyFire() const;

  // --- Messages (city_messages.cpp, city_layout_messages.cpp) ---------------
  // Every reply of major 92 (payload from the minor on); 56-58 go to the
  // city cards.
  void RecvCityMessage(std::string_view payload);
  void RecvMajor89(std::string_view payload);
  void RecvTaskQueue(std::string_view payload);
  void RecvTaskEntry(std::string_view payload);
  void RecvTaskTimes(std::string_view payload);
  void RecvTaskDone(std::string_view payload);
  void RecvAreaKind(std::string_view payload);
  void RecvResources(std::string_view payload);
  void RecvFortFlag(std::string_view payload);
  void RecvBuildingLost(std::string_view payload);
  void RecvDisaster(std::string_view payload);
  void RecvRefusal(std::string_view payload);
  void RecvCityCounters(std::string_view payload);
  void RecvTrainingBlock(std::string_view payload);
  void RecvArmy(std::string_view payload);
  void RecvSubKind24(std::string_view payload);
  void RecvAvailability(std::string_view payload);
  void RecvSearchEmpty(std::string_view payload);
  void RecvBonusText(std::string_view payload);
  void RecvTimedEffect(std::string_view payload);
  void RecvViewStart(std::string_view payload);
  void RecvViewEnd(std::string_view payload);
  void RecvFightingFlag(std::string_view payload);
  void RecvDestroyGain(std::string_view payload);
  void RecvAttackingFlag(std::string_view payload);
  void RecvTax(std::string_view payload);
  void RecvGrowth(std::string_view payload);
  void RecvHadesRaid(std::string_view payload);
  void RecvCityEvent(std::string_view payload);
  void RecvClearCity(std::string_view payload);
  // The messages that change the grid's records (city_building_messages.cpp).
  void RecvCityLayout(std::string_view payload);
  void RecvPlaceBuilding(std::string_view payload);
  void RecvTaskState(std::string_view payload);
  void RecvRemoveBuilding(std::string_view payload);
  void RecvRemoveMany(std::string_view payload);
  void RecvPictureParam(std::string_view payload);
  void RecvStockValues(std::string_view payload);
  void RecvSetState(std::string_view payload);
  void RecvMoveTo(std::string_view payload);
  void RecvBuildingValue(std::string_view payload);
  void RecvAuxWord(std::string_view payload);

  // The strength of a unit building: its current and maximum from its
  // soldier's record, the building's level and hit points.
  static void UnitStrength(int32_t kind, int32_t level, int32_t hp, int32_t& current,
                           int32_t& maximum);

  // The log line of a 15-byte city event record and the message's name.
  static std::string CityEventText(std::string_view record, const std::string& name);

 private:
  void MovePlayerTo(int32_t x, int32_t y);
};

extern TStructManage* StructManage;

// The building table's name of a kind ("" when absent).
std::string CityBuildingName(int32_t kind);
// The item table's name of an item ("" when absent).
std::string CityItemName(uint16_t item);
// A line in the main timed box for ms.
void CityTimedBox(const std::string& text, int32_t ms);
// The text cut to n bytes, as the game's short strings cut it.
std::string CityCut(std::string text, size_t n);
