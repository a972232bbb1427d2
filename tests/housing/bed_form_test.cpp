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
#include "battle/ui/mini_pet_info.h"
#include "data/attribute_codes.h"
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
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& c) {
      RegisterBedRequests(c);
      RegisterBedRefresh(h);
    }});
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
  // Partner n in slot n at list place n, made as the partner messages make
  // it: an own partner (state 1) or a follower.
  void Partners(int32_t count, uint8_t state = 1) {
    for (int32_t n = 1; n <= count; ++n) {
      auto pet = std::make_unique<TFollowNpc>(3450 + n, 0);
      pet->LookReady = 1;
      pet->ListOrder = uint8_t(n);
      pet->PartnerState = state;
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

TEST_F(BedTest, EveryPartnerMessageRebuildsTheShownWindow) {
  Partners(1);
  form_->Show();
  Partners(3);
  const std::string message = B({15, 99});  // any minor, handled or not
  net_->Connect.Handlers.DispatchMessage(15, std::string_view(message).substr(1));
  EXPECT_EQ(form_->PartnerList->Count(), 3);
  form_->Hide();
  Partners(2);
  player_.Pets[3].reset();
  net_->Connect.Handlers.DispatchMessage(15, std::string_view(message).substr(1));
  EXPECT_EQ(form_->PartnerList->Count(), 3) << "a hidden window stays as it was";
}

TEST_F(BedTest, EachRowHasItsPanelNameAndElement) {
  Partners(2);
  player_.Pets[2]->StoreAttribute(attr::kType, 3);
  Stored(4, 2);
  manage_.BedRecords[4].Partner[27] = 15;  // level
  manage_.BedRecords[4].Partner[13] = 44;  // HP
  Add("Icon_Element_3_1", Solid(16, 16, {248, 0, 0}));
  form_->Show();
  const struct {
    int32_t panel;
    bool shown;
    uint8_t source, index;
  } rows[] = {
      {1, true, 0, 1}, {2, true, 0, 2}, {3, false, 0, 0}, {12, true, 3, 2}, {13, false, 3, 0}};
  for (const auto& r : rows) {
    const TGy_MiniPetInfo& panel = *form_->PetPanels[size_t(r.panel)];
    EXPECT_EQ(panel.Visible, r.shown) << r.panel;
    if (!r.shown) continue;
    EXPECT_EQ(panel.FSource, r.source) << r.panel;
    EXPECT_EQ(panel.FIndex, r.index) << r.panel;
  }
  EXPECT_EQ(form_->PetPanels[2]->Top, 26 + 37 * 2);
  EXPECT_EQ(form_->PetPanels[12]->Left, 21);
  // The stored partner's panel reads its record through the window.
  TMiniPetValues v;
  ASSERT_TRUE(form_->StoredValues(2, v));
  EXPECT_EQ(v.NpcId, 17001u);
  EXPECT_EQ(v.Level, 15);
  EXPECT_EQ(v.Hp, 44);
  EXPECT_FALSE(form_->StoredValues(1, v));
  // The second partner's element icon stands at its row.
  form_->PaintTree(device_);
  const TPoint o = form_->AbsolutePos();
  EXPECT_EQ(Fb(o.X + 361 + 4, o.Y + 67 + 37 + 4), 0xF800);
  EXPECT_NE(Fb(o.X + 361 + 4, o.Y + 67 + 4), 0xF800) << "the first has no such element";
}

TEST_F(BedTest, OnlyModeTwoDrawsTheAddingPanel) {
  Add("Pan_addBed_1", Solid(8, 8, {0, 0, 248}));
  form_->Show();
  const TPoint o = form_->AbsolutePos();
  for (const uint8_t mode : {0, 1, 2}) {
    SCOPED_TRACE(int(mode));
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    form_->BedMode = mode;
    form_->Paint();
    EXPECT_EQ(Fb(o.X + 16 + 4, o.Y + 99 + 4) == 0x001F, mode == 2);
  }
}

// The partner's own state byte decides, not the figure's kind (4 for every
// partner figure).
TEST_F(BedTest, OnlyAnOwnPartnerIsStored) {
  const struct {
    uint8_t state;
    bool stored;
  } cases[] = {{1, true}, {0, false}, {2, false}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.state));
    shown_.clear();
    net_->ClearSent();
    Partners(1, c.state);
    ASSERT_EQ(player_.Pets[1]->Kind, 4);
    form_->Show();
    form_->PartnerList->SetIconMode(1);
    Check(*form_->PartnerList, 0);
    EXPECT_EQ(form_->PartnerList->CheckMarks[0], c.stored);
    if (c.stored)
      EXPECT_TRUE(shown_.empty());
    else
      EXPECT_EQ(shown_, (BedShown{{"Cant deposit NPC", 2000}}));
    // The arrow checks again: a follower checked by other means is refused.
    form_->PartnerList->CheckMarks[0] = true;
    form_->Store();
    if (c.stored)
      EXPECT_EQ(net_->Sent(), (BedBodies{B({62, 43, 8, 0, 1})}));
    else
      EXPECT_TRUE(net_->Sent().empty());
  }
}

}  // namespace
}  // namespace housepiece
