// A partner's equipment, accessories and name changing during a battle
// (11/14): the fighter standing for it takes the items and redraws its
// figure from them.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/pattern.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "data/npc_table.h"
#include "net/field_reader.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kEquipSlots = 6;
constexpr int32_t kAccessorySlots = 12;

// The partner of the owner with the NPC id, or the copy of it on the field.
TFightHum* PartnerFighter(TFightField& field, uint32_t owner, uint16_t npcId, bool clone) {
  uint8_t slot = field.PetIndexByOwner(npcId, owner);
  if (slot != 0 && clone) slot = field.CopySlotOf(slot);
  return slot == 0 ? nullptr : field.Fighter(slot);
}

// The partner's look type: its NPC record's body-type byte; 0 none.
uint8_t LookTypeOf(const TFightHum& p) {
  return NpcTable ? NpcTable->GetVoiceNumber(uint16_t(p.CharId)) : 0;
}

uint16_t LookItem(uint8_t type, uint16_t item, uint16_t fallback) {
  return type != 0 ? PickItemByLook(type, fallback, item) : item;
}

void ClearSlot(TEquip& slot) {
  slot.ItemId = 0;
  slot.LookItemId = 0;
  slot.PictureIndex = -1;
}

// The figure of a partner of NPC class 4000 or 5000 redrawn for the item it
// puts on; a failure leaves the figure as far as it got.
void RedrawForItem(TFightHum& p, uint8_t type, uint16_t item, uint8_t position) {
  if (!IsNpcClass4000(p.CharId) || !LocalPlayer) return;
  try {
    uint16_t chosen = item;
    const uint8_t pose = WeaponPoseOf(*LocalPlayer, item);
    if (pose == 2) {
      const TEquip& held = p.EquipLooks[2];
      if (held.ItemId != 0)
        ApplyLookRecord(p.PattDigits, LookItem(type, held.ItemId, held.LookItemId), 255, type);
    } else {
      const TEquip& sixth = p.EquipLooks[6];
      const uint16_t sixthLook = LookItem(type, sixth.ItemId, sixth.LookItemId);
      if (sixth.ItemId != 0 && WeaponPoseOf(*LocalPlayer, sixthLook) == position)
        chosen = sixthLook;
    }
    ApplyLookRecord(p.PattDigits, chosen, 255, type);
  } catch (const std::exception&) {
    // The figure keeps the pieces it had; the slot is still filled.
  }
}

// Puts an item (with its fallback) on the partner by its look item's
// position; a position outside the six worn ones ends the message.
void Equip(TFightHum& p, uint16_t item, uint16_t fallback) {
  const uint8_t type = LookTypeOf(p);
  const uint16_t look = LookItem(type, item, fallback);
  const uint8_t position = ItemTable ? ItemTable->GetEquipPos(look) : 0;
  if (position > kEquipSlots) throw net::RangeError("equipment position");
  RedrawForItem(p, type, look, position);
  TEquip& slot = p.EquipLooks[position];
  slot.ItemId = item;
  slot.LookItemId = fallback;
  slot.PictureIndex = -1;
}

// A companion whose owner is in the world list takes the owner's colours
// for it.
void ApplyCompanionColours(TFightHum& p, uint32_t owner, const uint32_t* newNumber) {
  const uint8_t index = CompanionIndexOfId(p.CharId);
  TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(owner) : nullptr;
  if (index < 1 || index > 9 || !w) return;
  if (newNumber) w->CompanionColours[index] = int32_t(*newNumber);
  p.PattDigits.fill(4);
  SeparatePetPatt(p.PattDigits, w->CompanionColours[index], 0, 255);
}

uint8_t ReadSlot(net::Reader& r, int32_t most) {
  const uint8_t slot = r.u8();
  if (slot < 1 || slot > most) throw net::RangeError("look slot");
  return slot;
}

}  // namespace

