// The teleport pad: the daily limit's message once per arrival on the pad,
// the departure effect that sends 62/65 only while the player still stands
// there, and the arrival effect after the scene message.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/light.h"
#include "features/housing/transmit_fur_form.h"
#include "gui/lists/select_text.h"
#include "platform/display_globals.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

constexpr uint16_t kPadNumber = 9;

class TransmitFurTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterTransmitFurRequests(c); }});
    form_.emplace();
    TransmitFurForm = &*form_;
    AddFrames("S10037", 20, 20, 1);
    Place(4, kPadNumber, TTransmitFurForm::kPadItem, 400, 300);
    manage_.PendingNumber = kPadNumber;
    player_.FurnitureInUse = kPadNumber;
    FrameTime = 500'000;
  }
  void TearDown() override {
    TransmitFurForm = nullptr;
    form_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Frames of the paint pass, 30 ms apart.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      FrameTime += 30;
      form_->StepEffect();
    }
  }
  std::optional<nettest::NetSession> net_;
  std::optional<TTransmitFurForm> form_;
};

TEST_F(TransmitFurTest, WithNoTeleportLeftTheLimitIsToldOncePerArrival) {
  form_->Show();
  form_->Show();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(
      shown_,
      (std::vector<std::pair<std::string, int32_t>>{{"Max teleport per day reached!", 2000}}));
  form_->TeleportsLeft = 2;
  form_->Show();
  EXPECT_TRUE(form_->Visible);
  // Without a scene table every line still stands for its destination.
  ASSERT_EQ(form_->Places->Count(), 15);
  EXPECT_EQ(form_->Places->Lines[14], "10180");
}

TEST_F(TransmitFurTest, TheDepartureSendsOnceOnlyWhileThePlayerStaysOnThePad) {
  form_->TeleportsLeft = 1;
  form_->Show();
  form_->PickPlace(4);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->EffectState, 1);
  // Fifteen frames of 50 ms, stepped by the 30 ms frame clock.
  Frames(25);
  EXPECT_TRUE(net_->Sent().empty()) << "the effect runs first";
  Frames(10);
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 65, kPadNumber, 0, 5})}));
  Frames(10);
  EXPECT_EQ(net_->Sent().size(), 1u);

  // Off the pad before the effect ends: nothing goes out and it stops.
  net_->ClearSent();
  form_->PickPlace(0);
  Frames(5);
  player_.FurnitureInUse = 0;
  Frames(30);
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(form_->EffectState, 0);

  // The allowance gone before the end: nothing either.
  player_.FurnitureInUse = kPadNumber;
  form_->PickPlace(0);
  form_->TeleportsLeft = 0;
  Frames(40);
  EXPECT_TRUE(net_->Sent().empty());
  form_->PickPlace(20);
  EXPECT_EQ(form_->Target, 1) << "no line 21";
}

TEST_F(TransmitFurTest, TheArrivalStartsAfterASecondAndAHalfAndEndsTheFurnitureUse) {
  form_->StartArrival();
  EXPECT_EQ(form_->EffectState, 2);
  EXPECT_EQ(form_->Effect->Intensity, 65);
  EXPECT_EQ(form_->Effect->SecondBlend, 30);
  Frames(49);
  EXPECT_EQ(form_->Effect->CurrentFrame, 15) << "still waiting";
  Frames(40);
  EXPECT_LT(form_->Effect->CurrentFrame, 15);
  Frames(40);
  EXPECT_EQ(form_->EffectState, 0);
  EXPECT_EQ(player_.FurnitureInUse, 0);
}

}  // namespace
}  // namespace housepiece
