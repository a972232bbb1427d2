/*
 * Builds the base figure of an actor, copies looks between figures and answers whether a figure
 * counts as a robot. The constructor numbers the look slots, finds the bar pictures and sets up
 * the seven lights. The copy methods share CopyIdentity and CopyLookSlot and differ in how much
 * else they take, so a new look field has to be considered for each of them. The robot tests read
 * the slots and the vehicle item that make up the look.
 */
#include "actors/human.h"

#include "actors/actor_context.h"
#include "actors/horse.h"
#include "actors/light.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/recycled_blocks.h"

namespace {

constexpr int32_t kExpCurve = 39;

int32_t PictureOf(const char* name) {
  // -1 stands for no picture when the picture database is not there.
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

// The vehicle kind an item stands for (0: not a vehicle).
uint8_t VehicleKindOfItem(uint16_t item) {
  // Item order does not follow kind order: 48001 is kind 6 while 48007 is kind 1. Items 48010 and
  // 48016 share kind 4.
  switch (item) {
    case 48001:
      return 6;
    case 48002:
      return 8;
    case 48003:
      return 5;
    case 48004:
      return 9;
    case 48005:
      return 7;
    case 48006:
      return 10;
    case 48007:
      return 1;
    case 48008:
      return 2;
    case 48009:
      return 3;
    case 48010:
    case 48016:
      return 4;
    case 48011:
      return 11;
    case 48012:
      return 12;
    case 48013:
      return 13;
    case 48014:
      return 14;
    case 48015:
      return 15;
    case 48017:
      return 16;
    case 48018:
      return 17;
    case 48019:
      return 18;
    default:
      return 0;
  }
}

// 0 none, 1 land, 2 boats, 3 flying machines.
uint8_t VehicleMoveClass(uint8_t kind) {
  switch (kind) {
    case 0:
      return 0;
    case 1:
    case 2:
    case 3:
    case 11:
    case 14:
    case 18:
      return 1;
    case 6:
    case 8:
    case 9:
    case 13:
    case 17:
      return 3;
    default:
      // The kinds left over up to 18 (4, 5, 7, 10, 12, 15 and 16) are boats; anything above 18 has
      // no class.
      return kind > 18 ? 0 : 2;
  }
}

}  // namespace

// A figure's seven lights in one block. A battle makes and frees 101
// figures at once: the blocks wait for the next ones, warm.
struct THumanLights : std::array<TMLight, 7> {
  // These class operators are what make_unique uses in the constructor, so the block comes from
  // the recycled store instead of the general heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
};
CLIENT_RECYCLED_BLOCKS_DEFINE(THumanLights, 128)

TActorLinks& ActorLinks() {
  static TActorLinks links;
  return links;
}

// --- Lifecycle ----------------------------------------------------------------

THuman::THuman(int32_t targetId) : TargetId(targetId) {
  // Each look slot carries its own index; CopyLookSlot overwrites it with the source's, which is
  // the same number when equal indexes are copied.
  for (size_t i = 0; i < EquipLooks.size(); ++i)
    EquipLooks[i].Slot = uint8_t(i);
  for (size_t i = 0; i < CostumeLooks.size(); ++i)
    CostumeLooks[i].Slot = uint8_t(i);
  ExtraDigits.fill(4);
  PattDigits2.fill(4);

  HpBarPicture = PictureOf("icon_HP2");
  HpRailPicture = PictureOf("icon_rail2");
  SpBarPicture = PictureOf("icon_SP2");
  SpRailPicture = PictureOf("icon_rail2");

  // OwnLights owns the block, and the seven named pointers only point into it, so they must not be
  // deleted and are valid only as long as the block.
  OwnLights = std::make_unique<THumanLights>();
  std::array<TMLight, 7>& lights = *OwnLights;
  LightRight = &lights[0];
  LightLeft = &lights[1];
  Light3 = &lights[2];
  Light4 = &lights[3];
  Light5 = &lights[4];
  Light6 = &lights[5];
  LookLight = &lights[6];
  LightRight->Play("S10452R", 20, 1, 70);
  LightLeft->Play("S10452L", 20, 1, 70);

  // One clock reading serves all three tick stamps, so they start out equal.
  LastStepTick = GetTickCount();
  CreatedTick = LastStepTick;
  LastInputTick = LastStepTick;
  CreatedTime = Now();
  ToolActionStart = CreatedTime;
}

// Defined here and not in the class because destroying the light block needs the complete
// THumanLights type, which exists only in this file.
THuman::~THuman() = default;
// Moving hands over the block without relocating the lights, so the copied light pointers still
// point at the right objects.
THuman::THuman(THuman&&) noexcept = default;

// --- Copies -------------------------------------------------------------------

void THuman::CopyLookSlot(TEquip& to, const TEquip& from, bool withLookBytes) {
  to.ItemId = from.ItemId;
  to.Slot = from.Slot;
  to.LookItemId = from.LookItemId;
  // Without the look bytes, the target slot keeps its own Attribute1 and ForgeLevel.
  if (withLookBytes) {
    to.Attribute1 = from.Attribute1;
    to.ForgeLevel = from.ForgeLevel;
  }
  // A look item replaces the slot's picture: its index is looked up afresh, giving -1 when there
  // is no item table. Without a look item the source's index is taken as it is.
  if (from.LookItemId != 0)
    to.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(from.LookItemId) : -1;
  else
    to.PictureIndex = from.PictureIndex;
}

// What every copy of a figure takes over: who it is and its body.
void THuman::CopyIdentity(const THuman& s) {
  LookReady = s.LookReady;
  CharId = s.CharId;
  Name = s.Name;
  BodyType = s.BodyType;
  HeadOffset = s.HeadOffset;
  Kind = s.Kind;
  NpcRecordIndex = s.NpcRecordIndex;
  OnHorse = s.OnHorse;
  NpcType = s.NpcType;
  NpcWord90 = s.NpcWord90;
  BodyPicture = s.BodyPicture;
  LookVariant = s.LookVariant;
  HeadPicture = s.HeadPicture;
}

void THuman::CopyLookSlots(const THuman& s) {
  // Slot 0 of both lists is skipped, so the target keeps its own.
  for (size_t i = 1; i < EquipLooks.size(); ++i)
    CopyLookSlot(EquipLooks[i], s.EquipLooks[i], true);
  for (size_t i = 1; i < CostumeLooks.size(); ++i)
    CopyLookSlot(CostumeLooks[i], s.CostumeLooks[i], true);
}

// The fullest of the look copies. The target still keeps its TargetId, position, ground attribute
// and vehicle state, which are not taken over here.
void THuman::Assign(const THuman& s) {
  CopyIdentity(s);
  NpcWord118 = s.NpcWord118;
  PattDigits = s.PattDigits;
  attributes_[attr::kType] = s.attributes_[attr::kType];
  RidingPet = s.RidingPet;
  RobotStyle = s.RobotStyle;
  Lift = s.Lift;
  RideHeight = s.RideHeight;
  BattleHeadOffset = s.BattleHeadOffset;
  GlowLevel = s.GlowLevel;
  FigureStyle = s.FigureStyle;
  CopyLookSlots(s);
  attributes_[attr::kLevel] = s.attributes_[attr::kLevel];
  attributes_[attr::kJob] = s.attributes_[attr::kJob];
  attributes_[kExpCurve] = s.attributes_[kExpCurve];
  WorkPose = s.WorkPose;
  LookWord = s.LookWord;
  OwnerId = s.OwnerId;
  TransformNpcId = s.TransformNpcId;
  TransformState = s.TransformState;
  MountedLook = s.MountedLook;
  SpecialFigure = s.SpecialFigure;
  PattDigits2 = s.PattDigits2;
  for (size_t i = 65; i <= 69; ++i)
    attributes_[i] = s.attributes_[i];
}

void THuman::AssignBasicLook(const THuman& s) {
  CopyIdentity(s);
  GroundAttr = s.GroundAttr;
  VehicleState = s.VehicleState;
  // Only the hair and skin triplets (1, 2) and triplet 13 follow the source.
  PattDigits.fill(4);
  // Triplet n covers digits 3n to 3n + 2, so 1, 2 and 13 are digits 3 to 8 and 39 to 41. The rest
  // keep the 4 filled in just before, so the fill has to come first.
  for (size_t i : {3u, 4u, 5u, 6u, 7u, 8u, 39u, 40u, 41u})
    PattDigits[i] = s.PattDigits[i];
  attributes_[attr::kType] = s.attributes_[attr::kType];
  RidingPet = s.RidingPet;
  RobotStyle = s.RobotStyle;
  CopyLookSlots(s);
  attributes_[attr::kLevel] = s.attributes_[attr::kLevel];
  LookWord = s.LookWord;
  TransformNpcId = s.TransformNpcId;
  TransformState = s.TransformState;
  MountedLook = s.MountedLook;
  PattDigits2 = s.PattDigits2;
}

// Changes only the slots and pattern digits; the name, id and body stay the target's own.
void THuman::CopyCompanionLooks(const THuman& s) {
  CopyLookSlots(s);
  PattDigits = s.PattDigits;
}

void THuman::CopyLocalPlayerLook() {
  const THuman* local = LocalHuman();
  // Does nothing without a local player, or when this figure is the local player itself.
  if (!local || local == this) return;
  const THuman& s = *local;
  CopyIdentity(s);
  FigureStyle = s.FigureStyle;
  PattDigits = s.PattDigits;
  attributes_[attr::kType] = s.attributes_[attr::kType];
  RidingPet = s.RidingPet;
  RobotStyle = s.RobotStyle;
  // Unlike the other copies, this one also takes the position.
  PosX = s.PosX;
  PosY = s.PosY;
  attributes_[attr::kJob] = s.attributes_[attr::kJob];
  for (size_t i = 1; i < EquipLooks.size(); ++i)
    CopyLookSlot(EquipLooks[i], s.EquipLooks[i], false);
  for (size_t i = 1; i < CostumeLooks.size(); ++i)
    CopyLookSlot(CostumeLooks[i], s.CostumeLooks[i], false);
  TransformNpcId = s.TransformNpcId;
  TransformState = s.TransformState;
  attributes_[attr::kLevel] = s.attributes_[attr::kLevel];
  LookWord = s.LookWord;
}

// --- Looks --------------------------------------------------------------------

bool THuman::HasRobotCostume() const {
  // Only costume slots 7 to 11 are searched, and the item's own id counts, not its LookItemId.
  for (size_t i = 7; i <= 11; ++i)
    if (CostumeLooks[i].ItemId == 25041) return true;
  return false;
}

bool THuman::HasRobotLook() const {
  const uint16_t weapon = EquipLooks[6].ItemId;
  if (weapon == 25002 || weapon == 25019) return true;
  // A flying machine is enough: item 48001 is kind 6, class 3, and passes, while 48007 is kind 1,
  // a land vehicle, and does not.
  if (VehicleMoveClass(VehicleKindOfItem(VehicleItemId)) == 3) return true;
  return HasRobotCostume();
}

// Wider than HasRobotLook: a nonzero RobotStyle counts even when no worn item or vehicle gives the
// robot look.
bool THuman::IsRobotStyle() const {
  return RobotStyle != 0 || HasRobotLook();
}
