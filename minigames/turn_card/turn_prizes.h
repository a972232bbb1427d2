#pragma once
#include <cstdint>
#include <string>

// The turn-card game's prize catalogue: a deal code (one byte) names an
// entry of one of four tables (first, second and third prize, plain card).
namespace turn_card {

enum class TGrade : uint8_t { None, First, Second, Third, Plain };

struct TCatalogueEntry {
  TGrade Grade = TGrade::None;  // None: the code has no entry
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

TCatalogueEntry CatalogueEntry(uint8_t Code);

// The grade texts in Big5: "一獎:", "二獎:", "三獎:"; empty for the others.
std::string GradeText(TGrade Grade);
// The grade text followed by the name, cut to 19 bytes in all.
std::string PrizeLabel(TGrade Grade, const std::string& Name);

}  // namespace turn_card
