#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/attribute_reader.h"
#include "data/item_records.h"
// EffectiveLevel (level + 120 x tier: pass IsValue7To10(job) ? 1 : 0) and
// IsValue7To10 come from here.
#include "actors/role_draw_fields.h"
#include "data/lookups.h"

class THorse;
class TPlayers;
class TMLight;
struct TViewFrame;
struct THumanLights;

// The record behind every figure the game shows: the local player, the other
// players, map NPCs, pets and followers, vehicles, and the display figures of
// windows, cut-scenes and battles. Kinds are subclasses. Every field not set
// by the constructor starts at zero (the members carry their initialisers).
class THuman : public TAttributeReader {
 public:
  // Display-only figures use -1 or -2 (some windows 0 or 1).
  explicit THuman(int32_t targetId = -1);
  virtual ~THuman();
  THuman(const THuman&) = delete;
  THuman& operator=(const THuman&) = delete;
  // Moving keeps the owned objects with the moved-to figure.
  THuman(THuman&&) noexcept;
  THuman& operator=(THuman&&) = delete;

  // --- The six virtual operations, in their order -------------------------
  // Full copy of identity, look, equipment and level fields (not position,
  // path, animation or owned objects). Equipment and costume slot 0 are left.
  virtual void Assign(const THuman& source);
  // Identity and pictures; colour digits only triplets 1, 2 and 13.
  virtual void AssignBasicLook(const THuman& source);
  virtual void DrawHeadTexts(int32_t dx, int32_t dy, int32_t side);
  // One movement step: computes StepX/StepY toward (DestX, DestY).
  virtual void Step();
  virtual void DblClick() {}
  // Ends a playing emote (request 32/3 for the local player); emote.cpp.
  virtual void CancelEmote();

  // --- Attributes by index ------------------------------------------------
  // ERangeError for an index outside 0..255.
  int32_t GetAttribute(int32_t index) const override;
  // Stores the value; the second value is kept only for the bonuses 210 to
  // 215. ERangeError for an index outside 0..255.
  virtual void SetAttribute(int32_t index, int32_t value, int32_t second = 0);
  // The second value of a bonus (210 to 215); 0 for every other index.
  int32_t GetSecondValue(int32_t index) const;
  // EXP (36) as the unsigned number it is; 0 for every other index.
  uint32_t GetUnsignedAttribute(int32_t index) const;
  // Stores EXP (36) from an unsigned number; other indices do nothing.
  void SetUnsignedAttribute(int32_t index, uint32_t value, int32_t second = 0);
  // The stored field of an index, also where GetAttribute reads 0 or
  // computes (the formulas and the equipment change text read these).
  int32_t StoredAttribute(int32_t index) const override;
  // Writes the stored field as it is: no clamp, no side effects (battle
  // copies and display figures that mirror another actor's values).
  void StoreAttribute(int32_t index, int32_t value);

  // --- Copies -----------------------------------------------------------------
  // The local player's look and position, for windows showing the player.
  void CopyLocalPlayerLook();
  // A companion's look slots (with their look bytes) and appearance
  // digits, as a battle figure of a pet or partner takes them.
  void CopyCompanionLooks(const THuman& source);

  // --- Becoming the NPC of a record (human_npc_setup.cpp) -------------------
  // Name, pictures, head and ride heights, colour digits and equipment looks
  // from the NPC table; an id the table lacks tells the player an expansion
  // is missing (once a scene) and changes nothing.
  void SetupFromNpcRecord(uint32_t npcId);
  // The equipment and costume looks of the NPC's look set and costume row.
  void EquipFromNpcTables(uint32_t npcId);

