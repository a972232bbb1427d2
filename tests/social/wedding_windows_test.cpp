// The wedding's windows: the invitation list's tabs, ticks and mails, the
// couple list and the cash gift, and the spouse panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/social/couple_list.h"
#include "features/social/friend_list.h"
#include "features/social/mail_windows.h"
#include "features/social/social_form_links.h"
#include "features/social/wedding_friend_list.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/social/marriage_card_fixture.h"

namespace wedding_windows_test {
namespace {

using Lines = std::vector<std::string>;

// The guild links read guild_ at each call, so a test can change the guild after the window has
// opened and the window meets the change at its next question.
class WeddingTest : public MarriageCardTest {
 protected:
  void SetUp() override {
    MarriageCardTest::SetUp();
    ClearFriendTable();
    // An empty guild_ means no guild, which is how a test that never calls Guild starts.
    SocialFormLinks().InGuild = [this] { return !guild_.empty(); };
    MarriageCardLinks().GuildMembers = [this] { return guild_; };
    MarriageCardLinks().IsGuildMember = [this](uint32_t id) {
      for (const auto& m : guild_)
        if (m.first == id) return true;
      return false;
    };
    list_ = std::make_unique<TFq_WeddingFriendList>();
  }
  void TearDown() override {
    // The window goes first, while the links it may call are still set. The links capture this
    // fixture, so they must be cleared before it is gone.
    list_.reset();
    SocialFormLinks() = {};
    MailOutbox() = {};
    ClearFriendTable();
    MarriageCardTest::TearDown();
  }
  void Friends(int n) {
    // Friends start at slot 1, with ids from 1001.
    for (int i = 1; i <= n; ++i) {
      FriendTable[size_t(i)].Id = uint32_t(1000 + i);
      FriendTable[size_t(i)].Name = "F" + std::to_string(i);
    }
    FriendCount = n;
  }
  void Guild(int n) {
    // n counts the player but not the blank entry, which the window has to pass over. Guild(3)
    // holds the player, a blank, G1 with id 2001 and G2 with id 2002.
    guild_ = {{kMe, "Me"}, {0, ""}};
    for (int i = 1; i < n; ++i)
      guild_.emplace_back(uint32_t(2000 + i), "G" + std::to_string(i));
  }
  void Write(const std::string& text) { list_->InvitationText->Text = text; }
  Lines SentHex() const {
    Lines sent;
    for (const std::string& b : Sent())
      sent.push_back(Hex(b));
    return sent;
  }
  // The request codes sent, "major/minor:recipient".
  Lines Mails() const {
    Lines mails;
    for (const std::string& b : Sent()) {
      // The recipient starts at byte 3, lowest byte first. Three bytes are enough for the small
      // ids used here, and each body queued must have at least six bytes.
      const uint32_t id = uint8_t(b[3]) | uint8_t(b[4]) << 8 | uint8_t(b[5]) << 16;
      mails.push_back(std::to_string(uint8_t(b[0])) + "/" + std::to_string(uint8_t(b[1])) + ":" +
                      std::to_string(id));
    }
    return mails;
  }

