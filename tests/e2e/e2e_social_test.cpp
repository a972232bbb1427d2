// The client as the program builds it, headless, against the demo server of
// --demo-social (fixtures/demo_social.h), played by requests written
// straight to the connection as the social windows would send them: Mira's
// friend request answered, friends added and removed, letters, chat lines,
// emotions and actions, the profile and the mini-game requests; and the
// demo server's own ticks, which bring Ben's letter and his lines unasked;
// and played by hand: the question answered, the letter read from the chat
// bar's mail icon and answered, Ben blocked from the chat channel window and
// slot 1's action played with Ctrl+1, her figure drawn in its pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/social/block_msg_list_form.h"
#include "features/social/blocked_list.h"
#include "features/social/emotion_page.h"
#include "features/social/friends_page.h"
#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"
#include "features/social/social_form.h"
#include "fixtures/demo_social.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/channel_forms.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/world_players.h"

namespace {

using Scene = fixtures::SocialScene;
using fixtures::BodyWriter;

bool MiraInTheWorldList() {
  return WHumManage && WHumManage->WorldPlayerById(Scene::kMiraId) != nullptr;
}

// Where `run` starts as consecutive bodies in `all`; all.size() when nowhere.
size_t FindRun(const std::vector<std::string>& all, const std::vector<std::string>& run) {
  const auto at = std::search(all.begin(), all.end(), run.begin(), run.end());
  return size_t(at - all.begin());
}

class E2eSocial : public e2e::InputClientFixture {
 protected:
  // Sends the request as the client would and returns what the server
  // answered to it.
  std::vector<std::string> Ask(fixtures::FakeGameServer& server, const std::string& request) {
    Settle(server);
    const size_t before = server.Answered().size();
    const size_t asked = server.Received().size();
    EXPECT_TRUE(net::Wk_AddSedQueue(request));
    EXPECT_TRUE(Pump([&] { return server.Received().size() > asked; }))
        << e2e::FirstFailure(server);
    Settle(server);
    return AnsweredSince(server, before);
  }
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), MiraInTheWorldList, "Mira's world entry");
  }
};

