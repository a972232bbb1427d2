// The mall window's forge: an item of the bag picked from a mirror of the
// inventory gains a forge level for mall points, or, in an upgrade chain,
// becomes the chain's next item for forge pills. The server decides (75/6).
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/forge_chains.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "sound/sound_player.h"

namespace {
namespace forge {

namespace f = tables::item_field;

constexpr int32_t kRefusalMs = 1'000;
constexpr int32_t kReplyMs = 3'000;
constexpr uint8_t kForgeBusy = 8;       // the bag icon's busy kind while chosen
constexpr uint8_t kForgeRequested = 4;  // its second busy byte once the server holds it
// Copied into ForgeCost when a points item is chosen. ForgeConfirmClick reads a ForgeCost of 0
// outside pill mode as nothing chosen, so this must stay above 0.
constexpr int32_t kPointsCost = 3;
constexpr uint8_t kMaxForgeLevel = 100;
constexpr uint16_t kPillRoomItem = 11101;
constexpr const char* kForgeSound = "sound\\SEB0300.wav";

// The cells' places: five a row inside the forge background, and the target
// cell beside the cost.
constexpr int32_t kCellsLeft = 100, kCellsTop = 100, kCellPitch = 38, kCellsPerRow = 5;
constexpr int32_t kTargetX = 458, kTargetY = 250;

TWk_EquipImage* BagIcon(int32_t slot) {
  if (!EquipForm || slot < 1 || slot > TKz_ShoppingForm::kForgeCells) return nullptr;
  return EquipForm->Icons[size_t(slot)];
}

// What a forge cell shows of an icon: picture, hint and the item fields.
void CopyItemFields(TWk_EquipImage& to, const TWk_EquipImage& from) {
  to.PictureIndex = from.PictureIndex;
  if (to.Hint != from.Hint) to.Hint = from.Hint;
  to.ItemId = from.ItemId;
  to.Count = from.Count;
  to.Wear = from.Wear;
  to.Attribute1 = from.Attribute1;
  to.ForgeLevel = from.ForgeLevel;
  to.InsertedItemId = from.InsertedItemId;
  to.TimeValue = from.TimeValue;
  to.PlusLevel = from.PlusLevel;
  to.Attribute3 = from.Attribute3;
  to.LookItemId = from.LookItemId;
  to.AmmoItemId = from.AmmoItemId;
  to.Value1 = from.Value1;
  to.Content = from.Content;
  to.Attribute6 = from.Attribute6;
}

// Resets the same fields that CopyItemFields copies. A field added to one belongs in the other
// too, or an emptied cell would keep a value of the item it showed before.
void EmptyCell(TWk_EquipImage& cell) {
  cell.PictureIndex = -1;
  cell.Hint.clear();
  cell.ItemId = 0;
  cell.Count = 0;
  cell.Wear = cell.Attribute1 = cell.ForgeLevel = cell.PlusLevel = cell.Attribute3 = 0;
  cell.InsertedItemId = cell.LookItemId = 0;
  cell.AmmoItemId = 0;
  cell.TimeValue = 0;
  cell.Value1 = 0;
  cell.Content = 0;
  cell.Attribute6 = 0;
}

// The points forge's refusals, in their order; empty when the item passes.
const char* PointsRefusal(uint16_t item, uint8_t forgeLevel) {
  const uint8_t pos = ItemTable->GetEquipPos(item);
  if (pos < 1 || pos > 5) return "Can't forge item";
  // The row from IndexOf is used without a test, so the item must be in the table. Both callers
  // make sure of that by taking it from ForgeableIcon.
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(item));
  if (r.U16(f::ExclusivePartner) != 0) return "Can't forge this";
  if (ItemTable->GetRestrictFlags(item) & 512) return "Can't forge item";
  if (forgeLevel >= kMaxForgeLevel) return "Forging at max";
  return nullptr;
}

uint16_t ChainKey(uint16_t item) {
  return ItemTable->Record(ItemTable->IndexOf(item)).U16(f::Word20);
}

// A bag icon that holds an item of the table; nullptr otherwise.
TWk_EquipImage* ForgeableIcon(int32_t slot) {
  TWk_EquipImage* icon = BagIcon(slot);
  // The range test has to come before the narrowing to 16 bits: an id of 65537 would otherwise
  // turn into item 1 and pass as that.
  if (!icon || !ItemTable || icon->ItemId <= 0 || icon->ItemId > 0xFFFF) return nullptr;
  if (icon->SourceKind != 1 || ItemTable->IndexOf(uint16_t(icon->ItemId)) == 0) return nullptr;
  return icon;
}

// Appends and keeps the text within a short string's cap.
void AppendCapped(std::string& text, std::string_view part, size_t cap) {
  text += part;
  if (text.size() > cap) text.resize(cap);
}

std::string ForgeLine(uint16_t item, uint8_t level, std::string_view outcome) {
  std::string text = "[ " + (ItemTable ? ItemTable->GetName(item) : std::string());
  if (level != 0) text += "+" + std::to_string(level);
  text += " ] ";
  text += outcome;
  return text;
}

}  // namespace forge
}  // namespace

