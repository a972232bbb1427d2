// The crafting tree: its layout, the fill from the recipe table, the craft
// time rule shared with the recipe window and the checks of a recipe click.
#include "features/crafting/make_thing_form.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_info_form.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/line_item.h"
#include "gui/lists/tree_list.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/bank_manage.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"

TGy_MakeThingForm* MakeThingForm = nullptr;

// The function-local static is built on first use, so code that fills in the links during start-up
// does not depend on the order in which globals are initialised.
TCraftTreeLinks& CraftTreeLinks() {
  static TCraftTreeLinks links;
  return links;
}

namespace {

namespace cf = tables::compound_field;
namespace itf = tables::item_field;

// Place in the recipe record of the item id that ProductLabel compares with the tool to choose the
// "Update " prefix.
constexpr uint16_t kUpgradeOf = 35;
constexpr int32_t kLineHeight = 32;
// With this bit in the player's HourglassBits, CraftTime shortens the time of whatever product it
// is asked about.
constexpr uint8_t kHourglassAll = 0x20;

// Recipe numbers run from 1 to Count(). Anything else gives an empty view, which callers detect by
// testing Data.
tables::RecordView RecipeRecord(uint16_t recipe) {
  if (!Compound2Table || recipe == 0 || recipe > Compound2Table->Count()) return {};
  return Compound2Table->Record(recipe);
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

void SetPictureCell(TLineItemPicture& p, int32_t x, int32_t w) {
  p.X = x;
  p.Y = 0;
  p.BoxWidth = w;
  p.BoxHeight = kLineHeight;
  p.HAlign = 3;
  p.VAlign = 3;
}

void SetTextCell(TLineItemText& t, std::string_view text, int32_t x, int32_t w, uint32_t colour) {
  t.SetText(text);
  t.X = x;
  t.Y = 0;
  t.BoxWidth = w;
  t.BoxHeight = kLineHeight;
  t.HAlign = 1;
  t.VAlign = 3;
  t.Value = int32_t(colour);
}

// The product's picture: a multi-cell item shows its icon rectangle, scaled
// down to fit a 32-pixel cell.
void SetProductPicture(TLineItemPicture& p, uint16_t productId, uint32_t record) {
  // Set first, so the early returns for no picture store or no picture leave the cell empty.
  p.PictureIndex = -1;
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOrLoad(std::to_string(ItemPictureNumber(record, 0)));
  if (index < 0) return;
  p.PictureIndex = index;
  p.PictureWidth = PicDB->PicWidth(index);
  p.PictureHeight = PicDB->PicHeight(index);
  TRect icon{};
  // Other items stop here and keep the full picture size set above.
  if (!ItemTable || !ItemTable->IsMultiCell(productId) || !ItemIconRect(productId, icon, -1))
    return;
  const int32_t w = icon.Right - icon.Left;
  const int32_t h = icon.Bottom - icon.Top;
  double s = 1.0;
  // The side further from 32 sets one scale for both, which keeps the proportions. A 64 by 96 icon
  // differs by 32 and 64, so the height decides: 32 / 96 gives a result of 21 by 32.
  if (w > 32 || h > 32) s = std::abs(w - 32) >= std::abs(h - 32) ? 32.0 / w : 32.0 / h;
  if (s > 1.0) s = 1.0;
  p.SrcLeft = icon.Left;
  p.SrcTop = icon.Top;
  p.SrcRight = icon.Right;
  p.SrcBottom = icon.Bottom;
  p.DstLeft = 0;
  p.DstTop = 0;
  p.DstRight = int32_t(std::lround(w * s));
  p.DstBottom = int32_t(std::lround(h * s));
  // Replaces the whole picture's size with that of the scaled icon.
  p.PictureWidth = p.DstRight;
  p.PictureHeight = p.DstBottom;
}

}  // namespace

// Searches the inventory, the bank, the bookcase and the desk in that order and stops at the first
// hit, reporting place 1 to 4 and the slot there. On failure place and slot are left as they were,
// so callers set them to 0 beforehand.
bool TGy_MakeThingForm::FindBlueprint(uint16_t id, uint8_t& place, uint8_t& slot) {
  if (!LocalPlayer) return false;
  if (const uint8_t s = LocalPlayer->FindItemSlot(id, 0); s != 0) {
    place = 1;
    slot = s;
    return true;
  }
  if (BankThingManage) {
    if (const uint8_t s = BankThingManage->FindItemSlot(id, false); s != 0) {
      place = 2;
      slot = s;
      return true;
    }
  }
  for (uint8_t e = 1; e <= 10; ++e)
    if (LocalPlayer->BookcaseItems[e] == id) {
      place = 3;
      slot = e;
      return true;
    }
  for (uint8_t e = 1; e <= 10; ++e)
    if (LocalPlayer->BookDeskItems[e] == id) {
      place = 4;
      slot = e;
      return true;
    }
  return false;
}

TGy_MakeThingForm::TGy_MakeThingForm() {
  ClassTag = "TGy_MakeThingForm";
  SetPicture("Form_MakeThing_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, kWidth, kHeight);
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_1", 103, 428, 88, 25),
                                 NewPictureButton(this, "Btn_Close_S_1", 265, 24, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  TreeList = new TGy_TreeList(this);
  TreeList->SetLayout(21, 77, 225, 338, kLineHeight, 2);
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 255, 90, 17, 310, true, 0, 0, 17, 182);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 11, 17);
  ScrollBar->SetThumbMargins(7, 13);
  ScrollBar->Focusable = false;
  TreeList->AttachScrollBar(ScrollBar);
  NewActionButton(this, "Btn_ArrowUp_3", 255, 73, 17, 17, [this] { TreeList->ScrollUp(); });
  NewActionButton(this, "Btn_ArrowDn_3", 255, 400, 17, 17, [this] { TreeList->ScrollDown(); });
  // Looked up once here; AddProductLine then picks one of the two for the unit of the craft time.
  if (PicDB) {
    MinuteIcon = PicDB->IndexOrLoad("Icon_Minute_1");
    SecondIcon = PicDB->IndexOrLoad("icon_Secend");
  }
  Visible = false;
}

TGy_MakeThingForm::~TGy_MakeThingForm() {
  if (MakeThingForm == this) MakeThingForm = nullptr;
}

void TGy_MakeThingForm::Show() {
  TFq_Form::Show();
  // Showing empties the tree, so ShowRecipes has to be called after Show or its lines are lost.
  ClearTree();
}

void TGy_MakeThingForm::Hide() {
  TFq_Form::Hide();
}

bool TGy_MakeThingForm::InHouse() {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind);
}

