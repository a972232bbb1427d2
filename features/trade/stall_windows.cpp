/*
 * Gives the stall windows one shared vendor record and hook table, plus lookups for name checks
 * and sign pictures.
 */
#include "features/trade/stall_windows.h"

#include <string>

#include "graphics/pic_db.h"
#include "platform/hook_calls.h"

TVenderManage VenderManage;

TStallWindowLinks& StallWindowLinks() {
  static TStallWindowLinks links;
  return links;
}

bool StallNameAccepted(std::string_view text) {
  return links::Ask(StallWindowLinks().CheckNameText, true, text);
}

int32_t PairedStallSign(const char* Stem, int32_t Style, int32_t Styles) {
  if (Style < 1 || Style > Styles || !PicDB) return -1;
  // Styles 1 and 2 give L_1 and R_1, styles 3 and 4 give L_2 and R_2.
  const std::string side = Style % 2 == 1 ? "L_" : "R_";
  return PicDB->IndexOfName(std::string(Stem) + side + std::to_string((Style + 1) / 2));
}
