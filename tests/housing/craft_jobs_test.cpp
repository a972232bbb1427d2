// The house's crafting jobs as the server reports them (major 64) and the
// abort request (64/3).
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/craft_job_messages.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kChair = 4001;
constexpr uint16_t kBench = 4002;

class CraftJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kChair, "Chair");
    AddItem(w, kBench, "Bench").U8(417, 2);  // the second frame set only
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    UtensilManage = &manage_;
  }
  void TearDown() override {
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(64, std::string_view(body).substr(1));
  }
  // The 64/1 list: each entry slot, product, tool, elapsed ms and count.
  static std::string List(std::initializer_list<std::array<int64_t, 5>> entries) {
    BodyWriter w(64, 1);
    for (const auto& e : entries)
      w.u8(uint8_t(e[0]))
          .u16(uint16_t(e[1]))
          .u16(uint16_t(e[2]))
          .u32(uint32_t(e[3]))
          .u8(uint8_t(e[4]));
    return w.take();
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TUtensilManage manage_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterCraftJobMessages, [](net::Dispatcher&, net::Composer& b) {
                              RegisterCraftChoiceRequests(b);
                            }}};
};

TEST_F(CraftJobsTest, AStartAnimatesTheMachineByItsFrameSets) {
  namespace cf = tables::compound_field;
  fixtures::TableFileWriter r(tables::kCompoundLayout);
  r.Add().U16(cf::RecipeId, kChair).U16(cf::CraftTime, 30).U16(cf::Word35, kBench);
  r.Add().U16(cf::RecipeId, kBench).U16(cf::CraftTime, 30);
  TFCompound2 recipes;
  recipes.LoadFromBytes(r.Write(), {}, notices_);
  Compound2Table = &recipes;
  TGdUtensil& machine = manage_.Objects[4];
  machine.FurnitureNo = 9;
  machine.ItemId = kBench;
  manage_.CurrentObject = 4;
  // A 30-minute recipe that needs the machine: a frame per third, plus 5 s.
  Receive(List({{1, kChair, kBench, 0, 1}, {2, kBench, 0, 0, 1}}));
  Receive(B({64, 2, 1}));
  EXPECT_EQ(machine.AnimMode, 1);
  EXPECT_EQ(machine.AnimPeriod, 605'000);
  EXPECT_EQ(machine.AnimPhase, 2);
  // Finished: the working machine of the job's machine item stops.
  Receive(B({64, 4, 1}));
  EXPECT_EQ(machine.AnimMode, 0);
  EXPECT_EQ(machine.AnimPhase, 0);
  // Suspended: the chosen machine and the recipe's working one stop.
  Receive(List({{3, kChair, kBench, 0, 1}}));
  Receive(B({64, 2, 3}));
  ASSERT_EQ(machine.AnimMode, 1);
  TGdUtensil& other = manage_.Objects[6];
  other.ItemId = kBench;
  other.AnimMode = 1;
  manage_.CurrentObject = 0;
  Receive(B({64, 3, 3}));
  EXPECT_EQ(machine.AnimMode, 0);
  EXPECT_EQ(other.AnimMode, 1) << "only the first working one";
  // A recipe without a machine item wants the first set, which it lacks.
  machine.AnimMode = 0;
  machine.AnimPeriod = 0;
  manage_.CurrentObject = 4;
  Receive(B({64, 2, 2}));
  EXPECT_EQ(machine.AnimMode, 0);
  EXPECT_EQ(machine.AnimPeriod, 0);
  Compound2Table = nullptr;
}

TEST_F(CraftJobsTest, ListFillsOnlyFreeSlots) {
  Receive(List({{2, kChair, 39001, 5000, 3}}));
  Receive(List({{2, kBench, 39001, 0, 1}, {4, kBench, 39002, 70, 2}, {9, kBench, 1, 1, 1}}) +
          B({1, 2, 3}));  // a short tail is no entry
  const TCraftJobRecord& two = manage_.CraftJobs[2];
  EXPECT_EQ(two.ItemId, kChair) << "a listed slot keeps its job";
  EXPECT_EQ(two.Key, 39001);
  EXPECT_EQ(two.ElapsedMs, 5000);
  EXPECT_EQ(two.Count, 3);
  EXPECT_EQ(manage_.CraftJobs[4].ItemId, kBench);
  EXPECT_EQ(manage_.FreeCraftJobSlot(), 1);
}

TEST_F(CraftJobsTest, JobRunsIsSuspendedAndEnds) {
  Receive(List({{1, kChair, 39001, 1000, 1}, {3, kBench, 39001, 0, 2}}));
  Receive(B({64, 2, 1}));
  EXPECT_EQ(manage_.CraftJobs[1].Active, 1);
  EXPECT_EQ(player_.CraftJob, 1);
  net_.Clock.Advance(2500);
  Receive(B({64, 3, 1}));
  EXPECT_EQ(manage_.CraftJobs[1].Active, 0);
  EXPECT_EQ(manage_.CraftJobs[1].ElapsedMs, 3500);
  EXPECT_EQ(player_.CraftJob, 0);

  player_.CraftPartnerSlot = 2;
  player_.CraftPartnerId = 14002;
  Receive(B({64, 4, 1}));
  Receive(B({64, 6, 3}));
  EXPECT_EQ(manage_.CraftJobs[1].ItemId, 0);
  EXPECT_EQ(manage_.CraftJobs[3].ItemId, kBench) << "a refused job stays listed";
  EXPECT_EQ(player_.CraftPartnerId, 0u);
  EXPECT_EQ(shown_, (Shown{{"Crafting Chair", 1500},
                           {"Suspended Chair", 1500},
                           {"Craft Chair done.", 1500},
                           {"Not enough space, MakeBenchCan't finish", 2500}}));

  // A running queue keeps the crafter and forgets the job's order number.
  player_.CraftQueueRunning = 1;
  player_.CraftOrder[3] = 2;
  player_.CraftPartnerId = 14002;
  Receive(B({64, 5, 3}));
  EXPECT_EQ(player_.CraftOrder[3], 0);
  EXPECT_EQ(player_.CraftPartnerId, 14002u);
  EXPECT_EQ(manage_.CraftJobs[3].ItemId, 0);

  // Without a queue a waiting job's abandon leaves the crafter at work.
  player_.CraftQueueRunning = 0;
  Receive(List({{2, kChair, 39001, 0, 1}}));
  Receive(B({64, 5, 2}));
  EXPECT_EQ(manage_.CraftJobs[2].ItemId, 0);
  EXPECT_EQ(player_.CraftPartnerId, 14002u);
}

// A job started in person ends the press on the world and sets the player
// to work (emote 46) facing the machine; its end, suspension or abandon
// stops the work (emote 8), and a refusal plays 8 whoever crafts. With a
// partner crafting the player is left alone.
TEST_F(CraftJobsTest, AStartInPersonSetsThePlayerToWorkFacingTheMachine) {
  int pressesEnded = 0;
  UtensilLinks().EndWorldPress = [&pressesEnded] { ++pressesEnded; };
  player_.Kind = 1;
  player_.PosX = 500;
  player_.PosY = 400;
  TGdUtensil& machine = manage_.Objects[4];
  machine.FurnitureNo = 9;
  machine.ItemId = kBench;
  manage_.CurrentObject = 4;
  const auto start = [this](uint8_t slot, int32_t machineX) {
    manage_.Objects[4].MapX = machineX;
    manage_.Objects[4].MapY = 400;
    Receive(List({{slot, kChair, kBench, 0, 1}}));
    Receive(B({64, 2, slot}));
  };
  start(1, 700);
  EXPECT_EQ(pressesEnded, 1);
  EXPECT_EQ(player_.Action, 46);
  const int32_t east = THuman::DirectionOfFrameSet(player_.FrameSet);
  Receive(B({64, 4, 1}));
  EXPECT_EQ(player_.Action, 8) << "finished";
  start(2, 300);
  EXPECT_EQ(player_.Action, 46);
  EXPECT_NE(THuman::DirectionOfFrameSet(player_.FrameSet), east) << "faces the machine";
  Receive(B({64, 3, 2}));
  EXPECT_EQ(player_.Action, 8) << "suspended";
  start(3, 700);
  Receive(B({64, 5, 3}));
  EXPECT_EQ(player_.Action, 8) << "abandoned";

  player_.CraftPartnerSlot = 2;
  player_.CraftPartnerId = 14002;
  player_.SetAction(0);
  start(4, 700);
  EXPECT_EQ(pressesEnded, 3);
  EXPECT_EQ(player_.Action, 0) << "the partner works";
  Receive(B({64, 7, 4}));
  EXPECT_EQ(player_.Action, 8) << "a refusal";
  UtensilLinks() = {};
}

TEST_F(CraftJobsTest, CrafterAndBadSlots) {
  Receive(B({64, 10, 3, 0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(player_.CraftPartnerSlot, 3);
  EXPECT_EQ(player_.CraftPartnerId, 0x44332211u);
  // A crafter id cut short drops the message.
  EXPECT_THROW(Receive(B({64, 10, 4, 0x11})), net::RangeError);
  EXPECT_EQ(player_.CraftPartnerSlot, 3);
  for (const uint8_t slot : {0, 6, 255}) {
    SCOPED_TRACE(int(slot));
    EXPECT_THROW(Receive(B({64, 2, slot})), net::RangeError);
  }
  EXPECT_EQ(player_.CraftJob, 0);
}

// The crafter sent home (64/9), or replaced by a new one (64/10), stops
// working, stands and plays emote 8; other pets are left alone. Only a
// finished job ends the player's work flag.
TEST_F(CraftJobsTest, TheCrafterSentHomeStandsAndOnlyAFinishEndsTheWork) {
  const auto pet = [this](size_t slot, uint32_t id) -> TFollowNpc& {
    player_.Pets[slot] = std::make_unique<TFollowNpc>(-1, 0);
    TFollowNpc& p = *player_.Pets[slot];
    p.CharId = id;
    p.Idle = 0;
    p.AtWorkSpot = 1;
    return p;
  };
  TFollowNpc& crafter = pet(3, 14002);
  TFollowNpc& other = pet(4, 14003);
  player_.CraftPartnerSlot = 2;
  player_.CraftPartnerId = 14002;
  player_.WorkingPetId = 14002;
  Receive(B({64, 9}));
  EXPECT_EQ(std::pair(int(crafter.Idle), int(crafter.Action)), std::pair(1, 8));
  EXPECT_EQ(crafter.AtWorkSpot, 0);
  EXPECT_EQ(std::pair(int(other.Idle), int(other.Action)), std::pair(0, 0));
  EXPECT_EQ(player_.CraftPartnerSlot, 0);
  EXPECT_EQ(player_.CraftPartnerId, 0u);
  EXPECT_EQ(player_.WorkingPetId, 0u);

  player_.CraftPartnerSlot = 2;
  player_.CraftPartnerId = 14003;
  Receive(B({64, 10, 3, 0xD2, 0x36, 0, 0}));  // 14034 takes over from 14003
  EXPECT_EQ(std::pair(int(other.Idle), int(other.Action)), std::pair(1, 8));
  EXPECT_EQ(player_.CraftPartnerId, 14034u);
  EXPECT_EQ(player_.CraftMachine(), 3) << "a partner works at the machine";
  // A job the partner starts leaves the player free.
  Receive(List({{2, kChair, 39001, 0, 1}}));
  Receive(B({64, 2, 2}));
  EXPECT_EQ(player_.CraftWorkFlag, 0);
  Receive(B({64, 4, 2}));
  EXPECT_EQ(player_.CraftMachine(), 0) << "released with the finished job";

  player_.CraftPartnerSlot = 0;
  player_.CraftPartnerId = 0;
  Receive(List({{1, kChair, 39001, 0, 1}}));
  Receive(B({64, 2, 1}));
  EXPECT_EQ(player_.CraftWorkFlag, 1) << "started in person";
  EXPECT_TRUE(player_.AtFurnitureMachine());
  Receive(B({64, 3, 1}));
  EXPECT_EQ(player_.CraftWorkFlag, 1) << "suspended, not finished";
  EXPECT_FALSE(player_.AtFurnitureMachine()) << "but no job runs";
  Receive(B({64, 2, 1}));
  Receive(B({64, 4, 1}));
  EXPECT_EQ(player_.CraftWorkFlag, 0);
  EXPECT_FALSE(player_.AtFurnitureMachine());
}

// A refusal (space, house room, furniture limit) leaves the job listed with
// its whole recipe time worked, closes the crafting windows and ends the
// running job.
TEST_F(CraftJobsTest, ARefusedJobStaysListedWithItsWholeTime) {
  namespace cf = tables::compound_field;
  fixtures::TableFileWriter r(tables::kCompoundLayout);
  r.Add().U16(cf::RecipeId, kChair).U16(cf::CraftTime, 30).U16(cf::Word35, kBench);
  TFCompound2 recipes;
  recipes.LoadFromBytes(r.Write(), {}, notices_);
  Compound2Table = &recipes;
  TGy_MakeThingForm tree;
  TGy_MakeThingInfoForm recipe;
  MakeThingForm = &tree;
  MakeThingInfoForm = &recipe;
  const std::pair<uint8_t, const char*> refusals[] = {
      {6, "Not enough space"}, {7, "No house space"}, {8, "Funiture limit"}};
  for (const auto& [minor, why] : refusals) {
    SCOPED_TRACE(why);
    manage_.CraftJobs = {};
    shown_.clear();
    Receive(List({{2, kChair, kBench, 1200, 1}}));
    Receive(B({64, 2, 2}));
    tree.Show();
    recipe.Show();
    Receive(B({64, minor, 2}));
    const TCraftJobRecord& job = manage_.CraftJobs[2];
    EXPECT_EQ(job.ItemId, kChair);
    EXPECT_EQ(job.Active, 0);
    EXPECT_EQ(job.ElapsedMs, 30 * 60'000);
    EXPECT_EQ(player_.CraftJob, 0);
    EXPECT_FALSE(tree.Visible);
    EXPECT_FALSE(recipe.Visible);
    EXPECT_EQ(shown_.back(),
              std::pair(std::string(why) + ", MakeChairCan't finish", int32_t(2500)));
  }
  MakeThingInfoForm = nullptr;
  MakeThingForm = nullptr;
  Compound2Table = nullptr;
}

// A suspended job sends its crafter home; a finished one of several pieces
// counts the recipe's yield for each.
TEST_F(CraftJobsTest, ASuspensionReleasesTheCrafterAndAFinishCountsEveryPiece) {
  namespace cf = tables::compound_field;
  fixtures::TableFileWriter r(tables::kCompoundLayout);
  r.Add().U16(cf::RecipeId, kChair).U8(cf::Quantity, 2);
  TFCompound2 recipes;
  recipes.LoadFromBytes(r.Write(), {}, notices_);
  Compound2Table = &recipes;
  player_.CraftPartnerSlot = 2;
  player_.CraftPartnerId = 14002;
  player_.WorkingPetId = 14002;
  Receive(List({{1, kChair, 0, 0, 3}}));
  Receive(B({64, 2, 1}));
  Receive(B({64, 3, 1}));
  EXPECT_EQ(player_.CraftPartnerSlot, 0);
  EXPECT_EQ(player_.CraftPartnerId, 0u);
  EXPECT_EQ(player_.WorkingPetId, 0u);
  Receive(B({64, 2, 1}));
  Receive(B({64, 4, 1}));
  EXPECT_EQ(shown_.back(), std::pair(std::string("Craft Chair6pcs Complete"), int32_t(1500)));
  Compound2Table = nullptr;
}

TEST_F(CraftJobsTest, NoJobHoldsARecipeUntilOneIsListed) {
  EXPECT_TRUE(manage_.NoCraftJob());
  Receive(List({{5, kChair, 0, 0, 1}}));
  EXPECT_FALSE(manage_.NoCraftJob());
  Receive(B({64, 5, 5}));
  EXPECT_TRUE(manage_.NoCraftJob());
}

// The start of a waiting job names its placed object; one beyond the
// house's 130 objects is not sent.
TEST_F(CraftJobsTest, AStartRequestNamesOnlyAnObjectOfTheHouse) {
  TFNPC_MakeForm choice;
  FNPC_MakeForm = &choice;
  player_.CraftPartnerSlot = 2;
  player_.CraftPartnerId = 0x01020304;
  choice.RequestJob = 3;
  for (const uint16_t furniture : {130, 131}) {
    choice.RequestFurniture = furniture;
    FConnect->Send(64, 2, 0);
  }
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({64, 2, 130, 0, 3, 0, 0, 2, 4, 3, 2, 1})}));
  FNPC_MakeForm = nullptr;
}

TEST_F(CraftJobsTest, AbortNamesTheSelectedOrTheFirstQueuedJob) {
  manage_.SelectedJob = 4;
  manage_.AbortCraftJob();
  player_.CraftOrder = {0, 3, 0, 1, 0, 1};  // a tie: the first row
  player_.CraftQueueRunning = 1;
  manage_.SelectedJob = 0;
  manage_.AbortCraftJob();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({64, 3, 4}), B({64, 3, 3})}));
  EXPECT_EQ(player_.CraftQueueRunning, 0);
  EXPECT_EQ(player_.CraftOrder, (std::array<uint8_t, 6>{}));
}

// The scene asks for furniture numbers up to the highest one placed: none
// in an empty house (or outside one), never past the last slot.
TEST(UtensilManageTest, TheHighestNumberBoundsTheScenesQuestions) {
  TUtensilManage m;
  EXPECT_EQ(m.HighestNumber(), 0);
  m.Objects[7].FurnitureNo = 12;
  m.Objects[3].FurnitureNo = 130;
  m.Objects[9].FurnitureNo = 5;
  EXPECT_EQ(m.HighestNumber(), 130);
  m.Objects[3].FurnitureNo = 129;
  EXPECT_EQ(m.HighestNumber(), 129);
  m.Objects[1].FurnitureNo = 131;
  EXPECT_EQ(m.HighestNumber(), TUtensilManage::kSlots);
}

}  // namespace
