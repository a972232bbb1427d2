/*
 * Dresses a figure: an item goes into an equipment or costume slot, and the change is then carried
 * to the battle copy, the status window and a message. The three setters share one path. They
 * store the slot, find its picture, recolour the digits (equipment slots alone), and then copy
 * slot and digits to the fighter. Window and battle are reached through the function table of
 * EquipLookLinks, where an unset entry does nothing. The message compares the figure's bonus
 * values with the shared snapshot, so TakeEquipStatSnapshot has to run before those values change.
 */
#include "actors/equip_looks.h"

#include <utility>

#include "actors/actor_context.h"
#include "actors/equip_looks_rules.h"
#include "actors/human.h"
#include "actors/pattern.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

namespace {

namespace f = tables::item_field;

constexpr char kCr = '\r';  // the message panel breaks lines on byte 13

// An empty view stands for no table, item 0 and an unknown item (index 0), so callers read fields
// without a test of their own.
tables::RecordView RecordOfItem(uint16_t item) {
  if (!ItemTable || item == 0) return {};
  const uint16_t n = ItemTable->IndexOf(item);
  return n ? ItemTable->Record(n) : tables::RecordView{};
}

// Position 0 is read in two ways: SetEquipLook takes it as slot 0, while SetCostumeLook and
// EquipChangeText stop at it.
uint8_t EquipPosOf(uint16_t item) {
  return ItemTable ? ItemTable->GetEquipPos(item) : 0;
}

uint8_t NpcBodyType(uint32_t npcId) {
  // The table takes a 16-bit number; a larger id becomes 0, because a plain cast would turn 65537
  // into NPC 1.
  return NpcTable ? NpcTable->GetVoiceNumber(uint16_t(npcId > 65535 ? 0 : npcId)) : 0;
}

int32_t PictureOfItem(uint16_t item) {
  if (!PicDB || !ItemTable) return -1;
  const uint16_t n = ItemTable->IndexOf(item);
  return PicDB->IndexOfName(std::to_string(ItemPictureNumber(n, 0)));
}

bool LocalInBattle() {
  const uint8_t s = LocalBattleState();
  return s != 0 && s != 4;
}

// The fighter copy of the local player while it fights.
// A display figure (a window's preview) changes no battle copy and no icon
// of the status window, however it is dressed.
bool DisplayOnly(const THuman& h) {
  return h.PreviewFlag != 0;
}

// Kind 2 and a figure with BattleState 0 get nullptr, as does an unset link, so callers test the
// result before copying.
THuman* OwnFighter(const THuman& h) {
  if (DisplayOnly(h) || h.BattleState == 0 || LocalBattleState() == 4 || h.Kind != 1)
    return nullptr;
  return links::Ask(EquipLookLinks().FighterById, static_cast<THuman*>(nullptr), h.CharId);
}

THuman* PetFighterOf(const THuman& h) {
  if (DisplayOnly(h) || !LocalInBattle()) return nullptr;
  return links::Ask(EquipLookLinks().PetFighter, static_cast<THuman*>(nullptr), h.CharId,
                    h.OwnerId);
}

// Takes over the three slot fields listed here and digits first to last, both included: 0 and 44
// mean all 45, 27 and 32 mean six. The slot's other fields stay as the fighter has them.
void CopyToFighter(THuman& fighter, TEquip& to, const TEquip& from, const THuman& h, size_t first,
                   size_t last) {
  to.ItemId = from.ItemId;
  to.LookItemId = from.LookItemId;
  to.PictureIndex = from.PictureIndex;
  for (size_t i = first; i <= last; ++i)
    fighter.PattDigits[i] = h.PattDigits[i];
}

void AssignStatus(const THuman& h) {
  links::Call(EquipLookLinks().AssignStatusFigure, h);
}

// The kind of the member the status window shows; 0 for a display figure.
uint8_t ShownMemberKind(const THuman& h) {
  return DisplayOnly(h) ? 0 : links::Ask(EquipLookLinks().EquipFormMemberKind, uint8_t(0));
}

// Attribute4 to Attribute6 and BagNumber keep what the slot's former item left unless the caller
// stores them as well.
void StoreCommon(TEquip& slot, uint16_t itemId, const TEquipAttrs& a) {
  slot.ItemId = itemId;
  slot.Wear = a.Wear;
  slot.Attribute1 = a.Attribute1;
  slot.ForgeLevel = a.ForgeLevel;
  slot.InsertedItemId = a.InsertedItemId;
  slot.TimeValue = a.TimeValue;
  slot.PlusLevel = a.PlusLevel;
  slot.Attribute3 = a.Attribute3;
  slot.LookItemId = a.LookItemId;
}

void StoreLookBytes(TEquip& slot, const TEquipAttrs& a) {
  slot.Attribute4 = a.Attribute4;
  slot.Attribute5 = a.Attribute5;
  slot.Attribute6 = a.Attribute6;
}

bool TextSuppressed(const THuman& h, uint16_t itemId) {
  const uint16_t partner = RecordOfItem(itemId).U16(f::ExclusivePartner);
  return !links::Ask(EquipLookLinks().EquipFormVisible, false) && partner != 0 &&
         partner == h.CharId;
}

void ChangeText(const THuman& h, uint16_t itemId, bool showText) {
  if (showText && !TextSuppressed(h, itemId)) ShowEquipChangeText(h, itemId, 1, false);
}

// The battle copy and the window update of a costume slot.
void MirrorCostume(THuman& h, size_t slot, uint8_t position, bool petSteps) {
  const TEquip& look = h.CostumeLooks[slot];
  if ((h.Kind == 1 || h.Kind == 2) && h.BodyType != 0) {
    if (THuman* fighter = OwnFighter(h))
      CopyToFighter(*fighter, fighter->CostumeLooks[slot], look, h, 0, 44);
    if (ShownMemberKind(h) == 1) {
      AssignStatus(h);
      links::Call(EquipLookLinks().SetCostumeIconPicture, position, look.PictureIndex);
    }
  }
  if ((h.Kind == 4 || h.Kind == 24) && petSteps) {
    if (THuman* fighter = PetFighterOf(h))
      CopyToFighter(*fighter, fighter->CostumeLooks[slot], look, h, 0, 44);
    const uint8_t shown = ShownMemberKind(h);
    if (shown == 4 || shown == 24) {
      AssignStatus(h);
      links::Call(EquipLookLinks().SetCostumeIconPicture, position, look.PictureIndex);
    }
  }
}

}  // namespace

