// The trade security lock as the player meets it: the settings window's
// boxes and what a save sends, the replies that switch the lock on and say
// which kinds it guards, the refusals those kinds then get, and the code
// windows' input rules, requests and answers. Codes never reach the log or
// the protocol capture.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/sample_auto_play.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_trade_lock.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "net/queues.h"
#include "panels/trade_code_forms.h"
#include "panels/trade_lock_forms.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// Points the program's global player, message box and window pointers at members of the fixture,
// so a reply dispatched through net_ acts on the same objects the tests read. SystemForm stays
// null unless a test supplies its own.
class TradeLock : public ::testing::Test {
 protected:
  // The callback captures this and appends to shown_, which is declared before timed_ and so
  // already exists when the recorder is built. Keep that order: members are destroyed in reverse,
  // so the recorder also goes first.
  TradeLock()
      : net_({RegisterTradeLockMessages}), timed_([this](const std::string& text, int32_t ms) {
          // Text and duration are joined into one string, so a single comparison checks both:
          // "Wrong pass" shown for 1500 ms is recorded as "Wrong pass/1500".
          shown_.push_back(text + "/" + std::to_string(ms));
        }) {
    LocalPlayer = &player_;
    MsgBox = &box_;
    SystemForm = nullptr;
    ExchangeLockForm = &lock_;
    ExchangeLockChangForm = &change_;
    ExchangeLockCancelForm = &cancel_;
    SaveTradePassSetForm = &setCode_;
    SaveTradeUnLockForm = &unlock_;
    UsabilityLinks().LockFeatureOn = &TradeLockFeatureOn;
  }
  // The destructor body runs before the members are destroyed, so no global still points at a
  // window or player while those objects go away.
  ~TradeLock() override {
    UsabilityLinks().LockFeatureOn = nullptr;
    SaveTradeUnLockForm = nullptr;
    SaveTradePassSetForm = nullptr;
    ExchangeLockCancelForm = nullptr;
    ExchangeLockChangForm = nullptr;
    ExchangeLockForm = nullptr;
    SystemForm = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
  }

  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // Hands out the recorded texts and leaves the list empty, so an expectation sees what was shown
  // since the previous call. A text nobody collects turns up in the next comparison.
  Strings Shown() { return std::exchange(shown_, {}); }
  // Switches the feature on through the server's reply rather than by setting the field, then
  // drops any requests so far, so later checks of Sent() start from nothing. A failed ASSERT here
  // leaves this helper but not the calling test.
  void Enable() {
    ASSERT_TRUE(Receive(B({104, 14, 3, 1})));
    net_.ClearSent();
  }
  // Writes the player's two flags directly, without a reply, so the change itself shows no text
  // and sends nothing.
  void LockState(uint8_t set, uint8_t open) {
    player_.SecurityLockSet = set;
    player_.SecurityUnlocked = open;
  }
  // Feeds the text one key at a time, so the field's own rules on capitals, refused characters and
  // length apply. Going through uint8_t keeps a character above 127 from being sign-extended into
  // a different 16-bit code.
  static void Type(TFq_Editor* field, const std::string& text) {
    for (char c : text)
      field->KeyChar(uint16_t(uint8_t(c)));
  }
  // The window numbers its boxes from 1, so box n is element n - 1 of the result.
  std::vector<int> Boxes() const {
    return {lock_.Boxes[1], lock_.Boxes[2], lock_.Boxes[3], lock_.Boxes[4]};
  }

  nettest::NetSession net_;
  TPlayer player_;
  TFq_TalkMsgFormPlus box_;
  TExchangeLockForm lock_;
  TExchangeLockChangForm change_;
  TExchangeLockCancelForm cancel_;
  TRz_SaveTradePassSetForm setCode_;
  TRz_SaveTradeUnLockForm unlock_;
  Strings shown_;
  fixtures::RecordingTimedMsgBox timed_;
};

