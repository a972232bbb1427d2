// The mail windows: what the compose window sends for each recipient kind,
// how the reading windows page and delete through the mail box, the guild
// mail reply, the removal of a deleted character's old log folders and the
// merges of the older friend and guild logs.
#include "features/social/mail_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/social/blocked_list.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "fixtures/mail_writers.h"
#include "fixtures/social_blocked_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_input_bar.h"
#include "net/field_codec.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "platform/settings.h"
#include "player/player.h"
#include "tests/support/friend_table.h"
#include "tests/support/gain_sound.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_links.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kMe = 900;
constexpr double kDay = 45000;

void MailFamilies(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterMailMessages(handlers);
  RegisterMailWindowMessages(handlers, builders);
}

// The world-entry steps as the shell's table would run them.
class EntrySteps : public registration::StepRegistry {
 public:
  void Register(std::string_view Key, registration::Action Run) override {
    steps[std::string(Key)] = std::move(Run);
  }
  std::map<std::string, registration::Action> steps;
};

class MailWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ForgetDirectoryCache();
    platform::ClientSettings().Set("social.file_id", "0");
    ChosenServerNumber = 7;
    me_.CharId = kMe;
    LocalPlayer = &me_;
    world::WorldLinks().InWorld = [this] { return inWorld_; };
    MailSaveBoxForm = &log_;
    FriendMailForm = &friendWindow_;
    GuildMailForm = &guildWindow_;
    guildWindow_.MailKind = 1;
    SendMailForm = &compose_;
    MailBox().Reset();
    sound_.Played();
  }
  void TearDown() override {
    MailBox().Reset();
    MailLinks() = {};
    world::WorldLinks().InWorld = nullptr;
    MailSaveBoxForm = nullptr;
    FriendMailForm = GuildMailForm = nullptr;
    SendMailForm = nullptr;
    LocalPlayer = nullptr;
    ChosenServerNumber = 0;
    platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
  }

  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Friend letters from senders 1..n, the newest first, all unread.
  void StoreLetters(int n) {
    for (int i = 1; i <= n; ++i)
      MailBox().AddMessage(i, "", "letter " + std::to_string(i), kDay + 1 - i * 0.01, 1);
  }
  void Compose(uint8_t kind, uint32_t id, const std::string& caption, const std::string& text) {
    ComposeMail(kind, id, caption);
    compose_.Memo->Reflow(text, 0);
  }
  // The real path of a folder of the installation.
  fs::path Real(std::string name) const {
    for (char& c : name)
      if (c == '\\') c = '/';
    return fs::path(sound_.Root()) / name;
  }
  void Put(const std::string& folder, const std::string& file, const std::string& bytes) {
    fs::create_directories(Real(folder));
    std::ofstream(Real(folder) / file, std::ios::binary) << bytes;
    platform::ForgetDirectoryCache();
  }

  fixtures::GainSoundCapture sound_{"sound/wav0155.wav"};
  nettest::NetSession net_{MailFamilies};
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& t, int32_t) { shown_.push_back(t); }};
  bool inWorld_ = true;
  TPlayer me_;
  TMailSaveBoxForm log_;
  TFq_ReadMailForm friendWindow_;
  TFq_ReadMailForm guildWindow_;
  TFq_SendMailForm compose_;
};

// --- Compose ---------------------------------------------------------------------------

TEST_F(MailWindowsTest, EachRecipientKindSendsItsRequest) {
  // Friends 31 and 32 are ticked, 30 is not.
  struct Friend {
    uint32_t Id;
    std::string Name;
  };
  fixtures::FriendTableFill<Friend> friends;
  friends = {{30, "A"}, {31, "B"}, {32, "C"}};
  FriendTable[2].Ticked = FriendTable[3].Ticked = 1;
  MailLinks().TakeTickedGuildMembers = [] { return std::vector<uint32_t>{41}; };
  struct Case {
    uint8_t kind;
    uint32_t id;
    std::string caption;
    std::string body;
  };
  const Case cases[] = {
      {0, 77, "Ann", fixtures::RecipientMailRequest(14, 1, {77}, "hi\rthere")},
      {1, 78, "Bo", fixtures::RecipientMailRequest(39, 4, {78}, "hi\rthere")},
      {2, 0, "", fixtures::RecipientMailRequest(14, 1, {31, 32}, "hi\rthere")},
      {3, 0, "", fixtures::RecipientMailRequest(39, 4, {41}, "hi\rthere")},
      {4, 79, "Author", fixtures::NamedMailRequest(82, 6, kMe, "Author", "hi\rthere")},
      {5, 80, "Cid", fixtures::NamedMailRequest(39, 56, kMe, "Cid", "hi\rthere")},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    Compose(c.kind, c.id, c.caption, "hi\rthere");
    ASSERT_TRUE(compose_.Visible);
    compose_.SendClick();
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{c.body}) << int(c.kind);
    EXPECT_EQ(sound_.Played(), 1) << int(c.kind);
    EXPECT_FALSE(compose_.Visible) << int(c.kind);
    EXPECT_TRUE(compose_.Memo->Text.empty()) << int(c.kind);
  }
  EXPECT_EQ(FriendTable[2].Ticked, 0) << "the letter takes the ticks";
}