// A part takes 16 bytes, four columns of 4 bytes: part 3, column 2 lies at 16 * 2 + 4 * 1 = 36
// past ValueBlock. Column 5 would land in the next part, hence the check; part itself has to come
// in as 1..4.
int32_t ItemLookNumber(uint16_t item, int32_t part, int32_t column) {
  if (column < 1 || column > 4) throw ERangeError();
  return RecordOfItem(item).I32(uint32_t(f::ValueBlock + 16 * (part - 1) + 4 * (column - 1)));
}

void ApplyLookRecord(TPattDigits& digits, uint16_t item, uint8_t group, int32_t column) {
  if (column < 1 || column > 4) throw ERangeError();
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(digits, ItemLookNumber(item, part, column), part, group);
}

TEquipLookLinks& EquipLookLinks() {
  static TEquipLookLinks links;
  return links;
}

TEquipStatSnapshot& EquipStatSnapshot() {
  static TEquipStatSnapshot snapshot{};
  return snapshot;
}

void TakeEquipStatSnapshot(const THuman& wearer) {
  // The places have to match Saved in kLines of EquipChangeText: 210 is third here, index 2, and
  // its line reads index 2.
  static constexpr int32_t kBonusAttributes[7] = {215, 216, 210, 211, 214, 207, 208};
  TEquipStatSnapshot& s = EquipStatSnapshot();
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = wearer.StoredAttribute(kBonusAttributes[i]);
}

