// The house's goods and prize machine replies, its small notices (access,
// floor areas, music, rent, wear) read through the furniture manager's
// router and the dispatcher, with the requests they send.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "features/housing/music_center.h"
#include "features/housing/utensil_object_click.h"
#include "features/housing/vending_forms.h"
#include "fixtures/frame_writer.h"
#include "fixtures/jpeg_writers.h"
#include "gui/manager/window_facade.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"
#include "world/house_pass.h"
#include "world/map.h"

namespace housepiece {
namespace {

using fixtures::BodyWriter;
using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// Fixture for the house's goods, prize and notice messages. A test feeds a body in through Home,
// which goes straight to the manager's RecvHome, or through Receive, which lets the dispatcher
// choose the handler by the major in byte 0. It then reads the goods tables, the placed pieces,
// the recorded message boxes or the requests in net_->Sent(). The goods tables are reached through
// UtensilGoods() and outlive a test, so they are cleared on both sides of it.
class HouseNoticesTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    // The session is built after the base fixture, and TearDown releases it before the base one,
    // the reverse order.
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& c) {
      RegisterHouseNoticeMessages(h, c);
      RegisterGoodsRequests(c);
    }});
    ClearGoods();
    gui::ResetWindowFacades();
  }
  // The two tables are walked by a pointer to their first element, so the length has to be chosen
  // again from that pointer. Price and FurnitureNo keep their old values: a test may not count on
  // finding them zero.
  static void ClearGoods() {
    TUtensilGoods& g = UtensilGoods();
    for (auto* table : {&g.SaleItems[0], &g.VendItems[0]}) {
      const size_t n = table == &g.SaleItems[0] ? g.SaleItems.size() : g.VendItems.size();
      for (size_t i = 0; i < n; ++i) {
        table[i].ItemId = 0;
        table[i].Count = 0;
        table[i].OwnerSlot = 0;
        table[i].Position = 0;
      }
    }
    g.EggPrizes = {};
  }
  void TearDown() override {
    ClearGoods();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // The major is cut off, so the view starts at the minor. A body with a wrong major would still
  // be handled here, unlike in Receive.
  void Home(const std::string& body) { manage_.RecvHome(std::string_view(body).substr(1)); }
  void Receive(const std::string& body) {
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // 62/21: seller, index, piece, position, bag slot, count, price, record.
  static std::string OnSale(uint32_t seller, uint16_t k, uint16_t n, uint8_t p, uint16_t item) {
    // The item number sits low byte first in bytes 1 and 2 of the 50-byte record: 48017 is 0xBB91,
    // so byte 1 is 0x91 and byte 2 is 0xBB. The rest stays zero.
    std::string record(50, '\0');
    record[1] = char(item & 0xFF);
    record[2] = char(item >> 8);
    BodyWriter w(62, 21);
    w.u32(seller).u16(k).u16(n).u8(p).u8(7).u8(3).u32(250).bytes(record);
    return w.take();
  }
  std::optional<nettest::NetSession> net_;
};

TEST_F(HouseNoticesTest, GoodsArePutOnSaleBoughtAndTakenOff) {
  TGdUtensil& stand = Place(4, 12, kStand, 400, 300);
  Home(OnSale(77, 5, 12, 2, 48017));
  // A reference into the table, so the checks below see what the later messages do to entry 5.
  const TStallInFurItem& good = UtensilGoods().SaleItems[5];
  EXPECT_EQ(good.ItemId, 48017);
  EXPECT_EQ(good.Count, 3);
  EXPECT_EQ(good.Price, 250);
  EXPECT_EQ(good.Position, 2);
  EXPECT_EQ(good.OwnerSlot, 7) << "the local player sells";
  // The piece's content slot for position 2 holds the sale index 5; 0 there means nothing is
  // shown.
  EXPECT_EQ(stand.Contents[2], 5);
  // Bought: two of three, then the rest and more.
  BodyWriter two(62, 24);
  Home(two.u32(77).u16(5).u8(2).u16(12).take());
  EXPECT_EQ(good.Count, 1);
  BodyWriter more(62, 24);
  // Four are bought while one is left: the entry must be emptied and its content slot freed, not
  // left with a count wrapped below zero.
  Home(more.u32(77).u16(5).u8(4).u16(12).take());
  EXPECT_EQ(good.ItemId, 0);
  EXPECT_EQ(good.OwnerSlot, 0);
  EXPECT_EQ(stand.Contents[2], 0);
  // Taken off sale by another seller.
  Home(OnSale(90, 6, 12, 3, 48017));
  // Seller 90 is not the local player, so the bag slot 7 in the message is not taken over.
  EXPECT_EQ(UtensilGoods().SaleItems[6].OwnerSlot, 0);
  BodyWriter off(62, 22);
  Home(off.u32(90).u16(6).u16(12).take());
  EXPECT_EQ(UtensilGoods().SaleItems[6].ItemId, 0);
  EXPECT_EQ(stand.Contents[3], 0);
  // A piece that sells nothing changes nothing; an index past the table
  // abandons the message.
  Place(5, 13, kTable, 400, 300);
  Home(OnSale(77, 7, 13, 1, 48017));
  EXPECT_EQ(UtensilGoods().SaleItems[7].ItemId, 0);
  EXPECT_THROW(Home(OnSale(77, 51, 12, 1, 48017)), net::RangeError);
  // The position is checked as well as the index: a piece has content slots 0 to 10, so 11 is the
  // first one outside.
  EXPECT_THROW(Home(OnSale(77, 8, 12, 11, 48017)), net::RangeError);
}

TEST_F(HouseNoticesTest, TheOwnerStopsSellingAVisitorBuys) {
  TZi_BuyitemFOrm dialog;
  BuyItemForm = &dialog;
  Place(4, 12, kStand, 400, 300);
  Home(OnSale(77, 5, 12, 2, 48017));
  TStallInFurItem& good = UtensilGoods().SaleItems[5];
  good.Click();
  EXPECT_FALSE(dialog.Visible) << "the owner buys nothing";
  // The right button only asks; the request goes out when the question is answered with OK.
  good.RightButtonUp(0, 0, 0);
  ASSERT_EQ(question_.Asked, std::vector<std::string>{"Stop selling this item?"});
  question_.OkClick();
  // The request carries just the sale index as two bytes, while the server's 62/22 also names the
  // seller and the piece.
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 22, 5, 0})}));
  EXPECT_EQ(good.ItemId, 48017) << "the good stays until the server's reply";
  // A visitor: the buy dialog, no question.
  manage_.OwnerId = 78;
  // With the owner set to 78 the local player, 77, is a visitor, and the same two clicks take the
  // other branch. The count of questions stays at the one asked before.
  good.RightButtonUp(0, 0, 0);
  good.Click();
  EXPECT_EQ(question_.Asked.size(), 1u);
  ASSERT_TRUE(dialog.Visible);
  EXPECT_EQ(std::tuple(dialog.FurnitureNo, dialog.ItemId, dialog.Count, dialog.Price,
                       dialog.Position, dialog.SaleIndex, dialog.Mode),
            std::tuple(uint16_t(12), uint16_t(48017), uint8_t(3), int32_t(250), uint8_t(2),
                       uint8_t(5), uint8_t(0)));
  // An empty good is not clicked.
  dialog.Hide();
  // Item 0 alone marks the entry as empty; its count and price are still set when the click is
  // ignored.
  good.ItemId = 0;
  good.Click();
  EXPECT_FALSE(dialog.Visible);
  BuyItemForm = nullptr;
}

