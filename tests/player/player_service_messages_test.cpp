// The local player's service replies: money ceilings, the capture question
// and its answers, the team-item results with the share marks, bottles,
// word lists, heal and cure lines, the item revert and the vote page.
#include "player/player_service_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "platform/browser.h"
#include "platform/settings.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Calls = std::vector<std::string>;

// The id after this one, 12,601, belongs to the second table row, so kWolf + 1 is a known NPC too,
// not an unknown one.
constexpr uint16_t kWolf = 12'600;
constexpr uint16_t kLongName = 12'601;
// "Do you want to capture" (8 bytes) before the name.
const std::string kAsk = "\xA7\x41\xAD\x6E\xAB\x52\xB8\xB8";

// Wires the service handlers to a fake connection and records what they do. Chat lines, share
// marks and timed boxes all land in calls_, so a test can check their order across the three kinds
// as well as their text.
class PlayerServices : public ::testing::Test {
 protected:
  PlayerServices() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs{tables::kNpcLayout};
    npcs.Add().Str(nf::Name, nf::NameCapacity, "Wolf").U16(nf::Id, kWolf);
    // A full name of ten bytes ending in a Big5 pair.
    npcs.Add().Str(nf::Name, nf::NameCapacity, "ABCDEFGH\xA4\x40").U16(nf::Id, kLongName);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    // The global only borrows the fixture's table, which is why the destructor sets it back to
    // null.
    NpcTable = &npcTable_;
    MsgBox = &question_;
    RegisterPlayerServiceMessages(w_.Connect.Handlers, w_.Connect.Builders);
    TServiceLinks& h = ServiceLinks();
    h.AddChatLine = [this](uint32_t id, const std::string& text) {
      calls_.push_back("chat " + std::to_string(id) + " " + text);
    };
    h.SetShareShown = [this](uint8_t v) { calls_.push_back("shown " + std::to_string(v)); };
    h.SetShareState = [this](uint8_t v) { calls_.push_back("state " + std::to_string(v)); };
    // Only id 77 has a name here; any other id returns false. The own id 5 is not known either, so
    // a reply that shows "Me" must take the name from the player itself.
    h.WorldPlayerName = [](uint32_t id, std::string& name) {
      if (id != 77) return false;
      name = "Lead";
      return true;
    };
    // Bodies that carry u32(5) mean the local player because of this id, and the expected chat
    // lines start with "chat 5" for the same reason.
    P().CharId = 5;
    P().Name = "Me";
  }
  // The links hold lambdas that capture this fixture, and the globals point at its members.
  // Clearing them here, before the members are destroyed, keeps the next test from reaching a dead
  // object.
  ~PlayerServices() override {
    ServiceLinks() = {};
    NpcTable = nullptr;
    MsgBox = nullptr;
    platform::ClientSettings().Clear();
    ProgramStarter() = nullptr;
  }

  // The body starts with the major and minor bytes. The result is false when the handler gives up
  // on a body, for instance on a value out of range.
  bool Send(const std::string& body) { return w_.Connect.DispatchBody(body); }
  TPlayer& P() { return w_.Player; }

  PlayerNet w_;
  TFNpc npcTable_;
  TFq_TalkMsgFormPlus question_;
  Calls calls_;
  // Each box is recorded as its text, a slash and its time in milliseconds, so "Not enough
  // space/1500" is a box of 1.5 seconds.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    calls_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST(PlayerMoney, CeilingAndFloorKeepTheMoneyAndSayNo) {
  struct Case {
    int32_t Start;
    int32_t Amount;
    bool Add;
    bool Applied;
    int32_t After;
  };
  // The ceiling itself is allowed: 1,999,999,000 + 1,000 lands on 2,000,000,000 and is applied,
  // while one more is refused whole, not cut down to fit. Taking away works the same way at 0.
  const Case cases[] = {
      {1'999'999'000, 1'000, true, true, 2'000'000'000},
      {1'999'999'000, 1'001, true, false, 1'999'999'000},
      // The sum passes 2^31: summed wide, refused rather than wrapped.
      {2'000'000'000, 2'000'000'000, true, false, 2'000'000'000},
      {100, 100, false, true, 0},
      {100, 101, false, false, 100},
      {0, -5, true, true, -5},
  };
  for (const Case& c : cases) {
    TPlayerItems items;
    items.Money = c.Start;
    // The returned flag and the money are checked separately, since a refusal must both say no and
    // leave the amount as it was.
    EXPECT_EQ(c.Add ? items.AddMoney(c.Amount) : items.SubtractMoney(c.Amount), c.Applied)
        << c.Start << " " << c.Amount;
    EXPECT_EQ(items.Money, c.After) << c.Start << " " << c.Amount;
  }
}

TEST_F(PlayerServices, CaptureIsAskedOnceAndOkSendsTheAcceptance) {
  ASSERT_TRUE(Send(BodyWriter(87, 11).u16(kWolf).take()));
  EXPECT_EQ(P().CaptureNpc, kWolf);
  // kWolf + 1 has a row in the table, so the silence comes from its not being the id stored in
  // CaptureNpc.
  P().AskCapture(kWolf + 1);  // another NPC showed up: nothing
  EXPECT_FALSE(question_.Showing);
  P().AskCapture(kWolf);
  EXPECT_EQ(P().CaptureAsked, kWolf);
  EXPECT_EQ(question_.Text, kAsk + "Wolf?");
  question_.OkClick();
  // The text is emptied so that a second question would show up as new text; CaptureAsked still
  // holds the id and stops it.
  question_.Text.clear();
  P().AskCapture(kWolf);  // the same NPC again: no second question
  EXPECT_EQ(question_.Text, "");
  // One entry in the whole list also shows that neither the wrong NPC nor the repeated question
  // sent anything.
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{nettest::B({87, 11})});
}

// A question that goes away without a click counts as a no and sends 87/12, the same answer as
// Cancel.
TEST_F(PlayerServices, CaptureLeftUnansweredRefuses) {
  Send(BodyWriter(87, 11).u16(kWolf).take());
  P().AskCapture(kWolf);
  question_.Hide();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{nettest::B({87, 12})});
  // Cancel refuses the same way.
  w_.ClearSent();
  // Without this reset the same NPC would not be asked about again. CaptureNpc needs no new 87/11,
  // because it keeps its id after a refusal.
  P().CaptureAsked = 0;
  P().AskCapture(kWolf);
  question_.CancelClick();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{nettest::B({87, 12})});
}

