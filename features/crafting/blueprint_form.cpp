// The blueprint window: the product and the materials of its recipe.
#include "features/crafting/blueprint_form.h"

#include <algorithm>
#include <string>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "text/chinese.h"

TZi_blueprintForm* BlueprintForm = nullptr;

namespace {

constexpr int32_t kLeft = 150;
constexpr int32_t kTop = 100;

// The square is 170 because it holds 5 x 5 cells of 34, the room in which Place centres an item.
struct TArea {
  int32_t X0, Y0;  // the 170 x 170 square's corner
  int32_t Xc, Yc;  // the caption point
};

// The five-material layout's areas (three materials use the first three).
constexpr TArea kFiveAreas[6] = {{0, 0, 0, 0},         {230, 195, 315, 335}, {60, 195, 145, 335},
                                 {400, 195, 485, 335}, {400, 15, 485, 180},  {60, 15, 145, 180}};
constexpr TArea kFourAreas[5] = {{0, 0, 0, 0},
                                 {230, 195, 315, 335},
                                 {60, 195, 145, 335},
                                 {400, 195, 485, 335},
                                 {365, 15, 450, 180}};

// Gives the item's size in cells. A missing table, an unknown id (record 0) or a stored size of 0
// still gives at least 1 x 1, so no panel shrinks to nothing.
void Footprint(uint16_t id, int32_t& w, int32_t& h) {
  w = h = 1;
  if (!ItemTable) return;
  const uint32_t record = ItemTable->IndexOf(id);
  if (record == 0) return;
  const tables::RecordView r = ItemTable->Record(record);
  w = std::max<int32_t>(1, r.U8(tables::item_field::Width));
  h = std::max<int32_t>(1, r.U8(tables::item_field::Height));
}

TFq_Component* NewPanel(TFq_GrBasic* parent) {
  auto* p = new TFq_Component(parent);
  p->SetPicture("", 0, 0, 0, 0, true, 0, 0, 0, 0);
  p->PictureIndex = -1;
  p->PixelHitTest = false;
  return p;
}

}  // namespace

