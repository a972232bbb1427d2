// Major 10: the name, nickname and profile replies copy into every record
// that shows them, each cut to its field; request 10/2 carries the own
// profile.
#include "features/social/profile_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/social/friend_list.h"
#include "fixtures/social_profile_writers.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace {

// Passes reply bodies to the dispatcher and checks the places that keep a copy: the own player,
// the actor on the map, the world list, the friend table and the guild hooks. The set-up gives the
// three ids a different reach: kOtherId has an actor, a world list entry and a friend entry,
// kAwayId only a world list entry, and kLocalId only the own player. These stores are reached
// through globals that outlive a test, so TearDown has to empty them again.
constexpr uint32_t kLocalId = 1000;
constexpr uint32_t kOtherId = 2000;
constexpr uint32_t kAwayId = 3000;  // in the world list, not on the map

class ProfileMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    local_.CharId = kLocalId;
    LocalPlayer = &local_;
    CreatePlayersArray();
    WHumManage = &worldList_;
    PlayersArray[7] = std::make_unique<TPlayers>(7);
    PlayersArray[7]->CharId = kOtherId;
    for (const uint32_t id : {kOtherId, kAwayId}) {
      // This gives only an index; the entry has to be created there and given its id before
      // WorldPlayerById can find it.
      const int32_t entry = worldList_.FindWorldSlot(id);
      WorldPlayers[size_t(entry)] = std::make_unique<TWorldPlayer>();
      WorldPlayers[size_t(entry)]->Id = id;
    }
    // The other player is a friend too.
    FriendCount = 1;
    FriendTable[1].Id = kOtherId;
    TProfileLinks& links = ProfileLinks();
    // The hooks note the text as they receive it, so the tests see a cut made before the call.
    links.GuildMemberName = [this](uint32_t id, std::string_view t) { Note("guild name", id, t); };
    links.GuildMemberNickname = [this](uint32_t id, std::string_view t) {
      Note("guild nick", id, t);
    };
    links.RenameResult = [this](std::string_view payload) {
      // The payload is copied because a string_view does not own its bytes, and the test reads
      // them after the call.
      rename_.push_back(std::string(payload));
    };
  }
  void TearDown() override {
    FreePlayersArray();
    FreeWorldPlayers();
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    // The hooks capture this, so they must not stay set once the fixture is gone.
    ProfileLinks() = TProfileLinks{};
    OwnProfile() = TOwnProfile{};
    ClearFriendTable();
  }

  void Note(const char* what, uint32_t id, std::string_view text) {
    notes_.push_back(std::string(what) + " " + std::to_string(id) + " " + std::string(text));
  }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  static TWorldPlayer& Entry(uint32_t id) { return *WHumManage->WorldPlayerById(id); }
  static TPlayers& Actor() { return *PlayersArray[7]; }

  nettest::NetSession net_{RegisterProfileMessages};
  TPlayer local_{0};
  TWHumManage worldList_;
  std::vector<std::string> notes_;
  std::vector<std::string> rename_;
};

TEST_F(ProfileMessagesTest, ANewNameIsCutToEachRecordsField) {
  const std::string name = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
  ASSERT_TRUE(Receive(fixtures::NameChangedBody(kOtherId, name)));
  // Of the 20 letters the world list, the actor and the own player keep 17, the friend table and
  // the guild hook 14.
  EXPECT_EQ(Entry(kOtherId).Name, name.substr(0, 17));
  EXPECT_EQ(Actor().Name, name.substr(0, 17));
  EXPECT_EQ(FriendTable[1].Name, "ABCDEFGHIJKLMN");
  EXPECT_EQ(notes_, (std::vector<std::string>{"guild name 2000 ABCDEFGHIJKLMN"}));
  EXPECT_EQ(local_.Name, "") << "another player's name is not the own";

  // The local player has no actor slot and no world list entry here, so the change shows in local_
  // alone.
  ASSERT_TRUE(Receive(fixtures::NameChangedBody(kLocalId, name)));
  EXPECT_EQ(local_.Name, name.substr(0, 17));
}

TEST_F(ProfileMessagesTest, ANicknameReachesTheWorldListTheActorAndTheLists) {
  ASSERT_TRUE(Receive(fixtures::NicknameChangedBody(kOtherId, "Sunny day at the sea")));
  EXPECT_EQ(Entry(kOtherId).Nickname, "Sunny day at t");
  EXPECT_EQ(Actor().Nickname, "Sunny day at t");
  EXPECT_EQ(FriendTable[1].Text1, "Sunny day at t");
  EXPECT_EQ(notes_, (std::vector<std::string>{"guild nick 2000 Sunny day at t"}));
  // A player away from the map: only the world list's entry changes.
  ASSERT_TRUE(Receive(fixtures::NicknameChangedBody(kAwayId, "Far")));
  EXPECT_EQ(Entry(kAwayId).Nickname, "Far");
  EXPECT_EQ(Actor().Nickname, "Sunny day at t");
}

TEST_F(ProfileMessagesTest, BothProfileChoiceRepliesSetOnlyAPlayerOnTheMap) {
  for (const uint8_t minor : {2, 3}) {
    SCOPED_TRACE(int(minor));
    // The choices 20 and 30 differ, so the second pass cannot succeed on the value left by the
    // first.
    ASSERT_TRUE(Receive(fixtures::ProfileChoiceBody(minor, kOtherId, minor * 10)));
    EXPECT_EQ(Actor().ProfileChoice, minor * 10);
    ASSERT_TRUE(Receive(fixtures::ProfileChoiceBody(minor, kAwayId, 99)));
    EXPECT_EQ(Actor().ProfileChoice, minor * 10);
  }
}

TEST_F(ProfileMessagesTest, ShortBodiesCopyWhatIsThereOrFailWithoutATrace) {
  // A length byte promising more than follows copies the bytes present.
  ASSERT_TRUE(Receive(fixtures::NicknameChangedBody(kOtherId, "Abc", 12)));
  EXPECT_EQ(Entry(kOtherId).Nickname, "Abc");
  notes_.clear();
  // No length byte at all: the message fails and nothing is copied.
  const std::string cut = fixtures::NameChangedBody(kOtherId, "Bob").substr(0, 6);
  EXPECT_FALSE(Receive(cut));
  // The nickname step before filled only Nickname, so an empty Name here shows that the failed
  // message copied nothing.
  EXPECT_EQ(Entry(kOtherId).Name, "");
  EXPECT_TRUE(notes_.empty());
  EXPECT_FALSE(Receive(fixtures::ProfileChoiceBody(2, kOtherId, 5).substr(0, 6)));
  EXPECT_EQ(Actor().ProfileChoice, 0);
}

TEST_F(ProfileMessagesTest, TheRenameResultGoesToTheRenameWindowAsItCame) {
  ASSERT_TRUE(Receive(fixtures::RenameResultBody(3)));
  // The listener gets the payload from the minor byte on: 4, then the result 3, without the major.
  EXPECT_EQ(rename_, std::vector<std::string>{std::string("\x04\x03", 2)});
  ProfileLinks().RenameResult = nullptr;
  EXPECT_TRUE(Receive(fixtures::RenameResultBody(0))) << "nobody listens: nothing happens";
}

TEST_F(ProfileMessagesTest, TheProfileRequestCarriesTheOwnProfileBytes) {
  OwnProfile() = {7, 2, 95, 11, 30};
  // The request takes its values from OwnProfile, not from the Send call, so the profile must be
  // set first. The year is again an offset: 95 is 1995.
  net_.Connect.Send(10, 2, 0);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{fixtures::ProfileRequest(7, 2, 95, 11, 30)});
}

}  // namespace