TEST_F(TradeLock, LockIsOfferedByTheServerAndShowAsksForTheSavedKinds) {
  lock_.Show();
  change_.Show();
  cancel_.Show();
  EXPECT_FALSE(lock_.Visible || change_.Visible || cancel_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
  // Kind 2 is marked as locked and a code is set, yet the check must still let it pass, because
  // the server has not switched the feature on.
  player_.SecurityLockSet = 1;
  player_.LockedKinds[2] = 1;
  EXPECT_FALSE(CheckSecurityLock(2, 0));  // not offered: nothing refused

  TFq_SystemForm system;
  SystemForm = &system;
  // Hidden by hand first, so the next check proves that the reply is what makes the button appear.
  system.ExchangeLockButton->Visible = false;
  Enable();
  EXPECT_TRUE(system.ExchangeLockButton->Visible);
  EXPECT_EQ(system.ExchangeLockButton->Width, 88);
  lock_.Show();
  EXPECT_TRUE(lock_.Visible);
  EXPECT_EQ(net_.Sent(), Strings{B({94, 16, 1})});

  // Switched off again: the shown window hides at its next paint.
  ASSERT_TRUE(Receive(B({104, 14, 3})));  // a missing value counts as 0
  EXPECT_EQ(lock_.Enabled, 0);
  EXPECT_FALSE(system.ExchangeLockButton->Visible);
  lock_.Paint();
  EXPECT_FALSE(lock_.Visible);
}

// Box 4 and the others are tied both ways: ticking it ticks 1 to 3, and clearing box 2 clears box
// 4 as well while 1 and 3 stay.
TEST_F(TradeLock, BoxFourStandsForAllKindsAndSaveSendsTheNineFlags) {
  Enable();
  LockState(1, 1);
  lock_.ToggleBox(4);
  EXPECT_EQ(Boxes(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(lock_.BoxButtons[2]->PictureName, "btn_Check_1");
  lock_.ToggleBox(2);
  EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(lock_.BoxButtons[4]->PictureName, "btn_UnCheck_1");

  lock_.Show();
  // Show has just sent its own request for the saved kinds; without this the comparison after the
  // save would find two requests.
  net_.ClearSent();
  lock_.SaveSettings();
  // After the 94, 16, 2 header come the nine flags in order. Boxes 1 and 3 are ticked, which sets
  // flags 1 and 5: box 3 stands for kind 5, not kind 3.
  EXPECT_EQ(net_.Sent(), Strings{B({94, 16, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0})});
  EXPECT_TRUE(lock_.Visible);  // until the server confirms
  net_.ClearSent();
  lock_.ToggleBox(4);
  lock_.SaveSettings();
  // With all boxes ticked, flags 1 to 7 and 9 are set. Flag 9 carries box 4 itself, and flag 8 is
  // sent as 0.
  EXPECT_EQ(net_.Sent(), Strings{B({94, 16, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1})});

  ASSERT_TRUE(Receive(B({104, 14, 2})));
  EXPECT_EQ(Shown(), Strings{"Setting complete/2000"});
  EXPECT_FALSE(lock_.Visible);
}

// The world entry's step forgets the boxes and flags of the last character.
class RecordingLockSteps : public registration::StepRegistry {
 public:
  // Stores the step instead of running it, so the test decides when world entry happens. The key
  // is copied into a string because a string_view does not own its characters.
  void Register(std::string_view Key, registration::Action Run) override {
    keys.emplace_back(Key);
    runs.push_back(std::move(Run));
  }
  Strings keys;
  std::vector<registration::Action> runs;
};

TEST_F(TradeLock, WorldEntryClearsTheBoxes) {
  Enable();
  // The mask 0x01FF sets bits 0 to 8, so the boxes and flags hold something for the step to clear.
  ASSERT_TRUE(Receive(B({104, 13, 0xFF, 0x01})));
  RecordingLockSteps steps;
  RegisterTradeLockSteps(steps);
  // An ASSERT, because runs[0] is used next and would be out of range if nothing had been
  // registered.
  ASSERT_EQ(steps.keys, Strings{"TradeLockForm"});
  steps.runs[0]();
  EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(lock_.KindFlags[2], 0);
  EXPECT_EQ(lock_.BoxButtons[1]->PictureName, "btn_UnCheck_1");
}

// An unchanged save just closes the window. A changed one is sent only when a code is set and
// unlocked; otherwise the window stays and a second one opens, for unlocking if a code is set or
// for setting one if not.
TEST_F(TradeLock, SaveAndCloseWithChangedBoxesDependOnTheLockState) {
  Enable();
  TFq_FixedForm* const windows[] = {&unlock_, &setCode_};
  const struct {
    uint8_t set, open;
    bool changed;
    Strings texts;
    int window;  // index into windows shown, -1 none
    bool sent, stays;
  } cases[] = {
      {0, 0, false, {}, -1, false, false},
      {1, 0, false, {}, -1, false, false},
      {1, 1, true, {}, -1, true, true},
      {1, 0, true, {"Enter unlock password to change settings/2500"}, 0, false, true},
      {0, 0, true, {"Open the lock first/2500"}, 1, false, true},
  };
  for (const auto& c : cases) {
    // Packs the row into one number for the failure message: set 1, open 0, changed gives 110.
    SCOPED_TRACE(int(c.set) * 10 + c.open + (c.changed ? 100 : 0));
    LockState(c.set, c.open);
    // The rows share the same windows, so the ticks and any second window left by the previous row
    // are cleared before the next one.
    lock_.ClearBoxes();
    unlock_.Hide();
    setCode_.Hide();
    lock_.Show();
    net_.ClearSent();
    if (c.changed) lock_.ToggleBox(1);
    lock_.SaveSettings();
    EXPECT_EQ(Shown(), c.texts);
    EXPECT_EQ(!net_.Sent().empty(), c.sent);
    EXPECT_EQ(lock_.Visible, c.stays);
    // An index of -1 equals neither 0 nor 1, so both windows must then be hidden; otherwise
    // exactly the named one is visible.
    for (int w = 0; w < 2; ++w)
      EXPECT_EQ(windows[w]->Visible, w == c.window);
  }

  // Closing with unsaved boxes asks first; Cancel keeps the window.
  lock_.Show();
  lock_.ToggleBox(3);
  lock_.CloseAsked();
  EXPECT_EQ(box_.Text, "Closing will not save the changes. Are you sure to close?");
  box_.OnCancel();
  EXPECT_TRUE(lock_.Visible);
  lock_.CloseAsked();
  box_.OnOK();
  EXPECT_FALSE(lock_.Visible);
}

TEST_F(TradeLock, LockedKindsReplySetsTheBoxesAndEachKindIsRefusedWithItsText) {
  Enable();
  // The low byte comes first, so this is the mask 0x0101. Bit 0 is kind 1 and box 1; bit 8 ticks
  // box 4 but does not by itself lock kinds 2 to 7.
  ASSERT_TRUE(Receive(B({104, 13, 0x01, 0x01})));
  EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(player_.LockedKinds[1], 1);
  for (size_t k = 2; k <= 7; ++k)
    EXPECT_EQ(player_.LockedKinds[k], 0) << k;

  const struct {
    int32_t kind;
    const char* text;
  } kinds[] = {{1, "Unlock to buy items"},     {2, "Unlock to trade items"},
               {3, "Unlock to set a stall"},   {4, "Unlock to express items"},
               {5, "Unlock to discard items"}, {6, "Unlock to do compounding"},
               {7, "Unlock to store items"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // Kind n is bit n - 1: kind 5 gives 1 << 4, sent as the bytes 0x10 and 0x00.
    const uint16_t mask = uint16_t(1u << (k.kind - 1));
    ASSERT_TRUE(Receive(B({104, 13, mask & 0xFF, mask >> 8})));
    LockState(1, 0);
    EXPECT_TRUE(CheckSecurityLock(k.kind, 0));
    EXPECT_EQ(Shown(), Strings{std::string(k.text) + "/2000"});
    // Picks the following kind and wraps at the end: 1 gives 2, and 7 gives 7 % 7 + 1 = 1.
    EXPECT_FALSE(CheckSecurityLock(k.kind % 7 + 1, 0));  // another kind passes
    LockState(1, 1);
    EXPECT_FALSE(CheckSecurityLock(k.kind, 0));  // opened until the next login
  }

  // A one-byte mask reads its high byte as 0.
  ASSERT_TRUE(Receive(B({104, 13, 0x12})));
  EXPECT_EQ(player_.LockedKinds[2], 1);
  EXPECT_EQ(player_.LockedKinds[5], 1);
  EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(TradeLock, StatusReplyKindsAndShortBodies) {
  Enable();
  ASSERT_TRUE(Receive(B({104, 14, 1, 2})));
  ASSERT_TRUE(Receive(B({104, 14, 1, 1})));
  ASSERT_TRUE(Receive(B({104, 14, 4})));
  ASSERT_TRUE(Receive(B({104, 14, 9, 1})));
  // Four replies are dispatched successfully but only two texts appear, so the others pass without
  // a message.
  EXPECT_EQ(Shown(), (Strings{"Player trade locked/2000", "Open the lock first/2000"}));
  // No kind, or kind 1 without its value: a protocol error, nothing changes.
  Receive(B({104, 14}));
  Receive(B({104, 14, 1}));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(lock_.Enabled, 1);
}

// Without a code only the set button is offered and change and remove are grey. With one, those
// two become active, and the unlock button turns grey once the lock is open.
TEST_F(TradeLock, ButtonsAndIconFollowTheLockState) {
  Enable();
  const struct {
    uint8_t set, open;
    bool setCode, unlock, unlockGrey, change, remove, icon;
    const char* iconPicture;
  } cases[] = {
      {0, 0, true, false, false, false, false, false, "Icon_Savelock"},
      {1, 0, false, true, false, true, true, true, "Icon_Savelock"},
      {1, 1, false, false, true, true, true, true, "Icon_UnSavelock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.set) * 10 + c.open);
    LockState(c.set, c.open);
    lock_.RefreshButtons();
    lock_.RefreshIcon();
    EXPECT_EQ(lock_.SetCodeButton->Visible, c.setCode);
    EXPECT_EQ(lock_.UnlockButton->Visible, c.unlock);
    EXPECT_EQ(lock_.UnlockGrey->Visible, c.unlockGrey);
    EXPECT_EQ(lock_.ChangeButton->Visible, c.change);
    EXPECT_EQ(lock_.ChangeGrey->Visible, !c.change);
    EXPECT_EQ(lock_.RemoveButton->Visible, c.remove);
    EXPECT_EQ(lock_.RemoveGrey->Visible, !c.remove);
    EXPECT_EQ(lock_.LockIcon->Visible, c.icon);
    EXPECT_EQ(lock_.LockIcon->PictureName, c.iconPicture);
  }
  // The state is still that of the last row, code set and unlocked; the OpenUnlock call below
  // relies on it too.
  EXPECT_EQ(lock_.LockIcon->Hint, "Security lock: unlocked");
  EXPECT_EQ(lock_.LockIcon->Height, 18);

  lock_.OpenUnlock();
  EXPECT_EQ(Shown(), Strings{"Unlocked! But will be locked upon next login/1500"});
  EXPECT_FALSE(unlock_.Visible);
  // With no code set, both the remove and the change request are refused with a text, and the
  // window for setting a code is opened instead.
  LockState(0, 0);
  lock_.OpenRemoveLock();
  lock_.OpenChangeCode();
  EXPECT_EQ(Shown(), (Strings{"Open the lock first/1500", "Open the lock first/2500"}));
  EXPECT_FALSE(cancel_.Visible || change_.Visible);
  EXPECT_TRUE(setCode_.Visible);
}

// The rows follow the order of the checks: empty fields from first to last, then the length of the
// codes, then the repeat, then whether the new code equals the current one. Each row gets past the
// checks before its own, so reordering them changes a text.
TEST_F(TradeLock, ChangeCodeChecksInOrderAndSendsCapitals) {
  Enable();
  LockState(1, 0);
  const struct {
    const char *current, *fresh, *again, *text;
  } cases[] = {
      {"", "", "", "Enter the code"},
      {"abcdef", "", "", "Enter new security code"},
      {"abcdef", "ghijkl", "", "Repeat the code"},
      {"abcde", "ghijkl", "ghijkl", "Enter 6-10 letters or numbers"},
      {"abcdef", "ghijkl", "ghijk", "Enter 6-10 letters or numbers"},
      {"abcdef", "ghijkl", "ghijkm", "Com. code and Repeat code doesn't match"},
      {"abcdef", "ABCDEF", "abcdef", "New code is same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Show has to start with empty fields; otherwise the codes typed in the previous row would
    // still stand in front of the new ones.
    change_.Show();
    Type(change_.Fields[1], c.current);
    Type(change_.Fields[2], c.fresh);
    Type(change_.Fields[3], c.again);
    change_.Submit();
    EXPECT_EQ(Shown(), Strings{std::string(c.text) + "/1500"});
  }
  EXPECT_TRUE(net_.Sent().empty());

  change_.Show();
  Type(change_.Fields[1], "old1x9z");
  Type(change_.Fields[2], "new2y8#");  // '#' is not taken
  Type(change_.Fields[3], "NEW2Y8");
  EXPECT_EQ(change_.Fields[2]->Text, "NEW2Y8");
  net::Connection().CaptureProtocol = true;  // the debug copy of the next request
  change_.Submit();
  // Each code is preceded by its length: after 35, 7 come 7 and OLD1X9Z, then 6 and NEW2Y8. The
  // repeated code is compared locally and not sent.
  EXPECT_EQ(
      net_.Sent(),
      Strings{B({35, 7, 7, 'O', 'L', 'D', '1', 'X', '9', 'Z', 6, 'N', 'E', 'W', '2', 'Y', '8'})});
  // The code went out without a trace in the capture or the log.
  EXPECT_EQ(CapturedProtocolBody, "");
  for (const std::string& line : net_.Log.Lines())
    EXPECT_EQ(line.find("OLD1X9Z"), std::string::npos) << line;

  const struct {
    uint8_t result;
    const char* text;
    bool hides;
  } results[] = {{0, "Code changed!", true},
                 {6, "Code shouldn't match with password", false},
                 {7, "Code shouldn't match with password", false},
                 {1, "Wrong pass", false}};
  for (const auto& r : results) {
    // Shown again for each answer, because result 0 hides the window and the next row needs it
    // visible to prove that it stays.
    change_.Show();
    ASSERT_TRUE(Receive(B({35, 5, 3, r.result})));
    EXPECT_EQ(Shown(), Strings{std::string(r.text) + "/1500"});
    EXPECT_EQ(change_.Visible, !r.hides);
  }
  // Hiding wipes the fields.
  EXPECT_EQ(change_.Fields[1]->Text, "");
}

TEST_F(TradeLock, ChangeCodeTabWalksTheThreeFields) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    change_.FocusNext();
    seen.push_back(change_.FocusIndex);
  }
  // Focus goes from the third field back to the first; index 0 is not a stop.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1}));
  change_.FocusField(3);
  EXPECT_EQ(change_.FocusIndex, 3);
}

TEST_F(TradeLock, RemoveLockAsksThenSendsAndClearsTheState) {
  Enable();
  LockState(1, 1);
  // Sets all the kind flags first, so the checks after the removal can see them being cleared.
  ASSERT_TRUE(Receive(B({104, 13, 0xFF, 0x01})));
  cancel_.Show();
  cancel_.Submit();
  Type(cancel_.Field, "abc12");
  cancel_.Submit();
  EXPECT_EQ(Shown(), (Strings{"Enter the code/1500", "Enter 6-10 letters or numbers/1500"}));
  // A refused length leaves the text in the field, so this one key completes abc123, the shortest
  // length accepted.
  Type(cancel_.Field, "3");
  cancel_.Submit();
  EXPECT_EQ(box_.Text,
            "Disabling the lock may risk your account security. Are you sure to disable?");
  box_.OnOK();
  // Exactly one request exists at this point: the refused attempts sent nothing, and the code goes
  // out after the question is answered with OK.
  EXPECT_EQ(net_.Sent(), Strings{B({35, 8, 6, 'A', 'B', 'C', '1', '2', '3'})});

  // A nonzero result leaves the lock set. Only the successful answer further down clears the
  // flags, the kinds and the boxes.
  ASSERT_TRUE(Receive(B({35, 5, 4, 2})));
  EXPECT_EQ(Shown(), Strings{"Wrong pass/1500"});
  EXPECT_EQ(player_.SecurityLockSet, 1);
  ASSERT_TRUE(Receive(B({35, 5, 4})));  // a missing result counts as 0
  EXPECT_EQ(Shown(), Strings{"Lock removed/1500"});
  EXPECT_FALSE(cancel_.Visible);
  EXPECT_EQ(player_.SecurityLockSet, 0);
  EXPECT_EQ(player_.SecurityUnlocked, 0);
  for (size_t k = 1; k <= 7; ++k)
    EXPECT_EQ(player_.LockedKinds[k], 0) << k;
  EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(lock_.KindFlags[9], 0);

  // Cancel in the question hides the window and sends nothing.
  LockState(1, 0);
  net_.ClearSent();
  cancel_.Show();
  Type(cancel_.Field, "abcdef");
  cancel_.Submit();
  box_.OnCancel();
  EXPECT_FALSE(cancel_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
}

// Enable is not called here: this window and its answers work without the feature having been
// switched on by the server.
TEST_F(TradeLock, SetCodeWindowChecksMovesAndAnswers) {
  const struct {
    const char *first, *second, *text;
  } cases[] = {
      {"", "", "Enter new security code"},
      {"abcdef", "", "Repeat the code"},
      {"abcde", "abcde", "Enter 6-10 letters or numbers"},
      {"abcdef", "abcdeg", "Com. code and Repeat code doesn't match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    setCode_.Show();
    Type(setCode_.Editors[1], c.first);
    Type(setCode_.Editors[2], c.second);
    setCode_.Submit();
    EXPECT_EQ(Shown(), Strings{std::string(c.text) + "/1500"});
    // Hiding wipes the fields, so the next row starts with empty ones.
    setCode_.Hide();
  }
  EXPECT_TRUE(net_.Sent().empty());

  // Enter in the first field moves on; Enter in the second submits.
  setCode_.Show();
  Type(setCode_.Editors[1], "abcdefghij");
  Type(setCode_.Editors[1], "k");  // an eleventh character is not taken
  setCode_.EnterPressed();
  EXPECT_EQ(setCode_.CurrentEditor, 2);
  EXPECT_TRUE(net_.Sent().empty());
  // Typed in capitals on purpose: the first field turned its small letters into capitals, so the
  // two codes match.
  Type(setCode_.Editors[2], "ABCDEFGHIJ");
  setCode_.EnterPressed();
  EXPECT_EQ(net_.Sent(), Strings{B({35, 5, 10, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'})});
  EXPECT_TRUE(setCode_.Visible);

  // Success stands last because it hides the window and sets the lock state; the failures before
  // it must leave the window open.
  const struct {
    uint8_t result;
    const char* text;
  } results[] = {{3, "Code shouldn't match with password/1500"},
                 {4, "Code shouldn't match with password/1500"},
                 {9, "Set lock password failed/1500"},
                 {0, "Set lock pass success/3000"}};
  for (const auto& r : results) {
    ASSERT_TRUE(Receive(B({35, 5, 1, r.result})));
    EXPECT_EQ(Shown(), Strings{r.text});
  }
  EXPECT_FALSE(setCode_.Visible);
  EXPECT_EQ(setCode_.Editors[2]->Text, "");
  EXPECT_EQ(player_.SecurityLockSet, 1);
  // A newly set code starts out unlocked, so the player is not asked for it straight away.
  EXPECT_EQ(player_.SecurityUnlocked, 1);
}

TEST_F(TradeLock, UnlockWindowSendsTheCodeAndEmptiesItOnAWrongOne) {
  player_.SecurityLockSet = 1;
  unlock_.Show();
  // The masked code is drawn inside its field, not at the window's corner.
  const TFq_Editor& field = *unlock_.Editor;
  // The text starts 4 pixels inside the field's left edge.
  EXPECT_EQ(field.TextX, field.Left + 4);
  EXPECT_GE(field.TextY, field.Top - field.CharHeight);
  Type(unlock_.Editor, "abcde");
  unlock_.Submit();
  EXPECT_EQ(Shown(), Strings{"Enter 6-10 letters or numbers/1500"});
  EXPECT_EQ(unlock_.Editor->Text, "ABCDE");  // a wrong length keeps the text
  Type(unlock_.Editor, "f");
  unlock_.Submit();
  EXPECT_EQ(net_.Sent(), Strings{B({35, 6, 6, 'A', 'B', 'C', 'D', 'E', 'F'})});
  // In this answer 0 means a wrong code and 1 means success, the opposite of the set, change and
  // remove answers, where 0 is success.
  ASSERT_TRUE(Receive(B({35, 5, 2, 0})));
  EXPECT_EQ(Shown(), Strings{"Wrong pass/1500"});
  EXPECT_EQ(unlock_.Editor->Text, "");
  EXPECT_TRUE(unlock_.Visible);
  ASSERT_TRUE(Receive(B({35, 5, 2, 1})));
  EXPECT_EQ(Shown(), Strings{"Unlocked/1500"});
  EXPECT_FALSE(unlock_.Visible);
  EXPECT_EQ(player_.SecurityUnlocked, 1);
}

}  // namespace

namespace trade_lock_golden {
namespace {

// The settings window as the sample installation draws it, with a code set
// and locked: boxes 1 and 2 ticked, the unlock, change and remove buttons,
// the closed lock icon.
class TradeLockPicture : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    ExchangeLockForm = nullptr;
  }
  // The window belongs to the test body and is already destroyed here, so the global is cleared
  // before the base class tears down.
  void TearDown() override {
    ExchangeLockForm = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  TPlayer player_;
};

TEST_F(TradeLockPicture, SettingsWindowMatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleAutoPlayPictures(dir_.Path());
  fixtures::WriteSampleTradeLockPictures(dir_.Path());
  // The pictures were written just now; a directory listing cached earlier would not contain them.
  platform::ForgetDirectoryCache();
  TExchangeLockForm lock;
  ExchangeLockForm = &lock;
  // Set directly, since no reply switches the feature on here. With 0 the window would hide itself
  // when painted.
  lock.Enabled = 1;
  player_.SecurityLockSet = 1;
  lock.ToggleBox(1);
  lock.ToggleBox(2);
  // Made visible without Show, which would also send the request for the saved kinds.
  lock.Visible = true;
  TFq_HInputDevice device;
  // Keeps the pointer off the window, so no button is drawn in its hover look.
  device.MouseX = -100;
  lock.PaintTree(device);
  std::vector<uint16_t> shot;
  // Copies the window's 186 by 292 pixels row by row from its own corner, so the picture does not
  // depend on where the window stands on the screen.
  for (int32_t y = lock.Top; y < lock.Top + 292; ++y)
    for (int32_t x = lock.Left; x < lock.Left + 186; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/panels/golden/trade_lock_settings.png", shot, 186, 292),
            "");
}

}  // namespace
}  // namespace trade_lock_golden