// Checks the place on each pass, so the window closes by itself once the player is no longer in a
// house.
void TGy_MakeThingForm::PaintTree(TFq_HInputDevice& Device) {
  if (!InHouse()) {
    if (Visible) Hide();
    return;
  }
  TFq_Form::PaintTree(Device);
}

void TGy_MakeThingForm::ClearTree() {
  TreeList->Rebuild();
}

// The answer comes from a link that other code supplies; false is handed over as the default.
bool TGy_MakeThingForm::IsHourglassJob(uint16_t ItemId) {
  return links::Ask(CraftTreeLinks().HourglassJob, false, ItemId);
}

// Judged by the product the recipe makes, not by the recipe number.
bool TGy_MakeThingForm::IsBoundProduct(uint16_t Recipe) {
  const tables::RecordView r = RecipeRecord(Recipe);
  return r.Data && r.U16(cf::RecipeId) == kBoundProduct;
}

// Applies the hourglass, then the craft skill, then halves the result. The time is in minutes
// unless Seconds is set.
TCraftTime TGy_MakeThingForm::CraftTime(int32_t Minutes, uint16_t ProductId) {
  int64_t t = Minutes;
  const bool timed = t != 0;
  TCraftTime out;
  // Cuts the time to a tenth, rounded up: 25 minutes become 250 / 100 = 2 with a remainder, so 3.
  if (IsHourglassJob(ProductId) || (LocalPlayer && (LocalPlayer->HourglassBits & kHourglassAll)))
    t = t * 10 / 100 + ((t * 10) % 100 != 0 ? 1 : 0);
  if (LocalPlayer && timed) {
    const uint16_t key = LocalPlayer->LearnedSkillIndex(kCraftSkill);
    const int64_t level = key != 0 ? LocalPlayer->SkillGrades[key] : 0;
    if (level != 0) {
      // Each skill level takes off 4 percent: 60 minutes at level 5 become 80 * 60 / 100 = 48,
      // shown as 24 after halving.
      const int64_t v = (100 - 4 * level) * t / 100;
      if (v != 0) {
        t = v;
      } else {
        // Reached when whole minutes would round down to 0, so the time is worked out in seconds
        // instead. One minute at level 5 gives (60000 - 12000) / 1000 = 48, shown as 24 seconds.
        t = (t * 60000 - level * 2400) / 1000;
        out.Seconds = true;
      }
    }
  }
  // Half the time, rounded up (a negative time rounds towards zero).
  out.Number = int32_t(t / 2 + (t % 2 > 0 ? 1 : 0));
  return out;
}

