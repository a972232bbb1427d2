// Major 6 and the wedding lock 45/22 through the real dispatcher and
// composer: other players walk on paths of their own, the local player is
// only stopped or placed, and the walking requests carry their exact bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "player/traffic_manage.h"
#include "player/walk_messages.h"
#include "player/walk_requests.h"
#include "tests/player/player_net.h"

namespace {

using Strings = std::vector<std::string>;

// 5000 is 0x1388, so the raw bodies below spell this id as 0x88, 0x13, followed by two zero bytes
// where all four are written.
constexpr uint32_t kOwnId = 5'000;
constexpr uint32_t kOtherId = 7'000;

// Little-endian message bodies.
class Body {
 public:
  Body(uint8_t major, uint8_t minor) { s_ = {char(major), char(minor)}; }
  // Keeps the low eight bits and drops the rest, which lets u16 and u32 pass their value on
  // without masking: u16(302) appends 0x2E, then 0x01.
  Body& u8(uint32_t v) {
    s_.push_back(char(uint8_t(v)));
    return *this;
  }
  Body& u16(uint32_t v) { return u8(v).u8(v >> 8); }
  Body& u32(uint32_t v) { return u16(v).u16(v >> 16); }
  operator std::string() const { return s_; }

 private:
  std::string s_;
};

class WalkMessages : public ::testing::Test {
 protected:
  WalkMessages() {
    if (w_.Connect.Handlers.ownerOf(6, std::string(1, '\1')).empty())
      RegisterWalkMessages(w_.Connect.Handlers, w_.Connect.Builders);
    for (int32_t c = 0; c <= 100; ++c)
      for (int32_t r = 0; r <= 100; ++r)
        w_.World.Cells().SetCell(c, r, 0);
    w_.World.View.HasMap = true;
    w_.Player.CharId = kOwnId;
    // With base 0 and level factor 0 the check byte is just the sum of the id's bytes. The stop
    // test sets a factor of its own.
    platform::ClientSettings().Set("walk.check", "0,0");
    // A range whose ends are equal fixes the marker at 0xA0 whatever the random draw. Both keys
    // are set because the connection's address texts choose between them.
    for (const char* key : {"walk.marker", "walk.marker_same_address"})
      platform::ClientSettings().Set(key, "0xA0,0xA0");
  }
  // The settings, the walk links and the player array are reached through globals and outlive the
  // fixture, so changes left here would leak into the next test.
  ~WalkMessages() override {
    for (const char* key : {"walk.check", "walk.marker", "walk.marker_same_address"})
      platform::ClientSettings().Set(key, platform::Settings::Default(key));
    WalkLinks() = {};
    FreePlayersArray();
  }

  // Position and destination start equal, so the player has nowhere to walk yet. Filling a slot
  // again destroys its earlier player, and references returned for it before then dangle.
  TPlayers& AddPlayer(int32_t slot, uint32_t id, int32_t x, int32_t y) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.PosX = p.DestX = x;
    p.PosY = p.DestY = y;
    return p;
  }
  bool Dispatch(const std::string& body) { return w_.Connect.DispatchBody(body); }

  PlayerNet w_;
};

