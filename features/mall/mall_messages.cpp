/*
 * Ties the mall's message numbers to the functions that read or build them, and supplies the
 * start-up and return steps of its managers. Replies are dropped while their target does not
 * exist, so the rows can be registered before the objects are created. A request builder sends
 * nothing by leaving its body list empty.
 */
#include "features/mall/mall_messages.h"

#include <cstdint>
#include <string_view>

#include "features/mall/activity_manager.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"

namespace {
namespace mall_rows {

constexpr const char* kOwner = "item mall";

void ToGameSection(std::string_view payload) {
  if (ShoppingForm) ShoppingForm->GameSectionReply(payload);
}

void ToActivity(std::string_view payload) {
  if (ActivityManager) ActivityManager->RevActivity(payload);
}

// The game code of a mall tab or game tile; 0 for one that asks nothing.
uint8_t GameCode(uint32_t tab) {
  // Tab 7 has no case and gives 0, like any number outside 1..11.
  switch (tab) {
    case 1:
      return 30;
    case 2:
      return 7;
    case 3:
      return 8;
    case 4:
      return 16;
    case 5:
      return 19;
    case 6:
      return 6;
    case 8:
      return 14;
    case 9:
      return 10;
    case 10:
      return 20;
    case 11:
      return 37;
    default:
      return 0;
  }
}

void BuildGameQuestion(uint8_t, uint32_t tab, net::BodyList& out) {
  const uint8_t code = GameCode(tab);
  // No body is added for code 0, so such a tab puts no question together.
  if (code == 0) return;
  net::Body body(75, 4);
  out.add(body.u8(code));
}

void BuildItemsLeft(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(75, 12);
  out.add(body);
}

}  // namespace mall_rows
}  // namespace

void RegisterMallCatalogueMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using namespace mall_rows;
  // The member function is a template argument, so each reply gets a plain function of its own
  // that checks for the manager first.
  handlers.on(75, 1, ToShoppingManager<&TKz_ShoppingManager::RevCatalogue>, kOwner);
  handlers.on(75, 2, ToShoppingManager<&TKz_ShoppingManager::RevCatalogueUpdate>, kOwner);
  handlers.on(75, 7, ToGameSection, kOwner);
  handlers.on(75, 11, ToShoppingManager<&TKz_ShoppingManager::RevStockSold>, kOwner);
  handlers.on(23, 14, ToActivity, kOwner);
  builders.on(75, 4, BuildGameQuestion, kOwner);
  builders.on(75, 12, BuildItemsLeft, kOwner);
}

void RegisterStartup_mall(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TKz_ShoppingManager", [] {
    // A manager that already exists is kept, so running the step twice neither leaks it nor loses
    // its state.
    if (!ShoppingManager) ShoppingManager = new TKz_ShoppingManager();
  });
  registration::RegisterDeleteOnFree(tables, "TKz_ShoppingManager", ShoppingManager);
  tables.RegisterCreate("TActivityManager", [] {
    if (!ActivityManager) ActivityManager = new TActivityManager();
  });
  registration::RegisterDeleteOnFree(tables, "TActivityManager", ActivityManager);
}

void RegisterMallReturnSteps(registration::StepRegistry& Return) {
  Return.Register("MallDiscounts", [] {
    // The return can run without a manager, and then there is no discount to switch off.
    if (!ShoppingManager) return;
    ShoppingManager->SetTrainingDiscount(false);
    ShoppingManager->SetBagDiscount(false);
  });
}
