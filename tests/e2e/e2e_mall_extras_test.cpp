// The client as the program builds it, headless, against the demo server of
// --demo-mall-extras (fixtures/demo_mall_extras.h): the world entry, the
// server's rules played by requests written straight to the connection as
// the windows would send them (the egg's contents, foraging, feathers, the
// partner EXP cards, the gift, the piggy bank, the purse, the ticker's
// line), and the bag opened by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo_server_start.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "fixtures/demo_mall_extras.h"
#include "fixtures/expcard_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/feather_writers.h"
#include "fixtures/forage_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/piggy_writers.h"
#include "fixtures/ticker_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MallExtrasScene;
using fixtures::BodyWriter;

// The bodies the server sent after the first `from` of them, but the
// keep-alive echoes.
std::vector<std::string> MallExtrasAnsweredSince(const fixtures::FakeGameServer& server,
                                                 size_t from) {
  const std::vector<std::string> all = server.Answered();
  std::vector<std::string> since;
  for (size_t i = from; i < all.size(); ++i)
    if (!all[i].empty() && uint8_t(all[i][0]) != 201) since.push_back(all[i]);
  return since;
}

// The entry's last word: the partner table after both companions and the
// bag.
bool MallExtrasEntryArrived() {
  return LocalPlayer && LocalPlayer->PetSlotById(Scene::kMomo) != 0 &&
         LocalPlayer->Inventory[Scene::kSilverSlot].ItemId == Scene::kSilver &&
         LocalPlayer->PartnerTable[3][5] != 0;
}

std::string LocalLine(std::string_view word) {
  return BodyWriter(2, 2).bytes(word).take();
}

class E2eMallExtras : public e2e::InputClientFixture {
 protected:
  // Sends the request and runs frames until the server has answered it;
  // the answers are its first ones after the request.
  void Expect(fixtures::FakeGameServer& server, const std::string& request,
              const std::vector<std::string>& answers) {
    Settle(server);
    const size_t before = server.Answered().size();
    const size_t asked = server.Received().size();
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
    ASSERT_TRUE(Pump([&] { return server.Received().size() > asked; }))
        << e2e::FirstFailure(server);
    Settle(server);
    // Nothing more: a refused request is answered by nothing at all.
    EXPECT_EQ(MallExtrasAnsweredSince(server, before), answers) << fixtures::Hex(request);
  }
  void Settle(const fixtures::FakeGameServer& server) {
    size_t seen = server.Answered().size();
    for (int quiet = 0, frames = 0; quiet < 10 && frames < 300; ++frames) {
      Frame();
      const size_t now = server.Answered().size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
  }
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), MallExtrasEntryArrived, "the companions and the bag");
  }
};

