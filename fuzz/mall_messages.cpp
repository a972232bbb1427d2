// The item mall's replies: the first input byte is the minor of major 75 (a
// first byte 0 takes the next pair as the activity switch 23/14, a first
// byte 255 takes the next byte as a minor of the points shop's major 80, a
// first byte 254 makes the rest the NPC talk's level-up offer 20/58, and the
// first bytes 253, 252 and 251 take the next byte as a minor of the item
// services' major 23, of major 88 and of the EXP bonus's major 108), the rest
// the body after it, dispatched with the program's own registration and
// wiring over the mall and activity managers, the box contents, info card,
// forage, piggy bank, feather, EXP card and ticker windows, a small item
// table with goods and furniture, and the chat log and timed box the replies
// write to. After each reply the offer lookups and prices walk every list.
// Nothing may read or write outside a list; a bad index is logged and
// survived.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/eight_twelve_form.h"
#include "features/mall/exp_card_form.h"
#include "features/mall/forage_form.h"
#include "features/mall/god_feather_form.h"
#include "features/mall/piggy_form.h"
#include "features/mall/shop_sys_msg_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/table_writers.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "text/offer_flags.h"

namespace {

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TTalkMsgForm talkLog;
  TSpecActionSet actions;
  TFItem items;
  TActivityManager activity;
  TKz_ShoppingManager mall;
  TEightTwelveForm pointsShop;
  TEggInfoForm eggs;
  THv_ShoppingIndexItemForm card;
  TForageForm forage;
  TPiggyForm piggy;
  TGodFeatherForm feather;
  TNpcExpCardForm expCard;
  TShopSysMsgForm ticker;
  std::string body;

  World() {
    TimedMsgBox = &timed;
    TalkMsgForm = &talkLog;
    SpecActionSet = &actions;
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    for (uint16_t id = 1; id <= 6; ++id)
      w.Add().Str(f::Name, f::NameCapacity, "Item").U16(f::Id, id).U8(f::Width, 1).U8(f::Height, 1);
    // Placed furniture, and an item kept out of the mall.
    w.Add()
        .U16(f::Id, 7)
        .U8(f::Kind, 28)
        .U8(f::Width, 2)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 1);
    w.Add().U16(f::Id, 8).U8(f::HeldBack, 1);
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = w.Write();
    items.LoadFromBytes(bytes, {}, notices);
    ItemTable = &items;
    ActivityManager = &activity;
    ShoppingManager = &mall;
    EightTwelveForm = &pointsShop;
    EggInfoForm = &eggs;
    ShoppingIndexItemForm = &card;
    ForageForm = &forage;
    PiggyForm = &piggy;
    GodFeatherForm = &feather;
    NpcExpCardForm = &expCard;
    ShopSysMsgForm = &ticker;
  }
  ~World() {
    ShopSysMsgForm = nullptr;
    NpcExpCardForm = nullptr;
    GodFeatherForm = nullptr;
    PiggyForm = nullptr;
    ForageForm = nullptr;
    ShoppingIndexItemForm = nullptr;
    EggInfoForm = nullptr;
    EightTwelveForm = nullptr;
    ShoppingManager = nullptr;
    ActivityManager = nullptr;
    ItemTable = nullptr;
    SpecActionSet = nullptr;
    TalkMsgForm = nullptr;
    TimedMsgBox = nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  if (data[0] == 0) {
    world.body.assign({char(23), char(14)});
    world.body.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else if (data[0] == 255) {
    if (size < 2) return 0;
    world.body.assign({char(80), char(data[1])});
    world.body.append(reinterpret_cast<const char*>(data) + 2, size - 2);
  } else if (data[0] == 254) {
    world.body.assign({char(20), char(58)});
    world.body.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else if (data[0] >= 251 && data[0] <= 253) {
    if (size < 2) return 0;
    const char major = data[0] == 253 ? 23 : data[0] == 252 ? 88 : 108;
    world.body.assign({major, char(data[1])});
    world.body.append(reinterpret_cast<const char*>(data) + 2, size - 2);
  } else {
    world.body.assign({char(75), char(data[0])});
    world.body.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  }
  world.connect.DispatchBody(world.body);
  // The points shop's cart and offer lines stay within their cells and
  // bytes.
  const TEightTwelveForm& shop = world.pointsShop;
  if (shop.CartCount > TEightTwelveForm::kCells ||
      shop.Offers.size() > size_t(TEightTwelveForm::kMaxOffers))
    __builtin_trap();
  TKz_ShoppingManager& m = world.mall;
  int64_t sum = 0;
  for (const TMallCurrency c : {TMallCurrency::Points, TMallCurrency::Gold, TMallCurrency::Bonus}) {
    const TOfferSet& set = m.Offers(c);
    for (int32_t list = 1; list <= TOfferSet::kFeatured; ++list) {
      for (int32_t k = 1; k <= set.Count[size_t(list)]; ++k) {
        const TMallOffer* o = set.At(list, k);
        if (!o) __builtin_trap();  // a count beyond its list
        sum += m.UnitPrice(int32_t(c), *o);
        for (const uint8_t section : {2, 3, 4})
          sum += m.IsOfferedInSection(section, o->ItemId, o->Category, o->OfferNo, o->PackCount);
        sum += m.IsTrainingOffer(*o);
      }
    }
  }
  return sum < 0 ? -1 : 0;
}
