#include "actors/base_player.h"
#include "actors/role_draw.h"
#include "app/links.h"
#include "features/housing/utensil_manage.h"
#include "features/mall/activity_manager.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "login/login_windows.h"
#include "minigames/sport_manage.h"
#include "world/world_players.h"

// The mall asks the mini-game frame which game runs; the event broadcasts
// switch its discounts; a login starts with every activity flag off.
void WireMallLinks() {
  MallLinks().MiniGameType = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  WorldListLinks().SetTrainingDiscount = [](bool on) {
    if (ShoppingManager) ShoppingManager->SetTrainingDiscount(on);
  };
  WorldListLinks().SetBagDiscount = [](bool on) {
    if (ShoppingManager) ShoppingManager->SetBagDiscount(on);
  };
  // The mall's preview figure rides what its try-on figure rides.
  RoleDrawLinks().TryOnFigure = []() -> THuman* {
    return ShoppingForm ? ShoppingForm->TryOnFigure : nullptr;
  };
  // A login attempt clears the furniture's goods marks and, unless the
  // account is a named one, the activity flags.
  TFq_IDPassored::BeforeLogin = [](bool named) {
    if (UtensilManage) UtensilManage->ClearContentSlots();
    if (!named && ActivityManager) ActivityManager->ClearAll();
  };
  WireMallTickerLinks();
  WireMallEggLinks();
  WireMallExpCardLinks();
  WireMallPiggyLinks();
  WireMallFeatherLinks();
}
