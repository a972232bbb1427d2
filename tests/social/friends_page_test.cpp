// The Friends page on a host window: its pages of five entries, the states,
// the ticks and the questions of removing, the mail icon, and a picture of
// the page.
#include "features/social/friends_page.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "features/social/personal_profile.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_friends_page.h"
#include "fixtures/sample_screens.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "player/player.h"
#include "tests/social/friend_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace friends_page_test {
namespace {

using Lines = std::vector<std::string>;

std::string RemoveBody(uint32_t id) {
  return fixtures::FromHex("0E 04") + std::string{char(id & 255), char(id >> 8 & 255), 0, 0};
}

class FriendsPageTest : public FriendTest {
 protected:
  void SetUp() override {
    FriendTest::SetUp();
    host_.SetPicture("", 100, 20, 340, 510, false, 0, 0, 0, 0);
    MailBox().Reset();
    MailSaveBoxForm = &log_;
    FriendMailForm = &reader_;
    SendMailForm = &compose_;
  }
  void TearDown() override {
    MailSaveBoxForm = nullptr;
    FriendMailForm = nullptr;
    SendMailForm = nullptr;
    MailBox().Reset();
    FriendTest::TearDown();
  }
  int ShownRows() const {
    int n = 0;
    for (int k = 1; k <= 5; ++k)
      n += page_.Rows[size_t(k)].Shown;
    return n;
  }

  TFq_FixedForm host_;
  TSocialFriendsPage page_{host_};
  TMailSaveBoxForm log_;
  TFq_ReadMailForm reader_;
  TFq_SendMailForm compose_;
};

TEST_F(FriendsPageTest, EntriesShowFiveAPageWithTheGameMastersFirst) {
  struct Case {
    int Friends;
    int Pages;
    int FirstPageRows;
  };
  for (const Case c : {Case{0, 1, 1}, Case{4, 1, 5}, Case{5, 2, 5}}) {
    HaveFriends(c.Friends);
    page_.Open();
    EXPECT_EQ(page_.FriendPageCount, c.Pages) << c.Friends;
    EXPECT_EQ(ShownRows(), c.FirstPageRows) << c.Friends;
    EXPECT_FALSE(page_.Rows[1].Tick->Visible) << "the GM entry has no tick box";
    EXPECT_EQ(page_.Rows[1].Figure->Name, "GM\xA4\xA4\xA4\xDF");
  }
  page_.NextFriendPage();
  EXPECT_EQ(page_.FriendPage, 2);
  EXPECT_EQ(ShownRows(), 1);
  EXPECT_EQ(page_.Rows[1].Figure->Name, "F5");
  page_.NextFriendPage();
  EXPECT_EQ(page_.FriendPage, 2) << "no page beyond the last";
  // Removing friends leaves the page beyond the count: it shows no row.
  Receive(fixtures::FriendRemovedBody(1005));
  page_.Paint();
  EXPECT_EQ(page_.FriendPage, 2);
  EXPECT_EQ(ShownRows(), 0);
}

// The GM centre is online while a world player 100 or 101 is; friends by
// their world entry.
TEST_F(FriendsPageTest, StatesComeFromTheWorldListWithTheGameMastersIds) {
  HaveFriends(2);
  Known(101, "Centre", 0);
  Known(1002, "F2", 1);
  page_.Open();
  EXPECT_EQ(page_.RowStates[1], 0);
  EXPECT_EQ(page_.RowStates[2], 3);
  EXPECT_EQ(page_.RowStates[3], 1);
  EXPECT_EQ(page_.Rows[1].State->PictureName, "Icon_online_1");
  EXPECT_EQ(page_.Rows[2].State->PictureName, "icon_offline_1");
  EXPECT_EQ(page_.Rows[3].State->PictureName, "Icon_Busy_1");
}

TEST_F(FriendsPageTest, OneTickAsksForItsFriendAndCancelSendsNothing) {
  HaveFriends(3);
  page_.Open();
  page_.ToggleFriendTick(3);
  page_.RemoveTickedFriends();
  EXPECT_EQ(question_.Text, "Remove friend? F2");
  EXPECT_EQ(page_.FriendTickedCount, 0);
  EXPECT_FALSE(page_.FriendRowTicked[3]);
  EXPECT_EQ(FriendTable[2].Ticked, 0);
  question_.CancelClick();
  EXPECT_TRUE(Sent().empty());

  page_.ToggleFriendTick(3);
  page_.RemoveTickedFriends();
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{RemoveBody(1002)}));
}

