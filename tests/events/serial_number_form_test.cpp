// The event code window: opening with or without the get-code button, the
// code in the field, the chat log and the notice, the taken code, the
// request with the selected target, the hand-back to the event on every
// hide, and the window drawn from the sample installation's pictures.
#include "features/events/serial_number_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "fixtures/event_code_writers.h"
#include "fixtures/sample_event_code.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/service_messages.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace {

// Replies go in as raw bodies through Receive, take the session's dispatcher and the service links
// to form_, and leave their marks in the code field, log_, shown_ and session_.Sent(), where the
// tests read them. The globals point at members of this fixture, so they are set before a test
// runs and cleared after it.
class SerialNumberFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &player_;
    EventManage = &events_;
    TalkMsgForm = &log_;
    GetSerialNumberForm = &form_;
    // The program's wiring, so the replies take the real dispatch road.
    ServiceMessageLinks().SerialOpen = [this](std::string_view p) { form_.RevOpen(p); };
    ServiceMessageLinks().SerialCode = [this](std::string_view p) { form_.RevCode(p); };
    ServiceMessageLinks().SerialAlreadyReceived = [this](std::string_view p) { form_.RevTaken(p); };
  }
  void TearDown() override {
    // The link lambdas capture this fixture, so they must be gone before it is destroyed, or a
    // later reply would call into a dead form.
    ServiceMessageLinks() = {};
    GetSerialNumberForm = nullptr;
    TalkMsgForm = nullptr;
    EventManage = nullptr;
    LocalPlayer = nullptr;
  }
  // The first byte picks the handler and the rest is its payload. The body must hold at least that
  // byte, since substr(1) throws on an empty string.
  void Receive(const std::string& body) {
    session_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : log_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }

  nettest::NetSession session_{RegisterServiceMessages, RegisterEventMessages};
  TPlayer player_;
  TEventManage events_;
  TTalkMsgForm log_;
  TGetSerialNumberForm form_;
  std::vector<std::string> shown_;
  // The box writes into shown_, which is therefore declared before it. Text and duration are
  // joined, so a notice of two seconds reads "Received:123456789 2000".
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(SerialNumberFormTest, OpeningShowsTheButtonUnlessTheStateIsOne) {
  const struct {
    const char* State;
    bool Button;
  } cases[] = {{"0", true}, {"1", false}, {"2", true}, {"", false}};
  for (const auto& c : cases) {
    form_.Visible = false;
    // The old text and a button set to the opposite of the expected state make sure that the
    // opening itself changes both.
    form_.CodeField->SetText("123");
    form_.GetCodeButton->Visible = !c.Button;
    Receive(fixtures::EventCodeOpenBody(c.State));
    EXPECT_TRUE(form_.Visible) << c.State;
    EXPECT_EQ(form_.GetCodeButton->Visible, c.Button) << "state \"" << c.State << "\"";
    EXPECT_EQ(form_.CodeField->Text, "") << c.State;
  }
  EXPECT_TRUE(session_.Sent().empty());
}

TEST_F(SerialNumberFormTest, TheCodeFillsTheFieldTheChatLogAndTheNotice) {
  Receive(fixtures::EventCodeOpenBody("0"));
  Receive(fixtures::EventCodeBody("12345678901"));
  // Eleven digits arrive and the first nine are kept. The log and the notice carry the same cut
  // code.
  EXPECT_EQ(form_.CodeField->Text, "123456789");
  EXPECT_FALSE(form_.GetCodeButton->Visible);
  EXPECT_TRUE(form_.Visible);
  ASSERT_EQ(ChatLines().size(), 1u);
  EXPECT_NE(ChatLines()[0].find("Received:123456789"), std::string::npos) << ChatLines()[0];
  EXPECT_EQ(ChatLines()[0].find("1234567890"), std::string::npos);
  EXPECT_EQ(shown_, std::vector<std::string>{"Received:123456789 2000"});
  EXPECT_TRUE(session_.Sent().empty());
}