  // --- Queries of other subsystems ------------------------------------------
  // Equipment slot 6 holds 25002 or 25019, the ridden vehicle item is of move
  // class 3, or a costume slot 7..11 holds 25041.
  bool HasRobotLook() const;
  bool HasRobotCostume() const;
  // The robot-style switch is on or a robot look is worn.
  bool IsRobotStyle() const;
  // The NPC id of the record the figure was made from; 0 when none.
  uint16_t NpcId() const;
  // The part-row tests by part slot 7..11 (actors/row_slot_items.h); the
  // barred test is that of row 0, the figure itself.
  bool IsRepeatedSlotItem(int32_t index) const;
  bool IsOutrankedSlotItem(int32_t index) const;
  bool IsBarredSlotItem(int32_t index) const;
  // The accessory bonus rules under their own names, the same three tests:
  // a repeat of a lower slot's accessory, a stronger one of its family worn
  // elsewhere, and its upgraded form worn by the same figure. Member 0 is the
  // figure itself; 1..10 is that pet of a player-type figure (no pet: false).
  bool IsRepeatedAccessory(int32_t slot) const { return IsRepeatedSlotItem(slot); }
  bool HasStrongerAccessory(int32_t slot) const { return IsOutrankedSlotItem(slot); }
  bool HasUpgradedAccessory(int32_t member, int32_t slot) const;
  // The first part slot 7..11 wearing the item; 0 when none or when the item
  // table does not know the id.
  uint8_t AccessorySlotOf(uint32_t itemId) const;
  // The costume tests the attribute formulas ask for a figure's slot 7..11:
  // the part-row tests, in their partner form for a follower.
  static bool IsDuplicateCostume(const THuman& actor, int32_t slot);
  static bool IsOutrankedCostume(const THuman& actor, int32_t slot);
  // Followers answer their owner's slot (0 the local player, else a player
  // slot) and whether they are carried; -1 / false for every other kind.
  virtual int32_t FollowerOwnerSlot() const { return -1; }
  virtual bool FollowerCarried() const { return false; }
  // The carried follower's rider id (0 when none).
  virtual uint32_t FollowerRiderId() const { return 0; }
  // The figure of the pet a player-type actor rides; nullptr for others.
  virtual const THuman* RiddenPetFigure() const { return nullptr; }
  // The actor as another player on the map; nullptr for every other kind.
  // Asked by every figure each frame, where a dynamic_cast costs more.
  virtual const TPlayers* AsPlayers() const { return nullptr; }

  // --- Movement, direction and animation timing (human_move.cpp) -----------
  // Direction 0..7 (0 up, counter-clockwise) from point 1 toward point 2;
  // equal points keep the current direction.
  uint8_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // 1, 3, 5 or 7; the current direction when dx or dy is 0.
  uint8_t DiagonalDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void TurnToTarget();
  void FacePoint(int32_t x, int32_t y);
  void FaceDiagonal(int32_t x, int32_t y);
  void PlaceAt(int32_t x, int32_t y);
  void SetSpeed(double speed) { Speed = speed; }
  bool ResetSpeed();
  void ApplyStep();
  // Step, then ApplyStep: once a frame for every actor.
  void Update();
  uint8_t ActionForState() const;
  // The ground under the actor in the view the step works in (fetched once a
  // step: nothing in between moves it).
  uint8_t GroundAttrAt(const TViewFrame& view);
  // Advances the frame counter when its interval has passed and returns the
  // frame to draw; forced 255 means none.
  uint8_t AnimationFrame(uint8_t& frame, uint8_t forced, int32_t picture);
  // True (and LastFrameTime := now) when more than intervalMs have passed.
  bool FrameTimer(uint32_t intervalMs);
  double HorseSpeedBonus() const;
  // The speed bonus of the vehicle a player rides (a passenger: its
  // leader's); 0 on foot and for anyone but a player (traffic_tool.cpp).
  double VehicleSpeedBonus() const;
  static uint32_t FollowerFrameInterval(int32_t picture, uint8_t npcType);
  // The riding pose in a vehicle by its kind: action 18, seated (frame
  // set + 28) in kinds 2..12 and 15..17; nothing on foot or in kind 0 or
  // above 18. riding_poses.cpp.
  virtual void SetRidePose();
  // Draws the actor riding the hover mount of the robot style instead of
  // its plain figure: set "009"'s mount pictures around the body, in an
  // order that depends on the direction. riding_poses.cpp.
  void DrawHoverMount();
  // Whether this is the local player's own figure (CharId matches, target 0).
  bool IsLocalPlayer() const;

