#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "data/item_records.h"
#include "platform/rect.h"
#include "player/layouts.h"

class TDefendSmoke;
struct TEquipAttrs;
class TFq_Button;
class TFq_panel;
class TLight;
class TMLight;

struct TProgressEntry {
  uint16_t Id = 0;
  uint8_t Value = 0;
};

// The auto-play settings: thresholds, the two pet records and the command
// records of the player and of pet slots 0..10.
struct TAutoBattleSettings {
  uint8_t Enabled = 1;  // byte 1 of the block
  uint8_t EnabledValue = 50;
  std::array<int32_t, 4> Thresholds{50, 50, 50, 50};
  std::array<int32_t, 2> Counts{3, 3};
  struct TPetRecord {
    std::array<uint8_t, 4> Switches{1, 1, 1, 1};
    uint8_t Extra = 1;
    std::array<int32_t, 2> Fours{4, 4};
    std::array<int32_t, 3> Zeros{};
  };
  std::array<TPetRecord, 2> PetRecords{};
  using TCommandRecord = std::array<uint8_t, 75>;
  TCommandRecord PlayerCommand{};
  std::array<TCommandRecord, 11> PetCommands{};
};

// A guild job record of the local player.
using TJobSkill = std::array<uint8_t, 19>;

// The local player's character: a player-type actor that also holds all the
// server tells the client about it. LocalPlayer is the one of the game
// (target id 0); windows make private ones with target id -1 to show a
// figure.
class TPlayer : public TBasePlayer, public TSkillBook {
 public:
  explicit TPlayer(int32_t targetId = 0);
  ~TPlayer() override;
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;
  TPlayer(TPlayer&&) = delete;
  TPlayer& operator=(TPlayer&&) = delete;

  // Ends a city walk off the city maps, then steps as every player does.
  void Step() override;
  // Walking by GPS or to a city target reports every new path point (6/1).
  void PathAdvanced() override;
  // The frame's update and drawing of the local player; player_frame.cpp.
  void UpdateAndDraw();
  void DrawCountdown();
  void DrawBigDigits();
  void DrawCraftPanel();
  // The local player's part of an emote (player_emote.cpp): the house-spot
  // flag, the stop and the report (6/2 when walking, then 32/2), and the
  // emote lights' end.
  void EmoteStarting(uint8_t code) override;
  void EmoteStarted() override;
  void CancelEmote() override;
  // Whether the map point is at a placed piece of furniture item 39126 of
  // the player's house (the housing layer decides; neutral: false).
  bool IsNearPiece39126(int32_t x, int32_t y) const;
  // Ends a bath: Bathing off, request 23/56 with the furniture number, then
  // the number and BathArea cleared; a partner in training is set back.
  void StopFurnitureItemUse();
  // The transport and GPS teleport lights; the windows call them when a
  // destination is chosen and the frame's ticks restart them.
  void StartTransportLight();
  void StartGpsLight(bool waiting, bool second);
  // The frame's ticks before the figure is drawn. NpcReclickTick re-clicks
  // the NPC a far click walked to; CountdownTick lowers CountdownValue once a
  // second. RoamStep, CountDownTimedEntries (the timed buffs) and
  // ShortLockTick do nothing until the roaming, timed-buff and short-lock
  // features land.
  void NpcReclickTick();
  // A far click on map NPC slot 1..100 (npc_approach.cpp): walks to the point
  // 40 px short of it in x and in y on the player's side; nothing for 0,
  // above 100 or an empty slot.
  void ApproachNpc(uint16_t slot);
  // On arrival (Idle at the path's end) the NPC walked to is clicked again,
  // with ApproachNpcSlot still set; the slot is forgotten afterwards.
  void ReclickApproachedNpc();
  // Starts collecting at ToolNpcSlot (request 23/73 with ToolActionArg);
  // nothing while busy, in a stall, riding, on auto-play or without a
  // collecting tool in equipment slot 6.
  void StartToolAction();
  // Skill 14023 (riding) has a level above 0.
  bool HasRidingSkill() const;
  void CountdownTick();
  void RoamStep() {}
  void CountDownTimedEntries();
  void ShortLockTick() {}
  // Clears what must not survive from one stay in the world to the next.
  void ResetState();
  // World entry: companion colours 1..9 back to the unshifted pattern.
  void ResetCompanionColours();
  // Empties the command records of the player and of pet slots 1..10.
  void ResetAutoBattleRecords();
  // The server's stop order: a walking player stops where it is and reports
  // it (request 6/2).
  void StopWalk(uint8_t code);
  // A game master always walks as in a vehicle of move class 3; run at
  // creation and before every path.
  void ApplyGameMasterVehicle();
  // Message 25/44: 1 not yet online long enough to drop items, 2 long enough.
  void ApplyOnlineTime(uint8_t value);
  // Message 38/1: the guild duty value; payload from the minor on.
  void RevDutyValue(std::string_view payload);
  // Each battle round: a skipped round only clears the skip; otherwise the
  // round effect loses a round and ends when none is left.
  void RoundTick();
  // Message 5/3: the own attribute record, payload from the minor on;
  // player_state_messages.cpp. A record cut short, an unknown skill or a
  // computed level above 255 raises net::RangeError with the fields read so
  // far kept.
  void RecvOwnAttributes(std::string_view payload);
  // The path from (CellX, CellY) to the cell of (DestX, DestY); path_build.cpp.
  void BuildPath();
  // Guild states A and B end (requests 39/50 and 39/51 when they were on).
  void EndGuildStateA();
  void EndGuildStateB();
  // Walks to the point under the input router's mouse, under the walking
  // rules; walk_requests.cpp.
  void WalkTo();
  // The same walk to a map point instead of the mouse's.
  void WalkTo(int32_t x, int32_t y);
  // The walk of both: to the point, or with null to the mouse's point.
  void WalkToward(const TPoint* point);
  // Walks to the DestX/DestY already set (arrow-key walking).
  void WalkToDest();
  // Whether a path to the map point ends in the point's cell; the player
  // does not walk.
  bool CanReach(int32_t x, int32_t y);
  // Clears InMarriageAction and reports it (request 45/8).
  void EndMarriageAction();
  // Stops the piano while it plays (PianoPlaying 1, cleared); true when it
  // did. Walking and the house windows' closing both use it.
  bool StopPianoPlaying();

