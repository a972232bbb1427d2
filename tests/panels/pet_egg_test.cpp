// The pet fusion window: the pets it offers and how the arrows walk them,
// the refusal ladder in its order, the potential question, the seven
// picture steps with the request sent once after the last, and the new pet
// shown for two seconds.
#include "panels/pet_egg_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/clock.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace pet_egg_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kFox = 12'101;
constexpr uint16_t kOwl = 12'102;
constexpr uint16_t kBeast = 12'103;  // NPC byte 105 set

// Points the global table, player, message box and form at members of the fixture, so the form
// under test meets only what a test sets up. Time moves only through the session's clock, which
// makes the step and result durations exact.
class PetEggTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetClock(&net_.Clock);  // the steps' clock
    namespace nf = tables::npc_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, {});
    npcs.Add().U16(nf::Id, kFox).Str(nf::Name, nf::NameCapacity, "Fox");
    npcs.Add().U16(nf::Id, kOwl).Str(nf::Name, nf::NameCapacity, "Owl");
    npcs.Add().U16(nf::Id, kBeast).U8(nf::Byte105, 1);
    // The table is written to bytes and loaded back, so the form looks pets up in a table built by
    // the ordinary loader.
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    LocalPlayer = &player_;
    MsgBox = &question_;
    form_ = std::make_unique<TPetEggForm>();
    PetEggForm = form_.get();
  }
  void TearDown() override {
    // The global is cleared before the form is destroyed, so it never points at a freed form.
    PetEggForm = nullptr;
    form_.reset();
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }

  // Puts a pet straight into the player's slot, replacing one already there. The player owns it;
  // the returned reference lasts until the slot is refilled or Reset runs.
  TFollowNpc& Pet(uint8_t slot, uint32_t npc, const std::string& name) {
    auto pet = std::make_unique<TFollowNpc>(3450 + slot, 0);
    pet->CharId = npc;
    pet->LookReady = 1;
    pet->ListOrder = slot;
    pet->Name = name;
    player_.Pets[slot] = std::move(pet);
    return *player_.Pets[slot];
  }
  // Undoes what a refusal case may set on the player. Cage, riding and gear marks need no clearing
  // of their own because they live in the pets, which are destroyed here.
  void Reset() {
    for (uint8_t s = 1; s <= 10; ++s)
      player_.Pets[s].reset();
    player_.CurrentPetSlot = 0;
    player_.CraftPartnerSlot = 0;
    player_.PetDeadFlags = {};
    player_.BattleRole = 0;
  }
  // Frames of the visible window, the clock moving `ms` before each.
  void Frames(int32_t n, uint32_t ms) {
    for (int32_t i = 0; i < n; ++i) {
      net_.Clock.Advance(ms);
      form_->Paint();
    }
  }
  // Hands over the collected messages and leaves the list empty, so a check sees only what was
  // said since the previous call.
  Told Said() { return std::exchange(told_, {}); }

  TFNpc npcs_;
  TPlayer player_;
  TFq_TalkMsgFormPlus question_;
  std::unique_ptr<TPetEggForm> form_;
  nettest::NetSession net_{RegisterPetEggMessages};
  // Declared before the box whose callback writes into it: members are destroyed in reverse order,
  // so the list outlives the callback.
  Told told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PetEggTest, TheWindowOffersTheFirstTwoPetsAndTheArrowsWalkThem) {
  form_->Show();
  // Slot 0 means no pet on that side, and a zero sum checks both sides at once.
  EXPECT_EQ(form_->SlotA + form_->SlotB, 0);
  form_->Fuse();
  EXPECT_EQ(Said(), Told{"Not enough pets/1500"});

  Pet(5, kFox, "Fox");
  form_->Show();
  EXPECT_EQ(form_->SlotA, 5);
  EXPECT_EQ(form_->SlotB, 5) << "a single pet stands on both sides";
  form_->Fuse();
  EXPECT_EQ(Said(), Told{"NPC is the same/1500"});
  form_->NextPet(1);
  EXPECT_EQ(form_->SlotA, 5) << "next keeps the only pet";
  form_->PrevPet(1);
  EXPECT_EQ(form_->SlotA, 0) << "previous clears it";

  // Slot 2 is filled after slot 5, yet Show puts 2 on side A and 5 on side B: the offer follows
  // slot numbers, not the order in which pets arrived.
  Pet(2, kOwl, "Owl");
  form_->Show();
  EXPECT_EQ(form_->SlotA, 2);
  EXPECT_EQ(form_->SlotB, 5);
  // The argument picks the side, 1 for A and 2 for B. With pets in slots 2 and 5, next from 5
  // wraps to 2 even though side A already holds 2, and the following press returns to 5.
  form_->NextPet(2);
  EXPECT_EQ(form_->SlotB, 2);
  form_->NextPet(2);
  EXPECT_EQ(form_->SlotB, 5);
  // With two pets, previous wraps from 2 to 5 instead of clearing the side as it did with one.
  form_->PrevPet(1);
  EXPECT_EQ(form_->SlotA, 5);
  form_->PrevPet(1);
  EXPECT_EQ(form_->SlotA, 2);
  EXPECT_EQ(form_->InputA->Name, "Owl");
}

