// The trade replies: major 25 (the player trades and their refusals), 35 (the
// security code results), 95 (the auction), 104/13-14 (the trade lock) and
// 87/1 (the sightseeing offer, whose window answers on every close).
// The first input byte picks the row, the rest is the body after its minor,
// dispatched with the program's own registration and wiring over a local
// player with Ben in view, a small item table (one cell, 2 x 2, wider and
// taller than the trade grid, width 0), the three trade managers, the trade
// windows and the auction. Nothing may read or write outside a buffer, a
// grid or an item list; a short body or a slot out of range is logged and
// survived.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "features/trade/auction_manage.h"
#include "features/trade/express_form.h"
#include "features/trade/partner_trade_menu.h"
#include "features/trade/trade_manage.h"
#include "features/travel/sight_see_form.h"
#include "fuzz/net_fuzz_world.h"
#include "fuzz/trade_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/trade_item_form.h"
#include "items/trade_utensil_form.h"
#include "minigames/sport_manage.h"
#include "world/actor_set.h"

namespace {

struct TradeRow {
  uint8_t Major;
  uint8_t Minor;
};
constexpr TradeRow kTradeRows[] = {
    {25, 1},  {25, 2},  {25, 3},   {25, 10},  {25, 11}, {25, 12}, {25, 40}, {25, 41}, {25, 42},
    {25, 43}, {25, 44}, {35, 5},   {95, 0},   {95, 1},  {95, 2},  {95, 3},  {95, 4},  {95, 5},
    {95, 6},  {95, 7},  {104, 13}, {104, 14}, {87, 1},  {25, 20}, {25, 21}};

constexpr uint32_t kExpressCourier = 14001;

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TSportManage sport;
  TFItem items;
  THumManage actors;
  TTradeManage tradeManage;
  TTradeFNpcManage partnerManage;
  TTradeUtensilManage furnitureManage;
  TGy_TradeItemForm tradeForm;
  TWk_TradeFNpcMenu partnerMenu;
  TGy_TradeUtensilForm furnitureForm;
  TOq_AuctionManage auction;
  TSightSeeForm sightSee;
  TFq_EquipForm2 equipForm;
  TZi_ExpressForm express;
  std::string body;

  World() {
    TimedMsgBox = &timed;
    SportManage = &sport;
    HumManage = &actors;
    ctrl.InWorld = 1;
    LoadTradeFuzzItems(items);
    PutBenInView(Player());
    TradeManage = &tradeManage;
    TradeFNpcManage = &partnerManage;
    TradeUtensilManage = &furnitureManage;
    TradeItemForm = &tradeForm;
    TradeFNpcMenu = &partnerMenu;
    TradeUtensilForm = &furnitureForm;
    AuctionManage = &auction;
    SightSeeForm = &sightSee;
    // A partner as the courier, its delivery with two picks.
    Player().Pets[1] = std::make_unique<TFollowNpc>(-1, 0);
    Player().Pets[1]->CharId = kExpressCourier;
    EquipForm = &equipForm;
    ExpressForm = &express;
  }
  ~World() {
    ExpressForm = nullptr;
    EquipForm = nullptr;
    PlayersArray[1].reset();
    SightSeeForm = nullptr;
    AuctionManage = nullptr;
    TradeUtensilForm = nullptr;
    TradeFNpcMenu = nullptr;
    TradeItemForm = nullptr;
    TradeUtensilManage = nullptr;
    TradeFNpcManage = nullptr;
    TradeManage = nullptr;
    ItemTable = nullptr;
    SportManage = nullptr;
    TimedMsgBox = nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const TradeRow row = kTradeRows[data[0] % std::size(kTradeRows)];
  world.body.assign({char(row.Major), char(row.Minor)});
  world.body.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  // A mini-game now and then, so the held replies run too.
  world.sport.GameType = size > 1 && data[size - 1] % 7 == 0 ? 1 : 0;
  world.connect.DispatchBody(world.body);
  // The partner's offer is placed whole or not at all: a position never
  // names a cell outside the grid.
  for (const uint8_t anchor : world.tradeForm.PartnerCells)
    if (anchor > TGy_TradeItemForm::kCells) __builtin_trap();
  world.tradeForm.PartnerCells = {};
  // An offer shows the window; a close answers it once.
  if (world.sightSee.Visible) world.sightSee.ChoosePlace(data[size - 1] % 8);
  world.sightSee.Hide();
  // The delivery's places name bag slots only.
  for (const uint8_t slot : world.express.DeliverySlots)
    if (slot > TZi_ExpressForm::kSlots) __builtin_trap();
  world.Reset();
  return 0;
}
