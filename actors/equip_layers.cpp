/*
 * Draws a figure's equipment as stacked pictures, furthest layer first. Each loop walks positions
 * 7 down to 1, asks the order tables which layer belongs there, turns that slot's item into a look
 * number and hands set and number to the painter. Body types 3 and 4 share one loop that differs
 * only in its TBodySets; NPC items and costumes over a robot body have loops of their own.
 * Exceptions leave the layers already painted in place.
 */
#include "actors/equip_layers.h"

#include "actors/actor_context.h"
#include "actors/equip_looks_rules.h"
#include "actors/human.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "platform/arith_errors.h"

namespace {

bool IsPlayerKind(const THuman& h) {
  return h.Kind == 1 || h.Kind == 2;
}

// LayerRow tests the same four keys to choose the wide rows, so the two lists have to change
// together.
bool IsWideKey(int32_t k) {
  return k == 2347 || k == 3347 || k == 4347 || k == 5347;
}

tables::RecordView NpcRecordOf(uint32_t id) {
  return NpcTable ? NpcTable->RecordOf(id) : tables::RecordView{};
}

// The sets of one body type's equipment layers.
struct TBodySets {
  int32_t Type;
  const char* Head;
  const char* Clothes;
  const char* Layer2;
  const char* Weapon;
  const char* Layer4;
  const char* Shoes;
  // Added to the actor's LookVariant: variant 2 of body type 3 draws head picture 4102.
  int32_t HeadBase;
  int32_t WeaponMin;  // lowest weapon look number drawn
};
constexpr TBodySets kType3{3, "004h", "004c", "004e", "004w", "004a", "004s", 4100, 4001};
constexpr TBodySets kType4{4, "005h", "005c", "005e", "005w", "005a", "005s", 5100, 5001};

// Layers 0, 3 and 6 are handled apart in DrawLayers, which calls this for 1, 2, 4 and 5 only; the
// null answer must not reach the painter's string_view.
const char* SetOfLayer(const TBodySets& s, int32_t layer) {
  switch (layer) {
    case 1:
      return s.Clothes;
    case 2:
      return s.Layer2;
    case 4:
      return s.Layer4;
    case 5:
      return s.Shoes;
    default:
      return nullptr;
  }
}

// The head of a figure while it bathes or in the head position.
void DrawHeadPicture(THuman& h, TLayerPainter& painter, const TBodySets& s,
                     const TLayerDrawParams& params) {
  if (h.BodyType != 0) {
    painter.DrawRole(s.Head, s.HeadBase + h.LookVariant, h.FrameSet, h, params, 0, 0);
  } else if (IsNpcClass4000(h.CharId)) {
    painter.DrawRole(s.Head, NpcClassWord(h.CharId), h.FrameSet, h, params, 0, 0);
  }
}

// The look word a slot shows: its look item's, falling back to the item's
// own when the look item has none (1000) for the body type.
uint16_t SlotLookWord(const TEquip& slot, int32_t bodyType) {
  if (slot.LookItemId != 0) {
    const uint16_t n = ItemLookWord(slot.LookItemId, bodyType);
    if (n != 1000) return n;
  }
  return ItemLookWord(slot.ItemId, bodyType);
}

void DrawLayers(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params,
                const TBodySets& s) {
  if (h.NoLayers) return;
  const uint8_t b = LookBodyType(h);
  const TEquip& held = h.EquipLooks[6];
  const uint16_t p6 = PickItemByLook(b, held.ItemId, held.LookItemId);
  const TEquip& first = h.EquipLooks[1];
  const uint16_t p1 = PickItemByLook(b, first.ItemId, first.LookItemId);
  // Body type 3 also counts as posed through slot 1, but the key below is still taken from the
  // slot 6 item.
  const bool posed =
      s.Type == 3 ? WeaponPoseOf(h, p6) != 0 || WeaponPoseOf(h, p1) != 0 : WeaponPoseOf(h, p6) != 0;
  // The key selects the drawing order row. Without a pose it comes from slot 2's own item, and
  // that slot's look item is not consulted.
  const int32_t key =
      posed ? ItemLookWord(p6, s.Type) : ItemLookWord(h.EquipLooks[2].ItemId, s.Type);
  // Bit 0x40 in the class byte of either the slot 6 or the slot 1 item hides the head.
  const bool headShown = !((ItemClassByte(p6) & 0x40) || (ItemClassByte(p1) & 0x40));

  // Position 7 is painted first and position 1 last, so position 1 ends on top. Row 0 of the order
  // table paints 6, 5, 4, 2, 0, 1, 3.
  for (int32_t position = 7; position >= 1; --position) {
    const TEquip& hair = h.EquipLooks[2];
    const uint8_t c = ItemClassByte(PickItemByLook(b, hair.ItemId, hair.LookItemId));
    const int32_t layer = LayerAtPosition(h, c, position, key);
    if (layer == 0 && headShown) {
      if (IsPlayerKind(h)) {
        painter.DrawRole(s.Head, s.HeadBase + h.LookVariant, h.FrameSet, h, params, 0, 0);
        continue;
      }
      if (IsNpcClass4000(h.CharId)) {
        painter.DrawRole(s.Head, NpcClassWord(h.CharId), h.FrameSet, h, params, 0, 0);
        continue;
      }
      // No continue is needed: layer 0 runs on to the switch, whose default case draws nothing.
      if (painter.IsFighterTurnReady(h.FighterIndex))
        painter.DrawRole(s.Head, painter.SetBase(s.Head) + h.LookVariant, h.FrameSet, h, params, 0,
                         0);
    }
    // The test stands after the head branch, so with WorkPose 2 the head is still drawn and the
    // equipment is not.
    if (h.WorkPose == 2) continue;
    if (layer < 0 || layer > 6) throw ERangeError();
    const TEquip& slot = h.EquipLooks[size_t(layer)];
    // Layer 3 passes even with an empty slot, because an NPC can take its number from its own
    // record just below.
    if (slot.ItemId == 0 && layer != 3) continue;
    int32_t n = SlotLookWord(slot, s.Type);
    if (layer == 3 && n == 0 && !IsPlayerKind(h) && !actor_kind::IsCompanion(h.Kind)) {
      const tables::RecordView npc = NpcRecordOf(h.CharId);
      const uint8_t b89 = npc.U8(89);
      if ((b89 == 0 || b89 == 2) && npc.U8(104) == 1) n = npc.U16(90);
    }
    if (n == 0) continue;
    // While bathing, a filled slot draws the head picture instead of its own, so no equipment
    // shows. This comes before the test for 1000, so a slot without a picture for this body type
    // does the same.
    if (h.Bathing && layer != 0) {
      DrawHeadPicture(h, painter, s, params);
      continue;
    }
    if (n == 1000 || !IsItemUsableInMode(b, held.ItemId, held.LookItemId, layer)) continue;
    switch (layer) {
      case 1:
      case 2:
      case 4:
      case 5:
        painter.DrawRole(SetOfLayer(s, layer), n, h.FrameSet, h, params, 0, 0);
        if (layer == 2) DrawWeaponExtra(h, painter, ItemLookWord(held.ItemId, 1), params);
        break;
      case 3:
        // Look numbers on this layer are one above the picture number: 4001, the lowest for body
        // type 3, draws picture 4000.
        if (h.WorkPose == 0 && h.VehicleState != 2 && n >= s.WeaponMin && !h.Gathering)
          painter.DrawRole(s.Weapon, n - 1, h.FrameSet, h, params, 0, 0);
        break;
      case 6: {
        // Slot 6 is drawn here only when the held item or its look item has a pose, and only for
        // kinds 12, 13 and 16; these borrow the layer 2 or clothes set.
        if (WeaponPoseOf(h, held.ItemId) == 0 && WeaponPoseOf(h, held.LookItemId) == 0) break;
        const uint8_t kind = ItemKind(held.ItemId);
        if (kind == 12 || kind == 16) {
          painter.DrawRole(s.Layer2, n, h.FrameSet, h, params, 0, 0);
        } else if (kind == 13) {
          painter.DrawRole(s.Clothes, n, h.FrameSet, h, params, 0, 0);
        }
        if (kind == 16) DrawJobWeaponExtra(h, painter, n, params);
        break;
      }
      default:
        break;
    }
  }
}

// Codes 11..16 stand for costume slots 1..6. DrawCostumeLayers handles 18 and throws on other
// codes first, so null is not passed on.
const char* CostumeSet(int32_t code) {
  switch (code) {
    case 11:
      return "003a";
    case 12:
      return "003bd";
    case 13:
      return "003sh";
    case 14:
      return "003bk";
    case 15:
      return "003w";
    case 16:
      return "003w2";
    default:
      return nullptr;
  }
}

}  // namespace

