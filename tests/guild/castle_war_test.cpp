// The castle war model: the rule predicates, the war state codes of 70/1
// with their chat lines, screen messages and state, the name lists of
// 70/3-70/5, the guard messages and the owner's emblem in its town scene.
#include "features/guild/castle_manage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/guild/guild_manage.h"
#include "fixtures/frame_writer.h"
#include "graphics/ensign.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/map.h"

namespace {

using fixtures::BodyWriter;

// Sends 70/x bodies through the session's dispatcher and checks the castle model, the local
// player's war fields and the texts shown. SetUp points the globals at the fixture's members and
// puts the local player in castle scene 10065; tests that need guild emblems set OrganManage
// themselves. Dispatch delivers a message and Said drains the resulting text, while the static
// predicates read the local player and PlayersArray directly. Table tests share one castle object
// across their rows, so they reset its state before each message.
class CastleWar : public ::testing::Test {
 protected:
  void SetUp() override {
    CastleManage = &castle_;
    TalkMsgForm = &log_;
    me_.CharId = 1;
    me_.SceneNumber = 10065;
    LocalPlayer = &me_;
  }
  void TearDown() override {
    CastleManage = nullptr;
    TalkMsgForm = nullptr;
    LocalPlayer = nullptr;
    // Tests point this at an object on their own stack, which is gone by now; the pointer must not
    // reach the next test.
    OrganManage = nullptr;
    for (int s = 1; s <= 4; ++s)
      PlayersArray[size_t(s)].reset();
  }
  // Splits off the main number, which picks the handler; the sub number stays at the front of what
  // the handler reads.
  void Dispatch(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // The chat lines and then the screen messages since the last call.
  std::vector<std::string> Said() {
    // A long line wraps onto indented continuation lines.
    std::vector<std::string> out;
    for (const std::string& line : log_.ChatList->Lines)
      if (!out.empty() && line.rfind("    ", 0) == 0)
        out.back() += line.substr(4);
      else
        out.push_back(line);
    for (const std::string& s : shown_)
      out.push_back("screen: " + s);
    // Draining keeps the rows of a table test apart: without it, a row would also see the texts of
    // the rows before.
    log_.ClearAll();
    shown_.clear();
    return out;
  }
  // Replaces the slot's player. The returned reference holds only until the slot is filled again
  // or reset.
  TPlayers& Player(int32_t slot, uint32_t id, uint8_t warFlag, uint8_t role, uint32_t team) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.CastleWarFlag = warFlag;
    p.TeamRole = role;
    p.TeamLeaderId = team;
    return p;
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer&) { RegisterCastleWarMessages(h); }}};
  TCastleManage castle_;
  TTalkMsgForm log_;
  TPlayer me_;
  std::vector<std::string> shown_;
  // The duration is ignored here; only the text counts. The callback needs shown_, which is
  // declared before the box and so outlives it.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t) { shown_.push_back(t); }};
};

TEST_F(CastleWar, TheFixedNumbersAnswerTheRuleQuestions) {
  for (uint16_t scene : {10065, 10066, 10068})
    EXPECT_TRUE(TCastleManage::IsCastleScene(scene)) << scene;
  for (uint16_t scene : {10064, 10067, 10069, 60002})
    EXPECT_FALSE(TCastleManage::IsCastleScene(scene)) << scene;
  EXPECT_TRUE(TCastleManage::IsCastleNpc(12083));
  EXPECT_TRUE(TCastleManage::IsCastleNpc(12085));
  EXPECT_FALSE(TCastleManage::IsCastleNpc(12086));
  // The two predicates differ in the middle of the range: 20159 passes the first but not the AB
  // one, which takes its neighbours 20158 and 20160.
  EXPECT_TRUE(TCastleManage::IsCastleNpc2(20159));
  EXPECT_FALSE(TCastleManage::IsCastleNpc2AB(20159));
  EXPECT_TRUE(TCastleManage::IsCastleNpc2AB(20158));
  EXPECT_TRUE(TCastleManage::IsCastleNpc2AB(20160));
  EXPECT_FALSE(TCastleManage::IsCastleNpc2(20161));
  // Being in the war needs both a castle scene and the war flag. The three checks go from scene
  // without flag, to both, to flag without scene.
  EXPECT_FALSE(TCastleManage::InCastleWar());
  me_.CastleWarFlag = 1;
  EXPECT_TRUE(TCastleManage::InCastleWar());
  me_.SceneNumber = 10067;
  EXPECT_FALSE(TCastleManage::InCastleWar());
}