TEST_F(HouseNoticesTest, RefusalCodesShowTheirTexts) {
  // Nine codes are sent and seven texts are expected, so two of the codes must stay silent.
  for (int code = 0; code <= 8; ++code)
    Home(B({62, 25, code}));
  EXPECT_EQ(shown_, (Shown{{"Machine sales has reached limit", 2000},
                           {"No eggs remaining", 2000},
                           {"Seller changed amount", 2000},
                           {"Machine suspended", 2000},
                           {"Cabinet is full", 2000},
                           {"Bed is full", 2000},
                           {"Garage is full, can't store", 2000}}));
}

TEST_F(HouseNoticesTest, PrizeMachinesStockCountAndLoseTheirPrizes) {
  TGdUtensil& machine = Place(3, 20, 39057, 400, 300);
  // The last argument is the index in the prize table, and p is the machine's position that will
  // point to it.
  const auto stock = [&](uint32_t owner, uint8_t p, uint16_t item, uint8_t count, uint8_t b) {
    BodyWriter w(62, 31);
    Home(w.u32(owner).u16(20).u8(p).u16(item).u8(count).u8(b).take());
  };
  stock(77, 4, 48017, 2, 9);
  stock(77, 5, kHourglass, 5, 10);  // not stackable: only one at a time
  stock(77, 6, kHourglass, 1, 11);
  stock(78, 7, 48017, 1, 12);  // another house's owner
  // Position 11 has no content slot; here the message is dropped without a throw, unlike a sale at
  // position 11. A prize index past the table, 61 below, does throw.
  stock(77, 11, 48017, 1, 13);
  const auto& prizes = UtensilGoods().EggPrizes;
  EXPECT_EQ(prizes[9].ItemId, 48017);
  EXPECT_EQ(prizes[9].Count, 2);
  EXPECT_EQ(machine.Contents[4], 9);
  EXPECT_EQ(prizes[10].ItemId, 0);
  EXPECT_EQ(prizes[11].ItemId, kHourglass);
  EXPECT_EQ(prizes[12].ItemId, 0);
  EXPECT_EQ(machine.Contents[7], 0);
  EXPECT_THROW(stock(77, 4, 48017, 1, 61), net::RangeError);

  BodyWriter price(62, 32);
  Home(price.u16(20).u32(30).take());
  BodyWriter counter(62, 34);
  Home(counter.u16(20).u8(6).take());
  EXPECT_EQ(machine.EggPrice, 30);
  EXPECT_EQ(machine.EggCount, 6);
  // A running machine keeps a position until its last piece is won.
  Home(B({62, 33, 20, 0, 4}));
  // The price of 30 set above keeps the machine running, so position 4 goes from 2 to 1, and the
  // second win empties both the prize and its content slot.
  EXPECT_EQ(prizes[9].Count, 1);
  Home(B({62, 33, 20, 0, 4}));
  EXPECT_EQ(prizes[9].ItemId, 0);
  EXPECT_EQ(machine.Contents[4], 0);
  // A visitor's client changes nothing.
  manage_.OwnerId = 78;
  Home(B({62, 33, 20, 0, 6}));
  EXPECT_EQ(prizes[11].Count, 1);
  // A stopped machine empties the position at once.
  manage_.OwnerId = 77;
  // A price of 0 is what makes the machine count as stopped.
  machine.EggPrice = 0;
  Home(B({62, 33, 20, 0, 6}));
  EXPECT_EQ(prizes[11].ItemId, 0);
  EXPECT_EQ(machine.Contents[6], 0);
}