  // The current pet goes back (message 19/2 and a leaving current pet);
  // player_pets.cpp.
  void ClearCurrentPet() override;
  // On map 12002 while the event manager's state is 2.
  bool InSpecialEventScene() const override;
  // Asks whether the selected map NPC may join the team.
  void AskNpcJoin();

  // 0 none, 4 spectator, any other value: taking part in a battle.
  static constexpr uint8_t kSpectatorRole = 4;
  bool InBattle() const { return BattleState != 0 && BattleState != kSpectatorRole; }

  // The names the rest of the program has used for actor fields.
  uint32_t& Id = CharId;
  uint8_t& BattleRole = BattleState;
  // Watching another player's battle; the two round markers that a leave of
  // the battle clears.
  uint8_t Watching = 0;
  std::array<uint8_t, 2> RoundMarkers{};
  int32_t& X = PosX;
  int32_t& Y = PosY;
  std::array<int32_t, kTrailPoints>& PositionHistoryX = TrailX;
  std::array<int32_t, kTrailPoints>& PositionHistoryY = TrailY;

  // --- Login values --------------------------------------------------------
  uint32_t AccountNumber = 0;  // from the digits of the account name
  // The player made anew by the return to the server list: marked new, it
  // carries the character's id in both saved fields and a filler password.
  uint8_t NewMark = 0;
  std::string StoredPassword;
  uint32_t SavedId = 0;
  uint32_t SecondId = 0;

  // --- Map and walking -----------------------------------------------------
  // The current scene: the number of the map the character stands on.
  uint16_t SceneNumber = 0;
  uint16_t& MapNo = SceneNumber;
  uint16_t LastMap = 0;
  uint8_t StopCode = 0;  // while set, walking requests do nothing
  uint8_t TransportPending = 0;
  uint8_t CityWalkTarget = 0;
  int32_t TransportCellX = 0;
  int32_t TransportCellY = 0;
  uint8_t WalkBlocked = 0;
  // While set, walking into a door zone starts no event.
  uint8_t DoorLock = 0;
  // The door zone and the NPC area the player stands in (0 none), so that
  // standing still inside one does not fire it again.
  uint16_t RememberedDoor = 0;
  uint16_t RememberedArea = 0;
  // The scene left last and the word beside it; a door walk-in clears both.
  uint16_t PreviousScene = 0;
  uint16_t PreviousSceneWord = 0;
  uint8_t GpsWalking = 0;
  uint8_t GuildStateA = 0;
  uint8_t GuildStateB = 0;
  uint8_t Roaming = 0;
  int32_t RoamStepIndex = 0;
  int32_t RoamCentreX = 0;
  int32_t RoamCentreY = 0;
  uint32_t RoamDeadline = 0;
  uint32_t RoamStartTick = 0;
  uint8_t HouseSpotEmote = 0;
  uint8_t WeddingInProgress = 0;
  uint8_t InMarriageAction = 0;
  // Rebuilds the walking grid from the scene map's cells; the walking layer
  // fills it in.
  std::function<void(int32_t cellsAcross, int32_t cellsDown)> RebuildWalkGrid;

  // --- Flags and progress ----------------------------------------------------
  std::array<TProgressEntry, 201> ProgressTable{};  // entries 1..200
  int16_t ProgressCount = 0;
  std::array<uint8_t, 500> FlagSet{};  // flag bits 1..4000
  // 1 when flag bit n (1..4000, least significant bit of a byte first) is
  // set; 0 for n = 0 and beyond the set.
  uint8_t TestFlagBit(uint32_t n) const;
  uint8_t FlagsChanged = 0;
  uint8_t ProgressChanged = 0;
  // The event marks the player holds, one counter per mark 0..200.
  std::array<uint8_t, 201> MarkCounters{};
  // Points the server granted, told once by the next cut-scene of an event.
  uint8_t PointsNoticePending = 0;
  int32_t PointsNoticeValue = 0;

