// The recipe window: its layout, the materials of a recipe, the evaluation
// against the bag and the house's furniture that runs every frame, and the
// click on a material that opens its own recipe.
#include "features/crafting/make_thing_info_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <string>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/line_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/player.h"
#include "text/chinese.h"

// SetRecipe turns one row of the compound table into one list line per material. ShowRecipe then
// weighs those lines against the bag and the placed furniture and leaves its result in HaveCounts,
// PointItems and StagedRequest. PaintTree repeats ShowRecipe before it draws, so marks and counts
// follow changes in the house while the window is visible, and MakeClick runs it once more before
// sending. The evaluation arrays count materials from 1, with entry 0 unused, while the list lines
// and the table's ingredient columns count from 0, hence the h - 1 in the loops.
TGy_MakeThingInfoForm* MakeThingInfoForm = nullptr;

namespace {

namespace cf = tables::compound_field;

constexpr uint32_t kRecipeWhite = 0xFFFFFF;
constexpr int32_t kMaxRecipePieces = 50;
constexpr int32_t kRecipeMaxNeed = 999;
constexpr uint16_t kRecipeGoodsMachine = 39018;
constexpr uint16_t kQuantityA[] = {39096, 39302, 39117, 39118, 39119, 39434};
constexpr uint16_t kQuantityB[] = {39301, 39303, 39437, 39439, 39440, 39438};

// Rows are numbered from 1 to Count() inclusive. A missing table or a number outside that range
// gives an empty view, so callers test Data before they read a field.
tables::RecordView RecipeAt(uint16_t recipe) {
  if (!Compound2Table || recipe == 0 || recipe > Compound2Table->Count()) return {};
  return Compound2Table->Record(recipe);
}

// Capped at kMaterials because the evaluation arrays hold just that many entries after the unused
// first; a row that claims 7 slots is treated as having 5.
int32_t RecipeMaterials(const tables::RecordView& r) {
  return std::min<int32_t>(r.U8(cf::SlotsInUse), TGy_MakeThingInfoForm::kMaterials);
}

std::string RecipeItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// Pads on the left to three characters, so "7" becomes two spaces and a 7; longer text passes
// unchanged.
std::string Right3s(const std::string& s) {
  return s.size() >= 3 ? s : std::string(3 - s.size(), ' ') + s;
}

TGY_FurnitureMng* RecipeLayout() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

void SetRecipeCell(TLineItemPicture& p, int32_t x, int32_t w, int32_t h, int32_t picture) {
  p.X = x;
  p.Y = 0;
  p.BoxWidth = w;
  p.BoxHeight = h;
  p.HAlign = 3;
  p.VAlign = 3;
  p.PictureIndex = picture;
  if (PicDB && picture >= 0) {
    p.PictureWidth = PicDB->PicWidth(picture);
    p.PictureHeight = PicDB->PicHeight(picture);
  }
}

void SetRecipeCell(TLineItemText& t, std::string_view text, int32_t x, int32_t w) {
  t.SetText(text);
  t.X = x;
  t.Y = 0;
  t.BoxWidth = w;
  t.BoxHeight = 30;
  t.HAlign = 1;
  t.VAlign = 3;
  t.Value = int32_t(kRecipeWhite);
}

}  // namespace

