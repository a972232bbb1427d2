// The furniture trade window and its messages 25/40-25/42.
#include "items/trade_utensil_form.h"

#include <charconv>
#include <string>

#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/grid_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"

// The message handlers and builders below test this pointer for null, so they can be registered
// before the window exists.
TGy_TradeUtensilForm* TradeUtensilForm = nullptr;

namespace {

// A bit in the item table's restrict flags; ToggleMark refuses the item when it is set.
constexpr uint16_t kNotTradable = 2;
// The one item id that may be offered while its LookItemId is neither 0 nor its own id.
constexpr uint16_t kAnyLookItem = 34194;
// Bytes per item in 25/41: id 2, value 4, content 2, wear 1. It must match the reads in
// RevTradeUtensil, because the record count is derived from it.
constexpr size_t kOfferRecordSize = 9;

// Indexed directly by the result byte of 25/42, so the order belongs to the protocol: 0 is "System
// busy, trade later", 4 is "Trade complete". New texts go at the end.
constexpr const char* kResultTexts[] = {
    "System busy, trade later",
    "Target disconnected",
    "Player is busy",
    "Trade cancelled",
    "Trade complete",
    "Players on diff maps",
    "Not enough money",
    "Cancel deal",
    "Can't trade now",
    "Target space is low",
    "Not enough space",
    "Trade canceled, already have this pet",
    "Partner's life is 0!",
    "Target's trade opted out",
    "Can't trade crafting partner",
};

bool SettingUpStall(const TBasePlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

}  // namespace

TGy_TradeUtensilForm::TGy_TradeUtensilForm() {
  ClassTag = "TGy_TradeUtensilForm";
  SetPicture("Form_TradeUtensil_1", (ScreenWidth - 386) / 2, (ScreenHeight - 469) / 2, 386, 469,
             true, 0, 0, 386, 469);
  LayoutIcons(201, 68);
  for (int32_t i = 1; i <= kSlots; ++i)
    Icons[size_t(i)]->OnLeftUpTag = [this](int32_t slot) { ToggleMark(slot); };
  // Icon i sits at column (i - 1) % 5 and row (i - 1) / 5 with a pitch of 34 pixels. Icon 7 is
  // column 1, row 1, so it lands at 55, 102. The index equals the grid's 1-based cell number,
  // which lets an anchor pick its icon directly.
  for (int32_t i = 1; i <= kSlots; ++i) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = "TradeLeftItem";
    const int32_t c = (i - 1) % 5, r = (i - 1) / 5;
    icon->SetPicture("", 21 + 34 * c, 68 + 34 * r, 32, 32, true, 0, 0, 32, 32);
    icon->Draggable = 0;
    icon->Tag = i;
    PartnerIcons[size_t(i)] = icon;
  }
  PartnerName = NewTextField(this, 20, 45, 160, 20);
  PartnerName->ReadOnly = true;
  OwnName = NewTextField(this, 199, 45, 160, 20);
  OwnName->ReadOnly = true;
  PartnerGold = NewTextField(this, 101, 416, 97, 16);
  PartnerGold->ReadOnly = true;
  PartnerGold->SetAlignment(2);
  OwnGold = NewTextField(this, 285, 416, 83, 13);
  OwnGold->SetInputFilter(1);
  // Nine characters cap the amount at 999,999,999, which fits the four gold bytes of 25/41.
  OwnGold->SetMaxLength(9);
  OwnGold->SetAlignment(2);
  OkButton = NewPictureButton(this, "Btn_Ok_s", 81, 440, 67, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  TradeButton = NewPictureButton(this, "Btn_Trade_2", 162, 440, 67, 25);
  TradeButton->OnLeftUp = [this] { TradeClick(); };
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_2", 243, 440, 67, 25),
                                 NewPictureButton(this, "Btn_Close_s_1", 364, 23, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CancelTrade(); };
  }
  PartnerGrid = std::make_unique<TGY_ItemGrid>(nullptr, uint8_t(50), uint8_t(kSlots));
  if (PicDB) {
    okGray_ = PicDB->IndexOfName("btn_ok_gray");
    tradeGray_ = PicDB->IndexOfName("btn_trade_gray");
  }
  // This has to come last: the reset writes to the partner icons, the text fields, both buttons
  // and PartnerGrid without null checks.
  ResetTrade();
  Visible = false;
}

TGy_TradeUtensilForm::~TGy_TradeUtensilForm() = default;