TEST_F(PlayerServices, CaptureOfAnUnknownNpcIsIgnoredAndAFullNameFitsTheQuestion) {
  // Id 999 has no row in the table, so the message is dropped before CaptureNpc is written.
  Send(BodyWriter(87, 11).u16(999).take());
  EXPECT_EQ(P().CaptureNpc, 0);
  Send(BodyWriter(87, 11).u16(kLongName).take());
  P().AskCapture(kLongName);
  // 8 + 10 bytes: the whole name, its last character kept.
  EXPECT_EQ(question_.Text, kAsk + "ABCDEFGH\xA4\x40?");
}

TEST_F(PlayerServices, TeamItemResultsSayAndMarkTheShareButton) {
  struct Case {
    std::string Body;
    Calls Expected;
  };
  // The byte after the minor picks the result. Results 7 and 12 reset the share state before
  // showing the button, 15 only sets the state, and 9 does nothing. The chat line goes out under
  // the own id 5 even when player 77 is the sharer.
  const Case cases[] = {
      {BodyWriter(87, 33).u8(1).take(), {"For use in battle/1200"}},
      {BodyWriter(87, 33).u8(7).take(), {"Same effect applied/1200", "state 0", "shown 1"}},
      {BodyWriter(87, 33).u8(9).take(), {}},
      {BodyWriter(87, 33).u8(15).take(), {"state 1"}},
      {BodyWriter(87, 33).u8(12).u32(5).take(),
       {"[Me]Vicroty sharing!/1200", "chat 5 [Me]Vicroty sharing!", "state 0", "shown 1"}},
      {BodyWriter(87, 33).u8(12).u32(77).take(),
       {"[Lead]Vicroty sharing!/1200", "chat 5 [Lead]Vicroty sharing!", "state 0", "shown 1"}},
      // A sharer the world list does not know: nothing at all.
      {BodyWriter(87, 33).u8(12).u32(78).take(), {}},
      {BodyWriter(87, 33).u8(19).take(),
       {"chat 5 (!) Victory will be shared to everyone in battle"}},
  };
  for (const Case& c : cases) {
    calls_.clear();
    Send(c.Body);
    // Body[2] is the result code and labels a failing case. The step through uint8_t keeps a code
    // of 128 or more from printing as a negative number.
    EXPECT_EQ(calls_, c.Expected) << int(uint8_t(c.Body[2]));
  }
}