TEST_F(MailWindowsTest, SendsNothingWithoutTextRecipientOrWorld) {
  // An empty letter: not even the sound, and the window stays.
  Compose(0, 77, "Ann", "");
  compose_.SendClick();
  EXPECT_EQ(sound_.Played(), 0);
  EXPECT_TRUE(compose_.Visible);

  // A single recipient without an id keeps the letter.
  Compose(0, 0, "Ann", "keep me");
  compose_.SendClick();
  EXPECT_EQ(sound_.Played(), 1);
  EXPECT_EQ(compose_.Memo->Text, "keep me");

  // Group mail without ticks: the sound, nothing sent.
  fixtures::FriendTableFill<std::string> friends;
  friends = {"A"};
  Compose(2, 0, "", "to all");
  compose_.SendClick();
  EXPECT_EQ(sound_.Played(), 1);
  EXPECT_TRUE(compose_.Memo->Text.empty());

  // Outside the world nothing goes either.
  inWorld_ = false;
  Compose(0, 77, "Ann", "offline");
  compose_.SendClick();
  EXPECT_TRUE(net_.Sent().empty());
}

// While the compose window shows, both chat bars send their emoticons into
// its memo; once it hides (closed or sent) they go back to the text box.
TEST_F(MailWindowsTest, TheComposeWindowHoldsTheChatBarsKeyboardWhileShown) {
  TFq_InputBar bar;
  THv_InputBar twin;
  InputBar = &bar;
  DetachedInputBar = &twin;
  const auto targets = [&] {
    return std::pair(bar.Emoticons->EmoticonTarget, twin.Emoticons->EmoticonTarget);
  };
  ASSERT_EQ(targets(), std::pair(2, 2));
  Compose(0, 77, "Ann", "");
  EXPECT_EQ(targets(), std::pair(1, 1));
  ASSERT_TRUE(bar.Emoticons->TypeIntoMail && twin.Emoticons->TypeIntoMail);
  bar.Emoticons->TypeIntoMail(':');
  twin.Emoticons->TypeIntoMail(')');
  EXPECT_EQ(compose_.Memo->Text, ":)");
  compose_.CloseClick();
  EXPECT_EQ(targets(), std::pair(2, 2));
  Compose(0, 77, "Ann", "again");
  EXPECT_EQ(targets(), std::pair(1, 1));
  compose_.SendClick();
  EXPECT_EQ(targets(), std::pair(2, 2));
  InputBar = nullptr;
  DetachedInputBar = nullptr;
}

// --- Reading -----------------------------------------------------------------------------

TEST_F(MailWindowsTest, InvitationMarkerIsMatchedExactly) {
  struct Case {
    std::string text;
    bool invitation;
    std::string memo;
  };
  const Case cases[] = {
      {"^inviation^", true, ""},
      {"^inviation^Come to our wedding", true, "Come to our wedding"},
      {"^Inviation^Come", false, "^Inviation^Come"},
      {"^inviation", false, "^inviation"},
  };
  for (const Case& c : cases) {
    friendWindow_.ShowMail({5, "", c.text, kDay});
    EXPECT_EQ(friendWindow_.Invitation, c.invitation) << c.text;
    EXPECT_EQ(friendWindow_.Memo->Text, c.memo) << c.text;
  }
  // An invitation keeps its colour when the window's colour changes.
  friendWindow_.ShowMail({5, "", "^inviation^x", kDay});
  friendWindow_.SetColor(0x123456);
  EXPECT_EQ(friendWindow_.Memo->Color, 0xFFFFFFu);
}

