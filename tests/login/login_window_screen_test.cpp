// The login window's opening animation, check box, saved-names drop-down,
// application page and way back; and the programs the login screens start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/program_runner.h"
#include "login/test_account_windows.h"
#include "net/game_sockets.h"
#include "tests/login/login_paint_fixture.h"
#include "tests/support/loopback_listener.h"

namespace {

using Lines = std::vector<std::string>;

class LoginWindowScreen : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    Solid("LoginAnime_01", 4, 4, kRed);
    Solid("LoginAnime_02", 4, 4, kGreen);
    Solid("Form_IDPassword_1", 4, 4, kBlue);
    Solid("Icon_SaveAcc", 4, 4, kYellow);
    Solid("btn_Check_1", 16, 48, kGrey);
    Solid("btn_UnCheck_1", 16, 48, kRed);
    LoginProgramRunner() = [this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return true;
    };
  }
  void TearDown() override {
    InputDevice = nullptr;
    MsgBox = nullptr;
    LoginProgramRunner() = SpawnProgram;
    delete ClientSocket1;
    ClientSocket1 = nullptr;
    LoginPaintTest::TearDown();
  }
  // Shown with the animation run, so that the controls take clicks.
  void ShowOpened() {
    login_.Show();
    Frame(80);
    Frame(80);
    ASSERT_TRUE(login_.AnimDone);
  }
  void Frame(uint32_t ms) {
    clock_.Advance(ms);
    ClearFrame();
    login_.Paint();
  }

  std::vector<std::vector<std::string>> started_;
  TFq_IDPassored login_;
};

TEST_F(LoginWindowScreen, TheOpeningAnimationShowsTheFrameAndThenTheControls) {
  login_.Show();
  EXPECT_FALSE(login_.AccountBox->Visible);
  EXPECT_FALSE(login_.LoginButton->Visible);
  Frame(0);
  EXPECT_EQ(Fb(289, 164), Rgb565(kRed));
  Frame(79);
  EXPECT_EQ(Fb(289, 164), Rgb565(kRed));
  Frame(1);
  EXPECT_EQ(Fb(289, 164), Rgb565(kGreen));
  EXPECT_EQ(Fb(260, 87), 0);
  Frame(80);
  EXPECT_EQ(Fb(289, 164), 0);
  EXPECT_EQ(Fb(260, 87), Rgb565(kBlue));
  EXPECT_EQ(Fb(382, 281), Rgb565(kYellow));
  for (TFq_GrBasic* shown :
       {static_cast<TFq_GrBasic*>(login_.AccountBox), static_cast<TFq_GrBasic*>(login_.PasswordBox),
        static_cast<TFq_GrBasic*>(login_.LoginButton), static_cast<TFq_GrBasic*>(login_.SaveBox)})
    EXPECT_TRUE(shown->Visible);
  EXPECT_FALSE(login_.AccountBox->List->Visible);
  // The frame stays after the animation; hiding starts it over.
  Frame(1000);
  EXPECT_EQ(Fb(260, 87), Rgb565(kBlue));
  login_.Hide();
  login_.Show();
  Frame(0);
  EXPECT_EQ(Fb(289, 164), Rgb565(kRed));
  EXPECT_FALSE(login_.LoginButton->Visible);
}

