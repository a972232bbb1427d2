#include "features/mall/eight_twelve_form.h"

#include <limits>
#include <string>
#include <utility>

#include "actors/box_speaker.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/events/event_manage.h"
#include "features/mall/cart_messages.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "items/npc_shop.h"
#include "items/throw_num_menu.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TEightTwelveForm* EightTwelveForm = nullptr;

namespace {
namespace points_shop {

constexpr int32_t kRefusalMs = 1500;
constexpr uint32_t kListColour = 0xF0CAA6;
constexpr uint32_t kTextColour = 0xFFFFFF;
constexpr const char* kBoughtSound = "sound\\wav0152.wav";

bool KnownItem(uint16_t id) {
  return ItemTable && id != 0 && ItemTable->IndexOf(id) != 0;
}

TFq_FixedButton* ShopButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = false;
  return b;
}

// The list remembers the modifiers of the press before a line click: Ctrl
// with a button asks for a count.
class TPointsOfferList : public TGy_ImgListItem {
 public:
  explicit TPointsOfferList(TEightTwelveForm* w) : TGy_ImgListItem(w), window_(w) {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TGy_ImgListItem::LeftButtonDown(Shift, X, Y);
    window_->ListPress(uint8_t(Shift));
  }
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TGy_ImgListItem::RightButtonDown(Shift, X, Y);
    window_->ListPress(uint8_t(Shift));
  }

 private:
  TEightTwelveForm* window_;
};

void Chat(uint32_t sender, const std::string& text, uint8_t flag) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, 0, 255, flag);
}

uint32_t LocalId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

bool LocalInBattleNow() {
  return LocalPlayer && LocalPlayer->InBattle();
}

std::string LevelUpQuestion(int64_t price, int64_t level) {
  return "Spend #R" + std::to_string(price) + " Mall Points/#R for LV " + std::to_string(level) +
         "?";
}

}  // namespace points_shop
}  // namespace

