// Major 3: the own character's record fills the local player and enters the
// world once; another character's record goes to the world list and the
// map-arrival hook; bad records are skipped or end the message cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/pattern.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/enter_world_messages.h"

namespace {

using Strings = std::vector<std::string>;
using fixtures::CharacterRecordBuilder;

constexpr uint16_t kSword = 1001;   // equipment position 3
constexpr uint16_t kCap = 1002;     // equipment position 1
constexpr uint16_t kBadPos = 1003;  // equipment position 7: no such slot
constexpr uint16_t kUnknown = 4321;
constexpr uint32_t kStartTicks = 1'000'000;  // the stepped clock's start

class EnterWorld : public ::testing::Test {
 protected:
  EnterWorld() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter items = fixtures::SampleItemTable();
    items.Add().U16(f::Id, kBadPos).U8(f::EquipPos, 7).U8(f::Kind, 2);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), tables::TableKeys{}, notices);
    ItemTable = &items_;
    RegisterEnterWorldMessages(w_.Connect.Handlers, w_.Connect.Builders);
    LocalPlayer = &player_;
    ResetOwnCharacter();
    TEnterWorldLinks& h = EnterWorldLinks();
    // The session's flags, kept here as the game control keeps them.
    h.LoggedIn = [this] { return loggedIn_; };
    h.BeginSession = [this] {
      loggedIn_ = true;
      ++sessions_;
    };
    h.EnterWorld = [this] {
      inWorld_ = true;
      calls_.push_back("EnterWorld");
    };
    platform::SetClock(&clock_);
    platform::SetDeveloperLog(&devlog_);
    h.ShowBirthDate = [this](uint8_t y, uint8_t m, uint8_t d) {
      calls_.push_back("Birth " + std::to_string(y) + "-" + std::to_string(m) + "-" +
                       std::to_string(d));
    };
    h.RefreshSocialLists = [this](uint32_t id) {
      calls_.push_back("Social " + std::to_string(id));
    };
    player_.AccountNumber = 5'000;
  }
  ~EnterWorld() override {
    EnterWorldLinks() = {};
    platform::SetClock(nullptr);
    platform::SetDeveloperLog(nullptr);
    ResetOwnCharacter();
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  nettest::NetSession w_;
  TPlayer player_;
  // The game control's flags and the sessions begun.
  bool loggedIn_ = false;
  bool inWorld_ = false;
  int sessions_ = 0;
  platform::DebugLog devlog_;
  TFItem items_;
  // The developer log's lines of skipped records.
  Strings Skipped() const {
    Strings out;
    for (const std::string& line : devlog_.Lines())
      if (line.find("skipped") != line.npos) out.push_back(line);
    return out;
  }

  platform::SteppedClock clock_;
  Strings calls_;
};

