// Item use in battle and the small handlers that reach fighters by id: an
// inventory item becomes the commanded fighter's action, an emoticon shows
// over a player fighter, a spectator learns the round, a player fighter
// becomes the whisper target.
#include <cstdint>
#include <string_view>

#include "actors/base_player.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/fight_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

namespace itf = tables::item_field;

constexpr int32_t kInventorySlots = 50;
constexpr uint8_t kSkillItemKind = 24;
constexpr uint8_t kBattleUsePosition = 8;
constexpr uint16_t kSceneBoundItem = 33036;
constexpr int32_t kShortMs = 1200;

// A refusal of the item choice: its text, and the choice ends.
void Refuse(std::string_view text, int32_t ms = kShortMs) {
  ShowTimedMessage(text, ms);
}

void SetCursor(int32_t kind) {
  if (MouseInfo) MouseInfo->SetCursorKind(kind);
}

// Item 33036 works only in the three castle scenes.
bool InCastleScene() {
  const uint16_t scene = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  return scene == 10065 || scene == 10066 || scene == 10068;
}

}  // namespace

void TFightField::ChooseItem(uint16_t itemId, int32_t inventorySlot) {
  // The slot travels in the item request: one outside the bag chooses
  // nothing.
  if (itemId == 0 || inventorySlot < 1 || inventorySlot > kInventorySlots || !ItemTable) return;
  const uint16_t index = ItemTable->IndexOf(itemId);
  if (index == 0 || index > ItemTable->RecordCount()) return;
  const tables::RecordView item = ItemTable->Record(index);

  if (LocalPlayer) {
    const TThing& held = LocalPlayer->Inventory[size_t(inventorySlot)];
    if (held.ItemId == itemId && held.Count == 0) return Refuse("Not enough items");
  }
  const uint8_t subKind = item.U8(itf::SubKind);
  if (subKind == 127 || subKind == 128) return Refuse("Can't use here");
  if (item.U8(itf::Kind) == kSkillItemKind) {
    if (!SkillHasMotion(item.U16(itf::SkillId))) return Refuse("Unavailable");
  } else {
    if (item.U8(itf::EquipPos) != kBattleUsePosition) return Refuse("Unavailable");
    if (ItemTable->IsItem34026Or34029(itemId) || ItemTable->IsItem34168(itemId))
      return Refuse("Can't use here");
    if (item.U16(itf::BonusAttr1) == 0) return Refuse("Unavailable");
  }

  if (CommandedSlot > 0) {
    TFightHum* c = CommandedFighter();
    if (!c) return;
    if (IsTrapCell(c->FCellX, c->FCellY)) return Refuse("Can't use, safe area", 2000);
    if (itemId == kSceneBoundItem && !InCastleScene()) return Refuse("Can't use here");
    c->FItemId = itemId;
    c->FItemSlot = uint8_t(inventorySlot);
    c->FSkillId = 0;
    SetCursor(7);
    if (FightMarks()) FightMarks()->StartCursorFlag = 0;
  }
  // Without a commanded fighter the spare fighter of slot 0 answers.
  const TFightHum* chooser = Fighter(CommandedSlot > 0 ? CommandedSlot : 0);
  if (chooser && chooser->FItemId != 0) links::Call(FightFieldLinks().DisableCommandButtons);
}

void TFightField::RecvFighterEmoticon(std::string_view payload) {
  net::Reader r(payload);
  r.need(5);
  const uint32_t id = r.u32();
  const uint8_t emoticon = r.u8();
  const int8_t slot = FighterIndexById(id);
  if (slot <= 0) return;
  if (TFightHum* f = Fighter(slot)) f->ShowEmoticon(emoticon);
}

void TFightField::RecvSpectatorRound(std::string_view payload) {
  if (!LocalPlayer || LocalPlayer->BattleRole != 4) return;
  if (BattleCode != 59003 && BattleCode != 59004) return;
  net::Reader r(payload);
  // A body cut short leaves the round as it was.
  r.need(4);
  // The round counter is drawn as a signed number: a value past its range
  // stays at the largest.
  RoundNumber = platform::Clamp32(int64_t(r.u32()));
}

void TFightField::WhisperToFighter(int32_t slot) {
  if (!LocalPlayer || LocalPlayer->BattleRole == 0) return;
  const TFightHum* f = slot >= 1 ? Fighter(slot) : nullptr;
  if (!f || f->Kind != 2 || f->CharId == 0) return;
  const TPlayerTypeLinks& chat = PlayerTypeLinks();
  if (links::Ask(chat.DetachedChatShown, false))
    links::Call(chat.SetDetachedWhisperTarget, f->CharId);
  else
    links::Call(chat.SetWhisperTarget, f->CharId);
}

void TFightField::CommitItemAction() {
  TFightHum* c = CommandedSlot > 0 ? CommandedFighter() : nullptr;
  // Once per command: the flag is set before the request is queued.
  if (!c || c->FCommandIssued) return;
  c->FCommandIssued = 1;
  SendTargetCell = {c->FCellX, c->FCellY};
  if (FConnect) FConnect->Send(50, 2, 0);
  links::Call(FightFieldLinks().DisableCommandButtons);
  SetCursor(0);
  c->FSkillId = 0;
  c->FItemId = 0;
  SelectNextOwnFighter(false);
}