TEST_F(PlayerServices, PetKeeperAndSalaryTexts) {
  // For 87/12 a first byte of 2 is complete by itself, while 1 needs a second byte giving the
  // reason. Codes without a text, such as reason 4, stay silent.
  const std::pair<std::string, Calls> cases[] = {
      {BodyWriter(87, 12).u8(1).u8(2).take(), {"Same pet in House/1500"}},
      {BodyWriter(87, 12).u8(2).take(), {"Not enough space/1500"}},
      {BodyWriter(87, 12).u8(1).u8(4).take(), {}},
      {BodyWriter(87, 31).u8(3).take(), {"Too much gold, can't receive/2000"}},
      {BodyWriter(87, 31).u8(4).take(), {}},
  };
  for (const auto& [body, expected] : cases) {
    calls_.clear();
    Send(body);
    EXPECT_EQ(calls_, expected);
  }
}

TEST_F(PlayerServices, BottleFillSaysFullOnlyAtTheTop) {
  Send(BodyWriter(23, 173).u32(50'000'000).u32(7).u32(300).u8(1).take());
  EXPECT_EQ(calls_, (Calls{"HP Bottle fills 300/2000", "Bottle is full/1500"}));
  calls_.clear();
  // The first figure is still 50,000,000, but the last byte now picks the SP bottle, whose figure
  // is 7, so the full line must not appear.
  Send(BodyWriter(23, 173).u32(50'000'000).u32(7).u32(300).u8(2).take());
  EXPECT_EQ(calls_, Calls{"SP Bottle fills 300/2000"});
  // 23/172 sets both stores at once, HP first.
  Send(BodyWriter(23, 172).u32(11).u32(22).take());
  EXPECT_EQ(P().HpBottleStore, 11);
  EXPECT_EQ(P().SpBottleStore, 22);
}

TEST_F(PlayerServices, WordListClearsAndKeepsTenBeforeTheRangeError) {
  // A value other than zero in every place makes the clearing visible, place 0 included.
  P().ListWords.fill(9);
  EXPECT_TRUE(Send(BodyWriter(23, 241).u8(0).take()));
  EXPECT_EQ(P().ListWords[1], 0);
  BodyWriter longList(23, 241);
  // Eleven words really follow, so the refusal comes from the eleventh place being out of range
  // and not from a short body. Words are stored from index 1, so the tenth ends up in
  // ListWords[10].
  longList.u8(11);
  for (uint16_t i = 1; i <= 11; ++i)
    longList.u16(i);
  EXPECT_FALSE(Send(longList.take()));
  EXPECT_EQ(P().ListWords[10], 10);
  EXPECT_EQ(P().ListWords[0], 0);
}

TEST_F(PlayerServices, HealAndCureLinesNameTheirPlayers) {
  TPlayers& other = *(PlayersArray[3] = std::make_unique<TPlayers>(3));
  other.CharId = 9;
  other.Name = "Doc";
  // The body gives the healer, the healed, then HP and SP. An amount of 0 gets no line, so 30 and
  // 0 produce the HP line alone.
  Send(BodyWriter(23, 37).u32(9).u32(5).u16(30).u16(0).take());
  // Healing oneself names one player; an id out of view gives nothing.
  Send(BodyWriter(23, 37).u32(5).u32(5).u16(0).u16(4).take());
  Send(BodyWriter(23, 37).u32(8).u32(5).u16(30).u16(4).take());
  EXPECT_EQ(calls_,
            (Calls{"chat 5 Doc\xC0\xB0Me\xA6\x5E\xB4\x5FHP:30", "chat 5 Me\xA6\x5E\xB4\x5FSP:4"}));
  calls_.clear();
  P().Pets[2]->Name = "Cat";
  Send(BodyWriter(23, 40).u8(2).u16(12).u16(0).take());
  // Slot 11 lies past the last pet: the dispatch fails and no line is added.
  EXPECT_FALSE(Send(BodyWriter(23, 40).u8(11).u16(12).u16(0).take()));
  EXPECT_EQ(calls_, Calls{"chat 5 Cat Cure HP: 12"});
  // PlayersArray is global and the fixture does not empty it, so the slot is freed here or Doc
  // would still stand in later tests.
  PlayersArray[3].reset();
}

