// The skill EXP share cards: the store pays 50,000 a card, a typed count
// above what it pays for stays typed but OK refuses it, a store below one
// card closes the window, the bag holds 50 cards a free slot, the first OK
// of an opening asks and later ones send at once, and a count past 16 bits
// is never sent cut.
#include "features/crafting/to_share_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/scroll_bar.h"
#include "net/connect.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace to_share_form_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

class ToShareTest : public ::testing::Test {
 protected:
  ToShareTest() {
    LocalPlayer = &player_;
    MsgBox = &box_;
    ToShareForm = &form_;
  }
  ~ToShareTest() override {
    ToShareForm = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
  }
  // Every bag slot but the first n taken.
  void FreeSlots(int32_t n) {
    for (int32_t s = 1; s <= 50; ++s) {
      player_.Inventory[size_t(s)].ItemId = s > n ? 2002 : 0;
      player_.Inventory[size_t(s)].Count = s > n ? 1 : 0;
    }
  }
  int64_t Type(const std::string& text) {
    form_.CountBox->SetText(text);
    return form_.Refresh();
  }
  Told Said() { return std::exchange(told_, {}); }

  TPlayer player_;
  TFq_TalkMsgFormPlus box_;
  TOq_ToShareForm form_;
  nettest::NetSession net_{[](net::Dispatcher&, net::Composer& b) { RegisterToShareRequests(b); }};
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(ToShareTest, TheChoiceFollowsTheStoreAndTheRemainderIsDrawnInEight) {
  player_.SkillExpStore = 149'999;
  form_.Open();
  EXPECT_EQ(form_.Refresh(), 149'999);
  EXPECT_EQ(form_.Slider->Total, 3) << "positions 0..2";
  EXPECT_EQ(Type("2"), 49'999);
  EXPECT_EQ(form_.Slider->Position, 2);
  form_.CountBox->SetText("");
  EXPECT_EQ(form_.Refresh(), 149'999);
  EXPECT_EQ(form_.CountBox->Text, "0");
  form_.AddClick();
  form_.AddClick();
  form_.AddClick();
  EXPECT_EQ(form_.CountBox->Text, "2") << "the plus button stops at the last position";
  form_.DecClick();
  EXPECT_EQ(form_.CountBox->Text, "1");
  EXPECT_EQ(TOq_ToShareForm::RemainderText(49'999), "   49999");
  EXPECT_EQ(TOq_ToShareForm::RemainderText(123'456'789), "123456789");
}

TEST_F(ToShareTest, ATypedCountAboveTheStoreStaysTypedButOkRefusesIt) {
  player_.SkillExpStore = 120'000;
  FreeSlots(10);
  form_.Open();
  EXPECT_EQ(Type("9"), 20'000);
  EXPECT_EQ(form_.CountBox->Text, "9");
  EXPECT_EQ(form_.Slider->Position, 2);
  form_.OkClick();
  EXPECT_EQ(Said(), Told{"Not enough proficiency /2000"});
  EXPECT_FALSE(box_.Visible);
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(ToShareTest, TheRefusalsBeforeTheQuestion) {
  const struct {
    uint32_t Store;
    int32_t Free;
    const char* Typed;
    Told Said;
    bool Shown;
  } cases[] = {
      {49'999, 50, "0", {}, false},  // below one card: the window closes
      {100'000, 50, "0", {}, true},  // no card chosen: nothing
      {5'000'000, 1, "51", {"Not enough space/2000"}, true},
      {5'000'000, 2, "100", {}, true},  // asks
  };
  for (const auto& c : cases) {
    player_.SkillExpStore = c.Store;
    FreeSlots(c.Free);
    form_.Open();
    box_.Hide();
    Type(c.Typed);
    form_.OkClick();
    EXPECT_EQ(Said(), c.Said) << c.Store << " " << c.Typed;
    EXPECT_EQ(form_.Visible, c.Shown) << c.Store << " " << c.Typed;
    EXPECT_EQ(box_.Visible, c.Said.empty() && c.Shown && std::string(c.Typed) != "0")
        << c.Store << " " << c.Typed;
  }
  EXPECT_EQ(net_.Sent(), Bodies{});
}

TEST_F(ToShareTest, TheFirstOkAsksAndLaterOnesSendAtOnceUntilTheNextOpening) {
  player_.SkillExpStore = 1'000'000;
  FreeSlots(5);
  form_.Open();
  Type("3");
  form_.OkClick();
  EXPECT_EQ(box_.Text, "Converting Skill EXP to EXP Share Cards can't be undone. Are you sure?");
  box_.CancelClick();
  EXPECT_EQ(net_.Sent(), Bodies{});
  EXPECT_FALSE(form_.Confirmed);
  form_.OkClick();
  box_.OkClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({100, 1, 3, 0})});
  EXPECT_EQ(form_.CountBox->Text, "0");
  EXPECT_EQ(form_.Slider->Position, 0);
  box_.Hide();
  Type("20");
  form_.OkClick();
  EXPECT_FALSE(box_.Visible);
  EXPECT_EQ(net_.Sent(), (Bodies{B({100, 1, 3, 0}), B({100, 1, 20, 0})}));
  form_.Open();
  EXPECT_FALSE(form_.Confirmed) << "opening again asks again";
}

TEST_F(ToShareTest, TheMaximumAndACountPastSixteenBits) {
  player_.SkillExpStore = 4'000'000'000u;  // 80,000 cards
  form_.Open();
  form_.SetMaximum();
  EXPECT_EQ(form_.CountBox->Text, "80000");
  EXPECT_EQ(form_.Slider->Position, 80'000);
  EXPECT_EQ(form_.Refresh(), 0);
  // The bag never holds so many; the request itself refuses them whole.
  for (const int64_t cards : {int64_t(65'535), int64_t(65'536), int64_t(80'000)}) {
    net_.ClearSent();
    form_.CardsSent = cards;
    FConnect->Send(100, 1, 0);
    EXPECT_EQ(net_.Sent(), cards <= 65'535 ? Bodies{B({100, 1, 0xFF, 0xFF})} : Bodies{}) << cards;
  }
}

}  // namespace
}  // namespace to_share_form_test
