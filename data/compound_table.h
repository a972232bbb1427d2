#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/table_file.h"

// The crafting recipes of "Data\Compound2.Dat". Records sharing a recipe id
// are alternatives; four recipes are added from fixed data.
class TFCompound2 {
 public:
  static constexpr uint16_t kRecordSize = 65;
  static constexpr uint16_t kCapacity = 1000;
  using TRecipeRecord = std::array<uint8_t, kRecordSize>;

  static const tables::TableTexts& Texts();

  TFCompound2();

  // Reads "Data\Compound2.Dat" with the configured keys, corrects it, appends
  // the fixed recipes and builds the group index.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  // Product 0: the first record of the recipe id. Otherwise the first record
  // from there on, up to record 1000, with both ids; 0 when none.
  uint16_t FindRecipe(uint16_t recipeId, uint16_t productId) const;
  // The first record of the recipe id, all zeros when there is none.
  void GetRecipe(uint16_t recipeId, TRecipeRecord& out) const;
  // The recipe id of the last record whose second id matches; 0 when none.
  uint16_t GroupOfId(uint16_t secondId) const;
  // The first record from start (0 counts as 1) whose product is the id.
  uint16_t FindById(uint16_t productId, int32_t start) const;

  // Records 1..Count(): the unscrambled file records and the fixed recipes.
  uint16_t Count() const { return count_; }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }

 private:
  void Finish(bool loaded);
  void Correct(uint16_t n);
  void AddFixedRecipes();

  tables::TableFile file_;
  tables::IdIndex index_;
  uint16_t count_ = 0;
};

extern TFCompound2* Compound2Table;
