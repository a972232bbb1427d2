/*
 * Sends announcements of major 20 through the registered handlers and compares where their texts
 * land. The box, chat, banner and cut-scene hooks append to the one list told_, so a comparison
 * covers text, place and order together. Announce clears that list, dispatches one message and
 * returns what was recorded. Some results also depend on state set beforehand: the guild level,
 * the event target, the countdown and the special action flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/event_messages.h"
#include "login/prize_form.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/player_effect_messages.h"
#include "tests/events/events_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/offer_flags.h"
#include "world/world_players.h"

namespace {

// The same 77 stands in kOwn's text and in the id bytes of the first 26 case, so the three change
// together.
constexpr uint32_t kOwnId = 77;

// The announcements of major 20 with every place a text can go recorded in
// one list: "box:<text>/<ms>", "chat<sender>/<kind>/<colour>:<text>",
// "banner:<text>".
class EventAnnouncementsTest : public EventsTest {
 protected:
  // The base SetUp runs first, since the handlers are registered on the base fixture's net_ and
  // the id is set on its player_.
  void SetUp() override {
    EventsTest::SetUp();
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    player_.Id = kOwnId;
    // The flag enters the record only when it is not 0, so expected chat strings, which lack
    // "/flag", also demand a zero flag.
    WorldListLinks().AddMessage = [this](uint32_t sender, const std::string& text, uint8_t kind,
                                         uint8_t colour, uint8_t flag) {
      told_.push_back("chat" + std::to_string(sender) + "/" + std::to_string(kind) + "/" +
                      std::to_string(colour) + (flag ? "/flag" : "") + ":" + text);
    };
    TEventLinks& h = EventLinks();
    h.AddBannerLine = [this](const std::string& line) { told_.push_back("banner:" + line); };
    h.GuildLevel = [this] { return guildLevel_; };
    PlayerEffectLinks().PlayCutScene = [this](const std::string& name) {
      told_.push_back("story scene " + name);
    };
    CreateSpecActionSet();
  }
  // The hooks capture this fixture, so the link tables are emptied before it goes. The action set
  // is freed because SetUp creates a new one for the next test.
  void TearDown() override {
    FreeSpecActionSet();
    WorldListLinks() = {};
    PlayerEffectLinks() = {};
    EventsTest::TearDown();
  }
  // Dispatches 20/minor with the fields; "range" when it raised.
  std::vector<std::string> Announce(uint8_t minor, const std::string& fields = {}) {
    told_.clear();
    // The minor becomes the body's first byte and the fields follow it. A RangeError adds "range"
    // behind whatever was recorded before it, so a text shown ahead of the failure would still
    // break the comparison.
    try {
      net_.Connect.Handlers.DispatchMessage(20, std::string(1, char(minor)) + fields);
    } catch (const net::RangeError&) {
      told_.push_back("range");
    }
    return told_;
  }

  uint8_t guildLevel_ = 0;
  std::vector<std::string> told_;
  // Declared after told_, which its lambda writes to, so box_ is destroyed first.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back("box:" + text + "/" + std::to_string(ms));
  }};
};

const std::string kOwn = "chat77/0/255:";
const std::string kNoSender = "chat0/0/255:";

// Builds field bytes one by one, so zero bytes are kept; a string made from a plain literal would
// end at the first of them.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s += char(b);
  return s;
}

TEST_F(EventAnnouncementsTest, TextsAreJoinedAndSentToTheirPlaces) {
  using V = std::vector<std::string>;
  struct Case {
    const char* Name;
    uint8_t Minor;
    std::string Fields;
    V Want;
  };
  // The literal is split where a hex escape meets a letter that is itself a hex digit: without the
  // break \xDF would swallow the B of Bears, and \xA1 the A after it.
  const std::string kGuildLevelTwo =
      "\xAE\xA5\xB3\xDF"
      "Bears"
      "\xADx\xB9\xCE\xAA\xBA\xADx\xB9\xCE\xB5\xA5\xAF\xC5\xAE\xCA\xAA@\xAC\xB0\xA4G\xAF\xC5\xA1"
      "A\xA8\xC3\xC0\xF2\xB1o\xADx\xB9\xCE\xBE\xDA\xC2I\xA1I";
  // In the 26 cases the four bytes 77, 0, 0, 0 are player id 77, low byte first, and the 3 is the
  // length of Ann; the box comes only if that id is the player's own. Short input differs by
  // minor: 19 reads a missing word as 0, 22 raises a range error and 47 shows nothing.
  const Case cases[] = {
      {"0 nothing", 0, "", V{}},
      {"82 nothing", 82, Bytes({1}), V{}},
      {"18 plain box", 18, "", V{"box:Don't know what to ask. Return within 2 hours./2000"}},
      {"19 no blanks", 19, Bytes({5, 0}), V{"box:5ptsAdded/2000"}},
      {"19 short word reads 0", 19, "", V{"box:0ptsAdded/2000"}},
      {"22 no blanks", 22, Bytes({3}), V{"box:Earned stat pts3pts/2000"}},
      {"22 missing byte", 22, "", V{"range"}},
      {"20 no condition", 20, "", V{}},
      {"26 to the named player", 26, Bytes({2, 77, 0, 0, 0, 3}) + "Ann",
       V{kOwn + "Grats! Seeking demon activity:2 Ann", "box:Congratulations 2 /2000"}},
      {"26 to another", 26, Bytes({2, 9, 0, 0, 0, 3}) + "Ann",
       V{kOwn + "Grats! Seeking demon activity:2 Ann"}},
      {"31 n=0", 31, Bytes({0}), V{kOwn + "Find Demon Croton: crafted!"}},
      {"31 n=2", 31, Bytes({2}), V{kOwn + "Find Demon Croton: Rank 1  Rank 2  crafted!"}},
      {"38 sub-code", 38, Bytes({3}), V{kOwn + "Tanabata event ending in 1 hour!"}},
      {"38 unlisted sub-code", 38, Bytes({4}), V{}},
      {"38 missing sub-code", 38, "", V{"range"}},
      {"45 own time", 45, "", V{"box:Graduation time:\n00:00 Dec 4th to 22:00 Dec 5th/5000"}},
      {"47 listed", 47, Bytes({2}), V{"box:No water vehicle/2000"}},
      {"47 any other code", 47, Bytes({9}), V{"box:Need proper vehicle/2000"}},
      {"47 missing code", 47, "", V{}},
      {"55/4 the rest is the name", 55, Bytes({4}) + "Bob Lee",
       V{"banner:Grats Bob Lee have passed 15 Rounds!"}},
      {"55/12", 55, Bytes({12}) + "Al", V{"banner:Grats Al have passed NPC Challenge!"}},
      {"55/8 announcement kind", 55, Bytes({8}) + "Al",
       V{"chat0/11/255:Grats Al have passed Graduation Ceremony!"}},
      {"55/6 no sender", 55, Bytes({6}), V{kNoSender + "CB cafe event complete. "}},
      {"55/7 the prize window's, none here", 55, Bytes({7, 1, 2}), V{}},
      {"64/2 sign 12", 64, Bytes({2, 12}), V{kOwn + "Lucky Star issued to Pisces"}},
      {"64/2 sign 13", 64, Bytes({2, 13}), V{"range"}},
      {"64/3", 64, Bytes({3, 7}), V{kOwn + "Lucky bags received 7pcs "}},
      {"65/3 guild name", 65, Bytes({3, 5}) + "Bears", V{kOwn + kGuildLevelTwo}},
      {"65/5 without a guild", 65, Bytes({5}), V{}},
      {"65/7 below level 2", 65, Bytes({7}), V{}},
      {"65/11", 65, Bytes({11}), V{"box:Guild leader can receive/5000"}},
      {"80 box", 80, Bytes({1}), V{"box:Rewards obtained/3000"}},
      {"81 chat", 81, Bytes({1}), V{kOwn + "Rewards obtained"}},
  };
  // guildLevel_ stays 0 throughout this loop, which is why 65/5 and 65/7 show nothing here;
  // GuildTextsNeedTheirLevel raises it.
  for (const Case& c : cases)
    EXPECT_EQ(Announce(c.Minor, c.Fields), c.Want) << c.Name;
}

// Sub-code 7 is the prize window's result: 1 (incomplete) closes it.
TEST_F(EventAnnouncementsTest, ThePrizeResultReachesThePrizeWindow) {
  // The window is a local, so the global pointer to it is cleared before the test returns.
  TGy_IdAndPwForm prize;
  IdAndPwForm = &prize;
  prize.Show();
  Announce(55, Bytes({7, 1}));
  EXPECT_FALSE(prize.Visible);
  IdAndPwForm = nullptr;
}

TEST_F(EventAnnouncementsTest, EventHoursFollowTheEventTarget) {
  MapNpcs[9] = std::make_unique<TMapNpc>(1509);
  struct Case {
    uint16_t Npc, Door;
    const char* Want;  // nullptr: nothing
  };
  // NPC 9 gets a text with door 8 but not with door 7, while NPC 3 keeps its own text although the
  // door is 8.
  const Case cases[] = {
      {4, 0, "Group PVP on Sun 7:00 to 9:00 PM"},
      {3, 8, "Chaos Arena on Wed 7:00 to 9:00 PM"},
      {5, 0, "Ring Battle on Fri 7:00 to 9:00 PM"},
      {14, 0, "Redeem reward after Friday event is over"},
      {9, 8, "Sun/Wed/Fri evening events are held 7 to 9 PM"},
      {9, 7, nullptr},
      {200, 0, nullptr},
  };
  for (const Case& c : cases) {
    events_.TargetNpc = c.Npc;
    events_.TargetDoor = c.Door;
    const auto want = c.Want ? std::vector<std::string>{std::string("box:") + c.Want + "/2000"}
                             : std::vector<std::string>{};
    // Minor 20 is sent without fields; the text is chosen from the target set just above.
    EXPECT_EQ(Announce(20), want) << c.Npc << " " << c.Door;
  }
}

TEST_F(EventAnnouncementsTest, GuildTextsNeedTheirLevel) {
  struct Case {
    uint8_t Level, Sub;
    bool Shown;
  };
  // Subs 5 and 9 show at level 1, where 7 and 10 do not; 7 shows at level 2. The check counts
  // entries only, so a changed wording would not fail here.
  const Case cases[] = {{0, 5, false},  {1, 5, true}, {1, 9, true}, {1, 7, false},
                        {1, 10, false}, {2, 7, true}, {2, 8, true}, {3, 6, true}};
  for (const Case& c : cases) {
    guildLevel_ = c.Level;
    EXPECT_EQ(Announce(65, Bytes({c.Sub})).size(), c.Shown ? 1u : 0u)
        << int(c.Level) << "/" << int(c.Sub);
  }
}

TEST_F(EventAnnouncementsTest, TheNewYearCountdown) {
  player_.CountdownValue = 3;
  // Sub-code 5 replaces the old value 3 with 10 and switches the countdown on; sub-code 6 takes
  // the next byte as the count.
  EXPECT_EQ(Announce(57, Bytes({5})),
            std::vector<std::string>{kOwn + "Last 10 seconds! Countdown to 2025 starting!"});
  EXPECT_EQ(std::tuple(player_.CountdownValue, player_.CountdownOn), std::tuple(10, 1));
  EXPECT_EQ(Announce(57, Bytes({6, 9})), std::vector<std::string>{kOwn + "Count 9! "});
  EXPECT_EQ(std::tuple(player_.CountdownValue, player_.CountdownOn), std::tuple(9, 1));
  // Without its count byte sub-code 6 raises before it stores anything, so the 9 of the message
  // before stays.
  EXPECT_EQ(Announce(57, Bytes({6})), std::vector<std::string>{"range"});
  EXPECT_EQ(player_.CountdownValue, 9);
  // Sub-code 1 ends the countdown, and the cut-scene has to come between the two chat lines.
  EXPECT_EQ(Announce(57, Bytes({1})),
            (std::vector<std::string>{kOwn + "Happy New Year in 2025!", "story scene 13034",
                                      kNoSender + "Please remember to claim New Year gift box from "
                                                  "Extra inv!"}));
  EXPECT_EQ(std::tuple(player_.CountdownValue, player_.CountdownOn), std::tuple(0, 0));
}

TEST_F(EventAnnouncementsTest, OfferEventsSwitchTheirSpecialActionFlags) {
  struct Case {
    uint8_t Minor;
    // A reference into SpecActionSet, so the checks below read the live flag and not a copy taken
    // before the message.
    uint8_t& Flag;
  };
  TSpecActionSet& set = *SpecActionSet;
  const Case cases[] = {{73, set.MallHalfPrice()},       {74, set.EggMachineDoubleReward()},
                        {75, set.MallPointsDouble()},    {76, set.TrainingLight()},
                        {77, set.EggMachineHalfPrice()}, {78, set.MiniGameDoubleReward()}};
  // Sub-code 1 raises a flag from 0 and 2 lowers it from 1. The repeated 1 in between has to leave
  // the flag at 1; whether it shows a text is not compared.
  for (const Case& c : cases) {
    ASSERT_EQ(Announce(c.Minor, Bytes({1})).size(), 1u) << int(c.Minor);
    EXPECT_EQ(c.Flag, 1) << int(c.Minor);
    Announce(c.Minor, Bytes({1}));
    EXPECT_EQ(c.Flag, 1) << int(c.Minor);
    ASSERT_EQ(Announce(c.Minor, Bytes({2})).size(), 1u) << int(c.Minor);
    EXPECT_EQ(c.Flag, 0) << int(c.Minor);
  }
  // A flag at some other value is neither set nor cleared.
  set.MallHalfPrice() = 2;
  Announce(73, Bytes({2}));
  Announce(73, Bytes({1}));
  EXPECT_EQ(set.MallHalfPrice(), 2);
}

}  // namespace
