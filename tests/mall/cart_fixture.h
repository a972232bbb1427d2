#pragma once
// The mall's cart, purchase and balance messages over a real dispatcher and
// composer: the local player, a manager with a hand-filled catalogue, both
// timed boxes and the chat log recording, a bag grid, an item table with a
// plain item and a piece of house furniture, and an installation folder that
// holds the purchase sound (the saved list is written there too).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/cart_messages.h"
#include "features/mall/eight_twelve_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "player/layouts.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/gain_sound.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace malltest {

constexpr uint32_t kMe = 4242;
constexpr uint16_t kPotion = 501;  // a bag item, one cell
constexpr uint16_t kSofa = 902;    // house furniture (placement kind 0)

using Shown = std::vector<std::pair<std::string, int32_t>>;

class RecordingBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Texts.emplace_back(text, ms);
  }
  Shown Texts;
};

// A points offer as the catalogue keeps it: full price, no discount.
inline TMallOffer Offer(uint16_t item, uint8_t category, uint16_t points, uint8_t pack = 1,
                        uint16_t offerNo = 1) {
  TMallOffer o;
  o.ItemId = item;
  o.Category = category;
  o.PointPrice = points;
  o.GoldPrice = uint16_t(points * 2);
  o.BonusPrice = uint16_t(points * 3);
  o.PricePercent = 100;
  o.PackCount = pack;
  o.OfferNo = offerNo;
  o.Valid = 1;
  return o;
}

class MallCartTest : public ::testing::Test {
 protected:
  MallCartTest() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kPotion, "Potion").U8(f::Kind, 16).U8(f::EquipPos, 18);  // does not stack
    AddItem(w, kSofa, "Sofa")
        .U8(f::Kind, 28)
        .U8(f::Width, 2)
        .U8(f::Height, 2)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 1);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    player_.CharId = kMe;
    player_.HomeLayout = std::make_unique<TGY_FurnitureMng>();
    LocalPlayer = &player_;
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
    TimedMsgBox2 = &box2_;
    TalkMsgForm = &chat_;
    ShoppingManager = &mall_;
    mall_.CatalogueValid = 1;
    shop_ = std::make_unique<TEightTwelveForm>();
    EightTwelveForm = shop_.get();
    EightTwelveForm->Visible = false;
    EightTwelveForm->Points = 0;
    EightTwelveForm->PointsChangePending = false;
  }
  ~MallCartTest() override {
    ShoppingManager = nullptr;
    TalkMsgForm = nullptr;
    TimedMsgBox2 = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    shop_.reset();
  }

  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Offers of the points lists, as the catalogue parse would leave them.
  void Catalogue(std::initializer_list<TMallOffer> offers) {
    for (const TMallOffer& o : offers) {
      const int32_t list = o.Category == 9 ? 7 : o.Category;
      uint8_t& count = mall_.PointOffers.Count[size_t(list)];
      *mall_.PointOffers.At(list, ++count) = o;
    }
  }
  void Line(const TMallOffer& offer, uint8_t qty) {
    ++mall_.CartCount;
    mall_.Cart[mall_.CartCount] = offer;
    mall_.CartQty[mall_.CartCount] = qty;
    mall_.CartTop = 1;
  }
  std::vector<std::string> Chat() const {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  std::vector<std::string> Sent() const { return net_.Sent(); }
  // Fills every bag cell.
  void FillBag() {
    for (uint8_t cell = 1; cell <= TGY_ItemGrid::kMaxCells; ++cell)
      grid_.FillCells(TGY_ItemGrid::CellRect(cell, {}), cell, 1, kPotion + 1);
  }

  fixtures::GainSoundCapture sound_;
  // The balance request is the settings window's, registered once there.
  nettest::NetSession net_{
      {RegisterMallCartMessages,
       [](net::Dispatcher&, net::Composer& builders) { RegisterSystemFormRequests(builders); }}};
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  TKz_ShoppingManager mall_;
  TTalkMsgForm chat_;
  RecordingBox2 box2_;
  Shown told_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { told_.emplace_back(text, ms); }};
  std::unique_ptr<TEightTwelveForm> shop_;
};

using nettest::B;

}  // namespace malltest

// Every furniture record of the house holds the item (0 empties them all).
inline void FillHouseRecords(TGY_FurnitureMng& house, uint16_t item) {
  TFurnitureRec piece;
  piece.ItemId = item;
  for (uint32_t n = 1; n <= uint32_t(TGY_FurnitureMng::kEntries); ++n)
    house.PutRecord(n, piece);
}
