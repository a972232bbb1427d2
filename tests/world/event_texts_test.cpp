// The world list's event notices through the reply table: chat lines and
// timed boxes by code, the flags and switches some codes turn, the bounded
// lists, and the transport request.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/fixed_actions.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/scene_table.h"
#include "data/table_file.h"
#include "fixtures/fixed_action_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "platform/clipboard.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"
#include "text/offer_flags.h"
#include "world/event_text_table.h"
#include "world/world_list_messages.h"
#include "world/world_players.h"

namespace {

// What a test compares of a chat line. Kind and colour are left out because the AddMessage hook
// checks them on each line; the defaulted comparison lets whole logs be compared as vectors.
struct NoticeLine {
  uint32_t Sender;
  std::string Text;
  uint8_t Flag;
  bool operator==(const NoticeLine&) const = default;
};
struct NoticeBoxShown {
  std::string Text;
  int32_t Ms;
  bool operator==(const NoticeBoxShown&) const = default;
};

// A chat line as the handlers write it: system kind, colour 255.
NoticeLine NoticeChat(const std::string& text, uint8_t flag = 0, uint32_t sender = 0) {
  return {sender, text, flag};
}

// Runs the world list's messages without a network: a test hands a body to Receive(), the
// registered handlers act on it, and the effects land in lines_, boxes_, calls_, the flag bytes
// and the player.
class EventTexts : public ::testing::Test {
 protected:
  EventTexts() {
    RegisterWorldListMessages(handlers_, builders_);
    TWorldListLinks& hooks = WorldListLinks();
    hooks.AddMessage = [this](uint32_t sender, const std::string& text, uint8_t kind,
                              uint8_t colour, uint8_t flag) {
      EXPECT_EQ(kind, 0);
      EXPECT_EQ(colour, 255);
      lines_.push_back({sender, text, flag});
      // What the flags were when the line went out.
      flagsAtLine_.push_back(*SpecActionSet->FlagAtByte(11));
    };
    hooks.SetTrainingDiscount = [this](bool on) {
      calls_.push_back(on ? "training on" : "training off");
    };
    hooks.SetBagDiscount = [this](bool on) { calls_.push_back(on ? "bag on" : "bag off"); };
    // Records the state at the moment of the call: the player's flag has to be switched before the
    // music starts, and the count of lines fixes its place among them.
    hooks.PlaySceneMusic = [this] {
      calls_.push_back("music, christmas " + std::to_string(player_.ChristmasEvent) + " after " +
                       std::to_string(lines_.size()) + " lines");
    };
    hooks.CalendarEventKind = [this] { return calendarKind_; };
    hooks.SetCalendarScene = [this](uint32_t scene) {
      calls_.push_back("scene " + std::to_string(scene));
    };
    fixedTexts_.LoadBytes(fixtures::MakeFixedActionFile(
        {{9, "action 9 text 1", "action 9 text 2"}, {5, "action 5 text 1", ""}}));
    FixedActionMgr = &fixedTexts_;
    CreateSpecActionSet();
    CreateWorldPlayers();
    player_.CharId = 4242;
    LocalPlayer = &player_;
    WHumManage = &list_;
  }
  // The hooks capture this, and the globals point at members or at tables local to a test, so none
  // may stay set for the next fixture.
  ~EventTexts() override {
    list_.Clear();
    FreeWorldPlayers();
    FreeSpecActionSet();
    WorldListLinks() = {};
    WHumManage = nullptr;
    FixedActionMgr = nullptr;
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    ItemTable = nullptr;
  }

  // Hands a body ([major][minor] fields) to the reply table.
  void Receive(const std::string& body) {
    // The major picks the handler and is cut off; the view passed on begins with the minor and
    // points into body, which lives until the call returns.
    handlers_.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void Festival(std::initializer_list<uint8_t> bytes) {
    fixtures::BodyWriter body(23, 57);
    for (uint8_t b : bytes)
      body.u8(b);
    Receive(body.take());
  }
  uint8_t FlagByte(int n) { return *SpecActionSet->FlagAtByte(n); }
  // A failed ASSERT leaves only this helper, not the calling test, and SceneTable is then not set.
  // The table is a member so that it outlives the call.
  void LoadScenes() {
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(fixtures::SampleSceneTable().Write(), {}, notices));
    SceneTable = &scenes_;
  }