void SetEquipLook(THuman& h, uint16_t itemId, const TEquipAttrs& attrs, bool showText) {
  const uint8_t b = LookBodyType(h);
  const uint8_t p = EquipPosOf(itemId);
  // Checked before the first write, so a bad position leaves the figure as it was; a bad column
  // throws later, with the slot already stored.
  if (p > 6) throw ERangeError();
  TEquip& slot = h.EquipLooks[p];
  StoreCommon(slot, itemId, attrs);
  StoreLookBytes(slot, attrs);
  slot.PictureIndex = PictureOfItem(attrs.LookItemId != 0 ? attrs.LookItemId : itemId);

  // Group choice: a two-handed look takes group 2; otherwise the position's
  // group, coloured by the held item when its pose names this position.
  const uint16_t a = PickItemByLook(b, itemId, attrs.LookItemId);
  // The slot was stored above, so with p = 6 the held item is already the new one.
  const TEquip& held = h.EquipLooks[6];
  const uint16_t w = PickItemByLook(b, held.ItemId, held.LookItemId);
  const uint16_t r = a != 0 ? a : itemId;
  uint8_t group = p;
  uint16_t chosen = r;
  // WeaponPoseOf gives 0, 1, 2 or 6. An item of pose 2 at position 6 is coloured as group 2; one
  // at position 1 takes the held item's colours when that item has pose 1, provided w has a
  // record.
  if (WeaponPoseOf(h, a) == 2) {
    group = 2;
  } else if (WeaponPoseOf(h, w) == p) {
    chosen = ItemTable && ItemTable->IndexOf(w) != 0 ? w : r;
  }

  const bool player = h.Kind == 1 || h.Kind == 2;
  const bool ownerShown = ShownMemberKind(h) == 1;
  // PattDigits2 takes the whole look in the SavedBodyType column, whereas PattDigits gets just
  // part 4 in the NPC's column. Digits 27 to 32 go to the fighter here; with a BodyType other than
  // 0 the next block sends all 45.
  if (player && h.TransformNpcId != 0) {
    ApplyLookRecord(h.PattDigits2, chosen, group, h.SavedBodyType);
    if (const uint8_t c = NpcBodyType(h.TransformNpcId); c != 0)
      SeparatePatt(h.PattDigits, ItemLookNumber(r, 4, c), 4, p);
    if (THuman* fighter = OwnFighter(h))
      CopyToFighter(*fighter, fighter->EquipLooks[p], slot, h, 27, 32);
    if (ownerShown) {
      AssignStatus(h);
      links::Call(EquipLookLinks().SetEquipIconPicture, p, slot.PictureIndex);
    }
  }
  if (player && h.BodyType != 0) {
    ApplyLookRecord(h.PattDigits, chosen, group, h.BodyType);
    if (THuman* fighter = OwnFighter(h))
      CopyToFighter(*fighter, fighter->EquipLooks[p], slot, h, 0, 44);
    if (ownerShown) {
      AssignStatus(h);
      links::Call(EquipLookLinks().SetEquipIconPicture, p, slot.PictureIndex);
    }
  }
  if (h.Kind == 4 || h.Kind == 24) {
    const uint8_t c = NpcBodyType(h.CharId);
    if (c != 0 && IsNpcClass4000(h.CharId)) ApplyLookRecord(h.PattDigits, chosen, group, c);
    if (THuman* fighter = PetFighterOf(h))
      CopyToFighter(*fighter, fighter->EquipLooks[p], slot, h, 0, 44);
    const uint8_t shown = ShownMemberKind(h);
    if (shown == 4 || shown == 24) {
      AssignStatus(h);
      links::Call(EquipLookLinks().SetEquipIconPicture, p, slot.PictureIndex);
    }
    if (c != 0) SeparatePatt(h.PattDigits, ItemLookNumber(r, 4, c), 4, p);
  }
  ChangeText(h, itemId, showText);
}

void SetCostumeLook(THuman& h, uint16_t itemId, const TEquipAttrs& attrs, bool showText) {
  const uint8_t p = EquipPosOf(itemId);
  const uint8_t s = PartSlotOfPos(p);
  if (p == 0 || p == 17 || s == 0) return;
  TEquip& slot = h.CostumeLooks[s];
  StoreCommon(slot, itemId, attrs);
  slot.PictureIndex = PictureOfItem(attrs.LookItemId != 0 ? attrs.LookItemId : itemId);
  if (p == 18 && links::Ask(EquipLookLinks().EquipFormVisible, false))
    links::Call(EquipLookLinks().HideMechIcon);
  MirrorCostume(h, s, p, true);
  ChangeText(h, itemId, showText);
}