// The text boxes of the login screens are found under the mouse where their
// picture is drawn, so that a click gives them the keys.
TEST_F(LoginWindowScreen, AClickOnATextBoxGivesItTheTypedKeys) {
  Solid("Panel26", 126, 20, kGrey);
  ShowOpened();
  THv_CBAccChangePass changePass;
  changePass.Show();
  // The account box is "IDField": typed letters become capitals.
  struct Case {
    const char* name;
    TFq_GrBasic& window;
    TFq_Editor& box;
    const char* text;
  } cases[] = {{"account", login_, *login_.AccountBox, "XY12"},
               {"password", login_, *login_.PasswordBox, "Xy12"},
               {"new password", changePass, *changePass.Boxes[0], "Xy12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFq_HInputDevice router;
    ClearFrame();
    c.window.PaintTree(router);
    const TPoint at = c.box.AbsolutePos();
    EXPECT_EQ(Fb(at.X + 60, at.Y + 10), Rgb565(kGrey));
    router.MouseX = at.X + 120;
    router.MouseY = at.Y + 18;
    c.window.PaintTree(router);
    ASSERT_EQ(router.StopObject(), &c.box);
    router.InputMouseDown(mbLeft, 0, router.MouseX, router.MouseY);
    for (const char ch : std::string("Xy12"))
      router.InputKeyChar(uint8_t(ch));
    EXPECT_EQ(c.box.Text, c.text);
  }
}

// Boxes given their picture by name and their size apart (the creation's
// four password boxes) draw that picture over their whole size, so a person
// sees where to type.
TEST_F(LoginWindowScreen, ABoxSizedApartFromItsPictureDrawsItWhole) {
  Solid("Panel26", 126, 20, kGrey);
  TGy_InputPwAndDarkPw passwords;
  passwords.Show();
  TFq_HInputDevice router;
  ClearFrame();
  passwords.PaintTree(router);
  for (const TFq_Editor* box : passwords.Editors) {
    const TPoint at = box->AbsolutePos();
    EXPECT_EQ(Fb(at.X + 2, at.Y + 2), Rgb565(kGrey)) << box->Tag;
    EXPECT_EQ(Fb(at.X + box->Width - 3, at.Y + box->Height - 3), Rgb565(kGrey)) << box->Tag;
  }
}

TEST_F(LoginWindowScreen, TheCheckBoxFlipsSavingAndItsPicture) {
  ASSERT_TRUE(login_.SaveAccount);
  ShowOpened();
  for (const bool ticked : {false, true}) {
    login_.SaveBox->PressedInside = true;
    login_.SaveBox->LeftButtonUp(0, 0, 0);
    EXPECT_EQ(login_.SaveAccount, ticked);
    ClearFrame();
    login_.SaveBox->Paint();
    EXPECT_EQ(Fb(364, 281), Rgb565(ticked ? kGrey : kRed));
  }
}

// The account box is a drop-down list of the saved names: a left click on a
// name takes it, a right click deletes it after asking. The box is 126 x 20,
// its arrow 16 wide at its right end, its rows 20 high from 23 below it.
TEST_F(LoginWindowScreen, TheAccountDropDownTakesANameAndDeletesOneAfterAsking) {
  dir_.Write("user/LoginSave.dat", std::string("Xy1\r\nXy2\r\n"));
  platform::ForgetDirectoryCache();
  Solid("Panel26", 126, 20, kGrey);
  Solid("Btn_ArrowDn_3", 16, 60, kGreen);
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  TFq_HInputDevice router;
  InputDevice = &router;
  const auto frame = [&] {
    router.ClearStopObject();
    ClearFrame();
    login_.PaintTree(router);
  };
  const auto click = [&](int32_t x, int32_t y, TMouseButton button) {
    router.SetMousePos(x, y);
    frame();
    router.InputMouseDown(button, 0, x, y);
    frame();
    router.InputMouseUp(button, 0, x, y);
  };
  ShowOpened();
  frame();
  THv_ComboBox& combo = *login_.AccountBox;
  const TPoint at = combo.AbsolutePos();
  const int32_t arrowX = at.X + 115, arrowY = at.Y + 5, rowX = at.X + 40;
  const auto rowY = [&](int32_t row) { return at.Y + 23 + row * 20 + 10; };
  EXPECT_EQ(combo.List->Lines, (Lines{"Xy1", "Xy2"}));
  EXPECT_TRUE(combo.ArrowButton->Visible);

  click(arrowX, arrowY, mbLeft);
  ASSERT_TRUE(combo.List->Visible);
  // The hover bar of this list stops 3 pixels short of its right edge.
  router.SetMousePos(rowX, rowY(1));
  frame();
  frame();
  EXPECT_NE(Fb(at.X + 106, at.Y + 58), 0);
  EXPECT_EQ(Fb(at.X + 107, at.Y + 58), 0);
  click(rowX, rowY(1), mbLeft);
  EXPECT_EQ(combo.Text, "Xy2");
  EXPECT_EQ(login_.AccountText, "Xy2");
  EXPECT_FALSE(combo.List->Visible);
  EXPECT_EQ(router.FFocusedObject, login_.PasswordBox);

  // Cancel keeps the name; OK deletes it from the list and the file.
  for (const bool ok : {false, true}) {
    if (!combo.List->Visible) click(arrowX, arrowY, mbLeft);
    ASSERT_TRUE(combo.List->Visible);
    click(rowX, rowY(0), mbRight);
    ASSERT_TRUE(bool(box.OnOK));
    if (ok) {
      box.OnOK();
    } else if (box.OnCancel) {
      box.OnCancel();
    }
    EXPECT_EQ(combo.List->Lines, (ok ? Lines{"Xy2"} : Lines{"Xy1", "Xy2"}));
    frame();
  }
  std::vector<uint8_t> data;
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(platform::ReadWholeFile("user/LoginSave.dat", data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "Xy2\r\n");
  InputDevice = nullptr;
  MsgBox = nullptr;
}

TEST_F(LoginWindowScreen, TheApplyButtonOpensOnlyAnHttpsPage) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {{"https://example.org/apply", true},
               {"http://example.org/apply", false},
               {"", false},
               {"https://", false},
               {"file:///etc/passwd", false}};
  ShowOpened();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    started_.clear();
    platform::ClientSettings().Set("login.apply_url", c.url);
    login_.ApplyButton->PressedInside = true;
    login_.ApplyButton->LeftButtonUp(0, 0, 0);
    if (c.opened) {
      EXPECT_EQ(started_, (std::vector<Lines>{{"xdg-open", c.url}}));
    } else {
      EXPECT_TRUE(started_.empty());
    }
  }
}