void TFightManage::RecvPartnerLooks(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || !LocalPlayer || LocalPlayer->BattleRole == 0) return;
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  switch (sub) {
    case 1:
    case 4: {
      r.need(1 + 1 + 4 + 2);
      const bool clone = r.boolean();
      const uint8_t count = r.u8();
      const uint32_t owner = r.u32();
      TFightHum* p = PartnerFighter(*field, owner, r.u16(), clone);
      if (!p) return;
      if (sub == 1) {
        for (int32_t i = 1; i <= kAccessorySlots; ++i)
          ClearSlot(p->CostumeLooks[size_t(i)]);
        for (int32_t i = 0; i < count; ++i) {
          r.need(3);
          const uint16_t item = r.u16();
          const uint8_t slot = r.u8();
          // A slot outside the twelve ends the list.
          if (slot < 1 || slot > kAccessorySlots) return;
          p->CostumeLooks[slot].ItemId = item;
        }
        return;
      }
      for (int32_t i = 1; i <= kEquipSlots; ++i)
        ClearSlot(p->EquipLooks[size_t(i)]);
      ApplyCompanionColours(*p, owner, nullptr);
      for (int32_t i = 0; i < count; ++i) {
        r.need(4);
        const uint16_t item = r.u16();
        Equip(*p, item, r.u16());
      }
      return;
    }
    case 2:
    case 3: {
      r.need(sub == 2 ? 4 + 2 + 2 + 1 : 4 + 2 + 1);
      const uint32_t owner = r.u32();
      TFightHum* p = PartnerFighter(*field, owner, r.u16(), false);
      if (!p) return;
      const uint16_t item = sub == 2 ? r.u16() : 0;
      const uint8_t slot = r.u8();
      if (slot < 1 || slot > kAccessorySlots) return;
      if (sub == 2) {
        p->CostumeLooks[slot].ItemId = item;
      } else {
        ClearSlot(p->CostumeLooks[slot]);
      }
      return;
    }
    case 5: {
      r.need(4 + 2 + 2 + 2);
      const uint32_t owner = r.u32();
      TFightHum* p = PartnerFighter(*field, owner, r.u16(), false);
      if (!p) return;
      const uint16_t item = r.u16();
      Equip(*p, item, r.u16());
      return;
    }
    case 6: {
      r.need(4 + 2 + 1);
      const uint32_t owner = r.u32();
      TFightHum* p = PartnerFighter(*field, owner, r.u16(), false);
      if (!p) return;
      TEquip& slot = p->EquipLooks[ReadSlot(r, kEquipSlots)];
      const uint8_t type = LookTypeOf(*p);
      const uint16_t look = LookItem(type, slot.ItemId, slot.LookItemId);
      if (IsNpcClass4000(p->CharId) && LocalPlayer && WeaponPoseOf(*LocalPlayer, look) == 2) {
        try {
          ApplyLookRecord(p->PattDigits, look, 255, type);
        } catch (const std::exception&) {
          // The slot is emptied all the same.
        }
      }
      ClearSlot(slot);
      return;
    }
    case 7:
    case 8: {
      r.need(sub == 7 ? 1 + 1 + 2 + 1 : 1 + 1 + 2 + 2 + 2);
      const uint8_t x = r.u8();
      const uint8_t y = r.u8();
      const uint8_t at = field->FighterAt(x, y);
      TFightHum* f = at == 0 ? nullptr : field->Fighter(at);
      if (!f) return;
      if (sub == 7) {
        r.skip(2);
        const uint8_t slot = ReadSlot(r, kEquipSlots);
        if (f->Kind == 32) ClearSlot(f->EquipLooks[slot]);
        return;
      }
      r.skip(2);  // the NPC id: the fighter is the one on the cell
      const uint16_t item = r.u16();
      Equip(*f, item, r.u16());
      return;
    }
    case 9: {
      r.need(1 + 4 + 2 + 1);
      const bool clone = r.boolean();
      const uint32_t owner = r.u32();
      TFightHum* p = PartnerFighter(*field, owner, r.u16(), clone);
      if (!p) return;
      const uint8_t length = r.u8();
      // The name, its two values and the look number must all be there.
      r.need(size_t(length) + 1 + 1 + 4);
      p->Name = CutBig5Text(r.bytes(length), kNameBytes);
      p->FPartnerByte = r.u8();
      p->FPartnerValue = r.u8();
      const uint32_t look = r.u32();
      ApplyCompanionColours(*p, owner, &look);
      return;
    }
    default:
      return;
  }
}
