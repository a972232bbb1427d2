/*
 * Drives the chat log form through AddMessage and its other public methods, and checks which log
 * takes a line, how it is labelled and coloured, and how the ticker, the scroll lock and the
 * display modes react. The fixture publishes a main log, a world log and an input bar through
 * global pointers, because a line given to the main log can end up in the world log and a whisper
 * also reaches the bar. Ticker tests move a stepped clock by hand, so a step falls on an exact
 * millisecond. The globals outlive a test, so TearDown or the test that set them puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/head_text.h"
#include "data/server_ini.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"
#include "world/world_players.h"

namespace {

constexpr uint32_t kGm = 300;  // a game master's account number
// The IsBlockedSender link set in SetUp refuses this id alone. The id is in the world list too, so
// a line that goes missing is due to the block and not to an unknown name.
constexpr uint32_t kBlocked = 66;

class ChatLog : public ChatTest {
 protected:
  // WHumManage has to exist before the loop, which asks it for the slot of each id; an entry
  // stored at some other index would not be the one FindWorldSlot leads to.
  void SetUp() override {
    ChatTest::SetUp();
    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    // The world player list knows the other senders as "P<id>".
    WHumManage = new TWHumManage();
    for (const uint32_t id : {5u, kBlocked, kGm}) {
      auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
      entry = std::make_unique<TWorldPlayer>();
      entry->Id = id;
      entry->Name = "P" + std::to_string(id);
    }
    TChatLinks& s = ChatLinks();
    s.IsBlockedSender = [](uint32_t id) { return id == kBlocked; };
    bar_ = std::make_unique<TFq_InputBar>();
    InputBar = bar_.get();
  }
  // The global pointers are cleared before the objects behind them are freed, so code that runs
  // during destruction cannot reach a dead form or bar through them.
  void TearDown() override {
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    DetachedTalkMsgForm = nullptr;
    InputBar = nullptr;
    bar_.reset();
    main_.reset();
    world_.reset();
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    HeadTextLinks() = {};
    ChatTest::TearDown();
  }
  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
  std::unique_ptr<TFq_InputBar> bar_;
};

// Steps the ticker until it has nothing left, recording each text it starts.
std::vector<std::string> RunTicker(TTalkMsgForm& log, platform::SteppedClock& clock) {
  std::vector<std::string> started;
  // The ticker is finished when nothing waits and nothing runs. The limit of 10000 steps turns a
  // ticker that never empties into a failed comparison instead of a hanging test.
  for (int i = 0; i < 10000 && !(log.TickerQueue.empty() && log.TickerText.empty()); ++i) {
    // Read before DrawTicker, because that call loads the next text when none is running. An empty
    // text before the call therefore marks the start of a run, and TickerSource names what was
    // loaded.
    const bool idle = log.TickerText.empty();
    log.DrawTicker();
    if (idle) started.push_back(log.TickerSource);
    // 201 ms is past both waits that TickerStepsByElapsedTime shows, 100 after a single byte and
    // 200 after a double-byte character. A call that came too early would record the old
    // TickerSource as a new start.
    clock.Advance(201);
  }
  return started;
}

}  // namespace

TEST_F(ChatLog, AddMessageLabelsFiltersAndRoutes) {
  struct Case {
    uint32_t sender;
    // With colour 255 the kind decides the colour. Another value replaces it for a guild line
    // (kind 6, colour 8 gives 8) but not for an announcement, where colour 3 still gives 11.
    uint8_t kind, colour;
    bool separated;
    uint8_t speaker;
    // With look 23100 the player's own local line (kind 2) reads and is coloured as a world line.
    // It stays in the main log even when world chat is separated, unless the all-server speaker is
    // worn as well.
    uint32_t look;
    bool toWorld;  // else the main log; empty text: nowhere
    std::string text;
    uint8_t colourKind;
  } cases[] = {
      {0, 0, 255, false, 0, 0, false, "(System):hi", 0},
      {5, 0, 255, false, 0, 0, false, "hi", 0},
      {kOwnId, 0, 255, true, 0, 0, true, "hi", 0},  // the welcome line, world chat separated
      {5, 1, 255, false, 0, 0, false, "(World)P5:hi", 1},
      {5, 1, 255, true, 0, 0, true, "(World)P5:hi", 1},
      {kOwnId, 1, 255, false, 3, 0, false, "(All)Me:hi", 1},
      {kGm, 1, 255, false, 0, 0, false, "Cupid300 Yells:hi", 4},
      {5, 2, 255, true, 0, 0, false, "(Local)P5:hi", 2},
      {kGm, 2, 255, false, 0, 0, false, "(Local)Cupid300 Mutter:hi", 4},
      {kOwnId, 2, 255, false, 0, 23100, false, "(World)Me:hi", 1},
      {kOwnId, 2, 255, true, 0, 23100, false, "(World)Me:hi", 1},
      {kOwnId, 2, 255, true, 3, 23100, true, "(World)Me:hi", 1},
      {5, 3, 255, false, 0, 0, false, "(Whisp)P5:hi", 3},
      {kGm, 3, 255, false, 0, 0, false, "(GM)Cupid300Whisper:hi", 4},
      {kBlocked, 3, 255, false, 0, 0, false, "", 0},
      {kBlocked, 0, 255, true, 0, 0, false, "", 0},
      {5, 4, 255, false, 0, 0, false, "(GM)P5:hi", 4},
      {5, 5, 255, true, 0, 0, false, "(Team)P5:hi", 5},
      {5, 6, 8, false, 0, 0, false, "(Guild)P5:hi", 8},
      {5, 7, 255, false, 0, 0, false, "hi", 7},
      {5, 10, 255, false, 0, 0, false, "hi", 10},
      {5, 9, 255, false, 0, 0, false, "P5", 9},
      {5, 11, 3, true, 0, 0, true, "(Announce):hi", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sender) + "/" + std::to_string(c.kind) + " " + c.text);
    main_->ClearAll();
    world_->ClearAll();
    // An announcement without "#end" leaves Announcing set, and a following piece would then come
    // without its "(Announce):" label.
    main_->Announcing = world_->Announcing = false;
    main_->WorldSeparated = c.separated;
    // A worn chat item of the case's kind (3: 34132, the all-server speaker).
    player_->CostumeLooks[12].ItemId = c.speaker == 3 ? 34132 : c.speaker == 2 ? 34076 : 0;
    player_->EquipLooks[6].ItemId = uint16_t(c.look);  // the seventh look slot
    // The last argument chooses the ticker: 0 writes to the log alone, 1 also queues the text to
    // run.
    main_->AddMessage(c.sender, "hi", c.kind, c.colour, 0);
    // Both pointers are brought to the base type so that the conditional expressions below can
    // choose between them.
    TTalkMsgForm* mainLog = main_.get();
    TTalkMsgForm* worldLog = world_.get();
    TFq_CharMsg& shown = *(c.toWorld ? worldLog : mainLog)->ChatList;
    TFq_CharMsg& other = *(c.toWorld ? mainLog : worldLog)->ChatList;
    EXPECT_EQ(other.Count(), 0);
    if (c.text.empty()) {
      EXPECT_EQ(shown.Count(), 0);
      continue;
    }
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_EQ(shown.Lines[0], c.text);
    EXPECT_EQ(shown.LineKinds[0], c.colourKind);
    EXPECT_EQ(shown.LineSenders[0], c.sender);
  }
  // The game master's world line holds local chat; the whisperers join the
  // recent names, the later one kept behind the newest.
  EXPECT_TRUE(bar_->GmYellBlock);
  // P5 whispers before P300 in the table, so the newest name stands first. The blocked sender's
  // whisper leaves no name, and the list keeps the plain world-list name, not the "Cupid300"
  // label.
  EXPECT_EQ(bar_->RecentNames->Lines, (std::vector<std::string>{"P300", "P5"}));
}

TEST_F(ChatLog, InterserverNamesCarryTheServerTag) {
  TFq_SystemForm system;
  system.OnInterserver = true;
  SystemForm = &system;
  // The tag is found in two steps: home server 12 gives group 1, and group 1 gives the tag text.
  // The line shows just its first two double-byte characters, without "Server".
  player_->HomeServer = 12;
  GlobalServerTags().GroupOfHomeServer[12] = 1;
  GlobalServerTags().ServerTags[1] = "\xA5\x78\xA5\x5FServer";
  main_->AddMessage(kOwnId, "yo", 5, 255, 0);
  // An EXPECT goes on after a mismatch, so the tag tables and SystemForm are still reset below.
  // SystemForm points at a local object and must not outlive it.
  EXPECT_EQ(main_->ChatList->Lines[0], "(Team)[\xA5\x78\xA5\x5F]Me:yo");
  GlobalServerTags() = ServerTagTables{};
  SystemForm = nullptr;
}

TEST_F(ChatLog, EveryLineIsFirstGivenToTheDetachedLog) {
  TTalkMsgForm detached;
  DetachedTalkMsgForm = &detached;
  main_->AddMessage(5, "one", 5, 255, 0);
  // A blocked sender's line is missing from both logs, so the filter covers the detached log as
  // well.
  main_->AddMessage(kBlocked, "two", 5, 255, 0);
  EXPECT_EQ(detached.ChatList->Lines, (std::vector<std::string>{"(Team)P5:one"}));
  EXPECT_EQ(main_->ChatList->Lines, (std::vector<std::string>{"(Team)P5:one"}));
}

TEST_F(ChatLog, AnnouncementsAreCollectedApartFromSystemLines) {
  main_->AddMessage(0, "Part one ", 11, 255, 1);
  main_->AddMessage(0, "sys", 0, 255, 1);  // a system line in the middle
  main_->AddMessage(0, "two ", 11, 255, 1);
  // "#end" closes the announcement and what follows it is dropped: "three#end tail" leaves
  // "three". The next piece opens a new announcement and gets the label again.
  main_->AddMessage(0, "three#end tail", 11, 255, 1);
  main_->AddMessage(0, "again#end", 11, 255, 0);
  EXPECT_EQ(main_->ChatList->Lines,
            (std::vector<std::string>{"(Announce):Part one ", "(System):sys", "two ", "three",
                                      "(Announce):again"}));
  const std::string joined = "(Announce):Part one two three";
  // The system line is queued at once, while the announcement waits in PendingText until "#end",
  // so "sys" comes first although it arrived second. "again" was sent with ticker flag 0 and is
  // not queued.
  EXPECT_EQ(main_->TickerQueue, (std::vector<std::string>{"(System):sys", joined}));
  // Each text runs twice, the last run too.
  EXPECT_EQ(RunTicker(*main_, clock_),
            (std::vector<std::string>{"(System):sys", "(System):sys", joined, joined}));
}

// A flood of ticker lines, or an announcement that never ends, must not
// grow without bound: the oldest waiting ticker text gives way (the running
// one stays), and an announcement stops collecting at 2048 bytes without
// splitting a double-byte character.
TEST_F(ChatLog, TickerQueueAndAnnouncementAreBounded) {
  for (int i = 0; i < 25; ++i)
    main_->AddMessage(0, "l" + std::to_string(i), 0, 255, 1);
  // 25 lines against a limit of 20 drop five, l1 to l5. l0 stays at the front as the running text,
  // so l6 is next.
  ASSERT_EQ(main_->TickerQueue.size(), 20u);
  EXPECT_EQ(main_->TickerQueue.front(), "(System):l0");
  EXPECT_EQ(main_->TickerQueue[1], "(System):l6");
  EXPECT_EQ(main_->TickerQueue.back(), "(System):l24");

  main_->TickerQueue.clear();
  // "(Announce):" is 11 bytes and each piece 100, so the 21st piece meets
  // the limit at its 37th byte, the second byte of a pair: the pair stays
  // out, and the 22nd piece's first byte takes the last place.
  std::string piece(36, 'a');
  piece += "\xA4\x40";
  piece.append(100 - piece.size(), 'b');
  for (int i = 0; i < 30; ++i)
    main_->AddMessage(0, piece, 11, 255, 1);
  // Only the closing piece moves the collected text into the queue, as one entry. The 30 pieces
  // before it add up to 3011 bytes with the label, well past the limit.
  main_->AddMessage(0, "#end", 11, 255, 1);
  ASSERT_EQ(main_->TickerQueue.size(), 1u);
  const std::string& joined = main_->TickerQueue[0];
  EXPECT_EQ(joined.size(), 2048u);
  EXPECT_EQ(joined.substr(0, 11), "(Announce):");
  // The label and 20 whole pieces fill 11 + 20 * 100 = 2011 bytes. After them come 36 bytes of the
  // 21st piece and one of the 22nd, which makes 2048.
  EXPECT_EQ(joined.substr(2011), std::string(37, 'a'));
  EXPECT_FALSE(main_->Announcing);
  EXPECT_TRUE(main_->PendingText.empty());
}

TEST_F(ChatLog, TickerStepsByElapsedTime) {
  main_->TickerQueue = {"queued"};
  main_->TickerText = "\xA4\x40xy";
  main_->TickerLastStep = GetTickCount();
  main_->TickerDelay = 100;
  struct Step {
    uint32_t advance;
    std::string text;
  } steps[] = {{100, "\xA4\x40xy"}, {1, "xy"}, {200, "xy"}, {1, "y"}, {100, "y"}, {1, ""}};
  // A step needs more than the delay, not just as much: nothing moves at 100 ms, and 1 ms later
  // the whole double-byte character goes. The delay is then 200, and after the single byte "x" it
  // is 100 again.
  for (const Step& s : steps) {
    clock_.Advance(s.advance);
    main_->DrawTicker();
    // An emptied text is loaded again at the next step, not in this one.
    EXPECT_EQ(main_->TickerText, s.text) << s.advance;
  }

  // Across the wrap of the tick count: 5 ms are 5 ms.
  main_->TickerText = "ab";
  clock_.SetTicks(0xFFFFFFF0u);
  main_->TickerLastStep = 0xFFFFFFF0u;
  main_->TickerDelay = 100;
  clock_.SetTicks(0xFFFFFFF5u);
  main_->DrawTicker();
  EXPECT_EQ(main_->TickerText, "ab");
  // In unsigned 32-bit arithmetic 0x60 - 0xFFFFFFF0 is 0x70, or 112 ms, which is past the delay of
  // 100. Comparing against last step plus delay would instead have stepped at 0xFFFFFFF5, since
  // that sum wraps to 0x54.
  clock_.SetTicks(0x60u);
  main_->DrawTicker();
  EXPECT_EQ(main_->TickerText.substr(0, 1), "b");
}

TEST_F(ChatLog, LockedViewHoldsUntilThePlayerSpeaks) {
  const std::string twoLines(60, 'x');  // 52 bytes a line
  for (int i = 0; i < 60; ++i)
    main_->AddMessage(5, twoLines + std::to_string(i), 7, 255, 0);
  TFq_CharMsg& list = *main_->ChatList;
  // 60 messages of two lines make 120 lines, and the list keeps the newest 99.
  ASSERT_EQ(list.Count(), 99);
  EXPECT_EQ(list.TopIndex, 99 - list.RowCount);
  main_->ToggleLock();
  ASSERT_TRUE(main_->Locked);
  list.SetTopIndex(50);
  const std::string shown = list.Lines[50];
  // Two more lines push out the two oldest, so the line at index 50 moves to 48. A locked view
  // moves its top index along with it.
  main_->AddMessage(5, twoLines, 7, 255, 0);
  EXPECT_EQ(list.TopIndex, 48);  // the same lines stay in view
  EXPECT_EQ(list.Lines[48], shown);
  main_->AddMessage(kOwnId, "mine", 7, 255, 0);
  EXPECT_FALSE(main_->Locked);
  EXPECT_EQ(list.TopIndex, 99 - list.RowCount);
}

TEST_F(ChatLog, KindColoursComeFromTheColourTable) {
  // A reference, so the checks after SetKindColor see the changed table.
  const auto& colours = main_->ChatList->KindColours;
  EXPECT_EQ(colours[0], 0x0000FFu);
  EXPECT_EQ(colours[2], 0x00FF80u);
  EXPECT_EQ(colours[4], 0x1594FFu);
  EXPECT_EQ(colours[9], 0u);
  main_->SetKindColor(3, 11);  // past the table: unchanged
  EXPECT_EQ(colours[3], 0x9CF7FFu);
  // 10 is the last valid colour number; it gives kind 3 the same colour that kind 4 starts with.
  main_->SetKindColor(3, 10);
  EXPECT_EQ(colours[3], 0x1594FFu);
}

TEST_F(ChatLog, DoubleClickOnASenderWhispers) {
  std::vector<std::string> blacklisted;
  ChatLinks().PutBlacklistName = [&](const std::string& n) { blacklisted.push_back(n); };
  main_->AddMessage(5, "a", 5, 255, 0);
  main_->AddMessage(kOwnId, "b", 5, 255, 0);
  main_->AddMessage(0, "c", 0, 255, 0);
  main_->DblClickName(0);
  EXPECT_EQ(main_->LastWhisperSender, 5u);
  // The player's own line resets LastWhisperSender to 0 but leaves the bar's whisper target at 5.
  // The system line and the index past the end change nothing.
  main_->DblClickName(1);
  EXPECT_EQ(main_->LastWhisperSender, 0u);
  main_->DblClickName(2);
  main_->DblClickName(7);
  EXPECT_EQ(bar_->WhisperTarget, 5u);
  EXPECT_EQ(blacklisted, (std::vector<std::string>{"P5"}));
}

TEST_F(ChatLog, SwitchesAndClearing) {
  int shopClears = 0;
  ChatLinks().ClearShopMessages = [&] { ++shopClears; };
  main_->AddMessage(0, "x", 0, 255, 1);
  // Without "#end" this text stays in PendingText, so ClearAll has both a queued text and an
  // unfinished announcement to empty.
  main_->AddMessage(0, "open", 11, 255, 1);
  main_->ClearAll();
  EXPECT_EQ(main_->ChatList->Count(), 0);
  EXPECT_TRUE(main_->ChatList->Store.empty());
  EXPECT_TRUE(main_->TickerQueue.empty() && main_->PendingText.empty());
  EXPECT_EQ(shopClears, 1);

  main_->DisplayMode = 0;
  main_->ApplyDisplayMode();
  EXPECT_TRUE(main_->ChatList->Visible && !main_->ChatList->NoHit);
  EXPECT_EQ(main_->PictureName, "Panel_TalkForm_1");
  // SwitchMode goes from 0 to 1 to 3 and back to 0. Mode 2 is not part of the round; detaching the
  // chat into its own window sets it.
  main_->SwitchMode();
  EXPECT_EQ(main_->DisplayMode, 1);
  EXPECT_TRUE(main_->ChatList->NoHit);
  EXPECT_EQ(main_->PictureName, "panel_TalkForm2_1");
  main_->SwitchMode();
  EXPECT_EQ(main_->DisplayMode, 3);
  EXPECT_FALSE(main_->ChatList->Visible || main_->ScrollBar->Visible);
  EXPECT_EQ(main_->PictureName, "");
  main_->SetBackground(2);  // no window picture: only the number changes
  EXPECT_EQ(main_->BackgroundNo, 2);
  EXPECT_EQ(main_->PictureName, "");
  main_->SwitchMode();
  EXPECT_EQ(main_->DisplayMode, 0);
  main_->SetBackground(2);
  EXPECT_EQ(main_->PictureName, "panel10");

  main_->ToggleSeparateWorld();
  EXPECT_TRUE(main_->WorldSeparated);
  EXPECT_EQ(main_->SeparateButton->PictureName, "btn_ZoomOut");
}
