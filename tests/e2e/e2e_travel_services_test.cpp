// The client as the program builds it, headless, against the demo server of
// --demo-travel-services (fixtures/demo_travel_services.h), played by
// requests written straight to the connection as the travel windows would
// send them: the guide book's jumps and its other way, an express delivery
// to Ben that arrives, one stopped and one to a stranger, the charm magnet
// both ways and a gift card opened and exchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/trade/express_form.h"
#include "features/trade/gift_exchange_form.h"
#include "features/travel/first_book_form.h"
#include "features/travel/magnet_form.h"
#include "features/travel/sight_see_form.h"
#include "fixtures/demo_travel_services.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/gift_card_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "world/world_players.h"

namespace {

using Scene = fixtures::TravelServicesScene;
using fixtures::BodyWriter;

// The entry's Ben wears his magnet; Mira stands in the partner list.
bool TravelEntryArrived() {
  const TWorldPlayer* ben =
      WHumManage ? WHumManage->WorldPlayerById(fixtures::TravelServicesWorld().OtherId) : nullptr;
  return LocalPlayer && ben && ben->Equip[6].ItemId == Scene::kMagnet &&
         LocalPlayer->PetSlotById(fixtures::TravelCourierId()) != 0;
}

std::string LocalLine(std::string_view word) {
  return BodyWriter(2, 2).bytes(word).take();
}

class E2eTravelServices : public e2e::InputClientFixture {
 protected:
  // A request's answers come first; what the client's windows ask on their
  // own may follow.
  void Expect(fixtures::FakeGameServer& server, const std::string& request,
              const std::vector<std::string>& answers) {
    ExpectAnswers(server, request, answers, true);
  }
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), TravelEntryArrived, "Ben's magnet and Mira");
  }
};

