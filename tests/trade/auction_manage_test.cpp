// The auction's model and protocol: the listings of both server layouts, the
// sell answer, new bids, the small replies, the result texts with their log
// lines, the log file kept across results, opening and closing, and the
// requests on the wire.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "features/trade/auction_manage.h"
#include "features/trade/auction_windows.h"
#include "fixtures/auction_writers.h"
#include "fixtures/demo_auction.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/fixture_writers.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/field_codec.h"
#include "net/game_sockets.h"
#include "platform/files.h"
#include "player/usability_checks.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kMe = 7001;
constexpr uint16_t kSword = 21000;
constexpr uint16_t kArmour = 21001;
constexpr uint16_t kRing = 21002;
// A log line is the time, these 46 spaces and the text.
const std::string kIndent(46, ' ');

// Sets up the auction window, its forms, a chat and a player around a temporary install folder.
// The install root and the server number are saved and put back; the global pointers go back to
// null. Answers are fed in with Receive, requests are read from net_, and told_ and ChatLines()
// hold what the player was shown.
class AuctionTest : public ::testing::Test {
 protected:
  AuctionTest() : savedRoot_(platform::InstallRoot()), savedServer_(ChosenServerNumber) {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    RegisterAuctionMessages(net_.Connect.Handlers, net_.Connect.Builders);
    net_.Player.CharId = kMe;
    // The last two digits of the number pick the branch: 101 and 201 are branch 1, while 2 and 102
    // are not. Branch 1 has its own message layouts, and some tests below change the number to
    // switch.
    ChosenServerNumber = 101;
    UsabilityLinks() = {};
    LoadAuctionItems();
    for (uint8_t i = 0; i < 4; ++i) {
      TOq_AucInlet& stand = window_.Stands[i];
      stand.Index = i;
      // Stands are numbered 1 to 3 and index 0 is no real stand, so it gets no icon. An icon or
      // form that the window already has is kept; the fixture fills just the gaps and the
      // destructor takes back just those.
      if (!stand.ItemIcon && i > 0) {
        icons_[i] = std::make_unique<TWk_EquipImage>();
        stand.ItemIcon = icons_[i].get();
      }
    }
    if (!window_.SellForm) window_.SellForm = &sell_;
    if (!window_.BidForm) window_.BidForm = &bid_;
    if (!window_.InfoForm) window_.InfoForm = &info_;
    AuctionManage = &window_;
    TalkMsgForm = &chat_;
  }
  ~AuctionTest() override {
    // icons_, sell_, bid_ and info_ are declared after window_ and so are destroyed before it.
    // Their pointers are cleared here, or the window would hold dead ones while it is destroyed
    // itself.
    for (uint8_t i = 1; i < 4; ++i)
      if (icons_[i]) window_.Stands[i].ItemIcon = nullptr;
    if (window_.SellForm == &sell_) window_.SellForm = nullptr;
    if (window_.BidForm == &bid_) window_.BidForm = nullptr;
    if (window_.InfoForm == &info_) window_.InfoForm = nullptr;
    AuctionManage = nullptr;
    TalkMsgForm = nullptr;
    EquipForm = nullptr;
    ItemTable = nullptr;
    UsabilityLinks() = {};
    ChosenServerNumber = savedServer_;
    platform::SetInstallRoot(savedRoot_);
    platform::ForgetDirectoryCache();
  }