TEST_F(HouseNoticesTest, AccessAndFloorAreas) {
  Receive(B({65, 7, 1, 0}));
  EXPECT_EQ(player_.HouseAccess, 1);
  EXPECT_TRUE(shown_.empty()) << "show 0 changes the state silently";
  // Access 0 is the open house and 1 the forbidden one; the last byte asks for the text to be
  // shown.
  Receive(B({65, 7, 0, 1}));
  Receive(B({65, 7, 1, 1}));
  EXPECT_EQ(shown_, (Shown{{"House is #Ropen to visit/#R!", 1500},
                           {"House is #Rforbidden to enter/#R!", 1500}}));
  // The floor takes the kind's area.
  Receive(B({65, 12, 3, 1}));
  EXPECT_EQ(player_.HomeLayout->FloorRects[1].Top, 27);
  // A copy, so that the check after the unknown kind compares with the earlier area and not with
  // itself.
  const TRect before = player_.HomeLayout->FloorRects[5];
  Receive(B({65, 12, 9, 5}));  // an unknown kind: no area
  EXPECT_EQ(player_.HomeLayout->FloorRects[5].Right, before.Right);
  // No check follows: the call only has to return without a throw.
  Receive(B({65, 12, 3, 200}));  // no such floor
}

// 65/12 on the player's floor switches the scene's ground to the kind's
// picture, with its size, and hands the map to the mini map again.
TEST_F(HouseNoticesTest, TheFloorAreaSwitchesTheGroundPicture) {
  TMap map;
  map.LayerCount = 1;
  map.Layers[1].Picture = 10005;
  map.LayerPictures[1] = -1;
  map.Width = 800;
  map.Height = 600;
  // The scene and the mini map link point at locals of this test, so both are set back to null at
  // its end.
  SceneMap = &map;
  int32_t attached = 0;
  HousePassLinks().AttachMiniMap = [&attached] { ++attached; };
  // The two pictures differ in size, so the map's width and height tell which one was taken.
  PicDB->AddJpgFromStream(fixtures::MakeJpeg(fixtures::Picture(192, 128)), "10000");
  PicDB->AddJpgFromStream(fixtures::MakeJpeg(fixtures::Picture(128, 64)), "10003");
  const int32_t k10000 = PicDB->IndexOfJpg("10000"), k10003 = PicDB->IndexOfJpg("10003");
  // LayerPictures[1] starts at -1, so a picture that failed to load would otherwise match its
  // index check unnoticed.
  ASSERT_GE(k10000, 0);
  struct Case {
    uint8_t kind, floor;
    int32_t picture, index, width, height, ground, attached;
    const char* why;
  };
  // The rows build on each other: the middle three expect what the first one left, and attached is
  // a running total that rises to 2 only when kind 7 really switches the ground.
  const Case cases[] = {
      {3, 1, 10000, k10000, 192, 128, 10000, 1, "kind 3 on the player's floor"},
      {7, 5, 10000, k10000, 192, 128, 10000, 1, "another floor keeps the ground"},
      {2, 1, 10000, k10000, 192, 128, 10000, 1, "10004 is not in the packs"},
      {9, 1, 10000, k10000, 192, 128, 10000, 1, "no picture for an unknown kind"},
      {7, 1, 10003, k10003, 128, 64, 10003, 2, "kind 7 on the player's floor"},
  };
  for (const Case& c : cases) {
    Receive(B({65, 12, c.kind, c.floor}));
    EXPECT_EQ(map.Layers[1].Picture, c.picture) << c.why;
    EXPECT_EQ(map.LayerPictures[1], c.index) << c.why;
    EXPECT_EQ(map.Width, c.width) << c.why;
    EXPECT_EQ(map.Height, c.height) << c.why;
    EXPECT_EQ(manage_.GroundPicture, c.ground) << c.why;
    EXPECT_EQ(attached, c.attached) << c.why;
  }
  EXPECT_EQ(player_.HomeLayout->FloorRects[1].Top, FloorAreaRect(7).Top);
  player_.MapNo = 1;  // off the house map nothing switches
  Receive(B({65, 12, 3, 1}));
  EXPECT_EQ(map.Layers[1].Picture, 10003);
  HousePassLinks().AttachMiniMap = nullptr;
  SceneMap = nullptr;
}