  // --- Item slots ----------------------------------------------------------
  std::array<TThing, 51> Inventory;  // 1..50 the bag
  uint8_t InventoryChanged = 0;
  // Puts count pieces into the inventory: stacks of the item first (for a
  // stackable item), else free places of its footprint, or only the fixed
  // slot once; "Inventory is full" when a piece finds no place.
  void AddItemToInventory(uint16_t id, int32_t count, const TThing::TAttributes& attributes,
                          uint8_t fixedSlot);
  // Takes count pieces out of inventory slot 1..50.
  void SetInventoryCount(uint8_t slot, uint8_t count);
  // The server's answers to putting an item on: inventory slot s leaves the
  // bag, the item worn so far goes into slot r (pets: back into s), the look
  // slot is dressed; quiet 0 shows the change text. A slot above 50, a pet
  // slot above 10 or a costume slot above 12 is an ERangeError; what was done
  // before stays. A returned item that finds no place is dropped from the
  // client model with one log line (the server keeps it).
  void PutOnEquipment(uint8_t s, uint8_t r, uint8_t quiet);
  void PutOnCostume(uint8_t s, uint8_t r, uint8_t quiet);
  void PutOnCostume17(uint8_t s, uint8_t r, uint8_t k, uint8_t quiet);
  void PetPutOnEquipment(uint8_t m, uint8_t s, uint8_t quiet);
  void PetPutOnCostume(uint8_t m, uint8_t s, uint8_t quiet);
  void PetPutOnCostume17(uint8_t m, uint8_t s, uint8_t k, uint8_t quiet);
  // A partner's worn item (position 1..6) or part (11..18, row parts into
  // costume slot k) told by the server: only the look changes, no bag slot
  // and no text; the ride-pet figure follows its positions with the item
  // alone. Other positions change nothing; row parts for k 244..248 are
  // skipped. A pet slot above 10 or another k above 12 is an ERangeError.
  void RecvPetEquipment(uint8_t m, uint16_t item, const TEquipAttrs& attrs);
  void RecvPetCostume(uint8_t m, uint16_t item, const TEquipAttrs& attrs, uint8_t k);
  // The worn item of position 1..6 back into slot r (0: wherever it fits).
  void ReturnEquipToInventory(uint8_t position, uint8_t r);
  // The bonus the ridden pet's weapon gains from a carried item (mode 1 put
  // on, 2 taken off), shown for 3 s; the text, empty when none.
  void ShowRidePetBonusText(uint8_t m, uint16_t item, uint8_t mode);
  std::string RidePetBonusText(uint8_t m, uint16_t item, uint8_t mode) const;
  // Total pieces of the item in inventory slots 1..50.
  int32_t CountItems(uint16_t id) const;
  // The next slot after `after` holding the item: inventory 1..50, then the
  // first extra bag 51..75; 0 when none.
  uint8_t FindItemSlot(uint16_t id, uint8_t after) const;
  uint8_t FreeInventorySlots() const;
  // Announces the pending obtained items, then plays the pick-up sound.
  void ShowObtainedItems();
  // Moves count pieces of slot `from` to slot `to`; nothing for a slot above
  // 50, an empty source or too few pieces.
  void SplitStack(uint8_t from, uint8_t count, uint8_t to);
  // Exchanges two occupied inventory slots.
  void SwapSlots(uint8_t a, uint8_t b);
  // Takes count pieces of the item from wherever it lies, inventory first.
  void ConsumeItems(uint16_t id, int32_t count);
  // Single items into the warehouse, spare and sale lists: stacks first,
  // then the first empty slots, until all is placed or no room is left.
  void AddToWarehouse(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                      uint8_t forgeLevel);
  void AddToSpareList(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                      uint8_t forgeLevel);
  void AddToSaleList(uint16_t id, int32_t count, uint8_t wear, uint8_t attribute1,
                     uint8_t forgeLevel);
  // The item is on the week's used-up list (ListWords 1..10).
  bool UsedThisWeek(uint16_t id) const;
  std::array<TThing, 21> OwnTradeItems;
  std::array<TThing, 21> PartnerTradeItems;
  std::array<TBankThing, 51> BankItems;
  std::array<TThing, 51> WarehouseItems;
  std::array<TThing, 51> SpareItems;
  std::array<TThing, 11> SaleItems;
  std::array<TThing, 51> GarageItems;
  std::array<TThing, 26> ExtraPackItems;  // all with slot number 0
  uint8_t ObtainedPending = 0;
  std::array<uint16_t, 5> ObtainedIds{};
  std::array<uint16_t, 5> ObtainedCounts{};
  // The next granted item goes unannounced; that grant clears it.
  uint8_t QuietObtain = 0;
  // State flag 19, which the swap answer (23/29) clears.
  uint8_t StateFlag19 = 0;

