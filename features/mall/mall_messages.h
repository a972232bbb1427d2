#pragma once
#include <string_view>

#include "features/mall/shopping_manager.h"

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// The catalogue's replies (75/1, 75/2, 75/11), the activity flags (23/14),
// and the requests 75/4 (a game tile's code) and 75/12 (items left).
void RegisterMallCatalogueMessages(net::Dispatcher& handlers, net::Composer& builders);

// The start-up rows of the mall manager and the activity manager.
void RegisterStartup_mall(registration::StartupRegistry& tables);

// The return to the server list switches both mall discounts off.
void RegisterMallReturnSteps(registration::StepRegistry& Return);

// A reply row handed to the mall manager, nothing while it does not exist.
template <void (TKz_ShoppingManager::*Reply)(std::string_view)>
void ToShoppingManager(std::string_view payload) {
  if (ShoppingManager) (ShoppingManager->*Reply)(payload);
}
