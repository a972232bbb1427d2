// The disconnect notice on screen: its panel, text box and buttons in the
// places and looks its callers ask for, the address-locked picture, the
// buttons' clicks and the automatic return at drawing.
#include "hud/will_close_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/sample_screens.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "tests/support/golden_image.h"

#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"

namespace will_close_test {
namespace {

using Lines = std::vector<std::string>;

constexpr fixtures::Rgb kPanel{40, 40, 120};
constexpr fixtures::Rgb kEditor{10, 90, 10};
constexpr fixtures::Rgb kBack{200, 160, 0};
constexpr fixtures::Rgb kUpdate{0, 160, 200};
constexpr fixtures::Rgb kExit{200, 30, 30};
constexpr fixtures::Rgb kOver{160, 0, 160};
constexpr fixtures::Rgb kLocked{120, 120, 120};

// Screen points inside each control of the notice at its own place.
constexpr int32_t kX = 300, kY = 80;
struct Spot {
  int32_t X, Y;
};
constexpr Spot kPanelSpot{kX + 5, kY + 5};
constexpr Spot kTextSpot{kX + 150, kY + 35};
constexpr Spot kBackSpot{kX + 150, kY + 122};  // the back and update buttons' place
constexpr Spot kExitSpot{kX + 40, kY + 122};
constexpr Spot kOverOnlySpot{kX + 100, kY + 122};  // between exit and back

class NoticeScreenTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    TQuitLinks& hooks = QuitLinks();
    hooks.ReturnToServerSelect = [this] { events_.push_back("return"); };
    hooks.CloseMainWindow = [this] { events_.push_back("close"); };
    hooks.RestartProgram = [this] { events_.push_back("restart"); };
    hooks.AutoReconnecting = [this] { return autoReconnecting_; };
    hooks.SetAutoReconnecting = [this] { events_.push_back("auto reconnect"); };
    SystemForm = &system_;
  }
  void TearDown() override {
    ResetQuitLinks();
    SystemForm = nullptr;
    ChatTest::TearDown();
  }
  void Draw() {
    ClearFrameBuffer();
    device_.MouseX = -100;
    notice_.PaintTree(device_);
  }
  static uint16_t At(Spot s) { return Fb(s.X, s.Y); }

  TQo_WillCloseForm1 notice_;
  TFq_HInputDevice device_;
  TFq_SystemForm system_;
  Lines events_;
  bool autoReconnecting_ = false;
};

// Each picture in one colour, so every control's place shows.
class WillCloseFormTest : public NoticeScreenTest {
 protected:
  void SetUp() override {
    NoticeScreenTest::SetUp();
    AddPicture("panel15", fixtures::Picture(50, 50, kPanel));
    AddPicture("editorBG", fixtures::Picture(50, 20, kEditor));
    AddPicture("Btn_PrePage_2", fixtures::Picture(67, 75, kBack));
    AddPicture("btn_Update", fixtures::Picture(67, 75, kUpdate));
    AddPicture("btn_exit_3", fixtures::Picture(67, 75, kExit));
    AddPicture("Btn_Over", fixtures::Picture(67, 75, kOver));
    AddPicture("Form_IPLouckERR", fixtures::Picture(200, 150, kLocked));
  }
};