TEST_F(E2eSocial, TheDemoServerAnswersTheSocialRequests) {
  const ServerChoice choice("", true, {.Social = true, .SocialByRequests = true});
  const fixtures::DemoWorld world = fixtures::SocialWorld();
  const uint32_t own = world.AccountNumber;
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  Settle(*server);

  // --- The world entry ---
  // Mira, the friend list (GM centre first), the states, the badges, the
  // online time and her request, in this order and nothing of it twice.
  const std::vector<std::string> entry = fixtures::SocialEntryBodies(world);
  const std::vector<std::string> answered = server->Answered();
  ASSERT_LT(FindRun(answered, entry), answered.size());
  EXPECT_EQ(std::count(answered.begin(), answered.end(), entry[1]), 1);
  // The layouts, byte-exact: the list's GM record (id 100, its Big5 name),
  // the states, the nine ranks and the request.
  EXPECT_EQ(fixtures::Hex(fixtures::FriendListBody({fixtures::SocialGm()})),
            "0E 05 64 00 00 00 06 47 4D A4 A4 A4 DF 01 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(fixtures::Hex(entry[2]), "0E 09 5A 1B 00 00 00 5C 1B 00 00 03");
  EXPECT_EQ(fixtures::Hex(entry[3]),
            "54 03 0C 00 00 00 00 00 00 00 E9 03 00 00 FA 00 00 00 FF FF FF FF "
            "03 00 00 00 00 00 00 00 00 00 00 00 E8 03 00 00");
  EXPECT_EQ(fixtures::Hex(entry[4]), "19 2C 02");
  EXPECT_EQ(fixtures::Hex(entry[5]), "0E 02 5B 1B 00 00");
  // Mira's record (14/11) has no second text.
  EXPECT_EQ(fixtures::Hex(fixtures::FriendRecordBody(fixtures::SocialMira())),
            "0E 0B 5B 1B 00 00 04 4D 69 72 61 0F 00 0A 04 04 02 "
            "1C AF 7D 1A 1C AF 7D 1A 07 43 6F 75 72 69 65 72");

  // --- Mira's request and the friend list ---
  const std::string mira = fixtures::FriendAnswerBody(Scene::kMiraId, 1);
  std::vector<std::string> accepted = fixtures::MiraBecomesFriendBodies();
  accepted.push_back(fixtures::BenLetterBody(world));
  // Ben's id, the time as an 8-byte date, the text.
  EXPECT_EQ(fixtures::Hex(fixtures::BenLetterBody(world)).substr(0, 50),
            "0E 01 5A 1B 00 00 00 00 00 00 18 76 E6 40 41 6E 6E");
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } friends[] = {
      {"accepting Mira: her record, her state, Ben's letter", mira, accepted},
      {"accepting her again", mira, {}},
      {"asking her, a friend now", fixtures::FriendRequestBody(Scene::kMiraId), {}},
      {"removing her",
       BodyWriter(14, 4).u32(Scene::kMiraId).take(),
       {fixtures::FriendRemovedBody(Scene::kMiraId)}},
      {"removing her again", BodyWriter(14, 4).u32(Scene::kMiraId).take(), {}},
      {"removing the GM centre", BodyWriter(14, 4).u32(Scene::kGmId).take(), {}},
      {"a cut removal", BodyWriter(14, 4).u16(1).take(), {}},
      {"asking Mira",
       fixtures::FriendRequestBody(Scene::kMiraId),
       {fixtures::FriendAnswerBody(Scene::kMiraId, 1),
        fixtures::FriendStatesBody({{Scene::kMiraId, Scene::kOnline}})}},
      {"asking a stranger",
       fixtures::FriendRequestBody(7'999),
       {fixtures::FriendAnswerBody(7'999, 2)}},
      {"asking Ben, a friend", fixtures::FriendRequestBody(world.OtherId), {}},
      {"Lia removed",
       BodyWriter(14, 4).u32(Scene::kLiaId).take(),
       {fixtures::FriendRemovedBody(Scene::kLiaId)}},
      {"an answer to nobody's request", fixtures::FriendAnswerBody(7'999, 1), {}},
  };
  for (const auto& f : friends) {
    SCOPED_TRACE(f.What);
    ExpectAnswers(*server, f.Request, f.Answers);
  }

  // --- Letters ---
  // To Ben: logged, nothing back; a cut recipient list: nothing.
  ExpectAnswers(*server, BodyWriter(14, 1).u8(1).u32(world.OtherId).bytes("See you").take(), {});
  ExpectAnswers(*server, BodyWriter(14, 1).u8(2).u32(world.OtherId).take(), {});
  // To Ben and herself: her copy comes back, sent by her, at the server's
  // time of day (after the day this test was written).
  const std::vector<std::string> back = Ask(
      *server, BodyWriter(14, 1).u8(2).u32(world.OtherId).u32(own).bytes("Note to self").take());
  ASSERT_EQ(back.size(), 1u);
  const std::string head = BodyWriter(14, 1).u32(own).take();
  ASSERT_EQ(back[0].size(), head.size() + 8 + 12);
  EXPECT_EQ(back[0].substr(0, head.size()), head);
  double time = 0;
  std::memcpy(&time, back[0].data() + head.size(), 8);
  EXPECT_GT(time, 46'000.0);
  EXPECT_EQ(back[0].substr(head.size() + 8), "Note to self");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eSocial, ChatEmotionsProfileAndGamesAreAnsweredAsTheRulesSay) {
  const ServerChoice choice("", true, {.Social = true, .SocialByRequests = true});
  const fixtures::DemoWorld world = fixtures::SocialWorld();
  const uint32_t own = world.AccountNumber;
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const std::string noGame = BodyWriter(2, 12).bytes(Scene::kNoGame).take();
  // Mira's question is declined first: its answer brings Ben's letter, which
  // would otherwise come whenever the question times out.
  ExpectAnswers(*server, BodyWriter(14, 3).u32(Scene::kMiraId).u8(2).take(),
                {fixtures::BenLetterBody(world)});
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } cases[] = {
      // Ben answers every line she says, his lines in turn.
      {"a local line", BodyWriter(2, 2).bytes("hello").take(), {fixtures::BenLineBody(world, 0)}},
      {"a world line", BodyWriter(2, 1).bytes("hi all").take(), {fixtures::BenLineBody(world, 1)}},
      {"a whisper to Ben",
       BodyWriter(2, 3).u32(world.OtherId).bytes("psst").take(),
       {fixtures::BenLineBody(world, 2)}},
      {"a fourth line: his first again",
       BodyWriter(2, 2).bytes("again").take(),
       {fixtures::BenLineBody(world, 3)}},
      // The emotion comes back as shown on her; actions never do.
      {"an emotion", BodyWriter(32, 1).u8(103).take(), {BodyWriter(32, 1).u32(own).u8(103).take()}},
      {"an emotion without its code", BodyWriter(32, 1).take(), {}},
      {"an action", BodyWriter(32, 2).u8(5).take(), {}},
      {"an action ended", BodyWriter(32, 3).take(), {}},
      // The nickname and the profile come back as broadcasts.
      {"a nickname",
       BodyWriter(10, 1).pstr("Annie").take(),
       {BodyWriter(10, 1).u32(own).pstr("Annie").take()}},
      {"an empty nickname",
       BodyWriter(10, 1).pstr("").take(),
       {BodyWriter(10, 1).u32(own).pstr("").take()}},
      {"a nickname cut short", BodyWriter(10, 1).u8(9).bytes("Ann").take(), {}},
      {"the profile",
       BodyWriter(10, 2).u8(4).u8(2).u8(90).u8(6).u8(15).take(),
       {BodyWriter(10, 2).u32(own).u8(4).take()}},
      {"a profile cut short", BodyWriter(10, 2).u8(4).u8(2).take(), {}},
      {"the online state", BodyWriter(5, 7).u8(2).take(), {}},
      // The mini-games are refused in the chat.
      {"five in a row", BodyWriter(57, 11).u8(0).take(), {noGame}},
      {"the water duel", BodyWriter(106, 11).u8(0).take(), {noGame}},
      {"the third game", BodyWriter(94, 18).u8(0).take(), {noGame}},
      {"the jewel chain", BodyWriter(106, 10).u8(0).take(), {noGame}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers);
  }
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server of the program speaks unasked: a few seconds after the
// entry Ben's letter comes (Mira's request left unanswered) with his first
// line, and every tick after it his next line.
TEST_F(E2eSocial, TheDemoServersTicksBringTheLetterAndBensLines) {
  const ServerChoice choice("", true, {.Social = true});
  const fixtures::DemoWorld world = fixtures::SocialWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const std::string letter = fixtures::BenLetterBody(world);
  const std::string first = fixtures::BenLineBody(world, 0);
  const std::string second = fixtures::BenLineBody(world, 1);
  const auto index = [server](const std::string& body) {
    const std::vector<std::string> all = server->Answered();
    return size_t(std::find(all.begin(), all.end(), body) - all.begin());
  };
  const auto deadline =
      std::chrono::steady_clock::now() + 4 * std::chrono::milliseconds(Scene::kTickMs);
  // One look at what came: an answer landing between two looks must not end
  // the wait early.
  const auto arrived = [server](const std::string& body) {
    const std::vector<std::string> all = server->Answered();
    return std::find(all.begin(), all.end(), body) != all.end();
  };
  while (!arrived(second) && std::chrono::steady_clock::now() < deadline)
    Frame();
  const size_t all = server->Answered().size();
  ASSERT_LT(index(second), all) << "no second line within four ticks";
  EXPECT_LT(index(letter), index(first));
  EXPECT_LT(index(first), index(second));
  const std::vector<std::string> sent = server->Answered();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), letter), 1);
}

// By hand, as a person plays the demo of --demo-social: every step below is
// a click, a key or typed text; what is checked is what goes out and what
// the frames draw.
class E2eSocialByHand : public E2eSocial {
 protected:
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  bool ClickPoint(int32_t x, int32_t y, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::PointText(x, y)), nullptr, done);
  }
  // Ctrl with a key (a letter's or a digit's code).
  bool CtrlKey(char key, const std::function<bool()>& done) {
    return Run(
        "2 key 17 down\n3 key " + std::to_string(int(key)) + "\n4 key 17 up\n5 move 700 100\n",
        nullptr, done);
  }
  // A line typed in the chat bar and sent with Enter.
  bool Say(const std::string& line, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + line + "\n4 key 13\n",
               nullptr, done, 300);
  }
  void Still(int frames) {
    Play("2 move 700 100\n");
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  // The looks the chat bar's mail notice takes over `frames` frames.
  std::set<std::vector<uint16_t>> NoticeLooks(int frames) {
    std::set<std::vector<uint16_t>> looks;
    for (int i = 0; i < frames; ++i) {
      Frame();
      const std::vector<uint16_t> shown = ShownFrame();
      std::vector<uint16_t> patch;
      for (int32_t y = InputBar->Top; y < InputBar->Top + 21; ++y)
        for (int32_t x = InputBar->Left; x < InputBar->Left + 21; ++x)
          if (x >= 0 && x < 800 && y >= 0 && y < 600)
            patch.push_back(shown[size_t(y) * 800 + size_t(x)]);
      looks.insert(patch);
    }
    return looks;
  }
  // Pixels of the shown frame in the mail log's first row of this exact
  // 5-6-5 colour.
  int32_t FirstRowPixels(uint16_t colour) {
    const std::vector<uint16_t> shown = ShownFrame();
    const TPoint at = MailSaveBoxForm->AbsolutePos();
    int32_t n = 0;
    for (int32_t y = at.Y + 77; y < at.Y + 97; ++y)
      for (int32_t x = at.X + 30; x < at.X + 585; ++x)
        if (x >= 0 && x < 800 && y >= 0 && y < 600 && shown[size_t(y) * 800 + size_t(x)] == colour)
          ++n;
    return n;
  }
  static bool ChatHolds(std::string_view text) {
    if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
    const auto& store = TalkMsgForm->ChatList->Store;
    return std::any_of(store.begin(), store.end(), [&](const Tfq_MsgData& m) {
      return m.Text.find(text) != std::string::npos;
    });
  }
  // The colour of her clothes: the frame's pixel at her chest.
  uint16_t TorsoColour() const {
    const std::vector<uint16_t> shown = ShownFrame();
    const int32_t x = LocalPlayer->ScreenX, y = LocalPlayer->ScreenY - 40;
    return x >= 0 && x < 800 && y >= 0 && y < 600 ? shown[size_t(y) * 800 + size_t(x)] : 0;
  }
  // Pixels of that colour where her figure stands: 40 wide, 80 up from her
  // feet.
  // The highest row above her feet that shows `colour` where her figure
  // stands, 0 when none does.
  int32_t TopRowOf(uint16_t colour) const {
    const std::vector<uint16_t> shown = ShownFrame();
    for (int32_t up = 80; up > 0; --up) {
      const int32_t y = LocalPlayer->ScreenY - up;
      for (int32_t x = LocalPlayer->ScreenX - 20; x < LocalPlayer->ScreenX + 20; ++x)
        if (x >= 0 && x < 800 && y >= 0 && y < 600 && shown[size_t(y) * 800 + size_t(x)] == colour)
          return up;
    }
    return 0;
  }
  int32_t FigurePixelsOf(uint16_t colour) const {
    const std::vector<uint16_t> shown = ShownFrame();
    int32_t n = 0;
    for (int32_t y = LocalPlayer->ScreenY - 80; y < LocalPlayer->ScreenY; ++y)
      for (int32_t x = LocalPlayer->ScreenX - 20; x < LocalPlayer->ScreenX + 20; ++x)
        if (x >= 0 && x < 800 && y >= 0 && y < 600 && shown[size_t(y) * 800 + size_t(x)] == colour)
          ++n;
    return n;
  }
  // A child of a window by its picture.
  static const TFq_GrBasic* ChildWithPicture(const TFq_GrBasic& window, std::string_view picture) {
    for (const TFq_GrBasic* child : window.Children)
      if (child && child->PictureName == picture) return child;
    return nullptr;
  }
};

TEST_F(E2eSocialByHand, AnnBefriendsMiraReadsAndAnswersBensLetterBlocksHimAndActs) {
  const ServerChoice choice("", true, {.Social = true, .SocialByRequests = true});
  const fixtures::DemoWorld world = fixtures::SocialWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(InputBar && TalkMsgForm && MsgBox && MailSaveBoxForm && FriendMailForm &&
              SendMailForm && MainBtnForm && MainBtnForm->Buttons[7]);

  // --- Mira's request: OK answers 1 (before its ten seconds run out) ---
  ASSERT_TRUE(Pump([] {
    return MsgBox->Visible && MsgBox->Text.find("Mira wants to add you") != std::string::npos;
  })) << e2e::FirstFailure(*server);
  // No letter yet: the notice stands still.
  EXPECT_EQ(NoticeLooks(60).size(), 1u);
  ASSERT_TRUE(Click(*MsgBox->OkButton, [&] { return !e2e::Requests(*server, 14, 3).empty(); }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(fixtures::Hex(e2e::Requests(*server, 14, 3).at(0)), "0E 03 5B 1B 00 00 01");
  EXPECT_EQ(e2e::Requests(*server, 14, 3).size(), 1u);

  // --- Ben's letter comes with the answer: stored unread, the notice blinks ---
  ASSERT_TRUE(Pump([] { return MailBox().UnreadCount == 1; })) << e2e::FirstFailure(*server);
  EXPECT_TRUE(InputBar->Blinking);
  EXPECT_EQ(NoticeLooks(60).size(), 2u);  // 1.8 s: both looks of the notice

  // --- Ctrl+E: the social window on its friends page ---
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm && EmotiomForm->Visible; }));
  EXPECT_EQ(EmotiomForm->WindowMode, TFq_EmotiomForm::kFriendsMode);
  Still(20);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/social_friends.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(CtrlKey('E', [] { return !EmotiomForm->Visible; }));

  // --- The chat bar's mail icon opens the log: the letter's row unread (white) ---
  ASSERT_TRUE(
      ClickPoint(InputBar->Left + 10, InputBar->Top + 10, [] { return MailSaveBoxForm->Visible; }));
  Still(3);
  constexpr uint16_t kWhite565 = 0xFFFF, kGrey565 = 0xA514;  // 0xFFFFFF, 0xA0A0A0
  EXPECT_GT(FirstRowPixels(kWhite565), 50);
  EXPECT_EQ(FirstRowPixels(kGrey565), 0);
  // Its row clicked: the reading window shows it, and it is read.
  const TPoint log = MailSaveBoxForm->AbsolutePos();
  ASSERT_TRUE(ClickPoint(log.X + 200, log.Y + 87, [] { return FriendMailForm->Visible; }));
  Still(3);
  EXPECT_EQ(FriendMailForm->Shown.Text, fixtures::SocialScene::kLetterText);
  EXPECT_EQ(FriendMailForm->SenderText, "Ben");
  EXPECT_EQ(FriendMailForm->SenderId, int32_t(world.OtherId));
  EXPECT_EQ(MailBox().UnreadCount, 0);
  EXPECT_FALSE(InputBar->Blinking);
  EXPECT_EQ(NoticeLooks(60).size(), 1u);

  // --- Reply, a typed text, Send: 14/1 to Ben, byte for byte ---
  ASSERT_TRUE(Click(*FriendMailForm->ReplyButton, [] { return SendMailForm->Visible; }));
  EXPECT_FALSE(FriendMailForm->Visible);
  const std::string reply = "See you at the well";
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*SendMailForm->Memo) + "\n3 text " + reply + "\n",
                  nullptr, [&] { return SendMailForm->Memo->Text == reply; }));
  ASSERT_TRUE(Click(*SendMailForm->SendButton, [&] {
    return !e2e::Requests(*server, 14, 1).empty();
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(
      e2e::Requests(*server, 14, 1),
      std::vector<std::string>{BodyWriter(14, 1).u8(1).u32(world.OtherId).bytes(reply).take()});
  EXPECT_EQ(fixtures::Hex(e2e::Requests(*server, 14, 1).at(0)).substr(0, 26),
            "0E 01 01 5A 1B 00 00 53 65");
  EXPECT_FALSE(SendMailForm->Visible);

  // The log, closed and opened again from the bar: the row drawn read
  // (grey) now.
  ASSERT_TRUE(Click(*MailSaveBoxForm->CloseButton, [] { return !MailSaveBoxForm->Visible; }));
  ASSERT_TRUE(
      ClickPoint(InputBar->Left + 10, InputBar->Top + 10, [] { return MailSaveBoxForm->Visible; }));
  Still(3);
  EXPECT_EQ(FirstRowPixels(kWhite565), 0);
  EXPECT_GT(FirstRowPixels(kGrey565), 50);
  ASSERT_TRUE(Click(*MailSaveBoxForm->CloseButton, [] { return !MailSaveBoxForm->Visible; }));

  // The other way in: Ben's mail button on the friends page (his is the
  // second row, after the GM centre) shows his letter again.
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(
      Click(*EmotiomForm->FriendsPage->Rows[2].Mail, [] { return FriendMailForm->Visible; }));
  EXPECT_EQ(FriendMailForm->Shown.Text, fixtures::SocialScene::kLetterText);
  // The letter's lines end between words: "well" stays whole.
  Still(3);
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), FriendMailForm->AbsoluteRect(), "well"), "");
  ASSERT_TRUE(Click(*FriendMailForm->CloseButton, [] { return !FriendMailForm->Visible; }));

  // --- The Action tab's personal page: the ranking badges read "Rank 1000" ---
  ASSERT_TRUE(Click(*EmotiomForm->ActionTabBack,
                    [] { return EmotiomForm->WindowMode == TFq_EmotiomForm::kActionMode; }));
  ASSERT_TRUE(
      Click(*EmotiomForm->PersonalSubTab, [] { return EmotiomForm->PersonalSubTab->StayDown; }));
  Still(3);
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), EmotiomForm->AbsoluteRect(), "Rank 1000"), "");
  ASSERT_TRUE(CtrlKey('E', [] { return !EmotiomForm->Visible; }));

  // --- Ben speaks to every line she says: shown while he is not blocked ---
  ASSERT_TRUE(Say("hello Ben", [] { return ChatHolds(fixtures::SocialScene::kBenLines[0]); }))
      << e2e::FirstFailure(*server);

  // --- Blocking him: system window, Options, chat channels, Blocked ---
  ASSERT_TRUE(Click(*MainBtnForm->Buttons[7], [] { return SystemForm && SystemForm->Visible; }));
  const TFq_GrBasic* options = ChildWithPicture(*SystemForm, "Btn_Options_1");
  ASSERT_TRUE(options);
  ASSERT_TRUE(Click(*options, [] { return Wk_OptionForm && Wk_OptionForm->Visible; }));
  ASSERT_TRUE(Wk_OptionForm->OptionButtons[2]);
  ASSERT_TRUE(Click(*Wk_OptionForm->OptionButtons[2],
                    [] { return Kq_ChannelForm && Kq_ChannelForm->Visible; }));
  const TFq_GrBasic* blocked = ChildWithPicture(*Kq_ChannelForm, "Btn_BlockMsg");
  ASSERT_TRUE(blocked);
  ASSERT_TRUE(Click(*blocked, [] { return BlockMsgList && BlockMsgList->Visible; }));
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*BlockMsgList->NameEditor) + "\n3 text Ben\n", nullptr,
                  [] { return BlockMsgList->NameEditor->Text == "Ben"; }));
  ASSERT_TRUE(Click(*BlockMsgList->BlockButton,
                    [&] { return BlockedList().IsBlockedSender(world.OtherId); }));
  ASSERT_EQ(BlockMsgList->NameList->Count(), 1);

  // His next line comes but is not drawn in the chat log.
  const std::string next = fixtures::BenLineBody(world, 1);
  ASSERT_TRUE(Say("are you there?", [&] {
    const std::vector<std::string> all = server->Answered();
    return std::find(all.begin(), all.end(), next) != all.end();
  })) << e2e::FirstFailure(*server);
  Still(10);
  EXPECT_TRUE(ChatHolds("are you there?"));
  EXPECT_FALSE(ChatHolds(fixtures::SocialScene::kBenLines[1]));

  // --- Ctrl+1: slot 1's stored action (13) plays on her, and her figure
  // stays drawn in its pose ---
  ASSERT_EQ(LocalPlayer->EmotePlaying, 0);
  // The windows of the blocking closed (Esc, then the settings window's
  // button), a few steps up: she faces up, one of the pose's first two
  // directions.
  for (int i = 0; i < 4; ++i)
    Play("2 key 27\n");
  const TFq_GrBasic* closeSystem = ChildWithPicture(*SystemForm, "Btn_Close_1");
  ASSERT_TRUE(closeSystem);
  ASSERT_TRUE(Click(*closeSystem, [] { return !SystemForm->Visible; }));
  ASSERT_FALSE(BlockMsgList->Visible || Kq_ChannelForm->Visible || Wk_OptionForm->Visible);
  const int32_t startY = LocalPlayer->PosY;
  // Up and to the left: the guard stands right above her.
  ASSERT_TRUE(
      ClickPoint(LocalPlayer->ScreenX - 70, LocalPlayer->ScreenY - 60,
                 [startY] { return LocalPlayer->PosY < startY - 40 && LocalPlayer->Idle == 1; }))
      << "at " << LocalPlayer->PosX << "," << LocalPlayer->PosY << " from " << startY << " path "
      << LocalPlayer->PathCount << " screen " << LocalPlayer->ScreenX << ","
      << LocalPlayer->ScreenY;
  Still(20);
  ASSERT_LE(THuman::DirectionOfFrameSet(LocalPlayer->FrameSet), 1);
  const uint16_t clothes = TorsoColour();
  const int32_t standing = FigurePixelsOf(clothes);
  const int32_t shoulders = TopRowOf(clothes);
  ASSERT_GT(standing, 30) << "her figure before the action";
  ASSERT_TRUE(CtrlKey('1', [] { return LocalPlayer->EmotePlaying == 1; }));
  EXPECT_EQ(LocalPlayer->Action, TSocialEmotionPage::kPoseTable[13]);
  Still(10);
  EXPECT_GT(FigurePixelsOf(clothes), standing / 2) << "her figure in the pose";
  // The pose is not the stand: a sleeve goes up beside her head.
  EXPECT_GE(TopRowOf(clothes), shoulders + 8) << "an arm raised in the pose";
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand: Lia ticked on the friends page and deleted leaves the list once
// the server agrees; the client-only Local switch of the chat channels,
// clicked off, keeps her lines in the box, and clicked on lets them go.
TEST_F(E2eSocialByHand, AFriendIsDeletedAndAClientChannelSwitchHoldsTheLines) {
  const ServerChoice choice("", true, {.Social = true, .SocialByRequests = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(InputBar && TalkMsgForm && MsgBox && MainBtnForm && MainBtnForm->Buttons[7]);
  // Mira's request first: Cancel refuses it.
  ASSERT_TRUE(Pump([] {
    return MsgBox->Visible && MsgBox->Text.find("Mira wants to add you") != std::string::npos;
  })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(Click(*MsgBox->CancelButton, [&] { return !MsgBox->Visible; }));

  // --- The friends page: Lia is the third row (after the GM centre and Ben) ---
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm && EmotiomForm->Visible; }));
  TSocialFriendsPage& page = *EmotiomForm->FriendsPage;
  Still(3);
  ASSERT_TRUE(page.Rows[3].Name->Visible);
  ASSERT_EQ(page.Rows[3].Name->Text, "Lia");
  const std::vector<uint16_t> liaRow = PixelsOf(*page.Rows[3].Name);
  ASSERT_TRUE(Click(*page.Rows[3].Tick, [&] { return page.FriendTickedCount == 1; }));
  Still(2);
  EXPECT_EQ(page.Rows[3].Tick->PictureName, "btn_Check_1");
  ASSERT_TRUE(Click(*page.DeleteButton, [] { return MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Remove friend? Lia");
  const size_t removalsBefore = e2e::Requests(*server, 14, 4).size();
  ASSERT_TRUE(Click(*MsgBox->OkButton, [&] {
    return e2e::Requests(*server, 14, 4).size() > removalsBefore;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 14, 4).back(), BodyWriter(14, 4).u32(Scene::kLiaId).take());
  // The server's answer takes her off: the third row is empty and drawn so.
  ASSERT_TRUE(Pump([&] { return !page.Rows[3].Name->Visible; })) << e2e::FirstFailure(*server);
  Still(3);
  EXPECT_NE(PixelsOf(*page.Rows[3].Name), liaRow);
  EXPECT_EQ(page.Rows[2].Name->Text, "Ben") << "the others stay";
  ASSERT_TRUE(CtrlKey('E', [] { return !EmotiomForm->Visible; }));

  // --- The client-only channels: system window, Options, Channels ---
  ASSERT_TRUE(Click(*MainBtnForm->Buttons[7], [] { return SystemForm && SystemForm->Visible; }));
  const TFq_GrBasic* options = ChildWithPicture(*SystemForm, "Btn_Options_1");
  ASSERT_TRUE(options);
  ASSERT_TRUE(Click(*options, [] { return Wk_OptionForm && Wk_OptionForm->Visible; }));
  // The removal's notice fades first: it lies over the options' buttons.
  ASSERT_TRUE(Pump([] {
    const auto gone = [](const TFq_GrBasic* box) { return !box || !box->Visible; };
    return gone(TimedMsgBox) && gone(TimedMsgBox2) && gone(TimedMsgBox3);
  }));
  ASSERT_TRUE(Click(*Wk_OptionForm->OptionButtons[2],
                    [] { return Kq_ChannelForm && Kq_ChannelForm->Visible; }));
  TFq_Button& local = *Kq_ChannelForm->SwitchButtons[0];
  Still(2);
  const std::vector<uint16_t> on = PixelsOf(local);
  ASSERT_TRUE(Click(local, [] { return !TKq_ChannelForm::SwitchOn(0); }));
  Still(2);
  EXPECT_EQ(local.PictureName, "btn_off");
  EXPECT_NE(PixelsOf(local), on) << "the switch is drawn off";

  // A local line is refused and stays in the box; nothing goes out.
  const size_t localBefore = e2e::Requests(*server, 2, 2).size();
  ASSERT_TRUE(Say("anyone here?", [] { return ChatHolds("Local chat is off!"); }));
  Still(5);
  EXPECT_EQ(InputBar->TextBox->Text, "anyone here?");
  EXPECT_EQ(e2e::Requests(*server, 2, 2).size(), localBefore);

  // Switched on again, the line goes.
  ASSERT_TRUE(Click(local, [] { return TKq_ChannelForm::SwitchOn(0); }));
  Still(2);
  EXPECT_EQ(PixelsOf(local), on);
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 key 13\n", nullptr, [&] {
    return e2e::Requests(*server, 2, 2).size() > localBefore;
  })) << e2e::FirstFailure(*server);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