TEightTwelveForm::TEightTwelveForm() {
  using namespace points_shop;
  ClassTag = "TEightTwelveForm";
  SetPicture("Form_EightTwelve", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Speaker = std::make_unique<THuman>(-2);
  OfferList = new TPointsOfferList(this);
  OfferList->SetBounds(26, 82, 353, 292);
  OfferList->LineHeight = 56;
  OfferList->LineSpacing = 3;
  OfferList->TextLineStep = 56;
  OfferList->AltColor = kListColour;
  OfferList->HighlightColor = kListColour;
  OfferList->SetColor(kListColour);
  OfferList->Focusable = false;
  OfferList->OnItemClick = [this](int32_t line) { OfferClick(line); };
  for (int32_t i = 1; i <= kCells; ++i) {
    auto* cell = new TShop_ItemImage(this);
    // The tag by which the window manager chooses the item pop-up.
    cell->ClassTag = "NpcStoreSelectedItem";
    cell->SetPicture("", 34 * i, 402, 32, 32, true, 0, 0, 32, 32);
    cell->Draggable = 0;
    cell->RightUpSound = true;
    cell->Tag = i;
    cell->OnRightUpTag = [this](int32_t tag) { RemoveFromCart(tag); };
    CartCells[size_t(i)] = cell;
  }
  BuyButton = ShopButton(this, "Btn_Buy_1", 136, 489, 56, 20);
  BuyButton->OnLeftUp = [this] { BuyClick(); };
  CloseButton = ShopButton(this, "Btn_Close_1", 214, 489, 56, 20);
  CloseCross = ShopButton(this, "Btn_Close_S_1", 358, 25, 18, 18);
  for (TFq_FixedButton* close : {CloseButton, CloseCross}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  Visible = false;
}

TEightTwelveForm::~TEightTwelveForm() {
  if (EightTwelveForm == this) EightTwelveForm = nullptr;
}

// --- Opening and closing -------------------------------------------------------------

void TEightTwelveForm::Show() {
  if (Visible) return;
  TFq_FixedForm::Show();
  Reset();
  // The balance comes back as 35/4 and fills Points while it is 0.
  if (FConnect) FConnect->Send(34, 1, 0);
}

void TEightTwelveForm::Hide() {
  if (ThrowNumMenu && ThrowNumMenu->Visible) ThrowNumMenu->Hide();
  // Only an open shop hands the NPC talk back: hiding every window when
  // the player leaves the world must not end a talk it never took over.
  if (Visible) FinishNpcTalk();
  TFq_FixedForm::Hide();
}

void TEightTwelveForm::FinishNpcTalk() {
  if (!EventManage) return;
  EventManage->SetEventDone();
  EventManage->Waiting = 0;
}

void TEightTwelveForm::EmptyCell(int32_t Cell) {
  TShop_ItemImage& c = *CartCells[size_t(Cell)];
  c.ItemId = 0;
  c.PictureIndex = -1;
  c.PictureName.clear();
  c.Count = 0;
  c.Price = 0;
  c.IsBundle = 0;
  c.Hint.clear();
  CartMarks[size_t(Cell)] = 0;
}

void TEightTwelveForm::ClearCart() {
  for (int32_t i = 1; i <= kCells; ++i)
    EmptyCell(i);
  CartCount = 0;
  CartTotal = 0;
  SelectedOffer = 0;
  PurchaseText.clear();
}

void TEightTwelveForm::Reset() {
  ClearCart();
  Points = 0;
  OfferList->Clear();
  Offers.clear();
  ListPressed = false;
}

// --- The offer list ------------------------------------------------------------------

void TEightTwelveForm::AddOffer(uint16_t ItemId, int32_t Price, uint8_t Pieces) {
  if (!points_shop::KnownItem(ItemId)) return;
  if (OfferList->Count() >= kMaxOffers) {
    platform::DeveloperLogLine("points shop: offer of item " + std::to_string(ItemId) +
                               " beyond line " + std::to_string(kMaxOffers) + " dropped");
    return;
  }
  const int32_t before = OfferList->Count();
  OfferList->AddItemLine(" ", "", std::to_string(ItemId));
  if (OfferList->Count() == before) return;
  Offers.push_back({ItemId, Pieces, Price});
  TLineItem line = DefaultLineItem();
  TLineItemPicture& icon = line.Pictures[1];
  icon.PictureIndex = ItemTable->GetPictureIndex(ItemId);
  icon.PictureWidth = 32;
  icon.PictureHeight = 32;
  icon.BoxWidth = 32;
  icon.BoxHeight = 56;
  icon.Number = Pieces;
  icon.ShowNumber = 1;
  icon.InUse = 1;
  const auto text = [&line](int box, const std::string& s, int32_t x, int32_t y, int32_t w,
                            int32_t h) {
    TLineItemText& t = line.Texts[box];
    t.SetText(s);  // kept to the box's 66 bytes
    t.X = x;
    t.Y = y;
    t.BoxWidth = w;
    t.BoxHeight = h;
    t.InUse = 1;
  };
  text(1, ItemTable->GetName(ItemId), 35, 0, 72, 56);
  text(2, std::to_string(Price), 292, 0, 61, 56);
  text(3, GoodsBonusText(ItemId, true), 113, 3, 179, 17);
  OfferList->SetLineItem(line, uint8_t(OfferList->Count() - 1));
}

void TEightTwelveForm::ListPress(uint8_t Shift) {
  ListPressed = true;
  PressShift = Shift;
}

void TEightTwelveForm::OfferClick(int32_t Line) {
  if (!ListPressed) return;
  ListPressed = false;
  if (Line < 0 || Line >= kMaxOffers || size_t(Line) >= Offers.size()) return;
  SelectedOffer = uint8_t(Line + 1);
  if (ThrowNumMenu && ThrowNumMenu->Visible) ThrowNumMenu->Hide();
  const TOffer& o = Offers[size_t(Line)];
  if (o.Pieces <= 1 && ItemTable && ItemTable->IsStackable(o.ItemId) && IsCtrlPress(PressShift)) {
    // The count dialog hands its count back through AddToCart.
    if (ThrowNumMenu) ThrowNumMenu->OpenShopBuy(int16_t(o.ItemId), uint32_t(o.Price));
    return;
  }
  AddToCart(o.ItemId, o.Pieces, o.Pieces > 1, o.Price);
}

// --- The cart ------------------------------------------------------------------------

int32_t TEightTwelveForm::ChooseCell(uint16_t ItemId, int32_t Count, bool IsBundle,
                                     int32_t Price) const {
  const auto firstFree = [this]() -> int32_t {
    if (CartCount >= kCells) return 0;
    for (int32_t i = 1; i <= kCells; ++i)
      if (CartCells[size_t(i)]->Count == 0) return i;
    return 0;
  };
  if (IsBundle || !ItemTable->IsStackable(ItemId)) return firstFree();
  if (Count > kStackCap) return 0;
  // A single piece joins a cell of the same item bought at the same price
  // per piece; a bundle's cell keeps its own count.
  for (int32_t i = 1; i <= kCells; ++i) {
    const TShop_ItemImage& c = *CartCells[size_t(i)];
    if (c.Count != 0 && c.ItemId == ItemId && c.IsBundle == 0 && c.Price == Price &&
        c.Count + Count <= kStackCap)
      return i;
  }
  return firstFree();
}

void TEightTwelveForm::AddToCart(uint16_t ItemId, int32_t Count, bool IsBundle, int32_t Price) {
  // A count of 0 would take a cell that holds nothing.
  if (Count < 1 || !points_shop::KnownItem(ItemId)) return;
  const int32_t cell = ChooseCell(ItemId, Count, IsBundle, Price);
  if (cell == 0) return;
  const int64_t cost = IsBundle ? int64_t(Price) : int64_t(Price) * Count;
  const int64_t total = int64_t(CartTotal) + cost;
  // The total is the 32-bit figure the balance is compared with: an add
  // that would leave it is refused rather than wrapped.
  if (total > std::numeric_limits<int32_t>::max() || total < std::numeric_limits<int32_t>::min())
    return;
  TShop_ItemImage& c = *CartCells[size_t(cell)];
  if (c.Count == 0) {
    ++CartCount;
    CartMarks[size_t(cell)] = SelectedOffer;
    c.ItemId = ItemId;
    c.Price = Price;
    c.IsBundle = IsBundle ? 1 : 0;
    c.PictureIndex = ItemTable->GetPictureIndex(ItemId);
    c.Hint = ItemTable->GetName(ItemId);
  }
  c.Count += Count;
  CartTotal = int32_t(total);
}

void TEightTwelveForm::RemoveFromCart(int32_t Cell) {
  if (CartCount == 0 || Cell < 1 || Cell > kCells) return;
  const TShop_ItemImage& c = *CartCells[size_t(Cell)];
  if (CartMarks[size_t(Cell)] == 0 || !points_shop::KnownItem(uint16_t(c.ItemId))) return;
  const int64_t cost = c.IsBundle ? int64_t(c.Price) : int64_t(c.Price) * c.Count;
  CartTotal = int32_t(int64_t(CartTotal) - cost);
  --CartCount;
  EmptyCell(Cell);
}

bool TEightTwelveForm::CanAfford() const {
  if (Points >= CartTotal) return true;
  ShowTimedMessage("Insufficient points!", points_shop::kRefusalMs);
  return false;
}

void TEightTwelveForm::BuyClick() {
  if (!CanAfford() || CartCount == 0) return;
  const std::string text =
      "Points cost:" + std::to_string(CartTotal) + "pts" + "\r" + "Sure to buy" + "? ";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, true, [this] { SendPurchase(); }, [] {}, false);
}

void TEightTwelveForm::SendPurchase() {
  if (!CanAfford() || CartCount == 0) return;
  PurchaseText.assign(1, char(CartCount));
  int32_t written = 0;
  for (int32_t i = 1; i <= kCells && written < CartCount; ++i) {
    const uint8_t mark = CartMarks[size_t(i)];
    if (mark == 0) continue;
    PurchaseText += char(mark);
    PurchaseText += char(uint8_t(CartCells[size_t(i)]->Count));
    ++written;
  }
  // The composer copies PurchaseText as it sends.
  if (FConnect) FConnect->Send(80, 1, 0);
  ClearCart();
}

void TEightTwelveForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  for (const auto& [y, value] : {std::pair{445, CartTotal}, std::pair{466, Points}}) {
    const std::string text = std::to_string(value);
    Tju_Chinese::DrawText(at.X + 240, at.Y + y, 0, points_shop::kTextColour, 0,
                          8 * int32_t(text.size()), 16, text);
  }
}

