// The player popup as the main window, the routers, the chat logs and the
// actor set reach it through the program's wiring.
#include <gtest/gtest.h>

#include "app/links.h"
#include "graphics/mouse_info.h"
#include "gui/base/gui_links.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_links.h"
#include "panels/panel_links.h"
#include "panels/player_rb_form.h"
#include "panels/trade_rb_form.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "world/actor_set.h"

namespace {

class PanelsLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WirePanelsLinks();
    PlayerRBForm = &popup_;
    PlayerRBForm2 = &chatPopup_;
    TradeRBForm = &trade_;
    InputDevice = &router_;
    fMouse = &mouse_;
    popup_.Hide();
    chatPopup_.Hide();
    trade_.Hide();
  }
  void TearDown() override {
    fMouse = nullptr;
    InputDevice = nullptr;
    TradeRBForm = nullptr;
    PlayerRBForm2 = nullptr;
    PlayerRBForm = nullptr;
    ResetActorSetLinks();
    shell::ResetInputLinks();
    ResetGuiLinks();
    ResetChatLinks();
    ResetPanelLinks();
  }

  TPlayerRBForm popup_;
  TPlayerRBForm chatPopup_;
  TTradeRBForm trade_;
  TFq_HInputDevice router_;
  TfMouse mouse_;
};

TEST_F(PanelsLinksTest, OpenersReachTheMainPopupAndPressesElsewhereCloseIt) {
  mouse_.Held = 1;
  ActorSetLinks().ClearMouseHeld();
  EXPECT_EQ(mouse_.Held, 0);
  ActorSetLinks().OpenPlayerPopup(42, 1, 100, 50);
  EXPECT_TRUE(popup_.Visible);
  EXPECT_EQ(popup_.TargetId, 42u);
  EXPECT_EQ(popup_.OriginX, 125);

  // A press on one of its buttons keeps it; any other closes it.
  router_.FStopObject = popup_.Buttons[2];
  GuiLinks().PressSeenByPlayerPopup(popup_.Buttons[2]);
  EXPECT_TRUE(popup_.Visible);
  router_.FStopObject = nullptr;
  GuiLinks().PressSeenByPlayerPopup(nullptr);
  EXPECT_FALSE(popup_.Visible);
  EXPECT_FALSE(popup_.Active);

  // The chat logs switch both off for their next paint.
  popup_.Open(1, 1, 0, 0);
  chatPopup_.Open(2, 4, 0, 0);
  ChatLinks().HidePlayerPopup();
  EXPECT_FALSE(popup_.Active);
  EXPECT_FALSE(chatPopup_.Active);
}

}  // namespace