  // --- Owned models and lights ---------------------------------------------
  std::unique_ptr<TDefendSmoke> DefendSmoke;
  std::unique_ptr<TGY_FurnitureMng> HomeLayout;
  std::unique_ptr<TArchitectureMng> CityLayout;
  std::unique_ptr<TMLight> LevelUpLight;
  std::unique_ptr<TLight> TransportLight;
  std::unique_ptr<TLight> GpsLight;
  std::unique_ptr<TLight> EmoteLightA;
  std::unique_ptr<TLight> EmoteLightB;
  std::unique_ptr<THuman> WalkerFigure;
  std::unique_ptr<THuman> VisitorFigure;
  std::array<std::unique_ptr<THuman>, 4> RecruitObjects;
  std::vector<std::string> Strings;

  // --- Auto-play and battle party --------------------------------------------
  TAutoBattleSettings AutoBattleSettings;
  uint8_t& AutoBattleEnabled = AutoBattleSettings.Enabled;
  uint8_t AutoBattleOn = 0;
  // The auto-play program running (0 none), resumed after a reconnection.
  uint32_t AutoPlayValue = 0;
  uint8_t AutoHealPills = 0;  // 11/9
  // A watch request went out (set by the request, cleared when the battle
  // scene is left); the server's no-PK mark for the character.
  uint8_t WatchRequested = 0;
  uint8_t NoPkFlag = 0;
  // The battle line-up: positions 1..4, each a pet slot 1..10 or 0 (free).
  std::array<uint8_t, 5> BattleParty{};
  // Position 1..4 of pet slot 1..10 in the line-up; 0 when not in it (and
  // for slot 0).
  uint8_t BattlePetPosition(uint8_t slot) const;
  // The partners out of action (reply 19/6), by pet slot 1..10.
  std::array<uint8_t, 11> PetDeadFlags{};
  // Set while a timed effect reported by 15/24 lasts.
  uint8_t EffectiveTimeFlag = 0;
  int32_t AutoTargetPos = 0;
  std::array<int32_t, 10> PetAutoTargetPos{};
  uint8_t RoundTarget = 0;
  std::array<uint8_t, 11> PetRoundTargets{};  // 1..10

  // --- Skill, battle party and auto-battle lookups (player_battle_lookups.cpp) ---
  // The skill's key 1..500 when the player learnt it, else 0 (also for a
  // skill the table lacks); a key above 500 raises ERangeError.
  uint16_t LearnedSkillIndex(uint16_t skillId) const;
  // The grade of a skill worn equipment grants: row 0 the player, 1..10 a
  // pet slot; 0 when the skill is the wearer's own or no worn item grants
  // it; the skill's maximum grade, at least 1, otherwise.
  uint8_t SkillLevel(uint8_t row, uint16_t skillId) const;
  uint8_t FreeBattlePosition() const;
  uint8_t BattlePetSlotById(uint32_t charId) const;
  bool IsAutoBattle() const { return AutoBattleOn && AutoBattleEnabled; }
  // Copies the command record of the player (n = 0) or of a pet, by slot or
  // by list place; an empty pet slot leaves the output cleared.
  void GetAutoBattleRecord(uint8_t n, bool bySlot, TAutoBattleSettings::TCommandRecord& out) const;
  int32_t GetAutoTargetPos(uint8_t who, uint8_t petSlot) const;
  // who 1 the player, else the pet of petSlot (0: nothing); a target above
  // 255 or a slot above 10 raises ERangeError.
  void SetRoundTarget(uint8_t who, int32_t target, uint8_t petSlot);
  void ClearRoundTargets();
  // Whether another member of the player's side chose this target in this
  // round: for the player (who 1) any pet; for a pet the player or any other
  // pet.
  bool IsTargetTaken(uint8_t who, uint8_t target, uint8_t ownSlot) const;
  bool PkForbiddenHere() const { return false; }
  // Registers the player and every pet of the list, in list order, on the
  // battle command bar's member table and, under automatic battle, hands
  // over each enabled record's position mode.
  void RefreshBattleButtons();

