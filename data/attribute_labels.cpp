/*
 * Finds the short name of an attribute code in one table whose rows carry a bit mask of the text
 * kinds that may show it, so a single row serves several kinds of text.
 */
#include "data/attribute_labels.h"

namespace {

constexpr uint8_t Bit(AttrLabels kind) {
  // The mask is one byte, so the enum values must stay within 0 to 7.
  return uint8_t(1u << uint8_t(kind));
}

constexpr uint8_t kEvery = Bit(AttrLabels::Hint) | Bit(AttrLabels::Equip) |
                           Bit(AttrLabels::Recipe) | Bit(AttrLabels::Item) | Bit(AttrLabels::Card) |
                           Bit(AttrLabels::Stall);
constexpr uint8_t kNotHint = kEvery & ~Bit(AttrLabels::Hint);
constexpr uint8_t kExperience =
    Bit(AttrLabels::Recipe) | Bit(AttrLabels::Item) | Bit(AttrLabels::Card);
constexpr uint8_t kPartnerState =
    Bit(AttrLabels::Item) | Bit(AttrLabels::Card) | Bit(AttrLabels::Stall);
constexpr uint8_t kPartnerMood = Bit(AttrLabels::Item) | Bit(AttrLabels::Stall);

struct Label {
  int32_t Code;
  uint8_t Kinds;  // the kinds of text that name it
  const char* Name;
};

constexpr Label kLabels[] = {
    {25, kEvery, "Hp"},
    {26, kEvery, "Sp"},
    {36, kExperience, "EXP"},
    {64, kNotHint, "Friend"},
    {65, kPartnerState, "Lives"},
    {66, kPartnerState, "Anger"},
    {70, kPartnerMood, "Fatigue"},
    {71, kPartnerMood, "Hate"},
    {72, kNotHint, "Trust"},
    {100, kEvery, "Bulletproof"},
    {207, kEvery, "MaxHp"},
    {208, kEvery, "MaxSp"},
    {210, kEvery, "ATK"},
    {211, kEvery, "DEF"},
    {214, kEvery, "SPD"},
    {215, kEvery, "MATK"},
    {216, kEvery, "MDEF"},
    {217, kEvery, "Shooting"},
};

}  // namespace

const char* AttributeLabel(int32_t code, AttrLabels kind) {
  // The first row with the code decides, so codes must be unique. Code 70 asked for as Card tests
  // 40 & 16 = 0 and gives an empty name without looking further.
  for (const Label& l : kLabels)
    if (l.Code == code) return (l.Kinds & Bit(kind)) != 0 ? l.Name : "";
  return "";
}
