// The city's spendable food and its production factors, which the summary
// bar shows and the rule checks read.
#include <cmath>
#include <cstdint>

#include "data/building_table.h"
#include "features/city/model/architecture_mng.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"

uint16_t TStructManage::UsableGrain() const {
  // A stock beyond 32 bits (or not a number) would make the cast undefined;
  // its low 16 bits are what the figure keeps anyway.
  const float whole = std::trunc(Food);
  if (!std::isfinite(whole) || std::fabs(whole) >= 2147483648.0f) return 0;
  int32_t value = uint16_t(int32_t(whole));
  for (int32_t i = 1; i <= 3; ++i) {
    if (!MarchSlots[size_t(i)].Active) continue;
    const int32_t held = 200 * MarchSlots[size_t(i)].Forces;
    if (value - held >= 0) value -= held;
  }
  return uint16_t(value);
}

double TStructManage::ProductionRate() const {
  double rate = 1.0;
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return rate;
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    const TStructRec* r = grid->Building(slot);
    if (!r || r->Empty() || r->State == 2) continue;
    const double own = r->Kind == 148
                           ? r->Level * 0.01
                           : (BuildingTable ? double(BuildingTable->GetRate(r->Kind)) : 0);
    if (own != 0) rate += own;
  }
  return rate;
}

double TStructManage::IncomeFactor() const {
  return Counters[5] / 3.0 + Counters[4] * 0.02;
}
