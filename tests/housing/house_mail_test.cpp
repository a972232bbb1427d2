// The house mailbox: the compose window's refusals and its letter (14/6,
// then 14/7 after a reply), the server's results, letters and consent
// (14/16), the read window's invitation, browsing and deleting through the
// mail box, and the older mailbox log joining the box once at world entry.
#include "features/housing/house_mail_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/scratch_humans.h"
#include "data/companion_rules.h"
#include "data/npc_table.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "features/social/mail_windows.h"
#include "features/trade/name_list_panel.h"
#include "fixtures/social_blocked_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/registration.h"
#include "platform/settings.h"
#include "player/player.h"
#include "tests/support/friend_table.h"
#include "tests/support/gain_sound.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_links.h"

namespace {

namespace fs = std::filesystem;
using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;
// These tests run the real compose and read windows, mail box and message handlers over a captured
// network session. Outgoing letters go through Write and Send and end as bytes in net_->Sent() or
// as a notice in shown_. Incoming bodies go through Receive to the registered handlers, which
// store a letter in MailBox or act on the compose window. Opening a stored letter runs through the
// OpenHouseLetter link, which fills the read window and notes the position in opened_. Much of
// this state is global, so SetUp and TearDown both reset it.
constexpr uint32_t kMe = 900;
// This value and kDay + 0.5 are exact as doubles, so times can be compared with EXPECT_EQ after
// their trip through raw bytes.
constexpr double kDay = 45000;

// Keeps the registered steps by key instead of running them, so a test can run them one at a time
// in an order it chooses. A key registered twice keeps the later step.
class Steps : public registration::StepRegistry {
 public:
  void Register(std::string_view Key, registration::Action Run) override {
    steps[std::string(Key)] = std::move(Run);
  }
  std::map<std::string, registration::Action> steps;
};

// The eight bytes of the double as they lie in memory, the form in which a letter's time travels.
std::string Bytes(double d) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &d, 8);
  return s;
}

class HouseMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ForgetDirectoryCache();
    // The settings outlive the test, so TearDown sets this key again.
    platform::ClientSettings().Set("social.file_id", "0");
    // The same 7 is passed to OldLogFolderName by the tests that create old log folders.
    ChosenServerNumber = 7;
    me_.CharId = kMe;
    // The name is in capitals because the self check upper-cases what was typed: "bob" becomes
    // "BOB" and matches.
    me_.Name = "BOB";
    LocalPlayer = &me_;
    world::WorldLinks().InWorld = [] { return true; };
    MailBox().Reset();
    // The session registers the house mail handlers, without which Receive would have nothing to
    // reach.
    net_.emplace(std::initializer_list<nettest::Family>{RegisterHouseMailMessages});
    compose_.emplace();
    read_.emplace();
    ComposeMailbox = &*compose_;
    ReadMailbox = &*read_;
    MailSaveBoxForm = &log_;
    // The mail box opens a house letter in the read window, as the program wires it.
    MailLinks().OpenHouseLetter = [this](int32_t position) {
      const TMailLogRecord* r = MailBox().At(position);
      opened_.push_back(position);
      read_->Position = position;
      read_->ShowMessage({r->SenderId, r->SenderName, r->Text, r->Time});
      read_->Show();
    };
    // A reply changes this global and nothing changes it back, so a value left by one test would
    // turn the next test's 14/6 into 14/7.
    MailboxSendMode = 0;
  }
  // Links and global pointers go before the windows they lead to, and the windows go before the
  // network session.
  void TearDown() override {
    MailLinks() = {};
    MailSaveBoxForm = nullptr;
    ComposeMailbox = nullptr;
    ReadMailbox = nullptr;
    read_.reset();
    compose_.reset();
    net_.reset();
    MailBox().Reset();
    world::WorldLinks().InWorld = nullptr;
    LocalPlayer = nullptr;
    ChosenServerNumber = 0;
    platform::ClientSettings().Set("social.file_id", "0x3B9E41D7");
    MailboxSendMode = 0;
  }

  // Text and TextLength are set together because the fields are written directly, not typed. An
  // earlier draft is replaced.
  void Write(const std::string& to, const std::string& text) {
    compose_->Recipient->Text = to;
    compose_->Recipient->TextLength = int32_t(to.size());
    compose_->Memo->Reflow(text, 0);
  }
  void Receive(const std::string& body) {
    // The family goes to the dispatcher as its own argument, so the leading 14 is cut from the
    // body: {14, 16, 1, 1} arrives as {16, 1, 1}.
    net_->Connect.Handlers.DispatchMessage(14, std::string_view(body).substr(1));
  }
  std::string Letter(int32_t sender, const std::string& name, double time,
                     const std::string& text) {
    // The sender takes four bytes, lowest first, with the top one fixed at 0, so it must stay
    // below 2^24: 4242 becomes 146, 16, 0, 0. The name has a length byte, while the text has none
    // and runs to the end of the body.
    return B({14, 16, 2, sender & 0xFF, (sender >> 8) & 0xFF, (sender >> 16) & 0xFF, 0,
              int(name.size())}) +
           name + Bytes(time) + text;
  }
  // Turns a game path with backslashes into a real path under the root folder that sound_
  // provides.
  fs::path Real(std::string name) const {
    for (char& c : name)
      if (c == '\\') c = '/';
    return fs::path(sound_.Root()) / name;
  }

  fixtures::GainSoundCapture sound_{"sound/wav0155.wav"};
  // Held in optionals so that SetUp and TearDown decide when the session and the windows are built
  // and destroyed.
  std::optional<nettest::NetSession> net_;
  TPlayer me_;
  TMailSaveBoxForm log_;
  std::optional<TFurMailBoxForm> compose_;
  std::optional<TReadFurMailBoxForm> read_;
  std::vector<int32_t> opened_;
  Shown shown_;
  // Declared after shown_, which its callback fills, so it is destroyed first.
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& t, int32_t ms) { shown_.emplace_back(t, ms); }};
};

TEST_F(HouseMailTest, SendingRefusesInOrder) {
  struct Case {
    std::string to, text, refusal;
  };
  // Each case shows its place in the order: with both fields empty the missing recipient is
  // reported, not the missing text. The blanks around "GMCenter" do not get it past the check.
  const Case cases[] = {
      {"", "", "No target player"},
      {"bob", "hi", "Can't send self"},
      {"Ann", "", "Enter content"},
      {"  GMCenter ", "hi", "Can't be sent to GM"},
  };
  for (const Case& c : cases) {
    shown_.clear();
    Write(c.to, c.text);
    // The window has to be open beforehand, or the check that a refusal keeps it would mean
    // nothing.
    compose_->Show();
    compose_->Send();
    EXPECT_EQ(shown_, (Shown{{c.refusal, 1200}})) << c.to;
    EXPECT_TRUE(compose_->Visible) << "a refusal keeps the window";
  }
  EXPECT_TRUE(net_->Sent().empty());

  // Only the typed name is upper-cased: a name stored in mixed case passes.
  me_.Name = "Bob";
  Write("Bob", "hi");
  compose_->Send();
  // The check on the game master's name minds the case: "gmcenter" goes out although "  GMCenter "
  // was refused.
  Write("gmcenter", "yo");
  compose_->Send();
  EXPECT_EQ(net_->Sent().size(), 2u);
}

