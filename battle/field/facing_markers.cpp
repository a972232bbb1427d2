// The facing markers of 11/230: cells on which placed fighters turn.
#include <string_view>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "net/field_reader.h"

namespace {

// After the minor: the flag, the unit id and seven markers of 6 bytes.
constexpr size_t kBodySize = 1 + 2 + 7 * 6;

}  // namespace

void TFightField::RecvCellMarkers(std::string_view payload) {
  net::Reader r(payload);
  // A short body changes nothing.
  r.need(kBodySize);
  HiddenUnitFlag = r.u8();
  HiddenUnitId = r.u16();
  r.skip(6);  // the first marker is not the field's
  for (size_t i = 1; i < FacingMarkers.size(); ++i) {
    TFacingMarker& m = FacingMarkers[i];
    m.X = r.u8();
    m.Y = r.u8();
    m.Dir = r.u8();
    m.Id = r.u16();
    m.Kind = r.u8();
  }
}

void TFightField::ApplyFacingMarkers(TFightHum& f) {
  const bool companion = f.Kind == 4 || f.Kind == 24;
  for (size_t i = 1; i < FacingMarkers.size(); ++i) {
    const TFacingMarker& m = FacingMarkers[i];
    if (m.Id == 0 || m.X != f.FCellX || m.Y != f.FCellY) continue;
    const bool own = f.Kind == 1 && m.Kind == 2;
    const bool pet = companion && (m.Kind != 1 || m.Id == f.CharId);
    if (own || pet) f.FaceBySide(0, m.Dir);
  }
}
