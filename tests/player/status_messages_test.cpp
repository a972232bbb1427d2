// Major 8: attribute values of the local player (8/1, 8/4, 8/5), its
// partners (8/2) and other players (8/3), the battle copies kept in step
// while fighting, and the stat requests 8/1 and 8/2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "fixtures/frame_writer.h"
#include "player/status_messages.h"
#include "tests/player/player_net.h"

namespace {

using Strings = std::vector<std::string>;
using fixtures::BodyWriter;

// An attribute record after the header: code, sign, value, second, and the
// mute byte when given.
std::string Record(uint8_t code, uint8_t sign, uint32_t value, uint32_t second = 0, int mute = -1) {
  BodyWriter w(0);
  w.u8(code).u8(sign).u32(value).u32(second);
  if (mute >= 0) w.u8(uint8_t(mute));
  return w.take().substr(1);
}

std::string Own(uint8_t minor, const std::string& record) {
  return BodyWriter(8, minor).bytes(record).take();
}

std::string Partner(uint8_t kind, uint16_t slot, const std::string& record) {
  return BodyWriter(8, 2).u8(kind).u16(slot).bytes(record).take();
}

class StatusMessages : public ::testing::Test {
 protected:
  StatusMessages() {
    // The family registers here until the program's list carries it.
    if (w_.Connect.Handlers.ownerOf(8, std::string(1, '\1')).empty())
      RegisterStatusMessages(w_.Connect.Handlers, w_.Connect.Builders);
    TStatusLinks& h = StatusLinks();
    h.SetExtraButtonShown = [this](bool shown) { calls_.push_back(shown ? "Button" : "NoButton"); };
    h.FighterIndexById = [this](uint32_t id) { return id == w_.Player.Id ? fighter_ : 0; };
    h.PetIndexByOwner = [this](const THuman& pet, uint32_t owner) {
      return &pet == w_.Player.Pets[2].get() && owner == w_.Player.Id ? fighter_ + 1 : 0;
    };
    h.Fighter = [this](int32_t s) -> THuman* { return s == fighter_ ? &fighterFigure_ : nullptr; };
    h.SetBattleHp = [this](int32_t s, int32_t v) { Copy("Hp", s, v); };
    h.SetBattleSp = [this](int32_t s, uint16_t v) { Copy("Sp", s, v); };
    h.SetBattlePower = [this](int32_t s, uint16_t v) { Copy("Power", s, v); };
    h.EquipPointsPending = [this] { return pending_; };
    h.RevOtherAttribute = [this](std::string_view p) {
      calls_.push_back("Other " + fixtures::Hex(p));
    };
    w_.Player.Id = 5'000;
    w_.Player.Pets[2]->LookReady = 1;
  }
  ~StatusMessages() override {
    StatusLinks() = {};
    StatRequestTexts() = {};
  }

  void Copy(const char* what, int32_t s, int32_t v) {
    calls_.push_back(std::string(what) + " " + std::to_string(s) + " " + std::to_string(v));
  }

  PlayerNet w_;
  THuman fighterFigure_;
  int32_t fighter_ = 3;
  bool pending_ = false;
  Strings calls_;
};

// 63 is a plain 32-bit attribute: it shows the value as the message gives it.
constexpr uint8_t kPlain = 63;

TEST_F(StatusMessages, OwnAttributeTakesSignAndMuteByte) {
  struct Case {
    const char* name;
    std::string record;
    int32_t value;
    uint8_t mute;  // LevelUpSilent afterwards, from 9
  };
  const Case cases[] = {
      {"plain", Record(kPlain, 1, 40), 40, 9},
      {"sign 2 negates", Record(kPlain, 2, 10), -10, 9},
      {"other signs are positive", Record(kPlain, 0, 10), 10, 9},
      {"all 32 bits", Record(kPlain, 1, 0x80000000u), int32_t(0x80000000u), 9},
      {"mute at exactly 11 bytes", Record(kPlain, 1, 5, 0, 1), 5, 1},
      {"mute byte 0 clears", Record(kPlain, 1, 5, 0, 0), 5, 0},
      {"a 12th byte: no mute", Record(kPlain, 1, 6, 0, 1) + "x", 6, 9},
      // Value and second cut short read as 0.
      {"short value", Record(kPlain, 1, 0x01020304).substr(0, 4), 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    w_.Player.LevelUpSilent = 9;
    w_.Player.SetAttribute(kPlain, 12'345);
    ASSERT_TRUE(w_.Connect.DispatchBody(Own(1, c.record)));
    EXPECT_EQ(w_.Player.StoredAttribute(kPlain), c.value);
    EXPECT_EQ(w_.Player.LevelUpSilent, c.mute);
    EXPECT_EQ(calls_, Strings{"Button"});
  }
  // A negative HP reaches the character, which keeps it at 0; the bonus
  // codes keep the second value.
  w_.Player.SetAttribute(205, 100);
  w_.Player.SetAttribute(25, 50);
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(1, Record(25, 2, 10))));
  EXPECT_EQ(w_.Player.GetAttribute(25), 0);
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(1, Record(211, 1, 7, 30))));
  EXPECT_EQ(w_.Player.GetSecondValue(211), 30);
}