  net::Dispatcher handlers_;
  net::Composer builders_;
  TPlayer player_{-1};
  TFixedActionMgr fixedTexts_;
  TWHumManage list_;
  TFSceneData scenes_;
  std::vector<NoticeLine> lines_;
  std::vector<uint8_t> flagsAtLine_;
  std::vector<NoticeBoxShown> boxes_;
  // Declared after boxes_, which its callback fills, so it is destroyed first.
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    boxes_.push_back({text, ms});
  }};
  std::vector<std::string> calls_;
  uint8_t calendarKind_ = 50;
};

// Lines are compared in order and byte for byte, so a change of wording in the text table has to
// be repeated here. The empty lists prove that an unlisted code is passed over without an error.
TEST_F(EventTexts, FestivalCodesWriteTheirLinesInOrderAndUnlistedCodesNothing) {
  struct Case {
    uint8_t Code;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {1, {"Drops from Skies event has begun. Be fast to get gift boxes!"}},
      {55,
       {"Dragin Boat Festival Mini-games event has begun! Don't miss it out!",
        "Dragon Boat Festival event has begun! From now to June 2, 2014 (Mon) 23:59 you will get "
        "happy rice dumplings by fighting monsters LV10+."}},
      {56,
       {"Half-price discount for Mall Mini-games is over!",
        "Special event of Dragon Boat Festival has ended!",
        "Dragon Boat Festival double EXP event has ended!"}},
      {45,
       {"New Year Eve Mall discount has begun! All bags in Point Mall on sale as \"buy 1 get 1 "
        "free\"."}},
      {212, {"New Year Double EXP has begun! Don?t miss this chance!"}},
      {13, {}},
      {14, {}},
      {19, {}},
      {20, {}},
      {37, {}},
      {79, {}},
      {99, {}},
      {101, {}},
      {200, {}},
      {214, {}},
  };
  for (const Case& c : cases) {
    lines_.clear();
    Festival({c.Code});
    std::vector<std::string> texts;
    for (const NoticeLine& l : lines_) {
      EXPECT_EQ(l.Sender, 0u);
      EXPECT_EQ(l.Flag, 0);
      texts.push_back(l.Text);
    }
    EXPECT_EQ(texts, c.Lines) << int(c.Code);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(EventTexts, FestivalCodesSwitchTheirOfferFlags) {
  struct Case {
    uint8_t Code;
    int Byte;  // the flag's byte offset
    uint8_t Before, After;
  };
  // Each switching row starts from the value opposite to its result, so a code that did nothing
  // would fail. Byte 12 is switched by 49/50 and by 55/56, byte 15 by 69/70 and by 205/206. The
  // last row is the reverse check: code 1 must leave byte 12 at 1.
  const Case cases[] = {
      {45, 11, 0, 1}, {46, 11, 1, 0}, {49, 12, 0, 1},  {50, 12, 1, 0},  {55, 12, 0, 1},
      {56, 12, 1, 0}, {69, 15, 0, 1}, {70, 15, 1, 0},  {205, 15, 0, 1}, {206, 15, 1, 0},
      {71, 10, 0, 1}, {72, 10, 1, 0}, {207, 17, 0, 1}, {208, 17, 1, 0}, {1, 12, 1, 1},
  };
  for (const Case& c : cases) {
    *SpecActionSet->FlagAtByte(c.Byte) = c.Before;
    Festival({c.Code});
    EXPECT_EQ(FlagByte(c.Byte), c.After) << int(c.Code);
  }
  // Code 45 switches its flag before its line, 46 after.
  flagsAtLine_.clear();
  *SpecActionSet->FlagAtByte(11) = 0;
  Festival({45});
  Festival({46});
  // The line of 45 already sees 1 and the line of 46 still sees 1, though byte 11 ends at 0;
  // clearing the flag before the line of 46 would give 1, 0.
  EXPECT_EQ(flagsAtLine_, (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(FlagByte(11), 0);
}

TEST_F(EventTexts, FestivalCodesDriveDiscountsChristmasMusicAndTheCalendar) {
  for (uint8_t code : {75, 76, 77, 78})
    Festival({code});
  Festival({25});
  EXPECT_EQ(player_.ChristmasEvent, 1);
  Festival({26});
  EXPECT_EQ(player_.ChristmasEvent, 0);
  Festival({61});
  calendarKind_ = 3;
  Festival({62});
  // Exactly one line goes out between the two music calls, as the counts 5 and 6 show. Codes 61
  // and 62 set the calendar scene once between them, with the calendar's kind at 50 for the first
  // and 3 for the second.
  EXPECT_EQ(calls_, (std::vector<std::string>{"training on", "training off", "bag on", "bag off",
                                              "music, christmas 1 after 5 lines",
                                              "music, christmas 0 after 6 lines", "scene 0"}));
}

// Code 100 carries state, kind, key and selector. State 1 turns on and 2 turns off, and it also
// picks which of the action's two texts is written. Kind chooses the target: 3 the training
// discount, 4 the bag discount, 8 byte 12, 10 byte 11; kind 7 leaves the choice to the selector,
// and kind 9 switches nothing.
TEST_F(EventTexts, GeneralSwitchWritesTheActionTextAndSwitchesByKind) {
  struct Case {
    uint8_t State, Kind;
    uint16_t Key;
    uint8_t Selector;
    std::vector<std::string> Lines;
    std::vector<std::string> Calls;
    int Byte;  // 0: no flag
    uint8_t After;
  };
  const Case cases[] = {
      {1, 3, 0, 0, {}, {"training on"}, 0, 0},  // key 0: no text, the switch still applies
      {2, 4, 9, 0, {"action 9 text 2"}, {"bag off"}, 0, 0},
      {1, 7, 0, 6, {}, {}, 16, 1},
      {1, 7, 0, 30, {}, {}, 15, 1},
      {1, 7, 0, 37, {}, {}, 17, 1},
      {2, 7, 0, 37, {}, {}, 17, 0},
      {1, 8, 5, 0, {"action 5 text 1"}, {}, 12, 1},
      {1, 10, 0, 0, {}, {}, 11, 1},
      {1, 9, 0, 0, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    lines_.clear();
    calls_.clear();
    // Preset to the opposite of what the state asks: state 2 starts from 1 and must end at 0.
    if (c.Byte) *SpecActionSet->FlagAtByte(c.Byte) = c.State == 1 ? 0 : 1;
    // The key goes out low byte first, so 9 becomes the bytes 9, 0.
    Festival({100, c.State, c.Kind, uint8_t(c.Key), uint8_t(c.Key >> 8), c.Selector});
    std::vector<std::string> texts;
    for (const NoticeLine& l : lines_)
      texts.push_back(l.Text);
    EXPECT_EQ(texts, c.Lines) << int(c.Kind);
    EXPECT_EQ(calls_, c.Calls) << int(c.Kind);
    if (c.Byte) {
      EXPECT_EQ(FlagByte(c.Byte), c.After) << int(c.Kind) << " " << int(c.Selector);
    }
  }
  // Selector 5 names no flag.
  for (int b = 4; b <= 17; ++b)
    *SpecActionSet->FlagAtByte(b) = 0;
  Festival({100, 1, 7, 0, 0, 5});
  for (int b = 4; b <= 17; ++b)
    EXPECT_EQ(FlagByte(b), 0) << b;
  // Cut before the selector: refused before anything switches.
  calls_.clear();
  // State 1 with kind 3 would turn the training discount on; the handler has to read all the
  // fields before it acts, so that a short body switches nothing.
  EXPECT_THROW(Festival({100, 1, 3, 0, 0}), net::RangeError);
  EXPECT_TRUE(calls_.empty());
}

// Both codes carry a 32-bit scene id and write a line of their own, but together they set the
// calendar scene only once.
TEST_F(EventTexts, BlessingCodesNameTheSceneAndSetTheCalendar) {
  LoadScenes();
  auto blessing = [this](uint8_t code, uint32_t scene) {
    Receive(fixtures::BodyWriter(23, 57).u8(code).u32(scene).take());
  };
  blessing(59, 100);
  blessing(60, 100);
  EXPECT_EQ(lines_,
            (std::vector<NoticeLine>{
                NoticeChat("Angel Daze on branch 1 in 3min (Meadow) 2nd anniversary blessing! "
                           "Please proceed to (Meadow) !"),
                NoticeChat("Angel Daze is on branch 1 (Meadow) 2nd anniversary blessing! Please "
                           "prepare to go (Meadow) got blessed"),
            }));
  EXPECT_EQ(calls_, (std::vector<std::string>{"scene 100"}));
  // No such scene, or an id whose low 16 bits name one: nothing.
  lines_.clear();
  calls_.clear();
  // 100 + 65536 = 65636 keeps 100 in its low 16 bits. The id has to be looked up at its full 32
  // bits, otherwise Meadow would be found and its lines written.
  for (uint32_t id : {555u, 100u + 65536u}) {
    blessing(59, id);
    blessing(60, id);
  }
  EXPECT_TRUE(lines_.empty());
  EXPECT_TRUE(calls_.empty());
}

// Both outputs are checked for each code, so a text meant for a box must not reach the chat as
// well. Codes with two empty lists, such as 26, 50 and 77, have to pass silently.
TEST_F(EventTexts, PvpAndChallengeNoticesGoToChatOrBoxByCode) {
  struct Case {
    uint8_t Minor, Code;
    std::vector<std::string> Lines;
    std::vector<NoticeBoxShown> Boxes;
  };
  const Case cases[] = {
      {1, 1, {"Group PVP will start in 5 mins. Join it at Activity Center 2F"}, {}},
      {1, 5, {}, {{"Below LV10 can't join Group PVP", 2000}}},
      {1, 20, {}, {{"PVP matchmaking...", 0}}},
      {1, 21, {}, {{"PVP matchmaking...", 0}}},
      {1, 22, {}, {{"PVP matchmaking?", 0}}},
      {1, 23, {}, {{"City Group PVP matchmaking?", 0}}},
      {1, 19, {}, {{"Go to branch 1 for ", 2000}}},
      {1, 70, {}, {{"Server is busy, try again", 3000}}},
      {1, 26, {}, {}},
      {1, 50, {}, {}},
      {1, 77, {}, {}},
      {3, 2, {"The four-player challenge has begun! Good luck!"}, {}},
      {3, 6, {}, {{"This is not your team leader", 2000}}},
      {3, 8, {}, {{"You arent registered", 2000}}},
      {3, 10, {}, {}},
  };
  for (const Case& c : cases) {
    lines_.clear();
    boxes_.clear();
    Receive(fixtures::BodyWriter(69, c.Minor).u8(c.Code).take());
    std::vector<std::string> texts;
    for (const NoticeLine& l : lines_)
      texts.push_back(l.Text);
    EXPECT_EQ(texts, c.Lines) << int(c.Minor) << "/" << int(c.Code);
    EXPECT_EQ(boxes_, c.Boxes) << int(c.Minor) << "/" << int(c.Code);
  }
  // Still 0 after all the codes above, so it is code 67 that raises it.
  EXPECT_EQ(player_.InterserverPvpEnded, 0);
  Receive(fixtures::BodyWriter(69, 1).u8(67).take());
  EXPECT_EQ(player_.InterserverPvpEnded, 1);
}

TEST_F(EventTexts, ArenaBouquetAndWinnerLines) {
  // The player is placed in the slot to which the list's own search for 700 leads.
  const int32_t slot = list_.FindWorldSlot(700);
  ASSERT_GT(slot, 0);
  WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
  WorldPlayers[size_t(slot)]->Id = 700;
  WorldPlayers[size_t(slot)]->Name = "Rosalind";

  Receive(fixtures::BodyWriter(37, 3).u8(7).take());
  Receive(fixtures::BodyWriter(37, 3).u8(8).take());
  Receive(fixtures::BodyWriter(37, 4).u8(1).take());
  Receive(fixtures::BodyWriter(25, 31).u8(1).take());
  Receive(fixtures::BodyWriter(25, 31).u8(2).take());
  Receive(fixtures::BodyWriter(25, 31).u8(3).take());
  Receive(fixtures::BodyWriter(25, 31).u8(4).take());
  Receive(fixtures::BodyWriter(25, 32).u32(700).take());
  Receive(fixtures::BodyWriter(25, 32).u32(701).take());  // not listed: nothing
  Receive(fixtures::BodyWriter(61, 10).bytes("Ann, Ben").take());
  const std::string bouquet =
      std::string(event_texts::kBouquetFrom) + "Rosalind" + std::string(event_texts::kBouquetSent);
  // Ten messages leave five lines and one box. The bouquet lines and the one about the full
  // inventory carry flag 10, the others 0. The winners' names have no length before them and run
  // to the end of the body.
  EXPECT_EQ(lines_, (std::vector<NoticeLine>{
                        NoticeChat("\"Chaos Ring\" has started. Come join it!"),
                        NoticeChat("Bouquet delivered", 10),
                        NoticeChat("Target inv full", 10),
                        NoticeChat(bouquet, 10),
                        NoticeChat("Congrats to winners: Ann, Ben"),
                    }));
  EXPECT_EQ(boxes_, (std::vector<NoticeBoxShown>{{"Low on gold", 1500}}));
}

// The body holds three counted lists of 32-bit team numbers. An empty list writes no line but
// keeps its rank: with counts 0, 2 and 0, teams 7 and 9 are announced as rank 2.
TEST_F(EventTexts, TeamRankingWritesOneLinePerNonEmptyListAndStopsAtTheBodysEnd) {
  Receive(fixtures::BodyWriter(37, 5).u32(0).u32(2).u32(7).u32(9).u32(0).take());
  // A count far beyond the body: the numbers there, nothing read after.
  Receive(fixtures::BodyWriter(37, 5).u32(0x7FFFFFFF).u32(3).u32(4).u8(1).take());
  // Negative counts write nothing.
  Receive(fixtures::BodyWriter(37, 5).i32(-1).i32(-5).u32(0).take());
  // In the second body the single last byte is too short for a number and is dropped, so rank 1
  // ends with team 4 and the other ranks find nothing. The sender is the local player's CharId.
  EXPECT_EQ(lines_, (std::vector<NoticeLine>{
                        NoticeChat("Rank 2:  Team 7  Team 9", 0, 4242),
                        NoticeChat("Rank 1:  Team 3  Team 4", 0, 4242),
                    }));
}

// Each of the three lists is a count followed by names, each behind a 32-bit length of which the
// low byte alone is used: 0x105 gives 5 and reads Bella. Empty lists still write their line.
TEST_F(EventTexts, PrizeListWritesThreeLinesAndReadsOnlyTheLengthsLowByte) {
  Receive(fixtures::BodyWriter(69, 2).u32(0).u32(0).u32(0).take());
  Receive(fixtures::BodyWriter(69, 2)
              .u32(2)
              .u32(3)
              .bytes("Ann")
              .u32(0x105)  // length 5
              .bytes("Bella")
              .u32(1)
              .u32(3)
              .bytes("Cal")
              .u32(1000)  // beyond the body
              .u32(3)
              .bytes("Dan")
              .take());
  // The number after the bracket is the count as received, not the names found: the third list
  // says 1000 while the body ends after Dan.
  EXPECT_EQ(lines_, (std::vector<NoticeLine>{
                        NoticeChat("First place: (0 "),
                        NoticeChat("Second place: (0 "),
                        NoticeChat("Third place: (0 "),
                        NoticeChat("First place: Ann,Bella,(2 "),
                        NoticeChat("Second place: Cal,(1 "),
                        NoticeChat("Third place: Dan,(1000 "),
                    }));
}

TEST_F(EventTexts, BodiesTooShortForTheirCodeAreRefused) {
  // These bodies end after the minor, so reading the code byte has to throw before anything is
  // written.
  for (auto [major, minor] : {std::pair{23, 57}, {25, 31}, {37, 3}, {69, 1}, {69, 3}})
    EXPECT_THROW(Receive(fixtures::BodyWriter(uint8_t(major), uint8_t(minor)).take()),
                 net::RangeError)
        << major << "/" << minor;
  // Lists with no room for a count still write their three lines.
  Receive(fixtures::BodyWriter(69, 2).take());
  // All three come from 69/2, so the refused messages wrote none.
  EXPECT_EQ(lines_.size(), 3u);
  EXPECT_TRUE(boxes_.empty());
}

// A body is added only when the transport window answers and its kind equals that of the player's
// vehicle. The same list collects all three tries, so the final size of 1 also confirms that the
// first two added nothing.
TEST_F(EventTexts, TransportRequestGoesOutOnlyForTheWindowsVehicleKind) {
  fixtures::TableFileWriter items = fixtures::SampleItemTable();
  items.Add().U16(tables::item_field::Id, 48017);
  TFItem table;
  tables::ListNoticeSink notices;
  table.LoadFromBytes(items.Write(), tables::TableKeys{}, notices);
  ItemTable = &table;
  player_.VehicleItemId = 48017;  // kind 2

  net::BodyList out;
  builders_.Build(69, 4, 0, out);
  EXPECT_TRUE(out.empty());  // no transport window
  uint8_t windowKind = 1;
  WorldListLinks().TransportVehicleKind = [&] { return windowKind; };
  builders_.Build(69, 4, 0, out);
  EXPECT_TRUE(out.empty());
  windowKind = 2;
  builders_.Build(69, 4, 0, out);
  ASSERT_EQ(out.size(), 1u);
  // The request has no fields: 0x45 is 69 and 0x04 is 4, the major and the minor.
  EXPECT_EQ(out.entries()[0].Body, std::string("\x45\x04", 2));
}

// The constants hold Big5 bytes; converting them lets the expected wording stand here as readable
// UTF-8.
TEST(EventTextBytes, ChineseTextsAreBig5OfTheirWording) {
  const auto utf8 = [](std::string_view big5) {
    return platform::CodePageToUtf8(std::string(big5), "BIG5");
  };
  EXPECT_EQ(utf8(event_texts::kBouquetFrom) + "Ann" + utf8(event_texts::kBouquetSent),
            "您收到Ann寄送的花束");
  // ASSERT ends the test on a wrong count, so the index 0 below is not used on an empty list.
  ASSERT_EQ(event_texts::FestivalLines(203).size(), 1u);
  EXPECT_EQ(
      utf8(event_texts::FestivalLines(203)[0]),
      "點數商城遊樂場優待活動開始囉，即日起到2018年12月12日（三）23：59為止，期間點數商城遊樂場"
      "彩鑽拉霸機一律獎勵加倍，請各位親愛的玩家千萬不要錯過囉。");
  ASSERT_EQ(event_texts::FestivalLines(205).size(), 1u);
  EXPECT_EQ(
      utf8(event_texts::FestivalLines(205)[0]),
      "各位親愛的玩家，商城優惠開始了！即日起至2018年9月12日（三）23：59前為止，期間點數商城遊"
      "樂場轉轉樂半價優待，請各位親愛的玩家千萬不要錯過囉。");
}

}  // namespace