TEST_F(MailWindowsTest, ReadingWindowPagesAndDeletesThroughTheBox) {
  StoreLetters(3);
  log_.OpenMessage(1);
  ASSERT_TRUE(friendWindow_.Visible);
  EXPECT_EQ(friendWindow_.Position, 1);
  EXPECT_EQ(friendWindow_.Memo->Text, "letter 1");
  EXPECT_FALSE(friendWindow_.PrevButton->Visible);
  EXPECT_TRUE(friendWindow_.NextButton->Visible);
  EXPECT_EQ(MailBox().UnreadCount, 2);

  friendWindow_.NextClick();
  friendWindow_.NextClick();
  EXPECT_EQ(friendWindow_.Position, 3);
  EXPECT_FALSE(friendWindow_.NextButton->Visible);
  EXPECT_EQ(MailBox().UnreadCount, 0);
  friendWindow_.NextClick();  // at the end: stays
  EXPECT_EQ(friendWindow_.Position, 3);

  // Deleting the last of three opens the new last letter.
  friendWindow_.DeleteClick();
  EXPECT_EQ(MailBox().MessageCount(), 2);
  EXPECT_TRUE(friendWindow_.Visible);
  EXPECT_EQ(friendWindow_.Position, 2);
  EXPECT_EQ(friendWindow_.Memo->Text, "letter 2");
  friendWindow_.PrevClick();
  EXPECT_EQ(friendWindow_.Position, 1);
  // Deleting the only letter leaves the window closed.
  friendWindow_.DeleteClick();
  friendWindow_.DeleteClick();
  EXPECT_EQ(MailBox().MessageCount(), 0);
  EXPECT_FALSE(friendWindow_.Visible);
}

TEST_F(MailWindowsTest, ReplyNeedsAKnownSender) {
  MailBox().AddMessage(55, "", "who am I", kDay, 2);
  log_.OpenMessage(1);
  ASSERT_TRUE(guildWindow_.Visible);
  EXPECT_EQ(guildWindow_.SenderText, "Unknown");
  guildWindow_.ReplyClick();
  EXPECT_EQ(shown_, std::vector<std::string>{"No reply"});
  EXPECT_FALSE(compose_.Visible);

  MailLinks().GuildMemberName = [](uint32_t id) { return id == 55 ? "Dora" : ""; };
  log_.OpenMessage(1);
  guildWindow_.ReplyClick();
  EXPECT_TRUE(compose_.Visible);
  EXPECT_FALSE(guildWindow_.Visible);
  EXPECT_EQ(compose_.RecipientKind, 1);
  EXPECT_EQ(compose_.RecipientId, 55u);
  EXPECT_EQ(compose_.Caption, "Dora");
}

TEST_F(MailWindowsTest, GuildMailIsStoredUnreadAndSender101IsTheGmCentre) {
  Receive(fixtures::GuildMailBody(42, kDay, "meet at the gate"));
  Receive(fixtures::GuildMailBody(101, kDay + 1, "server notice"));
  EXPECT_EQ(sound_.Played(), 2);
  ASSERT_EQ(MailBox().MessageCount(), 2);
  EXPECT_EQ(MailBox().UnreadCount, 2);
  EXPECT_EQ(MailBox().At(1)->SenderId, 100);
  EXPECT_EQ(MailBox().At(1)->Kind, 3);  // system mail opens in the friend window
  EXPECT_EQ(MailBox().At(2)->Kind, 2);
  EXPECT_FALSE(guildWindow_.Visible);
  // A body cut short stores nothing.
  Receive(fixtures::GuildMailBody(43, kDay, "x").substr(0, 6));
  EXPECT_EQ(MailBox().MessageCount(), 2);
}

TEST_F(MailWindowsTest, ReturnToTheServerListForgetsTheLetters) {
  StoreLetters(2);
  log_.OpenMessage(2);
  Compose(0, 77, "Ann", "draft");
  EntrySteps back;
  RegisterMailWindowReturn(back);
  back.steps.at("ReadMailForms")();
  back.steps.at("MailCompose")();
  EXPECT_EQ(friendWindow_.Position, 0);
  EXPECT_EQ(friendWindow_.SenderId, 0);
  EXPECT_TRUE(friendWindow_.Memo->Text.empty());
  EXPECT_FALSE(compose_.Visible);
  EXPECT_TRUE(compose_.Memo->Text.empty());
}