// Brings the window back to an empty trade. Emptying OfferBody is what lets OkClick send again.
// The busy marks on the bag icons are not touched here; ReleaseMarks clears those when the window
// hides.
void TGy_TradeUtensilForm::ResetTrade() {
  OfferBody.clear();
  MarkedCount = 0;
  PartnerSlot = 0;
  AnswerByte = 0;
  PartnerGrid->Clear();
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage& icon = *PartnerIcons[size_t(i)];
    icon.PictureIndex = -1;
    icon.PictureName.clear();
    icon.SetSize(32, 32);
    icon.SlotNo = i;
    icon.Count = 1;
    if (!icon.Hint.empty()) icon.SetHint("");
    icon.ItemId = 0;
    icon.LockFlags[0] = icon.LockFlags[1] = 0;
    icon.Wear = 0;
    icon.ForgeLevel = 0;
  }
  OkButton->Visible = true;
  TradeButton->Visible = true;
  PartnerName->SetText("");
  OwnName->SetText("");
  PartnerGold->SetText("0");
  OwnGold->SetText("0");
}

void TGy_TradeUtensilForm::Show() {
  // The reset blanks both names and shows both buttons, so the own name and the hidden Trade
  // button are set after it. Trade stays hidden until OkClick has sent the offer.
  ResetTrade();
  if (LocalPlayer) OwnName->SetText(LocalPlayer->Name);
  TradeButton->Visible = false;
  TGy_ItemGridForm::Show();
}

// Only icons with this trade's busy kind are freed; an icon that is busy for another reason keeps
// its state and stays undraggable if it was.
void TGy_TradeUtensilForm::ReleaseMarks() {
  for (int32_t s = 1; s <= kSlots; ++s) {
    TWk_EquipImage* mark = BagMarkIcon(s);
    if (!mark || mark->BusyKind != kTradeBusy) continue;
    mark->BusyKind = 0;
    mark->Draggable = 1;
  }
  MarkedCount = 0;
}

// Every close through here frees the marked bag icons, whether the trade completed or was
// cancelled.
void TGy_TradeUtensilForm::Hide() {
  ReleaseMarks();
  TGy_ItemGridForm::Hide();
}

// The own stall is tested first. When the partner's slot holds no player, the partner's test is
// skipped and does not refuse.
bool TGy_TradeUtensilForm::StallRefused() const {
  if (LocalPlayer && SettingUpStall(*LocalPlayer)) {
    ShowTimedMessage("Can't do. Stall open", 2000);
    return true;
  }
  const TPlayers* partner = PlayerInSlot(PartnerSlot);
  if (partner && SettingUpStall(*partner)) {
    ShowTimedMessage("Target is setting stall", 2000);
    return true;
  }
  return false;
}

// Looks at the whole bag, not just the marked slots: one slot with a non-zero VehicleState blocks
// both OK and Trade.
bool TGy_TradeUtensilForm::VehicleRefused() const {
  if (!LocalPlayer) return false;
  for (int32_t s = 1; s <= kSlots; ++s) {
    if (LocalPlayer->Inventory[size_t(s)].VehicleState != 0) {
      ShowTimedMessage("Collect vehicle before trade!", 1200);
      return true;
    }
  }
  return false;
}

void TGy_TradeUtensilForm::ToggleMark(int32_t Slot) {
  // OkClick hides the OK button, and that freezes the selection: from then on clicks change no
  // mark, so the bag keeps matching the offer that was sent.
  if (!OkButton->Visible || Slot < 1 || Slot > kSlots || !LocalPlayer || !ItemTable) return;
  const TThing& thing = LocalPlayer->Inventory[size_t(Slot)];
  const uint16_t id = uint16_t(Icons[size_t(Slot)]->ItemId);
  if (id == 0 || ItemTable->IndexOf(id) == 0) return;
  if (!ItemTable->IsFurniture(id) && !ItemTable->IsVehicle(id) && !ItemTable->IsKind53(id)) {
    ShowTimedMessage("Can't trade in this mode", 2000);
    return;
  }
  if (thing.VehicleState != 0) {
    ShowTimedMessage("Can't do during transport", 2000);
    return;
  }
  // A look id of 0 or equal to the item's own id passes. With id 500 and look 600 the item is
  // refused; with id 34194 any look passes.
  const uint16_t look = thing.LookItemId;
  if ((ItemTable->GetRestrictFlags(id) & kNotTradable) != 0 || thing.ForgeLevel != 0 ||
      (look != 0 && look != id && id != kAnyLookItem)) {
    ShowTimedMessage("Item can't be traded", 2000);
    return;
  }
  // The same call guards marking and unmarking, so the unmark branch below is reached only when it
  // returns 0 for a slot already carrying kTradeBusy.
  if (!ThingManage || ThingManage->SlotBusyState(Slot, true, kTradeBusy) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 1000);
    return;
  }
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark) return;
  // A second click undoes the first. Any other busy kind matches neither branch and is left alone.
  // The count is a byte, so the test against 0 keeps it from wrapping to 255.
  if (mark->BusyKind == kTradeBusy) {
    if (MarkedCount > 0) --MarkedCount;
    mark->BusyKind = 0;
    mark->Draggable = 1;
  } else if (mark->BusyKind == 0) {
    ++MarkedCount;
    mark->BusyKind = kTradeBusy;
    mark->Draggable = 0;
  }
}