TEST_F(FriendsPageTest, TwoTicksAskOnceAndRemoveInEntryOrder) {
  HaveFriends(3);
  page_.Open();
  page_.ToggleFriendTick(4);
  page_.ToggleFriendTick(2);
  page_.RemoveTickedFriends();
  EXPECT_EQ(question_.Text, "Sure to remove friends?");
  EXPECT_TRUE(Sent().empty());
  question_.OkClick();
  EXPECT_EQ(Sent(), (Lines{RemoveBody(1001), RemoveBody(1003)}));
  EXPECT_EQ(page_.FriendTickedCount, 0);
  EXPECT_EQ(FriendTable[3].Ticked, 0);
}

TEST_F(FriendsPageTest, NothingTickedAsksToPickAFriend) {
  HaveFriends(1);
  page_.Open();
  page_.MailTickedFriends();
  page_.RemoveTickedFriends();
  EXPECT_EQ(shown_, (Lines{"Pick friend before sending 1200", "Pick friend before sending 1200"}));
  EXPECT_FALSE(compose_.Visible);
  page_.ToggleFriendTick(2);
  page_.MailTickedFriends();
  EXPECT_TRUE(compose_.Visible);
  EXPECT_EQ(compose_.RecipientKind, 2);
  EXPECT_FALSE(question_.Showing);
}

// The mail icon unticks its row; without a letter to read it opens the
// compose window to that friend.
TEST_F(FriendsPageTest, MailIconUnticksItsRowAndComposesWithoutALetter) {
  HaveFriends(2);
  page_.Open();
  // A letter of the first friend waits; the second has none.
  TMailLogRecord letter;
  letter.Kind = 1;
  letter.SenderId = 1001;
  letter.Text = "hello";
  letter.Time = 45000.5;
  ASSERT_TRUE(MailBox().StoreRecord(letter));
  page_.ToggleFriendTick(2);
  page_.ToggleFriendTick(3);
  page_.OpenFriendMail(2);
  EXPECT_TRUE(reader_.Visible);
  EXPECT_EQ(reader_.SenderId, 1001);
  EXPECT_FALSE(compose_.Visible);
  page_.OpenFriendMail(3);
  EXPECT_FALSE(reader_.Visible);
  ASSERT_TRUE(compose_.Visible);
  EXPECT_EQ(compose_.RecipientKind, 0);
  EXPECT_EQ(compose_.RecipientId, 1002u);
  EXPECT_EQ(page_.FriendTickedCount, 0);
  page_.OpenFriendMail(2);
  EXPECT_EQ(page_.FriendTickedCount, 0) << "an unticked row keeps the count";
}

// A letter comes with its sender's id only; the log names him as the world
// list does.
TEST_F(FriendsPageTest, ALetterIsStoredUnderTheWorldListsName) {
  Known(1001, "Ben");
  TMailLogRecord letter;
  letter.Kind = 1;
  letter.SenderId = 1001;
  letter.Text = "hello";
  letter.Time = 45000.5;
  ASSERT_TRUE(MailBox().StoreRecord(letter));
  ASSERT_NE(MailBox().At(1), nullptr);
  EXPECT_EQ(MailBox().At(1)->SenderName, "Ben");
}

