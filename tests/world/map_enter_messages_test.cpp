// Major 4 (and another character's major-3 record): the world list always
// hears of the character; only one on the local map takes an actor slot.
#include <gtest/gtest.h>

#include "tests/support/map_presence.h"

namespace presence {
namespace {

using Strings = std::vector<std::string>;

std::string Record(uint8_t major, uint32_t id, uint16_t map, uint16_t x, uint16_t y,
                   uint8_t state) {
  return CharacterRecord(major, id, map, x, y, state);
}

class MapEnter : public PresenceTest {};

TEST_F(MapEnter, OnTheLocalMapTakesASlotAndStandsThere) {
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3)));
  const int32_t slot = PlayerSlotById(7'000);
  ASSERT_GE(slot, 1);
  const TPlayers& p = *PlayersArray[size_t(slot)];
  EXPECT_EQ(p.PosX, 300);
  EXPECT_EQ(p.PosY, 200);
  EXPECT_EQ(p.StateByte, 3);
  EXPECT_EQ(p.Entered, 1);
  EXPECT_EQ(uint16_t(p.PlayerMapNo), kHere);
  // The actor took its look and name from the world list's new entry, and
  // the actor set counts it.
  const TWorldPlayer* entry = WorldEntry(7'000);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->MapNumber, kHere);
  EXPECT_EQ(p.Name, "Cid");
  EXPECT_EQ(p.BodyType, 1);
  EXPECT_EQ(actors_.PlayerCount, 1);
  EXPECT_EQ(actors_.HighestSlot, slot);
  EXPECT_EQ(calls_, (Strings{"Watch 7000 @0"}));
}

TEST_F(MapEnter, OnAnotherMapReachesOnlyTheWorldList) {
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kElsewhere, 300, 200, 3)));
  EXPECT_EQ(PlayerSlotById(7'000), 0);
  ASSERT_TRUE(WorldEntry(7'000));
  EXPECT_EQ(WorldEntry(7'000)->MapNumber, kElsewhere);
  EXPECT_EQ(actors_.PlayerCount, 0);
  EXPECT_EQ(calls_, (Strings{"Watch 7000 @0"}));
}

TEST_F(MapEnter, TheSameIdAgainKeepsItsSlotAndIsCountedOnce) {
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3)));
  const int32_t slot = PlayerSlotById(7'000);
  const TPlayers* first = PlayersArray[size_t(slot)].get();
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kHere, 340, 260, 4)));
  EXPECT_EQ(PlayerSlotById(7'000), slot);
  EXPECT_EQ(PlayersArray[size_t(slot)].get(), first);
  EXPECT_EQ(first->PosX, 340);
  EXPECT_EQ(first->StateByte, 4);
  EXPECT_EQ(actors_.PlayerCount, 1);
}

TEST_F(MapEnter, AGameMasterShowsFigure206WhateverItsRecordSays) {
  ASSERT_TRUE(Dispatch(Record(4, kGmId, kHere, 300, 200, 0)));
  const TPlayers& p = *PlayersArray[size_t(PlayerSlotById(kGmId))];
  EXPECT_EQ(p.BodyType, 0);  // the record says 3
  EXPECT_EQ(p.BodyPicture, 206);
}

TEST_F(MapEnter, AnotherCharactersMajor3SkipsTheMonitorAndClearsEntered) {
  // The world entry hands over from the third step, after filling the world
  // list itself.
  ASSERT_TRUE(Dispatch(Record(3, 7'000, kHere, 300, 200, 3)));
  const int32_t slot = PlayerSlotById(7'000);
  ASSERT_GE(slot, 1);
  EXPECT_EQ(PlayersArray[size_t(slot)]->Entered, 0);
  EXPECT_EQ(actors_.PlayerCount, 1);
  ASSERT_TRUE(WorldEntry(7'000));
  EXPECT_EQ(PlayersArray[size_t(slot)]->Name, "Cid");
  EXPECT_TRUE(calls_.empty());
}

// Off house maps the map alone decides; in a house the room must match,
// and rooms 5 and 6 see each other.
TEST_F(MapEnter, WhoSharesTheLocalPlayersView) {
  constexpr uint16_t kHouse = 63'600;
  struct Case {
    const char* Name;
    uint16_t Map, OwnMap;
    uint8_t Room, OwnRoom;
    bool Shares;
  } cases[] = {
      {"same map", kHere, kHere, 1, 0, true},
      {"another map", kElsewhere, kHere, 0, 0, false},
      {"same room", kHouse, kHouse, 1, 1, true},
      {"another room", kHouse, kHouse, 0, 1, false},
      {"rooms 5 and 6", kHouse, kHouse, 6, 5, true},
      {"rooms 6 and 5", kHouse, kHouse, 5, 6, true},
      {"room 5 and room 1", kHouse, kHouse, 5, 1, false},
      {"another house", kHouse + 1, kHouse, 1, 1, false},
  };
  for (const Case& c : cases) {
    TPlayers actor(1);
    w_.Player.SceneNumber = c.OwnMap;
    w_.Player.FloorKind = c.OwnRoom;
    actor.PlayerMapNo = int16_t(c.Map);
    actor.FloorKind = c.Room;
    EXPECT_EQ(ActorSharesView(actor), c.Shares) << c.Name;
  }
}

TEST_F(MapEnter, WithoutAnActorSetOnlyTheWorldListHears) {
  HumManage = nullptr;
  const bool handled = Dispatch(Record(4, 7'000, kHere, 300, 200, 3));
  HumManage = &actors_;
  EXPECT_TRUE(handled);
  EXPECT_TRUE(WorldEntry(7'000));
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s)
    ASSERT_FALSE(PlayersArray[size_t(s)]) << s;
}

TEST_F(MapEnter, ShortRecordsChangeNoActor) {
  // The world list refuses a record cut short; the actor set is untouched.
  EXPECT_FALSE(Dispatch(Bytes(4).u32(7'000).u8(1)));
  EXPECT_FALSE(Dispatch(Bytes(4)));
  const std::string whole = Record(4, 7'000, kHere, 300, 200, 3);
  EXPECT_FALSE(Dispatch(whole.substr(0, whole.size() - 14)));
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s)
    ASSERT_FALSE(PlayersArray[size_t(s)]) << s;
  EXPECT_EQ(actors_.PlayerCount, 0);
}

TEST_F(MapEnter, AFullTableEndsTheMessageSilently) {
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = 100'000 + uint32_t(s);
  }
  EXPECT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3)));
  EXPECT_EQ(PlayerSlotById(7'000), 0);
}

}  // namespace
}  // namespace presence
