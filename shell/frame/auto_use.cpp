// The frame's automatic use of the remote auto-play settings: supplies for
// the player and its partner, the once-items, the worn-equipment take-off,
// the listed drops and the returns to the saved point. All pacing state lives
// on the local player.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "actors/human.h"
#include "battle/ui/auto_play_return_log.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/pets/time_effect_status.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "panels/magic_bottle_forms.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "shell/frame/auto_use_links.h"
#include "shell/frame/auto_use_requests.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "text/helpers.h"

namespace {

using links::Ask;
using links::Call;
using shell::AutoUseLinks;
using shell::TAutoUseLinks;

constexpr uint16_t kAutoUseHpBottle = 34284;
constexpr uint16_t kAutoUseSpBottle = 34286;
constexpr int32_t kAutoUseBagSlots = 50;
constexpr int32_t kAutoUseEquipSlots = 6;
constexpr int32_t kAutoUsePercentCap = 99;
constexpr uint32_t kAutoUseReturnPauseMs = 3000;

void AutoUseSend(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

// value < ceil(max x percent / 100) and value < max.
bool AutoUseNeeds(int32_t value, int32_t max, int32_t percent) {
  const int64_t scaled = int64_t(max) * percent;
  int64_t limit = scaled / 100;
  if (scaled % 100 > 0) ++limit;
  return value < limit && value < max;
}

bool AutoUseListedDrop(const TPlayer& p, uint16_t id) {
  for (size_t i = 1; i < p.ThrowItems.size(); ++i)
    if (p.ThrowItems[i] != 0 && p.ThrowItems[i] == id) return true;
  return false;
}

// The bag slot's item and count (slots 1..50).
const TThing& AutoUseBagSlot(const TPlayer& p, int32_t slot) {
  return p.Inventory[size_t(slot)];
}

// The slot's item, when it is there, not busy and usable now; else 0. The
// slot gate is asked silently: the automatic use only picks candidates.
uint16_t AutoUseReadyItem(const TPlayer& p, int32_t slot) {
  const uint16_t id = AutoUseBagSlot(p, slot).ItemId;
  if (id == 0 || !ThingManage || ThingManage->SlotBusyState(slot, false, 0) != 0) return 0;
  return ThingManage->CanUseSlot(slot) ? id : 0;
}

// The use request: kind 3 HP, 4 SP, 0 a once-item (the request's extra
// byte); target 0 the player, else the partner's order byte; the alternate
// request for the supplies.
void AutoUseItem(int32_t slot, bool alternate, uint8_t kind, uint8_t target) {
  if (ThingManage) ThingManage->UseItem(uint8_t(slot), 1, target, kind, alternate ? 1 : 0);
}

struct TSupplyRule {
  uint16_t EffectKind;  // 25 HP, 26 SP
  uint8_t BonusKind;    // 1 HP, 2 SP
  uint16_t Bottle;
  int32_t BottleStore;
};

// The supply slot for a need, 0 when none. Weakest first ranks by the
// healing effect's value; the bottles and bonus items without such an effect
// rank after every item that has one.
int32_t AutoUseFindSupply(const TPlayer& p, const TSupplyRule& rule) {
  if (!ItemTable) return 0;
  const int32_t first = std::max<int32_t>(p.SupplySlotFirst, 1);
  const int32_t last = std::min<int32_t>(p.SupplySlotLast, kAutoUseBagSlots);
  int32_t best = 0;
  int64_t bestRank = 0;
  for (int32_t slot = first; slot <= last; ++slot) {
    const uint16_t id = AutoUseBagSlot(p, slot).ItemId;
    if (id == 0 || AutoUseBagSlot(p, slot).Count == 0 || ItemTable->IndexOf(id) == 0) continue;
    if (ItemTable->IsKind24OrId30000(id) || AutoUseReadyItem(p, slot) == 0) continue;
    if (p.AutoPlayOptions[10] && AutoUseListedDrop(p, id)) continue;
    int64_t effect = 0;
    for (int32_t n = 1; n <= 2 && effect == 0; ++n) {
      const TFItem::TEffect e = ItemTable->GetEffect(id, n);
      if (e.Kind == rule.EffectKind && e.Value > 100) effect = e.Value;
    }
    const bool qualifies = effect != 0 || ItemTable->GetBonus25Kind(id) == rule.BonusKind ||
                           (id == rule.Bottle && rule.BottleStore > 0);
    if (!qualifies) continue;
    if (!p.AutoPlayOptions[7]) return slot;
    const int64_t rank = effect != 0 ? effect : INT64_MAX;
    if (best == 0 || rank < bestRank) {
      best = slot;
      bestRank = rank;
    }
  }
  return best;
}

void AutoUseSupply(TPlayer& p, int32_t slot, uint8_t target, bool hp) {
  const uint16_t id = AutoUseBagSlot(p, slot).ItemId;
  if (id == kAutoUseHpBottle || id == kAutoUseSpBottle) {
    const uint8_t petSlot = p.PetSlotByOrder(target);
    const uint8_t kind = hp ? 1 : 2;
    // The bottle's request fields are the magic-bottle window's.
    if (MagicBottleForm) {
      MagicBottleForm->Target = petSlot;
      MagicBottleForm->BottleKind = kind;
    }
    AutoUseSend(94, 2, uint32_t(petSlot) | uint32_t(kind) << 8);
  } else {
    AutoUseItem(slot, true, hp ? 3 : 4, target);
  }
  p.SupplyPause = 1;
}

void AutoUseReturn(TPlayer& p) {
  if (SystemForm) SystemForm->ReturnToSavePoint();
  p.ReturnPending = 1;
  p.ReturnTime = Now();
}

// Supplies for the player and the partner. True when the supplies ran out
// and the tick ended in a return.
bool AutoUseSupplies(TForm1& form, TPlayer& p) {
  const TAutoUseLinks& h = AutoUseLinks();
  for (size_t i = 1; i <= 4; ++i)
    if (p.AutoPlayNumbers[i] > kAutoUsePercentCap) p.AutoPlayNumbers[i] = kAutoUsePercentCap;
  const shell::TAutoUsePartner partner = Ask(h.CurrentPartner, shell::TAutoUsePartner{});

  // The target in need: 0 the player, the partner's order byte, -1 none.
  auto needFor = [&](int32_t attr, int32_t maxAttr, int32_t ownPct, int32_t partnerPct) {
    if (AutoUseNeeds(p.GetAttribute(attr), p.GetAttribute(maxAttr), ownPct)) return 0;
    if (partner.Figure && AutoUseNeeds(partner.Figure->GetAttribute(attr),
                                       partner.Figure->GetAttribute(maxAttr), partnerPct))
      return int32_t(partner.Order);
    return -1;
  };

  bool out = false;
  bool usedHp = false;
  const int32_t hpTarget = needFor(25, 205, p.AutoPlayNumbers[1], p.AutoPlayNumbers[3]);
  if (hpTarget >= 0) {
    const int32_t slot = AutoUseFindSupply(p, {25, 1, kAutoUseHpBottle, p.HpBottleStore});
    if (slot == 0) {
      out = true;
    } else {
      AutoUseSupply(p, slot, uint8_t(hpTarget), true);
      usedHp = true;
    }
  }
  if (!usedHp) {
    const int32_t spTarget = needFor(26, 206, p.AutoPlayNumbers[2], p.AutoPlayNumbers[4]);
    if (spTarget >= 0) {
      const int32_t slot = AutoUseFindSupply(p, {26, 2, kAutoUseSpBottle, p.SpBottleStore});
      if (slot == 0) {
        out = true;
      } else {
        AutoUseSupply(p, slot, uint8_t(spTarget), false);
      }
    }
  }

  if (!out || !p.InventoryReceived || !p.AutoPlayOptions[4] || p.ReturnPending) return false;
  p.StopAutoRoam();
  AutoUseSend(23, 81);
  AutoUseReturn(p);
  if (AutoPlayReturnLog) AutoPlayReturnLog->AddEntry(1);
  if (TimeEffectStatusForm && TimeEffectStatusForm->SuppliesOutDue()) {
    if (!p.BonusExpOn) {
      TimeEffectStatusForm->BonusExpMode = 3;
      AutoUseSend(5, 14);
    }
    if (!p.MemoryBoosterOn) form.Wk_AddSedQueue(std::string("\x05\x18\x03", 3));
  }
  return true;
}

void AutoUseOnceItems(TPlayer& p) {
  for (size_t i = 1; i < p.ExpItems.size(); ++i) {
    const uint32_t id = p.ExpItems[i];
    if (id == 0) continue;
    for (int32_t slot = 1; slot <= kAutoUseBagSlots; ++slot) {
      if (AutoUseReadyItem(p, slot) != id) continue;
      AutoUseItem(slot, false, 0, 0);
      p.ExpItemUsed = 1;
      return;
    }
  }
}

// A piece about to wear out. Items with more than 250 uses are never worn
// out by this rule (250 div uses would be 0).
bool AutoUseWornOut(const TEquip& piece) {
  const uint16_t uses = ItemTable ? ItemTable->GetUseCount(piece.ItemId) : 0;
  if (uses == 0) return piece.Wear > 229;
  if (uses > 250) return false;
  return (250 - int32_t(piece.Wear)) / (250 / int32_t(uses)) < 3;
}

// The take-offs are planned on a copy of the inventory grid, each piece to
// its own free place; without the grid there is no free place.
void AutoUseTakeOffWorn(TPlayer& p) {
  const TAutoUseLinks& h = AutoUseLinks();
  std::optional<TGY_ItemGrid> grid;
  if (ThingManage && ThingManage->InventoryGrid) grid = *ThingManage->InventoryGrid;
  const shell::TAutoUsePartner partner = Ask(h.CurrentPartner, shell::TAutoUsePartner{});
  const shell::TAutoUsePartner wearers[] = {{&p, 0}, partner};
  for (const shell::TAutoUsePartner& who : wearers) {
    if (!who.Figure) continue;
    for (int32_t slot = 1; slot <= kAutoUseEquipSlots; ++slot) {
      const TEquip& piece = who.Figure->EquipLooks[size_t(slot)];
      if (piece.ItemId == 0 || !AutoUseWornOut(piece)) continue;
      // The inventory window's take-off target: 0 the player, else the
      // partner's order byte.
      if (EquipForm) EquipForm->MemberIndex = who.Order;
      // With no free place the bag is full: the piece stays on.
      uint8_t place = grid ? grid->FindPlace(piece.ItemId) : 0;
      if (place == 0) continue;
      if (EquipManage) EquipManage->TakeOff(slot, place, 1);
      grid->AddItem(piece.ItemId, 1, place);
      p.TakeOffPending = 1;
    }
  }
  p.TakeOffChecked = 1;
}

void AutoUseDrops(TPlayer& p) {
  if (p.ThrowStep == 1) {
    p.ThrowStep = 2;
    return;
  }
  if (p.ThrowStep != 2) return;
  for (int32_t slot = 1; slot <= kAutoUseBagSlots; ++slot) {
    const uint16_t id = AutoUseReadyItem(p, slot);
    if (id != 0 && AutoUseListedDrop(p, id) && ThingManage)
      ThingManage->DropItem(uint8_t(slot), AutoUseBagSlot(p, slot).Count, -1, id);
  }
  p.ThrowStep = 0;
}

// A death limit reached: true when it sent the player back.
bool AutoUseDeathReturn(TPlayer& p, uint8_t sw, int32_t deaths, int32_t limit) {
  if (!p.AutoPlayOptions[sw] || deaths < limit || p.ReturnPending) return false;
  p.StopAutoRoam();
  AutoUseReturn(p);
  return true;
}

}  // namespace

void TForm1::AutoUseTick() {
  if (!FCtrl || !FCtrl->InWorld || FCtrl->ConnectionLost == 1 || !LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const uint8_t role = p.BattleRole;
  if (p.SupplyPause && role != 0 && role != 4) p.SupplyPause = 0;

  if (role == 0 && p.AutoPlayRunning && p.AutoPlayOptions[3] && !p.SupplyPause &&
      AutoUseSupplies(*this, p))
    return;

  if (p.AutoPlayRunning && p.AutoPlayOptions[11] && !p.ExpItemUsed && p.ExpPotionState != 1)
    AutoUseOnceItems(p);

  if (role != 0 || !p.AutoPlayRunning) return;
  if (p.AutoPlayOptions[9] && !p.TakeOffPending && !p.TakeOffChecked) AutoUseTakeOffWorn(p);
  if (p.AutoPlayOptions[10]) AutoUseDrops(p);

  if (p.ReturnPending && TimePassed(kAutoUseReturnPauseMs, p.ReturnTime)) p.ReturnPending = 0;
  if (AutoUseDeathReturn(p, 5, p.PlayerLossCount, p.AutoPlayNumbers[5])) return;
  AutoUseDeathReturn(p, 6, p.PartnerLossCount, p.AutoPlayNumbers[6]);
}

void RegisterAutoUseRequests(net::Composer& Builders) {
  constexpr const char* kAutoUseOwner = "automatic use";
  // The magic bottle's use: the target's pet slot (0 the player) and the kind
  // (1 HP, 2 SP), carried in the request's argument.
  Builders.on(
      94, 2,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        out.add(std::string{char(94), char(2), char(arg & 0xFF), char(arg >> 8 & 0xFF)});
      },
      kAutoUseOwner);
  Builders.on(
      23, 81,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(std::string{char(23), char(81)});
      },
      kAutoUseOwner);
}