  void LoadAuctionItems() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword").U16(f::Picture, 77);
    AddItem(w, kArmour, "Dragon Hauberk");  // the most a name holds: 14 bytes
    AddItem(w, kRing, "Ring");
    tables::ListNoticeSink notices;
    items_ = ::LoadItems(w, notices);
    ItemTable = items_.get();
  }

  // A body as the writers make it (major first), through the dispatcher.
  void Receive(const std::string& body) {
    // Goes straight to the handlers and not through the receive queue, so the effect is there on
    // return and an exception from a handler reaches the test. The body must hold at least one
    // byte.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The inventory window's icons of the bag, without the whole window.
  TWk_EquipImage& BagIcon(uint8_t slot) {
    if (!equip_) {
      equip_ = std::make_unique<TFq_EquipForm2>();
      EquipForm = equip_.get();
    }
    return *EquipForm->Icons[slot];
  }
  Lines ChatLines() const {
    Lines lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  std::string LogFile() const {
    std::ifstream in(dir_.Path() + "/" + fixtures::AuctionLogRelativeName(kMe), std::ios::binary);
    // Tells a missing file from an empty one: opening the window creates no file, while closing it
    // leaves an empty one when there are no lines. Binary mode keeps the line ends as written.
    if (!in) return "<none>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteLogFile(const Lines& lines) {
    fixtures::WriteAuctionLogFile(dir_.Path(), kMe, lines);
    platform::ForgetDirectoryCache();
  }
  TOq_AucInlet& Stand(uint8_t n) { return window_.Stands[n]; }

  fixtures::TempDir dir_;
  std::string savedRoot_;
  uint16_t savedServer_;
  PlayerNet net_;
  Lines told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  std::unique_ptr<TFItem> items_;
  TTalkMsgForm chat_;
  TOq_AuctionManage window_;
  TOq_AucSellForm sell_;
  TOq_AucBidForm bid_;
  TOq_AucInfoForm info_;
  std::array<std::unique_ptr<TWk_EquipImage>, 4> icons_;
  std::unique_ptr<TFq_EquipForm2> equip_;
};

fixtures::AuctionListing SwordListing() {
  // Wide values have a different number in each byte, so that swapped bytes or a field read from
  // the wrong place changes the result. The name is longer than a stand keeps and the queue has
  // more ids than a stand holds, which tests both limits.
  fixtures::AuctionListing l;
  l.OwnQueuePos = 2;
  l.SellerId = 0x01020304;
  l.Price = 0x00A0B0C0;
  l.BidderId = 0x11121314;
  l.BidderName = "Dorian Greyback the Third";  // 25 bytes
  l.Countdown = 42;
  l.Item = {kSword, 3, 200, 9, 7, 0x21222324, 0x3132, 0x4142, 0x5152, 45000.25, 6, 0x92, 0x6162};
  l.QueueCount = 7;
  l.Queued = {501, 502, 503, 504, 505, 506, 507};
  return l;
}

using ListingView =
    std::tuple<uint32_t, uint8_t, uint32_t, uint32_t, uint32_t, std::string, uint8_t, uint8_t>;
ListingView ViewOf(const TOq_AucInlet& s) {
  return {s.Present,  s.OwnQueuePos, s.SellerId,  s.Price,
          s.BidderId, s.BidderName,  s.Countdown, s.QueueCount};
}

TEST_F(AuctionTest, ListingReadsTheLayoutOfTheBranch) {
  struct Case {
    uint16_t Server;
    bool Branch1Layout;
    ListingView Want;
  } cases[] = {
      {101, true, {1, 2, 0x01020304, 0x00A0B0C0, 0x11121314, "", 42, 7}},
      // Another branch: the bidder's name (cut to 14 bytes), no own queue
      // position and no seller.
      {2, false, {1, 0, 0, 0x00A0B0C0, 0, "Dorian Greybac", 42, 7}},
  };
  for (const Case& c : cases) {
    ChosenServerNumber = c.Server;
    // Empties the stands so that nothing read in the first layout can pass for a value of the
    // second.
    window_.ClearStands();
    Receive(fixtures::AuctionListingBody(2, SwordListing(), c.Branch1Layout));
    EXPECT_EQ(ViewOf(Stand(2)), c.Want) << c.Server;
    // Seven waiting, five ids read.
    EXPECT_EQ(Stand(2).QueuedItems, (std::array<uint16_t, 6>{0, 501, 502, 503, 504, 505}));
    const TWk_EquipImage& icon = *Stand(2).ItemIcon;
    EXPECT_EQ(
        std::tuple(icon.ItemId, icon.Count, icon.Wear, icon.Attribute1, icon.ForgeLevel,
                   icon.Value1, icon.AmmoItemId, icon.Content, icon.InsertedItemId),
        std::tuple(int32_t(kSword), int32_t(3), uint8_t(200), uint8_t(9), uint8_t(7),
                   uint32_t(0x21222324), int16_t(0x3132), uint16_t(0x4142), uint16_t(0x5152)));
    EXPECT_EQ(std::tuple(icon.TimeValue, icon.PlusLevel, icon.Attribute3, icon.LookItemId,
                         icon.PictureIndex),
              std::tuple(45000.25, uint8_t(6), uint8_t(0x92), uint16_t(0x6162),
                         ItemTable->GetPictureIndex(kSword)));
    EXPECT_EQ(Stand(1).Present, 0u);
  }
}

TEST_F(AuctionTest, NoListingEmptiesTheStandButKeepsItsQueueCount) {
  for (const bool cut : {false, true}) {
    // Each turn fills the stand again, since the turn before emptied it. The accepted price is set
    // by hand so that the check for 0 proves it was cleared.
    Receive(fixtures::AuctionListingBody(3, SwordListing(), true));
    Stand(3).AcceptedPrice = 900;
    Receive(fixtures::AuctionNoListingBody(3, cut));
    EXPECT_EQ(ViewOf(Stand(3)), ListingView(0, 0, 0, 0, 0, "", 0, 7)) << cut;
    EXPECT_EQ(Stand(3).QueuedItems, (std::array<uint16_t, 6>{}));
    EXPECT_EQ(std::tuple(Stand(3).AcceptedPrice, Stand(3).ItemIcon->ItemId),
              std::tuple(uint32_t(0), int32_t(0)));
  }
}

TEST_F(AuctionTest, IndexesOutOfRangeDropTheMessage) {
  Receive(fixtures::AuctionListingBody(1, SwordListing(), true));
  const ListingView before = ViewOf(Stand(1));
  // The unsold results with slots 51 and 0 would add a log line if they were accepted, so the file
  // must stay as it is.
  WriteLogFile({"old line"});
  const std::string fileBefore = LogFile();
  BagIcon(50).BusyAux = 6;
  const std::string bodies[] = {
      fixtures::AuctionListingBody(0, SwordListing(), true),
      fixtures::AuctionListingBody(4, SwordListing(), true),
      fixtures::AuctionSellAnswerBody(4, 1, 5, 100),
      fixtures::AuctionSellAnswerBody(1, 1, 51, 100),
      fixtures::AuctionNewBidBody(0, 5, 6, 7),
      fixtures::AuctionCountdownBody(255, 3),
      fixtures::AuctionReleaseBody(0),
      fixtures::AuctionReleaseBody(51),
      fixtures::AuctionUnsoldResultBody(46000.5, 51),
      fixtures::AuctionUnsoldResultBody(46000.5, 0),
  };
  // Stands run from 1 to 3 and bag slots from 1 to 50, and each body breaks one of the two ranges.
  // The handler must throw before it stores anything, which the checks after the loop confirm.
  for (const std::string& body : bodies)
    EXPECT_THROW(Receive(body), net::RangeError) << int(body[1]) << "/" << int(body[2]);
  EXPECT_EQ(ViewOf(Stand(1)), before);
  EXPECT_EQ(Stand(0).Present, 0u);
  EXPECT_EQ(BagIcon(50).BusyAux, 6);
  EXPECT_EQ(LogFile(), fileBefore);
  EXPECT_EQ(ChatLines(), Lines{});
}

TEST_F(AuctionTest, SellAnswerLocksTheSlotOrTellsTheQueueIsFull) {
  window_.SellForm->Show();
  BagIcon(12).BusyKind = 27;
  // Place 3 in the queue means accepted: the slot's BusyAux becomes 6, its BusyKind goes from 27
  // to 0, and the sell form closes.
  Receive(fixtures::AuctionSellAnswerBody(2, 3, 12, 4500));
  EXPECT_EQ(std::tuple(Stand(2).OwnQueuePos, Stand(2).AcceptedSlot, Stand(2).AcceptedPrice),
            std::tuple(uint8_t(3), uint8_t(12), uint32_t(4500)));
  EXPECT_EQ(std::tuple(BagIcon(12).BusyAux, BagIcon(12).BusyKind),
            std::tuple(uint8_t(6), uint8_t(0)));
  EXPECT_FALSE(window_.SellForm->Visible);

  window_.SellForm->Show();
  // Place 0 means that the queue is full, and the form stays open.
  Receive(fixtures::AuctionSellAnswerBody(1, 0));
  EXPECT_EQ(Stand(1).OwnQueuePos, 0);
  EXPECT_TRUE(window_.SellForm->Visible);
  EXPECT_EQ(told_, (Lines{"Auction accepted/2000", "Max queue. Try again later/2000"}));
}

TEST_F(AuctionTest, NewBidFollowsTheOwnItemOnlyOnBranchOne) {
  struct Case {
    const char* What;
    uint16_t Server;
    uint8_t OwnQueuePos;
    uint32_t WantOwnPrice;
  } cases[] = {
      {"own item on auction", 201, 1, 777},
      {"own item waiting", 201, 2, 10},
      {"no own item", 201, 0, 10},
      {"other branch", 102, 1, 10},
  };
  for (const Case& c : cases) {
    ChosenServerNumber = c.Server;
    Stand(2).OwnQueuePos = c.OwnQueuePos;
    // Set again in each case, because the values of the case before would otherwise hide a missing
    // or a wrong write.
    Stand(2).OwnPrice = 10;
    Stand(2).BidderName.clear();
    Stand(2).BidderId = 0;
    // Branch 1 sends the bidder's id and the other branch the name, which is cut to 14 bytes:
    // Bartholomew Quince becomes Bartholomew Qu. The own price follows the bid of 777 just when
    // the own item is first in the queue on branch 1.
    Receive(c.Server % 100 == 1
                ? fixtures::AuctionNewBidBody(2, 9001, 777, 30)
                : fixtures::AuctionNewBidByNameBody(2, "Bartholomew Quince", 777, 30));
    EXPECT_EQ(Stand(2).OwnPrice, c.WantOwnPrice) << c.What;
    EXPECT_EQ(std::tuple(Stand(2).Price, Stand(2).Countdown),
              std::tuple(uint32_t(777), uint8_t(30)))
        << c.What;
    EXPECT_EQ(Stand(2).BidderId, c.Server % 100 == 1 ? 9001u : 0u) << c.What;
    EXPECT_EQ(Stand(2).BidderName, c.Server % 100 == 1 ? "" : "Bartholomew Qu") << c.What;
  }
  EXPECT_EQ(Stand(1).Price, 0u);
}

TEST_F(AuctionTest, SmallReplies) {
  Receive(fixtures::AuctionCountdownBody(3, 17));
  EXPECT_EQ(Stand(3).Countdown, 17);
  BagIcon(8).BusyAux = 6;
  Receive(fixtures::AuctionReleaseBody(8));
  EXPECT_EQ(BagIcon(8).BusyAux, 0);
  Receive(fixtures::AuctionAbandonedBidsBody());
  Receive(fixtures::AuctionComingUpBody(4));
  EXPECT_EQ(told_, Lines{"Too many abandoned bids/2000"});
  EXPECT_EQ(ChatLines(), Lines{"Item soon appear on Sale4 on auction!"});
  // Minors past 7 change nothing.
  Receive(nettest::B({95, 8, 1, 9}));
  // Were the body taken for a countdown, stand 1 would now show 9.
  EXPECT_EQ(Stand(1).Countdown, 0);
  EXPECT_EQ(ChatLines().size(), 1u);
}

TEST_F(AuctionTest, ResultsLogAndTellTheirTexts) {
  // Wins and sales are logged with the client's clock, unsold and failed results with the time in
  // the message. The two times lie 18 hours apart, so a mix-up shows.
  const double clientNow = 46000.5;     // 2025/12/09 12:00:00
  const double messageTime = 45999.75;  // 2025/12/08 18:00:00
  net_.Clock.SetNow(clientNow);
  // The unsold message carries just a slot number; name and count come from the bag, here slot 9
  // with two rings.
  net_.Player.Inventory[9].ItemId = kRing;
  net_.Player.Inventory[9].Count = 2;
  const std::string client = "2025/12/09  12:00:00";
  const std::string message = "2025/12/08  18:00:00";
  const std::string comma = kBig5FullComma;
  // Log and chat are separate texts with separate limits. The 14-byte name stays whole in the log,
  // yet the chat text of its sale loses the end of the name and of the word after it.
  struct Case {
    std::string Body;
    std::string Time;
    std::string Log;
    std::string Chat;
  } cases[] = {
      {fixtures::AuctionDealResultBody(1, messageTime, 2, 1500, kSword), client,
       "Bid won: Swordx2, Spent 1500Gold", "Your bid won Sword" + comma + "spent 1500 Gold"},
      // A name of 14 bytes: "spent " is cut at 34 bytes.
      {fixtures::AuctionDealResultBody(1, messageTime, 1, 500, kArmour), client,
       "Bid won: Dragon Hauberkx1, Spent 500Gold",
       "Your bid won Dragon Hauberk" + comma + "spent500 Gold"},
      {fixtures::AuctionDealResultBody(2, messageTime, 1, 80, kSword), client,
       "Sold: Swordx1, Obtain: 80Gold", "Sale succeeded Sword" + comma + "obtain 80 Gold"},
      {fixtures::AuctionDealResultBody(2, messageTime, 4, 90, kArmour), client,
       "Sold: Dragon Hauberkx4, Obtain: 90Gold",
       "Sale succeeded Dragon Hauber" + comma + "obtai90 Gold"},
      {fixtures::AuctionUnsoldResultBody(messageTime, 9), message, " unsold: Ringx2",
       "No bidders. Ring unsold"},
      {fixtures::AuctionFailedResultBody(messageTime, 1, kArmour), message,
       "Dragon Hauberk unsold: Seller gold is max", "Dragon Hauberk unso: Seller gold is max"},
      {fixtures::AuctionFailedResultBody(messageTime, 2, kSword), message,
       "Sword unsold: Buyer gold low", "Sword unsold: Buyer gold low"},
      {fixtures::AuctionFailedResultBody(messageTime, 3, kSword), message,
       "Sword unsold: Buyer inv full", "Sword unsold: Buyer inv full"},
      {fixtures::AuctionFailedResultBody(messageTime, 4, kSword), message,
       "Bid failed: Seller offline", "Seller went offline"},
  };
  Lines logged;
  Lines chat;
  for (const Case& c : cases) {
    // A position other than 0 shows that each result puts LogPos back to 0.
    window_.InfoForm->LogPos = 3;
    Receive(c.Body);
    EXPECT_EQ(window_.LogLine, c.Time + kIndent + c.Log);
    EXPECT_EQ(window_.ResultTime, messageTime);
    EXPECT_EQ(window_.InfoForm->LogPos, 0);
    logged.push_back(c.Time + kIndent + c.Log);
    chat.push_back(c.Chat);
  }
  EXPECT_EQ(window_.AuctionLog, logged);
  EXPECT_EQ(ChatLines(), chat);
  std::string file;
  for (const std::string& line : logged)
    file += line + "\r\n";
  EXPECT_EQ(LogFile(), file);
}

TEST_F(AuctionTest, ResultsWithoutALineLeaveTheFileAlone) {
  WriteLogFile({"2025/01/01  00:00:00" + kIndent + "Sold: Ringx1, Obtain: 5Gold"});
  const std::string before = LogFile();
  for (const std::string& body : {fixtures::AuctionResultBody(5, 46000.0, "\x01\x02"),
                                  fixtures::AuctionFailedResultBody(46000.0, 5, kSword),
                                  fixtures::AuctionFailedResultBody(46000.0, 0, kSword)}) {
    // A result kind of 5 and the failure codes 5 and 0 have no text. The time is still stored, but
    // nothing reaches the log or the chat.
    Receive(body);
  }
  EXPECT_EQ(LogFile(), before);
  EXPECT_EQ(ChatLines(), Lines{});
  EXPECT_EQ(window_.ResultTime, 46000.0);
}

TEST_F(AuctionTest, AResultBeforeTheFirstOpenKeepsTheFilesLines) {
  WriteLogFile({"first", "second"});
  // The window has not read the file yet. The lines in it must be loaded before the new one is
  // added, or the write on closing would lose them.
  Receive(fixtures::AuctionFailedResultBody(46000.5, 4, kSword));
  const std::string added = "2025/12/09  12:00:00" + kIndent + "Bid failed: Seller offline";
  EXPECT_EQ(LogFile(), "first\r\nsecond\r\n" + added + "\r\n");
  // A close before any open writes the file's own lines back.
  window_.Hide();
  EXPECT_EQ(LogFile(), "first\r\nsecond\r\n" + added + "\r\n");
  window_.Show();
  EXPECT_EQ(window_.AuctionLog, (Lines{"first", "second", added}));
}

// A result appends its line to the file; past the cap the oldest lines go
// down to nine tenths of it and the file is written anew.
TEST_F(AuctionTest, TheLogKeepsItsNewestLinesAndAppendsBelowTheCap) {
  constexpr size_t kCap = TOq_AuctionManage::kMaxLogLines;
  // A tenth of the cap is dropped at once, so a full log is not rewritten for each new result. The
  // division rounds down: a cap of 105 would keep 95.
  constexpr size_t kKept = kCap - kCap / 10;
  const std::string added = "2025/12/09  12:00:00" + kIndent + "Bid failed: Seller offline";
  // Tells an append from a rewrite: appending keeps the inode, while a rewrite here puts a new
  // file in place. A failed stat gives 0.
  const auto inode = [this] {
    struct stat sb {};
    return ::stat((dir_.Path() + "/" + fixtures::AuctionLogRelativeName(kMe)).c_str(), &sb) == 0
               ? sb.st_ino
               : ino_t(0);
  };
  const struct {
    size_t Before;  // lines in the file
    size_t After;   // lines in it after one result
    bool Appended;  // the same file, the line added at its end
  } cases[] = {
      {0, 1, true},
      {kCap - 1, kCap, true},
      {kCap, kKept, false},
      {kCap + 1, kKept, false},
      {2 * kCap, kKept, false},
  };
  for (const auto& c : cases) {
    Lines before;
    for (size_t i = 0; i < c.Before; ++i)
      before.push_back("line " + std::to_string(i));
    WriteLogFile(before);
    const ino_t was = inode();
    // Reads the new file into the window, as the lines of the case before are still in memory. A
    // file over the cap is cut to the cap while loading.
    window_.LoadLog();
    EXPECT_EQ(window_.AuctionLog.size(), std::min(c.Before, kCap)) << c.Before;
    Receive(fixtures::AuctionFailedResultBody(46000.5, 4, kSword));
    // Takes the last After - 1 lines and leaves room for the new one. From a full log that is
    // kKept - 1 old lines; from an empty one, After is 1 and the range is empty.
    Lines want(before.end() - std::ptrdiff_t(c.After - 1), before.end());
    want.push_back(added);
    std::string file;
    for (const std::string& line : want)
      file += line + "\r\n";
    EXPECT_EQ(window_.AuctionLog, want) << c.Before;
    EXPECT_EQ(LogFile(), file) << c.Before;
    if (c.Before > 0) {
      EXPECT_EQ(inode() == was, c.Appended) << c.Before;
    }
    // A log now exactly at the cap would be cut by the next result, so the append check does not
    // apply to it.
    if (c.After == kCap) continue;
    // Below the cap the next result appends again.
    const ino_t now = inode();
    Receive(fixtures::AuctionFailedResultBody(46000.5, 4, kSword));
    EXPECT_EQ(inode(), now) << c.Before;
    EXPECT_EQ(LogFile(), file + added + "\r\n") << c.Before;
  }
}

// A file whose last line has no end is written whole before anything is
// appended, so the new line never joins it.
TEST_F(AuctionTest, ALogFileWithoutItsLastLineEndIsWrittenWhole) {
  dir_.Write(fixtures::AuctionLogRelativeName(kMe), std::string("one\r\ntwo"));
  platform::ForgetDirectoryCache();
  Receive(fixtures::AuctionFailedResultBody(46000.5, 4, kSword));
  EXPECT_EQ(LogFile(),
            "one\r\ntwo\r\n2025/12/09  12:00:00" + kIndent + "Bid failed: Seller offline\r\n");
}

TEST_F(AuctionTest, AnotherCharactersResultGoesToItsOwnFile) {
  WriteLogFile({"mine"});
  // Opening and closing loads the first character's lines into memory. They must not end up in the
  // file of character 7002, which gets just the one new line.
  window_.Show();
  window_.Hide();
  net_.Player.CharId = 7002;
  Receive(fixtures::AuctionFailedResultBody(46000.5, 4, kSword));
  std::ifstream other(dir_.Path() + "/" + fixtures::AuctionLogRelativeName(7002));
  std::string line;
  std::getline(other, line);
  // getline stops at the line feed and leaves the carriage return in the string.
  EXPECT_EQ(line, "2025/12/09  12:00:00" + kIndent + "Bid failed: Seller offline\r");
  EXPECT_FALSE(std::getline(other, line));
  net_.Player.CharId = kMe;
  EXPECT_EQ(LogFile(), "mine\r\n");
}

TEST_F(AuctionTest, OpenAndCloseAlwaysSendAndKeepTheLog) {
  Receive(fixtures::AuctionListingBody(1, SwordListing(), true));
  window_.CurrentStand = 1;
  window_.ChosenSlot = 4;
  window_.Show();
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(std::tuple(Stand(1).Present, Stand(1).QueueCount, Stand(1).ItemIcon->ItemId,
                       Stand(1).ItemIcon->PictureIndex, window_.CurrentStand, window_.ChosenSlot),
            std::tuple(0u, uint8_t(0), int32_t(0), int32_t(-1), uint8_t(0), uint8_t(0)));
  EXPECT_EQ(window_.AuctionLog, Lines{});
  EXPECT_EQ(LogFile(), "<none>");

  window_.SellForm->Show();
  window_.BidForm->Show();
  window_.InfoForm->Show();
  window_.Hide();
  EXPECT_FALSE(window_.Visible || window_.SellForm->Visible || window_.BidForm->Visible ||
               window_.InfoForm->Visible);
  EXPECT_EQ(LogFile(), "");  // written though nothing changed

  // Changed on disk while the window is closed, so that the next open has to read the file again.
  WriteLogFile({"kept"});
  window_.Show();
  EXPECT_EQ(window_.AuctionLog, Lines{"kept"});
  window_.Hide();
  EXPECT_EQ(net_.Sent(),
            (Lines{fixtures::AuctionWatchRequest(true), fixtures::AuctionWatchRequest(false),
                   fixtures::AuctionWatchRequest(true), fixtures::AuctionWatchRequest(false)}));
}

TEST_F(AuctionTest, TheTradeLockKeepsTheWindowShut) {
  // With the feature on, the lock set and kind 2 locked, Show stops with one message and sends no
  // watch request.
  UsabilityLinks().LockFeatureOn = [] { return true; };
  net_.Player.SecurityLockSet = 1;
  net_.Player.LockedKinds[2] = 1;
  window_.Show();
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(net_.Sent(), Lines{});
  EXPECT_EQ(told_.size(), 1u);
}

TEST_F(AuctionTest, ComposerRefusesAStandPastTheLast) {
  window_.CurrentStand = 4;
  net::BodyList out;
  // Build returns true because a builder was found, even though it adds nothing for stand 4.
  EXPECT_TRUE(net_.Connect.Builders.Build(95, 1, 0, out));
  EXPECT_TRUE(net_.Connect.Builders.Build(95, 2, 0, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(AuctionTest, RequestsReachTheServerByteForByte) {
  window_.Show();
  // Set after Show, because opening puts CurrentStand and ChosenSlot back to 0.
  window_.CurrentStand = 2;
  window_.ChosenSlot = 17;
  window_.SellPrice = 0x00012345;
  net_.Connect.Send(95, 1, 0);
  window_.BidPrice = 0x0A0B0C0D;
  Stand(2).BidItemId = 0x5566;
  net_.Connect.Send(95, 2, 0);
  Stand(3).SendCancel();
  window_.Hide();

  // Numbers go low byte first: the price 0x00012345 is sent as 45 23 01 00 and the item 0x5566 as
  // 66 55. The comparisons below check the fixture's request writers against these bytes written
  // by hand.
  const Lines expected = {
      fixtures::AuctionWatchRequest(true),
      nettest::B({95, 1, 2, 17, 0x45, 0x23, 0x01, 0x00}),
      nettest::B({95, 2, 2, 0x0D, 0x0C, 0x0B, 0x0A, 0x66, 0x55}),
      nettest::B({95, 3, 3}),
      fixtures::AuctionWatchRequest(false),
  };
  EXPECT_EQ(expected[1], fixtures::AuctionSellRequest(2, 17, 0x00012345));
  EXPECT_EQ(expected[2], fixtures::AuctionBidRequest(2, 0x0A0B0C0D, 0x5566));
  EXPECT_EQ(expected[3], fixtures::AuctionCancelRequest(3));
  fixtures::FakeGameServer server;
  for (const std::string& body : expected)
    server.ExpectBody(body);
  server.Start();
  net::MakeGameSockets({{}, [](platform::TcpSocket& socket) { socket.ReceiveText(); }, {}, {}}, {});
  ClientSocket1->Open("127.0.0.1", server.Port());
  // Real time limits the wait to 3 seconds, so a lost request ends in a failure and not in a hang.
  // The game clock is stepped by 100 in each turn and runs apart from it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!server.Done() && std::chrono::steady_clock::now() < end) {
    net::PollGameSockets();
    net_.Clock.Advance(100);
    net::Wk_DelSedQueue();
    usleep(1000);
  }
  EXPECT_TRUE(server.Wait());
  EXPECT_EQ(server.Failures(), Lines{});
  EXPECT_EQ(server.Received(), expected);
  net::FreeGameSockets();
}

TEST_F(AuctionTest, DemoRulesListBidAndSell) {
  using S = fixtures::AuctionDemoScene;
  fixtures::DemoWorld world;
  net_.Player.CharId = world.AccountNumber;
  fixtures::FakeGameServer server;
  fixtures::AddAuctionDemoRules(server, world);
  server.Start();
  net::MakeGameSockets(
      {{},
       [](platform::TcpSocket& socket) { net::ReceiveGameBytes(socket.ReceiveText()); },
       {},
       {}},
      {});
  ClientSocket1->Open("127.0.0.1", server.Port());
  // Moves data both ways until done() holds or 3 seconds pass: the sockets are polled, then the
  // send and the receive queue are worked off. done() is asked once more at the end, so a success
  // in the last turn counts.
  const auto playUntil = [this](const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < end) {
      net::PollGameSockets();
      net_.Clock.Advance(100);
      net::Wk_DelSedQueue();
      net::Wk_DelRevQueue();
      usleep(1000);
    }
    return done();
  };

  window_.Show();
  // The checks after this read stands 1 and 2 too, so they rely on the listing of stand 3 coming
  // last.
  ASSERT_TRUE(playUntil([this] { return Stand(3).Present != 0; }));
  EXPECT_EQ((std::vector<int32_t>{Stand(1).ItemIcon->ItemId, Stand(2).ItemIcon->ItemId,
                                  Stand(3).ItemIcon->ItemId}),
            (std::vector<int32_t>{S::kShortSword, S::kKnightSword, S::kApple}));
  EXPECT_EQ(std::tuple(Stand(2).BidderId, Stand(2).Price, Stand(2).QueueCount),
            std::tuple(world.OtherId, S::kKnightSwordPrice, uint8_t(1)));

  window_.CurrentStand = 2;
  window_.BidPrice = 1'300;
  Stand(2).BidItemId = S::kKnightSword;
  net_.Connect.Send(95, 2, 0);
  // Waits for the stand to empty; the next checks rely on the win being logged by then.
  ASSERT_TRUE(playUntil([this] { return Stand(2).Present == 0; }));
  EXPECT_EQ(window_.AuctionLog.size(), 1u);
  EXPECT_NE(window_.LogLine.find("Bid won: "), std::string::npos);

  window_.CurrentStand = 1;
  window_.ChosenSlot = 6;
  window_.SellPrice = 250;
  net_.Connect.Send(95, 1, 0);
  ASSERT_TRUE(playUntil([this] { return Stand(1).OwnQueuePos != 0; }));
  EXPECT_EQ(std::tuple(Stand(1).OwnQueuePos, Stand(1).AcceptedSlot, Stand(1).AcceptedPrice),
            std::tuple(S::kSellPlace, uint8_t(6), uint32_t(250)));
  net::FreeGameSockets();
}

TEST(AuctionText, LogTimeAndTheFullWidthComma) {
  EXPECT_EQ(AuctionLogTime(46000.5), "2025/12/09  12:00:00");
  // Three seconds are not an exact binary fraction of a day. A conversion that just cut off the
  // rest could show 00:00:02.
  EXPECT_EQ(AuctionLogTime(45658.0 + 3.0 / 86400), "2025/01/01  00:00:03");

  iconv_t cd = iconv_open("UTF-8", "BIG5");
  ASSERT_NE(cd, iconv_t(-1));
  // iconv takes non-const pointers and moves them on, so it gets a copy; afterwards dst marks the
  // end of the bytes written to out.
  std::string big5 = kBig5FullComma;
  char out[8] = {};
  char* src = big5.data();
  char* dst = out;
  size_t left = big5.size(), room = sizeof out;
  ASSERT_NE(iconv(cd, &src, &left, &dst, &room), size_t(-1));
  iconv_close(cd);
  EXPECT_EQ(std::string(out, dst), "\xEF\xBC\x8C");  // U+FF0C
}

}  // namespace