TEST_F(HouseNoticesTest, TheHouseMusicStartsOnceASecondByTheCentresName) {
  MusicCenter().ScanSoundFolder();
  const auto music = [&](uint32_t entry, const std::string& name) {
    BodyWriter w(62, 59);
    Home(w.u8(1).u32(entry).bytes(name).take());
  };
  // The name decides, not the number sent with it: entry 9 comes in, but bgm0047 is the centre's
  // entry 2.
  music(9, "bgm0047");
  EXPECT_EQ(player_.HouseMusicEntry, 2);
  EXPECT_EQ(MusicCenter().Current, 2);
  net_->Clock.Advance(500);
  music(4, "..\\..\\x");
  EXPECT_EQ(player_.HouseMusicEntry, 4) << "within a second only the entry is taken";
  EXPECT_EQ(MusicCenter().Current, 2);
  // 1100 ms have passed since the music started. The message at 500 ms did not restart the wait,
  // or this one would still be held back.
  net_->Clock.Advance(600);
  music(4, "..\\..\\x");
  EXPECT_EQ(player_.HouseMusicEntry, 1) << "an unknown name plays the preset";
  EXPECT_EQ(MusicCenter().Current, 1);
  // Exactly 1000 ms after the last start is already enough.
  net_->Clock.Advance(1000);
  music(0, "BGM0011");
  EXPECT_EQ(MusicCenter().Current, 0);
  // Off the furniture floors nothing changes.
  player_.FloorKind = 2;
  music(7, "BGM0011");
  EXPECT_EQ(player_.HouseMusicEntry, 0);
  // Sub-code 2 sends the stored entry; no play-list file counts as 1.
  Home(B({62, 59, 2}));
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 61, 1, 0, 0, 0, 'B', 'G', 'M', '0', '0', '1', '1'})}));
}

