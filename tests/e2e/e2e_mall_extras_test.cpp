// The client as the program builds it, headless, against the demo server of
// --demo-mall-extras (fixtures/demo_mall_extras.h): the world entry, the
// server's rules played by requests written straight to the connection as
// the windows would send them (the egg's contents, foraging, feathers, the
// partner EXP cards, the gift, the piggy bank, the purse, the ticker's
// line), and the same windows played by hand from the bag: clicks, drags
// and typed text, with what they draw checked on the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/exp_card_form.h"
#include "features/mall/forage_form.h"
#include "features/mall/god_feather_form.h"
#include "features/mall/pet_gift_form.h"
#include "features/mall/piggy_form.h"
#include "features/mall/shop_sys_msg_form.h"
#include "fixtures/demo_mall_extras.h"
#include "fixtures/expcard_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/feather_writers.h"
#include "fixtures/forage_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/piggy_writers.h"
#include "fixtures/ticker_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "panels/emotion_form.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MallExtrasScene;
using fixtures::BodyWriter;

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
  // Exactly the answers: a refused request is answered by nothing at all.
  void Expect(fixtures::FakeGameServer& server, const std::string& request,
              const std::vector<std::string>& answers) {
    ExpectAnswers(server, request, answers);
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
  EXPECT_EQ(ItemTable->GetName(Scene::kBlessedItem), "Lucky Charm");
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

// By hand: the bag opened with Ctrl+I shows the demo's items, and each
// window is played from it with clicks, drags and typed text.
class E2eMallExtrasByHand : public E2eMallExtras {
 protected:
  // The scene's random touches the same on every run.
  E2eMallExtrasByHand() { platform::SetRng(&rng_); }
  ~E2eMallExtrasByHand() override { platform::SetRng(nullptr); }

  // The world entered, the balance's notice gone, the bag open.
  fixtures::FakeGameServer* EnterWithBagOpen() {
    fixtures::FakeGameServer* server = Enter(choice_);
    if (!server) return nullptr;
    session_.Clock().Advance(3'500);
    if (!Pump([] { return !TimedMsgBox || !TimedMsgBox->Visible; })) return nullptr;
    if (!Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
             [] { return EquipForm->Visible; }))
      return nullptr;
    return server;
  }
  bool Say(std::string_view word) {
    return Run(
        "2 click 250 586\n4 text " + std::string(word) + "\n5 key 13\n", nullptr,
        [] { return true; }, 10);
  }
  bool Click(const TFq_GrBasic& control) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, [] { return true; });
  }
  bool DoubleClick(const TFq_GrBasic& control) {
    const std::string at = e2e::Centre(control);
    return Run("2 move " + at + "\n3 dblclick " + at + "\n5 move 700 560\n", nullptr,
               [] { return true; });
  }
  TWk_EquipImage& Icon(uint8_t slot) { return *EquipForm->Icons[slot]; }
  // Frames until the server has sent `body`.
  bool Answered(const fixtures::FakeGameServer& server, const std::string& body) {
    return Pump([&] {
      const std::vector<std::string> sent = server.Answered();
      return std::find(sent.begin(), sent.end(), body) != sent.end();
    });
  }
  bool TimedText(const std::string& text) {
    return Pump([&] { return TimedMsgBox && TimedMsgBox->Visible && TimedMsgBox->Text == text; });
  }
  // The pixels of a screen rectangle of the last frame, row by row.
  std::vector<uint16_t> PixelsIn(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, 600); ++y)
      for (int32_t x = std::max(left, 0); x < std::min(right, 800); ++x)
        out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  }
  platform::ScriptedRng rng_;
  const ServerChoice choice_{"", true, {.MallExtras = true}};
};

