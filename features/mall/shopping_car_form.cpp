// The mall's cart window: the rows of the cart lines with their quantity
// editors, the total and the buttons. The payment step lives with the cart
// (shopping_cart.cpp).
#include "features/mall/shopping_car_form.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/item_card.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

TKz_ShoppingCarForm* ShoppingCarForm = nullptr;

namespace {
namespace cart_form {

namespace f = tables::item_field;

// Red sits in the low byte of these colours, so 0x00FFFF is red plus green, which makes yellow.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kTipFill = 0xF98B3D;
constexpr uint32_t kTipFrame = 0xFF0000;

// Text of a number in a caller's buffer, for the per-frame paths.
struct TNumber {
  // No terminating zero is written, so the text must be read through View or Len. The view points
  // into this buffer and must not outlive the TNumber.
  char Buf[16];
  int32_t Len = 0;
  explicit TNumber(int64_t n) {
    const auto r = std::to_chars(Buf, Buf + sizeof Buf, n);
    Len = int32_t(r.ptr - Buf);
  }
  std::string_view View() const { return {Buf, size_t(Len)}; }
};

// The editor's digits as a number; an empty editor is 0.
int32_t EditorValue(const TFq_Editor& e) {
  // Characters other than digits are skipped. There is no overflow check; the two-character limit
  // set on the quantity editors keeps typed values small.
  int32_t v = 0;
  for (char c : e.Text)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

void SetEditorNumber(TFq_Editor& e, int32_t n) {
  const TNumber t(n);
  // PaintRow calls this every frame, so the text is set only when it differs.
  if (e.Text != t.View()) e.SetText(std::string(t.View()));
}

bool Inside(const TRect& r, const TPoint& p) {
  // The right and bottom edges count as outside, so rectangles that touch never both hold the same
  // point.
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace cart_form
}  // namespace

TKz_ShoppingCarForm::TKz_ShoppingCarForm() {
  ClassTag = "TKz_ShoppingCarForm";
  const int32_t left = (int32_t(ScreenWidth) - kWidth) / 2;
  const int32_t top = 21;
  SetPicture("Form_Shopping_2", left, top, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetHint("Mall");
  PixelHitTest = false;
  Movable = false;
  DockingAllowed = false;
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", 565, 23, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Rows count from 1, as the cart lines do; the row number doubles as the index into
  // RemoveButtons and QuantityEditors.
  for (int32_t i = 1; i <= kRows; ++i) {
    TFq_FixedButton* remove = NewPictureButton(this, "Btn_DelItem", 516, 43 * i + 33, 56, 25);
    remove->Tag = i;
    // The tag carries the screen row, not the cart line. RemoveClick works out the line from
    // CartTop at the time of the click, so the buttons need no change when the list scrolls.
    remove->OnLeftUpTag = [this](int32_t tag) { RemoveClick(tag); };
    RemoveButtons[size_t(i)] = remove;
    TFq_Editor* editor = NewTextField(this, 429, 43 * i + 39, 28, 14, 0);
    editor->SetAlignment(2);
    editor->SetMaxLength(2);
    editor->SetInputFilter(1);
    editor->Clear();
    QuantityEditors[size_t(i)] = editor;
  }
  ReturnButton = NewPictureButton(this, "Btn_Return", 153, 520, 88, 25);
  ReturnButton->OnLeftUp = [this] { ReturnClick(); };
  PayButton = NewPictureButton(this, "Btn_PayOff", 252, 520, 88, 25);
  PayButton->OnLeftUp = [this] { PayClick(); };
  ExitButton = NewPictureButton(this, "Btn_Exit", 350, 520, 88, 25);
  ExitButton->OnLeftUp = [this] { ExitClick(); };
  if (PicDB) {
    // The picture has to be loaded before its index is looked up by name.
    PicDB->LoadBmpFile(ExeDir + "Menu\\Skins\\white\\", "Form_ShoppingCar_1", 0, false);
    InputEditorPicture = PicDB->IndexOfName("Icon_InputEditor");
  }
  // These are screen positions taken from left and top at construction, so they fit only while the
  // window stays where it was built. Row 1 spans 90 to 130 vertically, and each next row starts 43
  // pixels lower.
  for (int32_t i = 1; i <= 8; ++i)
    RowRects[size_t(i)] = TRect{left + 78, top + 43 * i + 26, left + 78 + 103, top + 43 * i + 66};
  Visible = false;
}

TKz_ShoppingCarForm::~TKz_ShoppingCarForm() {
  // Clears the global only if it still points here, so destroying another instance leaves the
  // registered window reachable.
  if (ShoppingCarForm == this) ShoppingCarForm = nullptr;
}

void TKz_ShoppingCarForm::Show() {
  // Hide also closes a cart that is already open when one of these activities is running.
  if (MallMiniGameRunning() || MallStarSkyState() != 0 || MallQuizVisible()) {
    Hide();
    return;
  }
  TFq_Form::Show();
  // The shopping window gives way only if the base Show really made this one visible.
  if (Visible && ShoppingForm) ShoppingForm->Hide();
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Doesn't work on Interserver", 2000);
    Hide();
  }
}

void TKz_ShoppingCarForm::Hide() {
  TFq_Form::Hide();
}

void TKz_ShoppingCarForm::ReturnClick() {
  Hide();
  if (ShoppingForm) ShoppingForm->Show();
}

void TKz_ShoppingCarForm::ExitClick() {
  CloseWindow();
}

void TKz_ShoppingCarForm::CloseWindow() {
  Hide();
}

void TKz_ShoppingCarForm::RemoveClick(int32_t row) {
  TKz_ShoppingManager* m = ShoppingManager;
  if (!m || row < 1 || row > kRows) return;
  const int32_t line = int32_t(m->CartTop) + row - 1;
  if (line < 1 || line > m->CartCount || line > TKz_ShoppingManager::kCartLines) return;
  // The name is read first, because the shift below overwrites this line.
  const std::string name = ItemTable ? ItemTable->GetName(m->Cart[size_t(line)].ItemId) : "";
  ShowTimedMessage("in [" + name + "] removed", 1500);
  for (int32_t k = line; k < m->CartCount; ++k) {
    m->Cart[size_t(k)] = m->Cart[size_t(k + 1)];
    m->CartQty[size_t(k)] = m->CartQty[size_t(k + 1)];
  }
  m->Cart[size_t(m->CartCount)] = {};
  m->CartQty[size_t(m->CartCount)] = 0;
  --m->CartCount;
  // The editors still hold the digits of the rows as they were. PaintRow copies an editable row's
  // digits into CartQty, so without this refill a line that moved up would take over its
  // predecessor's quantity.
  RefreshQuantities();
}

void TKz_ShoppingCarForm::RefreshQuantities() {
  using namespace cart_form;
  TKz_ShoppingManager* m = ShoppingManager;
  if (!m) return;
  // A top of 0 would show line 0 in row 1 and zero the real lines' quantities.
  if (m->CartCount > 0 && m->CartTop == 0) m->CartTop = 1;
  for (int32_t i = 1; i <= kRows; ++i) {
    TFq_Editor& e = *QuantityEditors[size_t(i)];
    const int32_t line = int32_t(m->CartTop) + i - 1;
    // Rows past the last line lose their text, and their quantity is zeroed as long as the index
    // lies within the cart.
    if (line > m->CartCount) {
      e.Clear();
      if (line >= 0 && line <= TKz_ShoppingManager::kCartLines) m->CartQty[size_t(line)] = 0;
      continue;
    }
    if (line < 1) continue;
    const uint8_t c = m->Cart[size_t(line)].Category;
    e.ReadOnly = c == 1 || c == 2 || c == 4;
    // Writes the plain quantity; for pack offers PaintRow then replaces it with the number of
    // pieces.
    SetEditorNumber(e, m->CartQty[size_t(line)]);
  }
}

void TKz_ShoppingCarForm::Paint() {
  using namespace cart_form;
  TFq_Form::Paint();
  TKz_ShoppingManager* m = ShoppingManager;
  if (!m) return;
  // The loops below index the cart up to CartCount, so it is capped before they run.
  if (m->CartCount > TKz_ShoppingManager::kCartLines)
    m->CartCount = TKz_ShoppingManager::kCartLines;
  // This has to come before the rows are painted: PaintRow takes the quantity of an editable row
  // from its editor, so stale or empty text there would overwrite the cart's value.
  if (m->CartChanged) {
    RefreshQuantities();
    m->CartChanged = 0;
  }
  const TPoint at = AbsolutePos();
  // The total with the activity discounts; an overflowing line keeps the last.
  try {
    int64_t sum = 0;
    for (int32_t k = 1; k <= m->CartCount; ++k)
      sum += m->LineTotal(0, k);
    // A sum that does not fit in 32 bits also leaves the previous total standing.
    if (sum <= INT32_MAX && m->CartTotal != int32_t(sum)) m->CartTotal = int32_t(sum);
  } catch (const std::overflow_error&) {
  }
  const TNumber total(m->CartTotal);
  // Right-aligned at 485 with 8 pixels a character: a five-digit total starts at 445.
  Tju_Chinese::DrawText(at.X + 485 - 8 * total.Len, at.Y + 500, 0, kYellow, 0, 8 * total.Len, 12,
                        total.View());
  // Repeated here because RefreshQuantities runs only when CartChanged is set.
  if (m->CartCount > 0 && m->CartTop == 0) m->CartTop = 1;
  for (int32_t r = 1; r <= kRows; ++r) {
    const int32_t line = int32_t(m->CartTop) + r - 1;
    const bool shown = m->CartTop != 0 && line >= 1 && line <= m->CartCount;
    RemoveButtons[size_t(r)]->Visible = shown;
    QuantityEditors[size_t(r)]->Visible = shown;
    if (!shown) {
      if (!QuantityEditors[size_t(r)]->Text.empty()) QuantityEditors[size_t(r)]->Clear();
      continue;
    }
    PaintRow(r, line, at.X + 30, at.Y + 77 + 43 * (r - 1));
  }
}

// Draws one cart line and also settles its quantity, so painting writes to CartQty. The caller
// must have checked ShoppingManager and that the line lies within the cart.
void TKz_ShoppingCarForm::PaintRow(int32_t row, int32_t line, int32_t px, int32_t py) {
  using namespace cart_form;
  TKz_ShoppingManager& m = *ShoppingManager;
  const TMallOffer& offer = m.Cart[size_t(line)];
  uint8_t& qty = m.CartQty[size_t(line)];
  TFq_Editor& e = *QuantityEditors[size_t(row)];
  // Without an item table everything counts as not stackable, so the editor is locked.
  const bool stackable = ItemTable && ItemTable->IsStackable(offer.ItemId);
  const uint8_t c = offer.Category;
  // Quantity.
  if (c == 1 || c == 2 || !stackable) {
    // Only the editor is set to 1; CartQty is not touched, and the line total below still uses it.
    e.ReadOnly = true;
    e.SetColor(kWhite);
    SetEditorNumber(e, 1);
  } else if (c == 4 || c == 5) {
    e.ReadOnly = true;
    // The quantity counts packs while the editor shows pieces: 3 packs of 10 read 30. The editor
    // must therefore never be read back into qty in this branch.
    SetEditorNumber(e, int32_t(offer.PackCount) * qty);
  } else {
    e.ReadOnly = false;
    int32_t v = EditorValue(e);
    if (e.Text.empty()) SetEditorNumber(e, 0);
    // Capped before the value is narrowed to the 8 bits of qty. An empty editor has read as 0 and
    // is shown as 0.
    if (v > kMaxQuantity) {
      v = kMaxQuantity;
      SetEditorNumber(e, v);
    }
    if (PicDB && InputEditorPicture >= 0)
      PicDB->Draw(InputEditorPicture, px + 398, py + 4, true, 0);
    if (v != qty) qty = uint8_t(v);
  }
  DrawOfferPicture(offer, px, py, 32);
  // Line total, without the activity discounts.
  const int64_t unit = RoundHalfUp(double(offer.PointPrice) * double(offer.PricePercent) / 100.0);
  // The unit price is rounded before it is multiplied: 33 points at 10 percent is 3.3, rounded to
  // 3, so ten of them cost 30 and not 33.
  const TNumber lineTotal(unit * qty);
  // Centred on px + 457, since 4 is half the 8-pixel character width.
  Tju_Chinese::DrawText(px + 457 - 4 * lineTotal.Len, py + 5, 0, kWhite, 0, 8 * lineTotal.Len, 12,
                        lineTotal.View());
  // The picture and the total are already drawn by now; the rest needs the table.
  if (!ItemTable) return;
  // Name, amounts and level.
  const uint16_t content = ItemTable->GetBoxContent(offer.ItemId);
  // For a box the uses, level and attributes come from its content, while the name stays that of
  // the offered item.
  const uint16_t d = content != 0 ? content : offer.ItemId;
  const tables::RecordView rec = ItemTable->Record(ItemTable->IndexOf(d));
  const int32_t uses = ItemTable->TestWord423(d) ? rec.U16(f::UseCount) : 0;
  const int32_t required = rec.U8(f::RequiredLevel);
  // Without a player the level is 0, so any required level counts as unmet.
  const int32_t level = LocalPlayer ? LocalPlayer->GetAttribute(35) : 0;
  const bool lowLevel = level < required;
  const std::string name = ItemTable->GetName(offer.ItemId);
  if (name.size() < 13)
    Tju_Chinese::DrawText(px + 51, py - 4, 0, kGreen, 0, 144, 15, name);
  else
    Tju_Chinese::DrawText12(px + 51, py + (uses == 0 && !lowLevel ? 8 : 5), 0, kGreen, 0, 144, 15,
                            name);
  // One line under the name serves three notes: the pack size comes first, then the uses, then the
  // unmet level. When uses take the line, the level appears only in the tip under the mouse.
  if (c == 4) {
    const TNumber n(offer.PackCount);
    // The length is the digits plus five for the bracket and the closing text: 10 gives (10pcs),
    // seven characters.
    char buf[32] = "(";
    std::copy_n(n.Buf, n.Len, buf + 1);
    std::copy_n("pcs)", 4, buf + 1 + n.Len);
    Tju_Chinese::DrawText(px + 56, py + 10, 0, kWhite, 0, 144, 15,
                          std::string_view(buf, size_t(n.Len + 5)));
  } else if (uses > 0) {
    const std::string usesText = "(" + std::to_string(uses) + "use)";
    Tju_Chinese::DrawText(px + 56, py + 10, 0, kWhite, 0, 144, 15, usesText);
    const TPoint mouse = MouseInfo ? TPoint{MouseInfo->x, MouseInfo->y} : TPoint{-1, -1};
    // Only eight row rectangles are filled in, hence the limit on row.
    if (lowLevel && row <= 8 && Inside(RowRects[size_t(row)], mouse)) {
      const std::string head = "Uses: " + std::to_string(uses) + "use";
      DrawTipBoxEx(mouse.X - 15, mouse.Y - 10, head + "Req. LV:" + std::to_string(required),
                   int32_t(head.size()), 16, kWhite, kTipFill, kTipFrame);
    }
  } else if (lowLevel) {
    Tju_Chinese::DrawText(px + 51, py + 12, 0, kRed, 0, 176, 15,
                          "Req. LV:" + std::to_string(required));
  }
  // Description.
  TRowText& kept = rowTexts_[size_t(row)];
  // The description is kept per row and rebuilt only when the row comes to hold another item or
  // the table changes, which spares building it every frame.
  if (kept.ItemId != offer.ItemId || kept.Table != ItemTable) {
    kept.ItemId = offer.ItemId;
    kept.Table = ItemTable;
    kept.Text = CartDescriptionText(offer);
  }
  const tables::RecordView r = rec;
  // Both 0 and 250 count as no attribute. With neither attribute set, the description is drawn 15
  // pixels further left and 5 higher.
  const auto none = [](uint16_t a) { return a == 0 || a == 250; };
  const bool plain = none(r.U16(f::BonusAttr1)) && none(r.U16(f::BonusAttr2));
  Tju_Chinese::DrawText(px + (plain ? 155 : 170), py + (plain ? -5 : 0), 0, kWhite, 0, 225, 15,
                        kept.Text);
}

void RegisterWindowClasses_shoppingCarForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_ShoppingCarForm", registration::WindowClass<TKz_ShoppingCarForm>(
                                                 "features/mall", {&ShoppingCarForm}));
}