TGy_MakeThingInfoForm::TGy_MakeThingInfoForm() {
  ClassTag = "TGy_MakeThingInfoForm";
  SetPicture("Form_MakeThingInfo_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  MaterialList = new TGy_ImgListItem(this);
  MaterialList->SetBounds(25, 99, 295, 270);
  // Line height 34 plus spacing 30 makes the 64 of kLineStep, by which Paint places the plus signs
  // and grids. Change them together or the drawings drift away from the lines.
  MaterialList->SetLineHeight(34);
  MaterialList->LineSpacing = 30;
  MaterialList->Color = kRecipeWhite;
  MaterialList->SetSelectionPicture("Icon_BlueNet32x32_1");
  MaterialList->OnItemClick = [this](int32_t line) { MaterialClick(line); };
  OkButton = NewPictureButton(this, "Btn_Ok_1", kWidth / 2 + 1 - 88, 411, 88, 25);
  OkButton->OnLeftUp = [this] { MakeClick(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", kWidth / 2 + 5, 411, 88, 25);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  TFq_FixedButton* small = NewPictureButton(this, "Btn_Close_s_1", 292, 23, 17, 17);
  small->CloseSound = true;
  small->OnLeftUp = [this] { Hide(); };
  QuantityEdit = NewTextField(this, 90, 392, 24, 14);
  QuantityEdit->SetAlignment(2);
  QuantityEdit->SetInputFilter(1);
  // Two characters limit a typed quantity to 99; ShowRecipe lowers it further by pieces and
  // material counts.
  QuantityEdit->SetMaxLength(2);
  QuantityEdit->SetText("1");
  QuantityEdit->Visible = false;
  AcquireButton = NewPictureButton(this, "Icon_Acquire", 220, 44, 74, 21);
  AcquireButton->OnLeftUp = [this] { AcquireClick(); };
  AcquireButton->Visible = false;
  // Without a picture database the icon numbers keep their -1, which the drawing code tests for
  // before it uses them.
  if (PicDB) {
    EnoughIcon = PicDB->IndexOrLoad("Icon_Enough_1");
    LackIcon = PicDB->IndexOrLoad("Icon_Lack_1");
    GridIcon = PicDB->IndexOrLoad("Icon_MakeThingInfo_Grid_1");
    PlusIcon = PicDB->IndexOrLoad("Icon_MakeThingInfo_Plus_1");
    QuantIcon1 = PicDB->IndexOrLoad("Icon_MakeThingInfo_MakeQuant_1");
    QuantIcon2 = PicDB->IndexOrLoad("Icon_MakeThingInfo_MakeQuant_2");
    SecondIcon = PicDB->IndexOrLoad("icon_Secend1");
    SemicolonIcon = PicDB->IndexOrLoad("Icon_Semicolon_1");
    PieceIcon = PicDB->IndexOrLoad("Icon_Piece_1");
  }
  ClearStaged();
  Visible = false;
}

TGy_MakeThingInfoForm::~TGy_MakeThingInfoForm() {
  // The global is cleared only if it still points at this window, so destroying one instance does
  // not drop the pointer to another.
  if (MakeThingInfoForm == this) MakeThingInfoForm = nullptr;
}

void TGy_MakeThingInfoForm::Show() {
  // Drops the counts and the request of the previous showing; the next PaintTree builds them anew.
  ClearStaged();
  TFq_FixedForm::Show();
}

void TGy_MakeThingInfoForm::Hide() {
  TFq_FixedForm::Hide();
  // The crafter choice belongs to the recipe shown here, so it goes away whenever this window is
  // hidden, whichever button or check hid it.
  links::Call(CraftTreeLinks().HideCrafter);
}

void TGy_MakeThingInfoForm::ClearStaged() {
  StagedRequest.clear();
  HaveCounts = {};
  // Zero makes FindQuantityMachine search again. As ShowRecipe calls this method on each visible
  // frame, a machine that was removed is noticed at the next paint. PointItems is not touched
  // here; ShowRecipe resets it itself.
  QuantityMachine = 0;
}

int32_t TGy_MakeThingInfoForm::Quantity() const {
  int32_t q = 0;
  const std::string& t = QuantityEdit->Text;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), q);
  // The whole text must be a number: "12" gives 12, while an empty field, "1a" or a value too
  // large for the type gives 0. A minus sign is accepted, which is why ShowRecipe checks for
  // negative values.
  return error == std::errc() && end == t.data() + t.size() ? q : 0;
}

bool TGy_MakeThingInfoForm::IsHourglassJob(uint16_t ItemId) {
  return TGy_MakeThingForm::IsHourglassJob(ItemId);
}

void TGy_MakeThingInfoForm::SetRecipe(uint16_t R) {
  // Emptied before the checks, so each early return below leaves no lines of the former recipe,
  // and ShowRecipe stops at an empty list.
  MaterialList->Clear();
  Recipe = R;
  const tables::RecordView r = RecipeAt(R);
  if (!r.Data || !ItemTable) return;
  // The column names mislead: cf::RecipeId holds the item that is made, and cf::Product holds the
  // tool furniture that makes it.
  const uint16_t product = r.U16(cf::RecipeId);
  if (const uint16_t index = ItemTable->IndexOf(product);
      index != 0 && ItemTable->Record(index).U8(tables::item_field::HeldBack) == 1) {
    Hide();
    return;
  }
  for (int32_t h = 0; h < RecipeMaterials(r); ++h) {
    const uint16_t id = r.U16(cf::IngredientItem(h));
    const uint16_t index = ItemTable->IndexOf(id);
    // One unknown material empties the whole list, so a recipe is not shown or evaluated with part
    // of its materials.
    if (index == 0) {
      MaterialList->Clear();
      return;
    }
    // The item id travels as text in the line's data; MaterialClick parses it back from LineData.
    MaterialList->AddItemLine(" ", "", std::to_string(id));
    TLineItem line = DefaultLineItem();
    const int32_t picture =
        PicDB ? PicDB->IndexOrLoad(std::to_string(ItemPictureNumber(index, 0))) : -1;
    SetRecipeCell(line.Pictures[1], -19, 68, 68, picture);
    SetRecipeCell(line.Texts[1], RecipeItemName(id), 75, 115);
    // The zero is a placeholder. ShowRecipe rewrites Texts[2] with the pieces had and Texts[3]
    // with the pieces needed for the chosen quantity.
    SetRecipeCell(line.Texts[2], Right3s("0"), 197, 45);
    SetRecipeCell(line.Pictures[2], 215, 20, 30, SemicolonIcon);
    SetRecipeCell(line.Texts[3], Right3s(std::to_string(r.U8(cf::IngredientCount(h)))), 228, 45);
    SetRecipeCell(line.Pictures[3], 250, 20, 30, PieceIcon);
    MaterialList->SetLineItem(line, uint8_t(h));
  }
  ShowRecipe(false, true);
  QuantityEdit->SetText("1");
}

bool TGy_MakeThingInfoForm::ShowRecipe(bool ShowLackMessage, bool MarkEnough) {
  // Cleared first because HaveCounts is summed up below and would otherwise grow with each frame,
  // and because an early return must leave no old request behind. With ShowLackMessage false the
  // method returns true even when materials are short, so the result alone does not mean that the
  // recipe can be made.
  ClearStaged();
  PointItems = {};
  if (!TGy_MakeThingForm::InHouse()) {
    Hide();
    if (MakeThingForm) MakeThingForm->Hide();
    return false;
  }
  const tables::RecordView r = RecipeAt(Recipe);
  if (!r.Data || !ItemTable || MaterialList->Count() == 0) return false;
  // Bounded by the list as well, since the loops below index its lines and check marks.
  const int32_t materials = std::min(RecipeMaterials(r), MaterialList->Count());
  const uint16_t product = r.U16(cf::RecipeId);
  // Only a product that stacks and has a furniture place kind can be made several times at once;
  // for others the field is locked at 1. Paint applies the same test.
  const bool editable =
      ItemTable->IsStackable(product) && ItemTable->GetFurniturePlaceKind(product) != 0;
  QuantityEdit->ReadOnly = !editable;
  if (!editable) QuantityEdit->SetText("1");
  // An emptied field becomes "0", for which PaintTree draws no marks and MakeClick refuses to
  // craft.
  if (QuantityEdit->Text.empty()) QuantityEdit->SetText("0");
  const int32_t pieces = r.U8(cf::Quantity);
  // With 20 pieces per craft, a quantity of 3 would make 60, over the limit of 50, so the field
  // drops to 50 / 20 = 2.
  if (pieces > 0 && Quantity() * pieces > kMaxRecipePieces)
    QuantityEdit->SetText(std::to_string(kMaxRecipePieces / pieces));
  if (Quantity() < 0) QuantityEdit->SetText("0");

  std::array<int32_t, kMaterials + 1> need{};
  std::array<uint16_t, kMaterials + 1> ids{};
  for (int32_t h = 1; h <= materials; ++h) {
    ids[size_t(h)] = r.U16(cf::IngredientItem(h - 1));
    const int32_t count = r.U8(cf::IngredientCount(h - 1));
    // Keeps this material's need within three digits: 30 pieces at quantity 50 would be 1500, so
    // the field becomes 999 / 30 = 33 and the need 990.
    if (count > 0 && Quantity() * count > kRecipeMaxNeed)
      QuantityEdit->SetText(std::to_string(kRecipeMaxNeed / count));
    need[size_t(h)] = Quantity() * count;
    MaterialList->LineItems[size_t(h - 1)].Texts[3].SetText(
        Right3s(std::to_string(need[size_t(h)])));
    // Missing starts as the full need and shrinks as pieces are found below; what remains is what
    // AcquireClick offers to buy.
    PointItems[size_t(h)] = {ids[size_t(h)], need[size_t(h)]};
  }

  // The bag: stacks the window may use, taken in slot order.
  std::string bag;
  uint8_t pairs = 0;
  for (int32_t s = 1; LocalPlayer && s <= 50; ++s) {
    const TThing& thing = LocalPlayer->Inventory[size_t(s)];
    if (thing.ItemId == 0) continue;
    for (int32_t h = 1; h <= materials; ++h) {
      if (ids[size_t(h)] != thing.ItemId) continue;
      // The three tests from here on leave a stack out of the pieces had as well as out of the
      // request, because they come before the count.
      if (TFItem::IsItem34289(thing.ItemId) && thing.Wear != 0) continue;
      if (TFItem::IsBagItem(thing.ItemId) && thing.ContentFlag != 0) continue;
      if (thing.Count == 0 || !ThingManage || !ThingManage->CanUseSlot(s)) continue;
      // The pieces had include the surplus, while the request takes only what is needed. For a
      // need of 5 with 3 pieces in slot 4 and 10 in slot 9, the count is 13 and the pairs are (4,
      // 3) and (9, 2).
      HaveCounts[size_t(h)] += thing.Count;
      if (need[size_t(h)] > 0) {
        const int32_t take = std::min<int32_t>(thing.Count, need[size_t(h)]);
        need[size_t(h)] -= take;
        PointItems[size_t(h)].Missing -= take;
        bag += char(s);
        bag += char(take);
        ++pairs;
      }
    }
  }

  // The furniture standing in the house.
  std::string furniture;
  uint8_t records = 0;
  // Runs after the bag, so placed furniture is named in the request only for what the bag leaves
  // short: with a need of 3 and 2 in the bag, one entry is taken.
  if (const TGY_FurnitureMng* layout = RecipeLayout()) {
    for (int32_t n = 1; n <= TGY_FurnitureMng::kEntries; ++n) {
      const uint16_t item = layout->Items[size_t(n)];
      const TGY_FurnitureMng::TPlace& place = layout->Places[size_t(n)];
      if (item == 0 || place.BaseRecord != 0 || place.Retained != 0) continue;
      for (int32_t h = 1; h <= materials; ++h) {
        if (ids[size_t(h)] != item) continue;
        // This item counts as a material only while it holds no goods. With the link unset the
        // answer is false and it counts.
        if (item == kRecipeGoodsMachine &&
            links::Ask(CraftTreeLinks().RecordHasGoods, false, uint16_t(n)))
          continue;
        // Furniture that carries other items is neither counted nor offered as material.
        if (layout->HasStackedItems(uint32_t(n))) continue;
        HaveCounts[size_t(h)] += 1;
        if (need[size_t(h)] > 0) {
          need[size_t(h)] -= 1;
          PointItems[size_t(h)].Missing -= 1;
          furniture += TBasicConnect::EncodeWord(uint16_t(n));
          ++records;
        }
      }
    }
  }

  for (int32_t h = 1; h <= materials; ++h) {
    // Only the displayed count is capped, to fit its three characters; the pairs and entries are
    // already collected.
    HaveCounts[size_t(h)] = std::min(HaveCounts[size_t(h)], kRecipeMaxNeed);
    MaterialList->LineItems[size_t(h - 1)].Texts[2].SetText(
        Right3s(std::to_string(HaveCounts[size_t(h)])));
    if (need[size_t(h)] != 0) {
      MaterialList->CheckMarks[size_t(h - 1)] = false;
      // Returning here, before the request is assembled, leaves StagedRequest empty, so a caller
      // that asked for the message has nothing to send. The first short material decides.
      if (ShowLackMessage) {
        ShowTimedMessage("Lack of mats", 2000);
        return false;
      }
    } else if (MarkEnough) {
      // With MarkEnough false an earlier mark stays as it was; a lacking material loses its mark
      // in either case.
      MaterialList->CheckMarks[size_t(h - 1)] = true;
    }
  }

  // One material that is both short and of a kind sold for points is enough to show the button.
  bool buyable = false;
  for (int32_t h = 1; h <= materials; ++h) {
    const uint8_t kind = ItemTable->GetKind(PointItems[size_t(h)].ItemId);
    if (PointItems[size_t(h)].Missing > 0 &&
        (kind == 31 || (kind >= 33 && kind <= 38) || kind == 51))
      buyable = true;
  }
  AcquireButton->Visible = buyable;

  // The order is quantity, pair count, pairs, entry count, entries. Quantity 2 with pairs (4, 3)
  // and (9, 2) and furniture entry 300 gives the bytes 2, 2, 4, 3, 9, 2, 1 and then 300 as an
  // encoded word.
  StagedRequest.assign(1, char(uint8_t(Quantity())));
  StagedRequest += char(pairs);
  StagedRequest += bag;
  StagedRequest += char(records);
  StagedRequest += furniture;
  return true;
}

void TGy_MakeThingInfoForm::FindQuantityMachine() {
  const TGY_FurnitureMng* layout = RecipeLayout();
  if (!layout) return;
  // The first entry of each list is never tried.
  for (size_t w = 1; QuantityMachine == 0 && w < std::size(kQuantityA); ++w) {
    // The lists are tried in step, A before B at each index, and the search ends at the first
    // machine found on any floor.
    QuantityMachine = layout->FindFurniture(kQuantityA[w], TGY_FurnitureMng::kAnyFloor, true);
    if (QuantityMachine == 0)
      QuantityMachine = layout->FindFurniture(kQuantityB[w], TGY_FurnitureMng::kAnyFloor, true);
  }
}

void TGy_MakeThingInfoForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const int32_t lines = MaterialList->Count();
  if (PicDB && lines > 1 && PlusIcon >= 0 && GridIcon >= 0) {
    for (int32_t k = 2; k <= lines; ++k) {
      // One plus sign and one grid for each gap between lines: three materials give two plus
      // signs, at heights 138 and 202.
      PicDB->Draw(PlusIcon, at.X + 156, at.Y + 138 + kLineStep * (k - 2), true, 0);
      PicDB->Draw(GridIcon, at.X + 24, at.Y + 156 + kLineStep * (k - 2), true, 0);
    }
  }
  const tables::RecordView r = RecipeAt(Recipe);
  if (r.Data) {
    const uint16_t product = r.U16(cf::RecipeId);
    Tju_Chinese::DrawText(at.X + 28, at.Y + 61, 0, kRecipeWhite, 0, 100, 16, "Make");
    std::string label = RecipeItemName(product);
    // Pieces of a single craft plus the machine bonus, not multiplied by the quantity field: 1
    // piece with a bonus of 20 shows "x21", and a plain 1 shows no suffix.
    if (const int32_t made = r.U8(cf::Quantity) + MachineBonus(product, false); made > 1)
      label += "x" + std::to_string(made);
    Tju_Chinese::DrawText(at.X + 62, at.Y + 61, 0, kRecipeWhite, 0, 120, 16, label);
    // Counts 8 pixels per byte of the label, so a label of 10 bytes puts this text at 62 + 80 + 2
    // = 144.
    Tju_Chinese::DrawText(at.X + 62 + 8 * int32_t(label.size()) + 2, at.Y + 61, 0, kRecipeWhite, 0,
                          100, 16, " require");
    const TCraftTime time =
        TGy_MakeThingForm::CraftTime(r.U16(cf::CraftTime) * Quantity(), product);
    char number[16];
    std::snprintf(number, sizeof number, "%3d", time.Number);
    Tju_Chinese::DrawText(at.X + 235, at.Y + 392, 0, kRecipeWhite, 0, 100, 16, number);
    if (time.Seconds && PicDB && SecondIcon >= 0)
      PicDB->Draw(SecondIcon, at.X + 282, at.Y + 392, true, 0);
  }
  FindQuantityMachine();
  QuantityEdit->CaptionColor = 0;
  // Without a quantity machine the field is hidden and held at 1, so a number typed earlier cannot
  // stay in force.
  if (QuantityMachine == 0) {
    QuantityEdit->Visible = false;
    QuantityEdit->SetText("1");
    return;
  }
  QuantityEdit->Visible = true;
  if (PicDB && QuantIcon1 >= 0) PicDB->Draw(QuantIcon1, at.X + 30, at.Y + 392, true, 0);
  const uint16_t product = r.Data ? r.U16(cf::RecipeId) : 0;
  if (ItemTable && ItemTable->IsStackable(product) &&
      ItemTable->GetFurniturePlaceKind(product) != 0) {
    QuantityEdit->ReadOnly = false;
    if (PicDB && QuantIcon2 >= 0) PicDB->Draw(QuantIcon2, at.X + 85, at.Y + 392, true, 0);
  } else {
    QuantityEdit->ReadOnly = true;
    QuantityEdit->CaptionColor = kRecipeWhite;
    QuantityEdit->SetText("1");
  }
}

