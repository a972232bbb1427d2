// Values of the local player the server sets: bag space, round effects and
// their countdown, pets' change marks, the collection book, and the display
// NPC kept against the current pet.
#include "player/own_state_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Calls = std::vector<std::string>;

constexpr uint16_t kPetNpc = 12'500;
constexpr uint16_t kSameLookNpc = 12'501;  // looks like kPetNpc
constexpr uint16_t kOtherNpc = 12'502;
constexpr uint16_t kKeyedNpc = 12'503;  // collection key 42

// Loads a small NPC table, registers the message handlers and replaces the links with recorders.
// Link calls and message boxes go into the one list calls_, so a test checks their order as well
// as their number.
class OwnState : public ::testing::Test {
 protected:
  OwnState() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs{tables::kNpcLayout};
    const auto add = [&](uint16_t id, uint16_t look, uint16_t key) {
      npcs.Add()
          .Str(nf::Name, nf::NameCapacity, "Npc")
          .U16(nf::Id, id)
          .U16(122, look)
          .U16(nf::Key, key);
    };
    add(kPetNpc, 0, 0);
    // Its look field holds the id of kPetNpc; this is what makes the two count as the same look in
    // the stay-pet test.
    add(kSameLookNpc, kPetNpc, 0);
    add(kOtherNpc, 0, 0);
    add(kKeyedNpc, 0, 42);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    RegisterOwnStateMessages(w_.Connect.Handlers, w_.Connect.Builders);
    TOwnStateLinks& h = OwnStateLinks();
    h.RefreshExtraPack = [this] { calls_.push_back("ExtraPack"); };
    h.RoundEffectChanged = [this] { calls_.push_back("RoundEffect"); };
    h.RebuildCollectionBook = [this](const std::vector<uint16_t>& records, int32_t pages) {
      book_ = records;
      calls_.push_back("Book " + std::to_string(pages));
    };
    h.HideStageLoading = [this] { calls_.push_back("HideLoading"); };
  }
  ~OwnState() override {
    // The links capture this fixture and NpcTable points at its member, so both are reset before
    // the members go away.
    OwnStateLinks() = {};
    NpcTable = nullptr;
  }

  bool Send(const std::string& body) { return w_.Connect.DispatchBody(body); }
  TPlayer& P() { return w_.Player; }

  PlayerNet w_;
  TFNpc npcTable_;
  Calls calls_;
  std::vector<uint16_t> book_;
  // Each box is logged as its text, a slash and its time in milliseconds. calls_ is declared
  // earlier, so it outlives the box that writes to it.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    calls_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(OwnState, BagSpaceRefreshesThePackAndSaysSo) {
  ASSERT_TRUE(Send(BodyWriter(5, 34).u8(3).take()));
  EXPECT_EQ(P().BagSpace, 3);
  EXPECT_EQ(calls_, (Calls{"ExtraPack", "Space extended/1500"}));
  // The same message without its count byte is refused.
  EXPECT_FALSE(Send(BodyWriter(5, 34).take()));
}

TEST_F(OwnState, RoundEffectAddsRoundsUpTo255AndTicksDown) {
  struct Case {
    uint8_t before, add, after;
  };
  // The sum is held at 255 instead of wrapping in the byte: 100 + 200 would be 300, and 255 + 1
  // would otherwise become 0.
  for (const Case& c : {Case{100, 200, 255}, Case{3, 5, 8}, Case{255, 1, 255}, Case{0, 0, 0}}) {
    P().RoundEffectRounds = c.before;
    ASSERT_TRUE(Send(BodyWriter(11, 7).u8(6).u8(c.add).take()));
    EXPECT_EQ(P().RoundEffectRounds, c.after) << int(c.before) << "+" << int(c.add);
    EXPECT_EQ(P().RoundEffect, 6);
  }
  // One notice for each message, even where the number of rounds did not change (255 + 1 and 0 +
  // 0).
  EXPECT_EQ(calls_.size(), 4u);

  struct Tick {
    const char* name;
    uint8_t skip, rounds;
    uint8_t skipAfter, roundsAfter, effectAfter;
  };
  // A pending skip is used up first and leaves the rounds alone. Otherwise a round is taken off,
  // and reaching 0 clears the effect; starting from 0 also ends it and must not wrap to 255.
  const Tick ticks[] = {
      {"skipped round", 1, 2, 0, 2, 6},
      {"one round less", 0, 2, 0, 1, 6},
      {"last round ends it", 0, 1, 0, 0, 0},
      {"none left ends it", 0, 0, 0, 0, 0},
  };
  for (const Tick& t : ticks) {
    SCOPED_TRACE(t.name);
    P().RoundEffect = 6;
    P().RoundEffectSkip = t.skip;
    P().RoundEffectRounds = t.rounds;
    P().RoundTick();
    EXPECT_EQ(P().RoundEffectSkip, t.skipAfter);
    EXPECT_EQ(P().RoundEffectRounds, t.roundsAfter);
    EXPECT_EQ(P().RoundEffect, t.effectAfter);
  }
}

TEST_F(OwnState, ChangeMarkByPetSlot0To10) {
  // The body carries the slot, then the mark. Slot 10 is the last one accepted, and the two marks
  // differ so that a mix-up of slots would show.
  ASSERT_TRUE(Send(BodyWriter(23, 66).u8(10).u8(1).take()));
  ASSERT_TRUE(Send(BodyWriter(23, 66).u8(0).u8(2).take()));
  EXPECT_EQ(P().Pets[10]->ChangeMark, 1);
  EXPECT_EQ(P().Pets[0]->ChangeMark, 2);
  EXPECT_FALSE(Send(BodyWriter(23, 66).u8(11).u8(1).take()));
}