void TGy_TradeUtensilForm::OkClick() {
  // A filled OfferBody means the offer has gone out, so a trade sends one offer at most. The
  // refusals below return before it is filled, which leaves the player free to correct the problem
  // and press OK again.
  if (!OfferBody.empty() || !LocalPlayer) return;
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  // Text that does not parse as a number leaves gold at 0.
  int64_t gold = 0;
  std::from_chars(OwnGold->Text.data(), OwnGold->Text.data() + OwnGold->Text.size(), gold);
  if (gold > LocalPlayer->Gold) {
    ShowTimedMessage("Not enough gold", 1200);
    return;
  }
  if (StallRefused() || VehicleRefused()) return;
  const uint32_t g = uint32_t(gold);
  // The two message codes, then the gold with the lowest byte first: 1000 gold is 0x3E8 and
  // becomes E8 03 00 00. The item bytes are appended after these six.
  OfferBody.assign({char(25), char(41), char(g & 0xFF), char((g >> 8) & 0xFF),
                    char((g >> 16) & 0xFF), char(g >> 24)});
  // The scan ends once MarkedCount marks are listed. Each entry is the anchor cell the bag grid
  // holds for the slot, one byte per marked item.
  int32_t listed = 0;
  for (int32_t s = 1; s <= kSlots && listed < MarkedCount; ++s) {
    const TWk_EquipImage* mark = BagMarkIcon(s);
    if (!mark || mark->ItemId == 0 || mark->BusyKind != kTradeBusy) continue;
    OfferBody += char(Grid->Cell(uint8_t(s)).Anchor);
    ++listed;
  }
  // The call carries no offer itself; the builder for 25/41 reads OfferBody, so the body must be
  // complete by now.
  if (FConnect) FConnect->Send(25, 41, 0);
  OkButton->Visible = false;
  TradeButton->Visible = true;
}

void TGy_TradeUtensilForm::TradeClick() {
  if (links::Ask(InventoryMessageLinks().MiniGameNumber, uint8_t(0)) != 0) {
    ShowTimedMessage("Disabled for now", 1200);
    return;
  }
  if (StallRefused() || VehicleRefused()) return;
  // The builder for 25/42 reads this byte, so it is set before the send. Hiding the button
  // afterwards stops a second accept.
  AnswerByte = 1;
  if (FConnect) FConnect->Send(25, 42, 0);
  TradeButton->Visible = false;
}

// Only tells the server. The window stays open and the marks stay until the server's 25/42 arrives
// and calls Hide.
void TGy_TradeUtensilForm::CancelTrade() {
  AnswerByte = 2;
  if (FConnect) FConnect->Send(25, 42, 0);
}

