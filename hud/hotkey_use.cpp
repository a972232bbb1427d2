// What using a hot-key slot does, and the second step of a target use.
#include <string>

#include "data/item_table.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/hotkey_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "player/player.h"

namespace {

constexpr uint16_t kNoUseMap = 10701;
constexpr const char* kUseOwner = "hot-key bar";

constexpr int32_t kHp = 25, kSp = 26, kMaxHp = 205, kMaxSp = 206;

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

void SetCursor(int32_t kind) {
  if (MouseInfo) MouseInfo->SetCursorKind(kind);
}

uint16_t Word(const TFItem::TItemRecord& r, size_t at) {
  return uint16_t(r[at] | (r[at + 1] << 8));
}

bool IsOneOf(uint8_t v, std::initializer_list<uint8_t> set) {
  for (const uint8_t s : set)
    if (s == v) return true;
  return false;
}

}  // namespace

uint8_t InventorySlotOf(uint16_t Id) {
  if (!LocalPlayer || Id == 0) return 0;
  for (uint8_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == Id) return s;
  return 0;
}

void TFq_HotKeyForm::CancelPending() {
  PendingKind = 0;
  PendingId = 0;
  SetCursor(0);
}

bool TFq_HotKeyForm::UseSlot(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots) return false;
  PendingKind = 0;
  PendingId = 0;
  const THotKeySlotView& v = Slots[Slot];
  if (v.Id == 0) return false;
  if (LocalPlayer && LocalPlayer->MapNo == kNoUseMap) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return false;
  }
  SetCursor(0);
  // The battle rules need the battle field's commanded fighter; until the bar
  // reaches it a slot does nothing in battle rather than guess at a fighter.
  if (InBattle() || !LocalPlayer) return false;
  const auto arm = [&](uint8_t kind, uint16_t id) {
    SetCursor(7);
    PendingId = id;
    PendingKind = kind;
    return true;
  };

  if (v.Kind == 1) {
    const uint16_t id = v.Id;
    // A used-up item is passed over without a word.
    if (InventorySlotOf(id) == 0 || !ItemTable) return false;
    TFItem::TItemRecord r{};
    ItemTable->GetRecord(id, r);
    const uint8_t kind = ItemTable->GetKind(id);
    const uint8_t sub = ItemTable->GetSubKind(id);
    if (IsOneOf(kind, {236, 237, 238})) {
      ShowTimedMessage("Can't use on yourself", 2000);
      return false;
    }
    const auto targetItem = [&] {
      if (kind == 24) {
        ShowTimedMessage(
            ("[ " + ItemTable->GetName(id) + " ]" + "Use in battle only").substr(0, 34), 1500);
        return false;
      }
      return arm(1, id);
    };
    if (IsOneOf(sub, {113, 114, 118})) return targetItem();
    if (sub == 58) {
      ShowTimedMessage("Fire effect", 1500);
      return false;
    }
    if (sub == 130) return false;
    if (!IsOneOf(sub, {0, 25, 54, 123, 124, 125, 154})) return false;  // direct use: not wired yet
    if (kind == 24 || ItemTable->IsBattleOnly(id)) {
      ShowTimedMessage("For use in battle", kind == 24 ? 1500 : 1000);
      return false;
    }
    const bool hasBonus = Word(r, 30) != 0 || Word(r, 32) != 0;
    if (ItemTable->GetBoxContent(id) != 0) {
      ShowTimedMessage("Can't use from bar", 1500);
      return false;
    }
    if (hasBonus) return targetItem();
    ShowTimedMessage("Not needed now", 1500);
    return false;
  }

  if (!SkillTable) return false;
  const uint16_t id = v.Id >= 65501 && v.Id <= 65513 ? 65535 : v.Id;
  if (SkillTable->IsPassive(id)) {
    ShowTimedMessage("Can't use passive skill", 1200);
    return false;
  }
  const uint8_t target = SkillTable->GetTargetKind(id);
  if ((target != 6 && target != 7 && target != 14) || id == 17011) {
    ShowTimedMessage("Can only use in battle", 1200);
    return false;
  }
  const uint16_t key = SkillTable->GetKey(id);
  if (key == 0 || key > 500 || LocalPlayer->SkillGrades[key] == 0) {
    ShowTimedMessage("Can't use this", 1500);
    return false;
  }
  const int32_t maxSp = LocalPlayer->GetAttribute(kMaxSp);
  const uint16_t cost = SkillTable->GetSpCost(id, uint16_t(maxSp < 0       ? 0
                                                           : maxSp > 65535 ? 65535
                                                                           : maxSp));
  if (cost > LocalPlayer->GetAttribute(kSp)) {
    ShowTimedMessage("Low SP", 1200);
    return false;
  }
  return arm(2, id);
}

void TFq_HotKeyForm::UsePendingOnPlayer() {
  const bool armed = !InBattle() && LocalPlayer && MouseInfo && MouseInfo->NormalKind == 7 &&
                     (PendingKind == 1 || PendingKind == 2) && PendingId != 0;
  if (!armed) return;
  const int32_t hp = LocalPlayer->GetAttribute(kHp), maxHp = LocalPlayer->GetAttribute(kMaxHp);
  const int32_t sp = LocalPlayer->GetAttribute(kSp), maxSp = LocalPlayer->GetAttribute(kMaxSp);
  bool send = true;
  if (PendingKind == 1) {
    Caster = 0;
    send = false;
    if (InventorySlotOf(PendingId) != 0 && ItemTable && ItemTable->IndexOf(PendingId) != 0) {
      TFItem::TItemRecord r{};
      ItemTable->GetRecord(PendingId, r);
      std::string refusal = "Not needed now";
      for (const size_t at : {size_t(30), size_t(32)}) {
        const uint16_t attr = Word(r, at);
        if ((attr == kHp && hp < maxHp) || (attr == kSp && sp < maxSp) || attr == 36) {
          send = true;
          break;
        }
        if (attr == 64 || attr == 72) {
          refusal = "Can't be used by player";
          break;
        }
      }
      if (!send) ShowTimedMessage(refusal, 1500);
    }
  } else {
    const uint8_t target = SkillTable ? SkillTable->GetTargetKind(PendingId) : 0;
    const char* refusal = nullptr;
    if ((target == 6 || target == 14) && Caster == 0)
      refusal = "Can't use on yourself";
    else if (target == 7 && hp >= maxHp)
      refusal = "No need to heal";
    if (refusal) {
      ShowTimedMessage(refusal, 1200);
      send = false;
    }
  }
  if (send) {
    TargetId = 0;
    TargetKind = 2;
    TargetRow = 0;
    if (FConnect) FConnect->Send(23, 20, 0);
  }
  CancelPending();
}

void RegisterHotKeyUseRequest(net::Composer& builders) {
  builders.on(
      23, 20,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!HotKeyForm) return;
        const TFq_HotKeyForm& bar = *HotKeyForm;
        net::Body body(23, 20);
        body.u8(bar.PendingKind).u16(bar.PendingId).u8(bar.Caster).u8(bar.TargetKind);
        out.add(body.u8(bar.TargetRow).u32(bar.TargetId));
      },
      kUseOwner);
}
