// The battle notices through the real dispatcher and composer: refusals,
// retreats, the join invitation, the ally cry and siege prompt, the change
// effect and the timed value of a fighter, and the join from the watch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "battle/ui/fight_form1.h"
#include "data/server_ini.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_links.h"
#include "hud/system_form.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace battle_notices_test {

using fixtures::BodyWriter;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// The id SetUp gives the local player, so a message carrying 900 speaks about "Rin"; ids such as
// 4242 and 77 belong to others.
constexpr uint32_t kMe = 900;

// Stands in for the second timed box and keeps each text with its duration, in call order. The two
// flags are dropped, so no test here depends on them.
class RecordingBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Texts.emplace_back(text, ms);
  }
  Shown Texts;
};

// Receive feeds a server message to the real handlers, which act on the globals that SetUp points
// at the members below. A test then reads the outcome from Sent() for requests, box2_.Texts or
// shown_ for the two timed boxes, or straight from the field and its fighters.
class BattleNotices : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &me_;
    FightManage = &manage_;
    FightForm1 = &form_;
    TimedMsgBox2 = &box2_;
    me_.Id = kMe;
    me_.Name = "Rin";
    me_.BattleRole = 1;
  }
  // The field is closed first, while the player and manager globals still point at live members.
  // SystemForm may still hold the address of a test's local, and the server tags are global tables
  // that would carry over into the next test.
  void TearDown() override {
    CloseFightField();
    SystemForm = nullptr;
    GlobalServerTags() = ServerTagTables{};
    TimedMsgBox2 = nullptr;
    FightForm1 = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // The first byte selects the message kind and is passed apart from the rest. The view points
  // into b, so b must be a named string that outlives the dispatch; a read past its end reaches
  // the test as net::RangeError.
  void Receive(BodyWriter body) {
    const std::string b = body.take();
    net_.Connect.Handlers.DispatchMessage(uint8_t(b[0]), std::string_view(b).substr(1));
  }
  // Empties the record as it reads it, so each expectation sees only the requests made since the
  // last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out = net_.Sent();
    net_.ClearSent();
    return out;
  }

  // Also writes FSlot on the fighter, and fixes the builder's fourth value at 2; tests that need
  // another value there call builder_.Place themselves.
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, int32_t x, int32_t y) {
    TFightHum& f = builder_.Place({slot, id, kind, 2, x, y});
    f.FSlot = uint8_t(slot);
    return f;
  }

  // RegisterBattleRequests takes only the composer, so a lambda fits it to the two-argument form.
  nettest::NetSession net_{RegisterRoundMessages, RegisterBattleMessages,
                           [](net::Dispatcher&, net::Composer& b) { RegisterBattleRequests(b); }};
  fixtures::FightFieldBuilder builder_;
  TPlayer me_;
  TFightManage manage_;
  TFightForm1 form_;
  RecordingBox2 box2_;
  std::vector<std::string> shown_;
  // Joins text and duration with a space, which is why the expected refusals end in " 1000".
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// Seven reasons go in and five texts come out. The whole list is compared, so a text for either
// silent reason would fail the test.
TEST_F(BattleNotices, RefusalsShowTheirReasonForOneSecond) {
  for (const uint8_t reason : {0, 1, 2, 3, 4, 5, 6})
    Receive(BodyWriter(11, 3).u8(reason));
  EXPECT_EQ(shown_, (std::vector<std::string>{
                        "Can't fight, max ppl 1000", "Partners disabled on this map 1000",
                        "Max spectators 1000", "Battle is over 1000", "Battle is full 1000"}));
}

TEST_F(BattleNotices, RetreatsNameKnownPlayersOnly) {
  TFightField& field = builder_.Open();
  field.BattleCode = 59003;
  Receive(BodyWriter(11, 11).u32(kMe));
  Receive(BodyWriter(11, 11).u32(4242));
  EXPECT_EQ(box2_.Texts, (Shown{{"Rin retreated", 2000}}));
  EXPECT_EQ(field.RetreatState, 2);
  // Two bytes are too few for the four-byte id, and the short read raises instead of naming
  // somebody.
  EXPECT_THROW(Receive(BodyWriter(11, 11).u16(1)), net::RangeError);

  // On the interserver the home server's tag leads, cut to two bytes and
  // never inside a Big5 character.
  TFq_SystemForm system;
  system.OnInterserver = true;
  SystemForm = &system;
  box2_.Texts.clear();
  // The first tag is two double-byte characters, so two bytes keep exactly one of them. In the
  // second, two bytes would be "A" and half a character, so only "A" is left.
  for (const char* tag : {"\xA5\x78\xA5\x5F", "A\xA5\x78"}) {
    GlobalServerTags().GroupOfHomeServer[me_.HomeServer] = 1;
    GlobalServerTags().ServerTags[1] = tag;
    Receive(BodyWriter(11, 11).u32(kMe));
  }
  EXPECT_EQ(box2_.Texts, (Shown{{"[\xA5\x78]Rin retreated", 2000}, {"[A]Rin retreated", 2000}}));
}

