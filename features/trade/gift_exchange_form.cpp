/*
 * Exchanges a gift card from the bag for one gift of its list. OpenForItem copies the card's entry
 * out of GiftTable into CurrentCard, and paging, choosing and drawing then work on that copy. Both
 * requests are assembled in GiftRequest and go out as 23/190, whose builder reads the string from
 * the global window. Replies arrive as 23/108 and are split by their first byte: revision list,
 * card details, result, or the go-ahead to open. The details must be in the table before the
 * go-ahead, because opening looks the card up there.
 */
#include "features/trade/gift_exchange_form.h"

#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "data/text_helpers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

// Its address goes to the window registry at the end of the file. The message handlers test it for
// null, since a reply can arrive while no window exists.
TGiftExchangeCardForm* GiftExchangeCardForm = nullptr;

namespace {
namespace gift_form_detail {

constexpr const char* kOwner = "features/trade gift cards";
constexpr int32_t kRefusalMs = 2000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kTextWrap = 800;
constexpr int32_t kTextStep = 16;
constexpr int32_t kCharWidth = 8;
// Shared by icons, checks and gift names, which must move together: row 1 has its icon at y 85,
// its check at 94 and its text at 92, and each further row lies 34 lower.
constexpr int32_t kRowPitch = 34;
constexpr int32_t kBagSlots = 50;
constexpr int32_t kStack = 50;
// A mask, not a bit number: DrawTexts ANDs it with the item's restriction flags.
constexpr uint16_t kNoTransferBit = 2;
constexpr const char* kCheckOff = "btn_UnCheck_1";
constexpr const char* kCheckOn = "btn_Check_1";

// Sub-kinds of 23/108.
constexpr uint8_t kRevisions = 1;
constexpr uint8_t kDetails = 2;
constexpr uint8_t kResult = 3;
constexpr uint8_t kOpen = 4;

bool InBag(int32_t slot) {
  return slot >= 1 && slot <= kBagSlots;
}

// Item id in a bag slot. 0 stands for an empty slot, a slot outside 1..50 and a missing player
// alike, so callers can pass CardSlot 0 without a check of their own.
uint16_t BagItem(int32_t slot) {
  return LocalPlayer && InBag(slot) ? LocalPlayer->Inventory[size_t(slot)].ItemId : 0;
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

void GiftText(int32_t x, int32_t y, std::string_view text) {
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, kTextWrap, kTextStep, text);
}

// Swaps the picture in place: the box's own Left and Top are passed back so that it does not move.
void SetCheck(TFq_FixedButton* box, bool on) {
  if (box)
    box->SetPicture(on ? kCheckOn : kCheckOff, box->Left, box->Top, 16, 16, true, 0, 0, 16, 16);
}

// Low byte first: 0x1234 is written as 34 12.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

}  // namespace gift_form_detail
}  // namespace