// --- The message log window ----------------------------------------------------------

TEST_F(MailWindowsTest, LogPagesTenRowsAndAClickOpensAfterAPause) {
  StoreLetters(23);
  EXPECT_EQ(log_.PageCount(), 3);
  EXPECT_EQ(log_.RowsOnPage(), 10);
  log_.NextPageClick();
  log_.NextPageClick();
  EXPECT_EQ(log_.RowsOnPage(), 3);
  log_.NextPageClick();
  EXPECT_EQ(shown_, std::vector<std::string>{"At the last page"});
  log_.PrevPageClick();
  EXPECT_EQ(MailBox().CurrentPage, 2);

  // A press and release on row 4 of page 2 opens position 14.
  log_.HoverRow = 4;
  log_.LeftButtonDown(0, 20, 160);
  const uint32_t before = net_.Clock.TickCount();
  log_.HoverRow = 4;
  log_.LeftButtonUp(0, 20, 160);
  EXPECT_EQ(MailBox().SelectedPosition, 14);
  EXPECT_EQ(friendWindow_.Position, 14);
  EXPECT_EQ(net_.Clock.TickCount() - before, 50u);

  // The log's delete takes the selected letter and opens the one that
  // moved into its place.
  log_.DeleteClick();
  EXPECT_EQ(MailBox().MessageCount(), 22);
  EXPECT_EQ(friendWindow_.Position, 14);
  EXPECT_EQ(friendWindow_.Memo->Text, "letter 15");
}

TEST_F(MailWindowsTest, SubjectIsCutBeforeTheLineBreakAndNeverSplitsACharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"short\rsecond line", "short"},
      {"exactly twenty bytes", "exactly twenty bytes"},
      {"twenty-one bytes long", "twenty-one bytes..."},
      // The 16th byte opens a two-byte character: 15 bytes are kept.
      {"abcdefghijklmno\xA4\x40xyzuvw", "abcdefghijklmno..."},
  };
  for (const auto& [text, subject] : cases)
    EXPECT_EQ(TMailSaveBoxForm::Subject(text), subject) << text;
}

// --- A deleted character's old folders ------------------------------------------------

TEST_F(MailWindowsTest, DeletedCharacterLosesOnlyTheDatFilesOfItsFolders) {
  const std::string friendOld = OldMailLogFolder(1, 10);
  const std::string guildOld = OldMailLogFolder(2, 10);
  const std::string second = OldMailLogFolder(1, 4'500'010);
  EXPECT_EQ(friendOld, "user\\Server7\\MsgFriendLog10");
  EXPECT_EQ(guildOld, "user\\Server7\\MsgArmyLog10");
  for (const std::string& f : {friendOld, guildOld, second})
    Put(f, "UnReadMsg.dat", fixtures::OldFriendLogRecord(5, "x", kDay));
  Put(friendOld, "keep.txt", "other");
  // A folder named like a letter file, with a file in it: never entered.
  Put(friendOld + "\\deep.dat", "inner.dat", "inner");
  // A letter file that links out of the folder: the link may go, the
  // target never.
  Put("user", "outside.dat", "outside");
  fs::create_symlink(Real("user/outside.dat"), Real(guildOld) / "link.dat");
  platform::ForgetDirectoryCache();

  for (const uint8_t slot : {0, 3})
    DeleteOldMailLogsOf(10, slot);
  EXPECT_TRUE(fs::exists(Real(friendOld) / "UnReadMsg.dat"));
  EXPECT_TRUE(fs::exists(Real(guildOld) / "UnReadMsg.dat"));

  DeleteOldMailLogsOf(10, 1);
  EXPECT_FALSE(fs::exists(Real(friendOld) / "UnReadMsg.dat"));
  EXPECT_TRUE(fs::exists(Real(friendOld) / "keep.txt"));
  EXPECT_TRUE(fs::exists(Real(friendOld) / "deep.dat" / "inner.dat"));
  EXPECT_TRUE(fs::exists(Real("user/outside.dat")));
  EXPECT_TRUE(fs::exists(Real(second) / "UnReadMsg.dat"));

  DeleteOldMailLogsOf(10, 2);
  EXPECT_FALSE(fs::exists(Real(second)));
}

