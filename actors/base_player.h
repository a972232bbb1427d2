#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "actors/human.h"

struct TSceneCells;
class TFollowNpc;
class TLight;
class TMLight;
class TGodFeather;
class TVenderItem;

// The skill record of a player's own character (TPlayer carries it): by
// skill key 0..500 the grade learnt (0 = not learnt) and the skill EXP, the
// extra attribute points, and the pending automatic item use.
struct TSkillBook {
  std::array<uint8_t, 501> SkillGrades{};
  std::array<int32_t, 501> SkillExps{};
  std::array<uint8_t, 5> ExtraPoints{};
  uint8_t AutoUsePending = 0;
};

// A member of a team: its character id and its slot in PlayersArray (0 for
// the local player).
struct TTeamMember {
  uint32_t CharId = 0;
  int32_t TargetId = 0;
};

// The cell bits that block walking: entry 0 for walkers, 0..3 by the move
// class of the vehicle ridden; the robot style on the robot maps uses entry 3.
inline constexpr std::array<uint32_t, 4> CellMasks{0x13, 0x1B, 0x11, 0x10};

inline constexpr int32_t kTrailPoints = 11;
inline constexpr int32_t kPetSlots = 11;  // slot 0 exists, pets live in 1..10
inline constexpr int32_t kMaxPetSlot = 10;

// Every actor that walks like a player: other players (TPlayers), the local
// player (TPlayer) and vehicles (Pv_TTrafficTool). It owns its pets and
// followers, leaves a trail that the current pet and its team members walk,
// and carries its team, stall, bubble and effect state.
class TBasePlayer : public THuman {
 public:
  explicit TBasePlayer(int32_t targetId);
  ~TBasePlayer() override;