// A double click whispers to the friend whose 60 x 60 portrait square it
// hits (row r at (20, 151 + 65 r)); offline friends, the game masters'
// entry and the gaps between the squares are left alone.
TEST_F(FriendsPageTest, DoubleClickWhispersToTheFriendOfTheSquareHit) {
  TFq_InputBar bar;
  InputBar = &bar;
  HaveFriends(3);
  Known(100, "Centre");
  Known(1001, "F1");
  Known(1002, "F2");
  page_.Open();
  ASSERT_EQ(page_.RowStates[4], 3);  // F3 is offline
  struct Case {
    const char* name;
    int32_t x, y;
    bool taken;
    uint32_t whispered;
  };
  const Case cases[] = {
      {"inside the first friend's square, low", 50, 270, true, 1001},
      {"right of every square", 200, 230, false, 0},
      {"the second friend's square, its corner", 20, 281, true, 1002},
      {"the second friend's square, its far corner", 79, 340, true, 1002},
      {"just right of a square", 80, 300, false, 0},
      {"the gap under the game masters' square", 50, 211, false, 0},
      {"the game masters' square", 50, 151, true, 0},
      {"an offline friend's square", 50, 360, true, 0},
      {"above the rows", 50, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.WhisperTarget = 0;
    EXPECT_EQ(page_.DblClick(c.x, c.y), c.taken);
    EXPECT_EQ(bar.WhisperTarget, c.whispered);
  }
  InputBar = nullptr;
}

// The page as the sample installation draws it.
class FriendsPageGoldenTest : public PicDbTest {};

TEST_F(FriendsPageGoldenTest, SampleInstallationPageMatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleFriendsPagePictures(dir_.Path());
  for (const char* name :
       {"icon_mail_1", "icon_mailGary_1", "Icon_online_1", "icon_offline_1", "btn_sendmail_3",
        "btn_delFriend_1", "btn_UnCheck_1", "btn_Check_1", "Btn_ArrowL_1", "Btn_ArrowR_1",
        "Icon_Element_0_1", "Icon_Element_2_1", "Icon_Defender_2", "Num_MainInfo"}) {
    std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty()) << name;
    PicDB->AddPicture(bytes, name, "", 0, true);
  }
  ClearFriendTable();
  WriteGmCentreEntry();
  FriendCount = 2;
  FriendTable[1].Id = 1001;
  FriendTable[1].Name = "Ann";
  FriendTable[1].Element = 2;
  FriendTable[1].Job = 8;
  FriendTable[2].Id = 1002;
  FriendTable[2].Name = "Bob";
  TFq_FixedForm host;
  host.SetPicture("", 0, 0, 340, 510, false, 0, 0, 0, 0);
  TSocialFriendsPage page(host);
  host.Show();
  page.Open();
  page.ToggleFriendTick(2);
  TFq_HInputDevice device;
  device.MouseX = -100;
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  page.Paint();
  host.PaintTree(device);
  std::vector<uint16_t> shot;
  for (int32_t y = 130; y < 510; ++y)
    for (int32_t x = 0; x < 340; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/friends_page.png", shot, 340, 380), "");
  ClearFriendTable();
}

// A filled row's mail button is drawn over its grey stand-in and takes the
// mouse; an empty row shows the stand-in.
TEST_F(FriendsPageGoldenTest, TheRowsMailButtonLiesOverItsGreyStandIn) {
  fixtures::WriteSampleFriendsPagePictures(dir_.Path());
  for (const char* name : {"icon_mail_1", "icon_mailGary_1"}) {
    std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty()) << name;
    PicDB->AddPicture(bytes, name, "", 0, true);
  }
  ClearFriendTable();
  WriteGmCentreEntry();
  FriendCount = 1;
  FriendTable[1].Id = 1001;
  FriendTable[1].Name = "Ann";
  TFq_FixedForm host;
  host.SetPicture("", 0, 0, 340, 510, false, 0, 0, 0, 0);
  TSocialFriendsPage page(host);
  host.Show();
  page.Open();
  TFq_HInputDevice device;
  constexpr uint16_t kYellow = 0xF6EF, kGrey = 0x8410;  // (240, 220, 120), (130, 130, 130)
  for (const auto& [row, button] : {std::pair{2, true}, {5, false}}) {
    SCOPED_TRACE(row);
    const TSocialFriendsPage::Row& r = page.Rows[size_t(row)];
    const TPoint at = r.MailGrey->AbsolutePos();
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    device.ClearStopObject();
    device.SetMousePos(at.X + 4, at.Y + 4);
    page.Paint();
    host.PaintTree(device);
    EXPECT_EQ(device.StopObject() == r.Mail, button);
    int32_t yellow = 0, grey = 0;
    for (int32_t y = at.Y; y < at.Y + 15; ++y)
      for (int32_t x = at.X; x < at.X + 20; ++x) {
        yellow += Fb(x, y) == kYellow;
        grey += Fb(x, y) == kGrey;
      }
    EXPECT_EQ(yellow > 0, button) << yellow;
    EXPECT_EQ(grey > 0, !button) << grey;
  }
  ClearFriendTable();
}

