// The stall windows' gold sums fed by the server: each sale notice and the
// buyer's partner prices, two amounts at the limits through the registered
// handlers. The sums stop at the 32-bit bounds instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/item_stall_messages.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/pet_stall_messages.h"
#include "features/trade/utensil_stall_form.h"
#include "features/trade/utensil_stall_messages.h"
#include "fixtures/stall_writers.h"
#include "fixtures/table_writers.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr uint16_t kFox = 12001;
constexpr uint16_t kOwl = 12002;

// Fixture for the stall totals. It registers the three stall message sets on its own connection
// and points the global form pointers at forms it owns, so a body given to Receive goes through
// the real handlers and its effect is read straight from the form's total.
class StallSums : public ::testing::Test {
 public:
  StallSums() {
    RegisterItemStallMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterPetStallMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterUtensilStallMessages(net_.Connect.Handlers, net_.Connect.Builders);
    ItemStallForm = itemStall_.get();
    PetStallForm = petStall_.get();
    UtensilStallForm = utensilStall_.get();
    BuyPetSallForm = buyPets_.get();
    namespace nf = tables::npc_field;
    // Both partner ids used by the buyer test get a record here. The table is written and loaded
    // with the same keys, which must stay in step.
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add().U16(nf::Id, kFox).Str(nf::Name, nf::NameCapacity, "Fox");
    npcs.Add().U16(nf::Id, kOwl).Str(nf::Name, nf::NameCapacity, "Owl");
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices);
    NpcTable = &npcs_;
  }
  // The globals are cleared in the destructor body, which runs before the members are destroyed,
  // so none of them outlives the form or table it points to.
  ~StallSums() override {
    NpcTable = nullptr;
    ItemStallForm = nullptr;
    PetStallForm = nullptr;
    UtensilStallForm = nullptr;
    BuyPetSallForm = nullptr;
  }

  // The first byte picks the handler and the rest goes on as a view into body, without a copy. An
  // empty body throws out_of_range from substr.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  PlayerNet net_;
  TFNpc npcs_;
  std::unique_ptr<TGy_ItemStallForm> itemStall_ = std::make_unique<TGy_ItemStallForm>();
  std::unique_ptr<TZi_PetStallForm> petStall_ = std::make_unique<TZi_PetStallForm>();
  std::unique_ptr<TZi_UtensilStallForm> utensilStall_ = std::make_unique<TZi_UtensilStallForm>();
  std::unique_ptr<TZi_BuyPetSallForm> buyPets_ = std::make_unique<TZi_BuyPetSallForm>();
  std::vector<std::string> told_;
  // Declared after told_, because its callback appends there; members are destroyed in reverse
  // order, so told_ outlives it. The display time is dropped, so only texts are compared.
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t) { told_.push_back(text); }};
};

TEST_F(StallSums, SaleNoticesSaturateAtTheBounds) {
  struct Case {
    const char* Name;
    std::function<std::string(uint32_t gold)> Sold;  // a points card sold
    std::function<int32_t(StallSums&)> Sum;
  };
  const std::vector<Case> cases = {
      {"item stall 23/34", [](uint32_t g) { return fixtures::StallSoldBody(2, 0, 1, g, 0); },
       [](StallSums& t) { return t.itemStall_->SoldTotal; }},
      {"partner stall 23/114", [](uint32_t g) { return fixtures::PartnerSoldBody(2, 0, g); },
       [](StallSums& t) { return t.petStall_->TotalEarned; }},
      {"furniture stall 23/134", [](uint32_t g) { return fixtures::PieceSoldBody(2, 0, 1, g, 0); },
       [](StallSums& t) { return t.utensilStall_->TotalEarned; }},
  };
  // The gold field is a signed 32-bit amount.
  const struct {
    uint32_t First, Second;
    // Two maxima would wrap to -2 and two minima to 0, so both show the stop at the bound. With
    // opposite signs nothing may be clamped: 2147483647 - 2147483648 is exactly -1.
    int32_t Want;
  } amounts[] = {
      {uint32_t(kMax), uint32_t(kMax), kMax},
      {0x80000000u, 0x80000000u, kMin},
      {uint32_t(kMax), 0x80000000u, -1},
      {uint32_t(kMax), 0, kMax},
  };
  for (const Case& c : cases) {
    for (const auto& a : amounts) {
      // The same forms serve all twelve combinations, so a total left from the last one would be
      // added to this one.
      itemStall_->SoldTotal = 0;
      petStall_->TotalEarned = 0;
      utensilStall_->TotalEarned = 0;
      Receive(c.Sold(a.First));
      Receive(c.Sold(a.Second));
      EXPECT_EQ(c.Sum(*this), a.Want) << c.Name << " " << a.First << " + " << a.Second;
    }
  }
}

// Two partners at the highest price a record holds: the total stays above any
// gold, so buying them is refused.
TEST_F(StallSums, BuyerTotalOfTwoMaximalPricesRefusesTheBuy) {
  fixtures::StallPartner a, b;
  a.SourceSlot = 1;
  a.NpcId = kFox;
  b.SourceSlot = 2;
  b.NpcId = kOwl;
  // Read as a signed amount this price would be -1 and the pair would total -2, which any purse
  // could pay. The total expected below is the upper bound instead.
  a.Price = b.Price = 0xFFFFFFFFu;
  a.Lives = b.Lives = 2;
  Receive(fixtures::PartnerStallBody(7002, {a, b}));
  // Stops the test here if the second partner did not land in slot 2, since the selection below
  // relies on it.
  ASSERT_EQ(buyPets_->Slots[2]->NpcId(), kOwl);
  buyPets_->Slots[1]->Selected = true;
  buyPets_->Slots[2]->Selected = true;
  buyPets_->Paint();
  EXPECT_EQ(buyPets_->TotalPrice, kMax);
  // Large, yet below the capped total of 2,147,483,647, so the refusal depends on the sum having
  // stopped at the bound.
  net_.Player.Gold = 2'000'000'000;
  buyPets_->Buy();
  EXPECT_EQ(told_, std::vector<std::string>{"Not enough gold"});
  EXPECT_TRUE(buyPets_->BuyRecords.empty());
}

}  // namespace
