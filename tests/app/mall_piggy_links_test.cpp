// The program's wiring of the piggy bank and the purse: the registered
// window classes make the real windows, the bag's purse opens the purse
// window and raises it by its own flag, and hiding the equipment window
// hides the real piggy window.
#include <gtest/gtest.h>

#include <memory>

#include "app/links.h"
#include "features/mall/piggy_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/drop_windows.h"
#include "items/equip_form.h"
#include "items/item_use.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/recorded_windows.h"

namespace {

TEST(MallPiggyLinks, TheBagAndTheEquipmentWindowReachTheRealWindows) {
  fixtures::RecordedWindows classes;
  RegisterWindowClasses_piggy(classes);
  TFq_HInputDevice device;
  UIHandler = new TFq_UIHandler(&device);
  for (const char* name : {"TPiggyForm", "TPurseForm"}) {
    const registration::WindowFactory* factory = classes.FindWindow(name);
    ASSERT_NE(factory, nullptr) << name;
    TFq_Component* window = factory->Create();
    window->ClassName = name;
    UIHandler->AddWindow(window);
    factory->Bind(window, 0);
  }
  ASSERT_NE(PiggyForm, nullptr);
  ASSERT_NE(PurseForm, nullptr);
  TPlayer player;
  LocalPlayer = &player;
  WireMallPiggyLinks();

  ItemUseLinks().OpenPurse(9);
  EXPECT_TRUE(PurseForm->Visible);
  EXPECT_EQ(PurseForm->PurseSlot, 9);
  EXPECT_EQ(DropWindowLinks().PurseRaised(), &PurseForm->Raised);
  RaiseDropWindows();
  EXPECT_TRUE(PurseForm->Raised);

  auto* equip = new TFq_EquipForm2();
  UIHandler->AddWindow(equip);
  equip->Show();
  PiggyForm->OpenForBank(1, 3);
  equip->Hide();
  EXPECT_FALSE(PiggyForm->Visible);

  ItemUseLinks().OpenPurse = nullptr;
  DropWindowLinks() = {};
  LocalPlayer = nullptr;
  delete UIHandler;  // frees the windows
  UIHandler = nullptr;
}

}  // namespace