TEST_F(StatusMessages, BattleCopiesFollowWhileFighting) {
  w_.Player.BattleState = 1;
  w_.Player.SetAttribute(205, 900);
  for (const auto& record : {Record(25, 2, 3), Record(26, 1, 65'535), Record(66, 1, 200),
                             Record(207, 1, 1), Record(208, 1, 1), Record(kPlain, 1, 9)})
    ASSERT_TRUE(w_.Connect.DispatchBody(Own(1, record)));
  EXPECT_EQ(calls_, (Strings{"Hp 3 -3", "Button", "Sp 3 65535", "Button", "Power 3 200", "Button",
                             "Button", "Button", "Button"}));
  // The fighter takes the maxima the character recomputed.
  EXPECT_EQ(fighterFigure_.GetAttribute(205), w_.Player.GetAttribute(205));
  EXPECT_EQ(fighterFigure_.GetAttribute(206), w_.Player.GetAttribute(206));

  // A 16-bit copy that cannot hold the value: the character has taken it,
  // the copy and the button do not happen.
  calls_.clear();
  EXPECT_FALSE(w_.Connect.DispatchBody(Own(1, Record(26, 1, 65'536))));
  EXPECT_FALSE(w_.Connect.DispatchBody(Own(1, Record(66, 2, 1))));
  EXPECT_EQ(w_.Player.GetAttribute(26), 65'535);
  EXPECT_EQ(w_.Player.GetAttribute(66), 0);
  EXPECT_TRUE(calls_.empty());

  // Spectators, non-fighters and a player without a fighter slot: no copies.
  for (const auto& [state, slot] : {std::pair{4, 3}, std::pair{0, 3}, std::pair{1, 0}}) {
    calls_.clear();
    w_.Player.BattleState = uint8_t(state);
    fighter_ = slot;
    ASSERT_TRUE(w_.Connect.DispatchBody(Own(1, Record(26, 1, 70'000))));
    EXPECT_EQ(calls_, Strings{"Button"});
  }
}

TEST_F(StatusMessages, PartnerAttributes) {
  THuman& pet = *w_.Player.Pets[2];
  ASSERT_TRUE(w_.Connect.DispatchBody(Partner(4, 2, Record(kPlain, 1, 11))));
  EXPECT_EQ(pet.StoredAttribute(kPlain), 11);
  ASSERT_TRUE(w_.Connect.DispatchBody(Partner(24, 2, Record(kPlain, 2, 12, 0, 1))));
  EXPECT_EQ(pet.StoredAttribute(kPlain), -12);
  EXPECT_EQ(pet.LevelUpSilent, 1);
  // Another kind, slot 0 and a slot without a partner change nothing.
  ASSERT_TRUE(w_.Connect.DispatchBody(Partner(5, 2, Record(kPlain, 1, 13))));
  ASSERT_TRUE(w_.Connect.DispatchBody(Partner(4, 0, Record(kPlain, 1, 13))));
  ASSERT_TRUE(w_.Connect.DispatchBody(Partner(4, 3, Record(kPlain, 1, 13))));
  EXPECT_EQ(pet.StoredAttribute(kPlain), -12);
  EXPECT_EQ(w_.Player.StoredAttribute(kPlain), 0);
  EXPECT_EQ(w_.Player.Pets[3]->StoredAttribute(kPlain), 0);
  // A slot above 10 is a range error.
  EXPECT_FALSE(w_.Connect.DispatchBody(Partner(4, 11, Record(kPlain, 1, 13))));
  // In battle the partner's copies follow under its own fighter slot; no
  // button for partners.
  w_.Player.BattleState = 1;
  ASSERT_TRUE(w_.Connect.DispatchBody(Partner(4, 2, Record(25, 1, 77))));
  EXPECT_EQ(calls_, Strings{"Hp 4 77"});
}

TEST_F(StatusMessages, SettledAttributeWaitsForPendingPoints) {
  // 8/4 applies only with no points pending on the window or the player.
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(4, Record(kPlain, 1, 1))));
  EXPECT_EQ(w_.Player.StoredAttribute(kPlain), 1);
  pending_ = true;
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(4, Record(kPlain, 1, 2))));
  EXPECT_EQ(w_.Player.StoredAttribute(kPlain), 1);
  pending_ = false;
  w_.Player.SetAttribute(38, 1);
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(4, Record(kPlain, 1, 3))));
  EXPECT_EQ(w_.Player.StoredAttribute(kPlain), 1);
  // No battle copies and no button even while fighting.
  w_.Player.SetAttribute(38, 0);
  w_.Player.BattleState = 1;
  w_.Player.SetAttribute(205, 100);
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(4, Record(25, 1, 4, 0, 1))));
  EXPECT_EQ(w_.Player.GetAttribute(25), 4);
  EXPECT_EQ(w_.Player.LevelUpSilent, 1);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(StatusMessages, UnsignedAttributeStoresOnlyExp) {
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(5, Record(36, 1, 4'000'000'000u))));
  EXPECT_EQ(w_.Player.GetUnsignedAttribute(36), 4'000'000'000u);
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(5, Record(36, 2, 0))));
  EXPECT_EQ(w_.Player.GetUnsignedAttribute(36), 0u);
  // Any other code stores nothing, but the button shows.
  ASSERT_TRUE(w_.Connect.DispatchBody(Own(5, Record(kPlain, 1, 5))));
  EXPECT_EQ(w_.Player.StoredAttribute(kPlain), 0);
  EXPECT_EQ(calls_, (Strings{"Button", "Button", "Button"}));
  // A negative unsigned value is a range error: nothing stored, no mute.
  calls_.clear();
  w_.Player.SetAttribute(36, 8);
  EXPECT_FALSE(w_.Connect.DispatchBody(Own(5, Record(36, 2, 1, 0, 1))));
  EXPECT_EQ(w_.Player.GetUnsignedAttribute(36), 8u);
  EXPECT_EQ(w_.Player.LevelUpSilent, 0);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(StatusMessages, OtherPlayersAndUnknownMinors) {
  const std::string other = BodyWriter(8, 3).u32(77).bytes(Record(35, 1, 20)).take();
  ASSERT_TRUE(w_.Connect.DispatchBody(other));
  EXPECT_EQ(calls_, Strings{"Other " + fixtures::Hex(std::string_view(other).substr(1))});
  calls_.clear();
  for (const uint8_t minor : {0, 6, 255}) {
    ASSERT_TRUE(w_.Connect.DispatchBody(Own(minor, Record(kPlain, 1, 50))));
  }
  EXPECT_EQ(w_.Player.StoredAttribute(kPlain), 0);
  EXPECT_TRUE(calls_.empty());
  // A message that ends before its sign byte is a range error.
  EXPECT_FALSE(w_.Connect.DispatchBody(B({8, 1, 27})));
}

TEST_F(StatusMessages, StatRequestsSendTheWindowsTexts) {
  EXPECT_EQ(MakeStatText(0, {{28, 2}, {33, 0x01020304}}),
            B({0, 2, 28, 2, 0, 0, 0, 33, 4, 3, 2, 1}));
  EXPECT_EQ(MakeStatText(10, {}), B({10, 0}));

  StatRequestTexts().EquipStatText = MakeStatText(0, {{28, 3}});
  StatRequestTexts().DebugAttributeText = MakeStatText(1, {{25, 900}, {26, 700}, {66, 200}});
  w_.Connect.Send(8, 1, 0);
  w_.Connect.Send(8, 2, 0);
  w_.Connect.Send(8, 3, 0);
  const Strings expected = {B({8, 1}) + StatRequestTexts().EquipStatText,
                            B({8, 2}) + StatRequestTexts().DebugAttributeText};
  EXPECT_EQ(w_.Sent(), expected);
}

// A status window's "+" raises one point of one stat of the shown
// character: a partner is addressed by its pet slot, not its list position,
// and a position without a partner raises nobody.
TEST_F(StatusMessages, OnePointRaiseAddressesTheShownCharactersSlot) {
  w_.Player.Pets[2]->ListOrder = 1;
  struct Case {
    uint8_t position;
    uint8_t code;
    Strings sent;
  };
  const Case cases[] = {
      {0, 28, {B({8, 1, 0, 1, 28, 1, 0, 0, 0})}},
      {1, 29, {B({8, 1, 2, 1, 29, 1, 0, 0, 0})}},
      {2, 28, {}},
      {11, 30, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.position));
    w_.ClearSent();
    EXPECT_EQ(SendStatRaise(c.position, c.code), !c.sent.empty());
    EXPECT_EQ(w_.Sent(), c.sent);
  }
}

}  // namespace

namespace {

TEST_F(StatusMessages, EveryCutOfAMessageIsHandledOrRefused) {
  w_.Player.BattleState = 1;
  const std::string bodies[] = {Own(1, Record(26, 1, 5, 0, 1)),
                                Partner(4, 2, Record(26, 1, 5, 0, 1)),
                                Own(4, Record(kPlain, 1, 5, 0, 1)), Own(5, Record(36, 2, 0, 0, 1))};
  for (const std::string& body : bodies)
    for (size_t size = 1; size <= body.size(); ++size) {
      SCOPED_TRACE(fixtures::Hex(body.substr(0, size)));
      const bool handled = w_.Connect.DispatchBody(body.substr(0, size));
      // Up to the sign byte every byte is needed (a short partner slot
      // reads as 0); after it the short numbers read as 0.
      const size_t header = body[1] == 2 ? 5 : 2;
      EXPECT_EQ(handled, size >= header + 2);
    }
}

}  // namespace