  std::vector<std::pair<uint32_t, std::string>> guild_;
  std::unique_ptr<TFq_WeddingFriendList> list_;
};

TEST_F(WeddingTest, TheGuildTabShowsOnlyInAGuildOfMoreThanTwo) {
  Friends(2);
  list_->Show();
  EXPECT_FALSE(list_->TabButtons[0]->Visible);
  EXPECT_EQ(list_->CurrentTab, TFq_WeddingFriendList::kFriendsTab);
  // Without the guild tab the friends tab moves into its place at 12; with it, it stands at 67.
  EXPECT_EQ(list_->TabButtons[1]->Left, 12);
  EXPECT_EQ(list_->NameList->Count(), 2);
  list_->Hide();

  Guild(2);  // the player and one other
  list_->Show();
  EXPECT_TRUE(list_->TabButtons[0]->Visible);
  EXPECT_EQ(list_->TabButtons[1]->Left, 67);
  EXPECT_EQ(list_->CurrentTab, TFq_WeddingFriendList::kGuildTab);
  // With two members the tab is shown and chosen, but G1 is not listed. Names appear from three
  // members on.
  EXPECT_EQ(list_->NameList->Count(), 0);
  list_->Hide();

  Guild(3);
  list_->Show();
  EXPECT_EQ(list_->Names[0], (Lines{"G1", "G2"}));
  // Names start out ticked, and the player is not among them.
  EXPECT_EQ(list_->Checks[0], (std::vector<bool>{true, true}));
  EXPECT_TRUE(list_->CheckButtons[1]->Visible);
  EXPECT_FALSE(list_->CheckButtons[2]->Visible);
}

TEST_F(WeddingTest, ALineAndItsCheckButtonToggleTheSameNameWhileScrolled) {
  Friends(20);
  list_->Show();
  list_->NameList->SetTopIndex(3);
  // The buttons stay in place while the lines move, so their pictures have to be set again for the
  // lines now beside them.
  list_->RefreshChecks();
  // Row 1 is line 4, by its button or by the line.
  list_->CheckButtons[1]->OnLeftUpTag(1);
  EXPECT_FALSE(list_->Checks[1][4]);
  EXPECT_EQ(list_->CheckButtons[1]->PictureName, "btn_UnCheck_1");
  list_->NameList->OnItemClick(4);
  EXPECT_TRUE(list_->Checks[1][4]);
  EXPECT_EQ(list_->CheckButtons[1]->PictureName, "btn_Check");
  EXPECT_EQ(std::count(list_->Checks[1].begin(), list_->Checks[1].end(), true), 20);
}

TEST_F(WeddingTest, OkMailsEveryTickedGuildMemberAndFriendWhateverTheTab) {
  // Puts in the builders for the mail requests, whose bodies are checked below.
  RegisterMailWindowMessages(net_.Connect.Handlers, net_.Connect.Builders);
  Friends(3);
  Guild(3);
  list_->Show();
  list_->SelectTab(TFq_WeddingFriendList::kFriendsTab);
  list_->ToggleCheck(1);  // F2 unticked
  // An empty text does nothing and keeps the window.
  list_->SendInvitations();
  EXPECT_TRUE(list_->Visible);
  EXPECT_TRUE(Sent().empty());

  // G2 left the guild, F3 is no friend any more.
  guild_.pop_back();
  FriendTable[3].Id = 0;
  FriendCount = 2;
  Write("Come!");
  list_->SendInvitations();
  EXPECT_FALSE(list_->Visible);
  // Guild members come first, by 39/4, then friends by 14/1. Of the five names listed, F2 was
  // unticked and G2 and F3 are gone.
  EXPECT_EQ(Mails(), (Lines{"39/4:2001", "14/1:1001"}));
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[0].substr(7), "^inviation^Come!");
  EXPECT_EQ(eventsEnded_, 1);
  EXPECT_TRUE(list_->Checks[1].empty());
}

TEST_F(WeddingTest, NamedPlayersAreAddedOnceAndTheirInvitationIsBuilt) {
  Known(31, "Ann");
  Known(32, "Bob");
  Friends(1);
  list_->Show();
  list_->SelectTab(TFq_WeddingFriendList::kNamedTab);
  EXPECT_TRUE(list_->NameEditor->Visible);
  // Nobody is not a known player, and the second Ann is already listed. Each gives one of the two
  // texts and adds no line.
  for (const char* name : {"Ann", "Nobody", "Bob", "Ann"}) {
    list_->NameEditor->Text = name;
    list_->AddNamedPlayer();
  }
  EXPECT_EQ(shown_, (Lines{"Not found or offline 2000", "Player on diff list 2000"}));
  EXPECT_EQ(list_->Names[2], (Lines{"Ann", "Bob"}));
  EXPECT_EQ(list_->Checks[2], (std::vector<bool>{true, true}));
  list_->ToggleCheck(0);
  Write("Hi");
  list_->SendInvitations();
  // The count of named players, the ticked ids, the text.
  EXPECT_EQ(Hex(list_->NamedRequest), "02 00 00 00 20 00 00 00 48 69");
  // No proposal goes out in its place.
  for (const std::string& body : Sent())
    EXPECT_FALSE(body.size() >= 2 && uint8_t(body[0]) == 45 && uint8_t(body[1]) == 1);
}

class CoupleTest : public MarriageCardTest {
 protected:
  void SetUp() override {
    MarriageCardTest::SetUp();
    couples_ = std::make_unique<TFq_CoupleList>();
    gift_ = std::make_unique<TFq_CashGiftForm>();
    CashGiftForm = gift_.get();
  }
  void TearDown() override {
    // The global is cleared before the form it points to is freed.
    CashGiftForm = nullptr;
    gift_.reset();
    couples_.reset();
    MarriageCardTest::TearDown();
  }
  std::unique_ptr<TFq_CoupleList> couples_;
  std::unique_ptr<TFq_CashGiftForm> gift_;
};

TEST_F(CoupleTest, TheListRefreshesEmptyAndALineOpensTheGiftForItsCouple) {
  couples_->AddCouple("A & B", 41, 42);
  couples_->Show();
  // Showing the list drops the couple added before and asks for a new list with 45/4, hex 2D 04.
  // The click that follows meets an empty list and must open nothing.
  EXPECT_EQ(couples_->NameList->Count(), 0);
  EXPECT_EQ(Hex(Sent().at(0)), "2D 04");
  couples_->LineClick(0);
  EXPECT_FALSE(gift_->Visible);

  Known(41, "Groom");
  couples_->AddCouple("Groom & Bride", 41, 42);
  couples_->LineClick(0);
  // Only the groom is known at this point, and the gift needs both of the couple.
  EXPECT_EQ(shown_, Lines{"Player offline 2000"});
  EXPECT_FALSE(gift_->Visible);
  Known(42, "Bride");
  couples_->LineClick(0);
  EXPECT_TRUE(gift_->Visible);
  EXPECT_EQ(gift_->Amounts[0]->Text, "0");
  EXPECT_EQ(gift_->BrideName, "Bride");
  couples_->Hide();
  EXPECT_EQ(eventsEnded_, 1);
}

TEST_F(CoupleTest, TheGiftGoesToEachReceiverWithAnAmountAndABadAmountSendsNothing) {
  Known(41, "Groom");
  Known(42, "Bride");
  struct Case {
    const char* Groom;
    const char* Bride;
    bool Closed;
    // Body is the last gift built: the receiver's id, then the amount, each four bytes with the
    // lowest first. 2A is 42, the bride, and F4 01 is 500. With 7 and 9 two requests go out, and
    // the bride's 9 is the one left.
    Lines Sent;
    const char* Body;
  } const cases[] = {
      {"0", "500", true, {"2D 02"}, "2A 00 00 00 F4 01 00 00"},
      {"", "", true, {}, ""},
      {"7", "9", true, {"2D 02", "2D 02"}, "2A 00 00 00 09 00 00 00"},
      {"12345678901234567890", "5", false, {}, ""},
      {"5", "2147483648", false, {}, ""},
      {"2147483647", "0", true, {"2D 02"}, "29 00 00 00 FF FF FF 7F"},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    // Cleared for each case, or a refused one would still show the body of the case before.
    gift_->GiftBody.clear();
    gift_->Open(41, 42);
    gift_->Amounts[0]->Text = c.Groom;
    gift_->Amounts[1]->Text = c.Bride;
    gift_->OkClick();
    EXPECT_EQ(!gift_->Visible, c.Closed) << c.Groom << "/" << c.Bride;
    Lines sent;
    for (const std::string& b : Sent())
      sent.push_back(Hex(b));
    EXPECT_EQ(sent, c.Sent) << c.Groom << "/" << c.Bride;
    EXPECT_EQ(Hex(gift_->GiftBody), c.Body) << c.Groom << "/" << c.Bride;
  }
  // A receiver gone between the opening and OK.
  shown_.clear();
  gift_->Open(41, 42);
  // Removed after Open, so it is OkClick that has to notice. The text still names the bride, from
  // the name taken when the form opened.
  worldList_.RemoveWorldPlayer(42);
  gift_->Amounts[1]->Text = "5";
  gift_->OkClick();
  EXPECT_EQ(shown_, Lines{"Bride went offline 2000"});
}

}  // namespace
}  // namespace wedding_windows_test