// A product with the same name as its tool is marked as an upgrade by a suffix; otherwise a recipe
// that names the tool in its upgrade field gets the prefix. An unknown recipe gives an empty
// label.
std::string TGy_MakeThingForm::ProductLabel(uint16_t Recipe, uint16_t ToolId, int32_t Bonus) {
  const tables::RecordView r = RecipeRecord(Recipe);
  if (!r.Data) return {};
  std::string label = ItemName(r.U16(cf::RecipeId));
  if (label == ItemName(ToolId))
    label += "\xA4\xC9\xAF\xC5";  // "升級" in Big5
  else if (r.U16(kUpgradeOf) == ToolId)
    label = "Update " + label;
  // The machine's bonus counts towards the pieces: quantity 1 with bonus 2 adds "x3", while a
  // total of 1 adds nothing.
  if (const int32_t pieces = r.U8(cf::Quantity) + Bonus; pieces > 1)
    label += "x" + std::to_string(pieces);
  // Cut by bytes to what a text cell can hold.
  return label.substr(0, TLineItemText::kMaxText);
}

// Expects ItemTable to be loaded and Recipe to be valid, both of which ShowRecipes has
// established. Returns false when the group is missing or the tree does not take the line.
bool TGy_MakeThingForm::AddProductLine(uint16_t Recipe, uint16_t ToolId, int32_t Group,
                                       int32_t Bonus) {
  const tables::RecordView r = RecipeRecord(Recipe);
  const uint16_t product = r.U16(cf::RecipeId);
  const uint32_t record = ItemTable->IndexOf(product);
  TLineItem line = DefaultLineItem();
  SetPictureCell(line.Pictures[3], 0, 32);
  SetProductPicture(line.Pictures[3], product, record);
  SetTextCell(line.Texts[1], ProductLabel(Recipe, ToolId, Bonus), 39, 115, 0xFFFFFF);
  const TCraftTime time = CraftTime(r.U16(cf::CraftTime), product);
  char number[16];
  std::snprintf(number, sizeof number, "%3d", time.Number);
  SetTextCell(line.Texts[2], number, 154, 35, 0xFFFFFF);
  SetPictureCell(line.Pictures[2], 179, 20);
  line.Pictures[2].PictureIndex = time.Seconds ? SecondIcon : MinuteIcon;
  line.Pictures[2].PictureWidth = 17;
  line.Pictures[2].PictureHeight = 17;
  // Carries the recipe number with the line for LineClick to read back; it is marked as not in use
  // because it is data, not a column.
  line.Texts[3].SetText(std::to_string(Recipe));
  line.Texts[3].InUse = 0;
  TGy_TreeLine* group = TreeList->Root->Child(Group);
  if (!group) return false;
  // AddLine gives the new line's position within its group, or 0 on failure.
  const int32_t n = TreeList->AddLine(line, 2, Group, 0, 0);
  TGy_TreeLine* added = n != 0 ? group->Child(n) : nullptr;
  if (!added) return false;
  added->OffsetX = 20;
  added->LineName = std::to_string(Recipe);
  added->OnClick = [this](TGy_TreeLine& l) { LineClick(l); };
  return true;
}