TEST_F(CastleWar, EveryParticipantOutsideTheOwnTeamIsAnEnemy) {
  me_.TeamLeaderId = 50;
  Player(1, 20, 1, 0, 0);   // no team
  Player(2, 21, 1, 2, 50);  // a member of the own team
  Player(3, 22, 1, 2, 60);  // a member of another team
  Player(4, 23, 0, 0, 0);   // not in the war
  // Id 1 is the local player and 99 is in no slot; neither is an enemy. Player 20 shows that
  // having no team does not protect a participant. The local player's own war flag is never set
  // here, so the answer does not depend on it.
  const struct {
    uint32_t Id;
    bool Enemy;
  } cases[] = {{20, true}, {21, false}, {22, true}, {23, false}, {1, false}, {99, false}};
  for (const auto& c : cases)
    EXPECT_EQ(TCastleManage::IsWarEnemy(c.Id), c.Enemy) << c.Id;
  me_.SceneNumber = 1000;
  EXPECT_FALSE(TCastleManage::IsWarEnemy(20)) << "outside the castle scenes";
}

// Each row: the body after the code, the lines it writes, the phase and the
// war flag after it (starting from phase 9, war off).
TEST_F(CastleWar, TheWarCodesWriteTheirLinesAndState) {
  const struct {
    uint8_t Code;
    // Raw bytes put after the code. BodyWriter(0) adds a leading number byte that substr(1) takes
    // off again, leaving just the encoded fields. A string is a length byte and its text, so a
    // single zero byte is an empty name, and "\2" with "\2Al" is a count of two followed by only
    // one name.
    std::string Fields;
    std::vector<std::string> Said;
    // No code in the table sets phase 9, so a 9 here means the phase was left alone. Code 19, for
    // one, turns the war on without touching the phase.
    uint8_t Phase;
    // The war is off before each row, so false may also mean untouched; switching it off is
    // checked in the results test.
    bool Active;
  } cases[] = {
      {3, "", {"screen: ?reparing Guild War"}, 2, false},
      {4, "", {"Weekly Guild War starts in 5 mins."}, 2, false},
      {5, "", {"Guild War started!"}, 3, true},
      {6, "", {"Guild War ending in 5 min. Last chance to siege the Castle!"}, 4, false},
      {7,
       BodyWriter(0).pstr("Rose").take().substr(1),
       {"Guild War over! Congrat Rose defended Castle", "Welcome to join Guild War next time!"},
       0,
       false},
      {7,
       std::string(1, '\0'),
       {"Guild War over! NPCs have defended!", "Welcome to join Guild War next time!"},
       0,
       false},
      {15,
       BodyWriter(0).u8(1).pstr("Rose").take().substr(1),
       {"Grats [Rose ]Castle been defended"},
       0,
       false},
      {19, "", {"Guild War event has begun! Go to the battlefield to join!"}, 9, true},
      {21,
       BodyWriter(0).u8(2).pstr("Al").pstr("Bo").take().substr(1),
       {"Al,Bo  in Castle!"},
       9,
       false},
      {22, std::string(1, '\2') + "\2Al", {}, 9, false},  // cut: nothing
      {24, "", {"(System):Please leave this venue 5mins before the event"}, 9, false},
      {33,
       BodyWriter(0).pstr("Oak").take().substr(1),
       {"Guild War starting. Defender guild: Oak and its allies, prepare yourselves!"},
       9,
       false},
      {43,
       "",
       {"(System):No action or standby timeout9round, you leave next turn due to idle",
        "screen: No action or standby timeout9round, you leave next turn due to idle"},
       9,
       false},
      {44,
       "",
       {"(System):No action or standby timeout10round, leaving fight",
        "screen: No action or standby timeout10round, leaving fight"},
       9,
       false},
      {9, "", {"screen: Guild War time:\nSun 7:00 to 9:00 PM"}, 9, false},
      {36, "", {"screen: Less than 7 days "}, 9, false},
      {18, "", {"screen: Have to be LV10 to join"}, 9, false},
      {0, "", {}, 9, false},
      {52, "", {}, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Code));
    castle_.WarPhase = 9;
    castle_.WarActive = false;
    // The cut body of code 22 goes through here too, so the handler must stay quiet about it and
    // not throw.
    Dispatch(BodyWriter(70, 1).u8(c.Code).take() + c.Fields);
    EXPECT_EQ(Said(), c.Said);
    EXPECT_EQ(castle_.WarPhase, c.Phase);
    EXPECT_EQ(castle_.WarActive, c.Active);
  }
}