TEST_F(MailWindowsTest, SecondSlotIdWrapsInThirtyTwoBits) {
  const uint32_t account = 0xFFFFFFF0u;
  const std::string folder = OldMailLogFolder(2, account + 4'500'000u);
  Put(folder, "a.DAT", fixtures::OldFriendLogRecord(5, "x", kDay));
  DeleteOldMailLogsOf(account, 2);
  EXPECT_FALSE(fs::exists(Real(folder)));
}

// --- Merges ---------------------------------------------------------------------------

// The friends' old folder merges at the first friend list of a session
// only; the next world entry lets it merge again.
TEST_F(MailWindowsTest, TheFriendLogMergesOnceASession) {
  EntrySteps entry;
  RegisterMailBoxEntry(entry);
  entry.steps.at("MailReadFlags")();  // a new session
  const std::string friends = OldLogFolderName(1, 7, kMe);
  Put(friends, "a.dat", fixtures::OldFriendLogRecord(61, "first", kDay));
  MergeOldMailLogOnce(1);
  ASSERT_EQ(MailBox().MessageCount(), 1);
  Put(friends, "b.dat", fixtures::OldFriendLogRecord(62, "second", kDay + 1));
  MergeOldMailLogOnce(1);
  EXPECT_EQ(MailBox().MessageCount(), 1);
  for (const char* step : {"MailReadFlags", "MailSaveBoxReset"})
    entry.steps.at(step)();
  MergeOldMailLogOnce(1);
  ASSERT_EQ(MailBox().MessageCount(), 1) << "the box emptied, the new file merged";
  EXPECT_EQ(MailBox().At(1)->SenderId, 62);
}

TEST_F(MailWindowsTest, GuildDataMergesTheGuildLog) {
  Put(OldLogFolderName(2, 7, kMe), "Msg.dat", fixtures::OldFriendLogRecord(61, "old guild", kDay));
  Receive(std::string("\x27\x02", 2));
  ASSERT_EQ(MailBox().MessageCount(), 1);
  EXPECT_EQ(MailBox().At(1)->Kind, 2);
  EXPECT_EQ(MailBox().At(1)->ReadFlag, 1);
}

// The guild model reads the data before the merge; a body it finds cut
// short still merges the guild log.
TEST_F(MailWindowsTest, GuildDataIsReadBeforeTheMergeEvenWhenCut) {
  Put(OldLogFolderName(2, 7, kMe), "Msg.dat", fixtures::OldFriendLogRecord(61, "old guild", kDay));
  std::vector<std::string> read;
  MailLinks().RecvGuildInfo = [&read](std::string_view payload) {
    read.emplace_back(payload);
    EXPECT_EQ(MailBox().MessageCount(), 0) << "read before the merge";
    throw net::RangeError("cut");
  };
  try {
    Receive(std::string("\x27\x02\x2D\x01", 4));
  } catch (const net::RangeError&) {
    // The receive loop logs it.
  }
  EXPECT_EQ(read, std::vector<std::string>{std::string("\x02\x2D\x01", 3)});
  EXPECT_EQ(MailBox().MessageCount(), 1);
}

}  // namespace

namespace {

// The answer to a public notice shows the notice mail icon beside the name;
// other letters show none.
class SendMailIconTest : public PicDbTest {};

TEST_F(SendMailIconTest, TheNoticeAnswerDrawsItsIconBesideTheName) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(12, 10, {250, 10, 10})), "NoticeMail", "",
                    0, true);
  const int32_t icon = PicDB->IndexOfName("NoticeMail");
  TFq_SendMailForm compose;
  SendMailForm = &compose;
  TFq_HInputDevice device;
  device.MouseX = -100;
  for (const int32_t given : {icon, int32_t(-1)}) {
    ComposeMail(4, 77, "Ann", given);
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    compose.PaintTree(device);
    // "Ann" is 24 pixels: the icon starts 4 pixels after it, its middle on the line.
    const TPoint at = compose.AbsolutePos();
    const uint16_t red = P565(250, 10, 10);
    EXPECT_EQ(Fb(at.X + 51 + 24 + 4 + 5, at.Y + 71) == red, given >= 0) << given;
    EXPECT_NE(Fb(at.X + 51 + 24 + 4 - 2, at.Y + 71), red);
  }
  SendMailForm = nullptr;
}

}  // namespace
