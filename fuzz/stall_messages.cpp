// The stall replies of major 23: the own and other players' stalls opening,
// closing and renamed (30-32, 86, 110-112, 130-132), the goods of an item
// stall (33), its sales and supply (34, 83-85), a partner stall's partners
// and sales (113, 114) and a furniture stall's pieces and sales (133, 134).
// The first input byte picks the row, the rest is the body after its minor,
// dispatched with the program's own registration and wiring over a local
// player with Ben in view, a small item table and the six stall windows.
// Nothing may read or write outside a buffer, a line, a slot or a panel; a
// short body or a slot out of range is logged and survived.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/players_array.h"
#include "data/item_table.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/buy_utensil_form.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/utensil_stall_form.h"
#include "fuzz/net_fuzz_world.h"
#include "fuzz/trade_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "world/actor_set.h"

namespace {

constexpr uint8_t kStallMinors[] = {30,  31,  32,  33,  34,  83,  84,  85,  86, 110,
                                    111, 112, 113, 114, 130, 131, 132, 133, 134};

struct StallFuzzWorld : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TFItem items;
  THumManage actors;
  TGy_ItemStallForm itemStall;
  TGy_BuyItemStallForm buyItems;
  TZi_PetStallForm petStall;
  TZi_BuyPetSallForm buyPets;
  TZi_UtensilStallForm utensilStall;
  TZi_BuyUtensilForm buyUtensils;
  std::string body;

  StallFuzzWorld() {
    TimedMsgBox = &timed;
    HumManage = &actors;
    ctrl.InWorld = 1;
    LoadTradeFuzzItems(items);
    PutBenInView(Player());
    ItemStallForm = &itemStall;
    BuyItemStallForm = &buyItems;
    PetStallForm = &petStall;
    BuyPetSallForm = &buyPets;
    UtensilStallForm = &utensilStall;
    BuyUtensilForm = &buyUtensils;
  }
  ~StallFuzzWorld() {
    PlayersArray[1].reset();
    ItemStallForm = nullptr;
    BuyItemStallForm = nullptr;
    PetStallForm = nullptr;
    BuyPetSallForm = nullptr;
    UtensilStallForm = nullptr;
    BuyUtensilForm = nullptr;
    ItemTable = nullptr;
    HumManage = nullptr;
    TimedMsgBox = nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static StallFuzzWorld world;
  if (size == 0) return 0;
  const uint8_t minor = kStallMinors[data[0] % std::size(kStallMinors)];
  world.body.assign({char(23), char(minor)});
  world.body.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  world.connect.DispatchBody(world.body);
  world.Reset();
  return 0;
}