TEST_F(HouseNoticesTest, RentNoticesAndTheTimeLeft) {
  Home(B({62, 56, 3}));
  Home(B({62, 56, 4}));
  EXPECT_EQ(shown_, (Shown{{"Funiture is full", 2000}, {"Same type in use", 2000}}));
  const std::string lead = "\xAF\xB2\xA5\xCE\xB6\xC3\xAD\xD1:";
  struct Case {
    uint32_t Used;
    std::string Tail;
  };
  // The rent runs 30 days, 43200 minutes, less the minutes used. 43000 used leaves 200, or 3hr
  // 20min; 43261 leaves -61, and since division truncates toward zero both parts are negative. The
  // day part is left out when it is zero. The upper bound, 2147483647 minutes, is 1491308 days and
  // 127 minutes, hence 2hr 7min.
  for (const Case& c :
       {Case{43'000, "3hr 20min"}, Case{0, "30Day 0hr 0min"}, Case{43'261, "-1hr -1min"},
        // The count is the server's signed one: these would overflow the
        // difference and hold at its upper bound.
        Case{0x8000'0000, "1491308Day 2hr 7min"}, Case{0x8000'41E9, "1491308Day 2hr 7min"}}) {
    SCOPED_TRACE(c.Used);
    EXPECT_EQ(TUtensilManage::RentTimeText("Sofa", c.Used), lead + "Sofa time remain " + c.Tail);
  }
}

TEST_F(HouseNoticesTest, TheHourglassWearIsCountedOnItsRecord) {
  Place(2, 6, kHourglass, 400, 300);
  Place(3, 7, kTable, 400, 300);
  Home(B({62, 53, 1, 6, 33}));
  Home(B({62, 53, 1, 7, 33}));
  // Piece 200 is outside the numbers a house uses and must be passed over without a throw.
  Home(B({62, 53, 1, 200, 33}));
  TUtensilRecordView six, seven;
  UtensilRecordOf(6, six);
  UtensilRecordOf(7, seven);
  EXPECT_EQ(six.State, 33);
  EXPECT_EQ(seven.State, 0) << "only the hourglass pieces count their uses";
  // The state is put back so that the 33 does not reach a later test.
  SetUtensilState(6, 0);
}

}  // namespace
}  // namespace housepiece
