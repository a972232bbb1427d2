// The server's chat lines through the real dispatcher: which log each lands
// in and how it reads, the channel switches, the blacklist, the cut that
// never splits a Big5 character, and bodies that end early.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/scene_city_writers.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_messages.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;

constexpr uint32_t kChatGmId = 300;  // a game master's account number
constexpr uint32_t kChatBlockedId = 66;
constexpr uint32_t kStranger = 77;  // not in the world list

// Each test writes a message body, sends it through the connection's handler table and reads the
// result from the two logs, the banner link or the recorded blacklist questions. Handlers find the
// logs through the global form pointers, so these must be set before a body is dispatched.
class ChatMessages : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // Puts the chat handlers into this session's table; without it DispatchBody would find none
    // for the chat messages.
    RegisterChatMessages(net_.Connect.Handlers);
    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    WHumManage = new TWHumManage();
    for (const uint32_t id : {5u, kChatBlockedId, kChatGmId}) {
      auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
      entry = std::make_unique<TWorldPlayer>();
      entry->Id = id;
      entry->Name = "P" + std::to_string(id);
    }
    // Records what was asked as "id/name/how" and blocks one id. The record lets a test tell a
    // line dropped by the blacklist from one dropped before it was asked.
    ChatLinks().IsBlacklisted = [this](uint32_t id, const std::string& name, bool byName) {
      asks_.push_back(std::to_string(id) + "/" + name + "/" + (byName ? "name" : "id"));
      return id == kChatBlockedId;
    };
  }
  // Switches, links and table pointers are global and would carry over into the next test.
  // ItemTable and SceneTable may still point at tables that were local to the test body and are
  // already gone, so they are cleared here.
  void TearDown() override {
    ChatChannelSwitches() = {};
    ActorContextLinks() = {};
    ItemTable = nullptr;
    SceneTable = nullptr;
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    main_.reset();
    world_.reset();
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    ChatTest::TearDown();
  }

  // A body starts with its major and minor number, here mostly 2 and the chat minor, followed by
  // the fields in the order they are written.
  bool Send(BodyWriter body) { return net_.Connect.DispatchBody(body.take()); }
  static Lines Shown(TTalkMsgForm& log) {
    Lines lines;
    // A long message wraps onto indented lines; join them back.
    const TFq_CharMsg& list = *log.ChatList;
    for (int32_t i = 0; i < list.Count(); ++i) {
      const std::string& line = list.Lines[size_t(i)];
      // Rows of one message share a message number. The test for i > 0 comes first because row 0
      // has no row before it and lines would still be empty at back().
      if (i > 0 && list.LineMessageNos[size_t(i)] == list.LineMessageNos[size_t(i - 1)])
        lines.back() += line.substr(line.find_first_not_of(' '));
      else
        lines.push_back(line);
    }
    return lines;
  }
  // The blacklist record is emptied together with the logs, so a case sees only the questions its
  // own message caused.
  void Clear() {
    main_->ClearAll();
    world_->ClearAll();
    asks_.clear();
  }

  nettest::NetSession net_;
  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
  // Blacklist questions in the order they were asked, filled by the link set in SetUp.
  Lines asks_;
};

}  // namespace