void TGy_TradeUtensilForm::RevTradeUtensil(std::string_view payload) {
  net::Reader r(payload);
  switch (r.minor()) {
    case 40: {
      const uint32_t partner = r.u32();
      // Show must come before PartnerSlot is stored, because its reset sets PartnerSlot back to 0.
      Show();
      PartnerSlot = PlayerSlotById(partner);
      const TPlayers* p = PlayerInSlot(PartnerSlot);
      if (!p) return;
      if (StallRefused()) return;
      PartnerName->SetText(p->Name);
      return;
    }
    case 41: {
      PartnerGold->SetText(std::to_string(r.u32()));
      // The records follow the minor and the gold; the count is one byte.
      const uint8_t count =
          uint8_t(payload.size() >= 5 ? (payload.size() - 5) / kOfferRecordSize : 0);
      // The payload starts with one minor byte and four gold bytes, so 23 bytes give (23 - 5) / 9
      // = 2 records. Leftover bytes too few for a record are ignored.
      for (uint8_t n = 0; n < count; ++n) {
        r.need(kOfferRecordSize);
        const uint16_t id = r.u16();
        const uint32_t value1 = r.u32();
        const uint16_t content = r.u16();
        const uint8_t wear = r.u8();
        uint8_t anchor = 0;
        // An item that does not fit ends the offer; what came before stays.
        if (PartnerGrid->AddItem(id, 1, anchor) == 0 || anchor < 1 || anchor > kSlots) return;
        TWk_EquipImage& icon = *PartnerIcons[anchor];
        const TGY_ItemGrid::TSize size = PartnerGrid->ItemSize(id);
        icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
        // Cells are 32 pixels wide with a 2 pixel gap, so a 2 x 1 item gets 66 x 32 and covers the
        // gap between its cells.
        icon.SetSize(34 * size.W - 2, 34 * size.H - 2);
        icon.Count = 1;
        icon.SetHint(ItemTable ? ItemTable->GetName(id) : std::string());
        icon.ItemId = id;
        icon.LockFlags[0] = icon.LockFlags[1] = 0;
        icon.Wear = wear;
        icon.UserData = {int32_t(value1), content};
        icon.ForgeLevel = 0;
        icon.Draggable = 0;
        icon.Tag = anchor;
      }
      return;
    }
    case 42: {
      const uint8_t code = r.u8();
      // Codes 0 to 14 have a text; from 15 on the general message is shown. The window closes for
      // every code, not just for success.
      if (code < std::size(kResultTexts))
        ShowTimedMessage(kResultTexts[code], 3000);
      else
        ShowTimedMessage("Trade interrupt", 1000);
      Hide();
      return;
    }
    default:
      return;
  }
}

void TGy_TradeUtensilForm::Paint() {
  TGy_ItemGridForm::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  // A hidden button draws nothing itself, so its gray picture is painted at the same place. An
  // index below 0 means there is no such picture.
  if (!TradeButton->Visible && tradeGray_ >= 0)
    PicDB->Draw(tradeGray_, at.X + TradeButton->Left, at.Y + TradeButton->Top, true, 0);
  if (!OkButton->Visible && okGray_ >= 0)
    PicDB->Draw(okGray_, at.X + OkButton->Left, at.Y + OkButton->Top, true, 0);
  // An item covering several cells is handled once, at the cell that is its own anchor.
  // Single-cell items get no extra picture, and neither does anything over 5 cells wide or high.
  for (int32_t a = 1; a <= kSlots; ++a) {
    const TGY_ItemGrid::TGridCell& cell = PartnerGrid->Cell(uint8_t(a));
    if (cell.ItemId == 0 || cell.Anchor != a) continue;
    const TGY_ItemGrid::TSize size = PartnerGrid->ItemSize(cell.ItemId);
    if (size.W <= 1 && size.H <= 1) continue;
    if (size.W > 5 || size.H > 5) continue;
    const int32_t picture = GridPicture(1, size.W, size.H);
    if (picture < 0) continue;
    const TPoint p = PartnerIcons[size_t(a)]->AbsolutePos();
    PicDB->Draw(picture, p.X, p.Y, true, 0);
  }
}

// Connects the window to the network: 25/40 to 25/42 come in through one handler, while 25/41 and
// 25/42 go out through builders that read OfferBody and AnswerByte at the time they run.
void RegisterTradeUtensilMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(
      25, {40, 41, 42},
      [](std::string_view p) {
        if (TradeUtensilForm) TradeUtensilForm->RevTradeUtensil(p);
      },
      kItemsOwner);
  builders.on(
      25, 41,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeUtensilForm || TradeUtensilForm->OfferBody.size() < 2) return;
        // OfferBody already begins with 25 and 41, and net::Body is given the same codes, so the
        // first two bytes are dropped to avoid sending them twice.
        out.add(net::Body(25, 41).bytes(std::string_view(TradeUtensilForm->OfferBody).substr(2)));
      },
      kItemsOwner);
  builders.on(
      25, 42,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!TradeUtensilForm) return;
        out.add(net::Body(25, 42).u8(TradeUtensilForm->AnswerByte));
      },
      kItemsOwner);
}
