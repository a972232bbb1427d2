#include "features/trade/stall_windows.h"

#include <string>

#include "graphics/pic_db.h"

TGy_ItemStallForm ItemStallForm;
TZi_PetStallForm PetStallForm;
TZi_UtensilStallForm UtensilStallForm;
TGy_BuyItemStallForm BuyItemStallForm;
TZi_BuyPetSallForm BuyPetSallForm;
TZi_BuyUtensilForm BuyUtensilForm;
TWk_VenderMenu VenderMenu;
TVenderManage VenderManage;

namespace {

// Odd styles take the left-hand sign of their pair, even ones the right.
int32_t PairedSign(const char* stem, int32_t style, int32_t styles) {
  if (style < 1 || style > styles || !PicDB) return -1;
  const std::string side = style % 2 == 1 ? "L_" : "R_";
  return PicDB->IndexOfName(std::string(stem) + side + std::to_string((style + 1) / 2));
}

}  // namespace

int32_t TGy_ItemStallForm::SignPicture(int32_t style) {
  return PairedSign("Icon_ThingStall_", style, 6);
}

int32_t TZi_PetStallForm::SignPicture(int32_t style) {
  return PairedSign("Icon_PetStall_", style, 4);
}

void ResetStallWindows() {
  ItemStallForm = {};
  PetStallForm = {};
  UtensilStallForm = {};
  BuyItemStallForm = {};
  BuyPetSallForm = {};
  BuyUtensilForm = {};
  VenderMenu = {};
  VenderManage = {};
}
