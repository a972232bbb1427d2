/*
 * Draws a vendor's list with a quantity field and sends request 23/33 for the chosen entry. A
 * click on a line stores its index in Selected, and the buttons and questions later look the entry
 * up from that index. The purchases meet in Buy, which checks for a running mini-game and for bag
 * space, stores the amount in Quantity and then sends. Points cards and double-clicked lines go
 * through a message box first; its OK comes back to Buy through the global BuyVenderMenu, so it
 * acts on whatever is selected at that moment.
 */
#include "features/trade/buy_vender_menu.h"

#include <charconv>
#include <string>

#include "data/item_table.h"
#include "features/trade/stall_cells.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TWk_BuyVenderMenu* BuyVenderMenu = nullptr;
TWk_BeeMenu* BeeMenu = nullptr;

namespace {

constexpr int32_t kVendLineHeight = 34;
constexpr int32_t kVendPlaceholders = 11;
// Right edge of the fourth text, counted from the list's left side; the list itself is 402 wide.
constexpr int32_t kVendTextEnd = 398;
constexpr int32_t kVendByteWidth = 8;  // the 16-pixel font's half-width cell
constexpr uint32_t kVendListColour = 0x1594FF;
constexpr uint32_t kVendSelectColour = 0x00C10101;  // RGB(1, 1, 193) as $00BBGGRR
constexpr uint8_t kVendSelectAlpha = 55;

TFq_FixedButton* VendButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = true;
  return b;
}

// The per-line vectors may be shorter than the list's lines, so a missing element reads as zero or
// an empty string instead of running past the end.
template <typename T>
T VendAt(const std::vector<T>& list, size_t i) {
  return i < list.size() ? list[i] : T{};
}

}  // namespace

// --- TWk_SelectText ------------------------------------------------------------------

TWk_SelectText::TWk_SelectText(TFq_GrBasic* Parent) : TFq_SelectText(Parent) {
  ClassTag = "TWk_SelectText";
}

// The five vectors share their index with the base list's lines. They are emptied together, or old
// names and prices would pair up with new lines.
void TWk_SelectText::Clear() {
  TFq_SelectText::Clear();
  Pictures.clear();
  Names.clear();
  Texts2.clear();
  Texts3.clear();
  Texts4.clear();
}

void TWk_SelectText::Paint() {
  if (!Visible) return;
  const TPoint o = AbsolutePos();
  // A line height of zero would divide by zero below, so the default stands in. With the window's
  // list, 139 / 34 gives 4 whole rows and 3 pixels left over.
  const int32_t step = LineHeight > 0 ? LineHeight : kVendLineHeight;
  const int32_t rows = Height / step;
  for (int32_t r = 0; r < rows; ++r) {
    const size_t i = size_t(TopIndex + r);
    if (i >= Lines.size()) break;
    const int32_t top = o.Y + r * step;
    // Zero and missing numbers draw no picture. The direct Pictures[i] in the call is in range
    // because VendAt gave a positive value first.
    if (PicDB && VendAt(Pictures, i) > 0)
      PicDB->Draw(PicDB->IndexOfName(std::to_string(Pictures[i])), o.X, top, true, 0);
    Tju_Chinese::DrawText(o.X + 34, top, TextStyle, Color, 0, 80, 16, VendAt(Names, i));
    Tju_Chinese::DrawText(o.X + 122, top, TextStyle, Color, 0, 188, 16, VendAt(Texts2, i));
    Tju_Chinese::DrawText(o.X + 2, top + 17, TextStyle, Color, 0, Width, 16, VendAt(Texts3, i));
    const std::string fourth = VendAt(Texts4, i);
    // Right alignment by byte count: "1234" is 4 bytes, so 32 pixels wide, and starts at 398 - 32
    // = 366.
    const int32_t w = int32_t(fourth.size()) * kVendByteWidth;
    Tju_Chinese::DrawText(o.X + kVendTextEnd - w, top + 8, TextStyle, Color, 0, w, 16, fourth);
  }
}

// --- TWk_BuyVenderMenu ---------------------------------------------------------------

