// The recipe line and city building pop-ups: the product of a recipe line
// under the mouse in a tree list, and a building of the city view's three
// building windows.
#include <charconv>
#include <string>

#include "data/attribute_labels.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "gui/lists/tree_list.h"
#include "hud/popups/pop_info_form.h"

namespace {

namespace rif = tables::item_field;
// Paint wraps the text at Width - 20, so the height sums below must use these widths less 20, that
// is 176 and 144.
constexpr int32_t kRecipeWidth = 196;
constexpr int32_t kBuildingWidth = 164;
constexpr int32_t kLastRecipe = 1000;

// The line text as a recipe number 0..1000; false for anything else.
bool RecipeNumber(const std::string& text, int32_t& n) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, n);
  // The whole text must be the number: "12a", " 12" and an empty text fail, and so does a value
  // too large for int32_t. n may have been written even when the result is false, so use it only
  // after true.
  return error == std::errc() && at == end && n >= 0 && n <= kLastRecipe;
}

std::string RecipeBonusLine(const tables::RecordView& r, int32_t i, bool& shown) {
  shown = false;
  // i is 1 or 2: the codes lie at bytes 30 and 32, the values at 36 and 40.
  const uint16_t code = r.U16(28 + 2 * i);
  // Values are stored around 100: 115 reads "+15" and 80 reads "-20", while 0 and 100 mean no
  // bonus. The 64-bit type keeps 100 - stored from overflowing on a large negative value.
  const int64_t stored = r.I32(32 + 4 * i);
  if (stored == 0 || stored == 100 || code == 73 || code == 250) return {};
  std::string label = AttributeLabel(code, AttrLabels::Recipe);
  if (!label.empty()) label += ": ";
  const std::string number =
      stored >= 101 ? "+" + std::to_string(stored - 100) : "-" + std::to_string(100 - stored);
  const uint8_t sub = r.U8(rif::SubKind);
  const bool percent = (sub == 113 && code == 36) || (sub == 119 && code == 100);
  shown = true;
  return label + number + (percent ? "%" : "");
}

}  // namespace

// Runs in three steps: find the hovered line, leave early if it is already shown, else turn its
// number into a recipe, a product and the text.
void TFq_PopInfoForm::ShowRecipeInfo(TGy_TreeList& List) {
  const TGy_TreeLine* line =
      List.HoverRow != 0 && List.HoverNumber != 0 ? List.HoverLine() : nullptr;
  int32_t n = 0;
  // A line that is not a recipe number hides the window like a blank part
  // of the list, so no stale text stays.
  if (!line || line->LineName.empty() || !RecipeNumber(line->LineName, n)) {
    if (Visible) Hide();
    // Cleared so that coming back to the same line builds the text again instead of stopping at
    // the pointer comparison below.
    ShownTreeLine = nullptr;
    return;
  }
  if (line == ShownTreeLine) return;
  ShownTreeLine = line;
  ++BuildCount;

  // Record n of the recipe table; its word 0 is the recipe id, the product
  // is the item of the product field.
  uint16_t product = 0;
  // The number may be larger than the table, so it is checked against Count before the record is
  // read. If no recipe is found, product stays 0.
  if (Compound2Table && n <= int32_t(Compound2Table->Count())) {
    const tables::RecordView recipe = Compound2Table->Record(uint32_t(n));
    if (recipe.Data) product = recipe.U16(tables::compound_field::Product);
  }
  // Zeroed first, so without an item table every field reads as 0 or empty. The view r points into
  // rec and must not outlive it.
  TFItem::TItemRecord rec{};
  if (ItemTable) ItemTable->GetRecord(product, rec);
  const tables::RecordView r{rec.data(), uint16_t(rec.size())};

  Lines.clear();
  Lines.push_back(PopupTitle(r.Str(rif::Name, rif::NameCapacity), 16));
  switch (r.U8(rif::Kind)) {
    case 28:
      Lines.push_back("<Parts>");
      break;
    case 29:
      Lines.push_back("<Tool>");
      break;
    case 30:
      Lines.push_back("<Furniture>");
      break;
    case 39:
      Lines.push_back("<Transport>");
      break;
    default:
      break;
  }
  if (ItemTable && ItemTable->IsMultiCell(product))
    Lines.push_back("Inv dimentions: " + std::to_string(r.U8(rif::Width)) + "x" +
                    std::to_string(r.U8(rif::Height)));
  // The two ordinary bonus lines are left out for a product with a nonzero GetBonus25Kind.
  if (!ItemTable || !ItemTable->GetBonus25Kind(product)) {
    for (int32_t i = 1; i <= 2; ++i) {
      bool shown = false;
      const std::string bonus = RecipeBonusLine(r, i, shown);
      if (shown) Lines.push_back(bonus);
    }
  }
  if (const uint8_t level = r.U8(rif::RequiredLevel); level != 0)
    Lines.push_back("Req. LV:" + std::to_string(level));
  Lines.push_back("Rank: " + std::to_string(r.U8(rif::Rank)));
  // Either mark is enough: bit 2 of the flags or a positive Dword130.
  if ((r.U16(rif::RestrictFlags) & 2) != 0 || r.I32(rif::Dword130) > 0)
    Lines.push_back("Can't be traded");
  const std::string description = r.Str(rif::Description, rif::DescriptionCapacity);
  Lines.push_back(description);

  // Six lines with a 100-byte description give 6 * 20 + 20 + 4 * 20 = 220 pixels.
  const int32_t height = int32_t(Lines.size()) * 20 + 20 +
                         DescriptionRows(int32_t(description.size()), kRecipeWidth - 20) * 20;
  const TPoint p = line->List ? line->List->AbsolutePos() : TPoint{0, 0};
  // HoverRow counts from 1, so row 3 with a step of 18 puts the window 36 pixels below the top of
  // the list.
  const int32_t step = List.LineHeight + List.Spacing;
  PlaceAndShow(p.X + List.Width + 2, p.X - List.Width - 2, p.Y + (List.HoverRow - 1) * step,
               kRecipeWidth, height);
}

void TFq_PopInfoForm::ShowBuildingInfo(const TBuildingHover& Hover) {
  if (!Hover.Found || Hover.BuildingId == 0) {
    if (Visible) Hide();
    ShownBuildingId = 0;
    return;
  }
  // The id alone decides whether to rebuild, so a changed anchor does not move the window while
  // the same building stays hovered.
  if (Hover.BuildingId == ShownBuildingId) return;
  ShownBuildingId = Hover.BuildingId;
  ++BuildCount;
  TFBuilding::TBuildingRecord rec{};
  if (BuildingTable) BuildingTable->GetRecord(Hover.BuildingId, rec);
  const tables::RecordView r{rec.data(), uint16_t(rec.size())};
  namespace bf = tables::building_field;
  Lines.clear();
  Lines.push_back(PopupTitle(r.Str(bf::Name, bf::NameCapacity), 16));
  const std::string description = r.Str(bf::Description, bf::DescriptionCapacity);
  Lines.push_back(description);
  // Same sum as for recipes, but wrapped at 144: a 100-byte description takes 800 / 144 = 5 extra
  // rows.
  const int32_t height = int32_t(Lines.size()) * 20 + 20 +
                         DescriptionRows(int32_t(description.size()), kBuildingWidth - 20) * 20;
  const int32_t left = Hover.AnchorX - Hover.AnchorWidth - 20;
  PlaceAndShow(left, Hover.AnchorX - Hover.AnchorWidth - 2, Hover.AnchorY, kBuildingWidth, height);
}