void TGy_MakeThingInfoForm::PaintTree(TFq_HInputDevice& Device) {
  if (!TGy_MakeThingForm::InHouse()) {
    if (Visible) Hide();
    if (MakeThingForm && MakeThingForm->Visible) MakeThingForm->Hide();
    return;
  }
  if (!Visible) return;
  // Must precede the base painting, which shows the list texts and check marks that this call
  // refreshes.
  ShowRecipe(false, true);
  TFq_FixedForm::PaintTree(Device);
  // At quantity 0 each need is 0 and every material would be marked as enough, so no marks are
  // drawn.
  if (QuantityEdit->Text == "0" || !PicDB) return;
  for (int32_t i = 0; i < MaterialList->Count(); ++i) {
    TPoint p{};
    MaterialList->LinePos(i, p);
    const int32_t icon = MaterialList->CheckMarks[size_t(i)] ? EnoughIcon : LackIcon;
    if (icon >= 0) PicDB->Draw(icon, p.X - 10, p.Y - 4, true, 0);
  }
}

void TGy_MakeThingInfoForm::MaterialClick(int32_t Line) {
  if (Line < 0 || Line >= MaterialList->Count() || !Compound2Table) return;
  int32_t id = 0;
  const std::string& data = MaterialList->LineData[size_t(Line)];
  // Text that is not a number leaves id at 0; the search is then skipped and the message below
  // says the item can't be crafted.
  std::from_chars(data.data(), data.data() + data.size(), id);
  const TGY_FurnitureMng* layout = RecipeLayout();
  const uint8_t floor = LocalPlayer ? LocalPlayer->FloorKind : 0;
  bool exists = false;
  // Record 0 is no recipe, and none lies past the table's count.
  for (uint16_t n = 1; id != 0 && n <= Compound2Table->Count(); ++n) {
    const tables::RecordView r = Compound2Table->Record(n);
    if (r.U16(cf::RecipeId) != uint16_t(id)) continue;
    exists = true;
    // Rows that make the item are tried until one has its tool on the player's floor, so a later
    // recipe with its tool at hand is opened although the first lacks one.
    if (layout && layout->FindFurniture(r.U16(cf::Product), floor, true) != 0) {
      if (MakeThingForm) MakeThingForm->RecipeClick(std::to_string(n));
      return;
    }
  }
  if (!exists) {
    ShowTimedMessage("Unable to craft", 2500);
    return;
  }
  const tables::RecordView first = RecipeAt(Compound2Table->FindRecipe(uint16_t(id), 0));
  const std::string tool = RecipeItemName(first.Data ? first.U16(cf::Product) : 0);
  // The opening text takes 22 characters, so the first cut leaves 12 for the tool's name. The
  // closing colour mark is added after that cut and is therefore kept however long the name is.
  ShowTimedMessage(
      (("Require tools (e.g. #r" + tool).substr(0, 34) + "/#r) to be #ron same floor/#r")
          .substr(0, 67),
      2500);
}