// Ids 20748 to 20750 all become 20747. One item is placed in each list the revert walks, several
// in high slots such as 50 and 10, so a loop that stops early is noticed.
TEST_F(PlayerServices, ItemRevertTurnsTheThreeVariantsBack) {
  P().Inventory[1].ItemId = 20748;
  P().Inventory[50].ItemId = 20750;
  // The id just above the three variants must stay as it is.
  P().Inventory[2].ItemId = 20751;
  P().BankItems[7].ItemId = 20749;
  P().EquipLooks[6].ItemId = 20749;
  P().Pets[10]->EquipLooks[1].ItemId = 20748;
  P().Pets[3]->CostumeLooks[6].ItemId = 20750;
  P().Pets[3]->CostumeLooks[7].ItemId = 20750;
  P().WarehouseItems[50].ItemId = 20749;
  P().SpareItems[1].ItemId = 20748;
  P().SaleItems[1].ItemId = 20748;
  Send(BodyWriter(23, 42).take());
  for (uint16_t id : {P().Inventory[1].ItemId, P().Inventory[50].ItemId, P().BankItems[7].ItemId,
                      P().EquipLooks[6].ItemId, P().Pets[10]->EquipLooks[1].ItemId,
                      P().Pets[3]->CostumeLooks[6].ItemId, P().WarehouseItems[50].ItemId,
                      P().SpareItems[1].ItemId})
    EXPECT_EQ(id, 20747);
  EXPECT_EQ(P().Inventory[2].ItemId, 20751);
  // The sale list and the pets' costume slots past 6 are not reverted.
  EXPECT_EQ(P().SaleItems[1].ItemId, 20748);
  EXPECT_EQ(P().Pets[3]->CostumeLooks[7].ItemId, 20750);
}

TEST_F(PlayerServices, BonusSnapshotOfThePlayerOrOfThePetWithTheId) {
  P().StoreAttribute(215, 11);  // MATK bonus
  P().StoreAttribute(208, 77);  // MaxSP bonus
  // Kind 1 means the player whatever the id says: 0 is sent here although CharId is 5.
  Send(BodyWriter(23, 231).u32(0).u8(1).take());
  EXPECT_EQ(EquipStatSnapshot(), (TEquipStatSnapshot{11, 0, 0, 0, 0, 0, 77}));
  TFollowNpc& pet = *P().Pets[4];
  pet.CharId = 4321;
  pet.StoreAttribute(210, 9);  // ATK bonus
  Send(BodyWriter(23, 231).u32(4321).u8(2).take());
  // The snapshot is replaced as a whole, so the player's 11 and 77 are gone and only the pet's ATK
  // bonus, at index 2, is left.
  EXPECT_EQ(EquipStatSnapshot(), (TEquipStatSnapshot{0, 0, 9, 0, 0, 0, 0}));
  // No pet with that id: the snapshot stays.
  Send(BodyWriter(23, 231).u32(999).u8(2).take());
  EXPECT_EQ(EquipStatSnapshot()[2], 9);
}

TEST_F(PlayerServices, VotePageOpensOnlyTheConfiguredSecureAddress) {
  std::vector<std::vector<std::string>> started;
  // Stands in for starting a program and keeps the arguments. It captures a local by reference, so
  // it must not be called after the test body ends; the fixture's destructor removes it.
  ProgramStarter() = [&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  };
  Send(BodyWriter(23, 145).take());  // no address set: nothing
  platform::ClientSettings().Set("vote.url", "http://vote.example/");
  Send(BodyWriter(23, 145).take());
  EXPECT_TRUE(started.empty());
  platform::ClientSettings().Set("vote.url", "https://vote.example/");
  Send(BodyWriter(23, 145).take());
  // An assertion, because the next line indexes the first entry.
  ASSERT_EQ(started.size(), 1u);
  // Only the last argument is compared, so the test does not depend on which program opens the
  // address.
  EXPECT_EQ(started[0].back(), "https://vote.example/");
}

}  // namespace
