// The mall's quantity window and the bonus preview it shares with the gift
// window.
#include "features/mall/shopping_count_form.h"

#include <algorithm>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "text/chinese.h"
#include "text/helpers.h"

THv_ShoppingCountForm* ShoppingCountForm = nullptr;

namespace {
namespace count_form {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr int32_t kMessageMs = 2'000;
// The points mall's doubling event.
constexpr int32_t kDoublingFlag = 14;

void DrawCell(int32_t x, int32_t y, uint32_t colour, std::string_view text) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, 144, 15, text);
}

TFq_FixedButton* CountButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                             int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->CloseSound = true;
  return b;
}

// The editor holds at most three digits; anything else in it is skipped.
int32_t TypedNumber(const std::string& text) {
  // The cap keeps the next v * 10 + 9 at 10,000,009 or less, far below the 32-bit limit, however
  // long the text.
  int32_t v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = std::min(v * 10 + (c - '0'), 1'000'000);
  return v;
}

}  // namespace count_form
}  // namespace

// --- Bonus preview ------------------------------------------------------------------

TMallBonusPreview MallBonusPreview(int32_t total, int32_t unitPrice, int32_t pack, int32_t quantity,
                                   bool doubling) {
  // Three bonus points are earned per full 100 of the total. A total of 350 earns 9 and gives Need
  // 400 - 350 = 50; an exact 300 gives Need 100, so Need stays between 1 and 100 for totals from 0
  // up. Doubling changes Earned and Step but not Need.
  TMallBonusPreview p;
  const int64_t earned = int64_t(total / 100) * 3;
  p.Earned = int32_t(doubling ? earned * 2 : earned);
  // Worked in 64 bits because the next full hundred can lie past INT32_MAX, the value at which
  // Paint caps the total: 2147483647 leads to 2147483700 before the subtraction.
  p.Need = int32_t(((earned + 3) / 3) * 100 - total);
  p.Step = doubling ? 6 : 3;
  const int64_t u = unitPrice;
  if (pack > 1) {
    // Tested before the division: a pack of 0 never reaches it.
    const int64_t most = 250 / pack;
    // No step is left when the largest purchase does not reach 100 or is already chosen. A pack of
    // 20 allows 12; at a unit price of 8 that is 96, so no bonus is in reach.
    p.NoFurtherStep = u * most < 100 || most == quantity;
  } else if (pack == 1) {
    // For single pieces the quantity ends at 50. At price 3, 40 pieces cost 120 and earn 3, and 50
    // pieces cost 150 and still earn 3, so the third test reports that more pieces bring nothing.
    p.NoFurtherStep = u * 50 < 100 || quantity == 50 || (u * 50 / 100) * 3 == earned ||
                      (u * 250 / 100) * 3 == earned;
  } else {
    // An offer that gives no pieces has no step to reach.
    p.NoFurtherStep = true;
  }
  return p;
}

void DrawMallBonusPreview(const TMallBonusPreview& preview, int32_t earnedX, int32_t earnedY,
                          int32_t needX, int32_t needY, int32_t stepX, int32_t stepY) {
  using namespace count_form;
  DrawCell(earnedX, earnedY, kWhite, std::to_string(preview.Earned));
  DrawCell(needX, needY, kRed, preview.NoFurtherStep ? "---" : std::to_string(preview.Need));
  DrawCell(stepX, stepY, kRed, std::to_string(preview.Step));
}

bool MallBonusDoubled() {
  return ActivityOn(count_form::kDoublingFlag);
}

// --- The window ---------------------------------------------------------------------

