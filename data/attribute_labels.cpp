#include "data/attribute_labels.h"

namespace {

struct Label {
  int32_t Code;
  AttrLabels Widest;  // the first kind of text that names it, and every kind after
  const char* Name;
};

constexpr Label kLabels[] = {
    {25, AttrLabels::Hint, "Hp"},      {26, AttrLabels::Hint, "Sp"},
    {36, AttrLabels::Recipe, "EXP"},   {64, AttrLabels::Equip, "Friend"},
    {65, AttrLabels::Item, "Lives"},   {66, AttrLabels::Item, "Anger"},
    {70, AttrLabels::Item, "Fatigue"}, {71, AttrLabels::Item, "Hate"},
    {72, AttrLabels::Equip, "Trust"},  {100, AttrLabels::Hint, "Bulletproof"},
    {207, AttrLabels::Hint, "MaxHp"},  {208, AttrLabels::Hint, "MaxSp"},
    {210, AttrLabels::Hint, "ATK"},    {211, AttrLabels::Hint, "DEF"},
    {214, AttrLabels::Hint, "SPD"},    {215, AttrLabels::Hint, "MATK"},
    {216, AttrLabels::Hint, "MDEF"},   {217, AttrLabels::Hint, "Shooting"},
};

}  // namespace

const char* AttributeLabel(int32_t code, AttrLabels kind) {
  for (const Label& l : kLabels)
    if (l.Code == code) return uint8_t(kind) >= uint8_t(l.Widest) ? l.Name : "";
  return "";
}
