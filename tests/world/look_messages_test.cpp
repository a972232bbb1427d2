// The actor set's state and look messages: transformations and their end,
// body models, flag lists, costume lists, other players' attributes,
// pattern numbers, sparks, companion colours and look words, each on the
// local player, a player in view and the world list.
#include "world/look_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "items/equip_form.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "tests/support/net_session.h"
#include "tests/world/world_actor_links.h"
#include "world/world_players.h"

namespace {

using fixtures::BodyWriter;
using Calls = std::vector<std::string>;

// No actor or world entry carries kAbsentId, so a message naming it shows that unknown players are
// stepped over without failing the list.
constexpr uint32_t kLocalId = 5'000;
constexpr uint32_t kOtherId = 900;
constexpr uint32_t kAbsentId = 77;
constexpr int32_t kOtherSlot = 3;
constexpr uint16_t kNpcA = 20'001;
constexpr uint16_t kNpcB = 20'002;
constexpr uint16_t kNpcNoColours = 20'003;  // byte 89 set

// With every digit equal, a single digit changed by a handler makes the comparison fail.
TPattDigits Filled(uint8_t v) {
  TPattDigits d;
  d.fill(v);
  return d;
}

// Each test sends raw message bodies and reads the result from the actors, the world entry and
// calls_, where the window hooks log their calls in order.
class LookMessages : public ::testing::Test {
 protected:
  LookMessages() {
    WireWorldActorContext();
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs{tables::kNpcLayout};
    // The three records get figures 1, 2 and 3 and different Look1 numbers (20'001'123 for kNpcA),
    // so a look taken from the wrong NPC is noticed. PartnerForm is 1 in the last record alone.
    for (const uint16_t id : {kNpcA, kNpcB, kNpcNoColours})
      npcs.Add()
          .Str(nf::Name, nf::NameCapacity, "Npc")
          .U16(nf::Id, id)
          .U16(nf::Figure, uint16_t(id - 20'000))
          .I32(nf::Look1, int32_t(id) * 1000 + 123)
          .U8(nf::PartnerForm, id == kNpcNoColours ? 1 : 0);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;

    LocalPlayer = &local_;
    local_.CharId = kLocalId;
    PlayersArray[kOtherSlot] = std::make_unique<TPlayers>(kOtherSlot);
    other_ = PlayersArray[kOtherSlot].get();
    other_->CharId = kOtherId;

    CreateWorldPlayers();
    WHumManage = &list_;
    // The same player sits at index 4 here but in slot 3 of PlayersArray. The id is the only link
    // between the two, so the tests fail if one index is used for both.
    WorldPlayers[4] = std::make_unique<TWorldPlayer>();
    entry_ = WorldPlayers[4].get();
    entry_->Id = kOtherId;

    RegisterStatusMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterLookMessages(net_.Connect.Handlers, net_.Connect.Builders);
    // The status messages pass other players' attributes on through this hook; the 8/3 test needs
    // it to reach the world entry.
    StatusLinks().RevOtherAttribute = RecvWorldAttribute;

    TLookMessageLinks& h = LookMessageLinks();
    h.ReshowOwnWindows = [this] { calls_.push_back("Reshow"); };
    EquipForm = &equip_;
    EquipLookLinks().AssignStatusFigure = [this](const THuman& p) {
      Note("StatusFigure", p.CharId);
    };
    h.SetColourFormBodyType = [this](uint8_t t) { Note("ColourBody", t); };
    h.RebuildEquipWindow = [this] { calls_.push_back("EquipWindow"); };
    // Builds one recorder per window, all with the same signature and told apart by the label in
    // front. The label is captured as a pointer, which stays valid after the constructor because
    // the callers pass string literals.
    const auto pattern = [this](const char* what) {
      return [this, what](uint32_t id, uint8_t which, int32_t n) {
        calls_.push_back(std::string(what) + " " + std::to_string(id) + " " +
                         std::to_string(which) + " " + std::to_string(n));
      };
    };
    h.SetLeaveWordPattern = pattern("LeaveWord");
    h.SetGuildMemberPattern = pattern("GuildPattern");
    h.SetFriendPattern = pattern("FriendPattern");
    h.SetAllyBattleValue = [this](uint32_t id, uint8_t index, int32_t v) {
      calls_.push_back("Ally " + std::to_string(id) + " " + std::to_string(index) + " " +
                       std::to_string(v));
    };
    h.SetFriendLevel = [this](uint32_t id, uint8_t level) { Note("FriendLevel", id, level); };
    h.SetGuildMemberLevel = [this](uint32_t id, uint8_t level) { Note("GuildLevel", id, level); };
  }
  // The hooks capture this and several globals point at members. They are cleared in the
  // destructor body, which runs before the members are destroyed, so nothing is left pointing into
  // a dead fixture for the next test.
  ~LookMessages() override {
    EquipForm = nullptr;
    LookMessageLinks() = {};
    EquipLookLinks() = {};
    StatusLinks() = {};
    WHumManage = nullptr;
    FreeWorldPlayers();
    FreePlayersArray();
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    ResetWorldActorContext();
  }

  // The default of -1 leaves the second number out, while 0 is still written: an id alone gives
  // "StatusFigure 5000", an id with a level "FriendLevel 900 40".
  void Note(const char* what, uint32_t a, int32_t b = -1) {
    calls_.push_back(std::string(what) + " " + std::to_string(a) +
                     (b >= 0 ? " " + std::to_string(b) : ""));
  }

  // The result tells whether the body was accepted. False does not mean that nothing changed:
  // several lists keep the entries read before the bad one.
  bool Send(const std::string& body) { return net_.Connect.DispatchBody(body); }

  nettest::NetSession net_;
  TFNpc npcTable_;
  TWHumManage list_;
  TPlayer local_;
  TFq_EquipForm2 equip_;  // the equipment window, whose figure follows
  // Not owned: PlayersArray and WorldPlayers hold these two objects, and the pointers are good
  // until the destructor frees the arrays.
  TPlayers* other_ = nullptr;
  TWorldPlayer* entry_ = nullptr;
  Calls calls_;
};

TEST_F(LookMessages, SecondTransformationKeepsTheFirstSavedLookAndTheEndRestoresIt) {
  local_.BodyType = 2;
  // 0x0103 is 259, so a save that kept just the low byte would bring back 3.
  local_.BodyPicture = 0x0103;
  local_.PattDigits = Filled(7);
  other_->BodyType = 3;
  other_->PattDigits = Filled(6);
  // A separate figure set up from the same NPC record supplies the expected picture and digits, so
  // the test doesn't repeat how they are worked out.
  THuman scratchA(-1);
  scratchA.SetupFromNpcRecord(kNpcA);

  ASSERT_TRUE(Send(BodyWriter(5, 5)
                       .u32(kLocalId)
                       .u16(kNpcA)
                       .u32(kOtherId)
                       .u16(kNpcA)
                       .u32(kAbsentId)
                       .u16(kNpcA)
                       .take()));
  // The local player and the player in view go through the same checks, since both take the NPC's
  // look in the same way.
  for (TBasePlayer* a : {static_cast<TBasePlayer*>(&local_), static_cast<TBasePlayer*>(other_)}) {
    EXPECT_EQ(a->TransformNpcId, kNpcA);
    EXPECT_EQ(a->BodyType, 0);
    EXPECT_EQ(a->BodyPicture, scratchA.BodyPicture);
    EXPECT_EQ(a->PattDigits, scratchA.PattDigits);
    EXPECT_EQ(a->Action, 8);
    EXPECT_EQ(a->WalkFacing, a->FrameSet);
  }
  EXPECT_EQ(local_.SavedBodyType, 2);
  // All 16 bits are kept: a figure of 256 or more comes back whole.
  EXPECT_EQ(local_.SavedBodyPicture, 259);
  EXPECT_EQ(local_.PattDigits2, Filled(7));
  EXPECT_EQ(other_->PattDigits2, Filled(6));

  // By now the visible look is kNpcA's. Saving again here would overwrite the player's own look,
  // so the saved values must stay at body type 2 and digits 7.
  ASSERT_TRUE(Send(BodyWriter(5, 5).u32(kLocalId).u16(kNpcB).take()));
  EXPECT_EQ(local_.TransformNpcId, kNpcB);
  EXPECT_EQ(local_.SavedBodyType, 2);
  EXPECT_EQ(local_.PattDigits2, Filled(7));

  // NPC number 0 ends a transformation; one list may end it for several players.
  ASSERT_TRUE(Send(BodyWriter(5, 5).u32(kLocalId).u16(0).u32(kOtherId).u16(0).take()));
  EXPECT_EQ(local_.TransformNpcId, 0);
  EXPECT_EQ(local_.PattDigits, Filled(7));
  EXPECT_EQ(local_.BodyType, 2);
  EXPECT_EQ(local_.BodyPicture, 259);
  // The end also resets the saved copy, digits to 4 and body type to 0, after the look has been
  // put back.
  EXPECT_EQ(local_.PattDigits2, Filled(4));
  EXPECT_EQ(local_.SavedBodyType, 0);
  EXPECT_EQ(other_->PattDigits, Filled(6));
  EXPECT_EQ(other_->BodyType, 3);
  // Only the local player's windows follow; the colour window's figures
  // take the saved body type, 0 after the end.
  EXPECT_EQ(calls_, (Calls{"Reshow", "ColourBody 2", "Reshow", "ColourBody 2", "ColourBody 0"}));
  EXPECT_EQ(equip_.Figure->CharId, kLocalId);
  EXPECT_EQ(equip_.Figure->BodyType, 2) << "the equipment window's figure follows";
}

TEST_F(LookMessages, TransformationRecoloursWornItemsUnlessTheNpcForbidsIt) {
  namespace f = tables::item_field;
  constexpr uint16_t kCap = 4'711;  // position 1
  // Four different numbers, one for each part, so that parts applied in the wrong order or twice
  // give other digits.
  constexpr int32_t kLooks[4] = {111'222'333, 222'333'444, 333'444'555, 123'456'789};
  fixtures::TableFileWriter items = fixtures::SampleItemTable();
  fixtures::TableRecord& cap = items.Add().U16(f::Id, kCap).U8(f::EquipPos, 1).U8(f::Kind, 2);
  // Each part has a row of four 32-bit numbers, 16 bytes long, and the second column is for body
  // type 2. Part 3 is therefore written at ValueBlock + 32 + 4.
  for (int32_t part = 1; part <= 4; ++part)
    cap.I32(size_t(f::ValueBlock + 16 * (part - 1) + 4 * 1), kLooks[part - 1]);  // body type 2
  tables::ListNoticeSink notices;
  TFItem table;
  table.LoadFromBytes(items.Write(), tables::TableKeys{}, notices);
  ItemTable = &table;
  // The expected digits: the four parts of the cap laid over the player's plain 7s, as the handler
  // should find them for a cap worn in position 1.
  TPattDigits recoloured = Filled(7);
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(recoloured, kLooks[part - 1], part, 1);
  // If the cap's numbers happened to give all 7s, the recoloured and the plain case could not be
  // told apart below.
  ASSERT_NE(recoloured, Filled(7));

  struct Case {
    uint16_t npc;
    bool recolour;
  };
  for (const Case& c : {Case{kNpcA, true}, Case{kNpcNoColours, false}}) {
    SCOPED_TRACE(c.npc);
    // Set again on each pass, because the end of the previous transformation leaves recoloured
    // digits behind.
    local_.BodyType = 2;
    local_.PattDigits = Filled(7);
    local_.EquipLooks[1].ItemId = kCap;
    ASSERT_TRUE(Send(BodyWriter(5, 5).u32(kLocalId).u16(c.npc).take()));
    EXPECT_EQ(local_.PattDigits2, c.recolour ? recoloured : Filled(7));
    ASSERT_TRUE(Send(BodyWriter(5, 5).u32(kLocalId).u16(0).take()));
    // The end colours the restored digits for the body type again.
    EXPECT_EQ(local_.PattDigits, recoloured);
  }
  // The table is a local of this test, so the global must let go of it before it is destroyed.
  ItemTable = nullptr;
}

// A list is applied entry by entry as it is read. A cut entry makes the message fail, but the
// whole entry before it stays applied; there is no rollback.
TEST_F(LookMessages, EntryListsApplyWholeEntriesAndRefuseACutOne) {
  struct Case {
    const char* name;
    uint8_t minor;
    std::string entry;  // one whole entry for the local player
    std::string cut;    // bytes of a second entry cut short
    std::function<bool()> applied;
  };
  // BodyWriter(0) begins with one number byte, which substr(1) drops to leave the bare entry. An
  // entry of 5/5 has 6 bytes (id 4, NPC 2) and is cut after 5; those of 5/19 and 5/20 have 5 bytes
  // and are cut after 4 and 1. Each case watches a different field, so the shared player needs no
  // reset.
  const Case cases[] = {
      {"5/5", 5, BodyWriter(0).u32(kLocalId).u16(kNpcA).take().substr(1),
       nettest::B({1, 2, 3, 4, 5}), [this] { return local_.TransformNpcId == kNpcA; }},
      {"5/19", 19, BodyWriter(0).u32(kLocalId).u8(5).take().substr(1), nettest::B({0x84, 3, 0, 0}),
       [this] { return local_.PoseFlag8 == 1; }},
      {"5/20", 20, BodyWriter(0).u32(kLocalId).u8(1).take().substr(1), nettest::B({0x84}),
       [this] { return local_.CastleFigureFlag == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Send(BodyWriter(5, c.minor).bytes(c.entry).bytes(c.cut).take()));
    EXPECT_TRUE(c.applied());
  }
}

// Any non-zero byte is stored as 1, here 9 and 2, and zero clears the flag. 5/19 and 5/20 write
// separate flags, so setting one leaves the other alone.
TEST_F(LookMessages, FlagListsSetOneOrZeroPerPlayerFound) {
  other_->PoseFlag8 = 1;
  ASSERT_TRUE(
      Send(BodyWriter(5, 19).u32(kLocalId).u8(9).u32(kOtherId).u8(0).u32(kAbsentId).u8(1).take()));
  EXPECT_EQ(local_.PoseFlag8, 1);
  EXPECT_EQ(other_->PoseFlag8, 0);
  ASSERT_TRUE(Send(BodyWriter(5, 20).u32(kOtherId).u8(2).take()));
  EXPECT_EQ(other_->CastleFigureFlag, 1);
  EXPECT_EQ(other_->PoseFlag8, 0);
}

TEST_F(LookMessages, BodyModelWritesTheActorAndItsWorldEntry) {
  struct Case {
    uint8_t code;
    uint8_t body, variant;  // 9, 9: unchanged
  };
  // One code stands for a pair of body type and variant, for example 13 for 4 and 5. Codes 0 and
  // 14 change nothing, yet the message is still accepted.
  const Case cases[] = {{1, 2, 0}, {3, 1, 3}, {13, 4, 5}, {0, 9, 9}, {14, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    // 9 is a marker that no valid code here produces. Zero would not do, since code 1 gives
    // variant 0.
    other_->BodyType = other_->LookVariant = 9;
    entry_->Look[kLookBody] = entry_->Look[kLookFigure + 1] = 9;
    ASSERT_TRUE(Send(BodyWriter(5, 12).u32(kOtherId).u8(c.code).take()));
    EXPECT_EQ(other_->BodyType, c.body);
    EXPECT_EQ(other_->LookVariant, c.variant);
    EXPECT_EQ(entry_->Look[kLookBody], c.body);
    EXPECT_EQ(entry_->Look[kLookFigure + 1], c.variant);
  }
  // Another player's new body leaves the windows alone; the local player's rebuilds the equipment
  // window.
  EXPECT_TRUE(calls_.empty());
  ASSERT_TRUE(Send(BodyWriter(5, 12).u32(kLocalId).u8(6).take()));
  EXPECT_EQ(local_.BodyType, 3);
  EXPECT_EQ(calls_, Calls{"EquipWindow"});
}

TEST_F(LookMessages, CostumeListRefillsAnotherPlayersSlots) {
  local_.CostumeLooks[2].ItemId = 555;
  // A costume list for the local player is accepted but not applied: slot 2 keeps 555 and slot 1
  // stays empty.
  ASSERT_TRUE(Send(BodyWriter(5, 31).u32(kLocalId).u16(1).u8(1).take()));
  EXPECT_EQ(local_.CostumeLooks[2].ItemId, 555);
  EXPECT_EQ(local_.CostumeLooks[1].ItemId, 0);

  // Slot 12 is filled first and not named in the list, which shows that the message empties the
  // old slots before filling in the new ones.
  other_->CostumeLooks[12].ItemId = 999;
  other_->CostumeLooks[12].PictureIndex = 4;
  ASSERT_TRUE(
      Send(BodyWriter(5, 31).u32(kOtherId).u16(7001).u8(2).u16(0).u8(3).u16(7002).u8(0).take()));
  EXPECT_EQ(other_->CostumeLooks[12].ItemId, 0);
  EXPECT_EQ(other_->CostumeLooks[12].PictureIndex, -1);
  EXPECT_EQ(other_->CostumeLooks[2].ItemId, 7001);
  EXPECT_EQ(other_->CostumeLooks[2].Slot, 2);
  EXPECT_EQ(other_->CostumeLooks[3].ItemId, 0);

  // Slot 13 is refused after the entries before it.
  EXPECT_FALSE(Send(BodyWriter(5, 31).u32(kOtherId).u16(7003).u8(12).u16(7004).u8(13).take()));
  EXPECT_EQ(other_->CostumeLooks[12].ItemId, 7003);
  // Slot 2 was emptied when the refused list began, and its 7001 does not come back.
  EXPECT_EQ(other_->CostumeLooks[2].ItemId, 0);
}

TEST_F(LookMessages, OtherAttributeGoesToTheWorldEntry) {
  struct Case {
    const char* name;
    uint8_t index, sign;
    uint32_t value;
    bool ok;
    int32_t stored;
  };
  // Sign byte 2 makes the value negative: 9 is stored as -9 at index 55. Hp is clamped to
  // 0..65'535, whereas sp and job values that are too large are refused and leave the previous
  // value. The order matters, as the refused cases expect the 300 and 7 stored just before them.
  const Case cases[] = {
      {"hp negative", 25, 1, uint32_t(-5), true, 0},
      {"hp sign 2", 25, 2, 5, true, 0},
      {"hp above 16 bits", 25, 1, 70'000, true, 65'535},
      {"sp", 26, 1, 300, true, 300},
      {"sp too large", 26, 1, 70'000, false, 300},
      {"job", 31, 1, 7, true, 7},
      {"job too large", 31, 1, 256, false, 7},
      {"level", 35, 1, 40, true, 40},
      {"32-bit", 55, 2, 9, true, -9},
      {"ignored", 44, 1, 9, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A starting value that no case expects, so an hp case passes only if the message really wrote
    // hp.
    entry_->Hp = 1'234;
    EXPECT_EQ(
        Send(BodyWriter(8, 3).u32(kOtherId).u8(c.index).u8(c.sign).u32(c.value).u32(0).take()),
        c.ok);
    EXPECT_EQ(entry_->GetAttribute(c.index), c.stored);
  }
  // Of all the cases only the level is passed on to the friend and guild windows. The hp cases
  // logged no ally value, because BattleState was not yet set.
  EXPECT_EQ(calls_, (Calls{"FriendLevel 900 40", "GuildLevel 900 40"}));

  calls_.clear();
  // In this battle state hp is also reported to the ally display, but only for a player who is
  // found; the absent id is accepted silently.
  local_.BattleState = 1;
  ASSERT_TRUE(Send(BodyWriter(8, 3).u32(kOtherId).u8(25).u8(1).u32(80).u32(0).take()));
  ASSERT_TRUE(Send(BodyWriter(8, 3).u32(kAbsentId).u8(25).u8(1).u32(80).u32(0).take()));
  EXPECT_EQ(calls_, Calls{"Ally 900 25 80"});
}

TEST_F(LookMessages, PatternNumbersSplitIntoTheDigitsInUse) {
  constexpr int32_t kNumber = 123'456'789;
  other_->PattDigits = Filled(4);
  entry_->LookDigits = Filled(4);
  // Marks the local player as transformed without sending 5/5, so both digit sets start at 4 and
  // the one written stands out.
  local_.TransformNpcId = kNpcA;
  local_.PattDigits = Filled(4);
  local_.PattDigits2 = Filled(4);
  TPattDigits part1 = Filled(4);
  SeparatePatt(part1, kNumber, 1, 255);
  TPattDigits part5 = Filled(4);
  SeparatePatt(part5, kNumber, 5, 255);
  ASSERT_NE(part1, part5);

  // 23/53 writes part 1 and reports it as 1; 23/103 writes part 5 and reports it as 2. The three
  // windows are told in both cases, even for the local player.
  ASSERT_TRUE(Send(BodyWriter(23, 53).u32(kOtherId).u32(kNumber).take()));
  EXPECT_EQ(other_->PattDigits, part1);
  EXPECT_EQ(entry_->LookDigits, part1);
  ASSERT_TRUE(Send(BodyWriter(23, 103).u32(kLocalId).u32(kNumber).take()));
  EXPECT_EQ(local_.PattDigits2, part5);  // transformed: the kept digits
  EXPECT_EQ(local_.PattDigits, Filled(4));
  EXPECT_EQ(calls_, (Calls{"LeaveWord 900 1 123456789", "GuildPattern 900 1 123456789",
                           "FriendPattern 900 1 123456789", "LeaveWord 5000 2 123456789",
                           "GuildPattern 5000 2 123456789", "FriendPattern 5000 2 123456789"}));
}

TEST_F(LookMessages, SparksStopAtAnEndValue) {
  struct Case {
    std::string values;
    std::vector<uint8_t> starts;
  };
  // 249, 250 and 254 end the list and drop what follows, so {249, 1} starts nothing; 248 and 255
  // are ordinary starts. Four values give an empty result, not the first three.
  const Case cases[] = {
      {nettest::B({3, 250}), {3}},
      {nettest::B({1, 2, 3}), {1, 2, 3}},
      {nettest::B({249, 1}), {}},
      {nettest::B({248, 255, 254}), {248, 255}},
      {"", {}},
      {nettest::B({1, 2, 3, 4}), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SparkStarts(c.values), c.starts) << fixtures::Hex(c.values);

  // More than three values: the message is ignored, sparks stay.
  other_->SparkStage[0] = 2;
  ASSERT_TRUE(Send(BodyWriter(23, 55).u32(kOtherId).bytes(nettest::B({1, 2, 3, 4})).take()));
  EXPECT_EQ(other_->SparkStage[0], 2);
  // A lone end value also starts no spark, but unlike the overlong message it is obeyed: the
  // running spark goes from stage 2 to 0.
  ASSERT_TRUE(Send(BodyWriter(23, 55).u32(kOtherId).bytes(nettest::B({250})).take()));
  EXPECT_EQ(other_->SparkStage[0], 0);
}

TEST_F(LookMessages, CompanionColourReachesPetsRidePetAndWorldEntry) {
  const uint16_t companion = CompanionIdOfIndex(3);
  constexpr uint32_t kColour = 111'222'333;
  TPattDigits split = Filled(4);
  SeparatePetPatt(split, int32_t(kColour), 0, 255);
  // The body after the two message numbers is 15 bytes: id, colour and NPC of 4 each, then three
  // single bytes.
  const auto body = [&](uint32_t id, uint32_t npc, uint8_t slot, uint8_t a, uint8_t b) {
    return BodyWriter(23, 170).u32(id).u32(kColour).u32(npc).u8(slot).u8(a).u8(b).take();
  };
  // Ride figures are created by hand and tied to slot 2, so a message for slot 2 can reach both
  // the pet and its ridden figure.
  for (TBasePlayer* p : {static_cast<TBasePlayer*>(&local_), static_cast<TBasePlayer*>(other_)}) {
    for (auto& pet : p->Pets)
      if (pet) pet->PattDigits = Filled(4);
    p->RidePetFigure = std::make_unique<TFollowNpc>(-1, 0);
    p->RidePetFigure->PattDigits = Filled(4);
    p->RidePetSlot = 2;
  }

  // Slot 2 matches RidePetSlot, so the pet and the ride figure are both coloured while the pet in
  // slot 1 is not. The colour is kept under the companion's index, 3, and not under the slot.
  ASSERT_TRUE(Send(body(kLocalId, companion, 2, 0, 0)));
  EXPECT_EQ(local_.CompanionColours[3], kColour);
  EXPECT_EQ(local_.Pets[2]->PattDigits, split);
  EXPECT_EQ(local_.RidePetFigure->PattDigits, split);
  EXPECT_EQ(local_.Pets[1]->PattDigits, Filled(4));

  // Another player: its pet of slot 1 only when it is that companion.
  other_->Pets[1]->CharId = companion;
  // With a at 1 the colour goes to the entry's PetColour. CompanionColour takes it only from the
  // next message, where b is 1 and slot 2 also reaches the ride figure.
  ASSERT_TRUE(Send(body(kOtherId, companion, 5, 1, 0)));
  EXPECT_EQ(other_->Pets[1]->PattDigits, split);
  EXPECT_EQ(other_->RidePetFigure->PattDigits, Filled(4));
  EXPECT_EQ(entry_->PetColour, int32_t(kColour));
  EXPECT_EQ(entry_->CompanionColour, 444'444'444);
  ASSERT_TRUE(Send(body(kOtherId, companion, 2, 0, 1)));
  EXPECT_EQ(other_->RidePetFigure->PattDigits, split);
  EXPECT_EQ(entry_->CompanionColour, int32_t(kColour));

  // Refusals: a slot outside 1..10 after the colour is kept, a body short of
  // 15 bytes, and an id that is no companion.
  local_.CompanionColours[3] = 0;
  EXPECT_FALSE(Send(body(kLocalId, companion, 11, 0, 0)));
  EXPECT_EQ(local_.CompanionColours[3], kColour);
  local_.CompanionColours[3] = 0;
  // The full message has 17 bytes with its two numbers; keeping 16 leaves a body of 14, one too
  // few, and it fails before the colour is stored.
  EXPECT_FALSE(Send(body(kLocalId, companion, 2, 0, 0).substr(0, 16)));
  // An unknown companion id is passed over and the message still accepted, unlike the two refusals
  // before it.
  ASSERT_TRUE(Send(body(kLocalId, 12'345, 2, 0, 0)));
  EXPECT_EQ(local_.CompanionColours[3], 0u);
}

TEST_F(LookMessages, CompanionColoursColourOnlyTheFirstPetOfEachKind) {
  const uint16_t kind1 = CompanionIdOfIndex(1);
  // Two pets of the same kind; the search stops at the lower slot, so slot 5 keeps its 4s.
  for (const size_t slot : {2, 5}) {
    local_.Pets[slot]->CharId = kind1;
    local_.Pets[slot]->PattDigits = Filled(4);
  }
  BodyWriter w(23, 171);
  // The numbers carry no index: the first goes to CompanionColours[1], the ninth to
  // CompanionColours[9], as 900'012'345.
  for (uint32_t i = 1; i <= 9; ++i)
    w.u32(100'000'000 * i + 12'345);
  ASSERT_TRUE(Send(w.take()));
  TPattDigits split = Filled(4);
  SeparatePetPatt(split, 100'012'345, 0, 255);
  EXPECT_EQ(local_.Pets[2]->PattDigits, split);
  EXPECT_EQ(local_.Pets[5]->PattDigits, Filled(4));
  EXPECT_EQ(local_.CompanionColours[9], 900'012'345u);

  // A cut number: the whole ones before it are kept.
  EXPECT_FALSE(Send(BodyWriter(23, 171).u32(7).u16(1).take()));
  // The 7 replaces the first colour, while the two leftover bytes make no number, so index 2 still
  // holds the value from the message before.
  EXPECT_EQ(local_.CompanionColours[1], 7u);
  EXPECT_EQ(local_.CompanionColours[2], 200'012'345u);
}

TEST_F(LookMessages, LookWordsRefreshTheWindowsWhenTheLocalPlayerIsAmongThem) {
  ASSERT_TRUE(Send(BodyWriter(25, 34).u32(kOtherId).u16(11).take()));
  EXPECT_EQ(other_->LookWord, 11);
  EXPECT_TRUE(calls_.empty());
  // Each entry is 6 bytes, so the extra byte at the end is a cut third entry. The message fails,
  // yet both words are kept and the windows are still refreshed for the local player.
  EXPECT_FALSE(Send(BodyWriter(25, 34).u32(kOtherId).u16(12).u32(kLocalId).u16(13).u8(1).take()));
  EXPECT_EQ(other_->LookWord, 12);
  EXPECT_EQ(local_.LookWord, 13);
  EXPECT_EQ(calls_, Calls{"StatusFigure 5000"});
  EXPECT_EQ(equip_.Figure->LookWord, 13) << "the equipment window's figure follows";
}

}  // namespace