THv_ShoppingCountForm::THv_ShoppingCountForm() {
  using namespace count_form;
  ClassTag = "THv_ShoppingCountForm";
  SetPicture("Form_ShopCount", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  CloseButton = CountButton(this, "Btn_Close_2", 145, 194, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = CountButton(this, "Btn_Ok_2", 63, 194, 67, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  SmallCloseButton = CountButton(this, "Btn_Close_s_1", 248, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  MaxButton = CountButton(this, "Btn_Max", 135, 82, 33, 23);
  MaxButton->OnLeftUp = [this] { MaxClick(); };
  MaxButton->Visible = false;
  QuantityEditor = NewTextField(this, 92, 83, 42, 20, kWhite);
  QuantityEditor->SetAlignment(2);
  QuantityEditor->SetMaxLength(3);
  QuantityEditor->SetInputFilter(1);
  QuantityEditor->SetText("1");
  Visible = false;
}

THv_ShoppingCountForm::~THv_ShoppingCountForm() {
  // Clears the global only if it points at this window, so destroying an older one leaves a newer
  // one reachable.
  if (ShoppingCountForm == this) ShoppingCountForm = nullptr;
}

// Item is a copy, so later changes to the catalogue do not reach the open window. The quantity
// starts again at 1 with each call.
void THv_ShoppingCountForm::SetItem(const TMallOffer& offer) {
  Item = offer;
  QuantityEditor->SetText("1");
  Show();
}

void THv_ShoppingCountForm::Show() {
  TFq_Form::Show();
}

void THv_ShoppingCountForm::Hide() {
  TFq_Form::Hide();
  if (ShoppingForm) ShoppingForm->SubWindowOpen = false;
}

void THv_ShoppingCountForm::MaxClick() {
  const int32_t allowance = ShoppingIndexItemForm ? ShoppingIndexItemForm->Allowance : 0;
  // The allowance is written as it stands; LimitQuantity applies the other limits at the next
  // Paint.
  QuantityEditor->SetText(std::to_string(allowance));
}

void THv_ShoppingCountForm::WriteBack(int32_t q) {
  const std::string text = std::to_string(q);
  if (QuantityEditor->Text != text) QuantityEditor->SetText(text);
}

// Runs in Paint and again in Confirm. Writing the cut value back matters as much as returning it:
// the next call reads a value within that limit, so the message is not raised again with the next
// Paint. Empty text counts as 0 and is left alone, which lets the player clear the field and type
// anew.
int32_t THv_ShoppingCountForm::LimitQuantity() {
  using namespace count_form;
  if (QuantityEditor->Text.empty()) return 0;
  int32_t q = TypedNumber(QuantityEditor->Text);
  // The stock is the unsigned reading of its 16 bits, as the buy button's.
  const int32_t stock = uint16_t(Item.StockLeft);
  // Stock limits only offers with BadgeKind 4. A StockLeft of -1 reads as 65535, so it cuts
  // nothing that three digits can hold.
  if (Item.BadgeKind == 4 && stock < q) {
    ShowTimedMessage("Number of items left: " + std::to_string(stock) + "pcs!", kMessageMs);
    q = stock;
    WriteBack(q);
  }
  // Only one of these two limits is applied per call. A quantity cut to kMaxQuantity can still
  // hold too many pieces, which the next call catches and Confirm tests for itself.
  if (q > kMaxQuantity) {
    q = kMaxQuantity;
    WriteBack(q);
  } else if (int32_t(Item.PackCount) * q > kMaxPieces) {
    ShowTimedMessage("Total items limit is 250", kMessageMs);
    q = kMaxPieces / Item.PackCount;
    WriteBack(q);
  }
  if (Item.Category == 8) {
    // A negative allowance from the server allows nothing, never a "-" in a
    // digits-only editor.
    const int32_t allowance =
        std::max(ShoppingIndexItemForm ? ShoppingIndexItemForm->Allowance : 0, 0);
    if (allowance < q) {
      q = allowance;
      WriteBack(q);
      ShowTimedMessage("Can buy medicine: " + std::to_string(allowance) + "pcs", kMessageMs);
    }
  }
  return q;
}

// Both suffixes can appear together: a stackable item of category 2, 3 or 4 with 5 uses and packs
// of 20 has its name followed by (5use)(20pcs).
std::string THv_ShoppingCountForm::NameLine() const {
  if (!ItemTable) return {};
  std::string line = ItemTable->GetName(Item.ItemId);
  const int32_t uses =
      ItemTable->TestWord423(Item.ItemId)
          ? ItemTable->Record(ItemTable->IndexOf(Item.ItemId)).U16(tables::item_field::UseCount)
          : 0;
  if (uses > 0) line += "(" + std::to_string(uses) + "use)";
  const uint8_t c = Item.Category;
  if ((c == 2 || c == 3 || c == 4) && ItemTable->IsStackable(Item.ItemId))
    line += "(" + std::to_string(Item.PackCount) + "pcs)";
  return line;
}

void THv_ShoppingCountForm::Paint() {
  using namespace count_form;
  TFq_Form::Paint();
  if (Item.ItemId == 0) return;
  MaxButton->Visible = Item.Category == 8;
  const TPoint at = AbsolutePos();
  DrawCell(at.X + 20, at.Y + 59, kWhite, NameLine());
  if (PicDB) {
    const TRect dst{at.X + 171, at.Y + 78, at.X + 231, at.Y + 138};
    // LargePicture has three cases: above 0 it is drawn whole, 0 falls back to the icon, and below
    // 0 nothing is drawn.
    if (Item.LargePicture != 0) {
      if (Item.LargePicture > 0) {
        const TRect whole{0, 0, PicDB->PicWidth(Item.LargePicture),
                          PicDB->PicHeight(Item.LargePicture)};
        PicDB->StretchDraw(Item.LargePicture, dst, whole, true, 0);
      }
    } else if (Item.IconPicture >= 0) {
      const TRect src{Item.SourceRect[0], Item.SourceRect[1], Item.SourceRect[2],
                      Item.SourceRect[3]};
      PicDB->StretchDraw(Item.IconPicture, dst, src, true, 0);
    }
  }
  const int32_t q = LimitQuantity();
  const int64_t unitTotal = ShoppingManager ? ShoppingManager->UnitPrice(0, Item) : 0;
  // The product is formed in 64 bits and then capped, so a very large one shows INT32_MAX and does
  // not wrap.
  const int32_t total = int32_t(std::min<int64_t>(unitTotal * q, INT32_MAX));
  DrawCell(at.X + 97, at.Y + 115, kWhite, std::to_string(total));
  const int32_t u = RoundHalfUp(double(Item.PointPrice) * double(Item.PricePercent) / 100.0);
  DrawMallBonusPreview(MallBonusPreview(total, u, Item.PackCount, q, MallBonusDoubled()), at.X + 97,
                       at.Y + 141, at.X + 74, at.Y + 166, at.X + 200, at.Y + 166);
}

void THv_ShoppingCountForm::Confirm() {
  if (QuantityEditor->Text.empty()) return;
  // The limits Paint keeps while typing, so a cart line never takes more
  // than they allow, whatever the editor held.
  int32_t q = LimitQuantity();
  if (int32_t(Item.PackCount) * q > kMaxPieces) q = kMaxPieces / Item.PackCount;
  Quantity = q;
  // The order matters: Quantity is set first because AddToCart is handed only the offer, and the
  // line has to be in the cart before PayClick, which prices the last one.
  if (ShoppingForm) ShoppingForm->AddToCart(Item);
  if (ShoppingCarForm) ShoppingCarForm->PayClick();
  if (ShoppingForm) ShoppingForm->SubWindowOpen = false;
  if (ShoppingIndexItemForm) ShoppingIndexItemForm->Hide();
  Hide();
}