TEST_F(EnterWorld, OwnRecordFillsThePlayerAndEntersTheWorld) {
  CharacterRecordBuilder rec;
  rec.Worn = {kSword, kCap};  // the cap comes second but belongs to slot 1
  rec.Looks = {{kCap, 0}, {kSword, 12}};
  rec.LookNumber1 = 123'456'789;
  rec.LookNumber2 = 987'654'321;
  player_.PosX = player_.DestX = 7;
  TPattDigits digits = player_.PattDigits;
  rec.Value = 0xBEEF;
  rec.B1 = 7;
  rec.B2 = 8;
  rec.B3 = 9;
  rec.B4 = 10;
  rec.SecondText = "Hi there";
  ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));

  EXPECT_EQ(player_.Id, 5'000u);
  EXPECT_EQ(player_.AccountNumber, 5'000u);
  EXPECT_EQ(player_.SceneNumber, 100);
  EXPECT_EQ(player_.X, 400);
  EXPECT_EQ(player_.Y, 300);
  EXPECT_EQ(player_.DestX, 400);  // placed, not walking there
  EXPECT_EQ(player_.DestY, 300);
  const TOwnCharacterData& own = OwnCharacter();
  EXPECT_EQ(own.Present, 1);
  EXPECT_EQ(player_.BodyType, 3);
  EXPECT_EQ(player_.BodyPicture, 5);
  EXPECT_EQ(own.Figure1, 3);
  EXPECT_EQ(own.Figure2, 4);
  EXPECT_EQ(own.Figure3, 5);
  EXPECT_EQ(OwnWorldEntry().BodyType, 3);
  EXPECT_EQ(OwnWorldEntry().Figure3, 5);
  // Look numbers 1 and 2 split into look parts 1 and 5, all groups.
  SeparatePatt(digits, 123'456'789, 1, 255);
  SeparatePatt(digits, 987'654'321, 5, 255);
  TPattDigits got = player_.PattDigits;
  EXPECT_EQ(got, digits);
  const auto& worn = player_.EquipLooks;
  EXPECT_EQ(worn[3].ItemId, kSword);
  EXPECT_EQ(worn[3].Slot, 3);
  EXPECT_EQ(worn[1].ItemId, kCap);
  EXPECT_EQ(worn[1].Slot, 1);
  EXPECT_EQ(worn[2].ItemId, 0);
  const auto& looks = player_.CostumeLooks;
  EXPECT_EQ(looks[0].ItemId, kCap);
  EXPECT_EQ(looks[0].Slot, 1);
  EXPECT_EQ(looks[12].ItemId, kSword);
  EXPECT_EQ(looks[12].Slot, 3);
  EXPECT_EQ(own.Value, 0xBEEF);
  EXPECT_EQ(own.B1, 7);
  EXPECT_EQ(own.B2, 8);
  EXPECT_EQ(player_.Name, "Ann");
  EXPECT_EQ(own.SecondText, "Hi there");
  EXPECT_EQ(own.B3, 9);
  EXPECT_EQ(own.B4, 10);
  EXPECT_TRUE(loggedIn_);
  EXPECT_TRUE(inWorld_);
  EXPECT_EQ(sessions_, 1);

  // The pause, the birth date, the world entry; the player stands at its
  // point with its trail around it.
  const Strings expected = {"Birth 90-5-17", "EnterWorld"};
  EXPECT_EQ(calls_, expected);
  EXPECT_EQ(player_.Action, 8);
  for (size_t i = 0; i < player_.TrailX.size(); ++i) {
    EXPECT_GE(player_.TrailX[i], 400);
    EXPECT_LE(player_.TrailX[i], 429);
    EXPECT_GE(player_.TrailY[i], 300);
    EXPECT_LE(player_.TrailY[i], 329);
  }
  EXPECT_EQ(clock_.TickCount(), kStartTicks + 50);
  EXPECT_TRUE(w_.Sent().empty()) << "the world entry sends its own requests";
  EXPECT_TRUE(Skipped().empty());
}

TEST_F(EnterWorld, IdsAreComparedFolded) {
  // Account 123 receives its second character's id.
  player_.AccountNumber = 123;
  CharacterRecordBuilder rec;
  rec.Id = 4'500'123;
  ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
  EXPECT_EQ(player_.Id, 4'500'123u);
  EXPECT_EQ(player_.AccountNumber, 4'500'123u);
  EXPECT_TRUE(inWorld_);

  // A second record in the same connection: no second session begins, and
  // the unfolded id still names the own character.
  inWorld_ = false;
  rec.X = 50;
  ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
  EXPECT_EQ(sessions_, 1);
  EXPECT_EQ(player_.X, 50);
  EXPECT_TRUE(inWorld_);
  for (const std::string& c : calls_)
    EXPECT_EQ(c.rfind("World", 0), std::string::npos) << c;
}

TEST_F(EnterWorld, GameMastersAlwaysShowTheirFigures) {
  for (const uint32_t account : {100u, 250u, 500u, 501u}) {
    SCOPED_TRACE(account);
    ResetOwnCharacter();
    player_.AccountNumber = account;
    loggedIn_ = false;
    CharacterRecordBuilder rec;
    rec.Id = account;
    ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
    const bool gm = account != 501;
    EXPECT_EQ(player_.BodyType, gm ? 0 : 3);
    EXPECT_EQ(player_.BodyPicture, gm ? 206 : 5);
    EXPECT_EQ(OwnCharacter().Figure1, gm ? 84 : 3);
    EXPECT_EQ(OwnCharacter().Figure3, gm ? 206 : 5);
    EXPECT_EQ(OwnWorldEntry().BodyType, gm ? 0 : 3);
    EXPECT_EQ(OwnWorldEntry().Figure3, gm ? 206 : 5);
  }
}

TEST_F(EnterWorld, TextsAreCutToTheirFields) {
  struct Case {
    std::string name, second;
    std::string keptName, keptSecond;
  };
  const std::string big5 = "\xA4\x40";  // one two-byte character
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopq", "ABCDEFGHIJKLMNOPQ", "abcdefghijklmn"},
      // A character that would straddle the last byte is left out whole.
      {"ABCDEFGHIJKLMNOP" + big5, "abcdefghijklm" + big5, "ABCDEFGHIJKLMNOP", "abcdefghijklm"},
      {big5 + big5, big5, big5 + big5, big5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keptName);
    CharacterRecordBuilder rec;
    rec.Name = c.name;
    rec.SecondText = c.second;
    ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
    EXPECT_EQ(player_.Name, c.keptName);
    EXPECT_EQ(OwnCharacter().SecondText, c.keptSecond);
  }
}