  // --- Actions and frame sets (human_actions.cpp) --------------------------
  static uint8_t DirectionOfFrameSet(int32_t code);
  static uint8_t ActionOfFrameSet(int32_t code);
  static bool IsEightWayAction(int32_t base);
  uint8_t FrameSetForAction(int32_t base) const;
  static uint8_t DirectedFrameSet(int32_t base, int32_t battleCode);
  // ERangeError when a + direction does not fit a byte; nothing changes then.
  void SetAction(int32_t a);
  // --- Emotes, emoticons and rising words (emote.cpp, emoticon.cpp) ---------
  // Plays the action by code; a frame index of 255 keeps the frame position.
  void PlayEmote(uint8_t code, uint8_t frameIndex);
  // The local player's own part of an emote start (its house-spot flag).
  virtual void EmoteStarting(uint8_t code) { (void)code; }
  // After the action is set: the actor stops where it stands; the local
  // player stops walking and reports the emote instead.
  virtual void EmoteStarted();
  // Starts emoticon n (1..255; other values show nothing), picture "E<n>".
  void ShowEmoticon(int32_t n);
  // Draws and advances the emoticon; it ends after its fourth play.
  void DrawEmoticon();
  // Draws the rising word; it rises 10 px every 100 ms and ends beyond 100.
  void DrawRisingText();
  // The rising word with an optional number (pets' level-ups too);
  // speech_bubble.cpp.
  void Say(const std::string& text, int32_t number);
  void SetFighterAction(int32_t a);
  uint8_t TransformFold(int32_t code) const;
  // Drawn with its own full picture set (not the placeholder figure).
  bool HasFullFigure(uint8_t flag) const;

  // --- Identity -------------------------------------------------------------
  uint32_t CharId = 0;
  int32_t TargetId = 0;
  uint8_t Kind = 0;
  std::string Name;      // at most 17 characters
  std::string Nickname;  // at most 14 characters
  // The profile choice other players see (name and profile messages).
  uint8_t ProfileChoice = 0;
  uint32_t OwnerId = 0;
  uint16_t NpcRecordIndex = 0;
  uint8_t NpcType = 0;
  uint8_t LookReady = 0;

  // --- Look ---------------------------------------------------------------
  uint8_t BodyType = 0;
  uint16_t BodyPicture = 0;
  int16_t HeadPicture = 0;
  uint8_t LookVariant = 0;
  uint16_t NpcWord90 = 0;
  int16_t NpcWord118 = 0;
  uint16_t HeadOffset = 0;
  std::array<uint8_t, 45> PattDigits{};
  std::array<uint8_t, 45> PattDigits2{};
  std::array<uint8_t, 27> ExtraDigits{};
  std::array<TEquip, 7> EquipLooks{};
  std::array<TEquip, 13> CostumeLooks{};
  uint16_t TransformNpcId = 0;

  // --- Position and movement ----------------------------------------------
  int32_t PosX = 0;
  int32_t PosY = 0;
  int32_t DestX = 0;
  int32_t DestY = 0;
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
  int32_t StepX = 0;
  int32_t StepY = 0;
  double Speed = 0.16;
  uint8_t NormalSpeed = 0;
  uint32_t LastStepTick = 0;
  uint8_t Idle = 1;
  uint8_t GroundAttr = 0;
  int32_t CellX = 0;
  int32_t CellY = 0;
  int32_t PathCount = 0;
  int32_t PathIndex = 0;
  struct TPathPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  std::array<TPathPoint, 71> PathPoints{};
  std::array<int32_t, 71> PathPauses{};
  uint8_t Jumping = 0;
  uint16_t JumpDistance = 0;
  int32_t JumpHeight = 0;
  int32_t SavedScreenY = 0;
  int32_t LiftedScreenY = 0;

  // --- Animation ----------------------------------------------------------
  uint8_t Action = 0;
  uint8_t FrameSet = 0;
  uint8_t FrameIndex = 0;
  uint8_t FrameCount = 0;
  uint8_t FrameLoop = 255;
  uint8_t FrameRange = 0;
  double LastFrameTime = 0;
  uint8_t FrameTick = 0;
  uint8_t GatherTick = 0;
  uint8_t Gathering = 0;
  uint8_t EmotePlaying = 0;
  uint8_t KeepFrameLoop = 0;
  uint16_t FurnitureInUse = 0;
  uint8_t TrailMode = 0;
  std::array<TPathPoint, 6> TrailPoints{};
  uint8_t DrawingTrail = 0;