TGiftExchangeCardForm::TGiftExchangeCardForm() {
  using namespace gift_form_detail;
  ClassTag = "TGiftExchangeCardForm";
  SetPicture("Form_GiftExchange_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetBorders(0, 0, 0, 0);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 423, 23, 18, 18);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_2", 241, 264, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  ExchangeButton = NewPictureButton(this, "Btn_Exchange_1", 155, 264, 67, 25);
  ExchangeButton->OnLeftUp = [this] { ConfirmClick(); };
  PrevButton = NewPictureButton(this, "Btn_ArrowL_5", 175, 229, 17, 17);
  PrevButton->SetHint("Previous");
  PrevButton->ShowHint = true;
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = NewPictureButton(this, "Btn_ArrowR_5", 256, 229, 17, 17);
  NextButton->SetHint("Next");
  NextButton->ShowHint = true;
  NextButton->OnLeftUp = [this] { NextPage(); };
  // Rows count from 1 and element 0 of both arrays stays null. ShowPage and SetGiftIcon use the
  // entries without a null check, so all four rows have to be created here.
  for (int32_t i = 1; i <= kGiftsPerPage; ++i) {
    auto* icon = new TWk_ItemImage(this);
    icon->SetPosition(51, 51 + kRowPitch * i);
    icon->SetSize(32, 32);
    icon->SourceKind = kIconSourceKind;
    icon->Draggable = 0;
    icon->Visible = false;
    GiftIcons[size_t(i)] = icon;
    TFq_FixedButton* check = NewPictureButton(this, kCheckOff, 27, 60 + kRowPitch * i, 16, 16);
    // The tag is the row on the page, not the number of the gift; ChooseGift adds the page's
    // offset.
    check->Tag = i;
    check->OnLeftDownTag = [this](int32_t tag) { ChooseGift(tag); };
    check->Visible = false;
    ChoiceChecks[size_t(i)] = check;
  }
  Visible = false;
  // Loaded entries start with Ready at 0, so the first opening of a card asks the server even when
  // its list is on disk.
  GiftTable.Load();
}

void TGiftExchangeCardForm::Reset() {
  CurrentCard = GiftItemData{};
  CardSlot = 0;
  Page = 1;
  Choice = 0;
}

// Both ways of opening pass through here. Reset runs first, so even a refused slot drops the card
// shown before, together with its page and choice.
void TGiftExchangeCardForm::OpenForItem(int32_t Slot, bool FromServer) {
  using namespace gift_form_detail;
  Reset();
  if (!InBag(Slot)) {
    platform::DeveloperLogLine("gift card: slot out of the bag: " + std::to_string(Slot));
    return;
  }
  const uint16_t item = BagItem(Slot);
  int32_t found = 0;
  if (item != 0) {
    // Find counts from 1 and gives 0 for a card not in the table, hence the `found - 1` in each
    // index below.
    found = GiftTable.Find(item);
    if (found != 0) {
      // A copy, not a reference: UpdateTable may rewrite or reallocate Entries while the window is
      // open. The window keeps the old list until the card is opened again.
      CurrentCard = GiftTable.Entries[size_t(found - 1)];
      CardSlot = uint8_t(Slot);
    }
  }
  // Ready runs parallel to Entries. Growing it here keeps the marks already set and adds zeros, so
  // `found - 1` is a valid index in both branches below.
  GiftTable.Ready.resize(GiftTable.Count());
  if (FromServer) {
    if (found == 0) return;
    // The server's go-ahead confirms the entry, so later double clicks on this card open the
    // window without a request.
    GiftTable.Ready[size_t(found - 1)] = 1;
    Show();
    return;
  }
  if (found != 0 && GiftTable.Ready[size_t(found - 1)] == 1) {
    Show();
    return;
  }
  // Sub-command 1: slot, card id, then the revision held here, 0 for a card not in the table. Slot
  // 7, card 0x1234 and revision 3 give 01 07 34 12 03. The window stays closed until the server
  // replies.
  GiftRequest.clear();
  GiftRequest.push_back(char(1));
  GiftRequest.push_back(char(uint8_t(Slot)));
  PutU16(GiftRequest, item);
  GiftRequest.push_back(char(found != 0 ? CurrentCard.Revision : 0));
  if (FConnect) FConnect->Send(23, 190, 0);
}

// Relies on OpenForItem having set CardSlot and CurrentCard; without a card it hides instead. The
// battle check hides too, which also closes a window that was already open.
void TGiftExchangeCardForm::Show() {
  if (LocalPlayer && LocalPlayer->BattleRole != 0) {
    ShowTimedMessage("Can't use here", gift_form_detail::kRefusalMs);
    Hide();
    return;
  }
  if (CardSlot != 0 && CurrentCard.CardId != 0) {
    ShowPage();
    TFq_Form::Show();
  } else {
    Hide();
  }
}

// Rounds up: 10 gifts make (10 + 3) / 4 = 3 pages.
int32_t TGiftExchangeCardForm::PageTotal() const {
  const int32_t n = CurrentCard.GiftCount;
  return n == 0 ? 1 : (n + kGiftsPerPage - 1) / kGiftsPerPage;
}

// Redraws the rows from Page and Choice. Everything is cleared first, since the last page may fill
// fewer rows than the one before it. With 10 gifts on page 3, `first` is 8 and two rows are shown.
void TGiftExchangeCardForm::ShowPage() {
  using namespace gift_form_detail;
  for (int32_t i = 1; i <= kGiftsPerPage; ++i) {
    SetCheck(ChoiceChecks[size_t(i)], false);
    ChoiceChecks[size_t(i)]->Visible = false;
    GiftIcons[size_t(i)]->Visible = false;
  }
  const int32_t first = kGiftsPerPage * (Page - 1);
  const int32_t rows = std::min(CurrentCard.GiftCount - first, kGiftsPerPage);
  for (int32_t i = 1; i <= rows; ++i) {
    const TGiftChoice* gift = CurrentCard.Gift(first + i);
    // GiftCount can exceed the gifts really stored. Stopping here keeps the visible rows
    // contiguous, which DrawTexts depends on.
    if (!gift) break;
    SetGiftIcon(i, *gift);
    GiftIcons[size_t(i)]->Visible = true;
    ChoiceChecks[size_t(i)]->Visible = true;
  }
  // Choice counts through all pages, so a tick survives paging. Choice 6 lies on page (6 + 3) / 4
  // = 2, in row 6 - 4 = 2. The page test also keeps the index within 1..4.
  if (Choice > 0 && (Choice + kGiftsPerPage - 1) / kGiftsPerPage == Page)
    SetCheck(ChoiceChecks[size_t(Choice - first)], true);
}

void TGiftExchangeCardForm::SetGiftIcon(int32_t Row, const TGiftChoice& Gift) {
  TWk_ItemImage& icon = *GiftIcons[size_t(Row)];
  icon.ItemId = Gift.ItemId;
  icon.Count = Gift.Count;
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(Gift.ItemId) : -1;
}

void TGiftExchangeCardForm::NextPage() {
  if (Page < (CurrentCard.GiftCount + kGiftsPerPage - 1) / kGiftsPerPage) {
    ++Page;
    ShowPage();
  } else {
    ShowTimedMessage("At the last page", gift_form_detail::kRefusalMs);
  }
}

void TGiftExchangeCardForm::PrevPage() {
  if (Page < 2) return;
  --Page;
  ShowPage();
}

// At most one gift is chosen. A click on another row moves the tick, a click on the chosen row
// clears it. On page 2, row 3 is gift 4 + 3 = 7.
void TGiftExchangeCardForm::ChooseGift(int32_t I) {
  using namespace gift_form_detail;
  if (I < 1 || I > kGiftsPerPage) return;
  const int32_t first = kGiftsPerPage * (Page - 1);
  const int32_t c = first + I;
  // A row past the last gift changes nothing, not even the shown tick.
  if (c > CurrentCard.GiftCount) return;
  // A choice made on another page has no tick here to remove, and its index would fall outside the
  // row array.
  if (Choice > 0 && (Choice + kGiftsPerPage - 1) / kGiftsPerPage == Page)
    SetCheck(ChoiceChecks[size_t(Choice - first)], false);
  if (c == Choice) {
    Choice = 0;
    return;
  }
  SetCheck(ChoiceChecks[size_t(I)], true);
  Choice = c;
}

void TGiftExchangeCardForm::ConfirmClick() {
  using namespace gift_form_detail;
  // With nothing chosen Choice is 0 and Gift returns null, so the button does nothing.
  const TGiftChoice* gift = CurrentCard.Gift(Choice);
  if (!gift) return;
  std::string text = std::string(gift_texts::kExchange) + ItemName(gift->ItemId);
  if (gift->Count < 2)
    text += "/#R] ";
  else
    text += "/#R] " + std::to_string(gift->Count) + "pcs ";
  text += "\r";
  text += gift_texts::kSure;
  if (MsgBox4)
    MsgBox4->ShowMessageBox(
        text, true, [this] { Exchange(); }, [] {}, false);
  Hide();
}

// Runs after the player's yes. The bag may have changed since the question was put, so card and
// space are checked now, before anything is sent.
void TGiftExchangeCardForm::Exchange() {
  using namespace gift_form_detail;
  if (!LocalPlayer) return;
  bool haveCard = false;
  for (int32_t s = 1; s <= kBagSlots && !haveCard; ++s)
    haveCard = CurrentCard.CardId != 0 && BagItem(s) == CurrentCard.CardId &&
               (!ThingManage || ThingManage->CanUseSlot(s));
  if (!haveCard) {
    ShowTimedMessage(gift_texts::kNoCard, kRefusalMs);
    return;
  }
  const TGiftChoice* gift = CurrentCard.Gift(Choice);
  if (!gift) return;
  const int32_t total = 1 * gift->Count;
  // Bag slots the gift will take. A stackable gift of 120 needs (120 + 49) / 50 = 3, a single-cell
  // one takes a slot apiece. Without an item table each piece counts as one slot.
  int32_t need = 0;
  if (ItemTable && ItemTable->IsStackable(gift->ItemId))
    need = (total + kStack - 1) / kStack;
  else if (!ItemTable || !ItemTable->IsMultiCell(gift->ItemId))
    need = total;
  // A gift of several cells asks no space and is not sent.
  if (need <= 0) return;
  int32_t empty = 0;
  for (int32_t s = 1; s <= kBagSlots; ++s)
    empty += BagItem(s) == 0 ? 1 : 0;
  // The message names the shortfall, not the total: 3 needed and 1 empty reports 2.
  if (empty < need) {
    ShowTimedMessage(std::string(gift_texts::kNoSpace) + std::to_string(need - empty) +
                         std::string(gift_texts::kCells),
                     kRefusalMs);
    return;
  }
  // Sub-command 2. The choice byte is the number through all pages, not the row, and the gift's id
  // follows it low byte first. The bytes must be in place before Send, as the 23/190 builder takes
  // them from GiftRequest.
  GiftRequest.clear();
  GiftRequest.push_back(char(2));
  GiftRequest.push_back(char(CardSlot));
  GiftRequest.push_back(char(1));
  GiftRequest.push_back(char(uint8_t(Choice)));
  PutU16(GiftRequest, gift->ItemId);
  if (FConnect) FConnect->Send(23, 190, 0);
  GiftRequest.clear();
}

// Compares the slot's present item with the card, so moving, using or replacing it ends the match.
// The card id test keeps an empty slot from matching an empty CurrentCard.
bool TGiftExchangeCardForm::CardStillHeld() const {
  return CurrentCard.CardId != 0 && gift_form_detail::BagItem(CardSlot) == CurrentCard.CardId;
}

void TGiftExchangeCardForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Checked at each paint, so no inventory or battle code has to tell the window to close.
  if ((LocalPlayer && LocalPlayer->BattleRole != 0) || !CardStillHeld()) {
    Hide();
    return;
  }
  // The texts come after the base paint so that they lie over the window's picture.
  TFq_Form::PaintTree(Device);
  if (Visible) DrawTexts();
}

