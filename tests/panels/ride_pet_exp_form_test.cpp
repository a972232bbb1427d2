// The ride-pet EXP transfer: the slider's total and "Max" in the two worked
// cases (the source's EXP above level 30, the target's room below the
// ceiling), the source cycling of both arrows, the refusal ladder of OK and
// the body it sends, and the result that marks the target.
#include "panels/ride_pet_exp_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/scroll_bar.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace ride_pet_exp_form_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

// Ids 12100 to 12103 are all horses in the table, so a test can own several distinct ride pets at
// once.
constexpr uint16_t kHorse = 12100;  // ride kind 1, as the three after it
constexpr uint16_t kDog = 12110;    // no ride pet

class RidePetTest : public ::testing::Test {
 protected:
  // The table and the globals are set before the form is built. Members are initialized before
  // this body runs, so the message recorder is already listening.
  RidePetTest() {
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    for (uint16_t n = 0; n < 4; ++n)
      npcs.Add()
          .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Horse")
          .U16(tables::npc_field::Id, uint16_t(kHorse + n))
          .U16(tables::npc_field::Figure, 1004)
          .U8(89, 1);
    // Unlike the horses, the dog's row sets neither a figure nor byte 89, the ride kind.
    npcs.Add()
        .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Dog")
        .U16(tables::npc_field::Id, kDog);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices);
    NpcTable = &npcs_;
    Calculator = &calc_;
    LocalPlayer = &player_;
    MsgBox = &box_;
    form_ = std::make_unique<TRidePetEXPChang>();
    RidePetEXPChang = form_.get();
    // The EXP total of level 30, which the source keeps. Tests write a source's EXP as kept_ plus
    // the surplus it may give away.
    kept_ = calc_.TotalExp(30, 0);
  }
  ~RidePetTest() override {
    // The form goes while the globals still point at live objects; those objects are members and
    // outlive this body.
    form_.reset();
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    Calculator = nullptr;
    NpcTable = nullptr;
  }
  // The defaults, level 40 and 3 lives, pass the level and life checks, so a test changes just the
  // condition it is about. The helper returns a value, which rules out ASSERT_TRUE here.
  TFollowNpc& Pet(uint8_t slot, uint16_t npc, uint32_t exp, int32_t level = 40) {
    EXPECT_TRUE(player_.AddPetToSlot(slot, npc));
    TFollowNpc& p = *player_.Pets[slot];
    p.SetAttribute(attr::kExp, int32_t(exp));
    p.SetAttribute(attr::kLevel, level);
    Loyalty(p, 3);
    return p;
  }
  // The lives change without their notice.
  void Loyalty(TFollowNpc& pet, int32_t lives) {
    // Restoring the saved list drops what this one change says and keeps messages recorded
    // earlier, so a test can change lives between two Confirm calls and still compare the whole
    // list.
    const Told before = told_;
    pet.SetAttribute(attr::kLoyalty, lives);
    told_ = before;
  }
  // The target has to be set first, because Show already picks a source and must pass over the
  // target's slot.
  void OpenFor(uint8_t target) {
    form_->TargetSlot = target;
    form_->Show();
  }
  // Reading also empties the list, so each check sees just the messages since the last one.
  Told Said() { return std::exchange(told_, {}); }

  TFNpc npcs_;
  TCalculator calc_;
  TPlayer player_;
  TFq_TalkMsgFormPlus box_;
  std::unique_ptr<TRidePetEXPChang> form_;
  uint32_t kept_ = 0;
  nettest::NetSession net_{RegisterRidePetExpMessages};
  Told told_;
  // Declared after told_, which its callback writes to, so it is destroyed before the list. An
  // entry reads text, slash, milliseconds.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(RidePetTest, TheSliderStopsAtTheSourcesEXPAboveLevel30AndAtTheTargetsRoom) {
  // The target has ample room here, so the source's surplus of 125,000 sets the limit: the Total
  // is 13, one more than the 12 that a refresh leaves as Position.
  Pet(1, kHorse, 1'000);
  Pet(2, kHorse + 1, kept_ + 125'000);
  OpenFor(1);
  EXPECT_EQ(form_->SourceSlot, 2);
  form_->RefreshTotal();
  EXPECT_EQ(form_->AmountBar->Total, 13);
  // MaxUnits does no trimming itself; the next RefreshTotal brings the Position down.
  form_->MaxUnits();
  EXPECT_EQ(form_->AmountBar->Position, 13) << "stored as it is";
  form_->RefreshTotal();
  EXPECT_EQ(form_->AmountBar->Position, 12);

  // Now the source has far more than can be given, and the target's room of 900,000 limits the
  // Position to 91, below the Total of 101.
  player_.Pets[1]->SetAttribute(attr::kExp, int32_t(TRidePetEXPChang::kExpCeiling - 900'000));
  player_.Pets[2]->SetAttribute(attr::kExp, 2'000'000'000);
  form_->RefreshTotal();
  EXPECT_EQ(form_->AmountBar->Total, 101);
  form_->MaxUnits();
  form_->RefreshTotal();
  EXPECT_EQ(form_->AmountBar->Position, 91);
}

TEST_F(RidePetTest, TheArrowsCycleTheRidePetsButTheTarget) {
  Pet(1, kHorse, 0);
  Pet(2, kHorse + 1, 0);
  Pet(3, kDog, 0);
  Pet(5, kHorse + 2, 0);
  OpenFor(1);
  EXPECT_EQ(form_->SourceSlot, 2);
  // Slot 1 is the target and slot 3 the dog, which leaves 2 and 5. Both arrows wrap round, so from
  // 2 the steps give 5, 2, 5, 2, 5.
  const std::vector<std::pair<bool, uint8_t>> steps{
      {true, 5}, {true, 2}, {true, 5}, {false, 2}, {false, 5}};
  for (const auto& [next, want] : steps) {
    next ? form_->NextSource() : form_->PrevSource();
    EXPECT_EQ(form_->SourceSlot, want);
  }
  player_.RemovePet(2);
  form_->SelectFirstSource();
  EXPECT_EQ(form_->SourceSlot, 5);
  form_->PrevSource();
  EXPECT_EQ(form_->SourceSlot, 0) << "a single pet alternates with none";
  form_->PrevSource();
  EXPECT_EQ(form_->SourceSlot, 5);
}

TEST_F(RidePetTest, OkRefusesInItsOrderThenAsksAndSendsTheSteps) {
  TFollowNpc& target = Pet(1, kHorse, 1'000);
  // Level 29 and an amount of zero hold from the start, so the first four refusals are shown to
  // come before the level and amount checks.
  TFollowNpc& source = Pet(2, kHorse + 1, kept_ + 50'000, 29);
  OpenFor(1);
  player_.BattleRole = 2;
  form_->Confirm();
  // Role 4 does not count as being in battle: the next refusal is about the stall.
  player_.BattleRole = 4;
  player_.PetStallOpen = 1;
  form_->Confirm();
  player_.PetStallOpen = 0;
  target.Caged = 1;
  form_->Confirm();
  target.Caged = 0;
  // Zero lives is already refused, although the message says less than 0.
  Loyalty(source, 0);
  form_->Confirm();
  Loyalty(source, 2);
  form_->Confirm();
  // Level 30 itself is enough; the next refusal is about the amount.
  source.SetAttribute(attr::kLevel, 30);
  form_->Confirm();
  EXPECT_EQ(Said(), (Told{"Not available in battle/2000", "Can't use when selling pet/2000",
                          "Can't use, pet is in cage/2000", "Partner life is less than 0!/2000",
                          "Pets under LV30 can't apply/2000", "No EXP set/2000"}));
  EXPECT_FALSE(box_.Visible);
  form_->RefreshTotal();
  form_->AddUnit();
  form_->AddUnit();
  form_->Confirm();
  EXPECT_EQ(box_.Text, "Converting will decrease LV and stats. Are you sure?");
  box_.OkClick();
  // After the two code bytes come source slot 2, target slot 1 and the amount as four bytes, low
  // byte first. The amount is the 2 units added, not EXP.
  EXPECT_EQ(net_.Sent(), Bodies{B({94, 20, 2, 1, 2, 0, 0, 0})});
  EXPECT_TRUE(form_->Visible);

  // Result 0 is handled but leaves the form open; 1 closes it and marks the target. The reply
  // names no pet, so the target must come from what the client remembers. Without a result byte
  // the body is rejected.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({104, 17, 0})));
  EXPECT_TRUE(form_->Visible);
  EXPECT_TRUE(net_.Connect.DispatchBody(B({104, 17, 1})));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(target.RideExpConverted, 1);
  EXPECT_FALSE(net_.Connect.DispatchBody(B({104, 17})));
}

TEST_F(RidePetTest, WithoutASourceOkSpeaksOfThePartnersLife) {
  Pet(1, kHorse, 1'000);
  OpenFor(1);
  // Slot 0 means no source. Confirm and AddUnit then refuse with different messages, as each meets
  // a different check first.
  EXPECT_EQ(form_->SourceSlot, 0);
  form_->Confirm();
  EXPECT_EQ(Said(), Told{"Partner life is less than 0!/2000"});
  form_->AddUnit();
  EXPECT_EQ(Said(), Told{"Pets under LV30 can't apply/2000"});
}

// The large figure is the source's copy; the small ones stand at their
// places, the pet without loyalty greyed.
TEST_F(RidePetTest, TheFiguresShowTheSourceLargeAndGreyAPetWithoutLoyalty) {
  struct Drawn {
    const THuman* Actor;
    int32_t X, Y, Tint;
  };
  class Recorder : public TRoleDrawer {
   public:
    std::vector<Drawn> Calls;
    bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman& actor, uint8_t,
                  uint8_t, uint8_t, int32_t, int32_t tint, int32_t, int32_t) override {
      // Position and tint are copied at the call, since the actor's screen fields may change
      // afterwards.
      Calls.push_back({&actor, actor.ScreenX, actor.ScreenY, tint});
      return false;
    }
    std::string_view SelectRoleShowPart(int32_t, std::string_view family) override {
      return family;
    }
    int32_t PictureCount(std::string_view) override { return 1; }
  } recorder;
  SetRoleDrawer(&recorder);
  Pet(1, kHorse, 1'000);
  Pet(2, kHorse + 1, kept_ + 50'000);
  Loyalty(*player_.Pets[1], 0);
  OpenFor(1);
  form_->Paint();
  // The recorder is a local object, so the global link to it is cut before the test ends.
  SetRoleDrawer(nullptr);
  const TPoint at = form_->AbsolutePos();
  const auto find = [&](const THuman* actor) {
    for (const Drawn& d : recorder.Calls)
      if (d.Actor == actor) return d;
    // A figure that was not drawn gets tint -1, because 0 is the valid tint of a pet that is not
    // greyed.
    return Drawn{nullptr, 0, 0, -1};
  };
  const Drawn large = find(form_->SourceFigure.get());
  EXPECT_EQ(form_->SourceFigure->CharId, uint32_t(kHorse + 1));
  EXPECT_EQ(std::pair(large.X, large.Y), std::pair(at.X + 114, at.Y + 185));
  const Drawn source = find(form_->SourcePetFigure.get());
  EXPECT_EQ(std::pair(source.X, source.Y), std::pair(at.X + 55, at.Y + 261));
  EXPECT_EQ(source.Tint, 0);
  const Drawn target = find(form_->TargetPetFigure.get());
  EXPECT_EQ(std::pair(target.X, target.Y), std::pair(at.X + 55, at.Y + 333));
  EXPECT_EQ(target.Tint, 0x66666666);
}

}  // namespace
}  // namespace ride_pet_exp_form_test