int32_t TGy_MakeThingInfoForm::MachineBonus(uint16_t ItemId, bool IsTool) {
  const TGY_FurnitureMng* layout = RecipeLayout();
  if (!layout || !Compound2Table) return 0;
  uint16_t tool = ItemId;
  // For a product the tool is taken from its first recipe alone; with IsTool set, ItemId is the
  // tool itself.
  if (!IsTool) {
    const tables::RecordView r = RecipeAt(Compound2Table->FindRecipe(ItemId, 0));
    tool = r.Data ? r.U16(cf::Product) : 0;
  }
  // Only the one placed tool found here is weighed, so partners near a second copy add nothing.
  const int32_t at = layout->FindFurniture(tool, TGY_FurnitureMng::kAnyFloor, false);
  if (at == 0) return 0;
  uint16_t partners[3] = {};
  if (tool == 39075) {
    partners[0] = 39082;
  } else if (tool == 39082) {
    partners[0] = 39075;
  } else {
    return 0;
  }
  partners[1] = 39077;
  partners[2] = 39098;
  int32_t bonus = 0;
  // Each partner kind near the tool adds 10 once, however many of it stand there: tool 39075 with
  // 39082 and 39098 near gives 20, and the highest bonus is 30.
  for (const uint16_t partner : partners)
    if (layout->FindNearby(uint32_t(at), partner, 6) != 0) bonus += 10;
  return bonus;
}

void RegisterWindowClasses_craftRecipe(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_MakeThingInfoForm", registration::WindowClass<TGy_MakeThingInfoForm>(
                                                   "features/crafting", {&MakeThingInfoForm}));
}