// Ids is used from index 1, so entry 0 is ignored. Each tool becomes a group with its recipes
// beneath it, and the window hides when none of the tools has a recipe.
void TGy_MakeThingForm::ShowRecipes(std::span<const uint16_t> Ids) {
  TreeList->Rebuild();
  int32_t groups = 0;
  int32_t lines = 0;
  if (!Compound2Table || !ItemTable) return;
  bool any = false;
  for (size_t p = 1; p < Ids.size(); ++p)
    any = any || Compound2Table->FindById(Ids[p], 0) != 0;
  if (!any) {
    Hide();
    return;
  }
  const auto finish = [&] {
    // A lone group is opened at once, as there is nothing to choose between.
    if (groups == 1) TreeList->Root->Child(1)->Expand();
  };
  for (size_t p = 1; p < Ids.size(); ++p) {
    const uint16_t id = Ids[p];
    bool seen = false;
    // A tool listed twice gets one group, at its first position.
    for (size_t q = 1; q < p; ++q)
      seen = seen || Ids[q] == id;
    if (seen) continue;
    // An id the item table does not know ends the list; entries after it are not looked at.
    if (ItemTable->IndexOf(id) == 0) break;
    TLineItem group = DefaultLineItem();
    SetPictureCell(group.Pictures[1], 0, 20);
    SetTextCell(group.Texts[1], ItemName(id), 20, 115, 0x00FFFF);
    const int32_t bonus = TGy_MakeThingInfoForm::MachineBonus(id, true);
    if (TreeList->AddLine(group, 1, 0, 0, 0) == 0) {
      TreeList->Rebuild();
      return;
    }
    // Matches the new group's position under Root, which AddProductLine uses to find its parent.
    ++groups;
    // Each search resumes one past the last match, and 0 ends the walk.
    for (uint16_t r = Compound2Table->FindById(id, 1); r != 0;
         r = Compound2Table->FindById(id, r + 1)) {
      const uint16_t product = Compound2Table->Record(r).U16(cf::RecipeId);
      const uint32_t record = ItemTable->IndexOf(product);
      // Unknown and held-back products are skipped before counting, so they use up none of the
      // line limit.
      if (record == 0 || ItemTable->Record(record).U8(itf::HeldBack) == 1) continue;
      // The count runs across all groups, while the break leaves just this tool's recipes; later
      // tools still get their group line.
      if (++lines >= kMaxLines + 1) break;
      if (!AddProductLine(r, id, groups, bonus)) {
        // A line that cannot be added discards the whole tree instead of leaving a partial one.
        TreeList->Rebuild();
        groups = 0;
        return;
      }
    }
  }
  finish();
}

void TGy_MakeThingForm::LineClick(TGy_TreeLine& Line) {
  RecipeClick(std::string(Line.Data.Texts[3].Text()));
}

// Takes the recipe number as text and lets the first obstacle end the click: place, number,
// blueprint, waiting job, then the question about a bound product. The recipe window opens
// directly only when none of these applies.
void TGy_MakeThingForm::RecipeClick(const std::string& RecipeText) {
  // Reset first, so a click that finds no blueprint, or needs none, does not keep the place found
  // by an earlier one.
  BlueprintPlace = 0;
  BlueprintSlot = 0;
  if (!InHouse()) {
    Hide();
    return;
  }
  if (RecipeText.empty()) return;
  int32_t number = 0;
  const auto [end, error] =
      std::from_chars(RecipeText.data(), RecipeText.data() + RecipeText.size(), number);
  const tables::RecordView r = RecipeRecord(uint16_t(number));
  // The number must use up the whole text and name an existing recipe, so "12a" is turned away.
  if (error != std::errc() || end != RecipeText.data() + RecipeText.size() || !r.Data) return;
  const uint16_t recipe = uint16_t(number);
  const uint16_t product = r.U16(cf::RecipeId);
  // Set before the remaining checks, so it also records a click that stops at a missing blueprint.
  LastRecipe = recipe;
  if (const uint16_t blueprint = r.U16(cf::SecondId);
      blueprint != 0 && !FindBlueprint(blueprint, BlueprintPlace, BlueprintSlot)) {
    ShowTimedMessage(
        ("Craft " + ItemName(product)).substr(0, 18) + "need\" " + ItemName(blueprint) + "\" ",
        2500);
    return;
  }
  const uint16_t firstMaterial = r.U16(cf::IngredientItem(0));
  // True means the link has dealt with the click, and the recipe window is not opened.
  if (links::Ask(CraftTreeLinks().OfferWaitingJob, false, product, firstMaterial)) return;
  if (IsBoundProduct(recipe)) {
    // Holds the recipe while the question is open, since OpenPendingRecipe receives no argument.
    PendingRecipe = recipe;
    if (TimedMsgBox)
      TimedMsgBox->ShowMessageBox(
          (ItemName(product) + "This item will be #Rnon-tradeable/#R. Sure?").substr(0, 54), true,
          [this] { OpenPendingRecipe(); }, [this] { CancelPendingRecipe(); }, false);
    return;
  }
  if (!MakeThingInfoForm) return;
  // The recipe is set before the window is shown, the same order as in OpenPendingRecipe.
  MakeThingInfoForm->SetRecipe(recipe);
  MakeThingInfoForm->Show();
}

// Runs after a yes to the bound product question and opens the window as an ordinary click would.
void TGy_MakeThingForm::OpenPendingRecipe() {
  if (!MakeThingInfoForm) return;
  MakeThingInfoForm->SetRecipe(PendingRecipe);
  MakeThingInfoForm->Show();
}

void RegisterWindowClasses_craftTree(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_MakeThingForm", registration::WindowClass<TGy_MakeThingForm>(
                                               "features/crafting", {&MakeThingForm}));
}
