// A click on a placed furniture object: the piggy bank and the tiger bank
// open the bank window for their object; other furniture and empty or
// unknown slots leave it closed. The transfusion furniture asks for the
// balance window.
#include <gtest/gtest.h>

#include "features/housing/utensil_manage.h"
#include "features/mall/piggy_form.h"

namespace {

TEST(UtensilClick, TheBanksOpenTheBankWindowForTheirObject) {
  TPiggyForm window;
  PiggyForm = &window;
  TUtensilManage house;
  const auto place = [&](int32_t slot, uint16_t number, uint16_t item) {
    house.Objects[size_t(slot)].FurnitureNo = number;
    house.Objects[size_t(slot)].ItemId = item;
  };
  place(3, 11, kPiggyBankItem);
  place(130, 12, kTigerBankItem);
  place(5, 13, 39001);
  place(6, 0, kPiggyBankItem);  // an empty slot keeps an old item id
  const struct {
    int32_t Slot;
    bool Opens;
    uint8_t Kind;
  } cases[] = {{3, true, 1},  {130, true, 2},  {5, false, 0}, {6, false, 0},
               {0, false, 0}, {131, false, 0}, {-1, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Slot);
    window.Hide();
    window.BankKind = 0;
    window.FurnitureIndex = 0;
    house.ObjectClick(c.Slot);
    EXPECT_EQ(window.Visible, c.Opens);
    EXPECT_EQ(window.BankKind, c.Kind);
    EXPECT_EQ(window.FurnitureIndex, c.Opens ? c.Slot : 0);
  }
  PiggyForm = nullptr;
}

TEST(UtensilClick, TheTransfusionFurnitureAsksForTheBalanceWindow) {
  int32_t asked = 0;
  UtensilLinks().OpenBalance = [&] { ++asked; };
  TUtensilManage house;
  house.Objects[4].FurnitureNo = 21;
  house.Objects[4].ItemId = kTransfusionFurniture;
  house.Objects[7].ItemId = kTransfusionFurniture;  // empty slot
  house.ObjectClick(4);
  house.ObjectClick(7);
  EXPECT_EQ(asked, 1) << "without a bank window too";
  UtensilLinks().OpenBalance = nullptr;
}

}  // namespace