TEST_F(ChatMessages, ChannelLinesAreLabelledCutAndFiltered) {
  // 80 bytes is longer than the 60 that an ordinary world line keeps, so the same text shows
  // whether the cut was made. Lines from the game master's account and of minor 4 keep all 80.
  const std::string long80(80, 'a');
  struct Case {
    uint8_t Minor;
    uint32_t Sender;
    std::string Text;
    std::string Line;  // empty: dropped
    // Guild lines (minor 6) ask by id, and minors 1, 2, 3 and 5 ask by name. The name part is
    // empty for an id that is not in the world list, as in "4711//name" for the player's own
    // account.
    std::string Ask;   // what the blacklist was asked; empty: not asked
  } cases[] = {
      {1, 5, "hi", "(World)P5:hi", "5/P5/name"},
      {1, 5, long80, "(World)P5:" + std::string(60, 'a'), "5/P5/name"},
      {1, kChatGmId, long80, "Cupid300 Yells:" + long80, "300/P300/name"},
      {1, kChatBlockedId, "hi", "", "66/P66/name"},
      {2, 5, "hi", "(Local)P5:hi", "5/P5/name"},
      {2, kChatBlockedId, "hi", "", "66/P66/name"},
      {3, 5, "hi", "(Whisp)P5:hi", "5/P5/name"},
      {3, kChatBlockedId, "hi", "", "66/P66/name"},
      {5, 5, "hi", "(Team)P5:hi", "5/P5/name"},
      {5, kOwnId, "hi", "(Team)Me:hi", "4711//name"},
      {5, kStranger, "hi", "", "77//name"},  // a team mate nobody knows
      {5, kChatBlockedId, "hi", "", "66/P66/name"},
      {6, 5, "hi", "(Guild)P5:hi", "5/P5/id"},
      {6, kChatBlockedId, "hi", "", "66/P66/id"},
      {4, kChatBlockedId, long80, "(GM)P66:" + long80, ""},  // no check, no cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Minor) + "/" + std::to_string(c.Sender));
    Clear();
    ASSERT_TRUE(Send(BodyWriter(2, c.Minor).u32(c.Sender).bytes(c.Text)));
    // The stranger's team line is dropped although the blacklist does not block it, because no
    // name is known for the sender. The player's own line has no world-list name either but is
    // shown as "Me".
    EXPECT_EQ(Shown(*main_), c.Line.empty() ? Lines{} : Lines{c.Line});
    EXPECT_EQ(asks_, c.Ask.empty() ? Lines{} : Lines{c.Ask});
  }
}

TEST_F(ChatMessages, SwitchesAndMapsDropLines) {
  struct Case {
    uint8_t Minor;
    // A pointer to member lets one loop turn off a different switch in each case.
    bool TChatChannelSwitches::*Switch;
  } cases[] = {
      {1, &TChatChannelSwitches::World},       {2, &TChatChannelSwitches::Local},
      {2, &TChatChannelSwitches::ShowLocal},   {3, &TChatChannelSwitches::Whisper},
      {3, &TChatChannelSwitches::ShowWhisper}, {5, &TChatChannelSwitches::Team},
      {5, &TChatChannelSwitches::ShowTeam},    {6, &TChatChannelSwitches::Guild},
      {6, &TChatChannelSwitches::ShowGuild},   {7, &TChatChannelSwitches::Alliance},
      {7, &TChatChannelSwitches::ShowWorld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Minor));
    Clear();
    ChatChannelSwitches() = {};
    // One switch off is enough. Minor 2, for example, needs both Local and ShowLocal, so each has
    // a row of its own, with the other left on. ShowWorld's effect on minor 1 depends on the
    // headset and is tested in WorldLinesNeedTheHeadset.
    ChatChannelSwitches().*c.Switch = false;
    BodyWriter body(2, c.Minor);
    body.u32(5);
    // An alliance line carries the sender's name between the id and the text; without it the text
    // would be read as the name.
    if (c.Minor == 7) body.pstr("P5");
    ASSERT_TRUE(Send(std::move(body.bytes("hi"))));
    EXPECT_EQ(main_->ChatList->Count(), 0);
  }

  // Every switch off: a GM line still shows.
  Clear();
  // Values are given by position. A switch added to the structure would keep its default here
  // unless the list grows with it.
  ChatChannelSwitches() = {false, false, false, false, false, false,
                           false, false, false, false, false, false};
  ASSERT_TRUE(Send(BodyWriter(2, 4).u32(5).bytes("hi")));
  EXPECT_EQ(Shown(*main_), Lines{"(GM)P5:hi"});

  // Local lines are silent on the maps 10011..10020.
  ChatChannelSwitches() = {};
  // Both ends of the range and their outer neighbours are tried: 10011 and 10020 are silent, 10010
  // and 10021 still show the line.
  for (const uint16_t map : {10010, 10011, 10015, 10020, 10021}) {
    SCOPED_TRACE(map);
    Clear();
    player_->MapNo = map;
    ASSERT_TRUE(Send(BodyWriter(2, 2).u32(5).bytes("hi")));
    EXPECT_EQ(main_->ChatList->Count(), map >= 10011 && map <= 10020 ? 0 : 1);
  }
}

