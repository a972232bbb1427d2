// The account windows as the player uses them, and the account messages:
// requests as bytes leaving the send queue, replies as the texts and effects
// they bring.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/account_links.h"
#include "hud/account/account_messages.h"
#include "hud/account/cafe_id_form.h"
#include "hud/account/change_password_form.h"
#include "hud/account/refill_form.h"
#include "hud/service_messages.h"
#include "hud/system_form.h"
#include "hud/system_form_links.h"
#include "hud/talk_settings.h"
#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

// Builds a string as the requests carry it, one length byte and then the text: "old1" becomes 4,
// 'o', 'l', 'd', '1'. The length has a single byte, so the text must stay within 255 bytes.
std::string Pstr(const std::string& text) {
  return std::string(1, char(text.size())) + text;
}

// Puts real account windows behind the global pointers and replaces what lies outside them: the
// clipboard, the transitions, the reconnection and the program starter are hooks that record into
// members. A test presses buttons or feeds in a reply, then compares the bytes sent, the texts
// shown and these records.
class AccountTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    RegisterAccountMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterServiceMessages(net_.Connect.Handlers, net_.Connect.Builders);
    MsgBox = &box_;
    SystemForm = &system_;
    ChangePassWordForm = &password_;
    ReFillForm = &refill_;
    ReadmeForm = &readme_;
    CafeIDForm = &cafe_;
    platform::SetClipboard(&clipboard_);
    SystemFormLinks().StartTransition = [this](uint8_t kind) { transitions_.push_back(kind); };
    AccountLinks().UpdateReconnectPassword = [this](const std::string& p) { reconnect_ = p; };
    // Stands in for starting a program, so no browser opens during the tests. The last argument is
    // kept, which is where the address is expected, and true reports a successful start.
    ProgramStarter() = [this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return true;
    };
  }
  // The hooks capture this, so they are replaced before the fixture goes away; one left in place
  // would write into a destroyed object. The slot noted for deletion is also kept outside the
  // fixture and is set back to 0, so that it does not reach the next test.
  void TearDown() override {
    ProgramStarter() = SpawnProgram;
    AccountLinks() = {};
    SystemFormLinks() = {};
    platform::SetClipboard(nullptr);
    CafeIDForm = nullptr;
    ReadmeForm = nullptr;
    ReFillForm = nullptr;
    ChangePassWordForm = nullptr;
    SystemForm = nullptr;
    MsgBox = nullptr;
    NoteCharacterDeletionAsked(0);
    ChatTest::TearDown();
  }

  // Editors is counted from 1 and the array from 0, so texts[0] goes into Editors[1] and texts[5]
  // into Editors[6].
  void Type(const std::array<std::string, 6>& texts) {
    for (size_t i = 0; i < texts.size(); ++i)
      password_.Editors[i + 1]->SetText(texts[i]);
  }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // Hands over the texts and empties the list, so each check sees just what was shown since the
  // last call. A bare call throws away texts that a test does not care about.
  Lines Shown() { return std::exchange(shown_, {}); }

  nettest::NetSession net_;
  TFq_TalkMsgFormPlus box_;
  TFq_SystemForm system_;
  TFq_ChangePassWordForm password_;
  TFq_ReFillForm refill_;
  TFq_ReadmeForm readme_;
  TFq_CafeIDForm cafe_;
  platform::MemoryClipboard clipboard_;
  std::vector<int> transitions_;
  std::string reconnect_;
  Lines opened_, shown_;
  // Declared after shown_, so it is destroyed first and its callback cannot reach a list that is
  // already gone. A text is kept with its time, as in "Updated /2000".
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST(ChangePasswordChecks, FirstFailedRuleInOrder) {
  // The entries are the old password, the new one and its repeat, then the same three for the
  // deletion password. An empty refusal means accepted. The "same12" row has valid lengths and
  // matching repeats, so the rule against equal passwords is the one left to fail.
  const struct {
    std::array<std::string, 6> entries;
    const char* refusal;
  } cases[] = {
      {{"abc", "new1", "new1", "del123", "del456", "del456"}, "Old pass have to be 4-12 chars"},
      {{"", "new1", "new1", "del123", "del456", "del456"}, "Old pass have to be 4-12 chars"},
      {{"old1", "new1", "new2", "del123", "del456", "del456"}, "Pass not match"},
      {{"old1", "new", "new", "del123", "del456", "del456"}, "New password must be 4-12 chars"},
      {{"old1", "new1", "new1", "", "del456", "del456"}, "Old del pass to be 6-12 char"},
      {{"old1", "new1", "new1", "del12345678", "del456", "del456"}, "Old del pass to be 6-12 char"},
      {{"old1", "new1", "new1", "del123", "del456", "del457"}, "Pass not match"},
      {{"old1", "new1", "new1", "del123", "del45", "del45"}, "Make new pass length 6 to 10"},
      {{"old1", "same12", "same12", "del123", "same12", "same12"}, "Can't use same pass"},
      {{"old1", "new1", "new1", "del123", "del456", "del456"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChangePasswordRefusal(c.entries), c.refusal) << c.entries[0] << "/" << c.entries[3];
}

TEST_F(AccountTest, PasswordChangeIsAskedThenSentAndTheReconnectionKeepsTheNewOne) {
  password_.Show();
  password_.OkButton->Press();  // all empty: nothing at all
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(box_.Text, "");

  Type({"abc", "new1", "new1", "del123", "del456", "del456"});
  password_.OkButton->Press();
  EXPECT_EQ(Shown(), Lines{"Old pass have to be 4-12 chars/2000"});
  EXPECT_EQ(password_.Editors[3]->Text, "new1") << "a refusal keeps the entries";

  Type({"old1", "new1", "new1", "del123", "del456", "del456"});
  password_.OkButton->Press();
  EXPECT_EQ(box_.Text, "Change passwords?");
  EXPECT_EQ(transitions_, std::vector<int>{1});
  // Cancel must leave everything ready for a second try: the test presses OK again below without
  // typing anything anew.
  box_.OnCancel();
  EXPECT_TRUE(password_.Visible) << "Cancel keeps the window and its entries";
  EXPECT_EQ(password_.Editors[1]->Text, "old1");
  EXPECT_TRUE(net_.Sent().empty());

  password_.OkButton->Press();
  box_.OnOK();
  // Four strings leave for six entries: the two repeats serve the check on this side and are not
  // sent.
  EXPECT_EQ(net_.Sent(),
            Lines{B({35, 1}) + Pstr("old1") + Pstr("new1") + Pstr("del123") + Pstr("del456")});
  EXPECT_FALSE(password_.Visible);
  // Kind 1 comes with the question and kind 2 with its end. The first pair belongs to the
  // cancelled question, the second to the confirmed one.
  EXPECT_EQ(transitions_, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(password_.Editors[1]->Text, "") << "the hidden window keeps no password";

  // The server's answer: the reconnection now logs in with the new password.
  ASSERT_TRUE(Receive(B({35, 1, 1})));
  EXPECT_EQ(Shown(), Lines{"Updated /2000"});
  // The entries were already emptied when the request left, so the new password has to be kept
  // apart from them until the answer comes.
  EXPECT_EQ(reconnect_, "new1");
  // StoredPassword is compared with the client setting and not with the typed text, which goes to
  // the reconnection hook alone in this check.
  EXPECT_EQ(player_->StoredPassword, platform::ClientSettings().Get("login.filler_password"));
  password_.Show();
  for (size_t i = 1; i <= 6; ++i)
    EXPECT_EQ(password_.Editors[i]->Text, "") << i;
}

TEST_F(AccountTest, EnterInTheSixthEntryAsksAsOkAndInABattleNoTransition) {
  player_->BattleRole = 1;
  password_.Show();
  Type({"old1", "new1", "new1", "del123", "del456", "del456"});
  // Enter in the last entry does the work of OK and moves the cursor back to entry 1. With
  // BattleRole set, the question and the request still come, but the transition hook is not
  // called.
  password_.CurrentEditor = 6;
  password_.NextEditor();
  EXPECT_EQ(box_.Text, "Change passwords?");
  EXPECT_EQ(password_.CurrentEditor, 1);
  box_.OnOK();
  EXPECT_EQ(net_.Sent().size(), 1u);
  EXPECT_TRUE(transitions_.empty());
}

TEST_F(AccountTest, PasswordResultsAndTheServerLink) {
  const std::pair<int, const char*> results[] = {{0, "Fail to edit"},
                                                 {2, "Pass error"},
                                                 {3, "Del pass err"},
                                                 {4, "Pass too short"},
                                                 {5, "Can't modify password"},
                                                 {6, "Server is busy, try again"},
                                                 {7, "Game and lock pass must be different"},
                                                 {8, "Can't use same as security lock"}};
  for (const auto& [result, text] : results) {
    ASSERT_TRUE(Receive(B({35, 1, result})));
    EXPECT_EQ(Shown(), Lines{std::string(text) + "/2000"});
  }
  // Result 10 is accepted by the dispatcher but shows no text, unlike the results in the table
  // above.
  ASSERT_TRUE(Receive(B({35, 1, 10})));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(reconnect_.empty()) << "only a change that succeeded reaches the reconnection";

  // Result 9 carries two lengths of four bytes each, low byte first, then the two texts. The
  // second length is passed in separately so that a row can claim more bytes than it sends, as the
  // row with 200 does for a text of 21.
  const auto link = [](const std::string& a, const std::string& b, uint32_t bLength) {
    return B({35, 1, 9, int(a.size()), 0, 0, 0, int(bLength), 0, 0, 0}) + a + b;
  };
  const struct {
    std::string body;
    bool opened;
  } links[] = {
      {link("Site", "https://pay.example/x", 21), true},
      {link("Site", "javascript:alert(1)", 19), false},
      {link("Site", "file:///etc/passwd", 18), false},
      {link("", "https://pay.example/x", 21), false},
      {link("Site", "", 0), false},
      {link("Site", "https://pay.example/x", 200), false},  // past the body
      {B({35, 1, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), false},
  };
  for (const auto& l : links) {
    opened_.clear();
    Receive(l.body);
    // Skips the three leading bytes and the two lengths, 3 + 4 + 4 = 11, to print just the texts.
    // The last row is exactly 11 bytes long, which gives an empty string and does not throw.
    EXPECT_EQ(opened_.size(), l.opened ? 1u : 0u) << l.body.substr(11);
  }
}

TEST_F(AccountTest, DeletionAnswerRemovesOnlyTheSettingsOfTheSlotAsked) {
  ASSERT_TRUE(platform::CreateDir("user"));
  player_->AccountNumber = 123;
  // The name for slot 2 is made from the account number plus 4,500,000, here 4500123. The test
  // writes this file itself and then watches whether an answer removes it.
  const std::string second = PlayerSettingsName(123 + 4'500'000, false);
  const auto write = [&] { ASSERT_TRUE(platform::WriteFileAtomic(second, "User=1\r\n", 8)); };
  write();
  ASSERT_TRUE(Receive(B({35, 2, 1, 2})));
  EXPECT_EQ(Shown(), Lines{"Delete success/2000"});
  EXPECT_TRUE(platform::FileExists(second)) << "no deletion was asked";

  NoteCharacterDeletionAsked(1);
  ASSERT_TRUE(Receive(B({35, 2, 1, 2})));
  EXPECT_TRUE(platform::FileExists(second)) << "another slot was asked";

  // The settings go only when the slot asked for and the slot in the answer agree. Here the answer
  // ends before its slot byte, so there is nothing to compare and the file must stay.
  NoteCharacterDeletionAsked(2);
  ASSERT_TRUE(Receive(B({35, 2, 1})));
  EXPECT_TRUE(platform::FileExists(second)) << "no slot in the answer";
  // Drops the texts of the two answers above, so the list at the end begins with the deletion that
  // really removes the file.
  Shown();

  NoteCharacterDeletionAsked(2);
  ASSERT_TRUE(Receive(B({35, 2, 1, 2})));
  EXPECT_FALSE(platform::FileExists(second));

  for (const int result : {2, 3, 4})
    ASSERT_TRUE(Receive(B({35, 2, result})));
  ASSERT_TRUE(Receive(B({35, 2, 5, 17})));
  EXPECT_EQ(Shown(), (Lines{"Delete success/2000", "Delete password error/2000",
                            "Delete password error/2000", "Delete failed/2000",
                            "Delete failed, error code: 17/2000"}));
}

TEST_F(AccountTest, TopUpForcedOpenUntilACardIsSubmitted) {
  ASSERT_TRUE(Receive(B({35, 6})));
  EXPECT_TRUE(refill_.Visible);
  refill_.NumberEditor->SetText("CARD1");
  // The clipboard gets the same text as the entry, so the check after Cancel can tell that Cancel
  // empties both.
  clipboard_.SetText("CARD1");
  refill_.CloseButton->Press();
  refill_.Hide();  // Esc
  EXPECT_EQ(Shown(),
            (Lines{"No points or no monthly fee/3000", "No points or no monthly fee/3000"}));
  EXPECT_EQ(refill_.NumberEditor->Text, "CARD1") << "close and Esc keep the entries";
  refill_.CancelButton->Press();
  EXPECT_TRUE(refill_.Visible);
  EXPECT_EQ(refill_.NumberEditor->Text, "") << "Cancel empties even while it cannot close";
  EXPECT_EQ(clipboard_.GetText(), "");
  Shown();

  // OK asks first; half a card is refused and stays.
  refill_.PasswordEditor->SetText("PW");
  // The question comes before any check of the entries. Only its OK looks at them and finds the
  // number missing, since Cancel emptied it and just the password was typed again.
  refill_.OkButton->Press();
  EXPECT_EQ(box_.Text, "Make sure you have enough space for rewards");
  box_.OnOK();
  EXPECT_EQ(Shown(), Lines{"Enter number/2000"});
  EXPECT_TRUE(refill_.Visible);
  refill_.NumberEditor->SetText("CARD2");
  refill_.CurrentEditor = 1;
  refill_.NextEditor();  // Enter in the password asks the same question
  box_.OnOK();
  EXPECT_EQ(net_.Sent(), Lines{B({35, 3}) + Pstr("CARD2") + Pstr("PW") + B({0})});
  EXPECT_FALSE(refill_.Visible);
  // Sending a card lifts the hold that 35/6 put on the window, so it can be closed again from now
  // on.
  EXPECT_TRUE(refill_.MayClose);
  EXPECT_EQ(refill_.NumberEditor->Text, "");
}

TEST_F(AccountTest, TopUpClosedByTheServerResultsAndTheInterserver) {
  ASSERT_TRUE(Receive(B({35, 6})));
  refill_.NumberEditor->SetText("CARD");
  // 35/11 closes the window although 35/6 had forced it open, and it empties the entries and gives
  // back the right to close.
  ASSERT_TRUE(Receive(B({35, 11})));
  EXPECT_FALSE(refill_.Visible);
  EXPECT_TRUE(refill_.MayClose);
  EXPECT_EQ(refill_.NumberEditor->Text, "");

  // Both entries empty: the question's OK does nothing and the window stays.
  refill_.ShowForm();
  refill_.OkButton->Press();
  box_.OnOK();
  EXPECT_TRUE(refill_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
  refill_.Hide();

  // Seven results bring six texts: one of them is accepted without showing anything.
  for (int result = 1; result <= 7; ++result)
    ASSERT_TRUE(Receive(B({35, 3, result})));
  EXPECT_EQ(Shown(), (Lines{"Added/2000", "Fail to add/2000", "Card error/2000", "Wrong pass/2000",
                            "Card used/2000", "Points stored/2000"}));

  system_.OnInterserver = true;
  // On the interserver both the forced opening and the request for the payment page end in the
  // same text. The request sends nothing there, so the later check finds the single 35/9 sent
  // after the switch back.
  ASSERT_TRUE(Receive(B({35, 6})));
  EXPECT_FALSE(refill_.Visible);
  EXPECT_FALSE(refill_.MayClose) << "the flag is cleared even where the window cannot open";
  RequestPaymentPage();
  EXPECT_EQ(Shown(),
            (Lines{"Doesn't work on Interserver/3000", "Doesn't work on Interserver/3000"}));
  system_.OnInterserver = false;
  RequestPaymentPage();
  EXPECT_EQ(net_.Sent(), Lines{B({35, 9})});

  // Back to the server list: closable again.
  refill_.Reset();
  EXPECT_TRUE(refill_.MayClose);
}

TEST_F(AccountTest, PaymentPageAddressFromTheReply) {
  platform::ClientSettings().Set("web.payment_page", "https://pay.example/top?");
  // After 35/255 come four numbers of four bytes each, low byte first: the user id 7, the game
  // type, the server 3 and the length of the hash. FE FF FF FF is read as a signed number, which
  // gives the -2 in the address.
  const auto body = [](uint32_t n, const std::string& hash) {
    return B({35, 255, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, int(n), 0, 0, 0}) + hash;
  };
  ASSERT_TRUE(Receive(body(3, "a1b")));
  ASSERT_TRUE(Receive(body(0, "")));
  ASSERT_TRUE(Receive(body(9, "a1b")));  // past the body: nothing
  EXPECT_EQ(opened_, (Lines{"https://pay.example/top?GameType=-2&GameServer=3&Uid=7&Hash=a1b",
                            "https://pay.example/top?GameType=-2&GameServer=3&Uid=7&Hash="}));
  platform::ClientSettings().Set("web.payment_page", "");
}

TEST_F(AccountTest, CafeNumberIsSentOrTheConnectionRefused) {
  ASSERT_TRUE(Receive(B({55, 1})));
  EXPECT_TRUE(cafe_.Visible);
  cafe_.Hide();  // Esc never reaches it, the manager asks first
  EXPECT_FALSE(cafe_.EscClosable);
  cafe_.Show();
  cafe_.NumberEditor->SetText("A12");
  cafe_.OkButton->Press();
  cafe_.Show();
  cafe_.OkButton->Press();  // empty: the bare request
  // The number goes out as bare bytes up to the end of the body, without the length byte used in
  // the top-up request. The second request is bare because showing the window again had emptied
  // the entry.
  EXPECT_EQ(net_.Sent(), (Lines{B({55, 1, 'A', '1', '2'}), B({55, 1})}));
  EXPECT_FALSE(cafe_.Visible);
  ASSERT_TRUE(Receive(B({55, 2, 2})));
  EXPECT_TRUE(cafe_.Visible) << "a wrong number asks again";
  EXPECT_EQ(cafe_.NumberEditor->Text, "");
  cafe_.CancelButton->Press();
  EXPECT_FALSE(cafe_.Visible);
}

}  // namespace
