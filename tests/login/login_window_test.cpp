/*
 * Exercises the account rules, the text scrambling and the login window's path from typed, saved
 * or kept credentials to a composed request. The rule tests call free functions directly. The
 * window tests share a fixture with a temporary install directory, a clock that moves only when
 * told and a composer callback, so a login attempt leaves a readable line in a list. Client
 * settings, the kept player id and the reconnect records outlive a fixture, so the tests that
 * change them put them back themselves.
 */
#include "login/login_window.h"
#include "tests/login/button_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "gui/lists/combo_box.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/settings.h"

namespace {

// Records notes as "text/duration", so one string comparison covers both: a wrong account shown
// for 3000 ms becomes "Wrong account/3000".
struct SpyLogin : TFq_IDPassored {
  void ShowNote(const std::string& Text, int32_t DurationMs) override {
    notes.push_back(Text + "/" + std::to_string(DurationMs));
  }
  std::vector<std::string> notes;
};

TEST(AccountRules, PrefixedAccountTable) {
  struct Case {
    const char* typed;
    bool ok;
    const char* box;  // the box after a successful check
  };
  // After the prefix, a letter o of either case is read as zero, so "XyO" fails just as "Xy0"
  // does. The prefix matches in any case but stays as typed. 2147483647 is the largest signed
  // 32-bit value, and one more is refused.
  const Case cases[] = {
      {"Xy1o2", true, "Xy102"}, {"xY1O2", true, "xY102"}, {"Xy2147483647", true, "Xy2147483647"},
      {"Xy0", false, ""},       {"XyO", false, ""},       {"Xy", false, ""},
      {"X", false, ""},         {"Ab12", false, ""},      {"Xy2147483648", false, ""},
      {"Xy-5", false, ""},      {"Xy+5", false, ""},      {"Xy 5", false, ""},
      {"Xy1a", false, ""},
  };
  for (const Case& c : cases) {
    std::string account = c.typed;
    EXPECT_EQ(CorrectAccount(account, "Xy"), c.ok) << c.typed;
    // What a refusal leaves in the string is not checked here; the window tests cover the emptied
    // box.
    if (c.ok) {
      EXPECT_EQ(account, c.box) << c.typed;
    }
  }
}

TEST(AccountRules, PrefixComesFromTheSettings) {
  EXPECT_EQ(AccountPrefix(), "Xy");
  platform::ClientSettings().Set("login.prefix", "Qz");
  // Lower case on purpose: a prefix taken from the settings is matched without regard to case,
  // like the default one.
  std::string account = "qz7";
  EXPECT_TRUE(CorrectAccount(account, AccountPrefix()));
  account = "Xy7";
  EXPECT_FALSE(CorrectAccount(account, AccountPrefix()));
  platform::ClientSettings().Clear();
}

TEST(AccountRules, NamedAccounts) {
  // Lengths 4 and 12 are both accepted; below, 3 and 13 characters are refused, as are an
  // underscore and a blank within a valid length.
  for (const char* ok : {"abcd", "ABCdef123456", "1234"})
    EXPECT_TRUE(IsNamedAccount(ok)) << ok;
  for (const char* bad : {"abc", "abcdefghijklm", "ab_cd", "ab cd", ""})
    EXPECT_FALSE(IsNamedAccount(bad)) << bad;
}

TEST(XorTextKey, DefaultKeyKeepsLettersAndDigitsOffLineBreaksAndRoundTrips) {
  std::string all;
  for (char c = '0'; c <= '9'; ++c)
    all += c;
  for (char c = 'A'; c <= 'Z'; ++c)
    all += c;
  for (char c = 'a'; c <= 'z'; ++c)
    all += c;
  const std::string scrambled = XorText(all);
  // The explicit length 3 keeps the NUL in the search set; without it the string would end after
  // the line feed.
  EXPECT_EQ(scrambled.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
  EXPECT_NE(scrambled, all);
  EXPECT_EQ(XorText2(scrambled), all);
  // With an explicit key each byte is XORed: 'A' is 0x41, and 0x41 ^ 0x21 = 0x60, the backquote.
  EXPECT_EQ(XorText("A", 0x21), "`");
}

class LoginWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
    // These globals point at members of the fixture, so TearDown has to clear them before the
    // members are destroyed.
    SystemForm = &system_;
    FConnect = &connect_;
    SocketOpenedFlag = 1;
    // The stand-in sees the boxes as the request would be built from them.
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t) {
      // Runs inside Login, before the password is wiped, so a line such as "63/1 Xy102 abcd" holds
      // major/minor, the corrected account and the password.
      sent_.push_back(std::to_string(major) + "/" + std::to_string(minor) + " " +
                      login_.AccountText + " " + login_.PasswordText);
      return std::string();
    });
  }
  void TearDown() override {
    // The composer captures this fixture, so it must not outlive it.
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    SystemForm = nullptr;
    platform::SetClock(nullptr);
    platform::SetInstallRoot(".");
  }
  // Shown, with the opening animation run so that the controls show.
  void ShowOpened() {
    login_.Show();
    // The animation takes two steps of 80 ms, with a paint after each so that the window notices
    // the time passed.
    for (int frame = 0; frame < 2; ++frame) {
      clock_.Advance(80);
      login_.Paint();
    }
    ASSERT_TRUE(login_.AnimDone);
  }
  std::string ReadBack() {
    // Dropping the cached directory listing lets a file written a moment ago be found. "<missing>"
    // tells an absent file from an empty one.
    platform::ForgetDirectoryCache();
    std::vector<uint8_t> data;
    if (!platform::ReadWholeFile(kLoginSaveFile, data)) return "<missing>";
    return std::string(data.begin(), data.end());
  }

  fixtures::TempDir dir_;
  // Tests that never advance the clock see this start value as the time a login was sent.
  platform::SteppedClock clock_{5000};
  TFq_SystemForm system_;
  TFConnect connect_;
  SpyLogin login_;
  std::vector<std::string> sent_;
};

