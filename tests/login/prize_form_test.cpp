// The event-prize form: the checks of Enter and OK by prize kind, the claim
// (21/<kind>, never captured), and the results of 20/55 sub-code 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lists/editor.h"
#include "login/prize_form.h"
#include "net/queues.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

class PrizeForm : public ::testing::Test {
 protected:
  PrizeForm() { IdAndPwForm = &form_; }
  ~PrizeForm() override { IdAndPwForm = nullptr; }

  void Open(uint8_t kind) { ASSERT_TRUE(w_.Connect.DispatchBody(B({21, 1, kind}))); }
  void Type(const std::string& account, const std::string& password) {
    form_.AccountEditor->SetText(account);
    form_.PasswordEditor->SetText(password);
  }

  logintest::LoginWorld w_{RegisterPrizeFormMessages};
  TGy_IdAndPwForm form_;
};

TEST_F(PrizeForm, EnterChecksEachFieldForKindsOneAndTwoOnly) {
  const struct {
    uint8_t kind;
    uint8_t step;
    std::string account, password;
    const char* note;  // "" passes: the step moves on
  } cases[] = {
      {1, 1, "Xy123", "", ""},
      {1, 1, "Xyabc", "", "Wrong account"},
      {2, 1, "Ab123", "", "Wrong account"},
      {1, 1, "Xy", "", "Wrong account"},
      {3, 1, "Xyabc", "", ""},
      // Step 3 sends: the password steps below that pass claim the prize.
      {1, 2, "", "", "Enter pass"},
      {1, 2, "", "abc", "Pass too short"},
      {1, 2, "Xy1", "abcdefabcdef", ""},
      {2, 2, "", "abcdefabcdefa", "Password exceed 12 chars"},
      {4, 2, "Xy1", "abc", ""},
  };
  for (const auto& c : cases) {
    Open(c.kind);
    w_.Timed.Text.clear();
    Type(c.account, c.password);
    form_.SetFocusStep(c.step);
    form_.EnterPressed();
    EXPECT_EQ(w_.Timed.Text, c.note) << int(c.kind) << " " << c.account << "/" << c.password;
    EXPECT_EQ(form_.InputStep, c.note[0] ? c.step : c.step + 1) << int(c.kind);
  }
  // The two passing password steps went on to send.
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 2), B({21, 1}));
  EXPECT_EQ(sent[1].substr(0, 2), B({21, 4}));
}

TEST_F(PrizeForm, OkNeedsThePrefixAndAPasswordAndSendsTheKindAsMinor) {
  Open(2);
  Type("Xyabc", "0123456789abcdef");  // letters after the prefix and 16 bytes pass OK
  net::Connection().CaptureProtocol = true;
  form_.Submit();
  EXPECT_EQ(CapturedProtocolBody, "");  // another account's password: never captured
  const std::string claim = B({21, 2, 5, 'X', 'y', 'a', 'b', 'c', 16}) + "0123456789abcdef";
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{claim});
  w_.ClearSent();
  const struct {
    std::string account, password;
    const char* note;
  } refused[] = {
      {"", "pw", "Wrong account"}, {"Ab12", "pw", "Wrong account"}, {"Xy12", "", "Enter pass"}};
  for (const auto& r : refused) {
    Type(r.account, r.password);
    form_.Submit();
    EXPECT_EQ(w_.Timed.Text.substr(w_.Timed.Text.size() - std::string(r.note).size()), r.note);
  }
  EXPECT_TRUE(w_.Sent().empty());
  // A kind outside 1..4 shows the form, but OK sends nothing.
  Open(5);
  EXPECT_TRUE(form_.Visible);
  Type("Xy12", "pw");
  form_.Submit();
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(PrizeForm, ResultsCloseTheFormOrKeepTheTexts) {
  const struct {
    uint8_t result;
    const char* note;
    bool open;
  } cases[] = {{0, "", false},
               {1, "CB event incomplete", false},
               {2, "Redeemed prizes", false},
               {3, "Wrong account", true},
               {4, "Wrong pass", true},
               {5, "Account not listed for reward", true},
               {9, "", true}};
  for (const auto& c : cases) {
    Open(1);
    Type("Xy12", "secret");
    w_.Timed.Text.clear();
    EXPECT_TRUE(w_.Connect.DispatchBody(B({20, 55, 7, c.result})));
    EXPECT_EQ(w_.Timed.Text, c.note) << int(c.result);
    EXPECT_EQ(form_.Visible, c.open) << int(c.result);
    EXPECT_EQ(form_.PasswordEditor->Text, c.open ? "secret" : "") << int(c.result);
  }
  w_.Timed.Text.clear();
  EXPECT_TRUE(w_.Connect.DispatchBody(B({21, 3})));
  EXPECT_EQ(w_.Timed.Text, "Incorrect passw");
  // Bodies without their bytes raise in the dispatcher; nothing changes.
  EXPECT_FALSE(w_.Connect.DispatchBody(B({21, 1})));
  EXPECT_FALSE(w_.Connect.DispatchBody(B({20, 55, 7})));
  EXPECT_TRUE(form_.Visible);
}

}  // namespace