// The friends window with the sample installation's pictures.
class FriendsWindowPictureTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleFriendsPagePictures(dir_.Path());
    for (const char* name : {"form_Mail",    "form_Mailplus", "Btn_Close_s_1", "Btn_Close_1",
                             "Arrow_L2",     "Arrow_R2",      "btn_Mail",      "btn_DeleteFriend",
                             "icon_mail",    "online",        "offline",       "OnBusy",
                             "Away",         "Icon_LV",       "Icon_Heart",    "btn_Element1",
                             "btn_Element2", "Num_MainInfo",  "Btn_State0",    "Btn_FriendMail",
                             "Btn_ArmyMail", "Btn_ArmyMail1"}) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + name + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    ClearFriendTable();
    CreateWorldPlayers();
    WHumManage = &worldList_;
    LocalPlayer = &me_;
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    LocalPlayer = nullptr;
    WHumManage = nullptr;
    FreeWorldPlayers();
    ClearFriendTable();
    FriendListLinks() = {};
    OwnOnline() = {};
    PicDbTest::TearDown();
  }
  // A player in the world list; the window takes his level from there.
  void Online(uint32_t id, uint8_t level, uint8_t presence = 0) {
    auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Look[kLookLevel] = level;
    entry->Look[kLookBody] = 3;
    entry->Presence = presence;
  }
  // The window painted with the mouse at (X, Y), cut out of the frame.
  std::vector<uint16_t> Paint(TVu_FriendList& window, int32_t x = -100, int32_t y = -100) {
    TFq_HInputDevice device;
    device.MouseX = x;
    device.MouseY = y;
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    window.PaintTree(device);
    std::vector<uint16_t> shot;
    for (int32_t py = 0; py < window.Height; ++py)
      for (int32_t px = window.Left; px < window.Left + window.Width; ++px)
        shot.push_back(Fb(px, py));
    return shot;
  }
  TWHumManage worldList_;
  TPlayer me_;
};

// The friends window of its own as the sample installation draws it.
TEST_F(FriendsWindowPictureTest, SampleInstallationFriendsWindowMatchesGolden) {
  TVu_FriendList window;
  FriendCount = 2;
  FriendTable[1].Id = 1001;
  FriendTable[1].Name = "Ann";
  FriendTable[1].Element = 2;
  FriendTable[1].Level = 12;
  FriendTable[1].BodyType = 3;
  FriendTable[2].Id = 1002;
  FriendTable[2].Name = "Bob";
  Online(1001, 12);
  window.Show();
  ASSERT_EQ(window.Layout, 0);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/social/golden/friends_window.png", Paint(window), 290, 414), "");
}