TEST_F(ChatMessages, WorldLinesNeedTheHeadset) {
  // Without the world display switch only the headset worn in the sixth
  // position lets world lines in; a game master also needs the console's
  // headset box.
  struct Case {
    bool ShowWorld;
    // The number is the index into EquipLooks. The same item at index 5 does not count, which
    // shows that the place matters and not just the item.
    size_t HeadsetSlot;  // 0: not worn
    uint32_t OwnId;
    // With no console the box cannot hold a game master's world lines back: the row with ShowWorld
    // on and -1 is shown, the same row with 0 is not. For an ordinary account an unticked box
    // makes no difference.
    int BoxTicked;  // -1: no console
    bool Shown;
  } cases[] = {
      {true, 0, kOwnId, -1, true},     {false, 0, kOwnId, -1, false},
      {false, 5, kOwnId, -1, false},   {false, 6, kOwnId, -1, true},
      {true, 0, kOwnId, 0, true},      {true, 0, kChatGmId, -1, true},
      {true, 0, kChatGmId, 1, true},   {true, 0, kChatGmId, 0, false},
      {false, 6, kChatGmId, 0, false}, {false, 6, kChatGmId, 1, true},
      {false, 0, kChatGmId, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Clear();
    ChatChannelSwitches().ShowWorld = c.ShowWorld;
    // All looks are emptied first, or a headset from an earlier row would still be worn.
    player_->EquipLooks = {};
    if (c.HeadsetSlot != 0) player_->EquipLooks[c.HeadsetSlot].ItemId = 46006;
    // The headset box depends on the receiving player's account, so the player's id changes while
    // the sender stays 5.
    player_->Id = c.OwnId;
    ChatLinks().GmHeadsetOn = nullptr;
    // The link holds a reference to this row, which lasts as long as the array. The line above
    // clears it again for rows without a console.
    if (c.BoxTicked >= 0) ChatLinks().GmHeadsetOn = [&c] { return c.BoxTicked == 1; };
    ASSERT_TRUE(Send(BodyWriter(2, 1).u32(5).bytes("hi")));
    EXPECT_EQ(Shown(*main_), c.Shown ? Lines{"(World)P5:hi"} : Lines{});
  }
}

TEST_F(ChatMessages, NamedAndSystemLinesGoToTheirLogs) {
  const std::string long80(80, 'b');
  const std::string cut60(60, 'b');
  struct Case {
    BodyWriter Body;
    bool Separated;
    Lines Main;
    Lines World;
  };
  const auto body = [](uint8_t minor) { return BodyWriter(2, minor); };
  // In minor 10 the style byte after the name decides the form. Style 1 is labelled "(All)", cut
  // to 60 bytes and sent to the world log when that is separated; style 2 has no label, is not cut
  // and stays in the main log. An announcement (minor 11) is cut for sender 5 but not for sender
  // 0.
  Case cases[] = {
      {body(0).u32(5).bytes("hi"), false, {"hi"}, {}},
      {body(0).u32(5), false, {}, {}},
      {body(14).u32(5).bytes("hi"), false, {"hi"}, {}},
      {body(12).bytes("hi"), false, {"(System):hi"}, {}},
      {body(7).u32(5).pstr("Al").bytes(long80), false, {"(Ally)Al:" + cut60}, {}},
      {body(7).u32(kChatBlockedId).pstr("Al").bytes("hi"), false, {}, {}},
      {body(10).u32(5).pstr("Al").u8(1).bytes(long80), false, {"(All)Al:" + cut60}, {}},
      {body(10).u32(5).pstr("Al").u8(1).bytes("hi"), true, {}, {"(All)Al:hi"}},
      {body(10).u32(5).pstr("Al").u8(2).bytes(long80), true, {"Al:" + long80}, {}},
      {body(10).u32(kChatBlockedId).pstr("Al").u8(1).bytes("hi"), false, {}, {}},
      {body(11).u32(0).bytes(long80), false, {"(Announce):" + long80}, {}},
      {body(11).u32(5).bytes(long80), false, {"(Announce):" + cut60}, {}},
      {body(11).u32(kChatGmId).bytes("hi"), true, {}, {"(Announce):hi"}},
      {body(16).pstr("M").pstr("A").u8(1),
       false,
       {"(Guild):Member [M]s city suffer [A] attack!"},
       {}},
      {body(16).pstr("M").pstr("A").u8(2),
       false,
       {"(Guild):Member [M]'s City get [A] attack!"},
       {}},
      {body(17).pstr("M").pstr("A").u8(1), false, {"Ally member[M]s city suffer [A] attack!"}, {}},
  };
  for (Case& c : cases) {
    // The bytes are taken out once, so the trace can read the minor at index 1 and the same bytes
    // can then be dispatched.
    const std::string bytes = c.Body.take();
    SCOPED_TRACE(int(uint8_t(bytes[1])));
    Clear();
    // The announcements here have no "#end", so each leaves its log collecting. Without the reset
    // the next one would be shown as a continuation, without its label.
    main_->Announcing = world_->Announcing = false;
    main_->WorldSeparated = c.Separated;
    ASSERT_TRUE(net_.Connect.DispatchBody(bytes));
    // Both logs are compared in every row, so a line that lands in the wrong log or in both fails
    // too.
    EXPECT_EQ(Shown(*main_), c.Main);
    EXPECT_EQ(Shown(*world_), c.World);
  }
}

TEST_F(ChatMessages, CutNeverSplitsABig5Character) {
  // 59 single bytes, then a two-byte character across the 60th byte.
  const std::string text = std::string(59, 'c') + "\xA4\x40" + "tail";
  ASSERT_TRUE(Send(BodyWriter(2, 1).u32(5).bytes(text)));
  // A cut at exactly 60 bytes would keep the lone first byte 0xA4. The cut goes back to 59, and
  // "tail" is not moved up to fill the free byte.
  EXPECT_EQ(Shown(*main_), Lines{"(World)P5:" + std::string(59, 'c')});
}

TEST_F(ChatMessages, ShortBodiesDropOnlyThatMessage) {
  const auto body = [](uint8_t minor) { return BodyWriter(2, minor); };
  // Each body ends inside or before a field its handler needs. The first has one byte where the
  // sender takes four, and the last has one of the two names and no style byte.
  BodyWriter bad[] = {
      body(1).u8(5),
      body(7).u32(5).u8(9).bytes("Al"),  // the name claims more than follows
      body(10).u32(5).pstr("Al"),        // no style
      body(16).pstr("M"),
  };
  for (BodyWriter& b : bad) {
    SCOPED_TRACE(&b - bad);
    Clear();
    net_.Connect.DispatchBody(b.take());
    EXPECT_EQ(Shown(*main_), Lines{});
  }
  // A whole message sent right after the short ones still shows, so an early end does not disturb
  // the reading of later bodies.
  ASSERT_TRUE(Send(BodyWriter(2, 1).u32(5).bytes("after")));
  EXPECT_EQ(Shown(*main_), Lines{"(World)P5:after"});
  // Minor 20 and minors past 22 are nobody's.
  for (const uint8_t minor : {20, 23, 200}) {
    Clear();
    Send(BodyWriter(2, minor).u32(5).bytes("hi"));
    EXPECT_EQ(main_->ChatList->Count(), 0);
  }
}

TEST_F(ChatMessages, CongratulationsGoToTheBanner) {
  // The banner texts name items, so the ids 101 and 102 must be in a loaded table. The local owner
  // of that table has to live as long as ItemTable points at it.
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 101, "Key");
  AddItem(w, 102, "Gem");
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  Lines banner;
  // Stores each line as "kind:text", so one comparison checks both. An added line with empty text
  // is "0:", which differs from no line at all.
  ChatLinks().AddBannerLine = [&banner](const std::string& text, uint8_t kind) {
    banner.push_back(std::to_string(kind) + ":" + text);
  };
  const auto body = [](uint8_t minor) { return BodyWriter(2, minor); };
  // A count of 0 or 1 leaves the number out, while 3 gives "3pcs". In minor 18 the last byte
  // before the name chooses the source: 37 and 30 have wording, 7 has none and adds no line. Minor
  // 22 likewise has wording for 7 and 10 but none for 6 and 11.
  struct Case {
    BodyWriter Body;
    Lines Banner;
  } cases[] = {
      {body(15).u16(101).u16(102).u8(1).pstr("Bo"), {"0:Grats to [Bo] use Key got Gem!"}},
      {body(15).u16(101).u16(102).u8(0).pstr("Bo"), {"0:Grats to [Bo] use Key got Gem!"}},
      {body(15).u16(101).u16(102).u8(3).pstr("Bo"), {"0:Grats to [Bo] use Key got 3pcs Gem!"}},
      {body(18).u16(102).u8(1).u8(37).pstr("Bo"), {"0:Grats to [Bo] by Egg Mach obtain Gem!"}},
      {body(18).u16(102).u8(2).u8(30).pstr("Bo"), {"0:Grats to [Bo] by Turn obtain 2pcs Gem!"}},
      {body(18).u16(102).u8(2).u8(7).pstr("Bo"), {}},
      {body(21).u8(1).pstr("Bo").pstr(""), {"0:Grats to [Bo], Potential +10!"}},
      {body(21).u8(1).pstr("Bo").pstr("Pa"), {"0:Grats to [Bo] PartnerPa, Potential +10!"}},
      {body(21).u8(2).pstr("Bo").u16(101), {"0:Grats to [Bo]'s item Key Forged +10!"}},
      {body(21).u8(3), {"0:"}},
      {body(21).u8(2).pstr("Bo").u8(1), {}},  // the item cut short
      {body(22).u8(7).pstr("Bo"), {"0:Grats Bo Trans to Berserk"}},
      {body(22).u8(10).pstr("Bo"), {"0:Grats Bo Trans to Envoy"}},
      {body(22).u8(11).pstr("Bo"), {}},
      {body(22).u8(6).pstr("Bo"), {}},
      {body(11).u32(0).bytes("news"), {"11:news"}},
  };
  for (Case& c : cases) {
    const std::string bytes = c.Body.take();
    SCOPED_TRACE(int(uint8_t(bytes[1])));
    banner.clear();
    // The return value is not checked, because one of the rows is cut short on purpose; what
    // counts is the banner.
    net_.Connect.DispatchBody(bytes);
    EXPECT_EQ(banner, c.Banner);
  }
}