TEST_F(HouseMailTest, ALetterGoesAs14Slash6AndAfterAReplyAs14Slash7) {
  Write("Ann", "hello");
  compose_->Show();
  compose_->Send();
  EXPECT_FALSE(compose_->Visible);
  // The sent text is kept apart from the cleared memo.
  EXPECT_EQ(compose_->LastSent, "hello");
  EXPECT_TRUE(compose_->Memo->Text.empty());
  // The sender's id is four bytes, lowest first: 900 is 3 * 256 + 132, so it travels as 132, 3, 0,
  // 0. The length byte 3 belongs to "Ann", and the text follows without one.
  EXPECT_EQ(net_->Sent(), (Bodies{B({14, 6, kMe & 0xFF, kMe >> 8, 0, 0, 3}) + "Ann" + "hello"}));

  // The reply fills the sender and switches the kind for good.
  MailBox().AddMessage(55, "Cy", "a letter", kDay, 0);
  read_->Position = 1;
  read_->ShowMessage({55, "Cy", "a letter", kDay});
  read_->Reply();
  EXPECT_EQ(compose_->Recipient->Text, "Cy");
  EXPECT_TRUE(compose_->Visible);
  net_->ClearSent();
  compose_->Memo->Reflow("back", 0);
  compose_->Send();
  // This letter is typed afresh and answers nobody, yet it still leaves as 14/7.
  Write("Ann", "again");
  compose_->Send();
  EXPECT_EQ(net_->Sent(), (Bodies{B({14, 7, kMe & 0xFF, kMe >> 8, 0, 0, 2}) + "Cy" + "back",
                                  B({14, 7, kMe & 0xFF, kMe >> 8, 0, 0, 3}) + "Ann" + "again"}));
}

TEST_F(HouseMailTest, TheServerAnswersTheLetter) {
  Write("Ann", "lost words");
  compose_->Send();
  Receive(B({14, 16, 1, 1}));
  // The restored text has a carriage return in front, so it is not byte for byte what was typed.
  EXPECT_EQ(compose_->Memo->Text, "\rlost words") << "the letter comes back to resend";
  compose_->AtMailbox = 1;
  Receive(B({14, 16, 1, 2}));
  EXPECT_EQ(compose_->AtMailbox, 0);
  Receive(B({14, 16, 1, 3}));
  Receive(B({14, 16, 1, 4}));
  // Four answers leave two notices. Answer 1 also restores the letter, and answer 2 clears
  // AtMailbox.
  EXPECT_EQ(shown_, (Shown{{"No player", 1200}, {"Need mailbox to send", 1200}}));
  // A body that ends before the answer number raises an error instead of being read as some
  // default.
  EXPECT_THROW(Receive(B({14, 16, 1})), net::RangeError);

  // The consent opens the compose window at the mailbox.
  compose_->Hide();
  Receive(B({14, 16, 3}));
  EXPECT_TRUE(compose_->Visible);
  EXPECT_EQ(compose_->AtMailbox, 1);
}

TEST_F(HouseMailTest, AReceivedLetterIsStoredAsAHouseLetter) {
  Receive(Letter(4242, "Eve", kDay + 0.5, "come by"));
  Receive(Letter(101, "GM", kDay, "notice"));
  // The records are dereferenced below, so a wrong count has to end the test here.
  ASSERT_EQ(MailBox().MessageCount(), 2);
  // The box puts the later time first: Eve's letter is half a unit newer than the other, so it
  // holds position 1.
  const TMailLogRecord* eve = MailBox().At(1);
  EXPECT_EQ(eve->Kind, 0);
  EXPECT_EQ(eve->SenderId, 4242);
  EXPECT_EQ(eve->SenderName, "Eve");
  EXPECT_EQ(eve->Text, "come by");
  EXPECT_EQ(eve->Time, kDay + 0.5);
  EXPECT_EQ(MailBox().At(2)->SenderId, 100) << "sender 101 is stored as 100";
  EXPECT_EQ(sound_.Played(), 2);
  // A name longer than the body stops the read and stores nothing.
  EXPECT_THROW(Receive(B({14, 16, 2, 1, 0, 0, 0, 40}) + "short"), net::RangeError);
  // The length byte claims 40 characters where 5 follow, and the count shows that no partial
  // letter was stored.
  EXPECT_EQ(MailBox().MessageCount(), 2);
}