// The guild list in layout 1: the header on page 0 (name, size, online,
// founding date), the leader and vice labels, an empty vice place, the
// player's own state, the spouse's heart and the officers' mail button.
TEST_F(FriendsWindowPictureTest, GuildListInLayoutOneMatchesGolden) {
  TVu_FriendList window;
  TFriendListGuild guild;
  guild.Name = "Lions";
  guild.MemberCount = 7;
  guild.SizeCountByte = 2;
  guild.OnlineCount = 3;
  guild.Established = 38781;  // 2006/3/5
  guild.Members.resize(8);
  const char* names[8] = {"", "Ann", "Me", "", "Dee", "Eve", "Fay", "Gus"};
  for (uint32_t n = 1; n <= 7; ++n) {
    TFriendListMember& m = guild.Members[n];
    m.Id = n == 3 ? 0 : 600 + n;
    m.Name = names[n];
    m.Level = uint8_t(10 + n);
    m.Element = uint8_t(1 + n % 2);
    // Dee's figure and level come from her world entry.
    m.BodyType = n == 4 ? 0 : 3;
  }
  guild.OfficerIds = {0, 601, 602, 0, 604};
  FriendListLinks().Guild = [guild] { return guild; };
  FriendListLinks().GuildLeaderId = [] { return 601u; };
  me_.CharId = 602;
  me_.SpouseId = 604;
  OwnOnline().State = 2;
  Online(601, 31, 1);
  Online(604, 24);
  window.Show();
  window.SelectListTab(1);
  ASSERT_EQ(window.Layout, 1);
  ASSERT_TRUE(window.GuildMailButton->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/friends_window_guild.png", Paint(window),
                                  290, 444),
            "");
}

// The heart marks only the spouse's row.
TEST_F(FriendsWindowPictureTest, TheHeartMarksOnlyTheSpouse) {
  TVu_FriendList window;
  FriendCount = 2;
  FriendTable[1].Id = 1001;
  FriendTable[2].Id = 1002;
  window.Show();
  // The heart's middle in rows 0 (the game masters), 1 and 2.
  const auto heart = [&](int32_t row) {
    return Fb(window.Left + 128 + 7, window.Top + 44 + 58 * row + 18 + 6) == 0xE14A;
  };
  for (const uint32_t spouse : {0u, 1001u, 1002u}) {
    SCOPED_TRACE(spouse);
    me_.SpouseId = spouse;
    Paint(window);
    EXPECT_EQ((std::vector<bool>{heart(0), heart(1), heart(2)}),
              (std::vector<bool>{false, spouse == 1001, spouse == 1002}));
  }
}

// The tip "Level" shows only while the mouse is over a row's level area,
// which moves down with the rows in layout 1; it ends at the area's
// lower-left corner.
TEST_F(FriendsWindowPictureTest, TheLevelTipShowsOverALevelAreaOnly) {
  TVu_FriendList window;
  FriendListLinks().GuildLeaderId = [] { return 601u; };
  FriendCount = 2;
  FriendTable[1].Id = 1001;
  FriendTable[1].Name = "Ann";
  FriendTable[1].Level = 9;
  window.Show();
  ASSERT_EQ(window.Layout, 1);
  const std::vector<uint16_t> calm = Paint(window);
  const int32_t areaTop = 76 + 58 + 26;  // row 1 in layout 1
  struct Case {
    int32_t X, Y;
    bool Tip;
  };
  for (const Case& c :
       {Case{100, areaTop + 8, true}, Case{78, areaTop, true}, Case{177, areaTop + 15, true},
        Case{100, 76 + 58 + 8, false}, Case{77, areaTop + 8, false}, Case{178, areaTop + 8, false},
        Case{100, areaTop + 16, false}}) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    const std::vector<uint16_t> shot = Paint(window, window.Left + c.X, window.Top + c.Y);
    // "Level": 5 characters, a box 46 x 24 whose lower right is the corner.
    int32_t inside = 0, outside = 0;
    for (int32_t y = 0; y < window.Height; ++y)
      for (int32_t x = 0; x < window.Width; ++x) {
        if (shot[size_t(y * window.Width + x)] == calm[size_t(y * window.Width + x)]) continue;
        const bool inBox = x >= 78 - 46 && x < 78 && y >= areaTop + 16 - 24 && y < areaTop + 16;
        (inBox ? inside : outside) += 1;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside > 0, c.Tip) << inside;
  }
}

}  // namespace
}  // namespace friends_page_test