// The order of the two requests matters: from the watch (role 4) the leave request 11/1 must go
// out before the join 11/2. With role 1 the join goes out alone.
TEST_F(BattleNotices, AnInvitationLeavesTheWatchBeforeAskingToJoin) {
  const std::string join = BodyWriter(11, 2).u8(5).u32(77).u16(0).take();
  Receive(BodyWriter(11, 22).u32(77));
  EXPECT_EQ(Sent(), std::vector<std::string>{join});
  me_.BattleRole = 4;
  Receive(BodyWriter(11, 22).u32(77));
  EXPECT_EQ(Sent(), (std::vector<std::string>{BodyWriter(11, 1).u8(3).take(), join}));

  // The join from the watch without an ally keeps the target.
  manage_.JoinAllyBattle();
  // The 77 was left by the invitation; this test never sets FTargetId itself.
  EXPECT_EQ(Sent(), std::vector<std::string>{BodyWriter(11, 11).u8(5).u32(77).u16(0).take()});
}

// The fighter and the map player are matched by id 77. While that player has state 4 the request
// keeps target 1; with state 1 it carries the leader's id 88, and it still does after the
// fighter's side changes.
TEST_F(BattleNotices, TheJoinFromTheWatchAsksForTheAllysTeamLeader) {
  CreatePlayersArray();
  PlayersArray[5] = std::make_unique<TPlayers>(5);
  TPlayers& ally = *PlayersArray[5];
  ally.CharId = 77;
  ally.Name = "Ann";
  ally.TeamLeaderId = 88;
  TFightHum& f = builder_.Place({3, 77, 2, 1, 10, 20});
  manage_.FTargetId = 1;
  // An ally who only watches is no ally.
  ally.BattleState = 4;
  manage_.JoinAllyBattle();
  ally.BattleState = 1;
  manage_.JoinAllyBattle();
  f.FSide = 2;
  manage_.JoinAllyBattle();
  EXPECT_EQ(Sent(), (std::vector<std::string>{BodyWriter(11, 11).u8(5).u32(1).u16(0).take(),
                                              BodyWriter(11, 11).u8(5).u32(88).u16(0).take(),
                                              BodyWriter(11, 11).u8(5).u32(88).u16(0).take()}));
  // A map player's retreat names it.
  Receive(BodyWriter(11, 11).u32(77));
  EXPECT_EQ(box2_.Texts, (Shown{{"Ann retreated", 2000}}));
  // TearDown does not free the array, so the test does. The reference ally points into it and must
  // not be used after this.
  FreePlayersArray();
}

// A fighter of another player that the map does not know is passed over:
// the join goes through the next ally the map knows.
TEST_F(BattleNotices, TheJoinPassesOverFightersTheMapDoesNotKnow) {
  // Fighter 66 stands in an earlier slot than 77, so a search that gave up at the first unknown
  // fighter would send target 1. With no team leader set, the ally's own id 77 is sent.
  CreatePlayersArray();
  PlayersArray[5] = std::make_unique<TPlayers>(5);
  PlayersArray[5]->CharId = 77;
  builder_.Place({2, 66, 2, 1, 8, 20});  // nobody on the map has id 66
  builder_.Place({3, 77, 2, 1, 10, 20});
  manage_.FTargetId = 1;
  manage_.JoinAllyBattle();
  EXPECT_EQ(Sent(), std::vector<std::string>{BodyWriter(11, 11).u8(5).u32(77).u16(0).take()});
  FreePlayersArray();
}

