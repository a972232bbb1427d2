// The bed window: its lists from the partners and the bed's places, the
// check refusals (riding, followers, space) with the shown-only click
// after them, and the store and take-out requests (62/43, 62/44).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "features/housing/bed_form.h"
#include "gui/lists/img_list_item.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using BedBodies = std::vector<std::string>;
using BedShown = std::vector<std::pair<std::string, int32_t>>;

class BedTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterBedRequests(c); }});
    form_ = std::make_unique<TZi_UseBedForm>();
    UseBedForm = form_.get();
    bed_ = &Place(3, 8, kBed, 100, 100);  // two places
    form_->FurnitureNo = 8;
  }
  void TearDown() override {
    for (auto& pet : player_.Pets)
      pet.reset();
    form_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Partner n in slot n at list place n: an own partner (kind 1) or not.
  void Partners(int32_t count, uint8_t kind = 1) {
    for (int32_t n = 1; n <= count; ++n) {
      auto pet = std::make_unique<TFollowNpc>(3450 + n, 0);
      pet->LookReady = 1;
      pet->ListOrder = uint8_t(n);
      pet->Kind = kind;
      pet->Name = "Pet" + std::to_string(n);
      player_.Pets[size_t(n)] = std::move(pet);
    }
  }
  void Stored(uint8_t record, uint8_t place) {
    // The partner record as the bed message brings it: NPC id 17001, name "Kept".
    TUtensilManage::TBedRecord& r = manage_.BedRecords[record];
    r = {8, place, {}};
    r.Partner[0] = 17001 & 0xFF;
    r.Partner[1] = 17001 >> 8;
    const std::string name = "Kept";
    r.Partner[2] = uint8_t(name.size());
    std::copy(name.begin(), name.end(), r.Partner.begin() + 3);
    bed_->Contents[place] = record;
  }
  void Check(TGy_ImgListItem& list, int32_t row) {
    if (list.IconMode == 1) list.CheckMarks[size_t(row)].flip();
    if (&list == form_->PartnerList)
      form_->TogglePartnerRow(row);
    else
      form_->ToggleBedRow(row);
  }
  std::optional<nettest::NetSession> net_;
  std::unique_ptr<TZi_UseBedForm> form_;
  TGdUtensil* bed_ = nullptr;
};

TEST_F(BedTest, TheListsFollowThePartnersAndThePlaces) {
  Partners(3);
  Stored(2, 1);
  bed_->Contents[2] = 250;  // a place value beyond the records holds nothing
  form_->Show();
  EXPECT_EQ(form_->PartnerList->Count(), 3);
  EXPECT_EQ(form_->BedList->Count(), 1);
  EXPECT_EQ(form_->StoredIndexOfRow(1), 2);
  EXPECT_EQ(form_->StoredIndexOfRow(2), 0);
  bed_->Contents[2] = 9;  // 7..248: empty as well
  form_->Refresh();
  EXPECT_EQ(form_->BedList->Count(), 1);
}

TEST_F(BedTest, ChecksAreRefusedAtOnceAndTheNextClickOnlyShows) {
  Partners(2);
  Stored(1, 1);
  player_.RidePetSlot = 1;
  form_->Show();
  Check(*form_->PartnerList, 0);  // the ridden partner
  Check(*form_->PartnerList, 1);  // shown only: not toggled
  EXPECT_FALSE(form_->PartnerList->CheckMarks[1]);
  Check(*form_->PartnerList, 1);  // one free place: allowed
  EXPECT_TRUE(form_->PartnerList->CheckMarks[1]);
  Check(*form_->PartnerList, 0);
  player_.RidePetSlot = 0;
  Check(*form_->PartnerList, 0);  // shown only again
  Check(*form_->PartnerList, 0);  // a second one needs a second free place
  EXPECT_EQ(shown_, (BedShown{{"Can't store while riding", 2000},
                              {"Can't store while riding", 2000},
                              {"Not enough space", 2000}}));
  EXPECT_FALSE(form_->PartnerList->CheckMarks[0]);
  form_->Store();
  EXPECT_EQ(net_->Sent(), (BedBodies{B({62, 43, 8, 0, 2})}));

  // With ten own partners a stored one cannot come out.
  net_->ClearSent();
  shown_.clear();
  Partners(10);
  form_->Refresh();
  Check(*form_->BedList, 0);
  EXPECT_EQ(shown_, (BedShown{{"Not enough space", 2000}}));
  Partners(9);
  player_.Pets[10].reset();
  form_->Refresh();
  form_->BedList->SetIconMode(1);
  Check(*form_->BedList, 0);
  form_->TakeOut();
  EXPECT_EQ(net_->Sent(), (BedBodies{B({62, 44, 8, 0, 1})}));
}

TEST_F(BedTest, AFollowerIsNeverStored) {
  Partners(1, 3);
  form_->Show();
  form_->PartnerList->CheckMarks[0] = true;
  form_->Store();
  EXPECT_EQ(shown_, (BedShown{{"Cant deposit NPC", 2000}}));
  EXPECT_TRUE(net_->Sent().empty());
}

}  // namespace
}  // namespace housepiece