TZi_blueprintForm::TZi_blueprintForm() {
  ClassTag = "TZi_blueprintForm";
  SetPicture("Form_blueprint_1", kLeft, kTop, 619, 405, true, 0, 0, 619, 405);
  PixelHitTest = false;
  CloseButton = NewPictureButton(this, "Btn_Close_3", 295, 365, 34, 18);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_2", 585, 15, 13, 13);
  for (TFq_FixedButton* close : {CloseButton, SmallCloseButton}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  TitleIcon = NewPanel(this);
  TitleIcon->SetPicture("", 1, 11, 121, 22, true, 0, 0, 121, 22);
  TitleIcon->PictureIndex = -1;
  for (int32_t k = 1; k <= 5; ++k)
    MaterialPanels[size_t(k)] = NewPanel(this);
  ProductPanel = NewPanel(this);
  Visible = false;
}

void TZi_blueprintForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

// The id is stored before the toggle, but a visible window is hidden whatever the id: a second
// blueprint used while the first is open closes the window.
void TZi_blueprintForm::ToggleFor(int32_t ItemId) {
  BlueprintItemId = ItemId;
  Toggle();
}

void TZi_blueprintForm::SetFrame(const char* Picture, int32_t W, int32_t H) {
  // The picture index is dropped when the name changes, not on each call, since Layout comes here
  // every frame.
  if (PictureName != Picture) {
    PictureName = Picture;
    PictureIndex = -1;
  }
  SetPicture(Picture, Left, Top, W, H, true, 0, 0, W, H);
  // The 619 frame has fixed button places and the smaller ones derive theirs: 316 x 378 puts the
  // close button at 316 / 2 - 17 = 141 and 378 / 8 * 7 = 329, the division cutting 47.25 to 47.
  CloseButton->Left = W == 619 ? 295 : W / 2 - 17;
  CloseButton->Top = W == 619 ? 365 : H / 8 * 7;
  SmallCloseButton->Left = W == 619 ? 585 : W - 35;
  SmallCloseButton->Top = 15;
}

void TZi_blueprintForm::Place(TFq_Component& Panel, uint16_t ItemId, int32_t X0, int32_t Y0) {
  int32_t w = 1, h = 1;
  Footprint(ItemId, w, h);
  // Half a cell of margin for each cell the item is short of five centres it: an item 2 wide
  // starts 17 * 3 = 51 in, and 51 + 68 + 51 fills the 170.
  Panel.SetPicture("", X0 + 17 * (5 - w), Y0 + 17 * (5 - h), kCell * w, kCell * h, true, 0, 0,
                   kCell * w, kCell * h);
  Panel.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(ItemId) : -1;
}

void TZi_blueprintForm::Layout() {
  // The range is checked before the cast, as 65537 would otherwise wrap to id 1. Product 0 stands
  // for no recipe and leads to the empty case below.
  const uint16_t product = Compound2Table && BlueprintItemId > 0 && BlueprintItemId <= 0xFFFF
                               ? Compound2Table->GroupOfId(uint16_t(BlueprintItemId))
                               : uint16_t(0);
  // A product of 48003 asks for icon_blueprint3_1.
  TitleIcon->PictureIndex =
      PicDB ? PicDB->IndexOfName("icon_blueprint" + std::to_string(int32_t(product) - 48000) + "_1")
            : -1;
  uint16_t ids[6] = {};
  uint8_t counts[6] = {};
  int32_t n = 0;
  if (Compound2Table && product != 0) {
    const uint16_t record = Compound2Table->FindRecipe(product, 0);
    if (record != 0) {
      const tables::RecordView r = Compound2Table->Record(record);
      for (int32_t k = 1; k <= 5; ++k) {
        ids[k] = r.U16(tables::compound_field::IngredientItem(k - 1));
        counts[k] = r.U8(tables::compound_field::IngredientCount(k - 1));
        if (ids[k] != 0) ++n;
      }
    }
  }
  for (int32_t k = 1; k <= 5; ++k)
    MaterialPanels[size_t(k)]->Visible = ids[k] != 0;
  finish_ = {};
  for (TCaption& c : captions_)
    c = {};
  ProductPanel->Visible = n != 0;
  // Without materials the window keeps its last background and size.
  if (n == 0) return;
  LayoutMaterials = n;
  int32_t wp = 1, hp = 1;
  Footprint(product, wp, hp);
  const auto material = [&](int32_t k, const TArea& a) {
    if (ids[k] == 0) return;
    Place(*MaterialPanels[size_t(k)], ids[k], a.X0, a.Y0);
    // A material with no count keeps its panel but gets no caption.
    if (counts[k] == 0) return;
    const std::string text = (ItemTable ? ItemTable->GetName(ids[k]) : std::string()) + " x " +
                             std::to_string(counts[k]);
    // The shift goes by bytes: an 8-byte text starts 9 * 4 = 36 left of Xc.
    captions_[size_t(k)] = {CaptionX(a.Xc, int32_t(text.size())), a.Yc, true, text};
  };
  if (n == 3 || n == 5) {
    SetFrame("Form_blueprint_1", 619, 405);
    Place(*ProductPanel, product, 230, 15);
    finish_ = {282, 180, true, "Finish"};
    for (int32_t k = 1; k <= 5; ++k)
      material(k, kFiveAreas[k]);
  } else if (n == 4) {
    SetFrame("Form_blueprint_1", 619, 405);
    Place(*ProductPanel, product, 160, 15);
    // The same offset as Place uses for the product, so the caption starts at the product's left
    // edge.
    finish_ = {160 + 17 * (5 - wp), 180, true, "Finish"};
    for (int32_t k = 1; k <= 4; ++k)
      material(k, kFourAreas[k]);
  } else if (n == 1) {
    SetFrame("Form_blueprint_3", 316, 378);
    Place(*ProductPanel, product, 79, 23);
    // The product's bottom edge is at 23 + 17 * (5 - hp) + 34 * hp = 108 + 17 * hp, so the caption
    // stands 10 below it.
    finish_ = {131, 118 + 17 * hp, true, "Finish"};
    // The single material may sit at any of the five positions; the empty ones return at once.
    for (int32_t k = 1; k <= 5; ++k)
      material(k, {79, 138, 158, 252});
  } else {
    SetFrame("Form_blueprint_2", 471, 378);
    Place(*ProductPanel, product, 117, 23);
    int32_t w1 = 1, h1 = 1;
    int32_t first = 1;
    while (first < 5 && ids[first] == 0)
      ++first;
    Footprint(ids[first], w1, h1);
    finish_ = {132 + 17 * (5 - w1), 148 + 17 * (5 - h1) - 17 * hp, true, "Finish"};
    const TArea areas[2] = {{78, 138, 157, 252}, {235, 138, 314, 252}};
    int32_t placed = 0;
    // Packs the two materials: whichever positions they hold in the recipe, the first found goes
    // left and the second right.
    for (int32_t k = 1; k <= 5 && placed < 2; ++k)
      if (ids[k] != 0) material(k, areas[placed++]);
  }
}

void TZi_blueprintForm::Paint() {
  if (!Visible) return;
  // Layout runs first so that the panels the base class paints are this frame's; the captions come
  // after it to lie on top.
  Layout();
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  for (const TCaption* c :
       {&finish_, &captions_[1], &captions_[2], &captions_[3], &captions_[4], &captions_[5]}) {
    if (c->Shown)
      Tju_Chinese::DrawText(at.X + c->X, at.Y + c->Y, 0, kCaptionColour, 0, 200, 16, c->Text);
  }
}

std::string TZi_blueprintForm::CaptionText(int32_t K) const {
  if (K < 1 || K > 5 || !captions_[size_t(K)].Shown) return {};
  return captions_[size_t(K)].Text;
}

int32_t TZi_blueprintForm::CaptionLeft(int32_t K) const {
  return K >= 1 && K <= 5 ? captions_[size_t(K)].X : 0;
}
