#include <cstdint>
#include <string_view>

#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"

void TFightManage::RevWeather(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || !field->Weather) return;
  TRz_FieldWeather& weather = *field->Weather;
  // A short body ends where its bytes end.
  if (payload.size() < 2) return;
  const auto byteAt = [payload](size_t i) { return uint8_t(payload[i]); };
  const uint8_t kind = byteAt(1);
  if (kind != weather.Kind) {
    weather.Reset();
    if (kind == 0) return;
    // A kind above 2 is refused and leaves the weather off.
    weather.SetKind(kind);
  }
  if (payload.size() < 4) return;
  weather.SetSkill(uint16_t(byteAt(2) | byteAt(3) << 8));
  if (payload.size() < 5) return;
  weather.SetLevel(byteAt(4));
}