// --- Replies -------------------------------------------------------------------------

void TEightTwelveForm::RevOffers(std::string_view payload) {
  // A hidden window opens empty and asks for the balance; an open one keeps
  // its lines.
  Show();
  net::Reader in(payload);
  const uint8_t n = in.u8();
  for (int32_t i = 0; i < n; ++i) {
    // A cut entry ends the list; the lines before it stay.
    in.need(7);
    const uint16_t item = in.u16();
    const int32_t price = in.i32();
    const uint8_t pieces = in.u8();
    AddOffer(item, price, pieces);
  }
}

void TEightTwelveForm::RevBought(std::string_view payload) {
  net::Reader in(payload);
  in.need(7);
  const uint16_t item = in.u16();
  const int32_t points = in.i32();
  const uint8_t count = in.u8();
  PlaySoundByName(points_shop::kBoughtSound);
  points_shop::Chat(
      points_shop::LocalId(),
      PurchaseLine(ItemTable ? ItemTable->GetName(item) : std::string(), count, points), 0);
  Points = int32_t(uint32_t(Points) - uint32_t(points));
  points_shop::Chat(0, "Points:" + std::to_string(Points), 10);
}

void TEightTwelveForm::RevPendingDeduction(std::string_view payload) {
  net::Reader in(payload);
  in.need(7);
  PendingItem = in.u16();
  PendingPoints = in.i32();
  PendingCount = in.u8();
  PointsChangePending = true;
}