TEST_F(E2eMallExtras, TheEntryBringsTheBagTheCompanionsAndThePoints) {
  const ServerChoice choice("", true, {.MallExtras = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const struct {
    uint8_t Slot;
    uint16_t Item;
    uint8_t Count;
  } bag[] = {{Scene::kEggSlot, Scene::kEgg, 1},
             {Scene::kDogboneSlot, Scene::kDogbone, 1},
             {Scene::kFeatherSlot, Scene::kFeather, Scene::kFeathers},
             {Scene::kCardSlot, Scene::kExpCard, Scene::kCards},
             {Scene::kGiftSlot, Scene::kGift, Scene::kGifts},
             {Scene::kPurseSlot, Scene::kPurse, 1},
             {Scene::kAppleSlot, Scene::kApple, Scene::kApples},
             {Scene::kStoneSlot, Scene::kBlueStone, Scene::kStones},
             {Scene::kSilverSlot, Scene::kSilver, Scene::kSilvers},
             {10, 0, 0}};
  for (const auto& b : bag) {
    EXPECT_EQ(LocalPlayer->Inventory[b.Slot].ItemId, b.Item) << int(b.Slot);
    EXPECT_EQ(LocalPlayer->Inventory[b.Slot].Count, b.Count) << int(b.Slot);
  }
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kPurseSlot].Content, Scene::kPurseSilver);
  // The sample tables know them: the egg by its contents word, the
  // companions with Momo's kind that forages.
  ASSERT_TRUE(ItemTable && NpcTable);
  EXPECT_NE(ItemTable->GetWord425(Scene::kEgg), 0);
  EXPECT_EQ(ItemTable->GetName(Scene::kBlessedItem), "Blessed Charm");
  EXPECT_EQ(NpcTable->GetKind(Scene::kMomo), 1);
  // Kiki follows her; both take gifts; the points and her level.
  EXPECT_EQ(LocalPlayer->PetSlotById(Scene::kKiki), Scene::kKikiSlot);
  EXPECT_EQ(LocalPlayer->PetSlotById(Scene::kMomo), Scene::kMomoSlot);
  EXPECT_EQ(LocalPlayer->CurrentPetId, Scene::kKiki);
  EXPECT_GT(LocalPlayer->PetTableValue(Scene::kKiki, 6), 0);
  EXPECT_GT(LocalPlayer->PetTableValue(Scene::kMomo, 6), 0);
  EXPECT_EQ(LocalPlayer->MallPoints, int32_t(Scene::kPoints));
  EXPECT_EQ(LocalPlayer->GetAttribute(40), Scene::kLevel);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtras, TheDemoServerAnswersTheMallExtrasRequests) {
  const ServerChoice choice("", true, {.MallExtras = true});
  const fixtures::DemoWorld world = fixtures::MallExtrasWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  fixtures::MallExtrasStage stage;

  // --- The egg's contents ---
  // The egg's id lists its twelve prizes; another item or a cut request
  // lists nothing.
  const std::vector<fixtures::EggEntry> prizes = fixtures::MallExtrasEggPrizes();
  ASSERT_EQ(prizes.size(), 12u);
  uint32_t chances = 0;
  for (const fixtures::EggEntry& p : prizes)
    chances += p.Chance;
  EXPECT_EQ(chances, 1000u);
  Expect(*server, BodyWriter(75, 10).u16(Scene::kEgg).take(), {fixtures::EggContentsBody(prizes)});
  Expect(*server, BodyWriter(75, 10).u16(Scene::kApple).take(), {});
  Expect(*server, BodyWriter(75, 10).u8(1).take(), {});
  EXPECT_EQ(fixtures::Hex(fixtures::EggContentsBody({{2'005, 3, 200, 0}, {1'011, 1, 25, 1}})),
            "4B 0A 02 D5 07 03 C8 00 00 F3 03 01 19 00 01");

  // --- Foraging ---
  const auto search = [](uint8_t dogbone, uint8_t pet, uint16_t item, uint8_t chosen,
                         uint8_t number) {
    return BodyWriter(23, 88).u8(dogbone).u8(pet).u16(item).u8(chosen).u8(number).take();
  };
  // Nothing is out: "back" and a cancel find no search; a slot without the
  // dogbone or no partner starts none.
  Expect(*server, LocalLine(Scene::kBackWord), {});
  Expect(*server, BodyWriter(23, 91).take(), {});
  Expect(*server, search(Scene::kAppleSlot, Scene::kMomoSlot, Scene::kApple, 2, 1), {});
  Expect(*server, search(Scene::kDogboneSlot, 0, Scene::kApple, 2, 1), {});
  // Momo goes for apples: the dogbone is locked; "back" brings two home.
  Expect(*server, search(Scene::kDogboneSlot, Scene::kMomoSlot, Scene::kApple, 2, 1),
         {fixtures::ForageLockBody(Scene::kDogboneSlot)});
  stage.Bag[Scene::kAppleSlot].Count = Scene::kApples + Scene::kFound;
  Expect(*server, LocalLine(Scene::kBackWord),
         {fixtures::ForageItemFoundBody(Scene::kApple, Scene::kFound),
          fixtures::MallExtrasBagBody(stage)});
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->Inventory[Scene::kAppleSlot].Count == Scene::kApples + Scene::kFound;
  }));
  EXPECT_EQ(fixtures::Hex(fixtures::ForageItemFoundBody(Scene::kApple, 2)), "17 92 D2 07 02");
  // Out again for the stones, then called back: the search ends, canceled.
  Expect(*server, search(Scene::kDogboneSlot, Scene::kMomoSlot, Scene::kBlueStone, 1, 2),
         {fixtures::ForageLockBody(Scene::kDogboneSlot)});
  Expect(*server, BodyWriter(23, 91).take(),
         {fixtures::ForageEndedBody(Scene::kDogboneSlot, Scene::kMomoSlot, 2)});
  Expect(*server, LocalLine(Scene::kBackWord), {});

  // --- Feathers ---
  const auto feather = [](uint8_t slot, uint32_t to, std::string_view typed) {
    const std::string text = std::string(typed) + "\r\n";
    return BodyWriter(23, 156).u8(slot).u32(to).u8(uint8_t(typed.size())).bytes(text).take();
  };
  // To a stranger: "Player is off"; from a slot without a feather: nothing.
  Expect(*server, feather(Scene::kFeatherSlot, 7'999, "abc"), {fixtures::FeatherRefusedBody(3)});
  Expect(*server, feather(Scene::kAppleSlot, world.OtherId, "abc"), {});
  // To Ben: sent to her, delivered to him (his light), one feather fewer.
  stage.Bag[Scene::kFeatherSlot].Count = Scene::kFeathers - 1;
  Expect(*server, feather(Scene::kFeatherSlot, world.OtherId, "abc"),
         {fixtures::FeatherSentBody(world.AccountNumber, world.OtherId, "abc\r\n"),
          fixtures::FeatherDeliveredBody(world.AccountNumber, world.OtherId, "abc\r\n"),
          fixtures::MallExtrasBagBody(stage)});
  EXPECT_EQ(fixtures::Hex(feather(Scene::kFeatherSlot, world.OtherId, "abc")),
            "17 9C 03 5A 1B 00 00 03 61 62 63 0D 0A");
  // "feather": Ben sends her one, her own light.
  Expect(*server, LocalLine(Scene::kFeatherWord),
         {fixtures::FeatherDeliveredBody(world.OtherId, world.AccountNumber,
                                         std::string(Scene::kBenFeatherText))});

  // --- Partner EXP cards ---
  // No partner shown (slot 0) or no card in the slot: nothing.
  Expect(*server, BodyWriter(23, 162).u8(Scene::kCardSlot).u8(0).take(), {});
  Expect(*server, BodyWriter(23, 162).u8(Scene::kGiftSlot).u8(Scene::kKikiSlot).take(), {});
  // One card on Kiki, then the rest of the stack on Momo, who gains a level.
  stage.Bag[Scene::kCardSlot].Count = Scene::kCards - 1;
  Expect(*server, BodyWriter(23, 162).u8(Scene::kCardSlot).u8(Scene::kKikiSlot).take(),
         {fixtures::ExpCardResultBody(2, Scene::kKiki, 0, Scene::kCardExp),
          fixtures::MallExtrasBagBody(stage)});
  stage.Bag.erase(Scene::kCardSlot);
  Expect(*server, BodyWriter(23, 173).u8(Scene::kCardSlot).u8(Scene::kMomoSlot).take(),
         {fixtures::ExpCardResultBody(2, Scene::kMomo, 1, 2 * Scene::kCardExp),
          fixtures::MallExtrasBagBody(stage)});
  ASSERT_TRUE(Pump([] { return LocalPlayer->Inventory[Scene::kCardSlot].ItemId == 0; }));
  Expect(*server, BodyWriter(23, 173).u8(Scene::kCardSlot).u8(Scene::kMomoSlot).take(), {});
  EXPECT_EQ(fixtures::Hex(fixtures::ExpCardResultBody(2, Scene::kKiki, 0, 10'000)),
            "58 1E 0C 02 E4 2E 00 10 27 00 00");

  // --- The partner gift ---
  // Given to Momo (target kind 1): one gift used; no partner, or not a
  // partner target: nothing.
  Expect(*server, BodyWriter(23, 15).u8(Scene::kGiftSlot).u8(1).u8(0).u8(0).take(), {});
  Expect(*server, BodyWriter(23, 15).u8(Scene::kGiftSlot).u8(0).u8(2).u8(0).take(), {});
  Expect(*server, BodyWriter(23, 15).u8(Scene::kGiftSlot).u8(1).u8(Scene::kMomoSlot).u8(0).take(),
         {BodyWriter(23, 9).u8(Scene::kGiftSlot).u8(1).take()});
  stage.Bag[Scene::kGiftSlot].Count = Scene::kGifts - 1;

  // --- The piggy bank ---
  const auto piggy = [](uint8_t action, uint32_t amount) {
    return BodyWriter(23, 133).u8(action).u8(1).u32(amount).take();
  };
  // Ten silver in, then 60 out in a stack of 50 and one of 10; nothing for
  // more than she carries, zero, or an unknown action.
  stage.Bag[Scene::kSilverSlot].Count = Scene::kSilvers - 10;
  Expect(*server, piggy(1, 10),
         {fixtures::PiggyBalanceBody(0, Scene::kPiggySilver + 10),
          fixtures::MallExtrasBagBody(stage)});
  Expect(*server, piggy(1, 31), {});
  Expect(*server, piggy(1, 0), {});
  Expect(*server, piggy(3, 5), {});
  // The 50 fill the first free slot (the cards'), the 10 join her stack.
  stage.Bag[Scene::kSilverSlot].Count = 40;
  stage.Bag[Scene::kCardSlot] = {Scene::kSilver, 50, 0};
  Expect(*server, piggy(2, 60),
         {fixtures::PiggyBalanceBody(0, Scene::kPiggySilver - 50),
          fixtures::MallExtrasBagBody(stage)});
  EXPECT_EQ(fixtures::Hex(fixtures::PiggyBalanceBody(0, 1'200)), "17 F0 00 B0 04 00 00");

  // --- The purse ---
  const auto purse = [](uint8_t action, uint32_t amount) {
    return BodyWriter(23, 140).u8(action).u8(Scene::kPurseSlot).u32(amount).take();
  };
  // Twenty in (from the first stack), then one more than it holds asked
  // back: nothing; 20 back into the first stack with room.
  stage.Bag[Scene::kCardSlot].Count = 30;
  stage.Bag[Scene::kPurseSlot].Content = Scene::kPurseSilver + 20;
  Expect(*server, purse(3, 20), {fixtures::MallExtrasBagBody(stage)});
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->Inventory[Scene::kPurseSlot].Content == Scene::kPurseSilver + 20;
  }));
  Expect(*server, purse(2, Scene::kPurseSilver + 21), {});
  stage.Bag[Scene::kCardSlot].Count = 50;
  stage.Bag[Scene::kPurseSlot].Content = Scene::kPurseSilver;
  Expect(*server, purse(2, 20), {fixtures::MallExtrasBagBody(stage)});
  // A dragged stack: 30 coins of her stack go in.
  stage.Bag[Scene::kSilverSlot].Count = 10;
  stage.Bag[Scene::kPurseSlot].Content = Scene::kPurseSilver + 30;
  Expect(*server,
         BodyWriter(23, 140).u8(1).u8(Scene::kPurseSlot).u8(Scene::kSilverSlot).u16(30).take(),
         {fixtures::MallExtrasBagBody(stage)});

  // --- The ticker ---
  Expect(*server, LocalLine(Scene::kNewsWord), {fixtures::BlessingAnnouncementBody("Ben")});
  EXPECT_EQ(fixtures::Hex(fixtures::BlessingAnnouncementBody("Ben")), "58 68 42 65 6E");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand: the bag opened with Ctrl+I shows the demo's items; the egg's
// right click asks its contents; "news" said in the chat is answered.
class E2eMallExtrasByHand : public E2eMallExtras {
 protected:
  // The scene's random touches the same on every run.
  E2eMallExtrasByHand() { platform::SetRng(&rng_); }
  ~E2eMallExtrasByHand() override { platform::SetRng(nullptr); }
  bool Say(std::string_view word) {
    return Run(
        "2 click 250 586\n4 text " + std::string(word) + "\n5 key 13\n", nullptr,
        [] { return true; }, 10);
  }
  void Still(int frames) {
    Play("2 move 790 590\n");
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eMallExtrasByHand, TheBagHoldsTheDemosItemsTheEggAsksItsContentsAndNewsIsAnswered) {
  const ServerChoice choice("", true, {.MallExtras = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;

  // The balance's notice goes after its seconds.
  session_.Clock().Advance(3'500);
  ASSERT_TRUE(Pump([] { return !TimedMsgBox || !TimedMsgBox->Visible; }));
  ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return EquipForm->Visible; }));
  for (const uint8_t slot : {Scene::kEggSlot, Scene::kDogboneSlot, Scene::kFeatherSlot,
                             Scene::kCardSlot, Scene::kGiftSlot, Scene::kPurseSlot})
    EXPECT_TRUE(EquipForm->Icons[slot] && EquipForm->Icons[slot]->Visible) << int(slot);
  Still(20);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/mall_extras_bag.png", ShownFrame(), 800, 600),
            "");

  // The egg's item menu (a right click) asks what it holds, and the server
  // lists the prizes.
  ASSERT_TRUE(
      Run("2 rclick " + e2e::Centre(*EquipForm->Icons[Scene::kEggSlot]) + "\n4 move 700 100\n",
          nullptr, [&] { return !e2e::Requests(*server, 75, 10).empty(); }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 75, 10),
            std::vector<std::string>{BodyWriter(75, 10).u16(Scene::kEgg).take()});
  ASSERT_TRUE(Pump([&] {
    const std::vector<std::string> sent = server->Answered();
    return std::find(sent.begin(), sent.end(),
                     fixtures::EggContentsBody(fixtures::MallExtrasEggPrizes())) != sent.end();
  }));

  // Joins after the merge, each played by hand from this bag:
  // - the egg's contents window opens on that answer (golden frame);
  // - the dogbone's double click opens the forage window; apples dropped on
  //   slot 1, OK: 23/88 checked, "back" (Say) brings 23/146, the forage
  //   file rewritten;
  // - the feather's double click, Ben picked, "abc" typed, OK: 23/156
  //   checked, the light drawn for 10 s of the fake clock;
  // - Kiki's page (NextButton), the card's double click: 23/162 and the
  //   88/30 sub-code 12 line; the card's right click, the stack button:
  //   23/173;
  // - the gift's double click, Momo's line, OK: 23/15;
  // - the purse's double click, an amount typed, deposit: 23/140;
  // - the ticker draws the line of "news" below.

  // "news" said in the local chat brings the blessing line.
  ASSERT_TRUE(Say(Scene::kNewsWord));
  ASSERT_TRUE(Pump([&] {
    const std::vector<std::string> sent = server->Answered();
    return std::find(sent.begin(), sent.end(), fixtures::BlessingAnnouncementBody("Ben")) !=
           sent.end();
  })) << e2e::FirstFailure(*server);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
