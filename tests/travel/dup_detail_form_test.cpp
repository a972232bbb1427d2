// The room details window: the room reply and its texts, the join request
// and its refusals, the join results, the members that come and go, and what
// the window draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "tests/travel/create_dup_mis_fixture.h"
#include "text/chinese.h"

namespace {
namespace dup_detail_cases {

using dup_create_test::DupCreateTest;
using dup_create_test::Texts;
using Strings = std::vector<std::string>;
using Members = std::vector<std::pair<std::string, uint32_t>>;

// Instance 1 owns the rooms 63001..63010, instance 2 63011..63020.
constexpr uint16_t kRoom = 63003;
// Each instance owns a block of ten rooms, numbered in the order of registration and not by level:
// 63014 lies in the second block and belongs to Pit, although Pit has the lower level.
constexpr uint16_t kOtherRoom = 63014;

// Builds a room reply: a leading 4, the room low byte first, the member count, then for each
// member the length of the name, the name and a four-byte id. kRoom is 0xF61B and goes out as
// 0x1B, 0xF6.
std::string Details(uint16_t room, const Members& members) {
  std::string body = nettest::B({4, room & 0xFF, room >> 8, int(members.size())});
  for (const auto& [name, id] : members)
    body += char(name.size()) + name + TBasicConnect::EncodeDWord(id);
  return body;
}

class DupDetailTest : public DupCreateTest {
 protected:
  // Lair carries mark 41, so its texts come from mark 40, one below. Pit has no mark and falls
  // back on its scene name.
  void SetUp() override {
    DupCreateTest::SetUp();
    LoadMarks({{40, "Dragon Lair", "Beat the dragon"}});
    LoadScenes({{7001, 30, "Lair", 41, 5, 90}, {7002, 10, "Pit", 0, 3, 0}});
  }
  void Open(uint16_t room, const Members& members) {
    detail_->RevRoomDetails(Details(room, members));
  }
  Strings Names() const { return detail_->MemberList->Lines; }
  Strings Ids() const { return detail_->MemberList->LineData; }
};

TEST_F(DupDetailTest, TheRoomReplyFillsTheTextsAndTheMembers) {
  struct Case {
    const char* Name;
    uint16_t Room;
    uint16_t WantRoom;
    uint8_t WantCount;
    Strings Texts;  // title, description, level, players, time
  };
  for (const Case& c :
       {Case{"named by its mark",
             kRoom,
             kRoom,
             2,
             {"Dragon Lair", "Beat the dragon", "30", "5", "1hr 30 min"}},
        Case{
            "no mark, no time limit", kOtherRoom, kOtherRoom, 2, {"Pit", "Pit", "10", "3", "None"}},
        Case{"outside the instance maps", 63021, 0, 0, {"", "", "", "", ""}},
        Case{"a scene id", 7001, 0, 0, {"", "", "", "", ""}}}) {
    SCOPED_TRACE(c.Name);
    detail_->Hide();
    // Another room with another member is shown first, so anything that the second reply fails to
    // replace would turn up in the comparisons.
    Open(kRoom, {{"Old", 9}});
    Open(c.Room, {{"Ann", 11}, {"Bob", 4000000000u}});
    const TDupDetailForm& d = *detail_;
    // 63021 is one past the last room of instance 2, and 7001 is a scene and not a room. Both
    // leave room 0, count 0 and empty texts.
    EXPECT_EQ(d.Room, c.WantRoom);
    EXPECT_EQ(d.MemberCount, c.WantCount);
    EXPECT_EQ((Strings{d.Title, d.Description, d.LevelText, d.MaxPlayersText, d.TimeText}),
              c.Texts);
    // The members are listed and the window opens even when the room is not recognised.
    EXPECT_EQ(Names(), (Strings{"Ann", "Bob"}));
    // The second id is above the signed 32-bit range and must come out as an unsigned number.
    EXPECT_EQ(Ids(), (Strings{"11", "4000000000"}));
    EXPECT_TRUE(d.Visible);
  }
}

TEST_F(DupDetailTest, AShortReplyIsDroppedAndAFullOneBeforeItStays) {
  Open(kRoom, {{"Ann", 11}});
  detail_->Hide();
  // Without its count the room shown before stays.
  EXPECT_THROW(detail_->RevRoomDetails(nettest::B({4, 0x1B, 0xF6})), net::RangeError);
  EXPECT_EQ(detail_->Room, kRoom);
  EXPECT_EQ(Names(), (Strings{"Ann"}));
  // A member cut short ends the reading; the window does not open.
  std::string cut = Details(kOtherRoom, {{"Cy", 12}, {"Dee", 13}});
  // Two bytes of Dee's four-byte id are taken away, so the reading breaks off inside the second
  // member.
  cut.resize(cut.size() - 2);
  EXPECT_THROW(detail_->RevRoomDetails(cut), net::RangeError);
  // Here the name announces two bytes and only one follows.
  EXPECT_THROW(detail_->RevRoomDetails(nettest::B({4, 0x1B, 0xF6, 3, 2, 'C'})), net::RangeError);
  EXPECT_FALSE(detail_->Visible);
}

// Two refusals are told apart by the player's own room: being in the room on show gives one text,
// being in a different room the other. Only a player outside any room sends the request.
TEST_F(DupDetailTest, JoiningIsRefusedInsideARoomAndSentOtherwise) {
  Open(kRoom, {});
  instance_->RoomStatus.Room = kRoom;
  player_.DupState = 1;
  detail_->JoinButton->Press();
  EXPECT_EQ(texts_, (Texts{{"Joined instance", 1500}}));
  instance_->RoomStatus.Room = kOtherRoom;
  detail_->JoinButton->Press();
  EXPECT_EQ(texts_.back(), (std::pair<std::string, int32_t>{"Leave instance first", 1500}));
  EXPECT_TRUE(Sent().empty());
  player_.DupState = 0;
  instance_->RoomStatus.Room = 0;
  detail_->JoinButton->Press();
  // The request is 85, 5 and the room, low byte first.
  EXPECT_EQ(Sent(), (Strings{nettest::B({85, 5, 0x1B, 0xF6})}));
  EXPECT_EQ(texts_.size(), 2u);
  // A reply whose room was outside the instance maps offers nothing to join.
  ClearSent();
  Open(63021, {});
  // An unrecognised room leaves Room at 0, and the button then does nothing at all: no request and
  // no text either.
  detail_->JoinButton->Press();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(texts_.size(), 2u);
}

// Each code is checked for its text, how long it stays, whether the queue is asked for again and
// whether the window closes. Codes 3, 4 and 6 do both, code 0 closes without a refresh, and 7, 11
// and 17 are passed over in silence.
TEST_F(DupDetailTest, EachJoinResultShowsItsTextAndSomeRefreshTheQueueAndClose) {
  struct Case {
    uint8_t Code;
    const char* Text;  // empty: nothing happens
    int32_t Ms;
    bool Refresh;
    bool Closes;
  };
  instance_->QueuePage = 2;
  size_t sentAtText = 0;
  // The hook notes how many packets were out when the text appeared, which makes the order of the
  // two visible to the test.
  timed_.OnShow = [&](const std::string& text, int32_t ms) {
    texts_.emplace_back(text, ms);
    sentAtText = Sent().size();
  };
  for (const Case c :
       {Case{0, "Joined instance", 1500, false, true},
        Case{1, "Max number reached", 1500, false, false},
        Case{2, "Too low LV", 1500, false, false}, Case{3, "Instance started", 1500, true, true},
        Case{4, "Instance aborted", 1500, true, true},
        Case{5, "Already completed", 1500, false, false},
        Case{6, "Instance is over", 1500, true, true},
        Case{12, "Instance completed", 3000, false, false},
        Case{13, "Someone's LV is not enough", 3000, false, false},
        Case{14, "Someone has done this instance", 3000, false, false},
        Case{15, "Can't join, you are in blacklist", 3000, false, false},
        Case{16, "Can't join, someone is in blacklist", 3000, false, false},
        Case{255, "Failed to join", 1500, false, false}, Case{7, "", 0, false, false},
        Case{11, "", 0, false, false}, Case{17, "", 0, false, false}}) {
    SCOPED_TRACE(int(c.Code));
    texts_.clear();
    ClearSent();
    // Some codes close the window, so it is opened again for each case.
    detail_->Show();
    detail_->RevJoinResult(nettest::B({3, c.Code}));
    const Texts want = *c.Text ? Texts{{c.Text, c.Ms}} : Texts{};
    EXPECT_EQ(texts_, want);
    // The refresh asks for the queue page the instance window is on, set to 2 above.
    EXPECT_EQ(Sent(), c.Refresh ? Strings{nettest::B({85, 2, 2})} : Strings{});
    if (c.Refresh) {
      // One packet was already out when the text came up, so the refresh goes before the text.
      EXPECT_EQ(sentAtText, 1u);
    }
    EXPECT_EQ(detail_->Visible, !c.Closes);
  }
  EXPECT_THROW(detail_->RevJoinResult(nettest::B({3})), net::RangeError);
}

// Both updates carry a member id, the new member count and a room, and one for a room that is not
// on show changes nothing.
TEST_F(DupDetailTest, MembersComeAndGoOnlyForTheShownRoom) {
  Open(kRoom, {{"Ann", 11}, {"Odd", 0}, {"Bob", 12}});
  detail_->MemberList->LineData[1] = "n/a";  // counts as id 0
  AddWorldPlayer(11, "Ann");
  AddWorldPlayer(13, "Cy");
  AddWorldPlayer(14, "Dee");
  detail_->Hide();  // updates keep coming while hidden
  detail_->AddMember(13, 4, kOtherRoom);
  detail_->AddMember(13, 4, kRoom);
  // Cy is already listed, so the repeated update must not add a second line.
  detail_->AddMember(13, 5, kRoom);
  detail_->AddMember(500, 5, kRoom);  // the player
  detail_->AddMember(99, 9, kRoom);   // not in the world list
  detail_->AddMember(11, 6, kRoom);   // the first line's member again
  EXPECT_EQ(Names(), (Strings{"Ann", "Odd", "Bob", "Cy", "Me"}));
  EXPECT_EQ(Ids(), (Strings{"11", "n/a", "12", "13", "500"}));
  // The 5 came with the player's own entry. The 9 sent with the unknown id and the 6 sent with
  // Ann's repeated id are not taken over.
  EXPECT_EQ(detail_->MemberCount, 5);
  detail_->RemoveMember(12, 1, kOtherRoom);
  EXPECT_EQ(detail_->MemberCount, 5);
  detail_->RemoveMember(12, 4, kRoom);
  // Id 0 matches the line whose id is no number, so this removes Odd.
  detail_->RemoveMember(0, 3, kRoom);
  detail_->RemoveMember(77, 2, kRoom);  // no line: only the count
  EXPECT_EQ(Names(), (Strings{"Ann", "Cy", "Me"}));
  // The count is the number sent with the last removal and is not worked out from the lines: three
  // names remain while it reads 2.
  EXPECT_EQ(detail_->MemberCount, 2);
  // Before any room is shown nothing is added.
  detail_->ClearDetails();
  // Dee is in the world list, so only the lack of a shown room can turn her away, even though the
  // update names room 0.
  detail_->AddMember(14, 1, 0);
  EXPECT_TRUE(Names().empty());
}

TEST_F(DupDetailTest, TheTextsStandAtTheirPlaces) {
  UseSampleFont();
  Open(kOtherRoom, {});
  // The reply held no members, so the count is set by hand to give the 2 in "Players:2/3".
  detail_->MemberCount = 2;
  detail_->SetPosition(300, 40);
  const auto text = [](int32_t x, int32_t y, const std::string& s) {
    Tju_Chinese::DrawText(300 + x, 40 + y, 0, 0xFFFFFF, 0, 256, 18, s);
  };
  const std::vector<uint16_t> want = Drawn([&] {
    // "Pit": 3 bytes, so 8 pixels left of 110.
    text(102, 14, "Pit");
    text(23, 61, "Level limit:10");
    text(155, 61, "Players:2/3");
    text(23, 79, "Limit: None");
    text(155, 79, "Time:None");
    text(24, 137, "Pit");
  });
  // Without this guard a font that draws nothing would leave both frames blank, and the comparison
  // would pass.
  ASSERT_GT(std::count_if(want.begin(), want.end(), [](uint16_t p) { return p != 0; }), 0);
  TFq_HInputDevice device;
  // The window is painted at (300, 40), the same origin the expected texts are counted from.
  detail_->PaintTree(device);
  ExpectFrame(want);
}

}  // namespace dup_detail_cases
}  // namespace