TEST_F(E2eMallExtrasByHand, TheBagHoldsTheDemosItemsAndTheEggShowsItsContents) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  for (const uint8_t slot : {Scene::kEggSlot, Scene::kDogboneSlot, Scene::kFeatherSlot,
                             Scene::kCardSlot, Scene::kGiftSlot, Scene::kPurseSlot})
    EXPECT_TRUE(EquipForm->Icons[slot] && EquipForm->Icons[slot]->Visible) << int(slot);
  Still(20);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/mall_extras_bag.png", ShownFrame(), 800, 600),
            "");

  // The egg's item menu (a right click) asks what it holds; the server's
  // list opens the contents window.
  ASSERT_TRUE(Run("2 rclick " + e2e::Centre(Icon(Scene::kEggSlot)) + "\n4 move 700 100\n", nullptr,
                  [&] { return !e2e::Requests(*server, 75, 10).empty(); }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 75, 10),
            std::vector<std::string>{BodyWriter(75, 10).u16(Scene::kEgg).take()});
  ASSERT_TRUE(Answered(*server, fixtures::EggContentsBody(fixtures::MallExtrasEggPrizes())));
  ASSERT_TRUE(Pump([] { return EggInfoForm && EggInfoForm->Visible; }));
  EXPECT_EQ(EggInfoForm->EntryCount, 12);
  Still(20);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/mall_extras_egg_contents.png", ShownFrame(),
                                  800, 600),
            "");
  ASSERT_TRUE(Click(*EggInfoForm->CloseButton));
  EXPECT_FALSE(EggInfoForm->Visible);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtrasByHand, NewsSaidInTheChatScrollsThroughTheTicker) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  ASSERT_TRUE(ShopSysMsgForm);
  // The band above the ticker window's place, with the text's colour (the
  // value 0xFFFF00 read as blue, green, red: cyan).
  const auto band = [this] {
    const int32_t top = ShopSysMsgForm->Top + ShopSysMsgForm->VerticalShift() - 1;
    return PixelsIn(ShopSysMsgForm->Left - 1, top, 800, top + 20);
  };
  const auto lettered = [](const std::vector<uint16_t>& pixels) {
    return std::count(pixels.begin(), pixels.end(), uint16_t(0x07FF));
  };
  Still(2);
  const std::vector<uint16_t> before = band();
  EXPECT_EQ(lettered(before), 0);

  ASSERT_TRUE(Say(Scene::kNewsWord));
  ASSERT_TRUE(Answered(*server, fixtures::BlessingAnnouncementBody("Ben")))
      << e2e::FirstFailure(*server);
  // The line comes in from the right edge of the band, a step of the fake
  // clock each frame.
  Still(120);
  EXPECT_FALSE(ShopSysMsgForm->TickerText.empty());
  EXPECT_GT(ShopSysMsgForm->ScrollOffset, 0);
  EXPECT_GT(lettered(band()), 20) << ShopSysMsgForm->Queue.size() << " " << ShopSysMsgForm->Visible
                                  << " " << ShopSysMsgForm->ScrollOffset;
  EXPECT_NE(band(), before);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/mall_extras_ticker.png", ShownFrame(), 800, 600), "");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtrasByHand, TheDogboneSendsMomoForApplesAndBackBringsThemHome) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  // The choice kept from before: blue stones in the third cell.
  const std::string file = dir_.Path() + "/" + fixtures::ForageFilePath(LocalPlayer->CharId);
  const std::string kept = fixtures::ForageChoiceFile(0, 0, Scene::kBlueStone);
  fixtures::WriteFileAt(dir_.Path(), fixtures::ForageFilePath(LocalPlayer->CharId),
                        fixtures::Bytes(kept.begin(), kept.end()));

  // The dogbone's double click opens the window beside the bag, Momo in it.
  ASSERT_TRUE(DoubleClick(Icon(Scene::kDogboneSlot)));
  ASSERT_TRUE(ForageForm && ForageForm->Visible);
  EXPECT_EQ(ForageForm->Left + ForageForm->Width, EquipForm->Left);
  EXPECT_EQ(ForageForm->Partner->Name, "Momo");
  EXPECT_EQ(ForageForm->Cells[3]->ItemId, Scene::kBlueStone);

  // The apples dragged onto the first cell.
  const TPoint at = ForageForm->AbsolutePos();
  const std::string cell = e2e::PointText(at.X + 55, at.Y + 135);
  const std::string apples = e2e::Centre(Icon(Scene::kAppleSlot));
  ASSERT_TRUE(Run("2 move " + apples + "\n3 press " + apples + " left\n5 move " + cell +
                      "\n6 move " + cell + "\n8 release " + cell + " left\n10 move 700 560\n",
                  nullptr, [] { return true; }));
  EXPECT_EQ(ForageForm->Cells[1]->ItemId, Scene::kApple);
  Still(5);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/mall_extras_forage.png", ShownFrame(), 800, 600), "");

  // OK: Momo goes for the apples, one of two choices; the choice is kept.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(at.X + 54, at.Y + 182)), nullptr,
                  [&] { return !e2e::Requests(*server, 23, 88).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 23, 88),
            std::vector<std::string>{fixtures::ForageSearchRequest(
                Scene::kDogboneSlot, Scene::kMomoSlot, Scene::kApple, 2, 1)});
  EXPECT_FALSE(ForageForm->Visible);
  {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(fixtures::Hex(bytes),
              fixtures::Hex(fixtures::ForageChoiceFile(Scene::kApple, 0, Scene::kBlueStone)));
  }
  ASSERT_TRUE(Answered(*server, fixtures::ForageLockBody(Scene::kDogboneSlot)));

  // "back": two apples home, and Momo goes on for the stones.
  ASSERT_TRUE(Say(Scene::kBackWord));
  ASSERT_TRUE(Answered(*server, fixtures::ForageItemFoundBody(Scene::kApple, Scene::kFound)));
  ASSERT_TRUE(Pump([&] { return e2e::Requests(*server, 23, 88).size() == 2; }));
  EXPECT_EQ(e2e::Requests(*server, 23, 88)[1],
            fixtures::ForageSearchRequest(Scene::kDogboneSlot, Scene::kMomoSlot, Scene::kBlueStone,
                                          1, 2));
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->Inventory[Scene::kAppleSlot].Count == Scene::kApples + Scene::kFound;
  }));
  EXPECT_TRUE(ForageForm->ForageRunning);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtrasByHand, AFeatherToBenLightsHimForTenSeconds) {
  const fixtures::DemoWorld world = fixtures::MallExtrasWorld();
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  // The feather's double click lists her team: Ben.
  ASSERT_TRUE(DoubleClick(Icon(Scene::kFeatherSlot)));
  ASSERT_TRUE(GodFeatherForm && GodFeatherForm->Visible);
  std::string first;
  ASSERT_TRUE(GodFeatherForm->PlayerList->GetLine(0, first));
  EXPECT_EQ(first, "Ben");
  // Ben's line picked, "abc" typed, OK.
  const TPoint list = GodFeatherForm->PlayerList->AbsolutePos();
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::PointText(list.X + 40, list.Y + 13)), nullptr, [] { return true; }));
  ASSERT_TRUE(Pump([] { return EnterMsgForm && EnterMsgForm->Visible; }));
  ASSERT_TRUE(Run("2 text abc\n", nullptr, [] { return true; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EnterMsgForm->OkButton)), nullptr,
                  [&] { return !e2e::Requests(*server, 23, 156).empty(); }));
  EXPECT_EQ(fixtures::Hex(e2e::Requests(*server, 23, 156)[0]),
            fixtures::Hex(BodyWriter(23, 156)
                              .u8(Scene::kFeatherSlot)
                              .u32(world.OtherId)
                              .u8(3)
                              .bytes("abc\r\n")
                              .take()));
  ASSERT_TRUE(Answered(
      *server, fixtures::FeatherDeliveredBody(world.AccountNumber, world.OtherId, "abc\r\n")));
  TPlayers* ben = PlayerInSlot(HumManage ? HumManage->PlayerSlotById(world.OtherId) : 0);
  ASSERT_TRUE(ben);
  ASSERT_TRUE(Pump([&] { return ben->FeatherShown != 0; }));
  ASSERT_TRUE(Pump(
      [] { return LocalPlayer->Inventory[Scene::kFeatherSlot].Count == Scene::kFeathers - 1; }));

  // The bag closed, the light over Ben, then gone after its ten seconds.
  const auto overBen = [&] {
    return PixelsIn(ben->ScreenX - 20, ben->ScreenY - 70, ben->ScreenX + 30, ben->ScreenY + 20);
  };
  ASSERT_TRUE(Click(*EquipForm->CloseButton));
  ASSERT_FALSE(EquipForm->Visible);
  Still(10);
  const std::vector<uint16_t> lit = overBen();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/mall_extras_feather_light.png", ShownFrame(),
                                  800, 600),
            "");
  session_.Clock().Advance(9'000);
  Still(2);
  EXPECT_NE(ben->FeatherShown, 0);
  session_.Clock().Advance(1'100);
  Still(10);
  EXPECT_EQ(ben->FeatherShown, 0);
  EXPECT_NE(overBen(), lit);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtrasByHand, KikiTakesACardAndTheRestOfTheStack) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  // Kiki's page, then the card's double click.
  ASSERT_TRUE(Click(*EquipForm->NextButton));
  ASSERT_EQ(EquipForm->MemberIndex, 1);
  ASSERT_TRUE(DoubleClick(Icon(Scene::kCardSlot)));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*server, 23, 162).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 23, 162),
            std::vector<std::string>{
                BodyWriter(23, 162).u8(Scene::kCardSlot).u8(Scene::kKikiSlot).take()});
  ASSERT_TRUE(Answered(*server, fixtures::ExpCardResultBody(2, Scene::kKiki, 0, Scene::kCardExp)));
  ASSERT_TRUE(TimedText("Kiki obtains 10000 EXP"));
  Frame();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Kiki obtains 10000 EXP"),
            "");
  ASSERT_TRUE(
      Pump([] { return LocalPlayer->Inventory[Scene::kCardSlot].Count == Scene::kCards - 1; }));

  // The stack's right click, its use-all button: the other two.
  session_.Clock().Advance(2'500);
  ASSERT_TRUE(Run("2 move " + e2e::Centre(Icon(Scene::kCardSlot)) + "\n3 rclick " +
                      e2e::Centre(Icon(Scene::kCardSlot)) + "\n",
                  nullptr, [] { return ShareCardBtnForm && ShareCardBtnForm->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ShareCardBtnForm->UseAllButton)), nullptr,
                  [&] { return !e2e::Requests(*server, 23, 173).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 23, 173),
            std::vector<std::string>{
                BodyWriter(23, 173).u8(Scene::kCardSlot).u8(Scene::kKikiSlot).take()});
  ASSERT_TRUE(
      Answered(*server, fixtures::ExpCardResultBody(2, Scene::kKiki, 1, 2 * Scene::kCardExp)));
  ASSERT_TRUE(TimedText("Kiki obtains 20000 EXP, upgrades 1 LV"));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The status window's emotion button on Kiki's page opens her emotion
// window: her name and her four values of the companion table beside their
// bars; the right arrow steps to Momo, the left one back, Close hides it.
TEST_F(E2eMallExtrasByHand, TheEmotionButtonShowsKikisFeelingsAndTheArrowsStepToMomo) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  ASSERT_TRUE(EmotionForm && !EmotionForm->Visible);
  ASSERT_TRUE(Click(*EquipForm->NextButton));
  ASSERT_EQ(EquipForm->MemberIndex, 1);
  Still(2);
  ASSERT_TRUE(EquipForm->EmotionButton->Visible) << "a companion's page";
  // The ":)" face is the picture's first 21 pixels of the 56-wide button.
  const TPoint face = EquipForm->EmotionButton->AbsolutePos();
  ASSERT_TRUE(Run(e2e::ClickAt(std::to_string(face.X + 10) + " " + std::to_string(face.Y + 10)),
                  nullptr, [] { return EmotionForm->Visible; }));
  EXPECT_EQ(EmotionForm->NpcId, Scene::kKiki);
  Still(2);
  const TRect window = EmotionForm->AbsoluteRect();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), window, "Kiki"), "");
  const TPoint at = EmotionForm->AbsolutePos();
  for (size_t i = 0; i < Scene::kKikiFeelings.size(); ++i) {
    const int32_t y = at.Y + 77 + int32_t(i) * 18;
    EXPECT_TRUE(e2e::TextShown(ShownFrame(), TRect{at.X + 180, y - 6, at.X + 222, y + 4},
                               std::to_string(Scene::kKikiFeelings[i]), 0xFFFFFF, 0, 0, 12))
        << "row " << i + 1;
  }
  // Her first bar is filled to 60 of 100: red to the bar's 60 %, none past.
  const std::vector<uint16_t> bar = PixelsIn(at.X + 86, at.Y + 80, at.X + 86 + 78, at.Y + 81);
  ASSERT_EQ(bar.size(), 78u);
  EXPECT_NE(bar[10], bar[70]) << "the bar stops short of its end";
  ASSERT_TRUE(Click(*EmotionForm->NextButton));
  ASSERT_TRUE(Pump([] { return EmotionForm->NpcId == Scene::kMomo; }));
  Still(2);
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), window, "Momo"), "");
  ASSERT_TRUE(Click(*EmotionForm->PrevButton));
  ASSERT_TRUE(Pump([] { return EmotionForm->NpcId == Scene::kKiki; }));
  ASSERT_TRUE(Click(*EmotionForm->CloseButton));
  ASSERT_TRUE(Pump([] { return !EmotionForm->Visible; }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtrasByHand, TheGiftGoesToMomoOnHerLineAndTheQuestionsOk) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  // The gift's double click lists both companions; Momo's line, then OK.
  ASSERT_TRUE(DoubleClick(Icon(Scene::kGiftSlot)));
  ASSERT_TRUE(PetGiftForm && PetGiftForm->Visible);
  ASSERT_EQ(PetGiftForm->CompanionList->Count(), 2);
  const TPoint list = PetGiftForm->CompanionList->AbsolutePos();
  // Each companion's name reads left of its level and bars.
  Still(3);
  for (const auto& [row, name] : {std::pair{0, "Kiki"}, std::pair{1, "Momo"}}) {
    const int32_t y = list.Y + TPetGiftForm::kRowStep * row + TPetGiftForm::NameOffset.Y;
    EXPECT_EQ(
        e2e::FindDrawnText(ShownFrame(),
                           TRect{list.X + 30, y - 4, list.X + TPetGiftForm::kBarsX, y + 20}, name),
        "")
        << name;
  }
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(list.X + 90, list.Y + 31 + 15)), nullptr,
                  [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(PetGiftForm->GiftPartnerSlot, Scene::kMomoSlot);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr,
                  [&] { return !e2e::Requests(*server, 23, 15).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 23, 15),
            std::vector<std::string>{
                BodyWriter(23, 15).u8(Scene::kGiftSlot).u8(1).u8(Scene::kMomoSlot).u8(0).take()});
  ASSERT_TRUE(Answered(*server, BodyWriter(23, 9).u8(Scene::kGiftSlot).u8(1).take()));
  ASSERT_TRUE(
      Pump([] { return LocalPlayer->Inventory[Scene::kGiftSlot].Count == Scene::kGifts - 1; }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eMallExtrasByHand, TwentySilverTypedGoIntoThePurse) {
  fixtures::FakeGameServer* server = EnterWithBagOpen();
  ASSERT_TRUE(server);
  ASSERT_TRUE(DoubleClick(Icon(Scene::kPurseSlot)));
  ASSERT_TRUE(PurseForm && PurseForm->Visible);
  EXPECT_EQ(PurseForm->Balance(), Scene::kPurseSilver);
  // The amount typed into its field, then the deposit button.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*PurseForm->DepositAmount)) +
                      "8 key 35\n9 key 8\n10 key 8\n11 key 8\n12 key 8\n13 text 20\n",
                  nullptr, [] { return PurseForm->DepositValue() == 20; }))
      << PurseForm->DepositValue();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*PurseForm->DepositButton)), nullptr,
                  [&] { return !e2e::Requests(*server, 23, 140).empty(); }));
  EXPECT_EQ(
      e2e::Requests(*server, 23, 140),
      std::vector<std::string>{BodyWriter(23, 140).u8(3).u8(Scene::kPurseSlot).u32(20).take()});
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->Inventory[Scene::kPurseSlot].Content == Scene::kPurseSilver + 20 &&
           LocalPlayer->Inventory[Scene::kSilverSlot].Count == Scene::kSilvers - 20;
  }));
  EXPECT_EQ(PurseForm->Balance(), Scene::kPurseSilver + 20);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