void TGiftExchangeCardForm::DrawTexts() {
  using namespace gift_form_detail;
  const TPoint at = AbsolutePos();
  if (PicDB) {
    const int32_t mark = PicDB->IndexOrLoad("Icon_ExchangeMark_1");
    if (mark >= 0) PicDB->Draw(mark, at.X + 318, at.Y + 223, true, 0);
  }
  const std::string card = ItemName(CurrentCard.CardId);
  // Half the text's width is taken off, which centres the card's name on x 232.
  GiftText(at.X + 232 - StrLenTimes(card, kCharWidth) / 2, at.Y + 62, card);
  const std::string page = std::to_string(Page) + " ";
  // The page number ends at x 220 and the total begins there, so the slash stays put when the
  // number gains a digit.
  GiftText(at.X + 220 - StrLenTimes(page, kCharWidth), at.Y + 229, page);
  GiftText(at.X + 220, at.Y + 229, "/ " + std::to_string(PageTotal()));
  for (int32_t i = 1; i <= kGiftsPerPage; ++i) {
    const TWk_ItemImage& icon = *GiftIcons[size_t(i)];
    // ShowPage fills rows from the top, so the first hidden icon ends the list.
    if (!icon.Visible) break;
    const uint16_t id = uint16_t(icon.ItemId);
    std::string name = ItemName(id);
    if (icon.Count >= 2) name += " (" + std::to_string(icon.Count) + "pcs)";
    const int32_t y = at.Y + 92 + kRowPitch * (i - 1);
    GiftText(at.X + 92, y, name);
    if (ItemTable && (ItemTable->GetRestrictFlags(id) & kNoTransferBit) != 0)
      GiftText(at.X + 410 - StrLenTimes(gift_texts::kNotTransferable, kCharWidth), y,
               gift_texts::kNotTransferable);
  }
}

