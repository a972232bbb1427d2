// Transformation: the shared refusals in their order, the requests of the
// item and of the icon, the server's answers and the restored look.
#include "features/pets/change_body.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

// Drives the transformation logic without any window of its own, so the plain gtest base is
// enough. The player, the question box and the logic object are reached through globals that SetUp
// points at the members.
class ChangeBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = player_.get();
    ChangeBody = &body_;
    MsgBox = &question_;
  }
  // The globals are cleared before gtest destroys the members they point at.
  void TearDown() override {
    MsgBox = nullptr;
    ChangeBody = nullptr;
    LocalPlayer = nullptr;
  }
  // Takes the messages out of the record, so each check covers just those shown since the last
  // call.
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }
  // A 23/x reply (payload from the minor on); false when its body is short.
  bool Receive(const std::string& payload) {
    try {
      net_.Connect.Handlers.DispatchMessage(23, payload);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  nettest::NetSession net_{RegisterChangeBodyMessages};
  // Held by pointer because the refusal test replaces the player for every case. P() looks it up
  // at each use and so never returns the replaced one.
  std::unique_ptr<TPlayer> player_ = std::make_unique<TPlayer>();
  TPlayer& P() { return *player_; }
  TChangeBody body_;
  TFq_TalkMsgFormPlus question_;
  Lines shown_;
  // The callback uses shown_, which must therefore be declared before box_ to outlive it.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ChangeBodyTest, RefusalsComeInOrderAndTheItemNamesTwoOfThemOtherwise) {
  struct Case {
    const char* what;
    std::function<void(TPlayer&)> set;
    const char* toggle;
    const char* item;
  };
  const Case cases[] = {
      {"in battle", [](TPlayer& p) { p.BattleState = 4; }, "Can't use here", "Can't use here"},
      {"bath", [](TPlayer& p) { p.Bathing = 1; }, "Can't use in bath", "Can't use in bath"},
      {"water", [](TPlayer& p) { p.DrawnInWater = 1; }, "Can't use in water", "Can't use in water"},
      {"transport", [](TPlayer& p) { p.VehicleState = 2; }, "Unavailable in transport",
       "Unavailable in transport"},
      {"riding", [](TPlayer& p) { p.RidingPet = 1; }, "Can't use, riding", "Can't use, riding"},
      {"no-transform", [](TPlayer& p) { p.NoTransformValue = 3; }, "Can't transform",
       "Can't use here"},
      {"map", [](TPlayer& p) { p.MapNo = 10079; }, "Not available", "Not available"},
      {"mode", [](TPlayer& p) { p.ModeByte = 7; }, "Not available", "Not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new player removes the previous case's state. LocalPlayer must follow at once, since the
    // assignment destroys the player it pointed at.
    player_ = std::make_unique<TPlayer>();
    LocalPlayer = player_.get();
    // Every later condition holds as well: the first one decides.
    P().ModeByte = 7;
    // ModeByte 7 alone already refuses with "Not available", so a case with a different text
    // proves that its condition is tested before the mode.
    c.set(P());
    body_.RequestToggle();
    body_.UseItem(5);
    // The icon's refusal comes first and the item's second, in the order of the two calls. They
    // differ just for the no-transform value, where the item says "Can't use here".
    EXPECT_EQ(Shown(), (Lines{std::string(c.toggle) + "/2000", std::string(c.item) + "/2000"}));
    EXPECT_TRUE(net_.Sent().empty());
  }
}

TEST_F(ChangeBodyTest, TheItemAsksFirstWhileTransformedAndTheIconToggles) {
  body_.UseItem(5);
  body_.RequestToggle();
  // Untransformed, both go out without a question: 160/1 carries the item's slot, while 160/2 has
  // no further data.
  EXPECT_EQ(net_.Sent(), (Lines{B({23, 160, 1, 5}), B({23, 160, 2})}));
  net_.ClearSent();
  P().RiceBallState = 1;
  body_.UseItem(7);
  EXPECT_EQ(question_.Text, "Using will start transform timer");
  EXPECT_TRUE(net_.Sent().empty());
  // The slot given to UseItem is kept until the answer, so the request sent now still names slot
  // 7.
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Lines{B({23, 160, 1, 7})});
}

TEST_F(ChangeBodyTest, TheServersAnswersSetTheStateAskAndRefuse) {
  const struct {
    uint8_t d1;
    uint8_t state;
    const char* text;
  } states[] = {{1, 1, "Transformed/2000"},
                {2, 2, "Untransform/2000"},
                {0, 0, "Time's up. Transf reset/2000"}};
  // The last row leaves the state at 0, which is what makes the change to 2 by the following
  // answer visible.
  for (const auto& s : states) {
    ASSERT_TRUE(Receive(B({107, 1, s.d1})));
    EXPECT_EQ(P().RiceBallState, s.state);
    EXPECT_EQ(Shown(), Lines{s.text});
  }
  // Answer 3 sets state 2 like answer 2, but without a message. The unknown 9 leaves the state
  // alone, and the empty record below covers both.
  ASSERT_TRUE(Receive(B({107, 1, 3})));
  EXPECT_EQ(P().RiceBallState, 2);
  ASSERT_TRUE(Receive(B({107, 1, 9})));
  EXPECT_EQ(P().RiceBallState, 2);
  EXPECT_TRUE(Shown().empty());

  // The remaining time: 0 asks nothing; yes switches off (4) while
  // transformed, on (3) otherwise, refused on a closed map while off.
  ASSERT_TRUE(Receive(B({107, 2, 0, 0})));
  EXPECT_TRUE(question_.Text.empty());
  // The time is two bytes in minutes, low byte first: 125 is 2 * 60 + 5, hence 2hr5min.
  ASSERT_TRUE(Receive(B({107, 2, 125, 0})));
  EXPECT_EQ(question_.Text, "Transform Time: 2hr5min, use it?");
  // The map changes after the question was asked, so the refusal shows that the map is tested
  // again at the answer.
  P().MapNo = 10085;
  question_.OkClick();
  EXPECT_EQ(Shown(), Lines{"Not available/2000"});
  P().MapNo = 1;
  // The refused answer used up the question, so the server's reply is received again to ask anew.
  ASSERT_TRUE(Receive(B({107, 2, 125, 0})));
  question_.OkClick();
  // State 1 turns the same reply into the question to switch off, whose yes sends 4. The yes
  // before it was given in state 2 and sent 3.
  P().RiceBallState = 1;
  ASSERT_TRUE(Receive(B({107, 2, 125, 0})));
  EXPECT_EQ(question_.Text, "Transform Time: 2hr5min, turn off?");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), (Lines{B({23, 160, 3}), B({23, 160, 4})}));
  // The hours are not cut to a byte.
  EXPECT_EQ(TChangeBody::TimeQuestion(15'400, 0), "Transform Time: 256hr40min, use it?");

  for (int reason = 0; reason <= 5; ++reason)
    ASSERT_TRUE(Receive(B({107, 3, reason})));
  // Short bodies end the handler without a change.
  EXPECT_FALSE(Receive(B({107, 3})));
  // One byte of the two-byte time is missing here; in the line above, the reason is missing
  // altogether.
  EXPECT_FALSE(Receive(B({107, 2, 5})));
  // Six reasons give four messages, so two of them are silent. The short bodies add none either.
  EXPECT_EQ(Shown(), (Lines{"Already Robot/2000", "Not reusable/2000", "Transforming now/2000",
                            "Can't use/2000"}));
}

TEST_F(ChangeBodyTest, EndingATransformationGivesTheOwnLookBack) {
  THuman figure(-1);
  // Current and saved values all differ, so each check after the restoration shows where its value
  // came from.
  figure.PattDigits.fill(9);
  figure.BodyType = 0;
  figure.BodyPicture = 77;
  // Not transformed: nothing changes, nothing is sent.
  body_.EndTransform(figure, true);
  EXPECT_EQ(figure.BodyPicture, 77);
  EXPECT_TRUE(net_.Sent().empty());

  figure.TransformNpcId = 12'001;
  figure.PattDigits2.fill(2);
  figure.SavedBodyType = 3;
  figure.SavedBodyPicture = 300;  // above a byte
  body_.EndTransform(figure, false);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(figure.TransformNpcId, 0);
  EXPECT_EQ(figure.BodyType, 3);
  EXPECT_EQ(figure.BodyPicture, 300);
  // The current digits are taken from PattDigits2, which is then refilled: place 44 holds 4 and no
  // longer the 2 set above.
  EXPECT_EQ(figure.PattDigits[0], 2);
  EXPECT_EQ(figure.PattDigits2[44], 4);
  EXPECT_EQ(figure.SavedBodyType, 0);
  EXPECT_EQ(figure.SavedBodyPicture, 0);
  // The call above cleared the transformation, so it is set again; otherwise this call would do
  // nothing. The second argument alone decides whether 160/4 is sent.
  figure.TransformNpcId = 12'001;
  body_.EndTransform(figure, true);
  EXPECT_EQ(net_.Sent(), Lines{B({23, 160, 4})});
}

}  // namespace