// Codes 8 and 10 set the owner and end the war; the result picks the text.
TEST_F(CastleWar, TheResultsNameTheOwner) {
  // With code 8, result 3 clears the owner without a word, while result 4 keeps the old name and
  // still writes the closing line.
  const struct {
    uint8_t Code, Result;
    std::vector<std::string> Said;
    std::string Owner;
  } cases[] = {
      {8, 1, {"Grats [Rose]New castle owner!", "Guild War over! Come again next week"}, "Rose"},
      {8,
       2,
       {"no Guild [Rose ]City currently unoccupied", "Guild War over! Come again next week"},
       ""},
      {8, 3, {}, ""},
      {8, 4, {"Guild War over! Come again next week"}, "Old"},
      {10, 1, {"screen: Grats RoseNew castle owner!"}, "Rose"},
      {10, 2, {"screen: No guild own castle"}, ""},
      {10, 3, {"screen: No Guild War this week"}, ""},
  };
  TWk_OrganManage organ;
  organ.EnsignList.resize(3);
  // The guild sits at index 2, behind two entries with other ids, so the expected index can only
  // come from a search by guild id.
  organ.EnsignList[2].GuildId = 77;
  OrganManage = &organ;
  for (const auto& c : cases) {
    // Code and result share one number in the trace: code 8 with result 3 shows as 83, code 10
    // with result 1 as 101.
    SCOPED_TRACE(int(c.Code) * 10 + c.Result);
    castle_.OwnerGuildName = "Old";
    // War, phase and countdown all start in the running state, so the zeros and false below prove
    // that each row really stops them.
    castle_.WarActive = true;
    castle_.WarPhase = 3;
    me_.CastleCountdownRunning = 1;
    me_.CastleCountdown = 40;
    // The name and guild id are sent with every result, even those that do not store the name. The
    // id and emblem index are updated in all rows.
    Dispatch(BodyWriter(70, 1).u8(c.Code).u8(c.Result).pstr("Rose").u32(77).take());
    EXPECT_EQ(Said(), c.Said);
    EXPECT_EQ(castle_.OwnerGuildName, c.Owner);
    EXPECT_EQ(castle_.OwnerGuildId, 77);
    EXPECT_EQ(castle_.OwnerEnsignIndex, 2);
    EXPECT_FALSE(castle_.WarActive);
    EXPECT_EQ(castle_.WarPhase, 0);
    EXPECT_EQ(me_.CastleCountdownRunning, 0);
    EXPECT_EQ(me_.CastleCountdown, 0);
  }
  // Code 23 sets the owner with no result byte and no text. Guild 5 is not in the emblem list, so
  // the index becomes -1 instead of keeping the earlier 2.
  Dispatch(BodyWriter(70, 1).u8(23).pstr("Oak").u32(5).take());
  EXPECT_EQ(castle_.OwnerGuildName, "Oak");
  EXPECT_EQ(castle_.OwnerEnsignIndex, -1);
  EXPECT_TRUE(Said().empty());
}

