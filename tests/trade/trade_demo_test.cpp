// The demo server's trade rules played by requests: the client's managers
// and composer build each request, a plain socket carries it framed and
// scrambled to the demo server on 127.0.0.1, and its answers go back into
// the client's dispatcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/trade/partner_trade_menu.h"
#include "features/trade/trade_manage.h"
#include "features/trade/trade_messages.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_trade.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/partner_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/lists/editor.h"
#include "items/item_icon.h"
#include "items/trade_item_form.h"
#include "tests/player/player_net.h"
#include "tests/support/demo_connection.h"
#include "tests/support/timed_msg_box.h"

namespace tradedemotest {
namespace {

using Bodies = std::vector<std::string>;
using Scene = fixtures::TradeScene;

using DemoLine = testsupport::DemoConnection;

class TradeDemo : public ::testing::Test {
 protected:
  TradeDemo() {
    RegisterTradeMessages(net_.Connect.Handlers, net_.Connect.Builders);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(fixtures::SampleItemTable().Write(), {}, notices);
    ItemTable = &items_;
    npcs_.LoadFromBytes(fixtures::SampleNpcTable().Write(), {}, notices);
    NpcTable = &npcs_;
    TradeFNpcManage = &partnerManage_;
    partnerMenu_ = std::make_unique<TWk_TradeFNpcMenu>();
    TradeFNpcMenu = partnerMenu_.get();
    TradeManage = &manage_;
    TradeItemForm = &form_;
    if (!form_.PartnerGold) form_.PartnerGold = new TFq_Editor(&form_);
    if (!form_.OwnGold) form_.OwnGold = new TFq_Editor(&form_);
    net_.Player.CharId = world_.AccountNumber;
    net_.Player.MapNo = world_.Map;
    FreePlayersArray();
    PlayersArray[3] = std::make_unique<TPlayers>(3);
    PlayersArray[3]->CharId = world_.OtherId;
    PlayersArray[3]->StoreAttribute(35, 12);
    fixtures::AddDemoRules(server_, world_);
    server_.Start();
  }
  ~TradeDemo() override {
    TradeFNpcMenu = nullptr;
    partnerMenu_.reset();
    TradeFNpcManage = nullptr;
    NpcTable = nullptr;
    FreePlayersArray();
    TradeItemForm = nullptr;
    TradeManage = nullptr;
    ItemTable = nullptr;
    MouseMode = 0;
  }

  // The request the client queued last, carried to the server; its answers
  // are dispatched back.
  Bodies Carry(DemoLine& line, size_t answers) {
    const Bodies sent = net_.Sent();
    EXPECT_FALSE(sent.empty());
    if (sent.empty()) return {};
    net_.ClearSent();
    requests_.push_back(sent.back());
    Bodies got = line.Exchange(sent.back(), answers);
    for (const std::string& body : got)
      if (uint8_t(body[0]) == 25)
        net_.Connect.Handlers.DispatchMessage(25, std::string_view(body).substr(1));
    return got;
  }