  // --- Remote auto-play (the frame's automatic use reads and paces these) ---
  // Switches 1..11: 3 supplies, 4 return when supplies run out, 5 and 6
  // return after player and partner deaths, 7 weakest supply first, 9 take
  // off worn equipment, 10 drop listed items, 11 use the once-items.
  std::array<uint8_t, 12> RemoteSwitch{};
  // 1..4 own HP %, own SP %, partner HP %, partner SP %; 5 and 6 the death
  // limits of the player and the partner.
  std::array<int32_t, 8> RemoteValue{};
  uint8_t RemoteBagFirst = 1;  // the slot range searched for supplies
  uint8_t RemoteBagLast = 50;
  std::array<uint32_t, 6> RemoteDropItem{};  // 1..5, 0 empty
  std::array<uint32_t, 3> RemoteOnceItem{};  // 1..2, 0 empty
  uint8_t RemoteOnceUsed = 0;
  int32_t RemoteDeathCount = 0;
  int32_t RemotePartnerDeathCount = 0;
  uint8_t RemoteOn = 0;
  // 23/87: a remote request awaits its answer; the remote is ready.
  uint8_t RemotePending = 0;
  uint8_t RemoteReady = 0;
  // An automatic use went out; no further supply until its answer (the
  // attribute writes clear it) or a battle starts.
  uint8_t& AutoUseWait = AutoUsePending;
  uint8_t ReturnPending = 0;
  double ReturnTime = 0;  // date-time of the return request
  uint8_t TakeOffPending = 0;
  uint8_t WearChecked = 0;  // cleared when a battle ends
  // 0 idle, 1 an item arrived or the settings were applied, 2 drop now.
  uint8_t DropPhase = 0;
  uint8_t InventoryReceived = 0;
  uint8_t ExpPotionState = 0;  // 1 while an EXP potion effect runs
  // Timed effects (timed_effects.cpp): state bytes are 0 none, 1 active,
  // 2 ended; the timed-effect bar shows an icon while its state is 1.
  uint8_t SpaState = 0;
  uint8_t CloverActive = 0;
  uint8_t ProtectionActive = 0;
  // The timed entries of 66/1 and 66/2: item and remaining seconds, the
  // date-time of each entry's last update, how many records arrived and the
  // date-time of the last countdown pass (0 = not started).
  struct TTimedEntry {
    uint16_t Item = 0;
    double Seconds = 0;
  };
  static constexpr size_t kTimedEntries = 31;
  std::array<TTimedEntry, kTimedEntries> TimedEntries{};
  std::array<double, kTimedEntries> TimedEntryStamps{};
  uint8_t TimedEntryCount = 0;
  double TimedEntryTick = 0;
  void ClearTimedEntries();
  // World entry: the timed entries and the equipment protection start empty.
  void ResetTimedEffects();
  void RevExpBonusTime(std::string_view payload);
  void RevClover(std::string_view payload);
  void RevSpa(std::string_view payload);
  void RevProtection(std::string_view payload);
  void RevTimedEntries(std::string_view payload);
  // Anti-addiction notices, teleport refusals and the city prop item.
  uint8_t CityPropActive = 0;
  // What the item use rules read besides: the city-under-attack flag, the
  // lantern (1 lit), the minutes left of the time bonus and the training
  // voucher's flag.
  uint8_t CityAttacked = 0;
  uint8_t LanternFlag = 0;
  uint16_t TimeBonusMinutes = 0;
  uint8_t TrainingVoucherFlag = 0;
  void RevAntiAddiction(std::string_view payload);
  void RevTeleportAndProp(std::string_view payload);
  // Stat bonus levels (ATK, DEF, MATK, MDEF, SPD) and equipment protection
  // (state 0 none, 1 active, 2 expired; the flag is bit 15 of the time word).
  std::array<uint8_t, 5> StatBonusLevels{};
  uint8_t EquipProtectState = 0;
  uint8_t EquipProtectFlag = 0;
  void RevStatBonusLevel(std::string_view payload);
  void RevStatBonusLevels(std::string_view payload);
  void RevEquipProtection(std::string_view payload);
  // The island status of 23/106 (island_status.cpp) and the answer that
  // asks the server for the island teleport.
  uint8_t IslandStatusActive = 0;
  void RevIslandStatus(std::string_view payload);
  void OnIslandTeleportYes();
  void RevSecurityLock(std::string_view payload);
  // The hypnotic clock and the memory booster: state and the kind carried in
  // the high part of their time values.
  uint8_t HypnoticClockState = 0;
  uint8_t HypnoticClockKind = 0;
  uint8_t MemoryBoosterState = 0;
  uint8_t MemoryBoosterKind = 0;
  void RevHypnoticClock(std::string_view payload);
  void RevMemoryBooster(std::string_view payload);
  // Five 4-bit stat buff levels (ATK, DEF, MATK, MDEF, SPD are fields 3..7,
  // level 0 off) and the value of each field (row) at levels 1..5.
  uint32_t StatBuffBits = 0;
  static const std::array<std::array<uint16_t, 5>, 7> StatBuffValueTable;
  void RevStatBuffs(std::string_view payload);
  // EXP potions, EXP bonus items and the guild EXP bonus item
  // (timed_bonus_effects.cpp). Potion rate code c means (c - 10) x 10 %.
  uint8_t ExpPotionRate = 0;
  uint8_t PendingPotionRate = 0;  // the potion offered in the replace question
  uint8_t ExpPotionPaused = 0;
  uint8_t ExpBonusItemState = 0;
  struct TExpBonusItem {
    uint16_t Item = 0;  // 0: empty
    uint16_t Minutes = 0;
  };
  std::array<TExpBonusItem, 4> ExpBonusItems{};  // slots 1..3
  uint8_t GuildExpBonusState = 0;
  uint8_t GuildExpBonusPaused = 0;
  uint16_t GuildExpBonusMinutes = 0;
  // The hourglass bits (bits 0-4: production slots 1-5 of the house, bit 5:
  // the effect held) and the war flag the timed-effect bar reads.
  uint8_t HourglassBits = 0;
  uint8_t WarFlag = 0;
  void RevExpPotion(std::string_view payload);      // 5/17
  void RevSpaNotice(std::string_view payload);      // 5/22
  void RevExpBonusItems(std::string_view payload);  // 5/36
  void ReadExpBonusItems(std::string_view payload);
  // Sum over the filled bonus item slots i of (first bonus value - 100 +
  // (i - 1) x 10).
  int32_t ExpBonusPercent() const;
  void RevGuildExpBonus(std::string_view payload);  // 5/37
  // The city message's attack word (payload from the minor on).
  void RevCityAttack(std::string_view payload);
  // The castle battle countdown the castle manager starts: seconds left,
  // running flag and the date-time of the last decrement. It pauses during
  // a battle in a castle scene and does not stop at 0 by itself.
  int32_t CastleCountdown = 0;
  uint8_t CastleCountdownRunning = 0;
  double CastleCountdownStamp = 0;
  void CastleCountdownTick();
  uint8_t BonusExpOn = 0;
  uint8_t MemoryBoosterOn = 0;
  int32_t HpBottleStore = 0;  // held in the HP and SP magic bottles
  int32_t SpBottleStore = 0;