// A guild id of 2^31 or more stops the handler; what it set before stays.
TEST_F(CastleWar, ANegativeOrCutGuildIdStopsTheHandler) {
  castle_.OwnerGuildName = "Old";
  castle_.OwnerGuildId = 4;
  EXPECT_THROW(Dispatch(BodyWriter(70, 1).u8(23).pstr("Oak").u32(0x8000'0000u).take()),
               net::RangeError);
  // Only two of the guild id's four bytes are there.
  EXPECT_THROW(Dispatch(BodyWriter(70, 1).u8(10).u8(1).pstr("Oak").u16(5).take()), net::RangeError);
  // Both bodies held a complete name, Oak, yet the old one stays: the name is stored only once the
  // id has been read.
  EXPECT_EQ(castle_.OwnerGuildName, "Old");
  EXPECT_EQ(castle_.OwnerGuildId, 4);
  // With their one field missing, 70/2 and 70/11 throw. With it, 70/11 stores the byte as the war
  // phase and 70/2 as the local player's war flag.
  EXPECT_THROW(Dispatch(BodyWriter(70, 2).take()), net::RangeError);
  EXPECT_THROW(Dispatch(BodyWriter(70, 11).take()), net::RangeError);
  Dispatch(BodyWriter(70, 11).u8(7).take());
  EXPECT_EQ(castle_.WarPhase, 7);
  Dispatch(BodyWriter(70, 2).u8(1).take());
  EXPECT_EQ(me_.CastleWarFlag, 1);
}

TEST_F(CastleWar, TheRejoinCountdownStartsAndTellsOnlyInTheWar) {
  // The player stands in a castle scene but has no war flag, so the countdown starts at 30 without
  // a message.
  Dispatch(BodyWriter(70, 1).u8(11).u32(30).take());
  EXPECT_EQ(me_.CastleCountdown, 30);
  EXPECT_EQ(me_.CastleCountdownRunning, 1);
  EXPECT_TRUE(Said().empty());
}

TEST_F(CastleWar, TheNameListsFollowTheirReplies) {
  // Reads names 1 to 5 of a scene's list, so index 0 of the result is name 1. CastleListName
  // counts only filled entries, so a name's number can differ from the entry it is stored in.
  const auto names = [this](uint16_t scene) {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= 5; ++n)
      out.push_back(castle_.CastleListName(scene, n));
    return out;
  };
  // List 2 belongs to scene 10066. After the count of 3 come pairs of entry and name: A goes to
  // entry 2, B to entry 4, and entry 9 is dropped. Empty entries are skipped on reading, so A and
  // B come out as names 1 and 2.
  Dispatch(BodyWriter(70, 3).u8(2).u8(3).u8(2).pstr("A").u8(4).pstr("B").u8(9).pstr("X").take());
  EXPECT_EQ(names(10066), (std::vector<std::string>{"A", "B", "", "", ""}));
  EXPECT_EQ(names(10065), (std::vector<std::string>(5)));
  EXPECT_EQ(names(10067), (std::vector<std::string>(5)));
  // 70/4 has the count before the list number, the reverse of 70/3. It adds to the list: entry 1
  // is now filled, which moves A to name 2 and B to name 3.
  Dispatch(BodyWriter(70, 4).u8(1).u8(2).u8(1).pstr(std::string(20, 'N')).take());
  EXPECT_EQ(names(10066)[0], std::string(17, 'N')) << "cut to 17 bytes";
  EXPECT_EQ(names(10066)[2], "B");
  Dispatch(BodyWriter(70, 4).u8(0).u8(2).u8(1).pstr("Z").take());
  EXPECT_EQ(names(10066)[0], std::string(17, 'N')) << "count 0 changes nothing";
  // Removing entry 0, entry 5 or anything from list 4 must leave list 2 as it was.
  for (uint8_t entry : {0, 5})
    Dispatch(BodyWriter(70, 5).u8(2).u8(entry).take());
  Dispatch(BodyWriter(70, 5).u8(4).u8(1).take());
  EXPECT_EQ(names(10066)[1], "A");
  // Removing entry 1 takes out the long name, and A and B move up again.
  Dispatch(BodyWriter(70, 5).u8(2).u8(1).take());
  EXPECT_EQ(names(10066), (std::vector<std::string>{"A", "B", "", "", ""}));
  Dispatch(BodyWriter(70, 3).u8(2).u8(0).take());
  EXPECT_EQ(names(10066), (std::vector<std::string>(5))) << "count 0 empties the list";
  // Lists 1 and 3 are the first and the last castle's.
  Dispatch(BodyWriter(70, 4).u8(1).u8(1).u8(1).pstr("P").take());
  // Q is stored in entry 4 but reads as name 1, being the only filled entry. The removal below
  // must therefore give 4, the entry, and not 1.
  Dispatch(BodyWriter(70, 4).u8(1).u8(3).u8(4).pstr("Q").take());
  EXPECT_EQ(names(10065)[0], "P");
  EXPECT_EQ(names(10068)[0], "Q");
  Dispatch(BodyWriter(70, 5).u8(1).u8(1).take());
  Dispatch(BodyWriter(70, 5).u8(3).u8(4).take());
  EXPECT_EQ(names(10065)[0], "");
  EXPECT_EQ(names(10068)[0], "");
}

TEST_F(CastleWar, TheGuardMessagesNameTheGuard) {
  Dispatch(BodyWriter(70, 6).u8(2).pstr("").take());
  Dispatch(BodyWriter(70, 6).u8(2).pstr("Gate").take());
  Dispatch(BodyWriter(70, 6).u8(3).pstr("Gate").take());
  Dispatch(BodyWriter(70, 6).u8(1).pstr("Rose").take());
  // The chat line comes first although its message was sent last, because Said lists chat before
  // screen messages. Four messages give three texts, so one of them is silent.
  EXPECT_EQ(Said(), (std::vector<std::string>{" by Rose broken, Defense deducted",
                                              "screen: Guard has been destoryed",
                                              "screen: City guard is Gate broken"}));
}

// In scene 60002 the owner's emblem stands at map point (3655, 2970), the
// view origin taken off; elsewhere, or before its picture came, nothing.
TEST_F(CastleWar, TheOwnersEmblemStandsInItsTownScene) {
  InitEnsignPalette();
  std::vector<uint16_t> screen(size_t(800) * 600);
  // Screen and map globals are shared with other tests and would point at this test's locals, so
  // they are restored at the end. The checks between are EXPECTs, which do not leave the test on
  // failure.
  uint16_t* const savedBuffer = FrameBuffer;
  const uint16_t savedW = ScreenWidth, savedH = ScreenHeight;
  FrameBuffer = screen.data();
  ScreenWidth = 800;
  ScreenHeight = 600;
  TMap map;
  // With this origin the emblem's corner falls at 3655 - 3600 = 55 across and 2970 - 2900 = 70
  // down.
  map.ViewX = 3'600;
  map.ViewY = 2'900;
  TMap* const savedMap = SceneMap;
  SceneMap = &map;
  TWk_OrganManage organ;
  organ.EnsignList.resize(2);
  organ.EnsignList[1].GuildId = 77;
  organ.EnsignList[1].Version = 1;
  OrganManage = &organ;
  castle_.OwnerGuildId = 77;
  // Blanks the screen, draws once and counts the non-zero pixels, so each call measures one
  // drawing alone.
  const auto drawn = [&] {
    std::fill(screen.begin(), screen.end(), uint16_t(0));
    castle_.DrawOwnerEnsign();
    return std::count_if(screen.begin(), screen.end(), [](uint16_t c) { return c != 0; });
  };
  me_.SceneNumber = TCastleManage::kEnsignScene;
  EXPECT_EQ(drawn(), 0) << "no picture yet";
  EXPECT_EQ(organ.MissingEnsigns, std::vector<uint32_t>{77}) << "asked for";
  EXPECT_EQ(castle_.OwnerEnsignIndex, 1) << "looked up again";
  SetEnsignPixel(organ.EnsignList[1].Picture, 0, 1);             // (0, 0)
  // 23 * 24 + 23 = 575 is the last pixel of a 24 by 24 picture; together with pixel 0 it pins both
  // corners. The count of 2 below shows that unset pixels are not drawn.
  SetEnsignPixel(organ.EnsignList[1].Picture, 23 * 24 + 23, 4);  // (23, 23)
  EXPECT_EQ(drawn(), 2);
  EXPECT_EQ(screen[size_t(70) * 800 + 55], EnsignPaletteColor(1));
  // The far corner lies 23 further each way: row 70 + 23 = 93, column 55 + 23 = 78.
  EXPECT_EQ(screen[size_t(93) * 800 + 78], EnsignPaletteColor(4));
  // The picture is present now, so only the scene can keep the emblem from being drawn.
  me_.SceneNumber = 60'001;
  EXPECT_EQ(drawn(), 0);
  SceneMap = savedMap;
  FrameBuffer = savedBuffer;
  ScreenWidth = savedW;
  ScreenHeight = savedH;
}

}  // namespace