TEST_F(SerialNumberFormTest, AShortCodeChangesNothing) {
  Receive(fixtures::EventCodeOpenBody("0"));
  // Eight digits are one too few. The braces make the last body the two bytes 41 and 2, not 41
  // copies of a character, so it has no code text at all.
  for (const std::string& body :
       {fixtures::EventCodeBody("12345678"), fixtures::EventCodeBody(""), std::string{41, 2}}) {
    Receive(body);
    EXPECT_EQ(form_.CodeField->Text, "");
    EXPECT_TRUE(form_.GetCodeButton->Visible);
  }
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(SerialNumberFormTest, ATakenCodeHandsBackToTheEventEvenWhenHidden) {
  for (const bool open : {true, false}) {
    session_.ClearSent();
    shown_.clear();
    // The second round starts with the window already hidden; the reply must still clear Dialog
    // and send the go-on request.
    form_.Visible = open;
    events_.Dialog = 1;
    Receive(fixtures::EventCodeTakenBody());
    EXPECT_FALSE(form_.Visible);
    EXPECT_EQ(events_.Dialog, 0);
    EXPECT_EQ(session_.Sent(), std::vector<std::string>{fixtures::EventGoOnRequest()}) << open;
    EXPECT_EQ(shown_, std::vector<std::string>{"Sorry, already received! 2000"});
  }
  // Unlike the requests and notices, the chat log is not emptied between rounds, so it holds one
  // line from each.
  ASSERT_EQ(ChatLines().size(), 2u);
  EXPECT_NE(ChatLines()[1].find("Sorry, already received!"), std::string::npos);
}

TEST_F(SerialNumberFormTest, TheButtonsAskForTheCodeAndHandBack) {
  THumManage actors;
  HumManage = &actors;
  actors.SelectedTarget.Index = 300;  // only the low byte goes
  Receive(fixtures::EventCodeOpenBody("0"));
  form_.GetCodeButton->OnLeftUp();
  // 300 is 0x12C, and its low byte 0x2C is 44.
  EXPECT_EQ(session_.Sent(), std::vector<std::string>{fixtures::EventCodeRequest(44)});
  // The local actor set dies with this test, so the global is dropped here; closing the window
  // works without it.
  HumManage = nullptr;
  for (TFq_FixedButton* close : {form_.CloseButton, form_.SmallCloseButton}) {
    session_.ClearSent();
    form_.Visible = true;
    events_.Dialog = 1;
    close->OnLeftUp();
    EXPECT_FALSE(form_.Visible);
    EXPECT_EQ(events_.Dialog, 0);
    EXPECT_EQ(session_.Sent(), std::vector<std::string>{fixtures::EventGoOnRequest()});
  }
  EXPECT_TRUE(shown_.empty());
}

TEST_F(SerialNumberFormTest, TheFieldTakesTenDigitsOnly) {
  EXPECT_EQ(form_.CodeField->ClassTag, "IDField");
  // The letter and the dash are refused, the digits 1 to 0 fill the field, and the last 1, 2 and 3
  // find it full. Typing thus allows one digit more than a received code fills in.
  for (const char ch : std::string("12a-34567890123"))
    form_.CodeField->KeyChar(uint8_t(ch));
  EXPECT_EQ(form_.CodeField->Text, "1234567890");
}

class SerialNumberFormGoldenTest : public PicDbTest {};

TEST_F(SerialNumberFormGoldenTest, TheWindowMatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleEventCodePictures(dir_.Path());
  const struct {
    const char* File;
    const char* Name;
  } pictures[] = {{"Form_MosAct_GetSN", "Form_MosAct_GetSN"},
                  {"Btn_GetSerialNumber", "Btn_GetSerialNumber"},
                  {"Btn_Close_s_1", "Btn_Close_S_1"},
                  {"Btn_Close_1", "Btn_Close_1"}};
  for (const auto& p : pictures) {
    // File name and registered name are listed apart because one pair differs in case:
    // Btn_Close_s_1 on disk, Btn_Close_S_1 in the database.
    std::ifstream in(dir_.Path() + "/menu/skins/default/" + p.File + ".bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty()) << p.File;
    PicDB->AddPicture(bytes, p.Name, "", 0, true);
  }
  TGetSerialNumberForm form;
  EXPECT_EQ(form.Left, 200);
  EXPECT_EQ(form.Top, 176);
  // RevOpen is called without the dispatcher, so the leading byte is cut off here as Receive would
  // do.
  form.RevOpen(fixtures::EventCodeOpenBody("0").substr(1));
  TFq_HInputDevice device;
  // A pointer outside the screen keeps hover states out of the picture.
  device.MouseX = -100;
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  form.PaintTree(device);
  std::vector<uint16_t> shot;
  // Pixels are gathered row by row from the window's corner at 200,176, the order in which the 400
  // x 247 golden image is compared.
  for (int32_t y = 0; y < TGetSerialNumberForm::kHeight; ++y)
    for (int32_t x = 0; x < TGetSerialNumberForm::kWidth; ++x)
      shot.push_back(Fb(200 + x, 176 + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/event_code.png", shot, 400, 247), "");
}

}  // namespace