  // --- Skills and stats: the TSkillBook base -------------------------------

  // --- Pets and companions -------------------------------------------------
  uint16_t ApproachNpcSlot = 0;
  uint8_t PetGreetingShown = 0;
  uint32_t WorkingPetId = 0;
  uint8_t WorkingPetFloor = 0;
  int32_t WorkingPetSpotX = 0;
  int32_t WorkingPetSpotY = 0;
  std::array<uint32_t, 10> CompanionColours{};  // 1..9
  // --- The partner table (partner_table.cpp) --------------------------------
  // The player's relations with the nine companions: entries 1..9 by
  // companion index, value types 1..12 at 0..11 (sympathy, trust, intimacy,
  // kindness, fatigue, hate and the six affinities). All 0 until the server
  // sends the table.
  static constexpr int32_t kPartnerValueTypes = 12;
  std::array<std::array<uint8_t, kPartnerValueTypes>, 10> PartnerTable{};
  // Value type 1..12 of a companion's entry; 0 for other ids and types.
  // Companion 12052's fatigue is the first of its partner objects'.
  int32_t PetTableValue(uint32_t npcId, int32_t type) const;
  // Whether the partner in pet slot 0..10 refuses to fight: no lives left,
  // or a companion's hate of 80 or more; the refusal is shown when asked.
  // False for any other slot.
  bool CheckPetLoyalty(int32_t slot, bool show) const;
  // The table's replies, payload from the minor on. A message too short, a
  // pet slot above 10 or a companion index outside 1..9 ends the reply
  // quietly, with what was written before kept.
  void RevPartnerTable(std::string_view payload);     // 100/1
  void RevPartnerValue(std::string_view payload);     // 100/2
  void RevPartnerFatigue(std::string_view payload);   // 100/3
  void RevPartnerTraining(std::string_view payload);  // 100/4
  void RevAbilityPill(std::string_view payload);      // 23/181
  // The server's chat rules (player/chat_ban_messages.cpp), payload from
  // the minor on: a mute or a channel ban replaces ChannelBlocked whole and
  // reports it in the chat log; a refused line on a switched-off channel is
  // named in a timed message. A body too short changes nothing.
  void RecvChatBan(std::string_view payload);     // 16/7
  void RecvChannelOff(std::string_view payload);  // 2/13
  // The partner forms of the part-row tests (actors/row_slot_items.h).
  static bool IsRepeatedPartnerSlotItem(const THuman& figure, int32_t index);
  static bool IsOutrankedPartnerSlotItem(const THuman& figure, int32_t index);
  uint8_t PetsHidden = 0;

