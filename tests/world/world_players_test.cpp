// The world player list: records of majors 3/4 parsed at their shifting
// offsets, slots by id and by name, the copy into an actor, and the small
// handlers (equipment, presence, arena values, home servers).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/server_ini.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

constexpr uint16_t kSword = 1001;  // position 3
constexpr uint16_t kCap = 1002;    // position 1
constexpr uint16_t kCoat = 3001;   // position 3, no look of its own
constexpr uint16_t kGown = 3002;   // position 3, a look for body type 1
constexpr uint16_t kRing = 3003;   // position 7: no worn slot
constexpr uint16_t kMask = 3100;   // position 11: part slot 1
constexpr uint16_t kWing = 3117;   // position 17: part slot named by the message
// Nine different digits, so a test can tell which digit landed where: look digits 27 to 32 must
// come out as 1 to 6.
constexpr int32_t kGownPart4 = 123456789;

// A message body as bytes, little-endian.
class Body {
 public:
  // Keeps only the low byte of its argument, which lets U16 pass v >> 8 and v without masking
  // them.
  Body& U8(int v) {
    s_.push_back(char(uint8_t(v)));
    return *this;
  }
  Body& U16(int v) { return U8(v).U8(v >> 8); }
  // Low half first: 0x01020304 becomes the bytes 04 03 02 01.
  Body& U32(uint32_t v) { return U16(int(v & 0xFFFF)).U16(int(v >> 16)); }
  // One length byte and then the characters, with no terminator, so a text can have at most 255
  // bytes.
  Body& Str(const std::string& t) {
    U8(int(t.size()));
    s_ += t;
    return *this;
  }
  std::string s_;
};

// Appearance is the item whose look is shown instead; 0 means the item shows its own.
struct Worn {
  uint16_t Item, Appearance;
};
struct Part {
  uint16_t Item;
  uint8_t Slot;
};

// A major-4 record (the id first, as the dispatcher hands it over).
std::string Record(uint32_t id, uint8_t body, uint16_t map, std::initializer_list<Worn> worn,
                   std::initializer_list<Part> parts, const std::string& name = "Alice",
                   const std::string& title = "Hero", int32_t guild = -7) {
  Body b;
  b.U32(id).U8(body).U8(2).U8(55).U16(map).U16(100).U16(200).U8(36).U8(37).U8(38);
  b.U32(111222333).U32(444555666);
  // The fixed head above is 24 bytes long, so this count sits at offset 24. Each worn item then
  // takes 4 bytes and each part 3, which shifts everything behind them: two worn items and one
  // part put the next field at 24 + 1 + 8 + 1 + 3 = 37.
  b.U8(int(worn.size()));
  for (const Worn& w : worn)
    b.U16(w.Item).U16(w.Appearance);
  b.U8(int(parts.size()));
  for (const Part& p : parts)
    b.U16(p.Item).U8(p.Slot);
  // Arena number, arena rank, presence, arena group and job come first, and seven bytes in all
  // stand before the name.
  b.U16(0x0102).U8(3).U8(2).U8(4).U8(8).U8(5).Str(name).Str(title).U8(0);
  // The negative guild number travels as its 32-bit pattern and must come back as -7.
  b.U32(11).U32(22).U32(uint32_t(guild)).U8(9);
  return b.s_;
}