// A press and release on the button, as the mouse gives them.
TEST_F(LoginWindow, TheLoginButtonSendsWhatTheEditorsHold) {
  EXPECT_TRUE(login_.PasswordBox->Password);
  ShowOpened();
  login_.AccountBox->SetText("Xy1o2");
  login_.PasswordBox->SetText("abcd");
  Click(login_.LoginButton);
  // The typed "Xy1o2" goes out as "Xy102": the correction comes before the request is composed.
  EXPECT_EQ(sent_, (std::vector<std::string>{"63/1 Xy102 abcd"}));
  EXPECT_FALSE(login_.Visible);
  // The sent pair moves to the Last fields, while the box and PasswordText are emptied.
  EXPECT_EQ(login_.LastAccount, "Xy102");
  EXPECT_EQ(login_.LastPassword, "abcd");
  EXPECT_TRUE(login_.PasswordBox->Text.empty());
  EXPECT_TRUE(login_.PasswordText.empty());

  // Refused: the wrong account leaves its box, the password stays typed but
  // is not copied anywhere else; Enter in the password box is the button.
  sent_.clear();
  // The successful login hid the window, so it has to be opened again before the refused attempt.
  ShowOpened();
  login_.AccountBox->SetText("Xy0");
  login_.PasswordBox->SetText("abcd");
  login_.PasswordBox->OnEnter();
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(login_.AccountBox->Text.empty());
  EXPECT_EQ(login_.PasswordBox->Text, "abcd");
  EXPECT_TRUE(login_.PasswordText.empty());
  EXPECT_TRUE(login_.Visible);
  EXPECT_EQ(login_.notes, (std::vector<std::string>{"Wrong account/3000"}));

  // Enter in the account box corrects it without sending.
  login_.AccountBox->SetText("Xy1o");
  login_.AccountBox->OnEnter();
  EXPECT_EQ(login_.AccountBox->Text, "Xy10");
  EXPECT_TRUE(sent_.empty());
}

