// The rename window: the name's checks at OK and again before sending, the
// request's body, the editor cleared on hiding and the server's results.
#include "features/pets/change_role_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

// Tests the window with a real editor and question box. The connection gets just the request's
// composer, because the tests hand the server's results straight to RecvResult.
class ChangeRoleNameTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = player_.get();
    MsgBox = &question_;
    ChangeRoleName = &form_;
    RenameLinks().NameAllowed = [](std::string_view name) { return name != "Bad"; };
  }
  void TearDown() override {
    RenameLinks() = {};
    ChangeRoleName = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  // Hands over the messages and empties the record, so every check starts from nothing.
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_{[](net::Dispatcher&, net::Composer& c) { RegisterRenameRequest(c); }};
  std::unique_ptr<TPlayer> player_ = std::make_unique<TPlayer>();
  TFq_TalkMsgFormPlus question_;
  TChangeRoleName form_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ChangeRoleNameTest, NamesAreCheckedAtOkAndAgainBeforeTheyAreSent) {
  const struct {
    // The limit is ten bytes, so eleven letters are the shortest name that is too long.
    std::string Name;
    const char* Refusal;
  } cases[] = {{"", "No name/2000"},
               {std::string(11, 'a'), "Name is too long/2000"},
               {"Bad", "Don't swear!/2000"}};
  form_.Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    form_.NewName->Text = c.Name;
    form_.ConfirmClick();
    EXPECT_EQ(Shown(), Lines{c.Refusal});
  }
  // The box is still empty after all three names, so none of the refused ones got as far as the
  // question.
  EXPECT_TRUE(question_.Text.empty());
  // Ten bytes (five double-byte characters) pass.
  const std::string ten = "\xA4\x40\xA4\x41\xA4\x42\xA4\x43\xA4\x44";
  form_.CardSlot = 7;
  form_.NewName->Text = ten;
  form_.ConfirmClick();
  EXPECT_EQ(question_.Text, "Change name to #R" + ten + "/#R ?");
  // Changed while the question was open: tested again, not sent.
  form_.NewName->Text = "Bad";
  question_.OkClick();
  EXPECT_EQ(Shown(), Lines{"Don't swear!/2000"});
  EXPECT_TRUE(net_.Sent().empty());
  form_.NewName->Text = "Ann2";
  // Called directly, without the question. The body holds the card's slot 7 as four bytes, low
  // byte first, and then the name's bytes with no length before them.
  form_.SendRename();
  EXPECT_TRUE(form_.Waiting);
  EXPECT_EQ(net_.Sent(), Lines{B({10, 3, 7, 0, 0, 0, 'A', 'n', 'n', '2'})});
}

TEST_F(ChangeRoleNameTest, ResultsSetTheFlagsAndHidingClearsTheEditor) {
  const struct {
    int D1;
    bool Done;
    const char* Text;
  } results[] = {{1, false, "Name in use, enter another!/2000"},
                 {2, false, "Illegal name, enter another!/2000"},
                 {0, true, "Name changed/2000"}};
  for (const auto& r : results) {
    form_.Show();
    // No request was sent in this test, so the flag is set by hand to show that every result
    // clears it.
    form_.Waiting = true;
    // The payload starts at minor 4, and the byte after it selects the outcome.
    form_.RecvResult(B({4, r.D1}));
    EXPECT_EQ(form_.Done, r.Done);
    EXPECT_FALSE(form_.Waiting);
    EXPECT_EQ(Shown(), Lines{r.Text});
  }
  EXPECT_FALSE(form_.Visible);  // a taken name closes the window
  form_.Show();
  form_.NewName->Text = "Ann2";
  form_.Hide();
  EXPECT_TRUE(form_.NewName->Text.empty());
  // A result the window does not know shows no message.
  form_.RecvResult(B({4, 9}));
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