  // --- State --------------------------------------------------------------
  uint8_t BattleState = 0;  // 4 counts as 0 for animation and riding
  uint8_t OnHorse = 0;
  std::unique_ptr<THorse> Horse;
  uint8_t VehicleState = 0;  // 2: in a vehicle
  uint8_t VehicleSeat = 0;
  uint8_t VehicleKind = 0;
  uint16_t VehicleItemId = 0;
  // The private copy of the vehicle ridden (a vehicle actor).
  std::unique_ptr<THuman> Vehicle;
  uint8_t RidingPet = 0;
  uint8_t ShowState = 0;
  double ShowStateStart = 0;
  uint32_t ShowStateMs = 0;
  uint8_t EventBusy = 0;
  // Set when a game gives the figure an action of its own (the quiz zone's
  // verdict pose).
  uint8_t ActionFlag = 0;
  uint8_t Visible = 1;
  uint8_t ShadowOn = 1;
  uint8_t FigureScaleX = 10;
  uint8_t FigureScaleY = 10;
  uint8_t TeamRole = 0;
  // Takes part in the castle war (the local player's by 70/2).
  uint8_t CastleWarFlag = 0;
  // Set while the server's route walk drives the character (88/101, 88/102).
  uint8_t AutoWalkMark = 0;
  uint8_t PetCount = 0;
  uint8_t Clicked = 0;

  // --- Texts ----------------------------------------------------------------
  std::string Title;        // at most 14 characters
  std::string SecondTitle;  // at most 14 characters
  std::string GuildName;

  // --- Head and riding geometry of NPC figures -----------------------------
  uint16_t RideHeight = 0;
  uint16_t BattleHeadOffset = 0;
  int16_t Lift = 0;

  uint8_t EmoticonNumber = 0;

  // --- Tool actions of the local player -------------------------------------
  uint8_t Fishing = 0;
  uint8_t FishingRodSlot = 0;
  uint8_t ToolAction = 0;
  uint8_t ToolActionArg = 0;
  double ToolActionStart = 0;
  uint8_t ToolNpcSlot = 0;

  // --- Player-type state ----------------------------------------------------
  uint8_t WalkFacing = 0;
  uint8_t FurnitureSeat = 0;
  uint8_t RidePetSlot = 0;
  double BobTime = 0;
  int32_t BobOffset = 0;
  uint8_t BobDown = 0;
  uint8_t RobotStyle = 0;

  // --- Battle copies and drawing offsets -------------------------------------
  uint8_t FacingDir = 0;
  uint8_t JumpStyle = 0;
  uint8_t LiftHold = 0;
  uint8_t LiftUp = 0;
  uint8_t TrailCounter = 0;
  uint8_t TrailPhase = 0;
  int32_t TrailRefY = 0;

  // --- Level-up sound switches ----------------------------------------------
  uint8_t LevelUpSilent = 0;
  uint8_t VoiceMuted = 0;
  // A follower's innate skills by slot 1..6: level and points.
  std::array<uint8_t, 7> InnateSkillLevels{};
  std::array<int32_t, 7> InnateSkillPoints{};

  // --- Drawing state --------------------------------------------------------
  // Markers of a figure drawn inside a window rather than on the map: the
  // display-figure flag and the window-figure flag.
  uint8_t PreviewFlag = 0;
  uint8_t WindowFigure = 0;
  uint8_t FrameCapOn = 0;
  uint8_t FrameCapSet = 0;
  // 0 normal; 1 and 2 draw the figure through the costume path, 2 also
  // with its weapon look (the mini-games' display figures set it).
  uint8_t CostumeDisplayMode = 0;
  uint8_t NoLayers = 0;
  uint8_t WeaponOverlay = 0;
  uint8_t Potential = 0;
  uint8_t Lifted = 0;
  uint8_t WorkPose = 0;
  uint8_t DrawnInWater = 0;
  uint8_t FighterIndex = 0;
  uint8_t FigureStyle = 0;
  uint8_t PoseFlag8 = 0;
  uint8_t CastleFigureFlag = 0;
  uint8_t SpecialFigure = 0;
  uint8_t SpecialFigureMode = 0;
  uint8_t SprayFrame = 0;
  uint8_t TrailRobot = 0;
  uint8_t BattleDrawFlag = 0;
  uint8_t TransformState = 0;
  uint8_t FigurePath = 0;
  uint8_t HpBarLayers = 0;
  uint8_t ScaleMark = 0;
  // The battle system menu's target mark: its picture and 0 none, 1 marked,
  // 2 the current one.
  int32_t TargetMarkPicture = -1;
  uint8_t TargetMarkState = 0;
  uint8_t MountedLook = 0;
  int32_t LiftY = 0;
  TRoleDrawFields RoleDraw;  // what only the layer drawing reads
  int32_t GlowLevel = 0;
  int32_t ExpGain = 0;
  uint8_t ExpGainShown = 0;
  uint32_t ExpGainTick = 0;