TEST_F(LoginWindow, PrevAndResetLoginWipeThePasswordAndShowTheServerList) {
  TFq_SelectServer servers;
  SelectServerForm = &servers;
  // The button and the direct call must end in the same state, so both go through the same checks.
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    servers.Hide();
    ShowOpened();
    login_.PasswordBox->SetText("abcd");
    // The password is put in both places that can hold it, and a nonzero send time is set, so that
    // each reset shows.
    login_.PasswordText = "abcd";
    login_.LoginSentTime = 7;
    if (byButton) {
      Click(login_.PrevButton);
    } else {
      login_.ResetLogin();
    }
    EXPECT_FALSE(login_.Visible);
    EXPECT_TRUE(servers.Visible);
    EXPECT_TRUE(login_.PasswordText.empty());
    EXPECT_TRUE(login_.PasswordBox->Text.empty());
    EXPECT_EQ(login_.LoginSentTime, 0.0);
  }
  EXPECT_TRUE(sent_.empty());
  // The global points at a local window, so it is cleared before that window goes out of scope.
  SelectServerForm = nullptr;
}

TEST_F(LoginWindow, LoginCorrectsTheAccountSendsAndHides) {
  login_.Show();
  // The fields are set directly, so this covers Login without the step that copies the editors.
  login_.AccountText = "Xy1o2";
  login_.PasswordText = "abcd";
  ASSERT_TRUE(login_.Login());
  EXPECT_EQ(sent_, (std::vector<std::string>{"63/1 Xy102 abcd"}));
  EXPECT_FALSE(login_.Visible);
  EXPECT_EQ(login_.LoginSentTime, 5000.0);
  EXPECT_EQ(login_.LastAccount, "Xy102");
  EXPECT_EQ(login_.LastPassword, "abcd");
  EXPECT_TRUE(login_.PasswordText.empty());
  EXPECT_TRUE(login_.notes.empty());
}

TEST_F(LoginWindow, RefusalsShowTheirNoteAndSendNothing) {
  login_.Show();
  login_.AccountText = "Xy0";
  login_.PasswordText = "abcd";
  EXPECT_FALSE(login_.Login());
  // A wrong account is emptied, but a missing password below leaves the valid "Xy5" in place.
  EXPECT_TRUE(login_.AccountText.empty());
  login_.AccountText = "Xy5";
  login_.PasswordText.clear();
  EXPECT_FALSE(login_.Login());
  EXPECT_EQ(login_.AccountText, "Xy5");
  EXPECT_EQ(login_.notes, (std::vector<std::string>{"Wrong account/3000", "Enter pass/3000"}));
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(login_.Visible);
  EXPECT_EQ(login_.LoginSentTime, 0.0);
}

TEST_F(LoginWindow, NamedModeChecksTheNameRuleAndSends63_4) {
  login_.NamedMode = true;
  // Breaks the name rule twice, with three characters and a '!'. The window is never shown here;
  // Login does not depend on that.
  login_.AccountText = "ab!";
  login_.PasswordText = "pw";
  EXPECT_FALSE(login_.Login());
  login_.AccountText = "Player7";
  login_.PasswordText = "pw";
  EXPECT_TRUE(login_.Login());
  EXPECT_EQ(sent_, (std::vector<std::string>{"63/4 Player7 pw"}));
}

TEST_F(LoginWindow, ShowLoadsSavedNamesAndIsSkippedWhileReconnecting) {
  dir_.Write("user/LoginSave.dat", std::string("Xy1\r\nXy2\r\n"));
  platform::ForgetDirectoryCache();
  system_.ReconnectState = 2;
  login_.Show();
  EXPECT_FALSE(login_.Visible);
  system_.ReconnectState = 0;
  // Leftover values, which a plain Show must clear.
  login_.AccountText = "Xy9";
  login_.PasswordText = "secret";
  login_.Show();
  EXPECT_TRUE(login_.Visible);
  EXPECT_TRUE(login_.AccountText.empty());
  EXPECT_TRUE(login_.PasswordText.empty());
  EXPECT_EQ(login_.Accounts.Names(), (std::vector<std::string>{"Xy1", "Xy2"}));
}