// --- Reply 23/108 ---------------------------------------------------------------

void TGiftExchangeCardForm::RevGiftCard(std::string_view Payload) {
  using namespace gift_form_detail;
  // This reader takes the sub-kind and, for kOpen, the slot right after it. The other parsers get
  // the whole payload and set up their own reader.
  net::Reader r(Payload);
  switch (r.u8()) {
    case kRevisions:
      return CheckRevisions(Payload);
    case kDetails:
      return UpdateTable(Payload);
    case kResult:
      return TellResult(Payload);
    case kOpen:
      return OpenForItem(r.u8(), true);
    default:
      return;
  }
}

// Compares the server's revisions with the table and collects the cards to ask for.
// GiftTable.CheckRevisions also blanks entries the list does not confirm; that stays in memory
// until UpdateTable next saves.
void TGiftExchangeCardForm::CheckRevisions(std::string_view Payload) {
  net::Reader r(Payload, 3);
  const uint16_t n = r.u16();
  std::vector<TGiftRevision> pairs;
  // The count comes from the message, so the reservation is capped by what the body can hold: a
  // count of 60000 with 30 bytes left reserves 10.
  pairs.reserve(std::min<size_t>(n, r.remaining() / 3));
  for (uint16_t i = 0; i < n; ++i) {
    r.need(3);
    TGiftRevision p;
    p.CardId = r.u16();
    p.Revision = r.u8();
    pairs.push_back(p);
  }
  const std::vector<uint16_t> ask = GiftTable.CheckRevisions(pairs);
  if (ask.empty()) return;
  CardListRequest.clear();
  // Each pair adds at most one id and their count was 16-bit, so the size fits.
  gift_form_detail::PutU16(CardListRequest, uint16_t(ask.size()));
  std::string ids;
  for (const uint16_t id : ask) {
    gift_form_detail::PutU16(CardListRequest, id);
    ids += " " + std::to_string(id);
  }
  platform::DeveloperLogLine("gift cards to ask for:" + ids);
  if (SendCardList) SendCardList(CardListRequest);
}

