// The side banner message: which side acts in the half-round that begins.
#include <string_view>

#include "battle/field/fight_field.h"
#include "net/field_reader.h"

void TFightField::RevSideBanner(std::string_view payload) {
  // The side follows the minor; a body without it changes nothing.
  net::Reader r(payload);
  if (r.atEnd()) return;
  const uint8_t side = r.u8();
  ResetSideBanner();
  SideBannerActive = 1;
  AttackerSide = side;
  // The command bar's per-round flags come with the battle interface's
  // automatic commands; until then there are none to clear.
}