  // --- Head texts and marks -------------------------------------------------
  uint8_t MouseOver = 0;
  uint16_t HomeServer = 0;
  int32_t EnsignIndex = -1;
  uint16_t PvpWins = 0;
  uint8_t PvpRank = 0;
  uint8_t ArenaWins = 0;
  uint16_t RoyaleWins = 0;
  uint8_t EmoticonFrame = 0;
  uint8_t EmoticonPlays = 0;
  int32_t EmoticonPicture = 0;
  double EmoticonTime = 0;
  std::string RisingText;  // empty: none
  int32_t RisingNumber = 0;
  double RisingTime = 0;
  uint8_t RisingOffset = 0;
  int32_t HeadTop = 0;
  int32_t BubbleLeft = 0;  // x of the speech bubble's text, set each frame
  uint8_t ForceTexts = 0;
  uint8_t GuideBookOpen = 0;

  // --- Player state from messages -------------------------------------------
  uint8_t BagSpace = 1;
  uint16_t LookWord = 0;
  uint16_t StateWord = 0;
  uint16_t ExpShare = 0;
  uint8_t StateByte = 0;
  uint32_t StoredSilver = 0;
  uint8_t SavedBodyType = 0;
  uint16_t SavedBodyPicture = 0;  // all 16 bits: figures reach past 255
  uint8_t FishingRodGrade = 0;
  uint16_t StayPetMap = 0;
  uint16_t StayPetId = 0;
  uint8_t CountdownOn = 0;
  uint8_t BigDigitsOn = 0;
  int32_t BigDigitsValue = 10;
  uint8_t StartByte = 1;  // starts at 1; read by later code

  // --- Furniture items ------------------------------------------------------
  uint8_t Bathing = 0;
  uint16_t BathFurniture = 0;
  uint8_t PianoPlaying = 0;

  // --- Owned pictures and lights --------------------------------------------
  int32_t HpBarPicture = -1;
  int32_t HpRailPicture = -1;
  int32_t SpBarPicture = -1;
  int32_t SpRailPicture = -1;
  // The figure's lights, made together in one block (a battle makes 101
  // fighters at once); each pointer is into the block.
  std::unique_ptr<THumanLights> OwnLights;
  TMLight* LightRight = nullptr;
  TMLight* LightLeft = nullptr;
  TMLight* Light3 = nullptr;
  TMLight* Light4 = nullptr;
  TMLight* Light5 = nullptr;
  TMLight* Light6 = nullptr;
  // The light of a battle fighter whose look the battle replaced.
  TMLight* LookLight = nullptr;

  // --- Creation stamps ------------------------------------------------------
  uint32_t CreatedTick = 0;
  uint32_t LastInputTick = 0;
  double CreatedTime = 0;

 protected:
  // Copies one look slot as the copy operations do; withLookBytes adds the
  // two look bytes.
  static void CopyLookSlot(TEquip& to, const TEquip& from, bool withLookBytes);
  // The fields every copy takes over, and the equipment and costume looks.
  void CopyIdentity(const THuman& source);
  void CopyLookSlots(const THuman& source);

 private:
  // Index 110: the level of a skill of the local player or a follower.
  void SetSkillLevel(uint16_t skillId, int32_t level);

  std::array<int32_t, 256> attributes_{};
  std::array<int32_t, 6> seconds_{};  // 210..215
};

// Services of other subsystems that the actor code calls; each answers
// neutrally until its owner sets it.
struct TActorLinks {
  // The view's scroll state 0..3 for the local player's step (the scene
  // map's FollowScroll); neutral: 0.
  std::function<uint8_t()> ScrollWithPlayer;
  // Translates a battle action and frame for full-figure fighters; empty:
  // unchanged.
  std::function<void(int32_t& action, uint8_t& frame)> MapBattleAction;
  // The local player's auto-roam step (TPlayer.RoamStep), taken while it is
  // drawn on its hover mount; neutral: nothing.
  std::function<void()> RoamStep;
};

TActorLinks& ActorLinks();

// The head offset an NPC's figure takes (the lift of its name line over
// the standing figure); 0 for an unknown NPC or one without pictures.
uint16_t NpcHeadOffset(uint32_t npcId);