TWk_BuyVenderMenu::TWk_BuyVenderMenu() {
  ClassTag = "TWk_BuyVenderMenu";
  SetPicture("form_BuyQ_Npc", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", 424, 59, 16, 142, true, 0, 0, 16, 142);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 16, 11);
  ScrollBar->Focusable = false;
  List = new TWk_SelectText(this);
  List->SetBounds(19, 60, 402, 139);
  List->SetColor(kVendListColour);
  List->SetLineHeight(kVendLineHeight);
  List->AttachScrollBar(ScrollBar);
  // These lines only give the list a length. Paint takes its texts from the parallel vectors,
  // which stay empty here, so the rows show blank.
  for (int32_t i = 0; i < kVendPlaceholders; ++i)
    List->AddLine("hi-" + std::to_string(i), "", "");
  List->OnItemClick = [this](int32_t i) { LineClick(i); };
  List->OnItemDblClick = [this](int32_t i) { LineDblClick(i); };

  QuantityEditor = NewTextField(this, 72, 210, 68, 16, 0xFFFFFF);
  QuantityEditor->SetAlignment(2);
  QuantityEditor->SetInputFilter(1);
  QuantityEditor->SetMaxLength(2);
  QuantityEditor->SetText("1");
  QuantityEditor->Focusable = true;
  UpButton = VendButton(this, "arrow_up1", 55, 207, 10, 9);
  UpButton->OnLeftUp = [this] { QuantityUp(); };
  DownButton = VendButton(this, "arrow_dw1", 55, 220, 10, 9);
  DownButton->OnLeftUp = [this] { QuantityDown(); };
  BuyButton = VendButton(this, "btn_Buy", 151, 206, 34, 25);
  BuyButton->OnLeftUp = [this] { BuyClick(); };
  BuyAllButton = VendButton(this, "btn_BuyAll", 190, 206, 44, 25);
  BuyAllButton->OnLeftUp = [this] { BuyAllClick(); };
  CloseButton = VendButton(this, "Btn_Close_1", 353, 206, 70, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  CloseCross = VendButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseCross->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TWk_BuyVenderMenu::~TWk_BuyVenderMenu() {
  // The global is cleared only when it still points here, so destroying another instance leaves
  // the registered window reachable.
  if (BuyVenderMenu == this) BuyVenderMenu = nullptr;
}

void TWk_BuyVenderMenu::Show() {
  TFq_Form::Show();
  List->ScrollToTop();
}

// The index comes unchecked from the list, and the list can hold more lines than there are
// entries. Index 10, for instance, yields an empty entry with kind, item and price 0.
TVendEntry TWk_BuyVenderMenu::SelectedEntry() const {
  return Selected >= 0 && Selected < kEntries ? Entries[size_t(Selected)] : TVendEntry{};
}

// The whole text must be one number: "12" gives 12, while an empty field or "1a" gives 0.
int32_t TWk_BuyVenderMenu::QuantityValue() const {
  const std::string& text = QuantityEditor->Text;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void TWk_BuyVenderMenu::LineClick(int32_t Index) {
  Selected = Index;
}

// Both questions end in Buy(1) on OK, so the quantity field plays no part on this path.
void TWk_BuyVenderMenu::Ask() {
  const TVendEntry e = SelectedEntry();
  if (!BeeMenu) return;
  if (e.Kind == TVendEntry::kPointsCard)
    BeeMenu->AskPointsCard(e.Price, CardDays, CardPoints);
  else
    BeeMenu->AskItem(ItemTable ? ItemTable->GetName(e.ItemId) : std::string());
}

// The price is checked before Selected changes, so a refusal here leaves the selection alone. Both
// sides are widened to 64 bits to compare the unsigned price correctly; without a player the gold
// counts as 0.
void TWk_BuyVenderMenu::LineDblClick(int32_t Index) {
  const TVendEntry e = Index >= 0 && Index < kEntries ? Entries[size_t(Index)] : TVendEntry{};
  if (int64_t(e.Price) > int64_t(LocalPlayer ? LocalPlayer->Gold : 0)) {
    ShowTimedMessage("Low on gold", 1200);
    return;
  }
  Selected = Index;
  Ask();
}

// Unreadable text counts as 0, so the first press turns it into 1. At 50 the field stays as it is.
void TWk_BuyVenderMenu::QuantityUp() {
  const int32_t q = QuantityValue();
  if (q < kMaxQuantity) QuantityEditor->SetText(std::to_string(q + 1));
}

void TWk_BuyVenderMenu::QuantityDown() {
  const int32_t q = QuantityValue();
  if (q > 1) QuantityEditor->SetText(std::to_string(q - 1));
}

// A points card is never bought without its question; other entries go out at once with the typed
// amount.
void TWk_BuyVenderMenu::BuyClick() {
  if (SelectedEntry().Kind == TVendEntry::kPointsCard) return Ask();
  Buy(QuantityValue());
}

// Takes the entry's full Count and ignores the quantity field.
void TWk_BuyVenderMenu::BuyAllClick() {
  const TVendEntry e = SelectedEntry();
  if (e.Kind == TVendEntry::kPointsCard) return Ask();
  Buy(e.Count);
}

void TWk_BuyVenderMenu::Buy(int32_t N) {
  // The link is a callable that may be unset; unset means no mini-game blocks the purchase.
  const auto& miniGame = ItemWindowLinks().MiniGameRunning;
  if (miniGame && miniGame()) {
    ShowTimedMessage("Disabled for now", 1200);
    return;
  }
  const TVendEntry e = SelectedEntry();
  // Slot 0 means that no place was found. Without the item manager the space can't be checked, and
  // the purchase is refused too.
  if (!ThingManage || ThingManage->FindFreeGridSlot(e.ItemId) == 0) {
    ShowTimedMessage("No inventory space to purchase", 1200);
    return;
  }
  // Stored before the send, because Send itself takes no amount.
  Quantity = uint8_t(N);
  if (FConnect) FConnect->Send(23, 33, 0);
  if (e.Kind == TVendEntry::kPointsCard) Selected = 1;
}

void TWk_BuyVenderMenu::Paint() {
  TFq_Form::Paint();
  const TPoint o = AbsolutePos();
  // The selection is an index into the whole list, the bar a row on screen: entry 5 with TopIndex
  // 3 lies in row 2, 68 pixels down. A selection scrolled out of view draws no bar.
  const int32_t row = Selected - List->TopIndex;
  if (row >= 0 && row < kLinesInView && FrameBuffer) {
    const TPoint l = List->AbsolutePos();
    // The pitch is in bytes, two for each 16-bit pixel. The bar is blended over the lines already
    // painted, and its low alpha keeps them readable.
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, l.X,
                   l.Y + row * kVendLineHeight, List->Width, kVendLineHeight,
                   ColorToARGB(kVendSelectAlpha, kVendSelectColour));
  }
  if (PicDB) PicDB->Draw(PicDB->IndexOfName("OnePrice"), o.X + 351, o.Y + 37, true, 0);
}

// Only the list is recoloured; pure white also switches its texts to the second style.
void TWk_BuyVenderMenu::SetColor(uint32_t Color_) {
  List->SetColor(Color_);
  List->TextStyle = Color_ == 0xFFFFFF ? 1 : 0;
}

// --- TWk_BeeMenu ---------------------------------------------------------------------

TWk_BeeMenu::TWk_BeeMenu() {
  ClassTag = "TWk_BeeMenu";
}

void TWk_BeeMenu::AskPointsCard(uint32_t Price, uint16_t Days, uint16_t Points) {
  const std::string text = "Sure to use " + std::to_string(Price) + "Gold to buy " +
                           PointsCardText(Days, Points) +
                           ", and deposit value to your account! Press OK or Cancel.";
  // OK looks the buying window up again through the global, so nothing happens if it has been
  // destroyed while the question was open.
  ShowMessageBox(
      text, true,
      [] {
        if (BuyVenderMenu) BuyVenderMenu->Buy(1);
      },
      [this] { Hide(); }, false);
}

void TWk_BeeMenu::AskItem(const std::string& ItemName) {
  ShowMessageBox(
      "Purchase one " + ItemName + "?", true,
      [] {
        if (BuyVenderMenu) BuyVenderMenu->Buy(1);
      },
      [this] { Hide(); }, false);
}

bool VendorBuyShown() {
  return BuyVenderMenu && BuyVenderMenu->Visible;
}

void RegisterWindowClasses_buyVenderMenu(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWk_BuyVenderMenu", registration::WindowClass<TWk_BuyVenderMenu>(
                                               "features/trade", {&BuyVenderMenu}));
  Factories.AddWindow("TWk_BeeMenu",
                      registration::WindowClass<TWk_BeeMenu>("features/trade", {&BeeMenu}));
}