  // One frame: path advance, trail, followers, then the actor step.
  void Step() override;
  // The path advance of a step moved on to the next point.
  virtual void PathAdvanced() {}
  void DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) override;  // head_text_player.cpp
  void DrawNameTag();  // the guild emblem, head_text_player.cpp
  // Keeps the current pet with its owner.
  virtual void UpdateFollower();
  // --- Stalls (stall_sign.cpp) --------------------------------------------------
  // A stall opens where the actor stands: the name cut to 13 bytes without
  // splitting a Big5 character, the sign picture of the style from the stall
  // windows' tables (the furniture stall takes style 2 x style - 1 of the
  // item table), and the sign made once for the owner. Several kinds may be
  // open at once; they share one name, style and sign.
  void OpenItemStall(const std::string& name, uint8_t style);
  void OpenPetStall(const std::string& name, uint8_t style);
  void OpenSecondStall(const std::string& name, uint8_t style);
  // The item stall (and the furniture stall) closes: the name, picture and
  // style are cleared and the sign is freed. The local player also clears
  // its marks.
  virtual void CloseStall();
  // The base closer's body, never a subclass's.
  virtual void CloseStall2() { TBasePlayer::CloseStall(); }
  virtual void CloseSecondStall();
  // Per frame in the text pass: the sign over the head and the stall name in
  // red on it; nothing while the role picture viewer or the guide book is
  // open, without an open stall or without a sign.
  void DrawStallSign();

  // Pet lookups over slots 1..10; 0 when none.
  uint8_t PetSlotById(uint32_t id) const;
  uint8_t PetSlotByOrder(uint8_t n) const;
  uint8_t FreePetSlot() const;
  uint8_t MountedPetSlot() const;
  // The pet in CurrentPetSlot; null for slot 0 and for a slot above 10.
  TFollowNpc* CurrentPet() const;

  // --- The pet list (pet_list.cpp) --------------------------------------------
  // The NPC joins in a free slot (another player: only slot 1); the slot, or
  // 0 when the id is listed already, no slot is free or the NPC table lacks
  // the id.
  uint8_t AddPet(uint32_t id);
  // The full list from the server: the NPC in slot 1..10; false when the id
  // is listed already, the slot is out of range or the id unknown.
  bool AddPetToSlot(uint8_t slot, uint32_t id);
  // The pet's name, cut to 16 bytes without splitting a Big5 character.
  void SetPetName(uint8_t slot, const std::string& text);
  // The pet of slot 1..10 leaves (other slots: nothing).
  void RemovePet(uint8_t slot);
  // A fresh, empty pet object in slot 0..10 keeping the old target id.
  void RenewPetSlot(uint8_t slot);
  // Pets listed after place n move up one place.
  void CloseUpOrder(uint8_t n);
  // The pet with this id becomes current (0 or an unlisted id: none); the
  // old one walks back to the owner.
  void SetCurrentPet(uint32_t id);
  // The listed pet comes back out to the owner (not in battle).
  void RecallPet(uint32_t id);
  // The owner rides its listed pet as a horse; the mount's kind, 0 when the
  // id is not listed (nothing changes then). pet_mount.cpp.
  uint8_t MountPet(uint32_t id);
  // Gets off the carried pet; the action goes back to 0 whenever the owner
  // was on a horse.
  void Dismount();
  // --- Capture warnings and placing (pet_capture.cpp) -----------------------------
  // The warnings before a capture item (sub-kind 140) held in the acting
  // fighter's weapon look is used: mode 1 aims at the target ("Can't
  // capture", "Capture failed. Same pet in team!"), any other mode needs a
  // free pet slot ("Team is full, can't capture"). Shown for 3,000 ms.
  void TryCapture(uint8_t mode, const THuman* acting, const THuman* target);
  // The actor stands at a map point it was placed at without walking; its
  // trail and pets (but the local player's working pet) land 0..29 pixels
  // right and below it.
  void ScatterPetsAt(int32_t x, int32_t y);
  // Hides every pet but the current one, and that one too in battle or in a
  // team.
  void ShowCurrentPetOnly();
  // The local player's parts of the list; neutral for everyone else.
  virtual void ClearCurrentPet() {}

  // --- Burst areas and jumps (player/water_pose.cpp) ------------------------------
  // The pose a player leaves for the burst-area action or a jump, given back
  // at the next frame (state 1) or when the frame counter reaches
  // WaterPoseFrames (state 2); 0 nothing saved.
  uint8_t WaterPoseState = 0;
  uint8_t SavedFrameSet = 0;
  uint8_t SavedDirection = 0;
  uint8_t SavedActionCode = 0;
  uint8_t WaterPoseFrames = 0;
  uint8_t WaterSubKind = 0;  // the area's kind - 1
  uint8_t WaterRandom = 0;   // 0..4
  int32_t WaterPointX = 0;   // map pixels
  int32_t WaterPointY = 0;

  // --- Riding a pet or the robot (ride_pet.cpp) ---------------------------------
  // The mounting steps every mount message shares: the ride figure (made
  // once, target id 1900 + slot, 1900 for the robot) becomes NPC npcId at
  // the rider's place and is carried; the rider rides it in pet slot `slot`
  // (0 for the robot) at the figure's ride height.
  TFollowNpc& MountRideFigure(uint8_t slot, uint32_t npcId, bool robot);
  // Pets 1..10 are no longer carried; for the local player the social
  // window forgets their riding marks.
  void ReleaseCarriedPets();
  // The ride ends, whether or not a figure is ridden: the figure is
  // undressed and freed and the rider stands (action 8 unless it uses
  // furniture) with its shadow.
  void EndRide();
  // The frame set the ride figure shows under the rider: 0 for a rider that
  // is neither the local player nor a player on the map; standing, frame
  // sets 18..25 and 46..53 map to 8..15 and others to 0; walking, the walk
  // frame set of the rider's direction.
  static uint8_t RidePetFrameSet(const THuman& rider);
  const THuman* RiddenPetFigure() const override;
  virtual bool InSpecialEventScene() const { return false; }

  // The straight-line walk test over map cells numbered from 1.
  bool LineWalkable(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
  // Whether the actor may not stand on a cell with this byte.
  bool CellBlocked(uint8_t cell) const;
  // What decides that for the actor now: its vehicle's move class (0..3)
  // and the robot style on the robot-arena maps.
  struct TCellRule {
    bool InVehicle = false;
    uint8_t MoveClass = 0;
    bool Robot = false;
    bool Blocks(uint8_t cell) const;
  };
  TCellRule CellRule() const;
  // The rule with the local player's map already asked for.
  TCellRule CellRuleOn(uint16_t map) const;
  // LineWalkable under a rule already asked for.
  bool LineWalkableFor(const TCellRule& rule, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
  // And over the scene's cells already asked for.
  static bool LineWalkableOn(const TSceneCells& cells, const TCellRule& rule, int32_t x0,
                             int32_t y0, int32_t x1, int32_t y1);

  // Clears the speech bubble.
  void ResetBubble();
  // The chat line shown over the head for five seconds.
  void SetBubbleText(const std::string& text, uint32_t colour);
  void DrawSpeechBubble();
  // The seven pieces of the bubble frame from the picture "Bubble_Form", in
  // their drawing order, at the bubble point (x, y), stretched by
  // BubbleExtraWidth and BubbleExtraHeight.
  void DrawBubbleTop(int32_t picture, int32_t x, int32_t y);
  void DrawBubbleCorners(int32_t picture, int32_t x, int32_t y);
  void DrawBubbleLeft(int32_t picture, int32_t x, int32_t y);
  void DrawBubbleMiddle(int32_t picture, int32_t x, int32_t y);
  void DrawBubbleRight(int32_t picture, int32_t x, int32_t y);
  void DrawBubbleBottom(int32_t picture, int32_t x, int32_t y);
  void DrawBubbleTail(int32_t picture, int32_t x, int32_t y);
  // The whole actor with its marks and effects; base_player_draw.cpp.
  void Draw();
  void StartSpark(uint8_t position, uint8_t value);
  // The steps of Draw: the marks over the head and the effect machines.
  void DrawFanMark();
  void DrawLeaderBanner();
  void DrawSpark(uint8_t position);  // 1..3
  void DrawWaiting();
  void DrawAppearLight();
  void DrawResultEffect();
  void StartWaiting();
  void StopWaiting();
  void ShowFanMark() { FanMark = 1; }
  void HideFanMark() { FanMark = 0; }
  // Ends the four sparks and frees their lights.
  void ClearSparks();
  // (Re)starts the one-shot light shown when the actor appears.
  void StartAppearLight();

  // The path search's flood distances (82 x 82, 99 unreached), made on the
  // first search: only the local player ever searches.
  static constexpr int32_t kSearchGridSize = 82;
  std::array<uint8_t, kSearchGridSize * kSearchGridSize>& SearchGrid();
  bool HasSearchGrid() const { return searchGrid_ != nullptr; }
  // The path to (DestX, DestY) set by a movement message.
  void BuildRemotePath();
  // The path from (CellX, CellY) to the cell of (DestX, DestY), under the
  // walking rules of the cell the actor stands on.
  void BuildPathFromCell();

  std::unique_ptr<TLight> AppearLight;
  uint8_t AppearLightDone = 0;
  uint8_t TimedEffectKind = 0;
  // The team block, cleared as a whole: the leader (its own id for a
  // leader; 0 no team), the id the server marked (13/7), the members other
  // than the leader in joining order and their count.
  uint32_t TeamLeaderId = 0;
  uint32_t TeamMarkedId = 0;
  std::array<TTeamMember, 4> TeamMembers{};  // 1..3 used
  uint8_t TeamSize = 0;
  // The join and invite checks refuse a busy player, and one whose join
  // block is set.
  uint8_t Busy = 0;
  uint8_t JoinBlock = 0;
  // Pet and follower slots 0..10, made by the subclass (a vehicle has none).
  std::array<std::unique_ptr<TFollowNpc>, kPetSlots> Pets;
  // AccessorySlotOf for the pet in slot 1..10; 0 outside 1..10 or for a free
  // pet slot.
  uint8_t PetAccessorySlotOf(int32_t member, uint32_t itemId) const;
  // The owner's recent map positions about 20 pixels apart, point 0 the
  // newest.
  std::array<int32_t, kTrailPoints> TrailX{};
  std::array<int32_t, kTrailPoints> TrailY{};
  uint8_t LeaderMarkFrame = 0;
  uint32_t LeaderMarkTick = 0;
  uint32_t CurrentPetId = 0;
  uint8_t CurrentPetSlot = 0;  // 1..10, 0 none
  uint8_t ItemStallOpen = 0;
  uint8_t PetStallOpen = 0;
  uint8_t SecondStallOpen = 0;
  std::string StallName;
  int32_t StallSignPicture = -1;
  uint8_t StallStyle = 0;
  std::unique_ptr<TVenderItem> StallSign;
  uint8_t FanMark = 0;
  uint8_t Waiting = 0;
  int32_t WaitPicture = 0;
  uint8_t WaitFrame = 0;
  double WaitFrameTime = 0;
  uint32_t GuildId = 0;
  uint8_t ResultEffectSounded = 0;
  uint8_t ResultBurstSounded = 0;  // the burst's sound played once
  std::array<uint8_t, 4> SparkStage{};
  std::array<uint8_t, 4> SparkValue{};
  std::array<std::unique_ptr<TLight>, 4> SparkLights;
  std::unique_ptr<TFollowNpc> RidePetFigure;
  uint8_t FloorKind = 0;
  uint8_t ResultEffectActive = 0;
  std::unique_ptr<TLight> ResultRiseLight;
  std::unique_ptr<TLight> ResultRiseLight2;
  std::unique_ptr<TLight> ResultBurstLight;
  int32_t ResultBurstOffset = 0;
  uint32_t ResultEffectKind = 0;
  uint8_t ResultEffectBusy = 0;
  double ResultEffectStart = 0;
  int32_t ResultEffectX = 0;
  int32_t ResultEffectY = 0;
  std::unique_ptr<THuman> TrainingFigure;
  // The look the player shows while it uses a furniture piece, in place of
  // its body type, body picture and look digits; none while the picture is 0.
  uint8_t AltBodyType = 0;
  uint16_t AltBodyPicture = 0;
  std::array<uint8_t, 45> AltPattDigits{};
  uint8_t FloorObjectFlag = 0;
  uint16_t BubbleExtraWidth = 0;
  uint16_t BubbleExtraHeight = 0;
  double BubbleTime = 0;
  std::string BubbleText;
  uint32_t BubbleColour = 0;
  int32_t BubbleBlinkCount = 0;
  int32_t BubbleBlinkFrame = 0;
  std::unique_ptr<TGodFeather> GodFeather;
  std::array<uint32_t, 2> FeatherTimes{};
  uint8_t FeatherShown = 0;
  // The feather message lock: set by a send and by a feather light, cleared
  // by the server's answer and when the light runs out.
  uint8_t FeatherActive = 0;
  std::unique_ptr<TMLight> ExtraLight;
  uint8_t ExtraLightFlag = 0;

  // The walking request's last destination and the path end's cell.
  int32_t SentDestX = 0;
  int32_t SentDestY = 0;
  int32_t DestCellX = 0;
  int32_t DestCellY = 0;

 private:
  // The drawing steps of Draw (base_player_draw.cpp).
  void DrawUnguarded();
  void DrawStallSignPicture();
  void DrawMounted();
  void DrawBodyOrRemapped();
  int32_t MarkTopY() const;
  // The path advance of the step; true when the destination changed.
  bool AdvancePath();
  void PushTrail();
  void MoveTeamMembers();

  std::unique_ptr<std::array<uint8_t, kSearchGridSize * kSearchGridSize>> searchGrid_;
};

// Another player seen on the current map.
class TPlayers : public TBasePlayer {
 public:
  explicit TPlayers(int32_t targetId);
  const TPlayers* AsPlayers() const override { return this; }

  void DblClick() override;
  // Walks on, or jumps to a destination a screen away; player/move_messages.cpp.
  void Step() override;
  // The server closed this player's pet stall.
  void ClearPetStall() { PetStallOpen = 0; }

  uint8_t InMarriageAction = 0;
  int16_t PlayerMapNo = 0;  // the map that player stands on
  uint8_t Entered = 0;      // came into view by major 4; a major-3 record clears it
  uint8_t InWorldList = 0;  // shown from the world list (THumManage::AddPlayerFromWorld)
  uint16_t BattleWord = 0;  // told with the player's battle role (11/4)
  // Shown as fighting; the scene pass clears it for a player not in a
  // battle.
  uint8_t FightShown = 0;
};

// Asks the processor for the parts of a player that a frame's update and
// drawing read, a turn or two before the player's own: players are a few
// kilobytes each and lie apart, so each would otherwise wait on memory. Only
// a hint; it changes nothing.
inline void PrefetchFrameFields(const TBasePlayer* p) {
  if (!p) return;
  const void* const parts[] = {
      p,          &p->BodyType,    &p->EquipLooks, &p->PosX,        &p->PathPoints,
      &p->Action, &p->BattleState, &p->TeamRole,   &p->FigureStyle, &p->RoleDraw,
      &p->TrailX, &p->CurrentPetId};
  for (const void* part : parts)
    __builtin_prefetch(part);
}

// Sets a one-hop walk: the next step walks to (x, y) and stops there.
void OneHopWalk(THuman& actor, int32_t x, int32_t y);

// What a double click on another player reaches in other subsystems. Each
// slot is empty until its owner fills it; its neutral answer is noted.
struct TPlayerTypeLinks {
  std::function<bool()> InBattleRoyale;      // neutral: false
  std::function<void(TPlayers&)> RequestPK;  // neutral: nothing
  // The detached chat window (shown while TForm6 is visible; neutral: false)
  // and the whisper target of its input bar or of the main one (neutral:
  // nothing).
  std::function<bool()> DetachedChatShown;
  std::function<void(uint32_t charId)> SetDetachedWhisperTarget;
  std::function<void(uint32_t charId)> SetWhisperTarget;
  // The blacklist window (neutral: hidden) and its name editor (neutral:
  // nothing).
  std::function<bool()> BlacklistShown;
  std::function<void(const std::string& name)> SetBlacklistName;
};

TPlayerTypeLinks& PlayerTypeLinks();

// What the pet list reaches in windows and managers above the actors; each
// slot is empty until its owner fills it, with the neutral answer noted.
struct TPetListLinks {
  // The partner manager prepares slot 1..10 for a pet that joins the local
  // player (reset, base stats, recalculated stats); neutral: nothing.
  std::function<void(uint8_t slot)> PreparePartnerSlot;
  // The partner management menu's list is rebuilt; neutral: nothing.
  std::function<void()> RefreshPartnerMenu;
  // The social window's riding mark of pet slot 1..10; neutral: nothing.
  std::function<void(uint8_t slot)> ClearRidingMark;
  // The equipment and status windows let go of the local player's pet in
  // slot 1..10 when they show it; neutral: nothing.
  std::function<void(uint8_t slot)> DropWindowMember;
  // The actor set's shared light, made when missing; neutral: none (no
  // light plays).
  std::function<TLight*()> SharedLight;
};
TPetListLinks& PetListLinks();

// The actor manager's mark pictures: "icon_Fan" and the six-frame "Banner"
// strip (-1 when absent).
struct TActorMarkPictures {
  int32_t Fan = -1;
  int32_t Banner = -1;
  int32_t BannerWidth = 0;
  int32_t BannerFrameHeight = 0;
};

// What the drawing of player-type actors and their pets reaches in other
// subsystems; each slot's neutral answer is noted.
struct TPlayerDrawLinks {
  std::function<TActorMarkPictures()> MarkPictures;  // neutral: none
  // The scene is a castle scene; neutral: false.
  std::function<bool()> IsCastleScene;
};

TPlayerDrawLinks& PlayerDrawLinks();

// While the player uses a furniture piece and has an alternate look, the
// alternate look stands in for its own; the scope puts the own look back.
class TFurnitureLookScope {
 public:
  explicit TFurnitureLookScope(TBasePlayer& player);
  ~TFurnitureLookScope();
  TFurnitureLookScope(const TFurnitureLookScope&) = delete;
  TFurnitureLookScope& operator=(const TFurnitureLookScope&) = delete;

 private:
  void Swap();
  TBasePlayer* player_ = nullptr;
};
