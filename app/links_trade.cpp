#include "app/links.h"

#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/buy_utensil_form.h"
#include "features/trade/partner_trade_menu.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/trade_manage.h"
#include "hud/system_form_links.h"
#include "items/inventory_messages.h"
#include "items/trade_item_form.h"
#include "login/login_windows.h"
#include "world/actor_click.h"

// A click on another player under a trade mode asks the trade managers; the
// settings window asks whether a player trade runs.
void WireTradeLinks() {
  TActorClickLinks& click = ActorClickLinks();
  click.RequestItemTrade = [](TPlayers& p) {
    if (TradeManage) TradeManage->RequestTradeWith(&p);
  };
  click.RequestPartnerTrade = [](TPlayers& p) {
    if (TradeFNpcManage) TradeFNpcManage->RequestTradeWith(&p);
  };
  click.RequestFurnitureTrade = [](TPlayers& p) {
    if (TradeUtensilManage) TradeUtensilManage->RequestTradeWith(&p);
  };
  // The furniture trade window is asked directly by the settings window.
  SystemFormLinks().TradeWindowShown = [] {
    return (TradeItemForm && TradeItemForm->Visible) || (TradeFNpcMenu && TradeFNpcMenu->Visible);
  };

  // A change of the bag drops the furniture buyer's selection and maps the
  // bag anew.
  InventoryMessageLinks().RefreshStallView = [] {
    if (!BuyUtensilForm || !BuyUtensilForm->Visible) return;
    BuyUtensilForm->ClearSlots();
    BuyUtensilForm->BuildInventoryGrid();
  };
  // Entering the game with a character empties both partner stall windows.
  TFq_SelectCharacter::OnEnterGame = [] {
    if (PetStallForm) PetStallForm->ClearSlots();
    if (BuyPetSallForm) BuyPetSallForm->ClearSlots();
  };
  WireTradeExpressLinks();
  WireTradeGiftLinks();
}
