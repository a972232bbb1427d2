/*
 * Implements three windows that apply a tool item to a target item in the bag: one copies it, one
 * removes its sewn look and one re-rolls its bonus levels. They share the frame of TToolFrameForm
 * and supply its virtual hooks: RefusalOf judges a target, Question words the confirmation and
 * Send passes on to the window's own request method. Each request is described by RequestText, the
 * tool's slot followed by the target's. The copier closes at once, whereas the other two stay open
 * until their reply handler has updated the bag item.
 */
#include "features/crafting/tools/copy_forms.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/text_helpers.h"
#include "gui/boxes/timed_msg_box.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"

TCopyForm* CopyForm = nullptr;
TRestoreForm* RestoreForm = nullptr;
TReSetForm* ReSetForm = nullptr;

namespace {

// A bit mask for the restrict flags: a value of 6 contains it, a value of 4 does not.
constexpr uint16_t kNoTradeFlag = 2;
// A stored 105 therefore means a bonus of 5, and a stored 100 means the item has no bonus in that
// field.
constexpr int32_t kNoBonus = 100;  // bonus values are stored with 100 added
constexpr const char* kNoSpace = "Can't restore, not enough space";

constexpr TToolFrameForm::TLayout kCopyLayout{
    "TCopyForm", "Form_Copy", 215, 207, 193, 178, 40, 112, 22, 67, 62, 120, 50, "CopyItem", 35};
constexpr TToolFrameForm::TLayout kRestoreLayout{"TRestoreForm",
                                                 "Form_Restore",
                                                 215,
                                                 260,
                                                 193,
                                                 233,
                                                 40,
                                                 112,
                                                 22,
                                                 67,
                                                 62,
                                                 120,
                                                 51,
                                                 "RestoreItem",
                                                 36};
constexpr TToolFrameForm::TLayout kReSetLayout{
    "TReSetForm", "Form_EquipReSet", 220, 234, 180, 205, 34, 106, 88, 81, -1, -1,
    52,           "ReSetItem",       37};

// Without the item manager the answer is no, so nothing is sent.
bool RoomForOne() {
  return ThingManage && ThingManage->CountFreeSlots() >= 1;
}

void SaySpace() {
  if (TimedMsgBox2)
    TimedMsgBox2->ShowMessage(kNoSpace, 1'200, false, false);
  else
    item_tool::Say(kNoSpace, 1'200);
}

// The slot of a reply; one outside the bag ends the handler, and the
// dispatcher logs the message.
uint8_t ReplySlot(uint8_t slot) {
  // Slots are 1-based, so 0 is as invalid as a number past the end. Checking here keeps a bad
  // reply from reaching the bag lookup.
  if (slot < 1 || slot > item_tool::kSlots) throw net::RangeError("reply slot outside 1..50");
  return slot;
}

}  // namespace

// --- Copy --------------------------------------------------------------------------------

TCopyForm::TCopyForm() : TToolFrameForm(kCopyLayout) {}

const char* TCopyForm::Question() const {
  return "Copier will be eliminated after use. Are you sure?";
}

// Returns the text to show, or null when the item may be copied. The tests narrow down from the
// item's type (place, kind, flags) to the state of this one piece.
const char* TCopyForm::RefusalOf(const TThing& t) const {
  constexpr const char* kRefused = "Can't copy item";
  if (!ItemTable) return kRefused;
  const uint16_t id = t.ItemId;
  const uint8_t pos = ItemTable->GetEquipPos(id);
  // Only equipment worn in places 1 to 8 or 17 qualifies.
  if (!((pos >= 1 && pos <= 8) || pos == 17)) return kRefused;
  switch (ItemTable->GetKind(id)) {
    case 21:
    case 25:
    case 26:
    case 28:
    case 29:
    case 30:
    case 53:
    case 55:
      return kRefused;
    default:
      break;
  }
  if (id == kTool || (ItemTable->GetRestrictFlags(id) & kNoTradeFlag) != 0) return kRefused;
  // A forged piece or one with something inserted is refused; only a plain one can be copied.
  if (t.ForgeLevel != 0 || t.InsertedItemId != 0) return kRefused;
  // A look equal to the item's own id counts as unsewn, just like 0.
  if (t.LookItemId != 0 && t.LookItemId != id) return kRefused;
  return nullptr;
}

void TCopyForm::FillPreview(int32_t Slot) {
  item_tool::FillTargetIcon(*PreviewIcon, Slot, false);
}

void TCopyForm::SendCopy() {
  if (RoomForOne()) {
    // Two raw bytes, not digits: a tool in slot 3 and a target in slot 12 give the bytes 3 and 12.
    // The text is set before Send is called.
    RequestText = std::string{char(ToolSlot), char(TargetSlot)};
    if (FConnect) FConnect->Send(23, 177, 0);
  } else {
    SaySpace();
  }
  // Closes the window whether the request went out or space was short.
  Hide();
}

// --- Restore -----------------------------------------------------------------------------

TRestoreForm::TRestoreForm() : TToolFrameForm(kRestoreLayout) {}

const char* TRestoreForm::Question() const {
  return "Item style will be reset to default. Are you sure?";
}

const char* TRestoreForm::RefusalOf(const TThing& t) const {
  // Any non-zero look id counts as sewn here, even one equal to the item's own id, unlike in the
  // copier's test.
  return t.LookItemId == 0 ? "Can't restore, not sewed" : nullptr;
}

void TRestoreForm::FillPreview(int32_t Slot) {
  item_tool::FillTargetIcon(*PreviewIcon, Slot, true);
  // The preview shows the result, not the present state. The picture is a separate field, so
  // clearing the look alone would leave the sewn picture on the icon.
  PreviewIcon->LookItemId = 0;
  if (ItemTable) PreviewIcon->PictureIndex = ItemTable->GetPictureIndex(PreviewIcon->ItemId);
}

void TRestoreForm::SendRestore() {
  // When space is short the window stays open with its target, so the player can free a slot and
  // try again.
  if (!RoomForOne()) return SaySpace();
  RequestText = std::string{char(ToolSlot), char(TargetSlot)};
  if (FConnect) FConnect->Send(23, 178, 0);
}

void TRestoreForm::RevRestore(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t slot = ReplySlot(in.u8());
  TThing* t = item_tool::BagThing(slot);
  // If the slot has been emptied meanwhile, nothing changes and the window stays open.
  if (!t) return;
  t->LookItemId = 0;
  // The bag item keeps its picture index apart from its look id, so both have to be put back.
  if (ItemTable) t->PictureIndex = ItemTable->GetPictureIndex(t->ItemId);
  Hide();
}

// --- Re-roll -----------------------------------------------------------------------------

TReSetForm::TReSetForm() : TToolFrameForm(kReSetLayout) {}

const char* TReSetForm::Question() const {
  return "Reset will #Rupgrade/#R, #Rdegrade/#R or leave value the #Rsame/#R. Sure?";
}

const char* TReSetForm::RefusalOf(const TThing& t) const {
  constexpr const char* kRefused = "Item can't be reset";
  constexpr const char* kAtMax = "Can't reset, eq at max value";
  if (!ItemTable) return kRefused;
  const uint16_t id = t.ItemId;
  const uint8_t kind = ItemTable->GetKind(id);
  // Kind 11 is left out on purpose of the ranges, and kind 16 passes only when it is worn in place
  // 6.
  const bool kindOk = (kind >= 1 && kind <= 10) || (kind >= 12 && kind <= 15) ||
                      (kind == 16 && ItemTable->GetEquipPos(id) == 6);
  if (!kindOk) return kRefused;
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(id));
  const bool first = r.I32(tables::item_field::BonusValue1) != kNoBonus;
  const bool second = r.I32(tables::item_field::BonusValue2) != kNoBonus;
  // An item without either bonus has no level to roll.
  if (!first && !second) return kRefused;
  if (TFItem::IsInsertGem(id)) return kRefused;
  // A single bonus is read from the high nibble, wherever it sits.
  const int32_t high = PackedNibble(t.Attribute3, 1);
  const int32_t low = PackedNibble(t.Attribute3, 2);
  // Level 3 is the top. With one bonus, levels 3 and 1 are refused because the first nibble is
  // already full; with two bonuses the same pair passes, since the second can still rise.
  if (first != second && high == 3) return kAtMax;
  if (first && second && high == 3 && low == 3) return kAtMax;
  return nullptr;
}

void TReSetForm::SendReset() {
  RequestText = std::string{char(ToolSlot), char(TargetSlot)};
  if (FConnect) FConnect->Send(106, 2, 1);
}

void TReSetForm::RevReset(std::string_view Payload) {
  net::Reader in(Payload);
  // Leaves before a slot is read, so a reply with another first byte can't raise the range error.
  if (in.u8() != 1) return;
  const uint8_t slot = ReplySlot(in.u8());
  const uint8_t levels = in.u8();
  TThing* t = item_tool::BagThing(slot);
  if (!t) return;
  // One byte holds the levels of both bonuses, so this single store replaces the pair together.
  t->Attribute3 = levels;
  item_tool::Say("Equip been reset", 1'200);
  Hide();
}
