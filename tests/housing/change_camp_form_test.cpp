// The house shape window: the look table, browsing with wrap, the requests
// (23/94, 65/12) byte-exact, its opening beside the bag window, the
// refusals and the yes/no path of a fixed-shape item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "features/housing/change_camp_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using ShapeBodies = std::vector<std::string>;
using ShapeShown = std::vector<std::pair<std::string, int32_t>>;

// The bag window is a real one set as EquipForm, because the shape window takes its position from
// it and moves it when space is short.
class ChangeCampTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& h, net::Composer& c) { RegisterHouseShapeMessages(h, c); }});
    EquipForm = &equip_;
    HouseShapeWindow = &window_;
  }
  void TearDown() override {
    HouseShapeWindow = nullptr;
    EquipForm = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Delivers a whole body as the connection would: the first byte selects the handler and the
  // rest, from the minor on, is its payload.
  void Receive(const std::string& body) {
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  uint8_t Mark(int32_t slot) { return BagMarkIcon(slot)->BusyKind; }
  std::optional<nettest::NetSession> net_;
  TFq_EquipForm2 equip_;
  TChangeCampForm window_;
};

// Records each look drawn as "<set>/<picture>@x,y".
class LookRecorder : public TRoleDrawer {
 public:
  std::vector<std::string> Drawn;
  // The actor's screen position is recorded too, so the tests see where the preview stands as well
  // as which look it has.
  bool DrawRole(std::string_view set, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    Drawn.push_back(std::string(set) + "/" + std::to_string(picture) + "@" +
                    std::to_string(actor.ScreenX) + "," + std::to_string(actor.ScreenY));
    return false;
  }
  // Just 9039 gets a part of its own. The empty answer for other pictures leaves the figure with
  // its plain set, as 9041 shows with "009".
  std::string_view SelectRoleShowPart(int32_t picture, std::string_view) override {
    return picture == 9039 ? "009b" : "";
  }
};

TEST_F(ChangeCampTest, ThePreviewDrawsTheChosenLookButLeavesThePlainHouseEmpty) {
  LookRecorder drawer;
  // The drawer is a local object behind a global pointer, so it has to be unset before the test
  // returns.
  SetRoleDrawer(&drawer);
  window_.SetPosition(100, 50);
  window_.ItemSlot = 7;
  window_.ShapeKind = 2;
  window_.Show();
  window_.Paint();
  EXPECT_TRUE(drawer.Drawn.empty()) << "choice 1 is the plain house";
  window_.NextShape();
  window_.Paint();
  window_.NextShape();
  window_.Paint();
  // The figure stands 125 right of and 220 below the window's corner: 100 + 125 is 225 and 50 +
  // 220 is 270.
  EXPECT_EQ(drawer.Drawn, (std::vector<std::string>{"009b/9039@225,270", "009/9041@225,270"}));
  EXPECT_EQ(window_.Figure->CharId, 9041u);
  EXPECT_EQ(window_.Figure->TargetId, -2);
  SetRoleDrawer(nullptr);
}

TEST_F(ChangeCampTest, TheLookTable) {
  struct Case {
    int32_t index, kind;
    uint16_t look;
  };
  // Choices count from 1. Kind 1 has 11 looks and kind 2 has 18; an index outside these, or
  // another kind, gives 0 instead of a look.
  for (const Case c :
       {Case{1, 1, 9001}, Case{2, 1, 9018}, Case{11, 1, 9036}, Case{12, 1, 0}, Case{0, 1, 0},
        Case{1, 2, 9001}, Case{9, 2, 9057}, Case{18, 2, 9109}, Case{19, 2, 0}, Case{1, 3, 0}})
    EXPECT_EQ(TChangeCampForm::LookOf(c.index, c.kind), c.look) << c.index << "/" << c.kind;
}

TEST_F(ChangeCampTest, TheItemAsksTheServerWhoseAnswerOpensTheWindowBesideTheBag) {
  // Asking only sends the bag slot and the kind. The window stays closed until 23/159 brings both
  // back.
  window_.AskServer(7, 1);
  EXPECT_EQ(net_->Sent(), (ShapeBodies{B({23, 94, 7, 1})}));
  Receive(B({23, 159, 0, 1}));
  EXPECT_FALSE(window_.Visible) << "slot 0 opens nothing";

  equip_.Left = 700;
  Receive(B({23, 159, 7, 1}));
  ASSERT_TRUE(window_.Visible);
  EXPECT_EQ(window_.Left, 700 - TChangeCampForm::kWidth);
  EXPECT_EQ(window_.Top, equip_.Top);
  EXPECT_EQ(Mark(7), TChangeCampForm::kBusyMark);
  EXPECT_EQ(window_.ShapeChoice, 1);

  // Too near the left edge: on the bag's right, both moved back on screen.
  window_.Hide();
  // With the bag at 100 the window no longer fits on its left, so it goes to the right side.
  equip_.Left = 100;
  Receive(B({23, 159, 7, 2}));
  const int32_t right = 100 + equip_.Width;
  // If the pair would reach the 800 pixel edge, both move left by the same amount, so they stay
  // side by side and the window's right edge ends at 780.
  const int32_t shift =
      right + TChangeCampForm::kWidth >= 800 ? right + TChangeCampForm::kWidth - 800 + 20 : 0;
  EXPECT_EQ(window_.Left, right - shift);
  EXPECT_EQ(equip_.Left, 100 - shift);
}

TEST_F(ChangeCampTest, BrowsingWrapsAndOkSendsTheChoice) {
  Receive(B({23, 159, 9, 1}));
  window_.PreviousShape();
  EXPECT_EQ(window_.ShapeChoice, 11) << "left of the first kind-1 shape is the last";
  EXPECT_EQ(window_.ShapeLook, 9036);
  window_.NextShape();
  EXPECT_EQ(window_.ShapeChoice, 1);
  window_.NextShape();
  window_.Confirm();
  // The body carries the choice, the bag slot and the kind: shape 2, slot 9, kind 1. The choice
  // goes out as its index, not as the look number.
  EXPECT_EQ(net_->Sent(), (ShapeBodies{B({65, 12, 2, 9, 1})}));
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(Mark(9), 0);
  // Closing puts the choice back to 1, so the next opening does not start from the last shape
  // browsed.
  EXPECT_EQ(window_.ShapeChoice, 1);
  net_->ClearSent();

  Receive(B({23, 159, 9, 2}));
  // Starting at choice 1, 17 steps reach choice 18, the last of kind 2.
  for (int32_t i = 0; i < 17; ++i)
    window_.NextShape();
  EXPECT_EQ(window_.ShapeLook, 9109);
  window_.NextShape();
  EXPECT_EQ(window_.ShapeChoice, 1) << "right of shape 18 is the first";
  window_.Confirm();
  EXPECT_EQ(net_->Sent(), (ShapeBodies{B({65, 12, 1, 9, 2})})) << "the plain house";

  // Cancel sends nothing and lets the item go.
  net_->ClearSent();
  Receive(B({23, 159, 9, 2}));
  window_.NextShape();
  // The browsed look is dropped as well, and the preview falls back to the plain house.
  window_.Cancel();
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(window_.ShapeLook, TChangeCampForm::kPlainHouse);
  EXPECT_EQ(Mark(9), 0);
  EXPECT_FALSE(window_.Visible);
}

TEST_F(ChangeCampTest, AFixedShapeAsksFirstAndRefusalsCloseTheWindow) {
  // The arguments are the bag slot, the kind and the fixed shape, while the request puts the shape
  // first: 5, 12, 2. The window itself is not needed for this path.
  window_.AskConfirm(12, 2, 5);
  ASSERT_EQ(question_.Asked, (std::vector<std::string>{"Shape of House will change. Sure?"}));
  MsgBox->OnOK();
  EXPECT_EQ(net_->Sent(), (ShapeBodies{B({65, 12, 5, 12, 2})}));

  struct Case {
    uint8_t result;
    const char* text;
  };
  for (const Case c : {Case{1, "For basic tents"}, Case{2, "Can't use, no House"},
                       Case{3, "New shape is the same"}}) {
    shown_.clear();
    // Each refusal closes the window, so it must be shown again for the next result to have
    // something to close.
    window_.Show();
    Receive(B({23, 158, c.result}));
    EXPECT_EQ(shown_, (ShapeShown{{c.text, 1000}}));
    EXPECT_FALSE(window_.Visible);
  }
  window_.Show();
  // The result byte is missing, so reading it throws before the handler gets to the message or to
  // hiding the window.
  EXPECT_THROW(Receive(B({23, 158})), net::RangeError);
  EXPECT_TRUE(window_.Visible) << "a short refusal ends before it acts";
}

}  // namespace
}  // namespace housepiece