TEST_F(ChatMessages, BranchItemUseNamesSceneAndItemAndRefreshesTheBonusList) {
  fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
  // Using item 34334 is also written to the main log as a system line, while item 102 goes to the
  // banner alone.
  AddItem(items, 34334, "Bell");
  AddItem(items, 102, "Gem");
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> itemTable = LoadItems(items, notices);
  ItemTable = itemTable.get();
  fixtures::TableFileWriter scenes = fixtures::SampleSceneTable();
  // Adds a scene with a double-byte name to the sample table, to show that such a name passes into
  // the text unchanged. Scene 4321 is in neither and gives empty brackets.
  scenes.Add()
      .U16(tables::scene_field::Id, 300)
      .Str(tables::scene_field::Name, tables::scene_field::NameCapacity, "\xAA\x46\xB3\xA3");
  TFSceneData sceneTable;
  ASSERT_TRUE(sceneTable.ReadBytes(scenes.Write(), {}, notices));
  SceneTable = &sceneTable;
  Lines banner;
  ChatLinks().AddBannerLine = [&banner](const std::string& text, uint8_t kind) {
    banner.push_back(std::to_string(kind) + ":" + text);
  };
  // The page the bonus list shows; 0 means that there is nothing to refresh. The link reads this
  // variable at the time of the call, so a row can change it.
  uint32_t shownPage = 0;
  ChatLinks().SceneExpPage = [&shownPage] { return shownPage; };
  // The page request belongs to the bonus list; here it only writes its page.
  net_.Connect.Builders.on(
      97, 0,
      [](uint8_t, uint32_t page, net::BodyList& out) {
        // The page is written into the body, so the comparison with Sent() below proves that the
        // right page was requested and not just that a request went out.
        out.add(BodyWriter(97, 0).u32(page).take());
      },
      "test");

  struct Case {
    BodyWriter Body;
    uint32_t Page;
    std::string Line;  // empty: nothing shown
    bool Logged;
  } cases[] = {
      {BodyWriter(2, 19).u8(3).pstr("Bo").u16(200).u16(102), 0,
       "Player [Bo] on 3 branch [Old Town] uses [Gem]", false},
      {BodyWriter(2, 19).u8(10).pstr("Bo").u16(300).u16(34334), 0,
       "Player [Bo] on 10 branch [\xAA\x46\xB3\xA3] uses [Bell]", true},
      {BodyWriter(2, 19).u8(1).pstr("Bo").u16(4321).u16(102), 2,
       "Player [Bo] on 1 branch [] uses [Gem]", false},
      {BodyWriter(2, 19).u8(1).pstr("Bo").u16(200), 2, "", false},  // no item
      {BodyWriter(2, 19).u8(1).u8(9).bytes("Bo"), 2, "", false},    // the name runs out
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Clear();
    banner.clear();
    // Requests from the row before would otherwise be counted for this one.
    net_.ClearSent();
    shownPage = c.Page;
    net_.Connect.DispatchBody(c.Body.take());
    EXPECT_EQ(banner, c.Line.empty() ? Lines{} : Lines{"0:" + c.Line});
    EXPECT_EQ(Shown(*main_), c.Logged ? Lines{"(System):" + c.Line} : Lines{});
    // A refresh follows only a message that was read to its end. The two short rows have page 2
    // and still send nothing.
    const bool refreshed = !c.Line.empty() && c.Page != 0;
    EXPECT_EQ(net_.Sent(), refreshed
                               ? std::vector<std::string>{BodyWriter(97, 0).u32(c.Page).take()}
                               : std::vector<std::string>{});
  }
}