TEST_F(HouseMailTest, TheReadWindowShowsInvitationsAndDates) {
  // The marker at the start of the text sets the flag and is cut from what the memo shows, so a
  // letter that is just the marker shows an empty memo.
  read_->ShowMessage({7, "Eve", "^inviation^", kDay});
  EXPECT_EQ(read_->Invitation, 1);
  EXPECT_TRUE(read_->Memo->Text.empty());
  read_->ShowMessage({7, "Eve", "^inviation^party", kDay});
  EXPECT_EQ(read_->Memo->Text, "party");
  read_->ShowMessage({7, "Eve", "plain", kDay});
  // The flag is set anew for each letter, so a plain one after an invitation clears it.
  EXPECT_EQ(read_->Invitation, 0);
  std::string date;
  // The expected date comes from the same formatter, so the test does not depend on the format.
  FormatMailTime(kDay, date);
  EXPECT_EQ(read_->DateText, date);
  EXPECT_EQ(read_->ShownName, "Eve");
}

TEST_F(HouseMailTest, DeletingOpensTheNextLetterOrNone) {
  MailBox().AddMessage(1, "A", "only", kDay, 0);
  log_.OpenMessage(1);
  ASSERT_TRUE(read_->Visible);
  read_->DeleteMessage();
  EXPECT_FALSE(read_->Visible);
  EXPECT_EQ(MailBox().MessageCount(), 0);
  // The single entry is the first opening: with the box empty, deleting opens nothing more.
  EXPECT_EQ(opened_, std::vector<int32_t>{1});

  for (int i = 1; i <= 3; ++i)
    MailBox().AddMessage(i, "A", "letter " + std::to_string(i), kDay + i, 0);
  opened_.clear();
  // Position 3 is the last of three, so there is a previous letter but no next one.
  log_.OpenMessage(3);
  EXPECT_FALSE(read_->NextButton->Visible);
  EXPECT_TRUE(read_->PrevButton->Visible);
  // Two letters remain and position 3 no longer exists, so the window moves to position 2.
  read_->DeleteMessage();
  EXPECT_EQ(opened_, (std::vector<int32_t>{3, 2})) << "the new last letter";
  read_->PreviousMessage();
  EXPECT_EQ(opened_.back(), 1);
  EXPECT_FALSE(read_->PrevButton->Visible);
  read_->NextMessage();
  EXPECT_EQ(opened_.back(), 2);
}

TEST_F(HouseMailTest, WorldEntryResetsBothWindowsAndImportsTheOldLogOnce) {
  const std::string house = OldLogFolderName(3, 7, kMe);
  fs::create_directories(Real(house));
  std::ofstream(Real(house) / "UnReadMsg.dat", std::ios::binary)
      << fixtures::OldHouseLogRecord(8, "Eve", "a house letter", kDay);
  // The folder and file were made behind the platform layer's back, so its remembered directory
  // listing has to be dropped before the import looks for them.
  platform::ForgetDirectoryCache();
  compose_->AtMailbox = 1;
  Write("Ann", "draft");
  read_->AtMailbox = 1;
  Steps entry, mailEntry;
  RegisterHouseMailEntry(entry);
  RegisterMailBoxEntry(mailEntry);
  // The box's own steps run first, so the letter found later can only have come from FurMailLoad.
  // A step that was not registered fails the test, because at() throws on an unknown key.
  mailEntry.steps.at("MailSaveBoxReset")();
  mailEntry.steps.at("MailSaveBoxLog")();
  EXPECT_EQ(MailBox().MessageCount(), 0) << "the box's own step imports nothing";
  for (const char* step : {"FurMailBox", "ReadFurMailBox", "FurMailLoad"})
    entry.steps.at(step)();
  EXPECT_EQ(compose_->AtMailbox, 0);
  EXPECT_TRUE(compose_->Memo->Text.empty());
  EXPECT_TRUE(compose_->Recipient->Text.empty());
  EXPECT_EQ(read_->AtMailbox, 0);
  ASSERT_EQ(MailBox().MessageCount(), 1);
  EXPECT_EQ(MailBox().At(1)->Kind, 0);
  EXPECT_EQ(MailBox().At(1)->SenderName, "Eve");
  // The import removes the old folder, so running the step again finds nothing and the letter is
  // not doubled.
  EXPECT_FALSE(fs::exists(Real(house)));
  entry.steps.at("FurMailLoad")();
  EXPECT_EQ(MailBox().MessageCount(), 1);
}