TEST_F(WillCloseFormTest, EachCallerStateDrawsItsButtonsAndText) {
  struct Case {
    const char* name;
    bool back, update, exit, over;
    uint16_t backSpot, exitSpot, betweenSpot;
  };
  const Case cases[] = {
      {"connection lost", true, false, true, false, To565(kBack), To565(kExit), To565(kPanel)},
      {"client outdated", false, true, true, false, To565(kUpdate), To565(kExit), To565(kPanel)},
      {"final", false, false, false, true, To565(kPanel), To565(kPanel), To565(kOver)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notice_.Text = "Unable to connect";
    notice_.BackButton.Visible = c.back;
    notice_.UpdateButton.Visible = c.update;
    notice_.ExitButton.Visible = c.exit;
    notice_.ExitButton2.Visible = c.over;
    notice_.Show();
    Draw();
    EXPECT_EQ(At(kPanelSpot), To565(kPanel));
    EXPECT_EQ(At(kTextSpot), To565(kEditor));
    EXPECT_EQ(At(kBackSpot), c.backSpot);
    EXPECT_EQ(At(kOverOnlySpot), c.betweenSpot);
    // The "final" notice's over button covers the exit button's right part
    // only; the exit place's left edge shows the panel.
    EXPECT_EQ(Fb(kX + 34, kY + 122), c.exit ? To565(kExit) : To565(kPanel));
    EXPECT_EQ(notice_.TextEditor->Text, "Unable to connect");
    notice_.Hide();
  }
}

TEST_F(WillCloseFormTest, AddressLockedPictureReplacesPanelAndTextUntilHidden) {
  notice_.Text = "82:locked";
  notice_.SetPicture("Form_IPLouckERR", 300, 80, 200, 150);
  notice_.TextBox.Visible = false;
  notice_.BackButton.Visible = notice_.ExitButton.Visible = false;
  notice_.ExitButton2.Visible = true;
  notice_.Show();
  Draw();
  EXPECT_EQ(At(kPanelSpot), To565(kLocked));
  EXPECT_EQ(At(kTextSpot), To565(kLocked));
  EXPECT_EQ(At(kBackSpot), To565(kLocked));
  EXPECT_EQ(At(kOverOnlySpot), To565(kOver));

  notice_.Hide();
  notice_.Text = "Unable to connect";
  notice_.BackButton.Visible = notice_.ExitButton.Visible = true;
  notice_.ExitButton2.Visible = false;
  notice_.Show();
  Draw();
  EXPECT_EQ(At(kPanelSpot), To565(kPanel));
  EXPECT_EQ(At(kTextSpot), To565(kEditor));
  EXPECT_EQ(At(kBackSpot), To565(kBack));
}

TEST_F(WillCloseFormTest, NewNoticeOffersBackAndExitSoAServerRefusalNeverTrapsThePlayer) {
  // "Server unavailable" leaves the buttons as they are: the first notice of
  // a run must still have a way out.
  TQo_WillCloseForm1 fresh;
  fresh.Text = "Server unavailable";
  fresh.Show();
  ClearFrameBuffer();
  fresh.PaintTree(device_);
  EXPECT_EQ(At(kBackSpot), To565(kBack));
  EXPECT_EQ(At(kExitSpot), To565(kExit));
  EXPECT_EQ(At(kOverOnlySpot), To565(kPanel));
}

TEST_F(WillCloseFormTest, ClickingEachButtonRunsItsAction) {
  struct Case {
    TFq_Button* TQo_WillCloseForm1::*button;
    Spot spot;
    Lines events;
  };
  const Case cases[] = {
      {&TQo_WillCloseForm1::BackBtn, kBackSpot, {"return"}},
      {&TQo_WillCloseForm1::UpdateBtn, kBackSpot, {"restart", "close"}},
      {&TQo_WillCloseForm1::ExitBtn, kExitSpot, {"close"}},
      {&TQo_WillCloseForm1::OverBtn, kOverOnlySpot, {"close"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    TFq_Button* button = notice_.*c.button;
    notice_.BackButton.Visible = button == notice_.BackBtn;
    notice_.UpdateButton.Visible = button == notice_.UpdateBtn;
    notice_.ExitButton.Visible = button == notice_.ExitBtn;
    notice_.ExitButton2.Visible = button == notice_.OverBtn;
    notice_.Show();
    Draw();
    button->LeftButtonDown(0, c.spot.X, c.spot.Y);
    button->LeftButtonUp(0, c.spot.X, c.spot.Y);
    EXPECT_EQ(events_, c.events) << c.spot.X;
  }
}

TEST_F(WillCloseFormTest, AutoReconnectReturnsAtTheFirstDrawing) {
  notice_.Text = "Unable to connect";
  notice_.Show();
  system_.AutoReconnect = 1;
  Draw();
  EXPECT_TRUE(notice_.Visible);  // neither auto-battle nor the login's flag
  EXPECT_TRUE(events_.empty());
  autoReconnecting_ = true;
  Draw();
  EXPECT_FALSE(notice_.Visible);
  EXPECT_EQ(events_, (Lines{"auto reconnect", "return"}));
  EXPECT_EQ(notice_.Text, "");
}

// The notice as the sample installation draws it: the panel, the reason in
// its box, and the back and exit buttons with their words.
TEST_F(NoticeScreenTest, SampleInstallationNoticeMatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  for (const char* name : {"panel15", "editorBG", "Btn_PrePage_2", "btn_exit_3"}) {
    std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty()) << name;
    PicDB->AddPicture(bytes, name, "", 0, true);
  }
  UseFonts();
  notice_.Text = "Unable to connect";
  notice_.Show();
  Draw();
  std::vector<uint16_t> shot;
  for (int32_t y = kY; y < kY + 150; ++y)
    for (int32_t x = kX; x < kX + 200; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/hud/golden/will_close_notice.png", shot, 200, 150), "");
}

}  // namespace
}  // namespace will_close_test