TEST_F(E2eTravelServices, TheEntryBringsTheBagThePartnerAndTheGiftTable) {
  const ServerChoice choice("", true, {.TravelServices = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_EQ(LocalPlayer->MapNo, Scene::kMap);
  // Her bag as the story tells it, the second magnet worn (the slot empty).
  const struct {
    uint8_t Slot;
    uint16_t Item;
    uint8_t Count;
  } bag[] = {{Scene::kBookSlot, Scene::kGuideBook, 1},   {Scene::kAppleSlot, Scene::kApple, 5},
             {Scene::kStoneSlot, Scene::kBlueStone, 12}, {Scene::kMagnetSlot, Scene::kMagnet, 1},
             {Scene::kCardSlot, Scene::kGiftCard, 2},    {Scene::kWornMagnetSlot, 0, 0}};
  for (const auto& b : bag) {
    EXPECT_EQ(LocalPlayer->Inventory[b.Slot].ItemId, b.Item) << int(b.Slot);
    if (b.Item) {
      EXPECT_EQ(LocalPlayer->Inventory[b.Slot].Count, b.Count) << int(b.Slot);
    }
  }
  EXPECT_EQ(LocalPlayer->EquipLooks[6].ItemId, Scene::kMagnet);
  // Both sides pass the magnet's level of 50.
  EXPECT_GE(LocalPlayer->GetAttribute(40), 50);
  const TWorldPlayer* ben = WHumManage->WorldPlayerByName("Ben");
  ASSERT_TRUE(ben);
  EXPECT_EQ(ben->Look[kLookLevel], Scene::kBenLevel);
  // The gift table, byte-exact: one card, its revision, five gifts.
  EXPECT_EQ(fixtures::Hex(fixtures::TravelGiftRevisionsBody()), "17 6C 01 01 00 8D 87 03");
  EXPECT_EQ(fixtures::Hex(fixtures::TravelGiftDetailsBody()),
            "17 6C 02 01 00 8D 87 03 05 D5 07 03 D4 07 02 D1 07 05 D2 07 0A D3 07 14");
  const std::vector<std::string> answered = server->Answered();
  EXPECT_NE(std::find(answered.begin(), answered.end(), fixtures::TravelGiftDetailsBody()),
            answered.end());
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eTravelServices, TheDemoServerAnswersTheTravelRequests) {
  const ServerChoice choice("", true, {.TravelServices = true});
  const fixtures::DemoWorld world = fixtures::TravelServicesWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;

  // --- The guide book ---
  // A jump with the book's slot takes her to the coast, the next one home;
  // a slot without the book, map 0 or map 43 take her nowhere.
  Expect(*server, BodyWriter(23, 134).u8(Scene::kAppleSlot).u8(3).take(), {});
  Expect(*server, BodyWriter(23, 134).u8(Scene::kBookSlot).u8(0).take(), {});
  Expect(*server, BodyWriter(23, 137).u8(43).take(), {});
  Expect(*server, BodyWriter(23, 134).u8(Scene::kBookSlot).u8(3).take(),
         {fixtures::MapsArrivalBody(world, fixtures::MapsScene::kWorld, Scene::kCoastX,
                                    Scene::kCoastY)});
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == fixtures::MapsScene::kWorld; }))
      << e2e::FirstFailure(*server);
  Expect(*server, BodyWriter(23, 137).u8(42).take(),
         {fixtures::MapsArrivalBody(world, Scene::kMap, Scene::kX, Scene::kY),
          fixtures::TravelBenBody(world)});
  // Ben stands in the market again.
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kMap && TravelEntryArrived(); }))
      << e2e::FirstFailure(*server);
  // The other way is told; the server opens the book on "book".
  Expect(*server, BodyWriter(23, 129).u8(7).take(), {fixtures::GuideLeaveLineBody(7)});
  EXPECT_EQ(fixtures::GuideLeaveLineBody(7),
            BodyWriter(2, 12).bytes("A guide waits at the gate to map 7 for you.").take());
  Expect(*server, LocalLine(Scene::kBookWord), {BodyWriter(23, 236).take()});

  // --- Express delivery ---
  const uint32_t mira = fixtures::TravelCourierId();
  const auto deliver = [&](uint32_t receiver, std::vector<std::pair<uint8_t, uint8_t>> items) {
    BodyWriter body(25, 20);
    body.u32(mira).u32(receiver);
    for (const auto& [slot, count] : items)
      body.u8(slot).u8(count);
    return body.take();
  };
  const std::vector<std::pair<uint8_t, uint8_t>> both{{Scene::kAppleSlot, Scene::kApples},
                                                      {Scene::kStoneSlot, Scene::kStones}};
  // To a stranger, or with a count the slot does not hold: released (3).
  Expect(*server, deliver(7'999, both), {fixtures::DeliveryStateBody(3)});
  Expect(*server, deliver(world.OtherId, {{Scene::kAppleSlot, 4}}),
         {fixtures::DeliveryStateBody(3)});
  // Started (1), then stopped by 25/21 (2): the items stay; a second stop
  // finds nothing running.
  Expect(*server, deliver(world.OtherId, both), {fixtures::DeliveryStateBody(1)});
  ASSERT_TRUE(Pump([] { return EquipForm && EquipForm->Delivering == 1; }));
  Expect(*server, deliver(world.OtherId, both), {});
  Expect(*server, BodyWriter(25, 21).take(), {fixtures::DeliveryStateBody(2)});
  ASSERT_TRUE(Pump([] { return EquipForm->Delivering == 0; }));
  Expect(*server, BodyWriter(25, 21).take(), {});
  Expect(*server, LocalLine(Scene::kArriveWord), {});
  // Started again, "arrive" delivers: the two slots leave her bag and Ben
  // thanks her.
  Expect(*server, deliver(world.OtherId, both), {fixtures::DeliveryStateBody(1)});
  fixtures::TravelServicesStage after;
  after.Bag.erase(Scene::kAppleSlot);
  after.Bag.erase(Scene::kStoneSlot);
  Expect(*server, LocalLine(Scene::kArriveWord),
         {fixtures::DeliveryStateBody(2), fixtures::TravelBagBody(after),
          BodyWriter(2, 2).u32(world.OtherId).bytes(Scene::kBenThanks).take()});
  ASSERT_TRUE(Pump([] {
    return EquipForm->Delivering == 0 && LocalPlayer->Inventory[Scene::kAppleSlot].ItemId == 0 &&
           LocalPlayer->Inventory[Scene::kStoneSlot].ItemId == 0;
  }));
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kBookSlot].ItemId, Scene::kGuideBook);
  EXPECT_EQ(fixtures::Hex(fixtures::DeliveryStateBody(1)), "19 14 1C 37 00 00 01");

  // --- The charm magnet ---
  // Pulling Ben: in use, "Delivered", and he walks over; anyone else is
  // not online.
  const std::string pullBen =
      BodyWriter(23, 90).u8(1).u8(Scene::kMagnetSlot).u32(world.OtherId).take();
  Expect(*server, pullBen,
         {fixtures::MagnetUnderWayBody(world.OtherId, Scene::kMagnetSlot),
          fixtures::MagnetResultBody(20),
          BodyWriter(6, 1)
              .u32(world.OtherId)
              .u8(3)
              .u16(Scene::kX + Scene::kBenOffsetX)
              .u16(Scene::kY)
              .take()});
  Expect(*server, BodyWriter(23, 90).u8(1).u8(Scene::kMagnetSlot).u32(7'999).take(),
         {fixtures::MagnetResultBody(17)});
  // Ben's pull on her, and her answers: accept, refuse, a reason, the
  // timeout; an unknown argument and a cut body are not answered.
  Expect(*server, LocalLine(Scene::kMagnetWord), {fixtures::MagnetAskBody(world.OtherId)});
  EXPECT_EQ(fixtures::Hex(fixtures::MagnetAskBody(world.OtherId)), "17 50 01 5A 1B 00 00");
  const struct {
    std::string Answer;
    uint8_t Result;
  } answers[] = {{BodyWriter(23, 90).u8(2).take(), 20},
                 {BodyWriter(23, 90).u8(3).take(), 0},
                 {BodyWriter(23, 90).u8(4).u8(12).take(), 12},
                 {BodyWriter(23, 90).u8(4).u8(18).take(), 19}};
  for (const auto& a : answers)
    Expect(*server, a.Answer, {fixtures::MagnetResultBody(a.Result)});
  Expect(*server, BodyWriter(23, 90).u8(5).take(), {});
  Expect(*server, BodyWriter(23, 90).u8(4).take(), {});

  // --- Sightseeing ---
  // "outing" offers it with Kiki; Ben tells the place she picked, or that
  // she stays home.
  Expect(*server, LocalLine(Scene::kOutingWord), {fixtures::SightSeeOfferBody()});
  EXPECT_EQ(fixtures::Hex(fixtures::SightSeeOfferBody()), "57 01 01 E4 2E");
  Expect(*server, BodyWriter(87, 1).u8(3).take(), {fixtures::SightSeeLineBody(3)});
  Expect(*server, BodyWriter(87, 1).u8(0).take(), {fixtures::SightSeeLineBody(0)});
  Expect(*server, BodyWriter(87, 1).take(), {});

  // --- Gift cards ---
  // Opening with an outdated revision brings the details first; with the
  // current one only the window; another slot or card opens nothing.
  const auto open = [](uint8_t slot, uint16_t card, uint8_t revision) {
    return fixtures::GiftOpenRequest(slot, card, revision);
  };
  Expect(*server, open(Scene::kCardSlot, Scene::kGiftCard, 0),
         {fixtures::TravelGiftDetailsBody(), fixtures::GiftOpenBody(Scene::kCardSlot)});
  Expect(*server, open(Scene::kCardSlot, Scene::kGiftCard, Scene::kRevision),
         {fixtures::GiftOpenBody(Scene::kCardSlot)});
  Expect(*server, open(Scene::kBookSlot, Scene::kGiftCard, Scene::kRevision), {});
  // An exchange names the card's slot, one exchange, the gift and its item:
  // a wrong item or gift 6 is refused; gift 2 (tea) lands in the first free
  // slot, one card fewer.
  const auto exchange = [](uint8_t gift, uint16_t item) {
    return fixtures::GiftExchangeRequest(Scene::kCardSlot, gift, item);
  };
  Expect(*server, exchange(2, Scene::kGifts[0].Item), {});
  Expect(*server, exchange(6, Scene::kGifts[0].Item), {});
  fixtures::TravelServicesStage exchanged = after;
  exchanged.Bag[Scene::kCardSlot].second = Scene::kCards - 1;
  exchanged.Bag[Scene::kAppleSlot] = {Scene::kGifts[1].Item, Scene::kGifts[1].Count};
  Expect(
      *server, exchange(2, Scene::kGifts[1].Item),
      {fixtures::GiftResultBody(Scene::kGiftCard, 1, Scene::kGifts[1].Item, Scene::kGifts[1].Count),
       fixtures::TravelBagBody(exchanged)});
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->Inventory[Scene::kAppleSlot].ItemId == Scene::kGifts[1].Item &&
           LocalPlayer->Inventory[Scene::kCardSlot].Count == Scene::kCards - 1;
  }));
  EXPECT_EQ(fixtures::Hex(fixtures::GiftResultBody(Scene::kGiftCard, 1, 2004, 2)),
            "17 6C 03 8D 87 01 D4 07 02");
  // The last card goes too; then there is none to exchange.
  exchanged.Bag.erase(Scene::kCardSlot);
  exchanged.Bag[Scene::kStoneSlot] = {Scene::kGifts[4].Item, Scene::kGifts[4].Count};
  Expect(
      *server, exchange(5, Scene::kGifts[4].Item),
      {fixtures::GiftResultBody(Scene::kGiftCard, 1, Scene::kGifts[4].Item, Scene::kGifts[4].Count),
       fixtures::TravelBagBody(exchanged)});
  Expect(*server, exchange(5, Scene::kGifts[4].Item), {});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand: the words said in the local chat bring the server's book and