class WorldList : public ::testing::Test {
 protected:
  // Adds the items whose positions and looks the tests need to the sample table. The sword and the
  // cap are not added, so the sample table has to supply them.
  WorldList() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter items = fixtures::SampleItemTable();
    // A look word of 1000 means that the item has no look for that body type. Only the gown gets
    // another value, 500 in the first word, which is why it shows on body type 1 and not on 2.
    auto add = [&](uint16_t id, uint8_t pos, uint16_t look1) -> fixtures::TableRecord& {
      return items.Add()
          .U16(f::Id, id)
          .U8(f::EquipPos, pos)
          .U8(f::Kind, 2)
          .U16(f::LookWord1, look1)
          .U16(f::LookWord2, 1000)
          .U16(f::LookWord3, 1000)
          .U16(f::LookWord4, 1000);
    };
    add(kCoat, 3, 1000);
    // The value block has 16 bytes per group, so 16 * 3 is the start of group 3, which is part 4
    // counted from 1.
    add(kGown, 3, 500).I32(f::ValueBlock + 16 * 3, kGownPart4);
    add(kRing, 7, 1000);
    add(kMask, 11, 1000);
    add(kWing, 17, 1000);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), tables::TableKeys{}, notices);
    ItemTable = &items_;
    // Id 1 is the local player in all these tests; messages about it take another path than those
    // about id 500.
    player_.CharId = 1;
    LocalPlayer = &player_;
    WHumManage = &list_;
  }
  // The actor and world player arrays are global, so entries left in them would be found by the
  // next test. The links go too, because tests fill them with lambdas that refer to their own
  // local variables.
  ~WorldList() override {
    list_.Clear();
    FreePlayersArray();
    FreeWorldPlayers();
    WorldListLinks() = {};
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  // Puts a fresh actor into the slot, replacing one already there. Id 0 serves for an actor that
  // has not been matched with an entry.
  TPlayers& Actor(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    return *PlayersArray[size_t(slot)];
  }

  TFItem items_;
  TPlayer player_{-1};
  TWHumManage list_;
};