TEST_F(HouseMailTest, ADeletedCharacterLosesItsOldMailboxLog) {
  // Slot 2 stands for the character id raised by 4,500,000, so the call below with kMe and 2 has
  // to reach the folder of 4,500,900.
  const std::string second = OldLogFolderName(3, 7, kMe + 4'500'000);
  fs::create_directories(Real(second));
  std::ofstream(Real(second) / "a.dat", std::ios::binary) << "x";
  std::ofstream(Real(second) / "keep.txt", std::ios::binary) << "y";
  platform::ForgetDirectoryCache();
  // The flag serves as a tell-tale: it stays 1 when the call returns without acting and drops to 0
  // when the slot is accepted.
  read_->AtMailbox = 1;
  TReadFurMailBoxForm::ListLogFiles(kMe, 3);
  EXPECT_EQ(read_->AtMailbox, 1) << "slot 3 does nothing";
  TReadFurMailBoxForm::ListLogFiles(kMe, 2);
  EXPECT_EQ(read_->AtMailbox, 0);
  EXPECT_FALSE(fs::exists(Real(second) / "a.dat"));
  EXPECT_TRUE(fs::exists(Real(second) / "keep.txt")) << "only .dat files go";
}

TEST_F(HouseMailTest, AnsweringAPartnerCompanionGetsOneAnswerAndNoLetterGoesOut) {
  const uint16_t npc = CompanionIdOfIndex(1);
  const std::string companion = TFNpc::CompanionNameOfId(npc);
  // An empty name would let the comparisons of names below pass without proving anything.
  ASSERT_FALSE(companion.empty());
  // The pet with the companion's id is what makes her a partner. Its name "Pal" differs from her
  // own name, so the test can tell which of the two is used where.
  me_.Pets[3] = std::make_unique<TFollowNpc>(-1, 3);
  me_.Pets[3]->CharId = npc;
  me_.Pets[3]->Name = "Pal";
  // A companion's letters carry her id on top of kCompanionBase.
  const int32_t sender = TReadFurMailBoxForm::kCompanionBase + npc;
  read_->ShowMessage({sender, "Pal", "write to me", kDay});
  EXPECT_EQ(read_->SenderName, companion) << "a companion's letter shows her own name";
  read_->Reply();
  EXPECT_EQ(compose_->Recipient->Text, companion);
  // Reply arms one answer. The next Send uses it up, which is why the letter after that is dropped
  // with its text still in the memo.
  EXPECT_EQ(compose_->AutoReply, 1);

  compose_->Memo->Reflow("dear friend", 0);
  compose_->Send();
  ASSERT_EQ(MailBox().MessageCount(), 1);
  EXPECT_EQ(MailBox().At(1)->SenderId, sender);
  // The answer is stored under the partner's given name, although the recipient field showed the
  // companion's own.
  EXPECT_EQ(MailBox().At(1)->SenderName, "Pal");
  EXPECT_EQ(MailBox().At(1)->Kind, 0);
  EXPECT_EQ(compose_->LastSent, "dear friend");
  // Without a new reply the next letter to her is dropped.
  compose_->Memo->Reflow("again", 0);
  compose_->Send();
  EXPECT_EQ(MailBox().MessageCount(), 1);
  EXPECT_EQ(compose_->Memo->Text, "again");
  EXPECT_TRUE(net_->Sent().empty()) << "a companion's letter never reaches the server";

  // The answer is the one the program's random source picks: 3 is ":)".
  platform::ScriptedRng pick{{3}};
  platform::SetRng(&pick);
  // Letters stored in the same instant are one letter.
  net_->Clock.Advance(60'000);
  read_->Reply();
  compose_->Memo->Reflow("once more", 0);
  compose_->Send();
  // The source is a local object, so it is unhooked before the ASSERT below, which could leave the
  // test early.
  platform::SetRng(nullptr);
  ASSERT_EQ(MailBox().MessageCount(), 2);
  EXPECT_EQ(MailBox().At(1)->Text, ":)") << "the newest letter comes first";

  // A companion who is no partner never answers.
  me_.Pets[3].reset();
  read_->ShowMessage({sender, "Pal", "write to me", kDay});
  read_->Reply();
  compose_->Send();
  EXPECT_EQ(MailBox().MessageCount(), 2);
}

// A game master's mute (the friend mail window's flag) keeps a letter in:
// "Muted", nothing sent; the letter counts as written.
TEST_F(HouseMailTest, AMutedPlayersLetterStaysIn) {
  TFq_SendMailForm friendMail;
  // Points the global at a local window. It is cleared again before the test ends, and no ASSERT
  // comes between.
  SendMailForm = &friendMail;
  friendMail.MuteFlag = true;
  Write("Ann", "hello");
  compose_->Send();
  EXPECT_EQ(shown_, (Shown{{"Muted", 2000}}));
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(compose_->LastSent, "hello");
  // With the flag down the same letter goes out, so nothing but the flag had held it.
  friendMail.MuteFlag = false;
  Write("Ann", "hello");
  compose_->Send();
  SendMailForm = nullptr;
  EXPECT_EQ(net_->Sent().size(), 1u);
}

TEST_F(HouseMailTest, TheNameListBesideTheWindowFillsTheRecipient) {
  fixtures::FriendTableFill<std::string> friends;
  friends = std::vector<std::string>{"Eve", "Cat"};
  compose_->Show();
  compose_->ToggleNameList();
  ASSERT_TRUE(compose_->NamePanel->Visible);
  EXPECT_EQ(compose_->NamePanel->List->Lines, (std::vector<std::string>{"Eve", "Cat"}));
  // Picks count from 0, so 1 is "Cat". The pick also closes the panel.
  compose_->NamePanel->OnPick(1);
  EXPECT_EQ(compose_->Recipient->Text, "Cat");
  EXPECT_FALSE(compose_->NamePanel->Visible);
  // Beside the window while it fits on the screen, else on its left.
  compose_->Paint();
  // Left is measured from the compose window, so Width puts the panel against its right edge. With
  // the window at 600 there is no room there, and the negative offset puts it on the left.
  EXPECT_EQ(compose_->NamePanel->Left, compose_->Width);
  compose_->Left = 600;
  compose_->Paint();
  EXPECT_EQ(compose_->NamePanel->Left, -TNameListPanel::kWidth);
  // The mailbox's list is shorter than the express window's: rows 70..234,
  // under the title picture.
  const TFq_SelectText& list = *compose_->NamePanel->List;
  EXPECT_EQ(std::pair(list.Top, list.Top + list.Height), std::pair(70, 234));
  EXPECT_EQ(compose_->NamePanel->TitlePicture, "Form_NameList");
}

// A companion's letter and the answer to her show her figure where the
// mailbox's icon stands otherwise, in her partner's facing when she is one.
TEST_F(HouseMailTest, ACompanionStandsBesideHerLetterAndItsAnswer) {
  CreateScratchHuman();
  ASSERT_TRUE(ScratchHuman);
  const uint16_t npc = CompanionIdOfIndex(2);
  const int32_t sender = TReadFurMailBoxForm::kCompanionBase + npc;
  me_.Pets[4] = std::make_unique<TFollowNpc>(-1, 4);
  me_.Pets[4]->CharId = npc;
  me_.Pets[4]->FacingDir = 5;
  read_->Left = 30;
  read_->Top = 40;
  read_->ShowMessage({sender, "Pal", "hello", kDay});
  // Zero marks the figure as untouched, so any other value after Paint shows that the window
  // placed it.
  ScratchHuman->ScreenX = 0;
  read_->Paint();
  // The figure stands 185 right of and 241 below the window's corner, here at (215, 281).
  EXPECT_EQ(ScratchHuman->ScreenX, 30 + 185);
  EXPECT_EQ(ScratchHuman->ScreenY, 40 + 241);
  EXPECT_EQ(ScratchHuman->TargetId, -2);
  EXPECT_EQ(ScratchHuman->FacingDir, 5) << "the partner's facing";
  // Without the partner the figure is still drawn but faces direction 0, so the 5 had come from
  // the pet.
  me_.Pets[4].reset();
  read_->Paint();
  EXPECT_EQ(ScratchHuman->FacingDir, 0);

  // A player's letter leaves the figure alone.
  ScratchHuman->ScreenX = 0;
  read_->ShowMessage({55, "Cy", "hello", kDay});
  read_->Paint();
  EXPECT_EQ(ScratchHuman->ScreenX, 0);

  // The compose window: only while the answer to her goes out.
  compose_->Left = 104;
  compose_->Top = 120;
  // A companion's name in the recipient field is not enough to show her. AutoReply has to be
  // pending too.
  Write(TFNpc::CompanionNameOfId(npc), "dear");
  compose_->Paint();
  EXPECT_EQ(ScratchHuman->ScreenX, 0) << "no answer pending";
  compose_->AutoReply = 1;
  compose_->Paint();
  // The same offsets apply in this window: 104 + 185 = 289 and 120 + 241 = 361.
  EXPECT_EQ(ScratchHuman->ScreenX, 104 + 185);
  EXPECT_EQ(ScratchHuman->ScreenY, 120 + 241);
}

TEST_F(HouseMailTest, TheCompanionsEyesCloseForFiftyMsAfterEachInterval) {
  TMailFigureBlink blink;
  blink.Step(5999);
  EXPECT_FALSE(blink.Closed);
  // The first interval is exactly 6000. Closing the eyes then draws a new length from 6000 to
  // 7999.
  blink.Step(6000);
  EXPECT_TRUE(blink.Closed);
  EXPECT_GE(blink.Interval, 6000);
  EXPECT_LE(blink.Interval, 7999);
  blink.Step(6049);
  EXPECT_TRUE(blink.Closed);
  blink.Step(6050);
  EXPECT_FALSE(blink.Closed);
  // The next interval runs from the moment the eyes closed, not from when they opened at 6050: a
  // length of 6500 would close them at 12500.
  const uint32_t next = 6000 + uint32_t(blink.Interval);
  blink.Step(next - 1);
  EXPECT_FALSE(blink.Closed);
  blink.Step(next);
  EXPECT_TRUE(blink.Closed);

  // A window shown starts a fresh interval, its eyes open.
  blink.Restart(100'000);
  EXPECT_FALSE(blink.Closed);
  EXPECT_GE(blink.Interval, 6000);
  EXPECT_LE(blink.Interval, 7999);
  // The new length is not known here, but it is at least 6000, so the eyes must still be open one
  // step short of that.
  blink.Step(100'000 + 5999);
  EXPECT_FALSE(blink.Closed);
}

// Shown again while it shows, the read window hides first (to open on top),
// and its hide hands its place to the log.
TEST_F(HouseMailTest, TheReadWindowShownAgainHidesFirst) {
  read_->Show();
  // The window is moved after the first Show, so the position found in the log can only come from
  // the hide inside the second.
  read_->Left = 150;
  read_->Top = 160;
  read_->Show();
  EXPECT_TRUE(read_->Visible);
  EXPECT_EQ(log_.MailFormsLeft, 150);
  EXPECT_EQ(log_.MailFormsTop, 160);
}

}  // namespace