  PlayerNet net_;
  TFItem items_;
  TTradeManage manage_;
  TGy_TradeItemForm form_;
  TFNpc npcs_;
  TTradeFNpcManage partnerManage_;
  std::unique_ptr<TWk_TradeFNpcMenu> partnerMenu_;
  fixtures::DemoWorld world_ = fixtures::TradeWorld();
  fixtures::FakeGameServer server_;
  Bodies requests_;
  std::vector<std::string> told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(TradeDemo, PairedOfferedAndCompletedThenLocked) {
  DemoLine line(server_);
  ASSERT_TRUE(line.Connected());

  // Ann asks Ben: the pairing answers.
  MouseMode = 9;
  manage_.RequestTradeWith(PlayersArray[3].get());
  EXPECT_EQ(Carry(line, 1), Bodies{fixtures::TradePairedBody(world_)});

  // Her offer: 100 gold and the spice box; Ben's offer fills the grid (his
  // box at 1, his stones at 3).
  form_.OwnGold->Text = "100";
  form_.SlotString = std::string(1, char(Scene::kOwnBoxSlot));
  FConnect->Send(25, 2, 0);
  EXPECT_EQ(Carry(line, 1), Bodies{fixtures::BenOfferBody()});
  EXPECT_EQ(form_.PartnerGold->Text, "300");
  EXPECT_TRUE(form_.PartnerOfferReceived);
  EXPECT_EQ(form_.PartnerCells[1], 1);
  EXPECT_EQ(form_.PartnerCells[7], 1);
  EXPECT_EQ(form_.PartnerCells[3], 3);
  EXPECT_EQ(net_.Player.PartnerTradeItems[3].Count, Scene::kBenStones);

  // A cancel is taken silently; the acceptance completes the trade: the bag
  // without the box offered, Ben's items in it, 9,000 - 100 + 300 gold.
  form_.AnswerByte = 2;
  FConnect->Send(25, 3, 0);
  EXPECT_TRUE(Carry(line, 0).empty());
  form_.AnswerByte = 1;
  FConnect->Send(25, 3, 0);
  form_.Visible = true;
  const Bodies done = Carry(line, 3);
  EXPECT_EQ(done, fixtures::TradeCompleteBodies(100, {Scene::kOwnBoxSlot}));
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[2], fixtures::BodyWriter(26, 4).u32(fixtures::ListFigures::Gold + 200).take());
  EXPECT_EQ(told_, std::vector<std::string>{"Trade complete/3000"});
  EXPECT_FALSE(form_.Visible);

  // "lock": the feature on, the lock set, the item trade locked.
  requests_.push_back(fixtures::BodyWriter(2, 2).bytes(Scene::kLockWord).take());
  EXPECT_EQ(line.Exchange(requests_.back(), 3), fixtures::TradeLockBodies());