void DrawLayersType3(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params) {
  DrawLayers(h, painter, params, kType3);
}

void DrawLayersType4(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params) {
  DrawLayers(h, painter, params, kType4);
}

// Positions holding other layers draw nothing, but the full walk is needed because the row decides
// whether layer 3 or layer 6 ends on top.
void DrawNpcWeaponLayers(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params) {
  if (h.NoLayers) return;
  const uint8_t b = LookBodyType(h);
  if (b != 3 && b != 4) return;
  const TBodySets& s = b == 3 ? kType3 : kType4;
  const TEquip& held = h.EquipLooks[6];
  const bool posed = WeaponPoseOf(h, held.ItemId) != 0;
  const int32_t key = ItemLookWord(posed ? held.ItemId : h.EquipLooks[2].ItemId, 4);
  for (int32_t position = 7; position >= 1; --position) {
    const uint8_t c = ItemClassByte(h.EquipLooks[2].ItemId);
    const int32_t layer = LayerAtPosition(h, c, position, key);
    if (h.WorkPose == 2) continue;
    if (layer < 0 || layer > 6) throw ERangeError();
    const TEquip& slot = h.EquipLooks[size_t(layer)];
    if (slot.ItemId == 0) continue;
    int32_t n = ItemLookWord(slot.LookItemId != 0 ? slot.LookItemId : slot.ItemId, b);
    if (slot.LookItemId != 0 && n == 1000) n = ItemLookWord(slot.ItemId, 4);
    if (h.Bathing || n == 1000) continue;
    if (layer == 3) {
      if (h.WorkPose == 1 || h.PianoPlaying || h.Gathering) continue;
      const bool mounted = h.VehicleState == 2 || h.RidingPet == 1;
      // On a vehicle or pet, frame sets 46..53 hide the layer 3 item unless it is of kind 6.
      if (mounted && h.FrameSet >= 46 && h.FrameSet <= 53 && ItemKind(slot.ItemId) != 6) continue;
      painter.DrawRole(s.Weapon, n - 1, h.FrameSet, h, params, 0, 0);
    } else if (layer == 6) {
      if (h.CharId != 12064 && posed && ItemKind(held.ItemId) == 16)
        painter.DrawRole(s.Layer2, n, h.FrameSet, h, params, 0, 0);
    }
  }
}