// The three full bodies give one line each, in order. Unlike the retreat message, the two cut
// bodies must pass without an exception.
TEST_F(BattleNotices, TheAllyCryAndTheSiegePromptSpeakInTheTimedBox) {
  Receive(BodyWriter(53, 14).u8(0).i32(0).u32(3001).u8(3).u8(10).u8(20));
  Receive(BodyWriter(53, 14).u8(0).i32(int32_t(kMe)).u32(3001).u8(2).u8(10).u8(20));
  Receive(BodyWriter(53, 6).u8(2).i32(5).u32(3001).u8(2));
  // Short bodies show nothing and raise nothing.
  Receive(BodyWriter(53, 14).u8(0).i32(1));
  Receive(BodyWriter(53, 6).u8(1));
  EXPECT_EQ(
      box2_.Texts,
      (Shown{{"You won't win!", 2000}, {"Rin,let me help", 2000}, {"Rin,let me help", 2000}}));
}

// In message 11/16 the first byte is 1 when the change begins and 2 when it ends, and the next two
// are the fighter's cell, here 30,40.
TEST_F(BattleNotices, TheChangeMarkFocusesAnNpcOnceAndItsEndPlaysOnce) {
  TFightField& field = builder_.Open();
  TFightHum& npc = Place(3, 50, 3, 30, 40);
  TFightHum& other = Place(4, 51, 3, 31, 41);
  // A figure of its own shows the effect only when the change ends.
  ASSERT_FALSE(npc.NeedsPlaceholder());
  Receive(BodyWriter(11, 16).u8(1).u8(30).u8(40));
  EXPECT_EQ(npc.FChangeMark, 1);
  EXPECT_TRUE(npc.FActionLight->PictureName.empty());
  EXPECT_EQ(field.FocusDone, 1);
  const double focused = net_.Clock.Now();
  EXPECT_EQ(field.FocusTime, focused);
  // Moving the clock makes a second focus visible: it would stamp a time 500 later than the one
  // saved.
  net_.Clock.Advance(500);
  Receive(BodyWriter(11, 16).u8(1).u8(30).u8(40));
  // The other fighter gets its mark but the focus time stays, so the focus is spent once for the
  // field and not once per fighter.
  Receive(BodyWriter(11, 16).u8(1).u8(31).u8(41));
  EXPECT_EQ(other.FChangeMark, 1);
  EXPECT_EQ(field.FocusTime, focused);

  Receive(BodyWriter(11, 16).u8(2).u8(30).u8(40));
  EXPECT_EQ(npc.FChangeMark, 0);
  EXPECT_EQ(npc.FActionLight->PictureName, "S10013");
  EXPECT_EQ(npc.FActionLight->Scale, 200);
  // Cleared so that a replay would show. The mark is already 0, so the repeated end must leave the
  // name empty.
  npc.FActionLight->PictureName.clear();
  Receive(BodyWriter(11, 16).u8(2).u8(30).u8(40));
  EXPECT_TRUE(npc.FActionLight->PictureName.empty());
  // This body has its full length; it is the coordinate 51 that raises, not a short read.
  EXPECT_THROW(Receive(BodyWriter(11, 16).u8(2).u8(51).u8(40)), net::RangeError);
}

TEST_F(BattleNotices, TheTimedValueStartsNow) {
  builder_.Open();
  TFightHum& f = Place(3, 50, 3, 30, 40);
  // The value is signed and a negative one is kept as sent. The clock is not advanced in this
  // test, so the start can be compared exactly.
  Receive(BodyWriter(11, 18).u8(30).u8(40).i32(-5));
  EXPECT_EQ(f.FTimerValue, -5);
  EXPECT_EQ(f.FTimerOn, 1);
  EXPECT_EQ(f.FTimerStart, net_.Clock.TickCount());
  EXPECT_THROW(Receive(BodyWriter(11, 18).u8(30).u8(40).u16(1)), net::RangeError);
}

// The Victory Medal's OK answer asks for a win with the waiting slot; its
// Cancel forgets the slot.
TEST_F(BattleNotices, TheVictoryMedalWinsWithTheWaitingSlot) {
  form_.FPendingItemSlot = 23;
  form_.UseVictoryMedal();
  // 0x17 0x6A is request 23/106, and the last byte is the waiting slot, 23 again.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x17\x6A\x01\x17", 4)});
  EXPECT_EQ(form_.EndChoice, 1);
  form_.ClearPendingItem();
  EXPECT_EQ(form_.FPendingItemSlot, 0);
  // Without the panel there is nowhere to take the slot from, so the same request sent directly
  // must produce no bytes.
  FightForm1 = nullptr;
  FConnect->Send(23, 106, 0);
  EXPECT_TRUE(Sent().empty()) << "no panel, no request";
}

}  // namespace battle_notices_test