TEST_F(OwnState, CollectedNpcsMarkKeysAndRebuildTheBook) {
  // The body is a list of pairs, a group and a byte of bits, with eight keys to a group. Group 2
  // starts at key 9, and 5 has bits 0 and 2 set, so keys 9 and 11 are marked and 10 is not.
  ASSERT_TRUE(Send(BodyWriter(53, 10).u8(2).u8(5).take()));
  EXPECT_EQ(P().CollectedNpcs[9], 1);
  EXPECT_EQ(P().CollectedNpcs[11], 1);
  EXPECT_EQ(P().CollectedNpcs[10], 0);
  EXPECT_EQ(calls_, Calls{"Book 1"});

  // By NPC id: the record's key, its record number in the book.
  calls_.clear();
  ASSERT_TRUE(Send(BodyWriter(53, 9).u32(kKeyedNpc).take()));
  EXPECT_EQ(P().CollectedNpcs[42], 1);
  // The book has one entry for each collected key. Keys 9 and 11 belong to no NPC in the table and
  // give 0; key 42 gives its record number.
  EXPECT_EQ(book_, (std::vector<uint16_t>{0, 0, npcTable_.IndexOf(kKeyedNpc)}));
  // An NPC without a key, and group 0, are refused; pairs before stay and
  // the book shows them.
  EXPECT_FALSE(Send(BodyWriter(53, 9).u32(kOtherNpc).take()));
  EXPECT_FALSE(Send(BodyWriter(53, 10).u8(3).u8(1).u8(0).u8(1).take()));
  EXPECT_EQ(P().CollectedNpcs[17], 1);
  // Keys 9, 11, 17 and 42: the pair for group 3 was kept although the group 0 after it failed the
  // message.
  EXPECT_EQ(book_.size(), 4u);
  // Group 4 is complete and marks key 25; the lone 7 after it has no bits byte, so the message
  // fails there.
  EXPECT_FALSE(Send(BodyWriter(53, 10).u8(4).u8(1).u8(7).take()));
  EXPECT_EQ(P().CollectedNpcs[25], 1);
  EXPECT_EQ(calls_, (Calls{"Book 1", "Book 1", "Book 1"}));

  struct Pages {
    size_t entries;
    int32_t pages;
  };
  // The count is entries / 10 + 1: an empty book still has one page, and exactly 10 entries
  // already give a second.
  for (const Pages& c : {Pages{0, 1}, Pages{9, 1}, Pages{10, 2}, Pages{19, 2}, Pages{20, 3}})
    EXPECT_EQ(CollectionPageCount(c.entries), c.pages) << c.entries;
}

TEST_F(OwnState, StayPetLookAgainstTheCurrentPet) {
  TFollowNpc& pet = *P().Pets[4];
  pet.CharId = kPetNpc;
  P().CurrentPetSlot = 4;
  // The kept map starts at 9 in each case, so this scene counts as another map until a message
  // stores 300.
  P().SceneNumber = 300;
  struct Case {
    const char* name;
    std::string body;
    uint8_t lock;
    uint16_t stayId, stayMap;  // after
    uint8_t visible;           // after, from 1
  };
  const Case cases[] = {
      {"1 sets the display NPC", BodyWriter(88, 5).u8(1).u16(kOtherNpc).take(), 0, kOtherNpc, 9, 1},
      {"1 with the pet's look hides it", BodyWriter(88, 5).u8(1).u16(kSameLookNpc).take(), 0, 0, 0,
       0},
      {"1 while locked", BodyWriter(88, 5).u8(1).u16(kOtherNpc).take(), 1, 8, 9, 1},
      {"2 sets both", BodyWriter(88, 5).u8(2).u16(kOtherNpc).u16(300).take(), 0, kOtherNpc, 300, 1},
      {"2 needs both", BodyWriter(88, 5).u8(2).u16(kOtherNpc).u16(0).take(), 0, 8, 9, 1},
      {"3 on another map hides", BodyWriter(88, 5).u8(3).take(), 0, 8, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Values that are neither 0 nor sent by a case, so a field left alone can be told from one
    // cleared or set.
    P().StayPetId = 8;
    P().StayPetMap = 9;
    P().LookChangeLock = c.lock;
    pet.Visible = 1;
    // Messages that change nothing, such as the locked one or the one with map 0, still count as
    // handled.
    ASSERT_TRUE(Send(c.body));
    EXPECT_EQ(P().StayPetId, c.stayId);
    EXPECT_EQ(P().StayPetMap, c.stayMap);
    EXPECT_EQ(pet.Visible, c.visible);
  }
  // 2 with the pet's look shows it again; 3 on the kept map leaves it.
  pet.Visible = 0;
  ASSERT_TRUE(Send(BodyWriter(88, 5).u8(2).u16(kSameLookNpc).u16(300).take()));
  EXPECT_EQ(pet.Visible, 1);
  // Relies on the message before it having stored map 300, which is the current scene.
  ASSERT_TRUE(Send(BodyWriter(88, 5).u8(3).take()));
  EXPECT_EQ(pet.Visible, 1);
  // Two calls for the two messages with 3: the last case of the table and the one just sent.
  EXPECT_EQ(calls_, (Calls{"HideLoading", "HideLoading"}));
}

}  // namespace