TEST_F(EnterWorld, BadItemRecordsAreSkippedAndTheEntryGoesOn) {
  CharacterRecordBuilder rec;
  rec.Worn = {kUnknown, kBadPos, kCap};
  // A look slot above 12 is skipped whole (its three bytes), the rest stays
  // aligned.
  rec.Looks = {{kSword, 13}, {kCap, 2}};
  rec.Name = "Bo";
  ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
  EXPECT_EQ(player_.EquipLooks[1].ItemId, kCap);
  for (const size_t slot : {0, 2, 3, 4, 5, 6})
    EXPECT_EQ(player_.EquipLooks[slot].ItemId, 0) << slot;
  EXPECT_EQ(player_.CostumeLooks[2].ItemId, kCap);
  EXPECT_EQ(player_.Name, "Bo");
  EXPECT_TRUE(inWorld_);
  EXPECT_EQ(Skipped(),
            (Strings{"worn item 4321 skipped", "worn item 1003 skipped", "look slot 13 skipped"}));
}

TEST_F(EnterWorld, ACutRecordKeepsWhatCameAndDoesNotEnter) {
  CharacterRecordBuilder rec;
  rec.Name = "Cy";
  rec.Worn = {kCap};
  const std::string body = rec.Body();
  // Cut right after the name: the second text's length byte is missing.
  const size_t nameEnd = body.find("Cy") + 2;
  EXPECT_FALSE(w_.Connect.DispatchBody(body.substr(0, nameEnd)));
  EXPECT_EQ(player_.SceneNumber, 100);
  EXPECT_EQ(player_.EquipLooks[1].ItemId, kCap);
  EXPECT_EQ(player_.Name, "Cy");
  EXPECT_FALSE(inWorld_);
  EXPECT_TRUE(w_.Sent().empty());

  // Nothing after the major: the id reads as 0, which is not the account.
  calls_.clear();
  EXPECT_TRUE(w_.Connect.DispatchBody(std::string(1, '\3')));
  EXPECT_EQ(calls_, (Strings{"Social 0"}));
}

TEST_F(EnterWorld, AnotherCharacterIsAPlayerEnteringTheMap) {
  CharacterRecordBuilder rec;
  rec.Id = 7'777;
  rec.X = 999;
  const std::string body = rec.Body();
  ASSERT_TRUE(w_.Connect.DispatchBody(body));
  // No pause: bursts of other players never stall the frame.
  EXPECT_EQ(clock_.TickCount(), kStartTicks);
  EXPECT_EQ(calls_, (Strings{"Social 7777"}));
  EXPECT_EQ(player_.X, 0);
  EXPECT_EQ(player_.Id, 5'000u);  // the connection's first record
  EXPECT_EQ(OwnCharacter().Present, 0);
  EXPECT_FALSE(inWorld_);
  EXPECT_TRUE(w_.Sent().empty());
}

}  // namespace

namespace {

TEST_F(EnterWorld, EveryCutOfARecordFailsCleanly) {
  CharacterRecordBuilder rec;
  rec.Worn = {kSword, kCap};
  rec.Looks = {{kCap, 0}, {kSword, 12}};
  rec.SecondText = "Hi";
  const std::string body = rec.Body();
  for (size_t size = 5; size < body.size(); ++size) {
    SCOPED_TRACE(size);
    inWorld_ = false;
    EXPECT_FALSE(w_.Connect.DispatchBody(body.substr(0, size)));
    EXPECT_FALSE(inWorld_);
  }
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_TRUE(w_.Connect.DispatchBody(body));
  EXPECT_TRUE(inWorld_);
}

}  // namespace
