// The chat input bars: what Enter does on each channel (the refusals in
// order, the request bytes, the echo), the world spacing, the whisper
// partner, "/msg", the history, the channel marks both bars share and the
// move of the chat into the detachable window and back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_input_bar_register.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_messages.h"
#include "hud/chat_window.h"
#include "platform/secondary_window.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

using Lines = std::vector<std::string>;
using nettest::B;

constexpr uint32_t kBen = 5;
constexpr uint32_t kGmAccount = 300;  // a game master's account number
constexpr uint32_t kNobody = 77;      // not in the world list

// The expected request as one string: the head values as bytes, then the text with no length in
// front. Body({2, 3, kBen, 0, 0, 0}, "hi") is 2, 3, then the partner's id 5 as four bytes, low
// byte first, then "hi".
std::string Body(std::initializer_list<int> head, const std::string& text) {
  return B(head) + text;
}

// Sets up the main bar and its detached twin over one main log, published through the globals. The
// world list holds Ben and the game master, so kNobody and "Zed" can't be resolved. Log lines,
// timed messages and sent requests are recorded apart, which lets a test say where a refusal
// showed up and that nothing went out.
class InputBarTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // Puts the chat request builders into the recording session, so that a send ends up as bytes
    // in net_.Sent().
    RegisterChatRequests(net_.Connect.Builders);
    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    bar_ = std::make_unique<TFq_InputBar>();
    twin_ = std::make_unique<THv_InputBar>();
    InputBar = bar_.get();
    DetachedInputBar = twin_.get();
    WHumManage = new TWHumManage();
    for (const auto& [id, name] : {std::pair{kBen, "Ben"}, std::pair{kGmAccount, "Gm"}}) {
      // The manager picks the slot for the id and the player object is placed there by hand;
      // WorldPlayers owns it from then on.
      auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
      entry = std::make_unique<TWorldPlayer>();
      entry->Id = id;
      entry->Name = name;
    }
    world::WorldLinks().InWorld = [] { return true; };
    ChatLinks().MaskBannedWords = [](const std::string& line) {
      std::string out = line;
      // Searching again from the start is sure to end, because the replacement holds no "damn".
      // "oh damn" becomes "oh ****", with its length unchanged.
      for (size_t at = out.find("damn"); at != std::string::npos; at = out.find("damn"))
        out.replace(at, 4, "****");
      return out;
    };
    Fresh();
  }
  void TearDown() override {
    world::ResetWorldLinks();
    ChatChannelSwitches() = {};
    Form6 = nullptr;
    DetachedTalkMsgForm = nullptr;
    // The globals are cleared before the widgets behind them are destroyed, so none is left
    // pointing at a deleted bar or log.
    InputBar = nullptr;
    DetachedInputBar = nullptr;
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    twin_.reset();
    bar_.reset();
    main_.reset();
    world_.reset();
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    // The base part goes last, as the widgets were made while its player, picture database and
    // work buffers were alive.
    ChatTest::TearDown();
  }

  // A player who may chat everywhere, on local chat, nothing sent or said.
  void Fresh() {
    // Tests also call this between cases, so it undoes what a case may have switched. It leaves
    // the player's Id, NpcRecordIndex, the clock and most ChatLinks hooks alone: a test that
    // changes those carries them into its next case.
    player_->ChannelBlocked = {};
    player_->ChatBlocked = player_->SceneChatBlock = player_->SpeechOff = 0;
    player_->InTeam = 1;
    player_->TeamRole = 1;
    player_->GuildId = 9;
    player_->MapNo = 1;
    // Zero takes away the wait after a world line, so one case can't hold up the next.
    player_->LastWorldLineTick = 0;
    ChatChannelSwitches() = {};
    ChatLinks().InAlliance = [] { return true; };
    // The casts give both pointers the same base type, which the braced list needs before the loop
    // can deduce its element type.
    for (TChatBarRules* bar :
         {static_cast<TChatBarRules*>(bar_.get()), static_cast<TChatBarRules*>(twin_.get())}) {
      bar->GmYellBlock = bar->SystemBlock = false;
      bar->SelectChannel(2);
      bar->TextBox->Clear();
      bar->History.clear();
      bar->HistoryCount = bar->HistoryPos = 0;
    }
    // The records are emptied after the resets above, so a line or message caused by the resets
    // doesn't count towards the next case.
    main_->ClearAll();
    net_.ClearSent();
    shown_.clear();
  }
  // Stands for typing a line and pressing Enter. The box is filled anew each time, so a line left
  // over from a refusal doesn't get into the next one.
  void Type(TChatBarRules& bar, const std::string& text) {
    bar.TextBox->SetText(text);
    bar.SendLine();
  }
  Lines Logged() const { return main_->ChatList->Lines; }

  nettest::NetSession net_;
  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
  std::unique_ptr<TFq_InputBar> bar_;
  std::unique_ptr<THv_InputBar> twin_;
  Lines shown_;  // "text ms" of the timed box
  // Declared after shown_, so the vector exists before the callback can run. A message and its
  // time are joined by a space, as in "Muted 1000".
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// Several cases break two rules at once to pin the order of the checks: the message expected is
// that of the earlier check. The order differs between channels. On world chat a ban wins over the
// switch ("world ban"), while on local chat the switch wins over the ban ("local off"). Team chat
// tests the switch, then membership, then the ban.
TEST_F(InputBarTest, RefusalsComeInOrderAndSendNothing) {
  struct Case {
    const char* Name;
    uint8_t Channel;
    std::function<void()> Arrange;
    Lines Log;  // lines written to the main log
    Lines Box;  // timed messages
    bool KeepsText;
    uint8_t ChannelAfter;
  };
  TChatChannelSwitches& s = ChatChannelSwitches();
  TPlayer& p = *player_;
  // The clock stands still between this call and Enter, so the block has its full time left when
  // the line is typed.
  const auto gmYell = [this] { bar_->NoteGmYell(); };
  const Case cases[] = {
      {"muted", 1, [&] { p.ChatBlocked = 1; }, {}, {"Muted 1000"}, true, 1},
      {"world ban",
       1,
       [&] { p.ChannelBlocked[1] = 1, s.World = false; },
       {"Unable to type"},
       {},
       true,
       1},
      {"world off", 1, [&] { s.World = false; }, {"World chat is off!"}, {}, true, 1},
      {"world hidden", 1, [&] { s.ShowWorld = false; }, {"World chat is off!"}, {}, true, 1},
      {"local off",
       2,
       [&] { s.ShowLocal = false, p.ChannelBlocked[2] = 1; },
       {"Local chat is off!"},
       {},
       true,
       2},
      {"local ban", 2, [&] { p.ChannelBlocked[2] = 1; }, {"Unable to type"}, {}, true, 2},
      {"gm yell", 2, gmYell, {}, {"GM speech blocks chat for 8 sec 2000"}, true, 2},
      {"server block",
       2,
       [this] { bar_->NoteSystemBlock(); },
       {},
       {"System blocks chat for 8 sec 2000"},
       true,
       2},
      {"scene", 2, [&] { p.SceneChatBlock = 1; }, {}, {"Unable to use 1200"}, true, 2},
      {"speech off", 2, [&] { p.SpeechOff = 1; }, {}, {}, true, 2},
      {"whisper off", 3, [&] { s.Whisper = false; }, {"Whisper chat is off!"}, {}, true, 3},
      {"whisper ban", 3, [&] { p.ChannelBlocked[3] = 1; }, {"Unable to type"}, {}, true, 3},
      {"whisper map",
       3,
       [&] { p.MapNo = 10701; },
       {},
       {"Temporarily unavailable here 1200"},
       true,
       3},
      {"no name", 3, [] {}, {"Can't whisper"}, {}, true, 3},
      {"team off",
       4,
       [&] { s.ShowTeam = false, p.InTeam = 0; },
       {"Team chat is off!"},
       {},
       true,
       4},
      {"no team",
       4,
       [&] { p.InTeam = 0, p.ChannelBlocked[4] = 1; },
       {"(Reminder): Team chat unavailable"},
       {},
       false,
       2},
      {"team ban", 4, [&] { p.ChannelBlocked[4] = 1; }, {"Unable to type"}, {}, true, 4},
      {"guild off",
       5,
       [&] { s.Guild = false, p.GuildId = 0; },
       {"Guild chat is off!"},
       {},
       true,
       5},
      {"no guild",
       5,
       [&] { p.GuildId = 0; },
       {"(Reminder): Guild chat requires Guild"},
       {},
       true,
       2},
      {"guild ban", 5, [&] { p.ChannelBlocked[5] = 1; }, {"Unable to type"}, {}, true, 5},
      {"alliance off", 6, [&] { s.ShowWorld = false; }, {"Guild chat is off!"}, {}, true, 6},
      {"alliance ban", 6, [&] { p.ChannelBlocked[6] = 1; }, {"Unable to type"}, {}, true, 6},
      {"gm chat", 7, [&] { p.ChannelBlocked[7] = 1; }, {}, {"GM chat deleted 2000"}, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    // Set directly, because SelectChannel may fall back to local or write a reminder of its own;
    // here the refusal has to come from SendLine.
    bar_->Channel = c.Channel;
    c.Arrange();
    Type(*bar_, "hi");
    EXPECT_EQ(Logged(), c.Log);
    EXPECT_EQ(shown_, c.Box);
    EXPECT_EQ(bar_->TextBox->Text, c.KeepsText ? "hi" : "");
    EXPECT_EQ(bar_->Channel, c.ChannelAfter);
    // A refused line reaches neither the history nor the wire, even when the box is emptied ("no
    // team") or the bar drops to local ("no guild").
    EXPECT_TRUE(bar_->History.empty());
    EXPECT_TRUE(net_.Sent().empty());
  }
}

// The age of the block is read from the stepped clock. At 7999 ms the line is refused; one more
// millisecond makes 8000, the line goes out and the flag is found cleared.
TEST_F(InputBarTest, LocalChatWaitsEightSecondsAfterABlockButNotForAGameMaster) {
  bar_->NoteGmYell();
  clock_.Advance(7999);
  Type(*bar_, "a");
  EXPECT_TRUE(net_.Sent().empty());
  clock_.Advance(1);
  Type(*bar_, "a");
  EXPECT_EQ(net_.Sent(), Lines{Body({2, 2}, "a")});
  EXPECT_FALSE(bar_->GmYellBlock);

  // The account number makes the player a game master. Both notes then leave their flags unset, so
  // there is no wait to run out.
  player_->Id = kGmAccount;
  bar_->NoteGmYell();
  bar_->NoteSystemBlock();
  EXPECT_FALSE(bar_->GmYellBlock || bar_->SystemBlock);
}

// Channel numbers and request numbers are different things: channels 4, 5 and 6 send requests 5, 6
// and 7, and request 4 belongs to channel 7. World and local lines are echoed on sending; whisper,
// team, guild and alliance lines leave the log empty at this point.
TEST_F(InputBarTest, EachChannelSendsItsRequestAndEchoes) {
  struct Case {
    uint8_t Channel;
    std::string Body;
    Lines Echo;
  };
  const Case cases[] = {
      {1, Body({2, 1}, "oh ****"), {"(World)Me:oh ****"}},
      {2, Body({2, 2}, "oh ****"), {"(Local)Me:oh ****"}},
      {3, Body({2, 3, kBen, 0, 0, 0}, "oh ****"), {}},
      {4, Body({2, 5}, "oh ****"), {}},
      {5, Body({2, 6}, "oh ****"), {}},
      {6, Body({2, 7}, "oh ****"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Channel));
    Fresh();
    bar_->Channel = c.Channel;
    // A whisper needs a name in the box and the partner's id. Both are set by hand, since
    // SetWhisperTarget would add its own line to the log and spoil the echo check.
    if (c.Channel == 3) {
      bar_->NameBox->SetText("Ben");
      bar_->WhisperTarget = kBen;
    }
    Type(*bar_, "oh damn");
    EXPECT_EQ(net_.Sent(), Lines{c.Body});
    EXPECT_EQ(Logged(), c.Echo);
    EXPECT_EQ(bar_->TextBox->Text, "");
    // The history keeps the line as typed, while the wire carries the masked one. OutText hands
    // the line to the request builder and is empty again after the send.
    EXPECT_EQ(bar_->History, Lines{"oh damn"});
    EXPECT_EQ(bar_->OutText, "");
  }
  // A game master's line goes out masked; the echo shows what was typed.
  Fresh();
  player_->Id = kGmAccount;
  bar_->Channel = 7;
  Type(*bar_, "oh damn");
  EXPECT_EQ(net_.Sent(), Lines{Body({2, 4}, "oh ****")});
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_NE(Logged()[0].find("oh damn"), std::string::npos);
}

// Outside the world a line is dropped, not refused: the box is emptied, yet the line is neither
// sent nor kept in the history.
TEST_F(InputBarTest, EnterOnNothingOrOutsideTheWorld) {
  Type(*bar_, "");
  EXPECT_TRUE(Logged().empty());
  world::WorldLinks().InWorld = [] { return false; };
  Type(*bar_, "hi");
  EXPECT_EQ(bar_->TextBox->Text, "");
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(bar_->History.empty());
}

// Sends the request without going through SendLine, so the refusal must come from the builder
// itself. Minor is the request number, not the channel: 5 is team and 6 is guild. OutText is
// filled by hand, as SendLine isn't there to do it.
TEST_F(InputBarTest, TheComposerRepeatsTheServerSwitchTest) {
  struct Case {
    uint8_t Minor;
    std::function<void(TChatChannelSwitches&)> Off;
    std::string Refusal;
  };
  const Case cases[] = {
      {1, [](auto& s) { s.World = false; }, "Your World chat is off 2000"},
      {2, [](auto& s) { s.Local = false; }, "Your Local chat is off 2000"},
      {3, [](auto& s) { s.Whisper = false; }, "Your Whisper chat is off 2000"},
      {5, [](auto& s) { s.Team = false; }, "Your Team chat is off 2000"},
      {6, [](auto& s) { s.Guild = false; },
       "\xB1\x7A\xC3\xF6\xB3\xAC\xB2\xD5\xC0\x57\xA1\x41\xB5\x4C\xAA\x6B\xB2\xD5\xC0\x57\xB5\x6F"
       "\xB8\xDC 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Minor));
    Fresh();
    bar_->OutText = "x";
    c.Off(ChatChannelSwitches());
    FConnect->Send(2, c.Minor, 0);
    EXPECT_TRUE(net_.Sent().empty());
    EXPECT_EQ(shown_, Lines{c.Refusal});
  }
  // Game-master and alliance lines have no switch.
  Fresh();
  ChatChannelSwitches() = {false, false, false, false, false, false};
  // One text serves both sends below, which shows that the builder leaves OutText filled.
  bar_->OutText = "x";
  FConnect->Send(2, 4, 0);
  FConnect->Send(2, 7, 0);
  EXPECT_EQ(net_.Sent(), (Lines{Body({2, 4}, "x"), Body({2, 7}, "x")}));
}

// Without the city hook two world lines go out at the same tick. With it, "b" is refused 4999 ms
// after "a" and stays in the box; at 5000 ms it is sent.
TEST_F(InputBarTest, WorldLinesAreSpacedOnlyInTheOwnCity) {
  bar_->Channel = 1;
  Type(*bar_, "a");
  Type(*bar_, "b");
  EXPECT_EQ(net_.Sent().size(), 2u);

  Fresh();
  bar_->Channel = 1;
  ChatLinks().InOwnCityWithCountedItem = [] { return true; };
  Type(*bar_, "a");
  clock_.Advance(4999);
  Type(*bar_, "b");
  EXPECT_EQ(Logged().back(), "(Reminder):Can speak every 5 seconds");
  EXPECT_EQ(bar_->TextBox->Text, "b");
  clock_.Advance(1);
  Type(*bar_, "b");
  EXPECT_EQ(net_.Sent(), (Lines{Body({2, 1}, "a"), Body({2, 1}, "b")}));
}

// For an id found in the world list, one call changes the partner, the name box, the channel, the
// shared mark, the recent names and the log. An id without a name stops before these, so the
// partner and the name shown can't come apart.
TEST_F(InputBarTest, WhisperPartnerFromAnIdOrAName) {
  bar_->SetWhisperTarget(kBen);
  EXPECT_EQ(bar_->WhisperTarget, kBen);
  EXPECT_EQ(bar_->NameBox->Text, "Ben");
  EXPECT_FALSE(bar_->NameBox->ReadOnly);
  EXPECT_EQ(bar_->Channel, 3);
  EXPECT_EQ(bar_->MarkedChannel(), 3);
  EXPECT_EQ(bar_->RecentNames->Lines, Lines{"Ben"});
  EXPECT_EQ(Logged(), Lines{"Whisper <<Ben>>"});

  // An id without a name changes nothing: the line still goes to Ben.
  bar_->SetWhisperTarget(kNobody);
  EXPECT_EQ(bar_->WhisperTarget, kBen);
  EXPECT_EQ(bar_->NameBox->Text, "Ben");
  Type(*bar_, "hi");
  EXPECT_EQ(net_.Sent(), Lines{Body({2, 3, kBen, 0, 0, 0}, "hi")});

  // A click on a chat line keeps the log quiet once.
  Fresh();
  // The flag works once: the call that it silences also clears it.
  main_->LineClicked = true;
  bar_->SetWhisperTarget(kBen);
  EXPECT_TRUE(Logged().empty());
  EXPECT_FALSE(main_->LineClicked);

  // The own id clears the partner; a game master's selects the GM channel.
  bar_->SetWhisperTarget(kOwnId);
  EXPECT_EQ(bar_->WhisperTarget, 0u);
  Fresh();
  // This account is in the world list just like Ben, so it is the account number, not a failed
  // lookup, that leads to channel 7.
  bar_->SetWhisperTarget(kGmAccount);
  EXPECT_EQ(bar_->Channel, 7);
  EXPECT_EQ(bar_->WhisperTarget, 0u);

  // Names typed into the box.
  Fresh();
  bar_->SelectChannel(3);
  bar_->NameBox->SetText("Ben");
  // The other direction, from a typed name to an id. When "Zed" isn't found, the old partner goes
  // together with the name; if Ben stayed, the next line would reach someone other than the name
  // typed.
  bar_->ConfirmWhisperName();
  EXPECT_EQ(bar_->WhisperTarget, kBen);
  bar_->NameBox->SetText("Zed");
  bar_->ConfirmWhisperName();
  EXPECT_EQ(Logged().back(), "<<Unable to whisper>>");
  EXPECT_EQ(bar_->WhisperTarget, 0u);
  EXPECT_EQ(bar_->NameBox->Text, "");
}

// The same log text comes from two stages. With an empty name box SendLine stops before the
// history, as in the "no name" refusal. With a name but no partner id, the line has already been
// stored and the box emptied.
TEST_F(InputBarTest, WhisperRefusalsAndThePartnerLeaving) {
  // A name but no partner: refused, yet the line is kept in the history.
  bar_->SelectChannel(3);
  bar_->NameBox->SetText("Zed");
  Type(*bar_, "hi");
  EXPECT_EQ(Logged(), Lines{"Can't whisper"});
  EXPECT_EQ(bar_->History, Lines{"hi"});
  EXPECT_EQ(bar_->TextBox->Text, "");

  // The partner left the world list: offline.
  Fresh();
  bar_->SetWhisperTarget(kBen);
  // Empties the slot without telling the bar, which still holds Ben's id and finds out that he is
  // gone when it sends.
  WorldPlayers[size_t(WHumManage->WorldSlotById(kBen))].reset();
  Type(*bar_, "hi");
  EXPECT_EQ(Logged().back(), "This player offline");
  EXPECT_EQ(bar_->WhisperTarget, 0u);
  EXPECT_TRUE(net_.Sent().empty());
}

// The leaving id is compared with the bar's partner. The game master's changes nothing; Ben's
// writes the log line and clears the name box, the partner and his entry in the recent names,
// while Ann's entry stays.
TEST_F(InputBarTest, ThePartnerWhoLeavesIsForgotten) {
  bar_->SetWhisperTarget(kBen);
  bar_->AddRecentWhisperName("Ann", false);
  ChatPartnerLeft(kGmAccount);  // not the partner
  EXPECT_EQ(bar_->WhisperTarget, kBen);
  ChatPartnerLeft(kBen);
  EXPECT_EQ(Logged().back(), "Whisper: Ben offline");
  EXPECT_EQ(bar_->NameBox->Text, "");
  EXPECT_EQ(bar_->WhisperTarget, 0u);
  EXPECT_EQ(bar_->RecentNames->Lines, Lines{"Ann"});
}

// The command names its own receiver, so with "Zed" in the name box the line still goes to Ben.
// The box must hold something all the same: empty, it leads to a refusal even though Ben can be
// found. The command word is accepted in capitals too, and the text after the name keeps its
// spaces.
TEST_F(InputBarTest, SlashMsgWhispersToTheNamedPlayer) {
  struct Case {
    const char* Line;
    const char* NameBox;
    Lines Sent;
    std::string LastLog;
  };
  const Case cases[] = {
      {"/MSG Ben hi there", "Zed", {Body({2, 3, kBen, 0, 0, 0}, "hi there")}, "Whisper to Ben"},
      {"/msg Ben hi", "", {}, "Can't whisper"},
      {"/msg Zed hi", "Zed", {}, "Can't whisper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Fresh();
    bar_->SelectChannel(3);
    bar_->NameBox->SetText(c.NameBox);
    Type(*bar_, c.Line);
    EXPECT_EQ(bar_->Channel, 3);
    EXPECT_EQ(net_.Sent(), c.Sent);
    ASSERT_FALSE(Logged().empty());
    EXPECT_NE(Logged().back().find(c.LastLog), std::string::npos) << Logged().back();
  }
}

// Eleven lines push out the oldest, which leaves line2 to line11 with the position on the newest.
// One step back gives line10, one forward line11, and the next wraps round to line2.
TEST_F(InputBarTest, HistoryKeepsTenAndSurvivesAReset) {
  for (int i = 1; i <= 11; ++i)
    Type(*bar_, "line" + std::to_string(i));
  ASSERT_EQ(bar_->History.size(), 10u);
  EXPECT_EQ(bar_->History.front(), "line2");
  bar_->HistoryPrevious();
  EXPECT_EQ(bar_->TextBox->Text, "line10");
  bar_->HistoryNext();
  EXPECT_EQ(bar_->TextBox->Text, "line11");
  bar_->HistoryNext();
  EXPECT_EQ(bar_->TextBox->Text, "line2");

  // After a reset neither step brings an old line into the box. One new line then makes a history
  // of one, where stepping back and stepping forward both land on that entry.
  bar_->Reset();
  bar_->HistoryPrevious();
  bar_->HistoryNext();
  EXPECT_EQ(bar_->TextBox->Text, "");
  Type(*bar_, "again");
  bar_->HistoryPrevious();
  EXPECT_EQ(bar_->TextBox->Text, "again");
  bar_->HistoryNext();
  EXPECT_EQ(bar_->TextBox->Text, "again");
}

// SelectChannel has its own membership test: TeamRole 0 is enough to turn channel 4 into local
// while InTeam is still 1, whereas SendLine refuses on InTeam. A missing alliance falls back in
// the same way but writes nothing.
TEST_F(InputBarTest, ChannelsFallBackAndBothBarsShareTheMarks) {
  player_->TeamRole = 0;
  bar_->SelectChannel(4);
  EXPECT_EQ(bar_->Channel, 2);
  EXPECT_EQ(Logged().back(), "(Reminder): Team chat requires Party");
  ChatLinks().InAlliance = nullptr;
  const size_t lines = Logged().size();
  bar_->SelectChannel(6);
  EXPECT_EQ(bar_->Channel, 2);
  EXPECT_EQ(Logged().size(), lines);

  // The mark is shared but Channel belongs to each bar: after the twin picks world, the main bar
  // shows mark 1 and still sends on 2.
  twin_->SelectChannel(1);
  EXPECT_EQ(bar_->MarkedChannel(), 1);
  EXPECT_EQ(twin_->Channel, 1);
  EXPECT_EQ(bar_->Channel, 2);
  bar_->SelectChannel(5);
  EXPECT_EQ(twin_->MarkedChannel(), 5);
  // InAlliance was taken away above, so the step from 5 passes over 6 and wraps round to 1.
  bar_->NextChannel();
  EXPECT_EQ(bar_->Channel, 1);

  // Without an alliance the menu offers four channels.
  bar_->ToggleChannelMenu();
  ASSERT_TRUE(bar_->ChannelMenuOpen());
  // A button's index gives its channel: index 2 holds 3, so the click below selects whisper. The
  // current channel, 1, isn't listed. Index 5 still holds the alliance's 6 and is kept out by
  // hiding its button, so the array alone doesn't tell what is offered.
  EXPECT_EQ(bar_->MenuChannel, (std::array<uint8_t, 8>{0, 2, 3, 4, 5, 6, 0, 0}));
  EXPECT_FALSE(bar_->MenuButtons[5]->Visible);
  bar_->ChannelMenuClick(2);
  EXPECT_EQ(bar_->Channel, 3);
  EXPECT_FALSE(bar_->ChannelMenuOpen());
  EXPECT_EQ(twin_->MarkedChannel(), 3);
}

// Follows the chat through a round trip. DisplayMode 1 means the main screen and 2 the detached
// window, and the talk and world forms change together. Text, name, channel and blink go along
// each way, and ChatInUse names the bar and log that new chat belongs to.
TEST_F(InputBarTest, DetachingMovesTheChatAndBack) {
  TForm6 window;
  window.FormCreate(std::make_unique<platform::VirtualSecondaryWindow>());
  Form6 = &window;
  ThvTalkMsgForm detachedLog;
  DetachedTalkMsgForm = &detachedLog;
  bar_->TextBox->SetText("typing");
  bar_->SetWhisperTarget(kBen);
  bar_->StartBlink();

  // Full screen: nothing moves.
  bar_->ToggleDetachedChat();
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(main_->DisplayMode, 1);

  // Without this hook the game counts as full screen, which is why the first toggle above moved
  // nothing.
  ChatLinks().Windowed = [] { return true; };
  bar_->ToggleDetachedChat();
  EXPECT_TRUE(window.Visible);
  EXPECT_EQ(main_->DisplayMode, 2);
  EXPECT_EQ(world_->DisplayMode, 2);
  EXPECT_EQ(twin_->TextBox->Text, "typing");
  EXPECT_EQ(twin_->NameBox->Text, "Ben");
  EXPECT_EQ(twin_->Channel, 3);
  EXPECT_TRUE(twin_->Blinking);
  EXPECT_FALSE(bar_->Blinking);
  // The name moves but the partner's id doesn't: the twin shows "Ben" while its target is 0, the
  // state in which SendLine refuses a whisper.
  EXPECT_EQ(twin_->WhisperTarget, 0u);
  EXPECT_EQ(ChatInUse().Bar, twin_.get());
  EXPECT_EQ(ChatInUse().Log, &detachedLog);

  // The detached bar's text goes out through the composer.
  twin_->Channel = 1;
  twin_->TextBox->SetText("from afar");
  twin_->SendLine();
  EXPECT_EQ(net_.Sent(), Lines{Body({2, 1}, "from afar")});

  // Closed some other way while chat lives there: the bar reopens it.
  window.Visible = false;
  // DisplayMode is still 2 while the window is hidden. Painting the main bar notices this and
  // shows the window again; otherwise the chat would stay out of sight.
  bar_->Paint();
  EXPECT_TRUE(window.Visible);

  twin_->TextBox->SetText("more");
  twin_->NameBox->SetText("Ann");
  twin_->Channel = 2;
  // On the way back the twin's contents win: "more", "Ann" and channel 2 replace what the main bar
  // held.
  bar_->ToggleDetachedChat();
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(main_->DisplayMode, 1);
  EXPECT_EQ(bar_->TextBox->Text, "more");
  EXPECT_EQ(bar_->NameBox->Text, "Ann");
  EXPECT_EQ(bar_->Channel, 2);
  EXPECT_TRUE(bar_->Blinking);
  EXPECT_FALSE(twin_->Blinking);
  EXPECT_EQ(ChatInUse().Bar, bar_.get());
  // The window and the log are locals that end before TearDown runs, so the globals have to let go
  // of them here.
  DetachedTalkMsgForm = nullptr;
  Form6 = nullptr;
  window.FormDestroy();
}

TEST_F(InputBarTest, TheArchiveButtonSaysWhereChatIsKept) {
  twin_->ToggleChatArchive();
  ASSERT_GE(Logged().size(), 2u);  // the path may wrap
  EXPECT_EQ(Logged()[0], "(System):Chat archive:on");
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test that leaves the path itself open.
  EXPECT_EQ(Logged()[1].rfind("(System):File path: ", 0), 0u);
  twin_->ToggleChatArchive();
  EXPECT_EQ(Logged().back(), "(System):Chat archive:off");
  EXPECT_EQ(player_->ChatArchive, 0);
}

}  // namespace

namespace {

// Each bar has its own partner, and the whisper notice goes to that bar's log. The guild reminder
// further down lands in the main log even though the twin sends the line.
TEST_F(InputBarTest, TheDetachedBarKeepsToItsOwnPartnerAndLog) {
  ThvTalkMsgForm detachedLog;
  DetachedTalkMsgForm = &detachedLog;
  twin_->SetWhisperTarget(kBen);
  EXPECT_EQ(detachedLog.ChatList->Lines, Lines{"Whisper <<Ben>>"});
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(twin_->Channel, 3);
  EXPECT_EQ(bar_->MarkedChannel(), 3);
  // The same partner again does nothing, even with the name box emptied.
  twin_->NameBox->Clear();
  // An unchanged id returns before the name box is filled, so the cleared box stays empty.
  twin_->SetWhisperTarget(kBen);
  EXPECT_EQ(twin_->NameBox->Text, "");

  // A guild line without a guild sends this bar, not the other, to local.
  player_->GuildId = 0;
  // Gives the main bar a channel other than local, so a fallback applied to the wrong bar would
  // show up as 2.
  bar_->Channel = 1;
  twin_->Channel = 5;
  Type(*twin_, "hi");
  EXPECT_EQ(Logged().back(), "(Reminder): Guild chat requires Guild");
  EXPECT_EQ(twin_->Channel, 2);
  EXPECT_EQ(bar_->Channel, 1);
}

// The notice icon at the bar's origin takes the release under the mouse:
// the message log opens; a release beside it does not open it.
TEST_F(InputBarTest, TheNoticeIconsClickOpensTheMessageLog) {
  int32_t opened = 0;
  ChatLinks().ShowMessageLog = [&] { ++opened; };
  TFq_HInputDevice device;
  bar_->Visible = true;
  bar_->PaintTree(device);  // the first layout places the bar
  const TPoint at = bar_->AbsolutePos();
  for (const auto& [x, y, opens] : {std::tuple{at.X + 2, at.Y + 2, 1},
                                    {at.X + 10, at.Y + 10, 1},
                                    {at.X + 20, at.Y + 20, 1},
                                    {at.X + 300, at.Y + 10, 0}}) {
    SCOPED_TRACE(std::to_string(x - at.X) + "," + std::to_string(y - at.Y));
    opened = 0;
    // Runs one frame for each point: drop what the last point left in the device, place the mouse,
    // paint, then release the button. Counting the calls also catches a click that is handled
    // twice.
    device.ClearStopObject();
    device.SetMousePos(x, y);
    bar_->PaintTree(device);
    device.InputMouseUp(mbLeft, 0, x, y);
    EXPECT_EQ(opened, opens);
  }
}

// The window's Visible flag decides which bar starts to blink: hidden means the main bar, shown
// means the twin.
TEST_F(InputBarTest, TheBlinkGoesToTheBarInUseAndStopsWhenAllIsRead) {
  TForm6 window;
  Form6 = &window;
  StartChatBlink();
  EXPECT_TRUE(bar_->Blinking);
  window.Visible = true;
  StartChatBlink();
  EXPECT_TRUE(twin_->Blinking);

  window.Visible = false;
  bool unread = true;
  ChatLinks().AnyUnreadMessage = [&] { return unread; };
  // With a message unread the call changes nothing. Once none is left it stops the main bar, which
  // is in use again because the window was hidden.
  StopChatBlinkIfAllRead();
  EXPECT_TRUE(bar_->Blinking);
  unread = false;
  StopChatBlinkIfAllRead();
  EXPECT_FALSE(bar_->Blinking);
}

}  // namespace

namespace {

// A player shaped as the beeping NPC ends every line in "Beep"; the game
// master's echo shows what was typed.
TEST_F(InputBarTest, TheBeepingShapeBeeps) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // One record is enough, since the beep hangs on this id.
  npcs.Add().U16(nf::Id, 22212);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  // The player refers to a shape by its index in the table, so the id has to be looked up first.
  player_->NpcRecordIndex = uint16_t(table.IndexOf(22212));

  bar_->Channel = 1;
  Type(*bar_, "hi");
  EXPECT_EQ(net_.Sent(), Lines{Body({2, 1}, "hiBeep")});
  EXPECT_EQ(Logged(), Lines{"(World)Me:hiBeep"});

  // Fresh leaves NpcRecordIndex alone, so the player keeps the beeping shape. The game master's
  // echo is built from the typed line and shows no "Beep", while the world echo above repeats the
  // outgoing text.
  Fresh();
  player_->Id = kGmAccount;
  bar_->Channel = 7;
  Type(*bar_, "hi");
  EXPECT_EQ(net_.Sent(), Lines{Body({2, 4}, "hiBeep")});
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_EQ(Logged()[0].find("Beep"), std::string::npos);
  // The table is a local, so the global must drop it before the test ends.
  NpcTable = nullptr;
}

}  // namespace

namespace {

// Being windowed isn't enough to detach. If the toggle went ahead here, the chat would move to a
// window that has nothing on the desktop to show it.
TEST_F(InputBarTest, WithoutADesktopWindowTheChatStays) {
  TForm6 window;  // never given a desktop window
  Form6 = &window;
  ChatLinks().Windowed = [] { return true; };
  bar_->ToggleDetachedChat();
  EXPECT_EQ(main_->DisplayMode, 1);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(ChatInUse().Bar, bar_.get());
  Form6 = nullptr;
}

}  // namespace

TEST_F(InputBarTest, HoveringTheNameBoxShowsTheRecentPartners) {
  // Text is drawn only with fonts loaded; without them the pixel counts below would stay at 0.
  UseFonts();
  TFq_HInputDevice device;
  InputDevice = &device;
  bar_->Visible = true;
  bar_->SetWhisperTarget(kBen);
  bar_->AddRecentWhisperName("Ann", false);
  // White pixels of the names inside the panel above the bar.
  const auto namePixels = [&] {
    // The position and size are read on each call, so the count follows the list if its layout
    // changes.
    const TPoint list = bar_->RecentNames->AbsolutePos();
    int32_t n = 0;
    for (int32_t y = list.Y; y < list.Y + bar_->RecentNames->Height; ++y)
      for (int32_t x = list.X; x < list.X + bar_->RecentNames->Width; ++x)
        n += Fb(x, y) == 0xFFFF;
    return n;
  };
  const auto frame = [&](int32_t x, int32_t y) {
    // Without clearing, pixels of the previous frame would be counted again, and a removed name
    // would seem to be still there.
    ClearFrameBuffer();
    device.InputMouseMove(0, x, y);
    bar_->PaintTree(device);
  };
  frame(300, 100);
  EXPECT_FALSE(bar_->RecentPanel->Visible);
  frame(bar_->Left + 75, bar_->Top + 5);  // shown from the next frame on
  frame(bar_->Left + 75, bar_->Top + 5);
  EXPECT_TRUE(bar_->RecentPanel->Visible);
  EXPECT_GT(namePixels(), 20) << "both names are drawn";
  // Serves as the yardstick for the frame after Ann is removed. Comparing counts keeps the test
  // free of exact glyph shapes.
  const int32_t two = namePixels();
  bar_->RemoveRecentWhisperName("Ann");
  // One frame is enough here because the panel is already open.
  frame(bar_->Left + 75, bar_->Top + 5);
  EXPECT_GT(namePixels(), 0);
  EXPECT_LT(namePixels(), two) << "one name left";
  // Hiding takes effect within the frame in which the mouse is away, unlike showing, which takes
  // one more.
  frame(300, 100);
  EXPECT_FALSE(bar_->RecentPanel->Visible);
  InputDevice = nullptr;
}