TEST_F(LoginWindowScreen, GoingBackStopsTheMovieAndClosesTheGameSocket) {
  fixtures::Listener server;
  ClientSocket1 = new platform::TcpSocket(server.Port());
  ClientSocket1->Address = "127.0.0.1";
  ClientSocket1->Open();
  int stops = 0;
  TFq_IDPassored::StopMovie = [&stops] { ++stops; };
  login_.Show();
  login_.ResetLogin();
  EXPECT_FALSE(ClientSocket1->Active());
  EXPECT_FALSE(login_.Visible);
  EXPECT_EQ(stops, 1);
  TFq_IDPassored::StopMovie = nullptr;
}

TEST_F(LoginWindowScreen, EveryLoginAttemptFirstResetsTheWorldsMarks) {
  std::vector<bool> calls;
  TFq_IDPassored::BeforeLogin = [&calls](bool named) { calls.push_back(named); };
  login_.AccountText = "Xy0";  // refused, after the reset
  login_.PasswordText = "pw";
  login_.Login();
  login_.NamedMode = true;
  login_.Login();
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
  TFq_IDPassored::BeforeLogin = nullptr;
}

class IntroMovies : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    LoginProgramRunner() = [this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return true;
    };
  }
  void TearDown() override {
    LoginProgramRunner() = SpawnProgram;
    LoginPaintTest::TearDown();
  }
  std::vector<std::vector<std::string>> started_;
};

TEST_F(IntroMovies, ThePlayerGetsTheMoviePathAsOneArgument) {
  // No player and no movie: nothing starts.
  EXPECT_FALSE(PlayIntroMovie(false));
  platform::ClientSettings().Set("login.movie_player", "mpv");
  EXPECT_FALSE(PlayIntroMovie(false));

  // Only the ".wmv" is there: it is taken, a path with blanks and quotes
  // staying one argument.
  dir_.Write("Sty/GameOnline.wmv", std::string());
  dir_.Write("Sty/GameOnline2.AVI", std::string());
  platform::ForgetDirectoryCache();
  ASSERT_TRUE(PlayIntroMovie(false));
  ASSERT_TRUE(PlayIntroMovie(true));
  ASSERT_EQ(started_.size(), 2u);
  EXPECT_EQ(started_[0], (Lines{"mpv", dir_.Path() + "/Sty/GameOnline.wmv"}));
  EXPECT_EQ(started_[1], (Lines{"mpv", dir_.Path() + "/Sty/GameOnline2.AVI"}));

  // "PlayerPath.txt" names the player before the setting does.
  dir_.Write("PlayerPath.txt", std::string("/opt/my player/play \"x\"\r\nignored\r\n"));
  platform::ForgetDirectoryCache();
  EXPECT_EQ(IntroMoviePlayer(), "/opt/my player/play \"x\"");
  ASSERT_TRUE(PlayIntroMovie(false));
  EXPECT_EQ(started_.back().size(), 2u);
  EXPECT_EQ(started_.back()[0], "/opt/my player/play \"x\"");
}

TEST_F(IntroMovies, TheServerListAsksWhichMovieAndItsButtonPlaysTheSecond) {
  platform::ClientSettings().Set("login.movie_player", "mpv");
  dir_.Write("Sty/GameOnline.avi", std::string());
  dir_.Write("Sty/GameOnline2.avi", std::string());
  platform::ForgetDirectoryCache();
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  TFq_SelectServer servers;
  servers.AskIntroMovie();
  ASSERT_TRUE(bool(box.OnChoose));
  box.OnChoose(0);
  box.OnChoose(1);
  servers.ButtonClick(5);
  ASSERT_EQ(started_.size(), 3u);
  EXPECT_EQ(started_[0][1], dir_.Path() + "/Sty/GameOnline2.avi");
  EXPECT_EQ(started_[1][1], dir_.Path() + "/Sty/GameOnline.avi");
  EXPECT_EQ(started_[2][1], dir_.Path() + "/Sty/GameOnline2.avi");
  MsgBox = nullptr;
}

TEST(ProgramRunner, SpawnRefusesAnEmptyListAndAMissingProgram) {
  EXPECT_FALSE(SpawnProgram({}));
  EXPECT_FALSE(SpawnProgram({""}));
  EXPECT_FALSE(SpawnProgram({"/nonexistent/program-of-no-one"}));
  EXPECT_TRUE(SpawnProgram({"true"}));
}

}  // namespace