  // The server saw exactly these bodies.
  const Bodies want{fixtures::TradeAskRequest(world_.OtherId),
                    fixtures::TradeOfferRequest(100, {Scene::kOwnBoxSlot}),
                    fixtures::TradeAnswerRequest(2), fixtures::TradeAnswerRequest(1),
                    fixtures::BodyWriter(2, 2).bytes(Scene::kLockWord).take()};
  EXPECT_EQ(requests_, want);
  EXPECT_EQ(server_.Received(), want);
}

// The NPC id a 15/1 body adds.
uint32_t TradeDemoAddedNpc(const std::string& body) {
  if (body.size() < 10 || body.substr(0, 2) != std::string("\x0f\x01", 2)) return 0;
  return uint32_t(uint8_t(body[6])) | uint32_t(uint8_t(body[7])) << 8 |
         uint32_t(uint8_t(body[8])) << 16 | uint32_t(uint8_t(body[9])) << 24;
}

TEST_F(TradeDemo, PartnerTradePairedOfferedAndCompleted) {
  DemoLine line(server_);
  ASSERT_TRUE(line.Connected());
  // Ann's Mira, first in her list.
  TFollowNpc& mira = *net_.Player.Pets[Scene::kMiraSlot];
  mira.LookReady = 1;
  mira.CharId = fixtures::PartnerScene::kFollowerId;
  mira.ListOrder = 1;
  mira.StoreAttribute(attr::kLoyalty, 80);
  net_.Player.PetCount = 1;
  net_.Player.Gold = fixtures::ListFigures::Gold;

  // Ann asks Ben for a partner trade: the pairing opens the window.
  MouseMode = 10;
  partnerManage_.RequestTradeWith(PlayersArray[3].get());
  EXPECT_EQ(Carry(line, 1), Bodies{fixtures::PartnerTradePairedBody(world_)});
  EXPECT_TRUE(partnerMenu_->Visible);

  // Mira and 50 gold, OK: Ben's offer fills the other side.
  partnerMenu_->NextPartner();
  ASSERT_EQ(partnerMenu_->PartnerSlot, Scene::kMiraSlot);
  partnerMenu_->OwnGold->SetText("50");
  partnerMenu_->ConfirmOffer();
  EXPECT_EQ(Carry(line, 1), Bodies{fixtures::BenPartnerOfferBody()});
  EXPECT_TRUE(partnerMenu_->OfferReceived);
  EXPECT_EQ(partnerMenu_->OtherGold->Text, std::to_string(Scene::kBenPartnerGold));
  EXPECT_EQ(partnerMenu_->OtherFigure->GetAttribute(attr::kLevel), Scene::kBenPartnerLevel);
  EXPECT_EQ(partnerMenu_->OtherWorn[3]->ItemId, Scene::kBenPartnerSword);
  EXPECT_TRUE(partnerMenu_->OtherWorn[3]->Visible);

  // A cancel is taken silently; Trade completes: Mira leaves Ann's slot,
  // Lulu joins, the window hides, the gold is 9,000 - 50 + 200.
  partnerMenu_->Decision = 2;
  FConnect->Send(25, 12, 0);
  EXPECT_TRUE(Carry(line, 0).empty());
  partnerMenu_->AcceptTrade();
  const Bodies done = Carry(line, 4);
  EXPECT_EQ(done, fixtures::PartnerTradeCompleteBodies(world_, 50, Scene::kMiraSlot));
  ASSERT_EQ(done.size(), 4u);
  EXPECT_EQ(done[0], fixtures::BodyWriter(15, 2).u32(world_.AccountNumber).u8(1).take());
  EXPECT_EQ(TradeDemoAddedNpc(done[1]), Scene::kBenPartner);
  EXPECT_EQ(done[3], fixtures::BodyWriter(26, 4).u32(fixtures::ListFigures::Gold + 150).take());
  EXPECT_EQ(told_, std::vector<std::string>{"Trade complete/3000"});
  EXPECT_FALSE(partnerMenu_->Visible);
  EXPECT_EQ(partnerMenu_->PartnerSlot, 0);

  const Bodies want{fixtures::PartnerTradeAskRequest(world_.OtherId),
                    fixtures::PartnerTradeOfferRequest(50, Scene::kMiraSlot),
                    fixtures::PartnerTradeAnswerRequest(2), fixtures::PartnerTradeAnswerRequest(1)};
  EXPECT_EQ(requests_, want);
  EXPECT_EQ(server_.Received(), want);
  EXPECT_EQ(want[1], std::string("\x19\x0b\x32\x00\x00\x00\x01", 7));
}

// Offering no partner: nobody leaves, Lulu joins; a 25/11 of the wrong
// length and a 25/10 for someone else get no answer.
TEST_F(TradeDemo, PartnerTradeWithoutPartnerAndStrayRequests) {
  const Bodies none = fixtures::PartnerTradeCompleteBodies(world_, 0, 0);
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(TradeDemoAddedNpc(none[0]), Scene::kBenPartner);
  EXPECT_EQ(
      none[2],
      fixtures::BodyWriter(26, 4).u32(fixtures::ListFigures::Gold + Scene::kBenPartnerGold).take());

  DemoLine line(server_);
  ASSERT_TRUE(line.Connected());
  EXPECT_TRUE(line.Exchange(fixtures::PartnerTradeAskRequest(world_.OtherId + 1), 0).empty());
  EXPECT_TRUE(line.Exchange(fixtures::BodyWriter(25, 11).u32(5).take(), 0).empty());
  // Room for one answer more than is due: the strays' would come first.
  EXPECT_EQ(line.Exchange(fixtures::PartnerTradeAskRequest(world_.OtherId), 2),
            Bodies{fixtures::PartnerTradePairedBody(world_)});
}

}  // namespace
}  // namespace tradedemotest