// Builds the mirror grid and the target cell and wires the two forge buttons. ForgeOkButton and
// ForgeCancelButton must already exist, since their handlers are set without a null test.
void TKz_ShoppingForm::CreateForgeCells() {
  using namespace forge;
  for (int32_t n = 1; n <= kForgeCells; ++n) {
    auto* cell = new TWk_EquipImage(this);
    // Cell 12, for example: 11 % 5 = 1 gives x = 100 + 38 = 138, and 11 / 5 = 2 gives y = 100 + 76
    // = 176.
    const int32_t x = kCellsLeft + kCellPitch * ((n - 1) % kCellsPerRow);
    const int32_t y = kCellsTop + kCellPitch * ((n - 1) / kCellsPerRow);
    cell->SetPosition(x, y);
    cell->SetSize(32, 32);
    cell->Tag = n;
    cell->Draggable = 0;
    cell->Visible = false;
    cell->OnLeftUpTag = [this](int32_t slot) { ForgeCellClick(slot); };
    cell->OnRightUpTag = [this](int32_t slot) { ForgeCellRightClick(slot); };
    ForgeCells[size_t(n)] = cell;
  }
  ForgeTargetCell = new TWk_EquipImage(this);
  ForgeTargetCell->SetPosition(kTargetX, kTargetY);
  ForgeTargetCell->SetSize(32, 32);
  ForgeTargetCell->Draggable = 0;
  ForgeTargetCell->Visible = false;
  ForgeTargetCell->OnRightUp = [this] { ForgeCancel(); };
  ForgeOkButton->OnLeftUp = [this] { ForgeConfirmClick(); };
  ForgeCancelButton->OnLeftUp = [this] { ForgeCancel(); };
}

void TKz_ShoppingForm::SyncForgeCells() {
  if (CurrentSection != 5) return;
  for (int32_t n = 1; n <= kForgeCells; ++n) {
    TWk_EquipImage* cell = ForgeCells[size_t(n)];
    if (!cell) continue;
    const TWk_EquipImage* icon = forge::BagIcon(n);
    if (!icon) {
      forge::EmptyCell(*cell);
      // Assigning through the base reference replaces the TSlotState part alone, so the cell keeps
      // its position, tag and click handlers.
      static_cast<TSlotState&>(*cell) = TSlotState{};
      continue;
    }
    forge::CopyItemFields(*cell, *icon);
    static_cast<TSlotState&>(*cell) = static_cast<const TSlotState&>(*icon);
  }
}