TEST_F(PetEggTest, FuseRefusesInItsOrder) {
  struct Case {
    const char* Name;
    uint32_t NpcB;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the player
    // and both pets through their arguments.
    void (*Set)(TPlayer&, TFollowNpc& a, TFollowNpc& b);
    const char* Told;  // "" when the fusion starts
  };
  const auto none = [](TPlayer&, TFollowNpc&, TFollowNpc&) {};
  const uint16_t companion = CompanionIdOfIndex(2);
  const Case cases[] = {
      {"in battle", kOwl, [](TPlayer& p, TFollowNpc&, TFollowNpc&) { p.BattleRole = 1; },
       "Can't fuse here/1500"},
      {"a companion as B", companion, none, "BCan't fuse human partners/1500"},
      {"a beast as B", kBeast, none, "BCan't fuse with beast pet/1500"},
      {"caged", kOwl, [](TPlayer&, TFollowNpc&, TFollowNpc& b) { b.Caged = 1; },
       "Pet is in cage/1500"},
      {"ridden", kOwl, [](TPlayer&, TFollowNpc& a, TFollowNpc&) { a.Carried = 1; },
       "ARiding, can't use/1500"},
      {"following", kOwl, [](TPlayer& p, TFollowNpc&, TFollowNpc&) { p.CurrentPetSlot = 4; },
       "BFollowing, cant use/1500"},
      {"crafting", kOwl, [](TPlayer& p, TFollowNpc&, TFollowNpc&) { p.CraftPartnerSlot = 1; },
       "ACrafting, cant be used /1500"},
      {"dead", kOwl, [](TPlayer& p, TFollowNpc&, TFollowNpc&) { p.PetDeadFlags[4] = 1; },
       "BIs dead, cant use /1500"},
      {"worn gear", kOwl,
       [](TPlayer&, TFollowNpc&, TFollowNpc& b) { b.EquipLooks[2].ItemId = 11001; },
       "Remove BPrepared, try again/1500"},
      {"a carried piece of the second list", kOwl,
       [](TPlayer&, TFollowNpc& a, TFollowNpc&) { a.CostumeLooks[10].ItemId = 11001; },
       "Remove APrepared, try again/1500"},
      {"costume slots 1..7 do not count", kOwl,
       [](TPlayer&, TFollowNpc& a, TFollowNpc&) { a.CostumeLooks[7].ItemId = 11001; }, ""},
      {"free pets", kOwl, none, ""},
  };
  // Each case sets a single obstacle, so the message shows which rule answered. Pet A stands in
  // slot 1 and pet B in slot 4, which is why the following and dead cases use 4 and name B, while
  // crafting uses 1 and names A.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    TFollowNpc& a = Pet(1, kFox, "A");
    TFollowNpc& b = Pet(4, c.NpcB, "B");
    c.Set(player_, a, b);
    form_->Show();
    // If B were not on slot 4, the cases that mark slot 4 would test nothing, so the test stops
    // here.
    ASSERT_EQ(form_->SlotB, 4);
    form_->Fuse();
    EXPECT_EQ(Said(), c.Told[0] ? Told{c.Told} : Told{});
    // A case ends in one of two ways: a message and no run, or a run and no message.
    EXPECT_EQ(form_->Running, c.Told[0] ? 0 : 1);
  }
}

TEST_F(PetEggTest, PotentialIsAskedAboutFirst) {
  Pet(1, kFox, "A");
  // Potential on one of the two pets is enough to raise the question.
  Pet(2, kOwl, "B").Potential = 3;
  form_->Show();
  form_->Fuse();
  EXPECT_EQ(form_->Running, 0);
  ASSERT_TRUE(question_.Visible);
  EXPECT_EQ(question_.Text, "Fusion will remove pets potential");
  // Calling the handler stands in for the player's OK. The run starts from there, without a second
  // call to Fuse.
  question_.OnOK();
  EXPECT_EQ(form_->Running, 1);
}

TEST_F(PetEggTest, SevenStepsThenOneRequestAndTheResultForTwoSeconds) {
  Pet(1, kFox, "A");
  Pet(3, kOwl, "B");
  form_->Show();
  form_->Fuse();
  // The first frame shows picture 1 at once; every 300 ms the next.
  Frames(1, 0);
  EXPECT_EQ(form_->Step, 1);
  Frames(1, 299);
  EXPECT_EQ(form_->Step, 1) << "299 ms is not a step";
  Frames(1, 1);
  EXPECT_EQ(form_->Step, 2);
  // Five steps of 300 ms lead from picture 2 to picture 7. Nothing is sent yet, because the last
  // picture also keeps its 300 ms.
  Frames(5, 300);
  EXPECT_EQ(form_->Step, 7);
  EXPECT_EQ(net_.Sent(), Bodies{});
  Frames(1, 300);
  // The last two bytes are the pets' slots, 1 for A and 3 for B, not their NPC ids.
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 1, 1, 3})});
  Frames(10, 300);
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 1, 1, 3})}) << "sent once";

  // An id beyond 16 bits is malformed and changes nothing.
  EXPECT_FALSE(net_.Connect.DispatchBody(B({93, 0, 0, 1, 0})));
  // Read low byte first, 0, 0, 1, 0 is 65536, one more than 16 bits can hold. The run goes on
  // waiting for a valid answer.
  EXPECT_EQ(form_->Running, 1);
  EXPECT_TRUE(net_.Connect.DispatchBody(B({93, 0x65, 0x2F, 0, 0})));  // 12133
  EXPECT_EQ(form_->ResultShown, 1);
  EXPECT_EQ(form_->Result->CharId, 12133u);
  EXPECT_EQ(form_->Running, 0);
  EXPECT_EQ(form_->SlotA + form_->SlotB, 0);
  // Both pets are still in the player's slots, but the answer emptied the two sides, and Fuse goes
  // by the sides.
  form_->Fuse();
  EXPECT_EQ(Said(), Told{"Not enough pets/1500"});
  // The clock has not moved since the answer, so 1999 ms and then 1 ms make exactly 2000 counted
  // from the answer, not from the first paint.
  Frames(1, 1'999);
  EXPECT_EQ(form_->ResultShown, 1);
  Frames(1, 1);
  EXPECT_EQ(form_->ResultShown, 0);
}

}  // namespace
}  // namespace pet_egg_test