// Ben's pull; the book pages on with its arrow and closes with its button;
// opened from the bag, it jumps to the coast; the pull's question left
// unanswered answers itself after ten seconds. Mira's express button opens the delivery window,
// where two clicked bag items and the typed name go to Ben; the card's double click opens its
// gifts, and the tea ticked and confirmed comes in exchange; the outing's
// third place answers the offer.
class E2eTravelServicesByHand : public E2eTravelServices {
 protected:
  // The scene's random touches the same on every run.
  E2eTravelServicesByHand() { platform::SetRng(&rng_); }
  ~E2eTravelServicesByHand() override { platform::SetRng(nullptr); }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  bool Say(std::string_view word) {
    return Run(
        "2 click 250 586\n4 text " + std::string(word) + "\n5 key 13\n", nullptr,
        [] { return true; }, 10);
  }
  bool DoubleClick(const TFq_GrBasic& control, const std::function<bool()>& done) {
    const std::string at = e2e::Centre(control);
    return Run("2 move " + at + "\n3 dblclick " + at + "\n5 move 700 100\n", nullptr, done);
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eTravelServicesByHand, TheBookPagesOnAndAnUnansweredPullAnswersItself) {
  const ServerChoice choice("", true, {.TravelServices = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;

  // The server's word opens the book on its first page, the interface hidden.
  ASSERT_TRUE(Say(Scene::kBookWord));
  ASSERT_TRUE(Pump([] { return FirstBookForm && FirstBookForm->Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(FirstBookForm->Page, 1);
  EXPECT_EQ(LocalPlayer->GuideBookOpen, 1);
  EXPECT_FALSE(FirstBookForm->BackButton->Visible);
  ASSERT_TRUE(Click(*FirstBookForm->ForwardButton, [] { return FirstBookForm->Page == 2; }));
  Play("2 move 790 590\n");
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/travel_guide_book.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Click(*FirstBookForm->CloseButton, [] { return !FirstBookForm->Visible; }));
  EXPECT_EQ(LocalPlayer->GuideBookOpen, 0);

  // Opened from her bag, the book jumps for the item: its slot and the right
  // page's map go out, and she lands on the coast.
  ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return EquipForm->Visible; }));
  ASSERT_TRUE(
      DoubleClick(*EquipForm->Icons[Scene::kBookSlot], [] { return FirstBookForm->Visible; }));
  ASSERT_TRUE(Click(*FirstBookForm->JumpRightButton, [] {
    return LocalPlayer->MapNo == fixtures::MapsScene::kWorld;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 23, 134),
            std::vector<std::string>{BodyWriter(23, 134).u8(Scene::kBookSlot).u8(2).take()});
  EXPECT_FALSE(FirstBookForm->Visible);

  // Ben pulls her: the question waits ten seconds of the clock, then the
  // client answers "no response" (4, 18) by itself and the box goes.
  ASSERT_TRUE(Say(Scene::kMagnetWord));
  ASSERT_TRUE(Pump([] { return MsgBox4 && MsgBox4->Visible; })) << e2e::FirstFailure(*server);
  EXPECT_NE(MsgBox4->Text.find("Ben"), std::string::npos);
  // Its full-width words are drawn, not left as gaps, once the box has
  // opened.
  int frames = 0;
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return ++frames > 10; }, 30));
  for (const char* words : {"\xA8\xCF\xA5\xCE", "\xB1\xB5\xA8\xFC"})
    EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), MsgBox4->AbsoluteRect(), words), "");
  EXPECT_TRUE(e2e::Requests(*server, 23, 90).empty());
  session_.Clock().Advance(10'500);
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*server, 23, 90).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 23, 90),
            std::vector<std::string>{BodyWriter(23, 90).u8(4).u8(18).take()});
  ASSERT_TRUE(Pump([] { return !MsgBox4->Visible; }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// Ben stands at her left; the magnet used on him from her bag ("Use
// Magnet", his name, OK) pulls him over to her right, where his name is then
// drawn.
TEST_F(E2eTravelServicesByHand, TheMagnetPullsBenOverToHerOtherSide) {
  const ServerChoice choice("", true, {.TravelServices = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(EquipForm && InfoMsgBox && MagnetForm);
  Still(10);
  const int32_t x = LocalPlayer->ScreenX, y = LocalPlayer->ScreenY;
  const TRect left{x - 120, y - 140, x - 5, y + 10}, right{x + 5, y - 140, x + 120, y + 10};
  ASSERT_EQ(e2e::FindDrawnText(ShownFrame(), left, "Ben"), "");
  EXPECT_NE(e2e::FindDrawnText(ShownFrame(), right, "Ben"), "");

  ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return EquipForm->Visible; }));
  ASSERT_TRUE(DoubleClick(*EquipForm->Icons[Scene::kMagnetSlot], [] {
    return InfoMsgBox->Visible && InfoMsgBox->ChoiceList && InfoMsgBox->ChoiceList->Visible &&
           InfoMsgBox->ChoiceList->Count() == 2;
  }));
  const TRect choices = InfoMsgBox->ChoiceList->AbsoluteRect();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(
                      choices.Left + 20, choices.Top + InfoMsgBox->ChoiceList->LineHeight / 2)),
                  nullptr, [] { return MagnetForm->Visible; }))
      << "\"Use Magnet\" took no click";
  ASSERT_TRUE(Click(*MagnetForm->NameEditor, [] { return true; }));
  Play("2 text Ben\n");
  ASSERT_TRUE(Click(*MagnetForm->OkButton, [&] { return !e2e::Requests(*server, 23, 90).empty(); }))
      << e2e::FirstFailure(*server);
  if (EquipForm->Visible) {
    ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
                    [] { return !EquipForm->Visible; }));
  }
  Still(30);
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), right, "Ben"), "") << "Ben was not pulled over";
  EXPECT_NE(e2e::FindDrawnText(ShownFrame(), left, "Ben"), "");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eTravelServicesByHand, MiraCarriesTwoItemsToBenAndTheCardBecomesTea) {
  const ServerChoice choice("", true, {.TravelServices = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;

  // The bag (Ctrl+I), Mira's page, her express button.
  ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return EquipForm->Visible; }));
  ASSERT_TRUE(Click(*EquipForm->NextButton, [] { return EquipForm->Member != LocalPlayer; }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return EquipForm->ExpressButton->Visible; }, 10));
  ASSERT_TRUE(Click(*EquipForm->ExpressButton, [] { return ExpressForm && ExpressForm->Visible; }));
  EXPECT_EQ(ExpressForm->Courier->CharId, fixtures::TravelCourierId());
  // The worn magnet's notice goes after its three seconds.
  session_.Clock().Advance(3'500);
  ASSERT_TRUE(Pump([] { return !TimedMsgBox->Visible; }));

  // The apples and the stones clicked in its bag take the first two places.
  ASSERT_TRUE(Click(*ExpressForm->Icons[Scene::kAppleSlot],
                    [] { return ExpressForm->DeliverySlots[1] == Scene::kAppleSlot; }));
  ASSERT_TRUE(Click(*ExpressForm->Icons[Scene::kStoneSlot],
                    [] { return ExpressForm->DeliverySlots[2] == Scene::kStoneSlot; }));
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*ExpressForm->ReceiverEdit) + "\n3 text Ben\n", nullptr,
                  [] { return ExpressForm->ReceiverEdit->Text == "Ben"; }));
  Still(20);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/travel_express.png", ShownFrame(), 800, 600),
            "");

  // Send: the server starts the delivery, the two items marked as carried.
  const TFq_GrBasic* send = nullptr;
  for (const TFq_GrBasic* child : ExpressForm->Children)
    if (child && child->PictureName == "Btn_SendOut_1") send = child;
  ASSERT_TRUE(send);
  ASSERT_TRUE(Click(*send, [] { return EquipForm->Delivering == 1; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 25, 20),
            std::vector<std::string>{BodyWriter(25, 20)
                                         .u32(fixtures::TravelCourierId())
                                         .u32(fixtures::TravelServicesWorld().OtherId)
                                         .u8(Scene::kAppleSlot)
                                         .u8(Scene::kApples)
                                         .u8(Scene::kStoneSlot)
                                         .u8(Scene::kStones)
                                         .take()});
  // Mira arrives: both slots leave the bag and the delivery ends.
  ASSERT_TRUE(Say(Scene::kArriveWord));
  ASSERT_TRUE(Pump([] {
    return EquipForm->Delivering == 0 && LocalPlayer->Inventory[Scene::kAppleSlot].ItemId == 0 &&
           LocalPlayer->Inventory[Scene::kStoneSlot].ItemId == 0;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(ExpressForm->DeliverySlots[1], 0);
  const TFq_GrBasic* close = nullptr;
  for (const TFq_GrBasic* child : ExpressForm->Children)
    if (child && child->PictureName == "Btn_Close_1") close = child;
  ASSERT_TRUE(close);
  ASSERT_TRUE(Click(*close, [] { return !ExpressForm->Visible; }));

  // Back on her own page, the card's double click opens its gifts at once:
  // the entry brought them.
  ASSERT_TRUE(Click(*EquipForm->PreviousButton, [] { return EquipForm->Member == LocalPlayer; }));
  ASSERT_TRUE(DoubleClick(*EquipForm->Icons[Scene::kCardSlot], [] {
    return GiftExchangeCardForm && GiftExchangeCardForm->Visible;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(GiftExchangeCardForm->CardSlot, Scene::kCardSlot);
  // The press of the double click raised the bag again over the gifts: the
  // bag goes away (Ctrl+I).
  ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return !EquipForm->Visible; }));
  ASSERT_TRUE(Click(*GiftExchangeCardForm->ChoiceChecks[2],
                    [] { return GiftExchangeCardForm->Choice == 2; }));
  Still(20);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/travel_gift_card.png", ShownFrame(), 800, 600),
            "");
  // Exchange asks first; OK sends it, and the tea lands in the first free
  // slot, one card fewer.
  ASSERT_TRUE(
      Click(*GiftExchangeCardForm->ExchangeButton, [] { return MsgBox4 && MsgBox4->Visible; }));
  ASSERT_TRUE(Click(*MsgBox4->OkButton, [] {
    return LocalPlayer->Inventory[Scene::kAppleSlot].ItemId == Scene::kGifts[1].Item &&
           LocalPlayer->Inventory[Scene::kCardSlot].Count == Scene::kCards - 1;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 23, 190), std::vector<std::string>{fixtures::GiftExchangeRequest(
                                                 Scene::kCardSlot, 2, Scene::kGifts[1].Item)});

  // The outing: the offer covers the screen; the third place answers it.
  ASSERT_TRUE(Say(Scene::kOutingWord));
  ASSERT_TRUE(Pump([] { return SightSeeForm && SightSeeForm->Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(SightSeeForm->CompanionId, Scene::kOutingCompanion);
  Still(10);
  // Her six values of the companion table stand beside their bars, in the
  // 12-pixel type, white and outlined.
  for (size_t i = 0; i < Scene::kOutingValues.size(); ++i) {
    const int32_t y = TSightSeeForm::kValueRows[i];
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{TSightSeeForm::kValueX - 2, y - 6, 800, y + 4},
                               std::to_string(Scene::kOutingValues[i]), 0xFFFFFF, 2, 0, 12))
        << "place " << i + 1;
  }
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/travel_outing.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Click(*SightSeeForm->PlaceButtons[3], [] { return !SightSeeForm->Visible; }));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*server, 87, 1).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 87, 1),
            std::vector<std::string>{BodyWriter(87, 1).u8(3).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