void DrawCostumeLayers(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params) {
  const TEquip& body = h.CostumeLooks[12];
  if (body.ItemId == 0) return;
  // Companion 12052 in its home scene shows robot 19001 in place of 19071.
  uint16_t bodyItem = body.ItemId;
  const THuman* local = LocalHuman();
  // The replacement item is also what the placement offsets of the pieces are computed from.
  if (h.CharId == 12052 && h.OwnerId != 0 && h.PosX > 0 && h.PosY > 0 && local &&
      CurrentViewFrame().MapNumber == 11099 && LocalBattleState() == 0 && bodyItem == 19071)
    bodyItem = 19001;
  for (int32_t position = 7; position >= 1; --position) {
    const int32_t key = ItemLookWord(h.CostumeLooks[6].ItemId, 3);
    const int32_t code = CostumeLayerAtPosition(h, position, key);
    // The answer is then 0 at every position, so this returns at position 7, before even the robot
    // body is drawn.
    if (code == 0) return;  // key 4000: no costume layer at all
    if (code != 18 && (code < 11 || code > 16)) throw ERangeError();
    if (code == 18) {
      const uint16_t robotKey = ItemLookWord(bodyItem, 1);
      TFRobot::TRobotRecord robot{};
      if (RobotTable) RobotTable->GetRecord(robotKey, robot);
      // Bytes 18 and 19 hold the picture number, low byte first: 2 and 1 give 258. Without a robot
      // table the zeroed record gives 0.
      const int32_t picture = robot[18] | (robot[19] << 8);
      painter.DrawRole("002", picture, h.FrameSet, h, params, 0, 0);
      continue;
    }
    const TEquip& slot = h.CostumeLooks[size_t(code - 10)];
    if (slot.ItemId == 0) continue;
    const int32_t n = ItemLookWord(slot.LookItemId != 0 ? slot.LookItemId : slot.ItemId, 3);
    // Bathing hides the pieces only; the robot body was drawn in the branch above.
    if (h.Bathing || n == 1000) continue;
    painter.DrawRole(CostumeSet(code), n, h.FrameSet, h, params,
                     LayerOffsetX(bodyItem, slot.ItemId, h.FrameSet, h.FrameIndex),
                     LayerOffsetY(bodyItem, slot.ItemId, h.FrameSet, h.FrameIndex));
  }
}

// Job pictures follow the plain one at 4348 or 5348: job 3 draws 4351 for body type 3. The result
// is 1 for a wide key even if the job is outside 1..6 and nothing is drawn.
int32_t DrawJobWeaponExtra(THuman& h, TLayerPainter& painter, int32_t key,
                           const TLayerDrawParams& params) {
  if (!IsPlayerKind(h) || !IsWideKey(key)) return 0;
  const int32_t job = h.GetAttribute(attr::kJob);
  if (job >= 1 && job <= 6 && h.BodyType != 0) {
    if (h.BodyType == 3) painter.DrawRole("004e", 4348 + job, h.FrameSet, h, params, 0, 0);
    if (h.BodyType == 4) painter.DrawRole("005e", 5348 + job, h.FrameSet, h, params, 0, 0);
  }
  return 1;
}

int32_t DrawWeaponExtra(THuman& h, TLayerPainter& painter, int32_t key,
                        const TLayerDrawParams& params) {
  if (!IsPlayerKind(h) || !IsWideKey(key)) return 0;
  if (h.BodyType == 3) painter.DrawRole("004e", 4348, h.FrameSet, h, params, 0, 0);
  if (h.BodyType == 4) painter.DrawRole("005e", 5348, h.FrameSet, h, params, 0, 0);
  return 1;
}
