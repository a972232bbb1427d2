/*
 * Drives the blacklist window with whole message bodies: a test dispatches a body through the
 * network session, then checks the window's own copy of the list, its visible lines, the timed
 * notices and the bodies sent back. The fixture puts the window, the world and the message box
 * into global pointers before each test and clears them afterwards. A reply with action 3 sets a
 * known list, and adds, removals or broken bodies are then run against it. An add or removal stays
 * in flight until a reply ends it, so the order of presses and replies matters.
 */
#include "panels/black_name_list_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "net/dispatcher.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;
using Texts = std::vector<std::pair<std::string, int32_t>>;

// The id alone marks a record as staff: the list test uses it without putting any such player in
// the world.
constexpr uint32_t kStaffId = 150;  // a game master's account

struct Record {
  uint32_t id;
  std::string name;
};

// Reply 14/13 with its action byte and the records after it.
std::string ListReply(uint8_t action, const std::vector<Record>& records) {
  fixtures::BodyWriter w(14, 13);
  w.u8(action);
  // No record count is written, so the reader has to go on until the body ends. That is why a cut
  // record can be noticed only while it is being read.
  for (const Record& r : records)
    w.u32(r.id).pstr(r.name);
  return w.take();
}

class Blacklist : public ::testing::Test {
 protected:
  // texts_ is declared after timed_, so the lambda may run only once the whole fixture is built;
  // here it is just stored.
  Blacklist()
      : net_({RegisterBlacklistMessages}),
        timed_([this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }) {}

  void SetUp() override {
    // The globals point at members of this fixture and are set before Show, so the window opens
    // with all of them in place.
    BlackNameListForm = &form_;
    WHumManage = &world_;
    MsgBox = &msgBox_;
    form_.Show();
  }
  void TearDown() override {
    MsgBox = nullptr;
    WHumManage = nullptr;
    // InWorld fills a table that outlives the fixture; players left in it would still be found by
    // name in the next test.
    FreeWorldPlayers();
    BlackNameListForm = nullptr;
  }

  // A whole body as it comes; false when the message was dropped.
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  void InWorld(int32_t slot, uint32_t id, const std::string& name) {
    WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
    WorldPlayers[size_t(slot)]->Id = id;
    WorldPlayers[size_t(slot)]->Name = name;
  }
  // Reads the text the list control shows, not form_.Entries. The two can differ, since an entry
  // without a name has no line.
  Strings Lines() const {
    Strings out;
    for (int32_t i = 0; i < form_.NameList->Count(); ++i) {
      std::string line;
      form_.NameList->GetLine(i, line);
      out.push_back(line);
    }
    return out;
  }
  void Type(const std::string& name) { form_.NameEditor->SetText(name); }
  void Ok() { form_.OkButton->Press(); }
  void Delete() { form_.DeleteButton->Press(); }
  // Ids and names count from 1: Numbered(3) gives 7001 P1, 7002 P2 and 7003 P3.
  std::vector<Record> Numbered(int32_t n) {
    std::vector<Record> out;
    for (int32_t i = 1; i <= n; ++i)
      out.push_back({uint32_t(7000 + i), "P" + std::to_string(i)});
    return out;
  }

  nettest::NetSession net_;
  fixtures::RecordingTimedMsgBox timed_;
  Texts texts_;
  TFq_TalkMsgFormPlus msgBox_;
  TWHumManage world_;
  TKz_BlackNameListForm form_;
};

TEST_F(Blacklist, ListReplyFillsTheCopyAndTheLines) {
  Receive(ListReply(3, {{7001, "Ann"}, {7002, "Ben"}}));
  EXPECT_EQ(form_.Count, 2);
  EXPECT_EQ(Lines(), (Strings{"Ann", "Ben"}));
  EXPECT_TRUE(texts_.empty());

  // Action 0: the server refused the last change and sends its list.
  Receive(ListReply(0, {{7003, "Cid"}}));
  // A refusal replaces the whole copy too: Ann and Ben are gone, and Cid is the one entry left.
  EXPECT_EQ(Lines(), Strings{"Cid"});
  EXPECT_EQ(texts_, (Texts{{"Failed", 1000}}));
  EXPECT_FALSE(form_.IsBlocked(7001, "Ann", true));
  EXPECT_TRUE(form_.IsBlocked(7003, "Cid", true));
}