  // --- State from messages -------------------------------------------------
  uint8_t InTeam = 0;      // mirrors TeamRole != 0 after every team change
  uint8_t ActivityOn = 0;  // an activity joined (88/2 sets it, 88/3 clears it)
  uint8_t OnlineTimeEnough = 0;
  // Set by the automatic replacement of worn-out equipment; an equipment
  // refusal clears both.
  std::array<uint8_t, 2> AutoReplaceFlags{};
  // The items inside the six bags worn in the row: bag b holds entries
  // 5(b-1)+1 .. 5b; [0] unused.
  std::array<uint16_t, 31> BagContents{};
  uint32_t DutyValue = 0;  // the guild duty value
  // The byte the chat input bar tests in battle; the own attribute record
  // clears it.
  uint8_t InputBarBattleByte = 0;
  uint8_t ChristmasEvent = 0;
  // Set when the interserver PVP has ended: logging out there no longer
  // warns about lost wins.
  uint8_t InterserverPvpEnded = 0;
  uint16_t BathArea = 0;
  int32_t CraftJob = 0;
  double CraftStart = 0;
  int32_t CraftTotal = 0;
  int32_t CraftRemaining = 0;
  int32_t PanelHidden = 0;
  int32_t CountdownValue = 0;  // seconds left while CountdownOn
  // Tick count of the last decrement; whoever starts the countdown sets it.
  uint32_t CountdownLastTick = 0;
  uint8_t TransportLightOn = 0;
  uint8_t TransportDue = 0;
  uint32_t TransportStart = 0;
  uint32_t TransportTime = 0;
  uint8_t GpsLightOn = 0;
  uint8_t GpsDue = 0;
  uint32_t GpsStart = 0;
  uint32_t GpsTime = 0;
  uint8_t SmokeOn = 0;
  uint32_t SmokeStart = 0;
  uint32_t SmokeTime = 0;
  uint8_t EmoteLightsOn = 0;
  uint8_t WalkerMode = 0;
  uint8_t VisitorMode = 0;
  uint8_t CampLightOn = 0;
  uint8_t RecruitProgress = 0;
  uint32_t RecruitTick = 0;
  int32_t Value38 = 0;
  uint8_t RoundEffect = 0;
  uint8_t RoundEffectRounds = 0;
  uint8_t RoundEffectSkip = 0;
  // While set, 88/5 sub-code 1 changes no display NPC.
  uint8_t LookChangeLock = 0;
  std::array<uint8_t, 5001> CollectedNpcs{};  // by NPC key 1..5000
  int32_t Money = 0;                          // at most 2,000,000,000
  uint32_t BottleHp = 0;
  uint32_t BottleSp = 0;
  std::array<uint16_t, 11> ListWords{};
  // --- Battle values of the server (battle/flow/fighter_changes.cpp) -------
  uint16_t ServerBattleWord = 0;
  // The local fighter shows its escape light when it runs away.
  uint8_t EscapeLightFlag = 0;
  uint16_t CaptureNpc = 0;
  uint16_t CaptureAsked = 0;
  uint8_t BattleUseSlot = 0;
  uint8_t BattleUseSlot2 = 0;
  uint8_t BattleUseSent = 0;
  // The chat input bars refuse a channel i (1..7: world, local, whisper,
  // team, guild, alliance, GM) while ChannelBlocked[i] is 1, and every typed
  // line while ChatBlocked is set.
  std::array<uint8_t, 8> ChannelBlocked{};
  uint8_t ChatBlocked = 0;
  // Local chat is refused while the scene change has not cleared the scene
  // flag, and silently while the server has the speech-off flag set.
  uint8_t SceneChatBlock = 0;
  uint8_t SpeechOff = 0;
  // Tick count of the last world line (the 5 s spacing); 0 none yet.
  uint32_t LastWorldLineTick = 0;
  // Chat lines are recorded under user\chat\ while set.
  uint8_t ChatArchive = 0;
  uint8_t FishingMap = 0;
  uint8_t InFishingArea = 0;
  // Fishing, and collecting or mining: cleared before the leave requests.
  std::array<uint8_t, 3> FishingState{};
  std::array<uint8_t, 3> GatheringState{};
  void ClearFishingState() { FishingState = {}; }
  void ClearGatheringState() { GatheringState = {}; }
  std::array<TJobSkill, 5> JobSkillsA{};
  std::array<TJobSkill, 2> JobSkillsB{};
  uint8_t FeatherMaking = 0;
  uint32_t JobStartTick = 0;
  uint32_t JobDuration = 0;
  int32_t JobDoneCount = 0;

  // --- What the shared checks refuse on (player/usability_checks.h) ----------
  // Either quest flag refuses a teleport "in quest"; the further state
  // refuses it too.
  std::array<uint8_t, 2> QuestTeleportFlags{};
  uint8_t TeleportBlockState = 0;
  // The point-shop and guild-event busy flags: while either is set, a press
  // on the map goes to the windows.
  uint8_t PointShopBusy = 0;
  uint8_t GuildEventBusy = 0;
  // The security lock: a code is set, the player opened it since logging
  // in, and by action 1..7 whether the lock covers it (1).
  uint8_t SecurityLockSet = 0;
  uint8_t SecurityUnlocked = 0;
  std::array<uint8_t, 8> LockedKinds{};

  // --- Event state (the event talk replies of major 20) -----------------------
  uint8_t EventSwitch = 0;   // 20/33
  uint16_t EventValueA = 0;  // 20/34, read by the area triggers
  uint16_t EventValueB = 0;  // 20/34, also read by battle skill rules
  uint8_t CutSceneTrigger = 0;
  uint8_t WindowBusy = 0;
  uint8_t ActionPose = 0;
  uint8_t ModeByte = 0;
  uint16_t CompanionId = 0;
  // An NPC clicked while an event ran (map NPC slot 1..100, 0 none):
  // ResumeNpcClick clicks it once the event has ended, and forgets it.
  uint16_t RememberedNpcClick = 0;
  void ResumeNpcClick();
  // A level-up that arrived during an event, shown once it has ended.
  uint8_t LevelUpPending = 0;
  std::string LevelUpText;
  void ShowPendingLevelUp();
  // A battle's reward text held while an event ran, with the level-ups it
  // reported (the pet's by slot 1..10).
  uint8_t RewardHeld = 0;
  uint8_t PlayerLevelUpHeld = 0;
  uint8_t PetLevelUpHeld = 0;
  uint8_t PetLevelUpSlot = 0;
  std::string HeldRewardText;
  // Shows the held reward once the event has ended, with the level-up
  // bubbles and sound, and forgets it.
  void ShowHeldReward();
  void ClearHeldReward();

