#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "platform/rect.h"
#include "player/far_walk.h"
#include "player/layouts.h"
#include "player/local_player.h"
#include "player/player_account.h"
#include "player/player_battle_state.h"
#include "player/player_chat_state.h"
#include "player/player_event_state.h"
#include "player/player_frame_state.h"
#include "player/player_items.h"
#include "player/player_links.h"
#include "player/player_locks.h"
#include "player/player_message_state.h"
#include "player/player_partners.h"
#include "player/player_progress.h"
#include "player/player_remote_play.h"
#include "player/player_scene_state.h"
#include "player/player_timed_state.h"
#include "player/player_values.h"
#include "player/player_walk_state.h"
#include "player/player_work_state.h"
#include "player/route_search.h"
#include "player/route_walk.h"

class TDefendSmoke;
struct TEquipAttrs;
class TFq_Button;
class TFq_panel;
class TLight;
class TMLight;

// The local player's character: a player-type actor that also holds all the
// server tells the client about it. LocalPlayer is the one of the game
// (target id 0); windows make private ones with target id -1 to show a
// figure. Its state lives in the part structs it inherits (player_*.h), each
// beside the code that owns it; code that reads only some parts includes
// those and player/local_player_parts.h instead of this header.
class TPlayer : public TBasePlayer,
                public TSkillBook,
                public TPlayerAccount,
                public TPlayerWalkState,
                public TPlayerFarWalkState,
                public TPlayerProgress,
                public TPlayerEventState,
                public TPlayerItems,
                public TPlayerBattleState,
                public TPlayerRemotePlay,
                public TPlayerTimedState,
                public TPlayerPartners,
                public TPlayerChatState,
                public TPlayerWorkState,
                public TPlayerFrameState,
                public TPlayerMessageState,
                public TPlayerLocks,
                public TPlayerSceneState,
                public TPlayerValues,
                public TPlayerRouteWalk {
 public:
  explicit TPlayer(int32_t targetId = 0);
  ~TPlayer() override;
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;
  TPlayer(TPlayer&&) = delete;
  TPlayer& operator=(TPlayer&&) = delete;

  // Ends a city walk off the city maps, then steps as every player does.
  void Step() override;
  // The own stalls (player_stalls.cpp). Closing the item stall clears the
  // item-stall marks of bag slots 1..50 first; closing the pet stall clears
  // the pets' marks and empties the pet stall window; the furniture stall
  // empties its window and clears the furniture marks of slots 0..50.
  void CloseStall() override;
  void ClosePetStall();
  void CloseSecondStallLocal();
  // The stall names given this session: 1 item, 2 partner, 3 furniture
  // stall; an entry that is not empty wins over the stall name file.
  std::array<std::string, 4> StallNames{};
  // The item stall's name and sign style as last opened, renamed or stopped
  // (style 0: none yet); a fresh set-up starts from them.
  std::string SavedStallName;
  uint8_t SavedStallStyle = 0;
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
  // Whether the map point's house cell lies one or two cells in front of a
  // fireplace (item 39126) of the player's floor that faces it: behind it
  // along y for facing 0, along x for facing 1.
  bool IsNearPiece39126(int32_t x, int32_t y) const;
  // Ends a bath: Bathing off, request 23/56 with the furniture number, then
  // the number and BathArea cleared; a partner in training is set back.
  void StopFurnitureItemUse();
  // The transport and GPS teleport lights; the windows call them when a
  // destination is chosen and the frame's ticks restart them.
  void StartTransportLight();
  void StartGpsLight(bool waiting, bool second);
  // A guild recruitment (player_effect_messages.cpp): ten soldiers of the
  // NPC chosen in the recruiting window stand in two rows, and the job's
  // progress is taken; ClearRecruits frees them and the recruit objects.
  void ShowRecruits(uint32_t npcId);
  void ClearRecruits();
  // The New Year cut-scene (23/151 and the event announcement): outside
  // battle and mini-games the cut-scene player plays "sty\13034.sty".
  void PlayStoryScene();
  // The frame's ticks before the figure is drawn. TalkToPendingNpc re-clicks
  // the NPC a far click walked to; CountdownTick lowers CountdownValue once a
  // second; CountDownTimedEntries counts the timed buffs down. ShortLockTick
  // does nothing: the short lock it would release is not built.
  void TalkToPendingNpc();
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
  // The player works at a furniture machine: a job it started in person
  // (64/2) runs, until the job ends.
  bool AtFurnitureMachine() const;
  // The kind of the partner sent to work at a machine for the player (64/10),
  // 0 while no partner works there.
  int32_t CraftMachine() const;
  void CountdownTick();
  // player_ticks.cpp. While collecting at a map NPC the NPC is clicked
  // again every 190 s; the view shake ends after 1 s; the battle's result
  // picture shows in the lower right corner for 3 s.
  void CollectTick();
  void EndScreenShake();
  void DrawBattleResultBanner();
  // Auto-roam (auto_roam.cpp). Start closes an open item stall, begins the
  // cycle around the current point with a first walk (a team member walks
  // to the mouse as it is) and runs it 60 s longer with each call; RoamStep
  // walks to the next point each frame the player stands while auto-battle
  // is on.
  void StartAutoRoam();
  void StopAutoRoam();
  void RoamStep();
  // Fishing (fishing.cpp). SetFishingMap notes whether the map reports its
  // fishing areas; FishingAreaTick, each frame on such a map, sends 23/51 on
  // stepping into an area cell and 23/52 on stepping out; LeaveFishingArea
  // is the server's reset of it (23/121). StartFishing checks the player
  // (each refusal a timed message), finds water near it, plays the fishing
  // pose toward it and sends 23/53; the item windows set FishingRodSlot and
  // FishingRodGrade first. StopFishing sends 23/54 and frees the rod.
  void SetFishingMap();
  void FishingAreaTick();
  void LeaveFishingArea();
  void StartFishing();
  void StopFishing();
  // Works the home item flags out from the house layout unless they are
  // ready; clearing HomeItemFlagsReady asks for them again.
  void UpdateHomeItemFlags();
  // Turns the figure toward a screen point for the fishing pose; nothing
  // while on furniture other than item 39116. THuman::FacePoint, which
  // turns toward a map point, keeps its name for its many callers.
  void FaceFishingPoint(int32_t x, int32_t y);
  void CountDownTimedEntries();
  void ShortLockTick() {}
  // The daily chat archive (chat_archive.cpp). The chat line list hands
  // every shown line it logs to AddChatLogLine, which keeps it and counts
  // its bytes; past 20,000 bytes since the last write, every 15 minutes of
  // frame time (ChatArchiveTick), on leaving the game and when the player
  // goes, WriteChatArchive appends the batch under a header to
  // user\chat\<name>_<yyyymmdd>.txt while the archive is on. Lines keep
  // collecting while it is off.
  void AddChatLogLine(const std::string& line);
  void AddChatArchiveSize(uint32_t count);
  void ChatArchiveTick();
  void ResetChatArchive();
  void WriteChatArchive();
  // The own markers under the head texts (own_markers.cpp): the guild jobs
  // A and B with label and level, experience into the level and a 22-step
  // bar, and feather making; none while the item stall is open.
  void DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) override;
  // The bar's steps from the elapsed part of the job's cycle, with the done
  // cycles (120,000 ms each) when asked; 0..22, 0 for a cycle of no length.
  int32_t JobBarSteps(bool withCycles) const;
  // Job change (job_change.cpp). OpenJobChange opens the job change
  // window on its higher jobs, in change mode for a value 1; UseJobMirror checks
  // the mirror's rules (each refusal a timed message) and opens it with 1.
  void OpenJobChange(uint8_t value);
  void UseJobMirror();
  // Clears what must not survive from one stay in the world to the next.
  void ResetState();
  // World entry: companion colours 1..9 back to the unshifted pattern.
  void ResetCompanionColours();
  // Every applied auto-battle record back to zero with StandMode and
  // TargetMode 1.
  void ResetAutoBattleRecords();
  // The server's stop order: a walking player stops where it is and reports
  // it (request 6/2).
  void StopWalk(uint8_t code);
  // A game master always walks as in a vehicle of move class 3; run at
  // creation and before every path.
  void ApplyGameMasterVehicle();
  // Message 25/44: 1 not yet online long enough to drop items, 2 long enough.
  void ApplyOnlineTime(uint8_t value);
  // Sets flag n (1..4000) to value (1 sets, any other value clears) with the
  // matchmaking queues' prompts: a queue mark's flag turning on shows its
  // text until closed; turning off shows "Cancel match" for 1 s in a
  // battle, else until closed once no queue is left running. A flag outside
  // 1..4000 raises ERangeError with nothing changed. quest_messages.cpp.
  void UseMapMark(uint16_t n, uint8_t value);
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
  // The long-range route to (DestX, DestY) over 40-pixel cells into the
  // point path; with no route the walk ends (DestX/DestY become the
  // position). route_search.cpp.
  void PlanRoute();
  // Rebuilds WalkPassMap from the scene map's cells after a map load.
  void BuildWalkPassMap(int32_t cellsAcross, int32_t cellsDown);
  // Walks to the point under the input router's mouse, under the walking
  // rules; walk_requests.cpp.
  void WalkTo();
  // The same walk to a map point instead of the mouse's.
  void WalkTo(int32_t x, int32_t y);
  // The walk of both: to the point, or with null to the mouse's point.
  void WalkToward(const TPoint* point);
  // The far walk (far_walk.cpp). StartMapWalk is a pick of the map point
  // (x, y): it becomes the destination and the walk starts. MapWalkTo plans
  // one leg to the view point (dx, dy) while a far walk runs; MapWalkTick,
  // each frame after the actors moved, ends the walk in the destination's
  // 40-pixel cell or after 11 frames without moving, and plans the next leg
  // at the end of each one.
  void StartMapWalk(int32_t x, int32_t y);
  void MapWalkTo(int32_t dx, int32_t dy);
  void MapWalkTick();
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
  // The battle field shows this NPC: when the server offered it for capture
  // (CaptureNpc) and it was not asked about yet, the timed question whose OK
  // sends 87/11 and whose Cancel or time-out sends 87/12.
  void AskCapture(uint32_t npcId);

  // 0 none, 4 spectator, any other value: taking part in a battle.
  static constexpr uint8_t kSpectatorRole = 4;
  bool InBattle() const { return BattleState != 0 && BattleState != kSpectatorRole; }

  // The names the rest of the program has used for actor fields.
  uint32_t& Id = CharId;
  uint8_t& BattleRole = BattleState;
  int32_t& X = PosX;
  int32_t& Y = PosY;
  std::array<int32_t, kTrailPoints>& PositionHistoryX = TrailX;
  std::array<int32_t, kTrailPoints>& PositionHistoryY = TrailY;

  // --- Map and walking -----------------------------------------------------
  uint16_t& MapNo = SceneNumber;

  // --- Instance room ---------------------------------------------------------
  // Written only by the instance replies (major 85): 0 in no room, 1 in a
  // room whose instance has not started, 2 started; the room's map number.
  uint8_t DupState = 0;
  uint16_t DupRoom = 0;

  // --- Developer switches --------------------------------------------------
  // The effect battle counter, whose bits the debug menu's "Mining" inverts,
  // and the star-sign window's show-all flag.
  uint8_t EffectBattleCounter = 0;
  uint8_t StarSignShowAll = 0;

  // --- Item slots ----------------------------------------------------------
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
  // Empty a partner's worn slot (1..6) or costume slot (1..12); a partner
  // slot without a partner, or a slot outside its range, is an ERangeError.
  void ClearPetEquipSlot(uint8_t m, uint8_t slot);
  void ClearPetCostumeSlot(uint8_t m, uint8_t slot);
  // The worn item of position 1..6 back into slot r (0: wherever it fits).
  void ReturnEquipToInventory(uint8_t position, uint8_t r);
  // The bonus the ridden pet's weapon gains from a carried item (mode 1 put
  // on, 2 taken off), shown for 3 s; the text, empty when none.
  void ShowRidePetBonusText(uint8_t m, uint16_t item, uint8_t mode);
  std::string RidePetBonusText(uint8_t m, uint16_t item, uint8_t mode) const;

  // --- Owned models and lights ---------------------------------------------
  std::unique_ptr<TDefendSmoke> DefendSmoke;
  std::unique_ptr<TGY_FurnitureMng> HomeLayout;
  // The own house's furniture records by furniture number 1..130 and how
  // many hold a piece; kept while another house is on view.
  std::array<TFurnitureRec, 131> OwnHouseRecords{};
  uint16_t OwnHouseCount = 0;
  std::unique_ptr<TCityLayout> CityLayout;
  std::unique_ptr<TMLight> LevelUpLight;
  std::unique_ptr<TLight> TransportLight;
  std::unique_ptr<TLight> GpsLight;
  std::unique_ptr<TLight> EmoteLightA;
  std::unique_ptr<TLight> EmoteLightB;
  std::unique_ptr<THuman> WalkerFigure;
  std::unique_ptr<THuman> VisitorFigure;
  routesearch::TWalkPassMap WalkPassMap;
  std::unique_ptr<routesearch::TRouteSearch> RouteSearch;
  std::array<std::unique_ptr<THuman>, 4> RecruitObjects;
  std::vector<std::string> Strings;

  // --- Auto-play and battle party --------------------------------------------
  // Position 1..4 of pet slot 1..10 in the line-up; 0 when not in it (and
  // for slot 0).
  uint8_t BattlePetPosition(uint8_t slot) const;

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
  // Automatic play runs with its automatic-battle option on.
  bool IsAutoBattle() const { return AutoPlayRunning != 0 && AutoPlayOptions[1] != 0; }
  // Copies the applied auto-battle record of the player (n = 0) or of a
  // partner, by slot or by list place; an empty slot leaves it all zero.
  void GetAutoBattleRecord(uint8_t n, bool bySlot, TAutoBattleRecord& out) const;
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
  // An automatic use went out; no further supply until its answer (the
  // attribute writes clear it) or a battle starts.
  uint8_t& SupplyPause = AutoUsePending;
  void RevIslandStatus(std::string_view payload);
  void OnIslandTeleportYes();
  void RevSecurityLock(std::string_view payload);
  void RevExpPotion(std::string_view payload);      // 5/17
  void RevGuildExpBonus(std::string_view payload);  // 5/37
  void CastleCountdownTick();

  // --- The partner table (partner_table.cpp) --------------------------------
  // Value type 1..12 of a companion's entry; 0 for other ids and types.
  // Companion 12052's fatigue is the first of its partner objects'.
  int32_t PetTableValue(uint32_t npcId, int32_t type) const;
  // The current pet's story mark, when its flag is not set yet, is reported
  // (24/6, straight to the send queue); true then. bath.cpp.
  bool ReportPetStoryMark();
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
  // The partner forms of the part-row tests (actors/row_slot_items.h).
  static bool IsRepeatedPartnerSlotItem(const THuman& figure, int32_t index);
  static bool IsOutrankedPartnerSlotItem(const THuman& figure, int32_t index);

  // --- Values and small rules -------------------------------------------------
  // Replies, payload from the minor on; a short body or a slot outside 1..10
  // changes nothing.
  void RevMastery(std::string_view payload);       // 5/33
  void RevExpShare(std::string_view payload);      // 5/38
  void RevBookcaseSlot(std::string_view payload);  // 5/13
  void RevBookDeskSlot(std::string_view payload);  // 5/24
  void RevRecordPoint(std::string_view payload);   // 5/21
  // The highest mastery: 10,000 and 1,000 per level of skill 14014.
  int32_t MasteryCap() const;
  // The chat item worn in a part slot 1..12, by its uses kind: 34076, then
  // 34132, then 34266; 0 without one.
  uint8_t WornChatItemKind() const;
  // The first part slot 1..12 of the player (who 0) or of own pet 1..10
  // holding the item; 0 when none.
  uint8_t FindPartSlotItem(int32_t who, uint16_t id) const;
  // The snowy maps of the Christmas event.
  static bool IsEffectMap(uint16_t map);

  // --- Rule checks (player/rule_checks.h) -------------------------------------
  // The mining button's gate: false, after telling why when there is a
  // reason to tell, while riding, in a team, in battle, at a stall, during
  // an event, a cut-scene, a view mode or a mini-game, while fishing,
  // collecting, bathing, using furniture or in a vehicle.
  bool CanUseFuncButton() const;
  // The first bag slot holding the item that is not worn out and may be
  // used now; 0 when none.
  uint8_t FindUsableItemSlot(uint16_t id) const;
  // 25 or more garage entries hold an item.
  bool IsGarageFull() const;

  // --- Route walking (route_walk.cpp) ----------------------------------------
  // Once per frame: the step's points or the doors toward the target.
  void UpdateGpsWalk();
  // Starts the step GpsStep (from GpsStartPoint); a step outside the list
  // received, or without points, starts nothing.
  void StartGpsWalk();
  // Ends the walk in the stand pose (88/102).
  void StopGpsWalk();
  // Cancels the walk where the player stands (88/102).
  void AbortGpsWalk();
  // Walks across scenes toward (map, x, y).
  void SetGpsTarget(uint16_t map, uint16_t x, uint16_t y);
  // One leg toward a map point; a 0 coordinate ends the walk instead.
  void GpsWalkToPoint(int32_t x, int32_t y);
  void ClearGpsRoute();
  // Asks whether to lead with the item (word 429); Yes sends 88/12.
  void AskLeaderItem(uint16_t itemId);
  void OnLeaderItemYes();
  // After a map change: the arrival entry's NPC is clicked (when on its map).
  void TalkToArrivalNpc();
  // 20/8: the NPC named by 88/21 is clicked.
  void TalkToGpsNpc();
  // The replies, payload from the minor on.
  void RevGpsRoute(std::string_view payload);               // 88/13
  void RevGpsStep(std::string_view payload);                // 88/14
  void RevArrivalNpc(std::string_view payload);             // 88/16
  void RevGpsResume(std::string_view payload);              // 88/17
  void RevGpsNpc(std::string_view payload);                 // 88/21
  void RevGpsTarget(std::string_view payload);              // 88/22
  void RevAutoWalkMark(std::string_view payload, bool on);  // 88/101, 88/102
  void RevWorldPlayerMap(std::string_view payload);         // 88/103

  // --- Event state (the event talk replies of major 20) -----------------------
  void ResumeNpcClick();
  void ShowPendingLevelUp();
  // Shows the held reward once the event has ended, with the level-up
  // bubbles and sound, and forgets it.
  void ShowHeldReward();
  void ClearHeldReward();
  // The held reward shown once no scene event runs (player_event_state.cpp).
  void ShowDeferredLevelUp() { ShowHeldReward(); }

  // --- Burst areas and jumps (water_pose.cpp) ------------------------------------
  // Per frame, before a player character is drawn: the pose saved by a
  // jump or a walk comes back, and a player standing in a burst area plays
  // the struck action 30 with its sound. Actor 0 is the local player,
  // 1..1,500 the player in that slot.
  void UpdateWaterPose(int32_t actorIndex);
  // 23/249, payload from the minor on: a player jumps toward a screen point
  // and throws the firework of the given kind there.
  void RevJumpEffect(std::string_view payload);

  // --- Notices, mall bonus and the wedding (player_notices.cpp) -------------------
  static constexpr int32_t kMallBonusCeiling = 9'999'999;
  int32_t MallBonus = 0;  // 0..kMallBonusCeiling
  // The two point balances of the points balance reply and their sum, the
  // mall points every point-paid window shows and pays from.
  uint32_t MallPointsA = 0;
  uint32_t MallPointsB = 0;
  int32_t MallPoints = 0;
  // 1 once the house's washing machine was used today (its reply 88/35
  // sets and clears it).
  uint8_t WasherUsedToday = 0;
  // Skill EXP kept aside for share cards, 50,000 a card. No server message
  // is known to fill it, so it stays 0 until one is found.
  uint32_t SkillExpStore = 0;
  // The point-paid EXP bonus: the level it is meant to stay below and the
  // server's use counts of the player and of the active pet, which set the
  // prices. Written only by reply 108/1.
  uint8_t ExpBonusLevelCap = 0;
  uint8_t ExpBonusCountSelf = 0;
  uint8_t ExpBonusCountPet = 0;
  // The piggy bank's silver, as the server last told it (23/240).
  int32_t PiggyBalance = 0;
  // False, changing nothing, past the ceiling or below 0.
  bool AddMallBonus(int32_t amount);
  bool SubMallBonus(int32_t amount);
  void RevTeleported(std::string_view payload);       // 88/23
  void RevMallPointsShort(std::string_view payload);  // 88/24
  // The ceremony mark is InMarriageAction (local and other players).
  void RevCeremonyPlace(std::string_view payload);    // 45/13
  void RevCeremonyMarkOn(std::string_view payload);   // 45/14
  void RevCeremonyMarkOff(std::string_view payload);  // 45/15
  void LeaveCeremony() { EndMarriageAction(); }
  // The divorce item's bag slot chosen in the divorce window; 0 none.
  uint8_t DivorceItemSlot = 0;
  // Hands the chosen divorce item to the server (23/176); a slot outside
  // 1..50 does nothing.
  void UseDivorceItem();
};

// The NPCs a collecting tool works on.
bool IsCollectingNpc(uint32_t npcId);

// A switch the world-entry reset turns on; 0 until the first reset.
extern uint8_t WorldEntrySwitch;
