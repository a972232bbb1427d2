// The crafter choice: which partners it lists, the refusals of a partner
// busy elsewhere, the product question, and the requests that start or
// resume a job with the chosen crafter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/attribute_codes.h"
#include "data/compound_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {
namespace craft_choice_cases {

using nettest::B;

constexpr uint16_t kFox = 12001;      // a partner that may craft
constexpr uint16_t kMerc = 12002;     // a mercenary
constexpr uint16_t kFighter = 12003;  // NPC byte 89 set: never listed
constexpr uint16_t kUnknown = 12999;  // not in the NPC table
constexpr uint16_t kRecipe = 2;       // its product is kProduct
constexpr uint16_t kProduct = 30001;
constexpr uint16_t kAsked = 11041;  // a product the player is asked about

class CraftChoiceTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    namespace nf = tables::npc_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, {});
    npcs.Add().U16(nf::Id, kFox).Str(nf::Name, nf::NameCapacity, "Fox");
    npcs.Add().U16(nf::Id, kMerc).U16(nf::Mercenary, 1);
    npcs.Add().U16(nf::Id, kFighter).U8(nf::PartnerForm, 1);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    namespace cf = tables::compound_field;
    fixtures::TableFileWriter recipes(tables::kCompoundLayout);
    // Each made at a tool of its own.
    recipes.Add().U16(cf::RecipeId, kAsked).U16(cf::Product, 500);
    recipes.Add().U16(cf::RecipeId, kProduct).U16(cf::Product, 501);
    recipes_.LoadFromBytes(recipes.Write(), {}, notices);
    Compound2Table = &recipes_;
    LocalPlayer = &player_;
    UtensilManage = &utensils_;
    MsgBox = &question_;
    ComputerForm = &computer_;
    MakeThingInfoForm = &recipe_;
    form_ = std::make_unique<TFNPC_MakeForm>();
    FNPC_MakeForm = form_.get();
  }
  void TearDown() override {
    FNPC_MakeForm = nullptr;
    form_.reset();
    MakeThingInfoForm = nullptr;
    ComputerForm = nullptr;
    MsgBox = nullptr;
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    Compound2Table = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }

  // A partner in pet slot `slot`, listed at place `order`.
  TFollowNpc& Partner(uint8_t slot, uint8_t order, uint32_t npc) {
    auto pet = std::make_unique<TFollowNpc>(3450 + slot, 0);
    pet->CharId = npc;
    pet->LookReady = 1;
    pet->ListOrder = order;
    pet->Name = "P" + std::to_string(slot);
    pet->SetAttribute(attr::kLoyalty, 3);
    player_.Pets[slot] = std::move(pet);
    return *player_.Pets[slot];
  }
  // Opens the window and draws a frame, which numbers the lines.
  void Open() {
    form_->Show();
    form_->PaintTree(device_);
  }

  TFNpc npcs_;
  TFCompound2 recipes_;
  TPlayer player_;
  TUtensilManage utensils_;
  TFq_TalkMsgFormPlus question_;
  TFq_HInputDevice device_;
  std::unique_ptr<TFNPC_MakeForm> form_;
  Zi_ComputerForm computer_;
  TGy_MakeThingInfoForm recipe_;
  uint16_t& selected_ = recipe_.Recipe;
  std::vector<std::string> told_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { told_.push_back(text); }};
  nettest::NetSession net_{
      [](net::Dispatcher&, net::Composer& b) { RegisterCraftChoiceRequests(b); }};
};

TEST_F(CraftChoiceTest, WithoutPartnersThePlayerCraftsAtOnce) {
  player_.CraftQueueRunning = 1;
  Partner(1, 1, kFighter);  // never listed
  form_->Show();
  EXPECT_FALSE(form_->Visible);
  // The computer took the queue over; with nothing queued it ends.
  EXPECT_EQ(player_.CraftQueueRunning, 0);
}

TEST_F(CraftChoiceTest, EightPartnersMakeNineLinesAndTheTopPageShowsThePlayerAndFive) {
  for (uint8_t k = 1; k <= 8; ++k)
    Partner(uint8_t(11 - k), k, kFox);
  Open();
  ASSERT_TRUE(form_->Visible);
  EXPECT_EQ(form_->List->Count(), 9);
  // Rows 1..5 hold the first five partners in list order; row 0 is the
  // player's, without a badge.
  EXPECT_FALSE(form_->Badges[0]->Visible);
  for (int32_t row = 1; row <= 5; ++row) {
    EXPECT_TRUE(form_->Badges[size_t(row)]->Visible) << row;
    EXPECT_EQ(form_->Badges[size_t(row)]->FIndex, 11 - row) << row;
  }
  EXPECT_FALSE(form_->Badges[6]->Visible);
  EXPECT_EQ(form_->PartnerIds[8], kFox);
}