void TEightTwelveForm::RevDeductConfirmed() {
  PlaySoundByName(points_shop::kBoughtSound);
  points_shop::Chat(points_shop::LocalId(), "Points deducted:" + std::to_string(PendingPoints), 0);
}

void TEightTwelveForm::RevPointsDeducted(std::string_view payload) {
  net::Reader in(payload);
  const int32_t points = in.i32();  // 0 when missing
  PointsChangePending = true;
  points_shop::Chat(points_shop::LocalId(), "Points deducted:" + std::to_string(points), 0);
}

void TEightTwelveForm::RevRefused(const char* Text) {
  PointsChangePending = false;
  ShowTimedMessage(Text, points_shop::kRefusalMs);
}

// --- Level-ups -----------------------------------------------------------------------

void TEightTwelveForm::OfferLevelUp() {
  if (!LocalPlayer || !MsgBox) return;
  const int64_t level = int64_t(LocalPlayer->GetAttribute(attr::kEffectiveLevel)) + 1;
  MsgBox->SetHideOthers(true);
  SetBoxSpeaker(*MsgBox, LocalPlayer, 0, true);
  MsgBox->ShowMessageBox(
      points_shop::LevelUpQuestion(level, level), true, [this] { AcceptLevelUp(); },
      [this] { DeclineLevelUp(); }, false);
}

void TEightTwelveForm::OfferPartnerLevelUp() {
  if (!LocalPlayer || !MsgBox || LocalPlayer->CurrentPetId == 0) return;
  TFollowNpc* partner = LocalPlayer->CurrentPet();
  if (!partner) return;
  const int64_t level = int64_t(partner->GetAttribute(attr::kLevel)) + 1;
  MsgBox->SetHideOthers(true);
  SetBoxSpeaker(*MsgBox, partner, 0, true);
  MsgBox->ShowMessageBox(
      points_shop::LevelUpQuestion(2 * level, level), true, [this] { AcceptPartnerLevelUp(); },
      [this] { DeclineLevelUp(); }, false);
}

void TEightTwelveForm::AcceptOffer(uint8_t Minor) {
  if (points_shop::LocalInBattleNow()) return;
  PointsChangePending = true;
  if (FConnect) FConnect->Send(80, Minor, 0);
  FinishNpcTalk();
}

void TEightTwelveForm::AcceptLevelUp() {
  AcceptOffer(2);
}

void TEightTwelveForm::AcceptPartnerLevelUp() {
  AcceptOffer(3);
}

void TEightTwelveForm::DeclineLevelUp() {
  if (points_shop::LocalInBattleNow()) return;
  FinishNpcTalk();
}

void TEightTwelveForm::RevLevelUpRefused(std::string_view payload) {
  net::Reader in(payload);
  in.u8();  // the sub-code
  if (in.u8() != 1) return;
  if (points_shop::LocalInBattleNow()) FinishNpcTalk();
  if (!MsgBox) return;
  // Without the keeper's record the box shows no portrait.
  if (Speaker->LookReady == 0 && NpcTable && NpcTable->IndexOf(kSpeakerNpc) != 0) {
    Speaker->SetupFromNpcRecord(kSpeakerNpc);
    Speaker->Kind = 3;
  }
  MsgBox->SetHideOthers(true);
  SetBoxSpeaker(*MsgBox, Speaker.get(), 0, true);
  MsgBox->ShowMessage("Can't train, player LV must be above parnter", 0, true, false);
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_pointsShop(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TEightTwelveForm", registration::WindowClass<TEightTwelveForm>(
                                              "features/mall", {&EightTwelveForm}));
}

void RegisterPointsShopEntry(registration::StepRegistry& Entry) {
  Entry.Register("PointsShop", [] {
    if (EightTwelveForm) EightTwelveForm->PointsChangePending = false;
  });
}