void TGiftExchangeCardForm::UpdateTable(std::string_view Payload) {
  // Read whole before anything changes: a cut body leaves table and file.
  net::Reader r(Payload, 3);
  const uint16_t n = r.u16();
  std::vector<GiftItemData> details;
  details.reserve(std::min<size_t>(n, r.remaining() / 4));
  for (uint16_t i = 0; i < n; ++i) {
    r.need(4);
    GiftItemData e;
    e.CardId = r.u16();
    e.Revision = r.u8();
    e.GiftCount = r.u8();
    // Checked before the resize, so the gift list is not sized for bytes the body lacks.
    r.need(size_t(e.GiftCount) * 3);
    e.Gifts.resize(e.GiftCount);
    for (TGiftChoice& g : e.Gifts) {
      g.ItemId = r.u16();
      g.Count = r.u8();
    }
    details.push_back(std::move(e));
  }
  // A full table still takes the entries that fit, and the save below keeps those.
  if (!GiftTable.Update(details)) platform::DeveloperLogLine("gift table full: entries left out");
  GiftTable.Save();
}

void TGiftExchangeCardForm::TellResult(std::string_view Payload) {
  net::Reader r(Payload, 3);
  // Card id, times, gift id and pieces per exchange: 2 + 1 + 2 + 1 bytes.
  r.need(6);
  const uint16_t card = r.u16();
  const uint8_t times = r.u8();
  const uint16_t gift = r.u16();
  const uint8_t each = r.u8();
  if (!TalkMsgForm) return;
  using gift_form_detail::ItemName;
  // The total is worked out in 32 bits because it can pass a byte: 100 pieces three times is 300.
  const std::string line =
      JoinWords({"Exchanged [" + ItemName(card) + "]", std::to_string(times) + "pcs", "got",
                 ItemName(gift), std::to_string(int32_t(each) * times) + "pcs"});
  TalkMsgForm->AddMessage(0, line, 0, 255, 0);
}

void RegisterGiftCardMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using gift_form_detail::kOwner;
  builders.on(
      23, 190,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a window no body is added to the list.
        if (!GiftExchangeCardForm) return;
        net::Body body(23, 190);
        body.bytes(GiftExchangeCardForm->GiftRequest);
        out.add(body);
      },
      kOwner);
  handlers.on(
      23, 108,
      [](std::string_view payload) {
        if (GiftExchangeCardForm) GiftExchangeCardForm->RevGiftCard(payload);
      },
      kOwner);
}

void RegisterWindowClasses_giftCard(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGiftExchangeCardForm", registration::WindowClass<TGiftExchangeCardForm>(
                                                   "features/trade", {&GiftExchangeCardForm}));
}