TEST_F(WorldList, RecordWithTwoWornItemsAndOnePartIsReadAtShiftedOffsets) {
  list_.AddWorldPlayer(Record(500, 1, 10010, {{kCap, 0}, {kCoat, kGown}}, {{kMask, 1}}));
  const TWorldPlayer* e = list_.WorldPlayerById(500);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->MapNumber, 10010);
  EXPECT_EQ(e->Look[kLookBody], 1);
  EXPECT_EQ(e->Look[kLookLevel], 55);
  EXPECT_EQ(e->Look[kLookFigure + 2], 38);
  EXPECT_EQ(e->ArenaNumber(), 0x0102);
  EXPECT_EQ(e->Look[kLookArenaRank], 3);
  EXPECT_EQ(e->Presence, 2);
  EXPECT_EQ(e->Look[kLookArenaGroup], 4);
  EXPECT_EQ(e->Look[kLookJob], 8);
  EXPECT_EQ(e->Look[kLookAdvanced], 1);
  EXPECT_EQ(e->Name, "Alice");
  EXPECT_EQ(e->Title, "Hero");
  EXPECT_EQ(e->ValueA, 11);
  EXPECT_EQ(e->ValueB, 22);
  EXPECT_EQ(e->GuildNumber, -7);
  EXPECT_EQ(e->Equip[1].ItemId, kCap);
  // The coat shows the gown's look: slot 3 keeps both ids, the gown's look
  // numbers reach the digits (part 4, group 3: triplets 9 and 10).
  EXPECT_EQ(e->Equip[3].ItemId, kCoat);
  EXPECT_EQ(e->Equip[3].LookItemId, kGown);
  EXPECT_EQ(e->Equip[3].Slot, 3);
  EXPECT_EQ((std::array<uint8_t, 6>{e->LookDigits[27], e->LookDigits[28], e->LookDigits[29],
                                    e->LookDigits[30], e->LookDigits[31], e->LookDigits[32]}),
            (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  // Part slot n is kept at Equip[7 + n], behind the seven worn slots, so slot 1 is index 8. Its
  // Slot field then holds the item's position, 11, in place of the starting number 1.
  EXPECT_EQ(e->Equip[8].ItemId, kMask);
  EXPECT_EQ(e->Equip[8].Slot, 11);
}

TEST_F(WorldList, AppearanceWithoutLookForTheBodyTypeShowsTheItem) {
  list_.AddWorldPlayer(Record(500, 2, 1, {{kCoat, kGown}}, {}));  // the gown has no look for 2
  const TWorldPlayer* e = list_.WorldPlayerById(500);
  EXPECT_EQ(e->Equip[3].ItemId, kCoat);
  // The coat's own value is 0. A fresh entry has 4 here, so the 0 also proves that the digit was
  // written.
  EXPECT_EQ(e->LookDigits[27], 0);
}

TEST_F(WorldList, BadRecordsStopTheReadAndKeepWhatWasRead) {
  struct Case {
    const char* Name;
    std::string Body;
    bool NameRead;
  };
  // The record ends with the four guild bytes and one more, so cutting 3 bytes leaves half of the
  // guild number. With one worn item and no part the name's length byte is at 24 + 1 + 4 + 1 + 7 =
  // 37, so a cut at 40 leaves two letters of the name.
  const std::string whole = Record(500, 1, 10010, {{kCap, 0}}, {});
  const Case cases[] = {
      {"cut inside the guild number", whole.substr(0, whole.size() - 3), true},
      {"cut inside the name", whole.substr(0, 40), false},
      {"part slot 13", Record(500, 1, 10010, {{kCap, 0}}, {{kMask, 13}}), false},
      {"worn look at position 7", Record(500, 1, 10010, {{kCap, 0}, {kRing, 0}}, {}), false},
      {"body type 5", Record(500, 5, 10010, {{kCap, 0}}, {}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this the entry of the previous case would be refreshed instead, and its name could
    // hide that nothing was read.
    list_.Clear();
    EXPECT_THROW(list_.AddWorldPlayer(c.Body), ERangeError);
    const TWorldPlayer* e = list_.WorldPlayerById(500);
    ASSERT_NE(e, nullptr);
    // Body type 5 stands before the map number, yet the map is read: the value is refused only
    // when the look of a worn item is worked out.
    EXPECT_EQ(e->MapNumber, 10010);
    EXPECT_EQ(e->Name, c.NameRead ? "Alice" : "");
  }
  list_.Clear();
  // Three bytes cannot hold the id, so no entry may appear, not even under the number those bytes
  // would form. Slot 0 means not listed.
  EXPECT_THROW(list_.AddWorldPlayer(std::string(3, '\1')), ERangeError);
  EXPECT_EQ(list_.WorldSlotById(0x010101), 0);
}

TEST_F(WorldList, SlotsAreKeptByIdAndFreedSlotsReused) {
  // Fills all 1,500 slots in order, so id 1000 + n sits in slot n.
  for (uint32_t id = 1; id <= 1500; ++id)
    list_.AddWorldPlayer(Record(1000 + id, 0, 1, {}, {}));
  EXPECT_EQ(list_.WorldSlotById(1001), 1);
  EXPECT_EQ(list_.WorldSlotById(2500), 1500);
  list_.AddWorldPlayer(Record(1007, 0, 2, {}, {}, "Again"));  // same id: same slot, refreshed
  EXPECT_EQ(list_.WorldSlotById(1007), 7);
  EXPECT_EQ(list_.NameById(1007), "Again");
  // A full list drops a new id silently, without throwing and without replacing an entry.
  list_.AddWorldPlayer(Record(9999, 0, 1, {}, {}));  // the 1,501st id
  EXPECT_EQ(list_.WorldSlotById(9999), 0);
  list_.RemoveWorldPlayer(1010);
  list_.RemoveWorldPlayer(1004);
  list_.AddWorldPlayer(Record(9999, 0, 1, {}, {}));
  // Slots 10 and 4 were freed in that order, and the new entry gets 4: the lowest free slot wins,
  // not the one freed first.
  EXPECT_EQ(list_.WorldSlotById(9999), 4);
  list_.RemoveWorldPlayer(424242);  // not listed: nothing
  list_.SetWorldPlayerMap(9999, 63501);
  EXPECT_EQ(list_.WorldPlayerById(9999)->MapNumber, 63501);
  EXPECT_EQ(list_.NameById(1004), "");
}

TEST_F(WorldList, NamesOnAndOffTheInterserver) {
  ServerTagTables& tags = GlobalServerTags();
  // The tag tables are global, so the test copies them here and puts them back at its end.
  const ServerTagTables saved = tags;
  tags.ServerTags[3] = "ABbey";
  tags.GroupOfHomeServer[12] = 3;
  list_.AddWorldPlayer(Record(500, 0, 1, {}, {}, "Name"));
  list_.AddWorldPlayer(Record(501, 0, 1, {}, {}, "[ab]Name"));
  // The record carries no home server, so it is set by hand. Server 12 leads to group 3 and from
  // there to the tag ABbey, of which the first two letters count.
  WorldPlayers[size_t(list_.WorldSlotById(500))]->HomeServer = 12;

  bool interserver = false;
  WorldListLinks().OnInterserver = [&] { return interserver; };
  struct Case {
    bool Interserver;
    const char* Name;
    int32_t Slot;
  };
  // On the interserver a name needs the tag of its home server in brackets, in either case:
  // [ab]Name finds slot 1, not slot 2, which stores exactly that text. Elsewhere the stored name
  // must match as a whole, including case, so name finds nothing.
  const Case cases[] = {
      {true, "[ab]Name", 1}, {true, "[AB]Name", 1},  {true, "Name", 0},  {true, "[xy]Name", 0},
      {false, "Name", 1},    {false, "[ab]Name", 2}, {false, "name", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    interserver = c.Interserver;
    EXPECT_EQ(list_.WorldSlotByName(c.Name), c.Slot);
  }
  tags = saved;
}

TEST_F(WorldList, UpdateCopiesTheEntryIntoTheActor) {
  list_.AddWorldPlayer(Record(500, 1, 1, {{kSword, 0}}, {{kWing, 4}}));
  WorldPlayers[1]->HomeServer = 12;
  WorldPlayers[1]->SecondTitle = "Second";
  TPlayers& actor = Actor(3, 0);
  // The actor starts with id 0, so the entry is found by the id passed in, and the actor takes
  // over that id.
  list_.UpdateWorldPlayer(500, actor);
  EXPECT_EQ(actor.LookReady, 1);
  EXPECT_EQ(actor.CharId, 500u);
  EXPECT_EQ(actor.HomeServer, 12);
  EXPECT_EQ(actor.BodyType, 1);
  // The last of the three figure bytes, 36, 37 and 38, becomes the body picture.
  EXPECT_EQ(actor.BodyPicture, 38);
  // Level, job and the advanced flag arrive as attributes 35, 31 and 39.
  EXPECT_EQ(actor.GetAttribute(35), 55);
  EXPECT_EQ(actor.GetAttribute(31), 8);
  EXPECT_EQ(actor.GetAttribute(39), 1);
  EXPECT_EQ(actor.Name, "Alice");
  EXPECT_EQ(actor.Title, "Hero");
  EXPECT_EQ(actor.SecondTitle, "Second");
  EXPECT_EQ(actor.EquipLooks[3].ItemId, kSword);
  // The wing is in Equip[7 + 4] of the entry and goes to costume slot 4 of the actor.
  EXPECT_EQ(actor.CostumeLooks[4].ItemId, kWing);
  EXPECT_EQ(actor.PvpWins, 0x0102);
  EXPECT_EQ(actor.PvpRank, 3);
  EXPECT_EQ(actor.ArenaWins, 4);
  EXPECT_EQ(actor.PattDigits, WorldPlayers[1]->LookDigits);

  TPlayers& other = Actor(4, 0);
  list_.UpdateWorldPlayer(777, other);  // not listed: untouched
  EXPECT_EQ(other.LookReady, 0);
}

TEST_F(WorldList, ArenaValuesGoToTheLocalPlayerOrToEntryAndActor) {
  list_.AddWorldPlayer(Record(500, 0, 1, {}, {}));
  list_.AddWorldPlayer(Record(1, 0, 1, {}, {}));  // an entry that carries the local id
  TPlayers& actor = Actor(2, 500);
  TPlayers& ownCopy = Actor(3, 1);  // a map figure that carries the local id
  // The local id is tested first, so only the local player changes, although a list entry and a
  // map figure carry the same id.
  list_.RevArenaNumber(Body().U8(1).U32(1).U16(900).s_);
  EXPECT_EQ(player_.PvpWins, 900);
  // Neither the list nor the map figure is touched.
  EXPECT_EQ(list_.WorldPlayerById(1)->ArenaNumber(), 0x0102);
  EXPECT_EQ(ownCopy.PvpWins, 0);
  list_.RevArenaNumber(Body().U8(1).U32(500).U16(901).s_);
  list_.RevArenaRank(Body().U8(2).U32(500).U8(7).s_);
  list_.RevArenaGroup(Body().U8(6).U32(500).U8(9).s_);
  EXPECT_EQ(list_.WorldPlayerById(500)->ArenaNumber(), 901);
  EXPECT_EQ(list_.WorldPlayerById(500)->Look[kLookArenaRank], 7);
  EXPECT_EQ(list_.WorldPlayerById(500)->Look[kLookArenaGroup], 9);
  EXPECT_EQ(actor.PvpWins, 901);
  EXPECT_EQ(actor.PvpRank, 7);
  EXPECT_EQ(actor.ArenaWins, 9);

  // The second byte chooses the form: 1 means the local player and no id follows, 2 means that an
  // id comes before the server number.
  list_.RevServerNumber(Body().U8(2).U8(1).U16(33).s_);
  EXPECT_EQ(player_.HomeServer, 33);
  list_.RevServerNumber(Body().U8(2).U8(2).U32(500).U16(44).s_);
  EXPECT_EQ(list_.WorldPlayerById(500)->HomeServer, 44);
  EXPECT_EQ(actor.HomeServer, 44);
  // The number needs two bytes and only one is left.
  EXPECT_THROW(list_.RevArenaNumber(Body().U8(1).U32(500).U8(1).s_), ERangeError);
}

TEST_F(WorldList, PresenceGoesToTheFriendListWhileTheServerInfoFlagIsSet) {
  list_.AddWorldPlayer(Record(500, 0, 1, {}, {}));
  bool flag = false;
  uint8_t friendPresence = 0;
  WorldListLinks().ServerInfoFlag = [&] { return flag; };
  WorldListLinks().SetFriendPresence = [&](uint32_t, uint8_t p) {
    friendPresence = p;
    return true;
  };
  list_.RevPresence(Body().U8(8).U32(500).U8(1).s_);
  EXPECT_EQ(list_.WorldPlayerById(500)->Presence, 1);
  flag = true;
  // With the flag set the value goes to the friend list alone, so the entry keeps the 1 from the
  // first message.
  list_.RevPresence(Body().U8(8).U32(500).U8(2).s_);
  EXPECT_EQ(friendPresence, 2);
  EXPECT_EQ(list_.WorldPlayerById(500)->Presence, 1);
}

TEST_F(WorldList, EquipmentAndPartChangesReachEntryAndActor) {
  list_.AddWorldPlayer(Record(500, 1, 1, {}, {}));
  TPlayers& actor = Actor(2, 500);
  // The gown has a look for body type 1 only, so the actor needs this for the gown's digits to
  // reach it.
  actor.BodyType = 1;
  // The first byte is the action: 2 puts the item on, 1 takes it off. The slot is not sent; it
  // follows from the item's position.
  list_.RevEquipChange(Body().U8(2).U32(500).U16(kCoat).U16(kGown).s_);
  EXPECT_EQ(list_.WorldPlayerById(500)->Equip[3].ItemId, kCoat);
  EXPECT_EQ(list_.WorldPlayerById(500)->Equip[3].LookItemId, kGown);
  EXPECT_EQ(actor.EquipLooks[3].ItemId, kCoat);
  EXPECT_EQ(actor.PattDigits[27], 1);
  list_.RevEquipChange(Body().U8(1).U32(500).U16(kCoat).U16(kGown).s_);
  EXPECT_EQ(actor.EquipLooks[3].ItemId, 0);
  EXPECT_EQ(actor.EquipLooks[3].PictureIndex, -1);
  EXPECT_EQ(list_.WorldPlayerById(500)->Equip[3].ItemId, 0);
  list_.RevEquipChange(Body().U8(2).U32(1).U16(kCap).U16(0).s_);  // the local id: ignored
  EXPECT_EQ(player_.EquipLooks[1].ItemId, 0);

  // Here 30 puts a part on and 29 takes it off. The wing, at position 17, needs a slot byte, while
  // the mask's position 11 already means slot 1, so its message ends with the item.
  list_.RevPartChange(Body().U8(30).U32(500).U16(kWing).U8(5).s_);
  list_.RevPartChange(Body().U8(30).U32(500).U16(kMask).s_);
  EXPECT_EQ(actor.CostumeLooks[5].ItemId, kWing);
  EXPECT_EQ(list_.WorldPlayerById(500)->Equip[12].ItemId, kWing);
  EXPECT_EQ(actor.CostumeLooks[1].ItemId, kMask);
  list_.RevPartChange(Body().U8(29).U32(500).U16(kMask).s_);
  EXPECT_EQ(actor.CostumeLooks[1].ItemId, 0);
  list_.RevPartChange(Body().U8(30).U32(500).U16(kWing).U8(13).s_);  // no such part: ignored
  list_.RevPartChange(Body().U8(30).U32(500).U16(kCap).s_);          // not a part: ignored
  EXPECT_EQ(actor.CostumeLooks[1].ItemId, 0);

  // Pairs of a slot byte and a 32-bit item number follow the id, without a count. Slot is set to
  // 17 here even for the mask, whose own position is 11.
  list_.RevEquipLook(Body().U8(32).U32(500).U8(2).U32(kWing).U8(3).U32(kMask).s_);
  EXPECT_EQ(actor.CostumeLooks[2].ItemId, kWing);
  EXPECT_EQ(actor.CostumeLooks[3].Slot, 17);
  // Pairs are applied as they are read, so slot 4 is already written when slot 13 throws.
  // RevPartChange ignores the same slot number.
  EXPECT_THROW(list_.RevEquipLook(Body().U8(32).U32(500).U8(4).U32(kWing).U8(13).U32(1).s_),
               ERangeError);
  EXPECT_EQ(actor.CostumeLooks[4].ItemId, kWing);  // the first slot was written
}

TEST(WorldPlayerEntry, AFreshEntryHasUnshiftedColoursAndNumberedLookSlots) {
  const TWorldPlayer e;
  // The digit 4 stands for no shift; the colour numbers below are nine such digits.
  for (size_t i = 0; i < e.LookDigits.size(); ++i)
    EXPECT_EQ(e.LookDigits[i], 4) << i;
  EXPECT_EQ(e.LookDigits.size(), 45u);
  EXPECT_EQ(e.PetColour, 444'444'444);
  EXPECT_EQ(e.CompanionColour, 444'444'444);
  // Only kinds 1 to 9 have a colour; the entries at both ends stay 0.
  EXPECT_EQ(e.CompanionColours[0], 0);
  for (size_t kind = 1; kind <= 9; ++kind)
    EXPECT_EQ(e.CompanionColours[kind], 444'444'444) << kind;
  EXPECT_EQ(e.CompanionColours[10], 0);
  EXPECT_TRUE(e.DoorPlate.empty());
  EXPECT_EQ(e.HomeServer, 0);
  ASSERT_EQ(e.Equip.size(), 20u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_EQ(e.Equip[i].Slot, i) << i;
  // Seven worn slots and thirteen part slots make the 20; the parts count from 0 again.
  for (size_t k = 0; k < 13; ++k)
    EXPECT_EQ(e.Equip[7 + k].Slot, k) << k;
}

}  // namespace