// Selects a bag slot for forging. The old selection is dropped before the new item is tested, so
// clicking an item that is refused leaves nothing chosen. ForgeReply also calls this, to select an
// item again with its new level.
void TKz_ShoppingForm::ForgeCellClick(int32_t slot) {
  using namespace forge;
  // While a request is out the selection must not change, because the reply finds its item through
  // ForgeSelection.
  if (ForgeRequestPending || slot < 1 || slot > kForgeCells) return;
  if (IsSecurityLocked(true)) return;
  TWk_EquipImage* icon = BagIcon(slot);
  if (slot == ForgeSelection && icon && icon->BusyKind == kForgeBusy) {
    ShowTimedMessage("Locked", kRefusalMs);
    return;
  }
  ForgePillMode = false;
  ForgeUpgradeText.clear();
  if (ForgeSelection != 0) ClearForgeSelection();
  icon = ForgeableIcon(slot);
  if (!icon) return;
  const uint16_t item = uint16_t(icon->ItemId);
  // Items accepted here take the pill way and skip PointsRefusal, so its limits on place and level
  // do not apply to them. The time limit and slot tests below cover both ways.
  if (ItemTable->IsFlag512Equipment(item)) {
    ForgePillMode = true;
  } else if (const char* refusal = PointsRefusal(item, icon->ForgeLevel)) {
    ShowTimedMessage(refusal, kRefusalMs);
    return;
  }
  if (ItemTable->GetTimeLimit(item) != 0) {
    ShowTimedMessage("Can't forge timed", kRefusalMs);
    return;
  }
  if (!ThingManage) return;
  if (ThingManage->SlotBusyState(slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(slot)) {
    ShowTimedMessage("Locked, can't use item", kRefusalMs);
    return;
  }
  ForgeSelection = uint8_t(slot);
  icon->BusyKind = kForgeBusy;
  if (ForgeTargetCell) CopyItemFields(*ForgeTargetCell, *icon);
  if (ForgePillMode) {
    // Chain columns count from 1 and the shown level from 0, so an item in column 4 reads "+3".
    // Column 0 leaves the text empty, and ForgeLevelText falls back to the item's forge level.
    if (const int32_t j = LastChainColumn(ChainKey(item), item); j != 0)
      ForgeUpgradeText = "+" + std::to_string(j - 1);
  } else {
    ForgeCost = kPointsCost;
  }
}

void TKz_ShoppingForm::ForgeCellRightClick(int32_t slot) {
  if (ForgeRequestPending || slot != ForgeSelection) return;
  const TWk_EquipImage* icon = forge::BagIcon(slot);
  if (icon && icon->BusyKind == forge::kForgeBusy) ClearForgeSelection();
}

void TKz_ShoppingForm::ForgeCancel() {
  if (!ForgeRequestPending) ClearForgeSelection();
}

// Drops the choice and everything shown for it. ForgeRequestPending is left alone: the reply code
// lowers it itself, and ForgeCancel does not get here while it is set.
void TKz_ShoppingForm::ClearForgeSelection() {
  using namespace forge;
  if (ForgeTargetCell) EmptyCell(*ForgeTargetCell);
  // The icon has to be found before ForgeSelection becomes 0. A mark is removed only if it holds
  // the forge's own value, so a busy kind set by other code stays.
  if (TWk_EquipImage* icon = BagIcon(ForgeSelection)) {
    if (icon->BusyKind == kForgeBusy) icon->BusyKind = 0;
    if (icon->BusyAux == kForgeRequested) icon->BusyAux = 0;
  }
  ForgeSelection = 0;
  ForgeCost = 0;
  ForgePillMode = false;
  ForgeUpgradeText.clear();
}

void TKz_ShoppingForm::ForgeConfirmClick() {
  using namespace forge;
  if (ForgeCost == 0 && !ForgePillMode) return;
  if (!MsgBox) return;
  std::string question;
  if (!ForgePillMode) {
    const int32_t balance = ShoppingManager ? ShoppingManager->PointBalance : 0;
    question = "Points:" + std::to_string(balance) + "\r" + "pts for 1 forge" +
               std::to_string(ForgeCost) + "pts" + "\r" + "You sure?";
  } else {
    const TWk_EquipImage* icon = ForgeableIcon(ForgeSelection);
    // ForgeCellClick can set ForgePillMode and still refuse the item afterwards. ForgeSelection is
    // then 0, no icon is found and no question is asked.
    if (!icon) return;
    const uint16_t item = uint16_t(icon->ItemId);
    const TChainPlace place = FirstChainPlace(ChainKey(item), item);
    if (place.Column == 0) return;
    if (!place.HasNext) {
      ShowTimedMessage("Forging at max", kRefusalMs);
      return;
    }
    if (!ThingManage || ThingManage->FindFreeGridSlot(kPillRoomItem) == 0) {
      ShowTimedMessage("Inv is full", kRefusalMs);
      return;
    }
    // The words up to the pill mark share one short string: a long name
    // cuts what follows it.
    AppendCapped(question, "[ ", 255);
    // The cap of 16 includes the two characters before the name, so 14 are left for it. A full 16
    // lets " ] " reach 19, and "Enhance" is cut at 23 to "Enha"; names up to 11 characters keep
    // the whole word.
    AppendCapped(question, ItemTable->GetName(item), 16);
    AppendCapped(question, " ] ", 19);
    AppendCapped(question, "Enhance", 23);
    AppendCapped(question, "\r", 24);
    AppendCapped(question, "Pill required", 38);
    AppendCapped(question, " #R ", 42);
    question += std::to_string(place.Column) + " /#R " + " " + "\r" + "You sure?";
  }
  MsgBox->ShowMessageBox(
      question, true, [this] { SendForge(); }, [this] { ForgeDeclined(); }, false);
}

// Runs from the question box, which may have stood open for a while, so item, balance and slot are
// tested again before anything is sent.
void TKz_ShoppingForm::SendForge() {
  using namespace forge;
  if (ForgeRequestPending || ForgeSelection == 0) return;
  if (IsSecurityLocked(true)) return;
  const TWk_EquipImage* icon = ForgeableIcon(ForgeSelection);
  if (!icon) return;
  const uint16_t item = uint16_t(icon->ItemId);
  // Pill upgrades skip this block. Their pills are not counted here; a shortage comes back as
  // reply 5.
  if (!ItemTable->IsFlag512Equipment(item)) {
    if (const char* refusal = PointsRefusal(item, icon->ForgeLevel)) {
      ShowTimedMessage(refusal, kRefusalMs);
      return;
    }
    if ((ShoppingManager ? ShoppingManager->PointBalance : 0) < ForgeCost) {
      ShowTimedMessage("Not enough point", kRefusalMs);
      return;
    }
  }
  if (!ThingManage) return;
  if (ThingManage->SlotBusyState(ForgeSelection, true, kForgeBusy) != 0) return;
  if (!ThingManage->CanUseSlot(ForgeSelection)) {
    ShowTimedMessage("Locked, can't use item", kRefusalMs);
    return;
  }
  ForgeRequestPending = true;
  if (FConnect) FConnect->Send(75, 3, ForgeSelection);
}

// Acts on the first byte of the answer: 1 and 2 are success and failure of a forge, 3 marks the
// request as taken, 4 and 5 report a shortage, 6 and 7 end a chain upgrade.
void TKz_ShoppingForm::ForgeReply(std::string_view body) {
  using namespace forge;
  net::Reader r(body);
  const uint8_t sub = r.u8();
  // The item is selected again with its new state, or refused.
  const auto refresh = [this] {
    ForgeRequestPending = false;
    // The slot is saved first because ClearForgeSelection zeroes ForgeSelection. The pending flag
    // has to be down already, or ForgeCellClick would return at once.
    const uint8_t slot = ForgeSelection;
    ClearForgeSelection();
    ForgeCellClick(slot);
  };
  const auto selectedItem = [this]() -> const TWk_EquipImage* {
    const TWk_EquipImage* icon = BagIcon(ForgeSelection);
    return icon && icon->ItemId > 0 ? icon : nullptr;
  };
  switch (sub) {
    case 1: {
      r.need(2);
      const uint8_t slot = r.u8();
      const uint8_t level = r.u8();
      // The slot indexes the bag's fifty icons and records.
      if (slot < 1 || slot > kForgeCells) throw net::RangeError("forge reply slot");
      TWk_EquipImage* icon = BagIcon(slot);
      TThing* thing = LocalPlayer ? &LocalPlayer->Inventory[slot] : nullptr;
      const uint16_t item = thing ? thing->ItemId : icon ? uint16_t(icon->ItemId) : 0;
      // The old level is read before the record is overwritten, so a forge from 3 to 4 is
      // announced with "+3". The bag icon serves as the source when there is no local player.
      const uint8_t old = thing ? thing->ForgeLevel : icon ? icon->ForgeLevel : 0;
      ShowTimedMessage(ForgeLine(item, old, "Forge succes"), kReplyMs);
      if (thing) thing->ForgeLevel = level;
      if (icon) icon->ForgeLevel = level;
      PlaySoundByName(kForgeSound);
      ForgeRequestPending = false;
      ClearForgeSelection();
      // Selects the forged item again with its new level. A points item that has now reached 100
      // is refused there with "Forging at max", and nothing stays chosen.
      ForgeCellClick(slot);
      break;
    }
    case 2:
      if (const TWk_EquipImage* icon = selectedItem())
        ShowTimedMessage(ForgeLine(uint16_t(icon->ItemId), icon->ForgeLevel, "Forge failed"),
                         kReplyMs);
      refresh();
      break;
    // Not an outcome yet: the icon gets its second mark, and ForgeRequestPending stays set until a
    // later reply.
    case 3: {
      r.u8();
      TWk_EquipImage* icon = BagIcon(ForgeSelection);
      if (icon && icon->BusyKind == kForgeBusy && icon->BusyAux == 0)
        icon->BusyAux = kForgeRequested;
      break;
    }
    case 4:
      ShowTimedMessage("Insufficient points!", kReplyMs);
      refresh();
      break;
    case 5:
      ShowTimedMessage("Insufficient forge pills", kReplyMs);
      refresh();
      break;
    case 6:
      ShowTimedMessage("Upgraded!", kReplyMs);
      ForgeRequestPending = false;
      PlaySoundByName(kForgeSound);
      ClearForgeSelection();
      break;
    case 7:
      ShowTimedMessage("Upgrade fail", kReplyMs);
      ForgeRequestPending = false;
      ClearForgeSelection();
      break;
    default:
      break;
  }
}

std::string TKz_ShoppingForm::ForgeLevelText() const {
  if (ForgeSelection == 0) return "0";
  // A chain item shows its place in the chain, a points item the level copied to the target cell,
  // with "+0" when unforged.
  if (!ForgeUpgradeText.empty()) return ForgeUpgradeText;
  return "+" + std::to_string(ForgeTargetCell ? ForgeTargetCell->ForgeLevel : 0);
}

void RegisterMallForgeMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kForgeOwner = "item mall forge";
  handlers.on(
      75, 6,
      [](std::string_view body) {
        if (ShoppingForm) ShoppingForm->ForgeReply(body);
      },
      kForgeOwner);
  builders.on(
      75, 3,
      [](uint8_t, uint32_t slot, net::BodyList& out) {
        out.add(net::Body(75, 3).u8(uint8_t(slot)));
      },
      kForgeOwner);
}