TEST_F(LoginWindow, SavingFollowsTheCheckBoxButDeletingAlwaysRewrites) {
  // Seven logins with six different names: Xy6 pushes out Xy1, the oldest of the five kept, and
  // the second Xy3 neither adds a line nor changes its place.
  const char* names[] = {"Xy1", "Xy2", "Xy3", "Xy4", "Xy5", "Xy6", "Xy3"};
  for (const char* name : names) {
    login_.Show();
    login_.AccountText = name;
    login_.PasswordText = "pw";
    ASSERT_TRUE(login_.Login());
    login_.SaveAccounts();
  }
  EXPECT_EQ(ReadBack(), "Xy2\r\nXy3\r\nXy4\r\nXy5\r\nXy6\r\n");
  EXPECT_EQ(ReadBack().find("pw"), std::string::npos);

  login_.SaveAccount = false;
  login_.Show();
  login_.AccountText = "Xy8";
  login_.PasswordText = "pw";
  ASSERT_TRUE(login_.Login());
  login_.SaveAccounts();
  EXPECT_EQ(ReadBack(), "Xy2\r\nXy3\r\nXy4\r\nXy5\r\nXy6\r\n");

  // Saving is still switched off here, yet the deletion reaches the file.
  login_.DeleteAccount("Xy4");
  EXPECT_EQ(ReadBack(), "Xy2\r\nXy3\r\nXy5\r\nXy6\r\n");
}

TEST_F(LoginWindow, AutoLoginUsesTheRecordOfTheKeptPlayerForTheSameAccount) {
  system_.AutoReconnect = 1;
  login_.AutoLogin = true;
  KeptPlayerId() = 77;
  // The fields are group row, server row, account, password and slot. With the default key, player
  // 77 maps to 77 ^ 0x5A = 23 and player 78 to 20, so the two records stay apart.
  SaveReconnectRecord(ReconnectKeyOf(77), {0, 0, "Xy5", "pw", 1});
  // Another player's record is never read.
  SaveReconnectRecord(ReconnectKeyOf(78), {0, 0, "Xy6", "other", 1});
  login_.AccountText = "Xy5";
  login_.Show();
  EXPECT_EQ(sent_, (std::vector<std::string>{"63/1 Xy5 pw"}));
  EXPECT_FALSE(login_.Visible);

  // Another account is left for the player.
  sent_.clear();
  // This name has a record, but under player 78; a lookup by account would send its password
  // "other".
  login_.AccountText = "Xy6";
  login_.Show();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(login_.AccountText, "Xy6");
  EXPECT_TRUE(login_.PasswordText.empty());

  // Nothing kept for the player: the option goes off.
  EraseReconnectRecord(ReconnectKeyOf(77));
  login_.AccountText = "Xy5";
  login_.Show();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(system_.AutoReconnect, 0);
  ClearReconnectRecords();
  KeptPlayerId() = 0;
}

}  // namespace

namespace {

TEST_F(LoginWindow, PointCardSerialsAreTurnedAwayInAChineseLocale) {
  platform::ClientSettings().Set("login.card_prefixes", "QK,ZZ");
  const uint32_t was = platform::ThreadLocale();
  // 0x0404 and 0x0804 are Chinese locale ids, 0x0409 is US English. Prefixes match in any case,
  // and "q", shorter than either prefix, must not count as a match.
  struct Case {
    uint32_t locale;
    const char* account;
    bool refused;  // with the card note; otherwise the usual rules
  } cases[] = {{0x0404, "qk123", true},
               {0x0804, "Zz9", true},
               {0x0409, "qk123", false},
               {0x0404, "Xy5", false},
               {0x0404, "q", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    platform::SetThreadLocale(c.locale);
    login_.notes.clear();
    login_.AccountText = c.account;
    login_.PasswordText = "pw";
    login_.Login();
    const bool cardNote =
        !login_.notes.empty() && login_.notes[0].find("point card") != std::string::npos;
    EXPECT_EQ(cardNote, c.refused);
    if (c.refused) {
      EXPECT_TRUE(login_.AccountText.empty());
    }
  }
  // Only "Xy5" passes both the card check and the usual prefix rule.
  EXPECT_EQ(sent_, (std::vector<std::string>{"63/1 Xy5 pw"}));
  // The locale and the settings are not reset by TearDown, so they are restored here.
  platform::SetThreadLocale(was);
  platform::ClientSettings().Clear();
}

}  // namespace