  // --- State reset at every world entry --------------------------------------
  uint8_t EntryPending = 1;  // 0 after the first reset
  int32_t EntryValue = -1;
  std::array<uint8_t, 5> EffectBytes{};
  std::array<uint16_t, 20> MapWordsA{};
  std::array<uint16_t, 20> MapWordsB{};
  std::array<std::array<uint8_t, 78>, 3> MapBlocks{};
  uint32_t CreatedTickCount = 0;
  uint32_t ArrivedTick = 0;  // when the server last reported the scene entered
  double ResetTime = 0;      // date-time of the last reset
  // The battle bar's current button and panel, taken again at each reset.
  TFq_Button* BattleBarButton = nullptr;
  TFq_panel* BattleBarPanel = nullptr;

  // --- What the map, sound and shell layers keep on the player -------------
  uint32_t HouseKind = 0;  // the kind of house the character owns, 0 none
  // 0 walking, 1 riding its own vehicle, 2 riding in another player's
  // vehicle (RideHostId names that player).
  uint8_t RidingKind = 0;
  uint32_t RideHostId = 0;
  // The robot-style value last reported to the server, and whether a robot
  // look is worn.
  uint8_t ReportedRobotStyle = 0;
  uint8_t WearsRobotLook = 0;
  // Set when the server's robot switch opened the robot style window.
  uint8_t RobotMark = 0;
  // Battles fought since the large pictures were last tidied up.
  int32_t BattleCounter = 0;
  // The city's view shake: on for a second, the counter steps the view.
  uint8_t ViewShake = 0;
  int32_t ShakeCounter = 0;
  // Set by the server-info reply: the next world entry writes the welcome
  // line.
  uint8_t WelcomeLine = 0;
  uint8_t IdleFlag = 0;       // set after 30 s without input
  uint8_t PhotoBookFlag = 0;  // the photo book owns the cut-scene view
  uint8_t NoCloudFlag = 0;    // clouds are not drawn
  // 0 the adventure music, 1 the town music, 2 and 3 the cave music, 4 the
  // title music.
  uint8_t SceneKind = 0;
  // The scene music memory: entry 2 the scene whose music played last and
  // where it had got to, entry 1 the pair entry 2 held before; entry 0 unused.
  uint16_t MusicScenes[3] = {};
  int32_t MusicPositions[3] = {};
};

extern TPlayer* LocalPlayer;

// The NPCs a collecting tool works on.
bool IsCollectingNpc(uint32_t npcId);

// A switch the world-entry reset turns on; 0 until the first reset.
extern uint8_t WorldEntrySwitch;

// What the reset reaches above the player; an unset slot answers neutrally.
struct TPlayerLinks {
  // The scene's music starts again; neutral: nothing.
  std::function<void()> PlaySceneMusic;
  // The battle bar's current button and panel; neutral: nullptr.
  std::function<TFq_Button*()> BattleBarButton;
  std::function<TFq_panel*()> BattleBarPanel;
  // Clears the special-floor item object when one exists; neutral: nothing.
  std::function<void()> ClearSpecFloorThing;
  // The house-spot test of the player's furniture records; neutral: false.
  std::function<bool(int32_t x, int32_t y)> IsNearPiece39126;
  // The battle command bar's member entry of (kind, pet slot) is registered;
  // its position mode takes the value; neutral: nothing.
  std::function<void(int32_t kind, int32_t petSlot)> SelectBattleMember;
  std::function<void(int32_t kind, int32_t petSlot, uint8_t mode)> SetBattleAutoMark;
};
TPlayerLinks& PlayerLinks();

// What the local player's pet parts reach above the player; an unset slot
// answers neutrally.
struct TPlayerPetLinks {
  // The status bar lets go of its pet; neutral: nothing.
  std::function<void()> ClearStatusBarPet;
  // The battle field: whether the fighter whose command is being chosen is a
  // pet (neutral: false), and the move to the next own fighter (neutral:
  // nothing).
  std::function<bool()> ActingFighterIsPet;
  std::function<void()> SelectNextOwnFighter;
  // The event manager's state; neutral: 0.
  std::function<uint8_t()> EventState;
  // The map NPC 1..100 of the selected target when it is one; neutral: none.
  std::function<bool(int32_t& npc)> SelectedMapNpc;
  // The follower team menu asks about map NPC npc with the text; neutral:
  // nothing.
  std::function<void(int32_t npc, const std::string& text)> OpenNpcTeamMenu;
  // A partner value dropped: the pet training window shows itself again when
  // it is visible; neutral: nothing.
  std::function<void()> ReshowPetTrainingMenu;
};
TPlayerPetLinks& PlayerPetLinks();

// What other subsystems do when a player object goes away: each drops the
// references it keeps into it (the bank window, the inn manager, the status
// bar's current pet). Called from the destructor.
using PlayerReferenceDrop = std::function<void(const TPlayer& player)>;
std::vector<PlayerReferenceDrop>& PlayerReferenceDrops();

// The house floor rectangle of a floor kind; empty until the housing layer
// sets it.
extern std::function<TRect(uint8_t kind)> FloorAreaRect;