TEST_F(Blacklist, IsBlockedByIdAloneOrByIdAndExactName) {
  Receive(ListReply(3, {{7001, "Ann"}}));
  struct Case {
    uint32_t id;
    std::string name;
    // When true, the name must match as well as the id; when false, the name passed in is ignored.
    // The last case checks that id 0 with an empty name does not match an unused entry.
    bool byName;
    bool blocked;
  };
  const Case cases[] = {
      {7001, "Ann", true, true},      {7001, "ann", true, false},  // case counts
      {7001, "Renamed", false, true}, {7001, "Renamed", true, false},
      {7002, "Ann", true, false},     {0, "", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(form_.IsBlocked(c.id, c.name, c.byName), c.blocked) << c.id << " " << c.name;
}

TEST_F(Blacklist, BadListsEmptyTheCopyAndDropOnlyThatMessage) {
  struct Case {
    const char* what;
    std::string body;
  };
  std::string cutName = ListReply(3, {{7001, "Ann"}, {7002, "Ben"}});
  // The length byte of "Ben" still says 3, but two bytes are left.
  cutName.pop_back();
  std::string cutId = ListReply(3, {{7001, "Ann"}});
  // Two bytes follow the complete record, too few for the four of an id.
  cutId += B({1, 2});
  const Case cases[] = {
      {"21 records", ListReply(3, Numbered(21))},
      {"name runs past the end", cutName},
      {"record cut inside its id", cutId},
      {"refusal with a bad list", ListReply(0, Numbered(21))},
  };
  for (const Case& c : cases) {
    // Each round starts from a good list, so the empty copy checked below must come from the bad
    // body.
    Receive(ListReply(3, {{7009, "Old"}}));
    // Stands in for a request in flight, to show that a bad list ends it as well.
    form_.PendingId = 5;
    EXPECT_FALSE(Receive(c.body)) << c.what;
    EXPECT_EQ(form_.Count, 0) << c.what;
    EXPECT_TRUE(Lines().empty()) << c.what;
    EXPECT_FALSE(form_.InFlight()) << c.what;
    // The next message is read as usual.
    Receive(ListReply(3, {{7010, "New"}}));
    EXPECT_EQ(Lines(), Strings{"New"}) << c.what;
  }
}

TEST_F(Blacklist, TwentyRecordsFitAndStaffRecordsAreSkipped) {
  Receive(ListReply(3, Numbered(20)));
  EXPECT_EQ(form_.Count, 20);
  EXPECT_EQ(form_.NameList->Count(), 20);

  // The staff record is third of four. Dee, behind it, still arrives, so skipping a record must
  // read past its name as well.
  Receive(ListReply(3, {{7001, "Ann"}, {7002, "Ben"}, {kStaffId, "GM"}, {7004, "Dee"}}));
  EXPECT_EQ(Lines(), (Strings{"Ann", "Ben", "Dee"}));
  EXPECT_FALSE(form_.IsBlocked(kStaffId, "GM", false));
}

TEST_F(Blacklist, NamesAreCutToFourteenBytesNeverInsideABig5Character) {
  // 13 letters, then a Big5 character whose lead byte is the 14th.
  const std::string name = std::string(13, 'a') + "\xA4\x40" + "b";
  Receive(ListReply(3, {{7001, name}}));
  // The name has 16 bytes. A plain cut at 14 would keep 0xA4 without its second byte, so the whole
  // character goes and 13 bytes stay.
  EXPECT_EQ(Lines(), Strings{std::string(13, 'a')});
  Receive(ListReply(1, {{7002, std::string(12, 'c') + "\xA4\x40" + "d"}}));
  // Here 12 letters and the two-byte character make exactly 14, so the character stays and just
  // the "d" is cut. Entries count from 1, and action 1 appended this one as the second.
  EXPECT_EQ(form_.Entries[2].Name, std::string(12, 'c') + "\xA4\x40");
}

TEST_F(Blacklist, AddSendsTheKnownPlayerOrTheNameByteForByte) {
  // The id has four different bytes so that the body below shows their order: it goes out low byte
  // first, as 4, 3, 2, 1.
  InWorld(3, 0x01020304, "Ben");
  Type("Ben");
  Ok();
  EXPECT_TRUE(form_.InFlight());
  EXPECT_TRUE(form_.NameEditor->Text.empty());
  Type("Zed");
  Ok();  // in flight: nothing
  EXPECT_EQ(net_.Sent(), Strings{B({14, 5, 1, 4, 3, 2, 1, 3, 'B', 'e', 'n'})});

  net_.ClearSent();
  Receive(ListReply(1, {{0x01020304, "Ben"}}));
  EXPECT_FALSE(form_.InFlight());
  EXPECT_EQ(Lines(), Strings{"Ben"});
  EXPECT_EQ(texts_.back(),
            (std::pair<std::string, int32_t>{"Player added [Ben] blacklisted", 2400}));

  // Not in the world list (a different case is a different name): by name.
  Type("ben");
  Ok();
  // Action 4 carries the length and the name but no id, unlike action 1 for a player found in the
  // world list.
  EXPECT_EQ(net_.Sent(), Strings{B({14, 5, 4, 3, 'b', 'e', 'n'})});
  Receive(B({14, 17}));
  EXPECT_FALSE(form_.InFlight());
  EXPECT_EQ(texts_.back(), (std::pair<std::string, int32_t>{"Unable to find and add", 1000}));
}

TEST_F(Blacklist, AddRefusalsSendNothing) {
  Receive(ListReply(3, {{7001, "Ann"}}));
  // Boss is recognised through the world list, which supplies the staff id for the typed name.
  InWorld(2, kStaffId, "Boss");
  struct Case {
    std::string typed;
    std::string text;
    int32_t ms;
  };
  const Case cases[] = {
      {"", "Enter player name", 1000},
      {"Ann", "Can't add, player exists", 1200},
      {"Boss", "Can't blacklist GM", 1200},
  };
  for (const Case& c : cases) {
    texts_.clear();
    Type(c.typed);
    Ok();
    EXPECT_EQ(texts_, (Texts{{c.text, c.ms}})) << c.typed;
    EXPECT_FALSE(form_.InFlight()) << c.typed;
  }
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(Blacklist, TheTwentiethAddIsSentTheTwentyFirstRefused) {
  // With 19 entries there is room for one more, so the limit is tested from both sides: entry 20
  // is sent, entry 21 is not.
  Receive(ListReply(3, Numbered(19)));
  Type("Last");
  Ok();
  EXPECT_EQ(net_.Sent().size(), 1U);
  Receive(ListReply(1, {{7100, "Last"}}));
  EXPECT_EQ(form_.Count, 20);
  net_.ClearSent();
  texts_.clear();
  Type("More");
  Ok();
  EXPECT_EQ(texts_, (Texts{{"Blacklist full", 1000}}));
  EXPECT_TRUE(net_.Sent().empty());
  // A confirmation beyond 20 is ignored.
  Receive(ListReply(1, {{7200, "More"}}));
  EXPECT_EQ(form_.Count, 20);
  EXPECT_FALSE(form_.IsBlocked(7200, "More", false));
}

TEST_F(Blacklist, RemoveSendsTheEntryOfTheLineAndTheConfirmationRemovesThePendingOne) {
  Receive(ListReply(3, {{7001, "Ann"}, {7002, ""}, {7003, "Cid"}, {7004, "Dee"}}));
  EXPECT_EQ(Lines(), (Strings{"Ann", "Cid", "Dee"}));
  Delete();
  EXPECT_EQ(texts_, (Texts{{"Select player to remove", 1000}}));

  // Line 1 shows Cid, though entry 2 is the nameless one.
  form_.NameList->SelectedIndex = 1;
  Delete();
  EXPECT_EQ(net_.Sent(), Strings{B({14, 5, 2, 0x5B, 0x1B, 0, 0, 3, 'C', 'i', 'd'})});
  EXPECT_EQ(form_.NameList->SelectedIndex, -1);
  EXPECT_EQ(form_.PendingIndex, 3);

  // Another line selected meanwhile is not what the confirmation removes.
  form_.NameList->SelectedIndex = 2;
  // The confirmation names no player. The window has to remember the entry in PendingIndex,
  // because the selection may have moved since the request.
  Receive(B({14, 13, 2}));
  EXPECT_EQ(Lines(), (Strings{"Ann", "Dee"}));
  EXPECT_EQ(texts_.back(),
            (std::pair<std::string, int32_t>{"Player [Cid] removed from B.L.", 2400}));
  EXPECT_FALSE(form_.InFlight());
  EXPECT_EQ(form_.PendingIndex, -1);

  // A second confirmation, with nothing pending, reports nobody.
  texts_.clear();
  Receive(B({14, 13, 2}));
  EXPECT_TRUE(texts_.empty());
  EXPECT_EQ(Lines(), (Strings{"Ann", "Dee"}));
}

TEST_F(Blacklist, RejectionShowsForReasonsOneToNine) {
  // 1 and 9 are the ends of the accepted range; 0 and 10 lie just outside it.
  for (int reason : {0, 1, 9, 10, 255}) {
    texts_.clear();
    Receive(B({14, 14, reason}));
    if (reason >= 1 && reason <= 9) {
      EXPECT_EQ(texts_, (Texts{{"You've been rejected", 2000}})) << reason;
    } else {
      EXPECT_TRUE(texts_.empty()) << reason;
    }
  }
  texts_.clear();
  EXPECT_FALSE(Receive(B({14, 14})));  // no reason byte
  EXPECT_TRUE(texts_.empty());
}

TEST_F(Blacklist, PopupAskAndNameBoxAndToggle) {
  InWorld(1, 7001, "Ann");
  form_.AskAdd(7001, "Ann");
  EXPECT_EQ(msgBox_.Text, "Want to Ann add blacklist?");
  EXPECT_EQ(form_.NameEditor->Text, "Ann");
  ASSERT_TRUE(msgBox_.OnOK);
  // AskAdd sends nothing by itself. The add runs from the box's OK handler and uses the id 7001,
  // which is 0x1B59, so the bytes are 59 1B 00 00.
  msgBox_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({14, 5, 1, 0x59, 0x1B, 0, 0, 3, 'A', 'n', 'n'})});

  form_.PutName("Ben");
  EXPECT_EQ(form_.NameEditor->Text, "Ben");
  form_.Toggle();
  EXPECT_FALSE(form_.Visible);
  form_.PutName("Cid");  // hidden: the box keeps its text
  EXPECT_EQ(form_.NameEditor->Text, "Ben");
  form_.Toggle();
  EXPECT_TRUE(form_.Visible);
  // Hiding does not end the request in flight.
  EXPECT_TRUE(form_.InFlight());
}

}  // namespace