// A row's name is drawn 38 pixels into the row, up to ten characters of 6
// pixels: the badge's level and bars begin right of it and end inside the
// 187-pixel list (the bars' frames are 40 wide at 13 into the parts).
TEST_F(CraftChoiceTest, TheBadgesBarsStandRightOfTheRowsName) {
  Partner(1, 1, kFox).Name = "Fox the 10";
  Open();
  const TGy_MiniPetInfo& badge = *form_->Badges[1];
  ASSERT_TRUE(badge.Visible);
  const int32_t nameEnd = 38 + 6 * int32_t(tables::npc_field::NameCapacity);
  EXPECT_GE(badge.FPartsOrigin.X, nameEnd);
  EXPECT_GE(badge.HpFrameOrigin().X, nameEnd);
  EXPECT_GE(badge.SpFrameOrigin().X, nameEnd);
  EXPECT_LE(badge.HpFrameOrigin().X + 40, 187);
}

TEST_F(CraftChoiceTest, AnUnknownNpcEndsTheListAndByte89SkipsAPartner) {
  Partner(1, 1, kFox);
  Partner(2, 2, kFighter);
  Partner(3, 3, kFox);
  Partner(4, 4, kUnknown);
  Partner(5, 5, kFox);
  int32_t count = 0;
  const auto slots = CrafterSlots(count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(slots[1], 1);
  EXPECT_EQ(slots[2], 3);
}

TEST_F(CraftChoiceTest, APartnerBusyElsewhereIsRefused) {
  const struct {
    const char* Text;
    void (*Make)(TPlayer&, TFollowNpc&);
  } cases[] = {
      {"Partner is in battle mode!", [](TPlayer& p, TFollowNpc& f) { p.CurrentPetId = f.CharId; }},
      {"In riding mode!", [](TPlayer&, TFollowNpc& f) { f.Carried = 1; }},
      {"Mercenary can't do", [](TPlayer&, TFollowNpc& f) { f.CharId = kMerc; }},
      {"Partner's Life is zero!",
       [](TPlayer&, TFollowNpc& f) { f.SetAttribute(attr::kLoyalty, 0); }},
      {"Pet is in cage", [](TPlayer&, TFollowNpc& f) { f.Caged = 1; }},
  };
  player_.CraftQueueRunning = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    player_.CurrentPetId = 0;
    TFollowNpc& pet = Partner(4, 1, kFox);
    Open();
    c.Make(player_, pet);
    form_->PartnerIds[1] = pet.CharId;
    told_.clear();
    form_->ChooseCrafter(1);
    EXPECT_EQ(told_, std::vector<std::string>{c.Text});
    EXPECT_TRUE(net_.Sent().empty());
    EXPECT_TRUE(form_->Visible);
  }
}

TEST_F(CraftChoiceTest, TheComputerTakesTheChosenPartnerAndClearsItsMode) {
  Partner(6, 1, kFox);
  Open();
  // Job slot 1 queued first: it starts with the chosen partner.
  utensils_.CraftJobs[1] = {501, kProduct, 1, 0, 0};
  player_.CraftOrder[1] = 1;
  computer_.OrderEdits[1]->SetText("1");
  form_->ComputerMode = 1;
  form_->ChooseCrafter(1);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({64, 2, 0, 0, 1, 0, 0, 6, 0xE1, 0x2E, 0, 0})});
  EXPECT_EQ(form_->ComputerMode, 0);
  EXPECT_EQ(player_.CraftQueueRunning, 1);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(CraftChoiceTest, AWaitingJobOfTheProductResumesWithTheCrafter) {
  Partner(3, 1, kFox);
  Open();
  utensils_.CraftFurniture = 130;
  utensils_.CraftJobs[1] = {9999, 0, 1, 0, 0};      // another product
  utensils_.CraftJobs[2] = {kProduct, 0, 1, 1, 0};  // running
  utensils_.CraftJobs[4] = {kProduct, 0, 1, 0, 0};
  form_->RecipeNumber = kRecipe;
  form_->ChooseCrafter(1);
  EXPECT_EQ(net_.Sent(),
            std::vector<std::string>{B({64, 2, 130, 0, 4, 0, 0, 3, 0xE1, 0x2E, 0, 0})});
  EXPECT_FALSE(form_->Visible);

  // A job already under way refuses the second.
  net_.ClearSent();
  player_.CraftJob = 2;
  Open();
  form_->ChooseCrafter(0);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(told_.back(), "Only 1 item a time!");
}

TEST_F(CraftChoiceTest, OnlyTheListedProductsAskFirstAndCancelSendsNothing) {
  Partner(3, 1, kFox);
  Open();
  selected_ = 1;  // makes item 11041
  form_->ChooseCrafter(1);
  EXPECT_TRUE(question_.Visible);
  EXPECT_EQ(form_->RememberedLine, 1);
  question_.CancelClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(net_.Sent().empty());

  // Another product goes straight on (here to the bath refusal).
  question_.Hide();
  Open();
  selected_ = kRecipe;
  player_.Bathing = 1;
  form_->ChooseCrafter(1);
  EXPECT_FALSE(question_.Visible);
  EXPECT_EQ(told_.back(), "Can't craft in bath");
}

}  // namespace craft_choice_cases
}  // namespace
