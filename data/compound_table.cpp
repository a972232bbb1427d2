/*
 * Loads the crafting recipes, patches a few of them, appends fixed ones and answers lookups by
 * recipe, product or second id. Both ways of loading end in Finish, which sets the record count
 * and rebuilds the index whether or not the load succeeded. FindRecipe and GetRecipe start from
 * that index, while GroupOfId and FindById scan the records directly.
 */
#include "data/compound_table.h"

#include <algorithm>

#include "data/recipe_menu_layouts.h"
#include "platform/singletons.h"

TFCompound2* Compound2Table = nullptr;
[[maybe_unused]] const bool kTrackedCompound2Table =
    platform::TrackSingleton("Compound2Table", Compound2Table);

namespace {

namespace CF = tables::compound_field;

struct FixedRecipe {
  uint16_t Items[3];
  uint8_t Slots;
};

// The rows are alternative ingredient sets for one recipe, since AddFixedRecipes gives them all
// recipe id 25191 and product 38069. Slots must equal the number of items that are not 0.
constexpr FixedRecipe kFixedRecipes[] = {
    {{25170, 25171, 25172}, 3},
    {{25188, 25172, 0}, 2},
    {{25189, 25171, 0}, 2},
    {{25190, 25170, 0}, 2},
};

}  // namespace

const tables::TableTexts& TFCompound2::Texts() {
  static const tables::TableTexts texts{"Compound2.Dat missing", "<Error read Compound2.Dat>",
                                        tables::VersionMismatchText("Compound2.dat"), "", ""};
  return texts;
}

TFCompound2::TFCompound2() : file_(tables::kCompoundLayout) {}

void TFCompound2::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kCompoundLayout), tables::TableNotices());
}

void TFCompound2::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                               std::string_view gameName) {
  Finish(file_.Load(keys, Texts(), notices, gameName));
}

void TFCompound2::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                                tables::NoticeSink& notices) {
  // Unscrambling runs only after the bytes were read successfully, but Finish is called in either
  // case so that the index and count of an earlier load do not linger.
  const bool loaded = file_.ReadBytes(bytes, Texts(), notices) == tables::ReadStatus::Ok &&
                      file_.UnscrambleAll(keys, Texts(), notices);
  Finish(loaded);
}

// After a failed load the index stays empty, so FindRecipe and GetRecipe find nothing, though
// count_ still covers the records that were unscrambled.
void TFCompound2::Finish(bool loaded) {
  index_.Clear();
  count_ = file_.Unscrambled();
  for (uint16_t n = 1; n <= count_; ++n)
    Correct(n);
  if (!loaded) {
    // The lookups scan up to record 1000: records left scrambled by a
    // failure must not be found there.
    for (uint32_t n = count_ + 1u; n <= file_.RecordCount(); ++n) {
      const tables::MutableRecordView r = file_.MutableRecord(n);
      std::fill_n(r.Data, r.Size, uint8_t(0));
    }
    return;
  }
  // The fixed recipes must be in place before the index is built, or recipe 25191 could not be
  // found through it.
  AddFixedRecipes();
  // The group index keeps the first record of each recipe id.
  for (uint16_t n = 1; n <= count_; ++n)
    index_.Add(Record(n).U16(CF::RecipeId), n);
  file_.ClearVersion();
}

void TFCompound2::Correct(uint16_t n) {
  const tables::MutableRecordView r = file_.MutableRecord(n);
  const tables::RecordView v = r;
  const uint16_t recipe = v.U16(CF::RecipeId);
  // Ingredient positions count from 0, so position 2 is the third ingredient. It is cleared only
  // when it holds 37080, while the slot count becomes 2 regardless.
  if (recipe == 39198 || recipe == 39112) {
    r.SetU8(CF::SlotsInUse, 2);
    if (v.U16(CF::IngredientItem(2)) == 37080) {
      r.SetU16(CF::IngredientItem(2), 0);
      r.SetU8(CF::IngredientCount(2), 0);
    }
  }
  if (recipe == 25158 && v.U16(CF::Product) == 38050 && v.U16(CF::IngredientItem(0)) == 25157)
    r.SetU8(CF::IngredientCount(0), 2);
}

void TFCompound2::AddFixedRecipes() {
  // All four rows are added or none: 996 records leave room up to exactly 1000, 997 do not. The 4
  // has to follow the size of kFixedRecipes.
  if (count_ > kCapacity - 4) return;
  for (const FixedRecipe& fixed : kFixedRecipes) {
    ++count_;
    const tables::MutableRecordView r = file_.MutableRecord(count_);
    std::fill_n(r.Data, r.Size, uint8_t(0));
    r.SetU16(CF::RecipeId, 25191);
    r.SetU16(CF::Product, 38069);
    r.SetU8(CF::Quantity, 1);
    r.SetU16(CF::CraftTime, 5);
    for (int i = 0; i < 3; ++i) {
      if (fixed.Items[i] == 0) continue;
      r.SetU16(CF::IngredientItem(i), fixed.Items[i]);
      r.SetU8(CF::IngredientCount(i), 1);
    }
    r.SetU8(CF::SlotsInUse, fixed.Slots);
  }
}

uint16_t TFCompound2::FindRecipe(uint16_t recipeId, uint16_t productId) const {
  const uint16_t first = index_.Get(recipeId);
  if (productId == 0) return first;
  if (first == 0) return 0;
  // Records of one recipe need not be adjacent, so the scan passes over other recipes instead of
  // stopping at the first.
  for (uint16_t n = first; n <= kCapacity; ++n) {
    const tables::RecordView r = Record(n);
    if (r.U16(CF::Product) == productId && r.U16(CF::RecipeId) == recipeId) return n;
  }
  return 0;
}

void TFCompound2::GetRecipe(uint16_t recipeId, TRecipeRecord& out) const {
  out.fill(0);
  const uint16_t n = index_.Get(recipeId);
  if (n == 0) return;
  const tables::RecordView r = Record(n);
  std::copy_n(r.Data, kRecordSize, out.begin());
}

uint16_t TFCompound2::GroupOfId(uint16_t secondId) const {
  uint16_t recipe = 0;
  for (uint16_t n = 1; n <= kCapacity; ++n) {
    const tables::RecordView r = Record(n);
    // There is no early exit, because a later match has to replace an earlier one.
    if (r.U16(CF::SecondId) == secondId) recipe = r.U16(CF::RecipeId);
  }
  return recipe;
}

// The start record is itself tested, so to walk through all matches pass the last result plus one:
// after 7, start at 8.
uint16_t TFCompound2::FindById(uint16_t productId, int32_t start) const {
  for (int32_t n = std::max(start, 1); n <= count_; ++n)
    if (Record(uint32_t(n)).U16(CF::Product) == productId) return uint16_t(n);
  return 0;
}