TEST_F(WalkMessages, AnotherPlayerWalksOnAPathOfItsOwn) {
  TPlayers& other = AddPlayer(3, kOtherId, 102, 115);
  w_.Player.PosX = w_.Player.DestX = 40;
  // The facing byte stands between the id and the coordinates. Here facing 0 is stored as 0 + 8,
  // and the way from x 102 to x 302 turns the figure right.
  ASSERT_TRUE(Dispatch(Body(6, 1).u32(kOtherId).u8(0).u16(302).u16(115)));
  EXPECT_EQ(other.DestX, 302);
  EXPECT_EQ(other.WalkFacing, 8);  // direction 0's standing frame set
  EXPECT_EQ(other.Idle, 0);
  EXPECT_EQ(other.PathCount, 2);
  EXPECT_EQ(other.FrameSet, 6);  // turned to the right
  EXPECT_EQ(w_.Player.DestX, 40);
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(WalkMessages, WalkMessagesThatMoveNobody) {
  struct Row {
    const char* Name;
    std::string Message;
    bool Lead;
    bool Dispatched;
  };
  // The last column separates two ways of moving nobody: a body without its facing byte makes the
  // dispatch return false, while the other rows return true and change nothing.
  const Row rows[] = {
      {"unknown id", Body(6, 1).u32(8'000).u8(2).u16(302).u16(115), false, true},
      {"own id", Body(6, 1).u32(kOwnId).u8(2).u16(302).u16(115), false, true},
      {"a member while leading", Body(6, 1).u32(kOtherId).u8(2).u16(302).u16(115), true, true},
      {"no facing byte", Body(6, 1).u32(kOtherId), false, false},
      {"other minor", Body(6, 9).u32(kOtherId).u8(2).u16(302).u16(115), false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TPlayers& other = AddPlayer(3, kOtherId, 102, 115);
    TPlayer& self = w_.Player;
    self.PosX = self.DestX = 40;
    self.TeamRole = row.Lead ? 1 : 0;
    self.TeamSize = row.Lead ? 2 : 0;
    self.TeamMembers[2].CharId = kOtherId;
    EXPECT_EQ(Dispatch(row.Message), row.Dispatched);
    EXPECT_EQ(other.DestX, 102);
    EXPECT_EQ(other.Idle, 1);
    EXPECT_EQ(self.DestX, 40);
    EXPECT_EQ(self.PathCount, 0);
  }
}

// The stored facing is the received one plus 8 and has to fit in a byte: 247 gives 255, the
// highest that works, while 250 would give 258. In that case the destination has already been
// stored, but the facing stays and no path is built.
TEST_F(WalkMessages, FacingWithoutRoomForTheStandingSetStopsAfterTheDestination) {
  TPlayers& other = AddPlayer(3, kOtherId, 102, 115);
  const uint8_t facing = other.WalkFacing;
  ASSERT_TRUE(Dispatch(Body(6, 1).u32(kOtherId).u8(250).u16(302).u16(115)));
  EXPECT_EQ(other.DestX, 302);
  EXPECT_EQ(other.WalkFacing, facing);
  EXPECT_EQ(other.PathCount, 0);
  ASSERT_TRUE(Dispatch(Body(6, 1).u32(kOtherId).u8(247).u16(302).u16(115)));
  EXPECT_EQ(other.WalkFacing, 255);
}

// Whoever the server names, a placement for nobody on the map is the local
// player's: its own id, an id that left view, even id 0.
TEST_F(WalkMessages, PlacedMessageForNobodyOnTheMapPlacesTheLocalPlayer) {
  TPlayer& self = w_.Player;
  const auto walking = [&] {
    self.PosX = 100;
    self.PosY = 100;
    // Equal Dest and SentDest values mean the server already knows this end, and a walking request
    // for it would send nothing. The placement has to break that, which the send after the loop
    // checks.
    self.DestX = self.SentDestX = 300;
    self.DestY = self.SentDestY = 200;
    self.PathCount = 2;
    self.PathIndex = 1;
  };
  for (const uint32_t id : {kOwnId, uint32_t(8'000), uint32_t(0)}) {
    SCOPED_TRACE(id);
    walking();
    ASSERT_TRUE(Dispatch(Body(6, 3).u32(id).u16(50).u16(60)));
    EXPECT_EQ(self.PosX, 50);
    EXPECT_EQ(self.PosY, 60);
    EXPECT_EQ(self.DestX, 50);
    EXPECT_EQ(self.DestY, 60);
    EXPECT_EQ(self.PathCount, 0);
    EXPECT_EQ(self.PathIndex, 0);
  }
  // The old end is news to the server again.
  self.DestX = 300;
  self.DestY = 200;
  w_.Connect.Send(6, 1, 0);
  EXPECT_EQ(w_.Sent().size(), 1u);

  // A body short of its fields moves nobody.
  walking();
  // Two of the id's four bytes, and on the next line a y of one byte instead of two. Both dispatch
  // as true, unlike a 6/1 body that is too short.
  ASSERT_TRUE(Dispatch(B({6, 3, 0x88, 0x13})));
  ASSERT_TRUE(Dispatch(Body(6, 3).u32(8'000).u16(50).u8(60)));
  EXPECT_EQ(self.PosX, 100);
  EXPECT_EQ(self.PathCount, 2);

  // Another player in view walks there instead.
  TPlayers& other = AddPlayer(4, kOtherId, 102, 115);
  const uint8_t facing = other.WalkFacing;
  ASSERT_TRUE(Dispatch(Body(6, 3).u32(kOtherId).u16(302).u16(115)));
  EXPECT_EQ(other.DestX, 302);
  EXPECT_EQ(other.PathCount, 2);
  EXPECT_EQ(other.WalkFacing, facing);  // a placement carries no facing
  EXPECT_EQ(self.PosX, 100);
}

TEST_F(WalkMessages, StopReportsThePositionOnceWhileWalking) {
  TPlayer& self = w_.Player;
  self.CharId = 0x00000102;
  self.SetAttribute(35, 4);
  platform::ClientSettings().Set("walk.check", "0,2");
  self.Idle = 0;
  self.PathCount = 3;
  // The stop body takes its facing byte from the current frame set; the walking request further
  // down sends WalkFacing instead.
  self.FrameSet = 5;
  self.PosX = 0x1234;
  // Sent as the low 16 bits, -2 becomes 0xFFFE and goes out as 0xFE, 0xFF.
  self.PosY = -2;
  ASSERT_TRUE(Dispatch(B({6, 2, 7})));
  EXPECT_EQ(self.StopCode, 7);
  EXPECT_EQ(self.PathCount, 0);
  // Facing, x, y (low 16 bits), check 1 + 2 + 4 x 2, marker.
  EXPECT_EQ(w_.Sent(), Strings{B({6, 2, 5, 0x34, 0x12, 0xFE, 0xFF, 11, 0xA0})});

  // Standing, or stopped again where it was last reported: nothing.
  self.Idle = 1;
  ASSERT_TRUE(Dispatch(B({6, 2, 1})));
  self.Idle = 0;
  ASSERT_TRUE(Dispatch(B({6, 2, 2})));
  EXPECT_EQ(self.StopCode, 2);
  EXPECT_EQ(w_.Sent().size(), 1u);
  EXPECT_FALSE(Dispatch(B({6, 2})));  // no stop code
}

// The walking request does not select on its minor: any minor carries the
// walk body, under the same guard against repeating the reported end.
TEST_F(WalkMessages, EveryMinorCarriesTheWalkBody) {
  TPlayer& self = w_.Player;
  self.WalkFacing = 3;
  // The ends are x 100, 103 and 355, each new to the guard. 355 is 0x163, so the high byte is
  // exercised as well: 0x63, 0x01.
  const uint8_t minors[] = {0, 3, 255};
  for (const uint8_t minor : minors) {
    self.DestX = 100 + minor;
    self.DestY = 40;
    w_.Connect.Send(6, minor, 0);
    w_.Connect.Send(6, minor, 0);  // the same end again: nothing
  }
  const std::vector<std::string> sent = w_.Sent();
  ASSERT_EQ(sent.size(), 3u);
  for (size_t i = 0; i < sent.size(); ++i) {
    const int x = 100 + minors[i];
    EXPECT_EQ(sent[i].size(), 9u);
    EXPECT_EQ(sent[i].substr(0, 7), B({6, minors[i], 3, x & 255, x >> 8, 40, 0}));
  }
}

TEST_F(WalkMessages, WeddingStateLocksTheWalkingRequests) {
  TPlayer& self = w_.Player;
  self.DestX = 300;
  ASSERT_TRUE(Dispatch(B({45, 22, 1})));
  EXPECT_EQ(self.WeddingInProgress, 1);
  w_.Connect.Send(6, 1, 0);
  EXPECT_TRUE(w_.Sent().empty());
  // A locked request must not record its end as reported, or the same end would be held back once
  // state 2 lifts the lock.
  EXPECT_EQ(self.SentDestX, 0);

  ASSERT_TRUE(Dispatch(B({45, 22, 2})));
  EXPECT_EQ(self.WeddingInProgress, 0);
  w_.Connect.Send(6, 1, 0);
  EXPECT_EQ(w_.Sent().size(), 1u);
  EXPECT_FALSE(Dispatch(B({45, 22})));
}

TEST_F(WalkMessages, RefusalTextsGoToTheTimedMessageBox) {
  w_.Player.ItemStallOpen = 1;
  w_.Player.WalkTo();
  EXPECT_EQ(w_.Timed.Text, "Can't move right now");
  EXPECT_EQ(w_.Timed.DurationMs, 1500);
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(WalkMessages, RequestsTheWalkSends) {
  TPlayer& self = w_.Player;
  RegisterTrafficMessages(w_.Connect.Handlers, w_.Connect.Builders);
  Pv_TTrafficManage traffic;
  TrafficManage = &traffic;
  traffic.PendingSlot = 7;
  traffic.PendingItemId = 48006;
  self.ToolActionArg = 0;
  w_.Connect.Send(15, 14, 0);
  w_.Connect.Send(23, 73, 0);
  w_.Connect.Send(39, 50, 0);
  w_.Connect.Send(39, 51, 0);
  w_.Connect.Send(45, 8, 0);  // no marriage action value: nothing
  // The same 45/8 request now goes out and carries the own id in four bytes, so six sends leave
  // five bodies.
  WalkLinks().MarriageActionValue = [] { return uint8_t(1); };
  w_.Connect.Send(45, 8, 0);
  EXPECT_EQ(w_.Sent(), (Strings{B({15, 14, 7, 0x86, 0xBB}), B({23, 73, 0}), B({39, 50}),
                                B({39, 51}), B({45, 8, 0x88, 0x13, 0, 0})}));
  TrafficManage = nullptr;
}

}  // namespace