void SetCostumeLook17(THuman& h, uint16_t itemId, uint8_t slotNumber, const TEquipAttrs& attrs,
                      bool showText) {
  if (EquipPosOf(itemId) != 17) return;
  if (slotNumber > 12) throw ERangeError();
  TEquip& slot = h.CostumeLooks[slotNumber];
  StoreCommon(slot, itemId, attrs);
  StoreLookBytes(slot, attrs);
  slot.BagNumber = attrs.BagNumber;
  slot.PictureIndex = PictureOfItem(attrs.LookItemId != 0 ? attrs.LookItemId : itemId);
  MirrorCostume(h, slotNumber, 17, NpcBodyType(h.CharId) != 0);
  ChangeText(h, itemId, showText);
}

// Works on the figure's own slots alone: fighter, digits and window are not touched. Equal slot
// numbers change nothing.
void SwapCostumeLooks(THuman& h, int32_t slotA, int32_t slotB) {
  if (slotA < 0 || slotA > 12 || slotB < 0 || slotB > 12) throw ERangeError();
  TEquip& x = h.CostumeLooks[size_t(slotA)];
  TEquip& y = h.CostumeLooks[size_t(slotB)];
  std::swap(x.ItemId, y.ItemId);
  std::swap(x.Wear, y.Wear);
  std::swap(x.Attribute1, y.Attribute1);
  std::swap(x.ForgeLevel, y.ForgeLevel);
  std::swap(x.InsertedItemId, y.InsertedItemId);
  std::swap(x.TimeValue, y.TimeValue);
  std::swap(x.PlusLevel, y.PlusLevel);
  std::swap(x.Attribute3, y.Attribute3);
  std::swap(x.LookItemId, y.LookItemId);
  std::swap(x.PictureIndex, y.PictureIndex);
  std::swap(x.Attribute4, y.Attribute4);
  std::swap(x.Attribute5, y.Attribute5);
}

// With 210 saved as 50 and now 62, mode 1 gives the name, "equipped" and a line "Attack risen 12".
// An item without a position gives an empty text, which ShowEquipChangeText takes as nothing to
// show.
std::string EquipChangeText(const THuman& h, uint16_t itemId, uint8_t mode, bool toStore) {
  std::string modeWord = mode == 1 ? "equipped" : mode == 2 ? "Removed" : "";
  if (mode == 2 && toStore) modeWord += "to store";
  if (EquipPosOf(itemId) == 0) return {};
  std::string text =
      "[ " + (ItemTable ? ItemTable->GetName(itemId) : std::string()) + " ] " + modeWord;

  const TEquipStatSnapshot& before = EquipStatSnapshot();
  // Snapshot order: MATK, MDEF, ATK, DEF, SPD, MaxHP, MaxSP.
  struct Line {
    int32_t Attribute;
    size_t Saved;
    const char* Word;
    bool MaxLine;
  };
  static constexpr Line kLines[] = {
      {210, 2, "Attack", false},     {211, 3, "Defense", false},
      {214, 4, "Speed", false},      {215, 0, "Magic Attack", false},
      {216, 1, "Magic Def.", false}, {207, 5, "Hp", true},
      {208, 6, "Sp", true},
  };
  for (const Line& line : kLines) {
    // Taken in 64 bits, because the difference of two 32-bit values can reach about 4.29 billion,
    // and -d must fit too.
    const int64_t d = int64_t(h.StoredAttribute(line.Attribute)) - before[line.Saved];
    if (d == 0) continue;
    const std::string amount = std::to_string(d > 0 ? d : -d);
    text += kCr;
    if (line.MaxLine) {
      text += std::string("Max") + line.Word + " " + (d > 0 ? " risen" : " drops ") + amount;
    } else {
      text += std::string(line.Word) + (d > 0 ? " risen" : " drops ") + " " + amount;
    }
  }
  return text;
}

void ShowEquipChangeText(const THuman& h, uint16_t itemId, uint8_t mode, bool toStore) {
  const std::string text = EquipChangeText(h, itemId, mode, toStore);
  if (text.empty()) return;
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, 3000, false, false);
}