TEST_F(ChatMessages, BlockAndBulletinReachTheirWindows) {
  Lines calls;
  TFq_InputBar bar;
  InputBar = &bar;
  TChatLinks& links = ChatLinks();
  links.ClearBulletin = [&calls] { calls.push_back("clear"); };
  links.AddBulletinText = [&calls](const std::string& text) { calls.push_back("add " + text); };
  ASSERT_TRUE(Send(BodyWriter(2, 8)));
  // The first byte of minor 9 is the action: 0 clears the bulletin and ignores the text, 1 adds
  // the text, and 2 does nothing. That leaves "clear" and "add note", in this order.
  ASSERT_TRUE(Send(BodyWriter(2, 9).u8(0).bytes("x")));
  ASSERT_TRUE(Send(BodyWriter(2, 9).u8(1).bytes("note")));
  ASSERT_TRUE(Send(BodyWriter(2, 9).u8(2).bytes("x")));
  net_.Connect.DispatchBody(BodyWriter(2, 9).take());  // no action byte
  EXPECT_TRUE(bar.SystemBlock);
  EXPECT_EQ(calls, (Lines{"clear", "add note"}));
  // The bar is local to this test, so the global pointer is cleared before the bar goes out of
  // scope.
  InputBar = nullptr;
}

TEST_F(ChatMessages, SpeakersInViewShowTheirLineExceptWhispers) {
  // Makes the player the actor in view, so a message from kOwnId finds someone to show the bubble
  // on.
  ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return player_; };
  struct Case {
    uint8_t Minor;
    std::string Bubble;
  } cases[] = {{1, "hi"}, {2, "hi"}, {3, ""}, {5, "hi"}, {6, "hi"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Minor));
    // Emptied for each row, or the bubble of the local line would still be there when the whisper
    // is checked.
    player_->BubbleText.clear();
    ASSERT_TRUE(Send(BodyWriter(2, c.Minor).u32(kOwnId).bytes("hi")));
    EXPECT_EQ(player_->BubbleText, c.Bubble);
  }
}
