// What a placed object reads of its layout record. The layout keeps the
// cell, level, rotation and base of each entry; the state and switch bytes
// that the home messages write are kept here beside it.
#include <array>
#include <cstdint>

#include "features/housing/gd_utensil.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {
namespace gd_utensil_record {

struct TBytes {
  std::array<uint8_t, TGY_FurnitureMng::kEntries + 1> State{};
  std::array<uint8_t, TGY_FurnitureMng::kEntries + 1> Switch{};
};

TBytes& Bytes() {
  static TBytes bytes;
  return bytes;
}

}  // namespace gd_utensil_record
}  // namespace

bool UtensilRecordOf(uint32_t number, TUtensilRecordView& out) {
  out = TUtensilRecordView{};
  if (number < 1 || number > uint32_t(TGY_FurnitureMng::kEntries) || !LocalPlayer ||
      !LocalPlayer->HomeLayout)
    return false;
  const TGY_FurnitureMng& layout = *LocalPlayer->HomeLayout;
  if (layout.Items[number] == 0) return false;
  const TGY_FurnitureMng::TPlace& place = layout.Places[number];
  out.ItemId = layout.Items[number];
  out.X = place.X;
  out.Y = place.Y;
  out.Level = place.Level;
  out.Rotation = place.Rotation;
  out.StandsOn = place.BaseRecord;
  out.Floor = place.Floor;
  out.State = gd_utensil_record::Bytes().State[number];
  out.Switch = gd_utensil_record::Bytes().Switch[number];
  return true;
}

void SetUtensilSwitch(uint32_t number, uint8_t value) {
  if (number < 1 || number > uint32_t(TGY_FurnitureMng::kEntries)) return;
  gd_utensil_record::Bytes().Switch[number] = value;
}

void SetUtensilState(uint32_t number, uint8_t value) {
  if (number < 1 || number > uint32_t(TGY_FurnitureMng::kEntries)) return;
  gd_utensil_record::Bytes().State[number] = value;
}
