/*
 * Drives the monitoring form by text commands and by server messages, and checks both directions.
 * RunControl sets an edit or presses a button, and the request bodies that result are read from
 * the test world. In the other direction, a body given to the dispatcher must add the right lines
 * to a memo, or update a watch slot and its caption. The form and the monitor keep their state
 * between commands, so later steps of a test build on the edits and watched ids of earlier ones.
 * Slots are numbered from 1 in commands and messages but indexed from 0 in Slots and WatchedIds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "net/body_writer.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "tests/support/item_fixture.h"
#include "tests/tools/gm_world.h"
#include "tools/gm_texts.h"
#include "tools/monitor_manager.h"
#include "world/world_players.h"

namespace {

namespace t = gmtext;

const std::string kNow = "2025/12/9 12:00:00";  // the stepped clock's date

struct MonitorTest : ::testing::Test {
  GmWorld w;
  TForm5 form;
  TMonitorManager& monitor = *MonitorManager;
  platform::RecordingMessageBox box;
  MonitorTest() {
    w.Player.Id = 90;  // a monitoring account
    // 46'000.5 is day 46,000 at noon, the moment that kNow spells out; change both together.
    w.Clock.SetNow(46'000.5);
    platform::SetMessageBoxService(&box);
  }
  ~MonitorTest() override { platform::SetMessageBoxService(nullptr); }
  // The bodies a run of control lines sends.
  Strings Sends(std::initializer_list<const char*> lines) {
    // Clearing first means that the returned list holds just the bodies of these lines. The edits
    // of the form are not cleared and carry over to the next call.
    w.ClearSent();
    for (const char* line : lines)
      form.RunControl(line);
    return w.Sent();
  }
  void Report(const std::string& body) { w.Connect.DispatchBody(body); }
  // Body starts with a major and a minor byte; substr(2) drops them and leaves the four bytes of
  // v, low byte first, so 5 becomes 5, 0, 0, 0.
  static std::string U32(uint32_t v) { return net::Body(0, 0).u32(v).take().substr(2); }
};

TEST_F(MonitorTest, RequestsCarryTheFieldsOfTheirEdits) {
  // Several rows show a value narrowed before it is checked. 65,537 keeps its low 16 bits and is
  // sent as 1, while 65,536 becomes 0 and is refused; the amount 257 keeps its low 8 bits and is
  // sent as 1. The id 9,000,001 is sent as 1, being 2 x 4,500,000 + 1. In the slot request the
  // mode adds 1 for protocol and 2 for chat, so both give 3, and with neither set nothing is sent.
  struct Case {
    std::initializer_list<const char*> lines;
    Strings sent;
  } cases[] = {
      {{"SetServerWatch"}, {}},
      {{"ServerLink 1", "SetServerWatch"}, {B({200, 1, 1, 0})}},
      {{"CancelServerWatch"}, {B({200, 1, 0, 0})}},
      {{"Links", "Counts", "Battles", "Scenes"},
       {B({200, 2}), B({200, 3}), B({200, 4}), B({200, 5})}},
      {{"Edit1 0", "FindStream"}, {}},
      {{"Edit1 258", "FindStream"}, {B({200, 101, 2, 1, 0, 0})}},
      {{"Edit1 abc", "FindStream"}, {}},
      {{"Edit2 10.0.0.1", "SameAddress"}, {B({200, 102, 10, 0, 0, 1})}},
      {{"Edit2 .1.2.3", "SameAddress"}, {}},
      {{"Edit1 5", "Edit3 65537", "FindItem"}, {B({200, 104, 1, 5, 0, 0, 0, 1, 0})}},
      {{"Edit1 5", "Edit3 65536", "FindItem"}, {}},
      {{"Edit1 5", "Edit3 7", "Edit4 0", "DeleteItem"}, {}},
      {{"Edit1 5", "Edit3 7", "Edit4 257", "DeleteItem"}, {B({200, 104, 2, 5, 0, 0, 0, 7, 0, 1})}},
      {{"Boost 1", "Boost 4"}, {B({200, 201, 1}), B({200, 201, 4})}},
      {{"Page 2", "Edit1 9000001", "Protocol 1", "Chat 1", "SetSlotWatch"},
       {B({200, 103, 2, 1, 0, 0, 0, 3, 0})}},
      {{"Page 3", "Edit1 12", "Protocol 0", "Chat 0", "SetSlotWatch"}, {}},
      {{"Page 1", "CancelSlotWatch"}, {}},  // slot 1 watches nobody
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sends(c.lines), c.sent) << *c.lines.begin();
  EXPECT_EQ(monitor.WatchedIds[1], 0u);  // only the server's answer sets it

  w.Player.Id = 50;  // not a monitoring account: no sales records
  EXPECT_EQ(Sends({"Boost 4", "Boost 3"}), Strings{B({200, 201, 3})});
}

TEST_F(MonitorTest, AddressAndSlotMistakesAreSaid) {
  for (const char* bad : {"10.0.0", "300.1.1.1", "1.2.3.256", "1..2.3", "a.b.c.d", "1.2.3.4.5"}) {
    form.Memo5.clear();
    // The joined string is a temporary that lives until the end of this full expression, so the
    // pointer from c_str() is still valid inside Sends.
    EXPECT_TRUE(Sends({(std::string("Edit2 ") + bad).c_str(), "SameAddress"}).empty()) << bad;
    EXPECT_EQ(form.Memo5, Strings{"IP Set Error!!"}) << bad;
  }
  form.Memo5.clear();
  Sends({"Edit1 0", "SetSlotWatch", "Edit1 x", "SetSlotWatch"});
  EXPECT_EQ(form.Memo5, (Strings{"ID=0!!", "Set Error!!"}));

  // Another id in the slot: only Yes moves the watch.
  monitor.WatchedIds[0] = 44;
  // An answer of 1 stands for No and 0 for Yes. Page 1 is index 0, where 44 is watched, so asking
  // for 45 brings up the question and No sends nothing.
  box.Answer = 1;
  EXPECT_TRUE(Sends({"Page 1", "Edit1 45", "Protocol 1", "SetSlotWatch"}).empty());
  EXPECT_EQ(box.Log.back().Text, S(t::kChangeWatch) + "\r44 -> 45\r" + t::kSure);
  box.Answer = 0;
  EXPECT_EQ(Sends({"SetSlotWatch"}), Strings{B({200, 103, 1, 45, 0, 0, 0, 1, 0})});
  // The cancel carries 44 and not 45, because the request for 45 does not change WatchedIds before
  // the server answers.
  EXPECT_EQ(Sends({"CancelSlotWatch"}), Strings{B({200, 103, 1, 44, 0, 0, 0, 0, 0})});
  form.RunControl("Page 1");
  EXPECT_EQ(form.Edit1, "44");
}

TEST_F(MonitorTest, ReportsWriteTheirMemos) {
  const std::string rule(36, '=');
  struct Case {
    std::string body;
    // A member pointer picks the memo a row is checked against; the loop empties that memo first,
    // so lines from earlier rows cannot match.
    std::vector<std::string> TForm5::*memo;
    Strings lines;
  } cases[] = {
      {B({200, 1, 1, 2, 1, 0}), &TForm5::Memo2, {rule, t::kWatchAllSet + S(" (1) <") + kNow + ">"}},
      {B({200, 1, 2, 6}), &TForm5::Memo2, {t::kLinkGsWorld + S("...Failure <") + kNow + ">"}},
      {B({200, 1, 2, 7}), &TForm5::Memo2, {}},
      {B({200, 2, 4}), &TForm5::Memo1, {rule, t::kLinkGsMoney + S("...OK <") + kNow + ">"}},
      {B({200, 2, 3}), &TForm5::Memo1, {t::kLinkDbGs + S("...OK <") + kNow + ">"}},
      {B({200, 3, 1, 1, 0, 2, 0, 3, 0, 4, 0}),
       &TForm5::Memo1,
       {rule, "<" + S(t::kUpdated) + ": " + kNow + ">", t::kPeakLinks + S(": 1"),
        t::kCurrentLinks + S(": 2"), t::kInGame + S(": 3"), t::kMaxLinks + S(": 4")}},
      {B({200, 4, 1, 7, 0}) + "fields", &TForm5::Memo1, {rule, "fields(7) <" + kNow + ">"}},
      {B({200, 5, 1, 50, 0}) + U32(2) + B({3, 0}) + U32(0x10005) + B({4, 0}) + U32(6),
       &TForm5::Memo1,
       {rule, "<" + S(t::kUpdated) + ": " + kNow + ">", t::kSceneLimit + S(": 50"),
        "SceneID(Player Quant)", "3(5)", "4(6)"}},
      {B({200, 101, 2}) + U32(8) + B({3, 0}) + "1.2.3.4",
       &TForm5::Memo5,
       {"PlayerID: 8", "ServerNo: 3", "IPAddress: 1.2.3.4"}},
      {B({200, 101, 1, 1}), &TForm5::Memo5, {t::kWatchFull + S(" <") + kNow + ">"}},
      {B({200, 102, 1, 10, 0, 0, 1, 2, 0}) + U32(5) + U32(6),
       &TForm5::Memo5,
       {std::string(35, '='), "IP Address: 10.0.0.1", "5", "6", "Total Quant: 2",
        "================END================"}},
      {B({200, 105, 1, 2, 9, 8}),
       &TForm5::Memo5,
       {"< ThingId of Index  > 9", "< ThingId of Index  > 8"}},
      {B({200, 105, 2}) + U32(0x10000) + B({1}), &TForm5::Memo5, {}},
      {B({200, 201, 2, 5, 1}) + U32(9) + U32(0xFFFFFFFF),
       &TForm5::Memo8,
       {"========" + S(t::kExpBoost) + "========", "<" + S(t::kUpdated) + ": " + kNow + ">",
        "[1] ID:9 AddExp:4294967295", "ErrorCode: 5", ""}},
      {B({200, 201, 9}), &TForm5::Memo8, {}},
      {B({200, 77, 1}), &TForm5::Memo1, {}},
  };
  // The scene row sends 0x10005 players and expects 5, so just the low 16 bits are shown. The
  // boost row expects 4,294,967,295 for 0xFFFFFFFF, so that value is unsigned.
  for (const Case& c : cases) {
    (form.*c.memo).clear();
    Report(c.body);
    EXPECT_EQ(form.*c.memo, c.lines) << int(uint8_t(c.body[1]));
  }
}

TEST_F(MonitorTest, SlotReportsMarkTheSlotAndNameWhoIsWatched) {
  TWHumManage players;
  WHumManage = &players;
  WorldPlayers[1] = std::make_unique<TWorldPlayer>();
  // 4,500,033 is 4,500,000 + 33, a second id of the player the slot watches as 33; the caption
  // finds the name through it.
  WorldPlayers[1]->Id = 4'500'033;
  WorldPlayers[1]->Name = "Second";

  Report(B({200, 103, 1, 2}) + U32(33) + B({3, 0}));
  EXPECT_EQ(monitor.WatchedIds[1], 33u);
  const TForm5::Slot& slot = form.Slots[1];
  EXPECT_TRUE(slot.ProtocolMark && slot.ChatMark);
  const std::string on = "<" + kNow + "> " + t::kWatchOn + " 33";
  EXPECT_EQ(slot.ProtocolMemo, Strings{on});
  EXPECT_EQ(slot.ChatMemo, Strings{on});
  EXPECT_EQ(slot.Caption, t::kCaptionName + S("Second") + t::kCaptionId + "33(2" + t::kCaptionEnd);
  EXPECT_EQ(form.Memo5.back(),
            t::kWatchOneSet + S("[2] ") + t::kMode + "(3)!! ID:33 <" + kNow + ">");

  // The watched player walks in under his second character's id.
  WorldPlayers[1]->Name = "Renamed";
  w.Player.Id = 50;
  monitor.ShowWatchedPlayer(4'500'033);
  EXPECT_NE(slot.Caption.find("Second"), std::string::npos);  // only kind 8 looks
  w.Player.Id = 90;
  monitor.ShowWatchedPlayer(4'500'033);
  EXPECT_NE(slot.Caption.find("Renamed"), std::string::npos);

  Report(B({200, 103, 1, 2}) + U32(0) + B({0, 0}));
  EXPECT_FALSE(slot.ProtocolMark || slot.ChatMark);
  EXPECT_EQ(slot.Caption, t::kCaptionName + S("------") + t::kCaptionId + "0(0" + t::kCaptionEnd);
  EXPECT_EQ(form.Memo5.back(), t::kWatchOneRemoved + S("[2] ") + " <" + kNow + ">");
  EXPECT_FALSE(w.Connect.DispatchBody(B({200, 103, 1, 4}) + U32(1) + B({1, 0})));  // slot 4

  // Traffic of the slot: a protocol pair (the second byte may be missing)
  // and chat lines with the target of whispers.
  Report(B({200, 104, 1, 2, 7}));
  Report(B({200, 104, 1, 2, 7, 8}));
  Report(B({200, 104, 2, 2, 3}) + U32(5) + U32(6) + "psst");
  Report(B({200, 104, 2, 2, 9}) + U32(5) + "odd");
  // Slot 4 does not exist, so this line is dropped; the last entry of ChatMemo is still the one
  // before it.
  Report(B({200, 104, 2, 4, 1}) + U32(5) + "nowhere");
  EXPECT_EQ(slot.ProtocolMemo.back(), "<" + kNow + "> = 7-8");
  EXPECT_EQ(slot.ProtocolMemo[slot.ProtocolMemo.size() - 2], "<" + kNow + "> = 7");
  EXPECT_EQ(slot.ChatMemo[slot.ChatMemo.size() - 2],
            "<" + kNow + "> (" + t::kChannelWhisper + ")5 -> 6: psst");
  EXPECT_EQ(slot.ChatMemo.back(), "<" + kNow + "> (--): odd");

  // WorldPlayers is global and would carry this player into the next test.
  FreeWorldPlayers();
  WHumManage = nullptr;
}

TEST_F(MonitorTest, SalesRecordsAndDeletedItemsNameTheirItems) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
  AddItem(items, 300, "FourteenBytes!");
  const std::unique_ptr<TFItem> table = LoadItems(items, notices);
  ItemTable = table.get();

  Report(B({200, 201, 4, 1}) + U32(300) + U32(10) + U32(2) + U32(30) + U32(4));
  ASSERT_EQ(form.Memo8.size(), 4u);
  EXPECT_EQ(form.Memo8[1], t::kSalesHead);
  // The columns are 8, 19 and 44 characters wide: the id with 5 spaces, the name of 14 with 5, and
  // 10 (2) with 38.
  EXPECT_EQ(form.Memo8[2], "300     FourteenBytes!     10 (2)" + std::string(38, ' ') + "30 (4)");
  Report(B({200, 105, 2}) + U32(300) + B({3}));
  EXPECT_EQ(form.Memo5.back(), "< Item deleted >  FourteenBytes!" + S(t::kCountLabel) + "3");
  ItemTable = nullptr;
}

TEST_F(MonitorTest, SlotMemosAreSavedUnderTheDataFolder) {
  fixtures::TempDir dir;
  // Puts a Data folder under the new root for SaveChat to write into.
  dir.Write("Data/keep.txt", std::string("x"));
  platform::SetInstallRoot(dir.Path());
  form.Slots[0].ChatMemo = {"one", "two"};
  box.Answer = 1;
  form.RunControl("SaveChat");
  EXPECT_FALSE(platform::FileExists("Data\\SaveChannel_1.txt"));
  box.Answer = 0;
  form.RunControl("SaveChat");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile("Data\\SaveChannel_1.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one\r\ntwo\r\n");
  EXPECT_EQ(box.Log.back().Text, "Data\\SaveChannel_1.txt" + S(t::kSaved));
  platform::SetInstallRoot("");
}

}  // namespace
