// The house on view (62/4) and the house computer's crafting queue: the
// numbering of its rows, its times and footer, the start of the next job
// and the queue run by the server's job replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/craft_job_messages.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/tree_list.h"
#include "items/drag_item.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {
namespace computer_cases {

using fixtures::BodyWriter;
using nettest::B;

constexpr uint16_t kBench = 38034;  // the tool
constexpr uint16_t kDesk = 38035;   // a second tool making the chair
constexpr uint16_t kPc = 39008;     // the computer
constexpr uint16_t kChair = 4001;
constexpr uint16_t kStool = 4002;
constexpr uint16_t kLamp = 4003;
constexpr uint16_t kPlan = 4100;   // the lamp's blueprint
constexpr uint16_t kKiln = 39053;  // home feature tools: bits 1 and 4
constexpr uint16_t kLoom = 39045;
constexpr uint16_t kHourglass = 39074;
constexpr uint16_t kTub = 4010;  // a bath that also crafts
constexpr uint16_t kHouseMap = 63600;
constexpr uint32_t kOwner = 77;

class ComputerTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBench, "Bench").U8(f::Kind, 29);
    AddItem(w, kDesk, "Desk").U8(f::Kind, 29);
    AddItem(w, kPc, "Computer").U8(f::Kind, 29);
    AddItem(w, kChair, "Chair");
    AddItem(w, kStool, "Stool");
    AddItem(w, kLamp, "Lamp");
    AddItem(w, kPlan, "Plan");
    AddItem(w, kKiln, "Kiln").U8(f::Kind, 29);
    AddItem(w, kLoom, "Loom").U8(f::Kind, 29);
    AddItem(w, kHourglass, "Hourglass").U8(f::Kind, 29);
    AddItem(w, kTub, "Tub").U8(f::Kind, 29).U8(f::SubKind, 112).U8(f::Rank, 1);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    namespace cf = tables::compound_field;
    fixtures::TableFileWriter r(tables::kCompoundLayout);
    r.Add().U16(cf::RecipeId, kChair).U16(cf::Product, kBench).U16(cf::CraftTime, 30);
    r.Add().U16(cf::RecipeId, kStool).U16(cf::Product, kBench).U16(cf::CraftTime, 5);
    r.Add()
        .U16(cf::RecipeId, kLamp)
        .U16(cf::Product, kBench)
        .U16(cf::CraftTime, 100)
        .U16(cf::SecondId, kPlan);
    r.Add().U16(cf::RecipeId, kChair).U16(cf::Product, kDesk).U16(cf::CraftTime, 30);
    r.Add().U16(cf::RecipeId, kPlan).U16(cf::Product, kTub);
    recipes_.LoadFromBytes(r.Write(), {}, notices_);
    Compound2Table = &recipes_;
    player_.Id = kOwner;
    player_.MapNo = kHouseMap;
    LocalPlayer = &player_;
    UtensilManage = &manage_;
    ComputerForm = &form_;
    FNPC_MakeForm = &choice_;
    MakeThingForm = &tree_;
  }
  void TearDown() override {
    MakeThingForm = nullptr;
    FNPC_MakeForm = nullptr;
    ComputerForm = nullptr;
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    Compound2Table = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }
  // A 57-byte record of a piece at a cell; retained pieces lie in the depot.
  static std::string Record(uint16_t item, int32_t x, int32_t y, uint8_t retained = 0) {
    BodyWriter r(0, 0);
    r.u16(item).u32(uint32_t(x)).u32(uint32_t(y)).u32(1).u8(0).u16(0);
    r.bytes(std::string(30, '\0'));
    r.u8(0).u8(retained);
    r.bytes(std::string(8, '\0'));
    return r.take().substr(2);
  }
  // The whole house: the bench (entry 3) and the computer (entry 9).
  void EnterHouse(uint8_t benchRetained = 0) {
    BodyWriter w(62, 4);
    w.u32(kOwner);
    w.u16(3).bytes(Record(kBench, 10, 20, benchRetained));
    w.u16(9).bytes(Record(kPc, 12, 20));
    manage_.RecvHome(std::string_view(w.take()).substr(1));
  }
  // A press and release on the piece in the slot, the player beside it.
  void ClickSlot(int32_t slot) {
    TGdUtensil* o = manage_.At(slot);
    ASSERT_NE(o, nullptr);
    player_.PosX = o->MapX;
    player_.PosY = o->MapY;
    const TViewFrame view = CurrentViewFrame();
    o->PressPoint = TPoint{(InputDevice ? InputDevice->MouseX : 0) + view.ViewX,
                           (InputDevice ? InputDevice->MouseY : 0) + view.ViewY};
    TFq_DragItem drag;
    drag.Source = o;
    manage_.ObjectClick(drag, nullptr);
  }
  void Job(int32_t slot, uint16_t product, uint16_t tool = kBench, uint8_t count = 1) {
    manage_.CraftJobs[size_t(slot)] = {product, tool, count, 0, 0};
  }
  void Fields(std::vector<std::string> texts) {
    for (size_t i = 0; i < texts.size(); ++i)
      form_.OrderEdits[i + 1]->SetText(texts[i]);
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(64, std::string_view(body).substr(1));
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TFCompound2 recipes_;
  TPlayer player_;
  TUtensilManage manage_;
  Zi_ComputerForm form_;
  TFNPC_MakeForm choice_;
  TGy_MakeThingForm tree_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { shown_.push_back(text); }};
  nettest::NetSession net_{{RegisterCraftJobMessages, [](net::Dispatcher&, net::Composer& b) {
                              RegisterCraftChoiceRequests(b);
                            }}};
};

TEST_F(ComputerTest, TheWholeHouseFillsTheLayoutAndItsObjects) {
  BodyWriter w(62, 4);
  w.u32(kOwner);
  w.u16(3).bytes(Record(kBench, 10, 20));
  w.u16(4).bytes(Record(9999, 1, 1));          // not in the item table
  w.u16(5).bytes(Record(kDesk, 0, 0, 1));      // in the depot: no object
  w.u16(9).bytes(Record(kPc, 12, 20) + "ab");  // a short tail is no entry
  manage_.RecvHome(std::string_view(w.take()).substr(1));
  EXPECT_EQ(manage_.OwnerId, kOwner);
  const TGY_FurnitureMng& home = *player_.HomeLayout;
  EXPECT_EQ(home.ItemOf(3), kBench);
  EXPECT_EQ(home.ItemOf(4), 0);
  EXPECT_EQ(home.ItemOf(5), kDesk);
  EXPECT_EQ(home.FindFurniture(kDesk, TGY_FurnitureMng::kAnyFloor, true), 0);
  EXPECT_EQ(home.FindFurniture(kDesk, TGY_FurnitureMng::kAnyFloor, false), 5);
  const int32_t bench = manage_.IndexOfUtensil(3);
  ASSERT_NE(bench, 0);
  EXPECT_EQ(manage_.At(bench)->ItemId, kBench);
  EXPECT_EQ(manage_.IndexOfUtensil(5), 0);
  EXPECT_NE(manage_.IndexOfUtensil(9), 0);

  // The bench lists its recipes; the computer opens in the own house only.
  tree_.Hide();
  ClickSlot(bench);
  EXPECT_TRUE(tree_.Visible);
  EXPECT_EQ(manage_.CurrentObject, bench);
  ASSERT_EQ(tree_.TreeList->Root->ChildCount(), 1);
  // The computer is no machine of a recipe: the tree opens for it empty,
  // and its fill closes it.
  ClickSlot(manage_.IndexOfUtensil(9));
  EXPECT_TRUE(form_.Visible);
  EXPECT_FALSE(tree_.Visible);
  EXPECT_EQ(tree_.TreeList->Root->ChildCount(), 0) << "not the bench's recipes";
  EXPECT_EQ(manage_.CraftFurniture, 9);
  form_.Hide();
  manage_.OwnerId = kOwner + 1;
  ClickSlot(manage_.IndexOfUtensil(9));
  EXPECT_FALSE(form_.Visible);
}

TEST_F(ComputerTest, OkNumbersTheFreeRowsAndTheLowestStartsFirst) {
  EnterHouse();
  Job(1, kChair);
  Job(2, kStool);
  Job(3, kChair);
  Fields({"0", "2", "0"});
  form_.ConfirmQueue();
  EXPECT_EQ(player_.CraftOrder[1], 1);
  EXPECT_EQ(player_.CraftOrder[2], 2);
  EXPECT_EQ(player_.CraftOrder[3], 3);
  EXPECT_EQ(form_.OrderEdits[3]->Text, "3");
  // Without partners the crafter choice hands the queue straight back: the
  // player works row 1 himself.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({64, 2, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0})});
  EXPECT_EQ(player_.CraftQueueRunning, 1);
  net_.ClearSent();

  // Equal typed numbers: the lower row starts first.
  Fields({"2", "2", "0"});
  player_.CraftOrder = {0, 2, 2, 0, 0, 0};
  form_.StartNextJob(4, 0x01020304);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({64, 2, 3, 0, 1, 0, 0, 4, 4, 3, 2, 1})});
  EXPECT_EQ(manage_.SelectedJob, 1);
}

TEST_F(ComputerTest, TheBlueprintsPlaceGoesWithTheStart) {
  EnterHouse();
  Job(1, kLamp);
  Fields({"1"});
  player_.CraftOrder[1] = 1;
  form_.StartNextJob(0, 0);
  EXPECT_TRUE(net_.Sent().empty()) << "no blueprint anywhere";
  player_.BookDeskItems[3] = kPlan;
  form_.StartNextJob(0, 0);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({64, 2, 3, 0, 1, 4, 3, 0, 0, 0, 0, 0})});
}

TEST_F(ComputerTest, RowsAreHeldToTheJobsAndLoseATooledOutNumber) {
  EnterHouse(1);  // the bench lies in the depot
  Job(1, kStool);
  Job(2, kChair);
  Job(3, kChair);
  Fields({"9", "9", "9"});
  form_.Paint();
  // The stool's only tool is away; the chair's desk is not in the house.
  EXPECT_EQ(form_.OrderEdits[1]->Text, "0");
  EXPECT_EQ(manage_.CraftJobs[1].ToolMissing, 1);
  EXPECT_EQ(manage_.CraftJobs[2].ToolMissing, 1);

  EnterHouse();
  Fields({"9", "9", "9"});
  form_.Paint();
  EXPECT_EQ(form_.OrderEdits[1]->Text, "3");
  EXPECT_EQ(manage_.CraftJobs[1].ToolMissing, 0);
}

TEST_F(ComputerTest, JobTimesAndTheFooter) {
  EXPECT_EQ(Zi_ComputerForm::JobMinutes(60, 1), 60);
  player_.HourglassBits = 0x01;  // the hourglass of job slot 1
  EXPECT_EQ(Zi_ComputerForm::JobMinutes(60, 1), 6);
  EXPECT_EQ(Zi_ComputerForm::JobMinutes(5, 1), 1);
  EXPECT_EQ(Zi_ComputerForm::JobMinutes(60, 2), 60);
  struct Case {
    int64_t minutes;
    const char* text;
  } cases[] = {{1500, "  Total:1Day 1hr 0min"},
               {-20, "  Total:0Day 0hr 0min"},
               {1440 * 300 + 61, "  Total:300Day 1hr 1min"}};
  for (const Case& c : cases)
    EXPECT_EQ(Zi_ComputerForm::TotalText(c.minutes), c.text);
}

TEST_F(ComputerTest, TheServersJobRepliesRunTheQueueToItsEnd) {
  EnterHouse();
  Job(1, kChair);
  Job(2, kStool);
  Fields({"1", "2"});
  player_.CraftOrder = {0, 1, 2, 0, 0, 0};
  player_.CraftQueueRunning = 1;
  form_.StartNextJob(0, 0);
  ASSERT_EQ(net_.Sent().size(), 1u);
  Receive(B({64, 2, 1}));
  EXPECT_EQ(player_.CraftJob, 1);
  Receive(B({64, 4, 1}));
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(uint8_t(net_.Sent()[1][4]), 2);
  EXPECT_EQ(form_.OrderEdits[1]->Text, "0");
  Receive(B({64, 2, 2}));
  Receive(B({64, 4, 2}));
  EXPECT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(player_.CraftQueueRunning, 0);

  // STOP while a job is worked aborts it (64/3).
  Job(3, kChair);
  Receive(B({64, 2, 3}));
  form_.ClearQueue();
  EXPECT_EQ(net_.Sent().back(), B({64, 3, 3}));
}

// A recipe click for a product whose job waits: the resume question, or
// nothing while an abort question is open; the abort's OK sends 64/3.
TEST_F(ComputerTest, AWaitingJobAsksToResumeKeepOrAbort) {
  TFq_TalkMsgFormPlus box;
  TFq_TalkMsgFormPlus abort;
  MsgBox4 = &box;
  MsgBox = &abort;
  EnterHouse();
  manage_.CurrentObject = uint16_t(manage_.IndexOfUtensil(3));
  Job(2, kChair);
  EXPECT_FALSE(manage_.OfferWaitingJob(kStool, 0));
  EXPECT_TRUE(manage_.OfferWaitingJob(kChair, 0));
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(manage_.SelectedJob, 2);
  // Its third answer asks about the abort; meanwhile clicks do nothing.
  box.CloseClick();
  EXPECT_EQ(manage_.AbortAsked, 1);
  EXPECT_TRUE(abort.Visible);
  EXPECT_TRUE(manage_.OfferWaitingJob(kChair, 0));
  abort.OkClick();
  EXPECT_EQ(manage_.AbortAsked, 0);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({64, 4, 2})}) << "aborted, not suspended";
  // A job whose first material is the tool in use, with a piece on it.
  TGY_FurnitureMng::TPlace onTop;
  onTop.BaseRecord = 3;
  player_.HomeLayout->AddFurniture(40, kDesk, onTop);
  EXPECT_TRUE(manage_.OfferWaitingJob(kChair, kBench));
  EXPECT_EQ(shown_.back(), "Remove stacked items ");
  MsgBox = nullptr;
  MsgBox4 = nullptr;
}

// A click makes the piece the one in use and opens what it opens: the
// computer its queue, a tool its recipes (not a bath), the hourglass its
// question, whose OK sends 62/53 once the house has no hourglass effect.
TEST_F(ComputerTest, EachPieceOpensItsWindowAndTheHourglassAsksFirst) {
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  BodyWriter w(62, 4);
  w.u32(kOwner);
  w.u16(3).bytes(Record(kBench, 10, 20));
  w.u16(9).bytes(Record(kPc, 12, 20));
  w.u16(11).bytes(Record(kHourglass, 14, 20));
  w.u16(12).bytes(Record(kTub, 16, 20));
  manage_.RecvHome(std::string_view(w.take()).substr(1));
  struct Case {
    uint16_t Number;
    bool Tree, Queue, Question;
  };
  for (const Case& c : {Case{3, true, false, false}, Case{9, false, true, false},
                        Case{12, false, false, false}, Case{11, false, false, true}}) {
    SCOPED_TRACE(c.Number);
    tree_.Hide();
    form_.Hide();
    box.Hide();
    choice_.Visible = true;
    const int32_t slot = manage_.IndexOfUtensil(c.Number);
    ClickSlot(slot);
    EXPECT_EQ(manage_.CurrentObject, slot);
    EXPECT_EQ(tree_.Visible, c.Tree);
    EXPECT_EQ(form_.Visible, c.Queue);
    EXPECT_EQ(box.Visible, c.Question);
    EXPECT_EQ(!choice_.Visible, c.Question) << "the hourglass closes the crafter choice";
  }
  EXPECT_EQ(box.Text, "Use Hourglass to reduce time?");
  box.OkClick();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({62, 53, 1, 11})});
  EXPECT_EQ(shown_.back(), "Hourglass decreases time");
  // The house's effects: the hourglass's bit refuses a second use.
  manage_.RecvHome(std::string_view(B({62, 53, 2, 32})).substr(1));
  EXPECT_EQ(player_.HouseEffectFlags, 32);
  ClickSlot(manage_.IndexOfUtensil(11));
  box.OkClick();
  EXPECT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(shown_.back(), "Not reusable. Effect is not used");
  // A visitor is not asked.
  player_.Id = kOwner + 1;
  box.Hide();
  ClickSlot(manage_.IndexOfUtensil(11));
  EXPECT_FALSE(box.Visible);
  MsgBox = nullptr;
}

// A partner's timed job notes the machine's foot as its work spot; the
// server's crafter (64/10) walks there, once for a running queue, and 64/9
// releases it.
TEST_F(ComputerTest, TheCrafterWalksToTheMachineOfItsTimedJob) {
  EnterHouse();
  constexpr uint32_t kPartner = 40001;
  player_.Pets[2] = std::make_unique<TFollowNpc>(2, 0);
  TFollowNpc& pet = *player_.Pets[2];
  pet.LookReady = 1;
  pet.CharId = kPartner;
  player_.FloorKind = 1;
  const int32_t bench = manage_.IndexOfUtensil(3);
  manage_.CurrentObject = uint16_t(bench);
  TGdUtensil& machine = *manage_.At(bench);
  machine.Width = 40;
  machine.Height = 30;
  Job(1, kChair);
  player_.CraftPartnerSlot = 2;
  Receive(B({64, 2, 1}));
  EXPECT_EQ(player_.WorkingPetFloor, 1);
  EXPECT_EQ(player_.WorkingPetSpotX, machine.MapX);
  EXPECT_EQ(player_.WorkingPetSpotY, machine.MapY + 30);
  const std::string crafter = BodyWriter(64, 10).u8(2).u32(kPartner).take();
  Receive(crafter);
  EXPECT_EQ(player_.WorkingPetId, kPartner);
  EXPECT_EQ(std::pair(pet.DestX, pet.DestY),
            std::pair(player_.WorkingPetSpotX, player_.WorkingPetSpotY));
  // A running queue whose partner went already sends it no more.
  pet.DestX = pet.DestY = 0;
  player_.CraftQueueRunning = 1;
  form_.PartnerSent = 1;
  Receive(crafter);
  EXPECT_EQ(pet.DestX, 0);
  player_.CraftQueueRunning = 0;
  Receive(B({64, 9}));
  EXPECT_EQ(player_.WorkingPetId, 0u);
  EXPECT_EQ(player_.CraftPartnerId, 0u);
}

// The home item flags are the tool bits of the home's feature tools, worked
// out once; a feature tool arriving works them out anew and closes the
// crafting tree.
TEST_F(ComputerTest, FeatureToolsSetTheHomeItemFlagsOnce) {
  EnterHouse();
  player_.UpdateHomeItemFlags();
  EXPECT_EQ(player_.HomeItemFlags, 0);
  EXPECT_TRUE(player_.HomeItemFlagsReady);
  tree_.Show();
  BodyWriter w(62, 4);
  w.u32(kOwner);
  w.u16(20).bytes(Record(kKiln, 4, 4));
  w.u16(21).bytes(Record(kLoom, 6, 4));
  w.u16(22).bytes(Record(kKiln, 8, 4, 1));  // in the depot: its bit once
  manage_.RecvHome(std::string_view(w.take()).substr(1));
  EXPECT_EQ(player_.HomeItemFlags, 1 | 4);
  EXPECT_FALSE(tree_.Visible);
  // Ready flags stay until someone asks for them again.
  player_.HomeLayout->Items[21] = 0;
  player_.UpdateHomeItemFlags();
  EXPECT_EQ(player_.HomeItemFlags, 1 | 4);
  player_.HomeItemFlagsReady = false;
  player_.UpdateHomeItemFlags();
  EXPECT_EQ(player_.HomeItemFlags, 1);
}

// The started job is the one a crafting-stop question names; one question
// at a time, and its answers stop, keep, offer to complete or ask to abort
// the job.
TEST_F(ComputerTest, TheStartedJobIsTheOneAStopQuestionNames) {
  EXPECT_EQ(manage_.FindCraftJob(), 0);
  Job(2, kChair);  // listed, not started
  EXPECT_EQ(manage_.FindCraftJob(), 0);
  Job(5, kStool);  // the last slot
  Receive(B({64, 2, 5}));
  EXPECT_EQ(manage_.FindCraftJob(), 5);

  TFq_TalkMsgFormPlus box;
  TFq_TalkMsgFormPlus instant;
  MsgBox = &box;
  MsgBox4 = &instant;
  struct Case {
    void (TFq_TalkMsgFormPlus::*Press)();
    std::vector<std::string> Sent;
    bool AbortAsked, InstantAsked;
  };
  const Case cases[] = {
      {&TFq_TalkMsgFormPlus::OkClick, {B({64, 3, 5})}, false, false},
      {&TFq_TalkMsgFormPlus::CancelClick, {}, false, false},
      {&TFq_TalkMsgFormPlus::CompleteClick, {}, false, true},
      {&TFq_TalkMsgFormPlus::CloseClick, {}, true, false},
  };
  // The frame's count of the running job: 121 seconds of 300 left.
  player_.CraftTotal = 300;
  player_.CraftRemaining = 121;
  for (const Case& c : cases) {
    net_.ClearSent();
    manage_.AbortAsked = 0;
    manage_.SelectedJob = 0;
    manage_.AskStopCrafting("Moving will stop crafting");
    EXPECT_TRUE(manage_.FurnitureBusy());
    EXPECT_EQ(manage_.SelectedJob, 5);
    // A second question waits for the first one's answer.
    manage_.SelectedJob = 0;
    manage_.AskPauseCrafting();
    EXPECT_EQ(manage_.SelectedJob, 0);
    manage_.SelectedJob = 5;
    instant.Hide();
    (box.*c.Press)();
    EXPECT_FALSE(manage_.FurnitureBusy());
    EXPECT_EQ(net_.Sent(), c.Sent);
    EXPECT_EQ(manage_.AbortAsked != 0, c.AbortAsked);
    EXPECT_EQ(instant.Visible, c.InstantAsked);
  }
  // Three begun minutes cost three points; OK completes the running job.
  EXPECT_EQ(instant.Text, "Instant completion require 3Points. Sure?");
  // A begun minute counts whole.
  for (const auto& [left, points] : {std::pair(61, "2"), std::pair(60, "1")}) {
    player_.CraftRemaining = left;
    manage_.AskInstantCompletion();
    EXPECT_EQ(instant.Text, std::string("Instant completion require ") + points + "Points. Sure?");
  }
  manage_.AskInstantCompletion();
  instant.OkClick();
  EXPECT_EQ(net_.Sent().back(), B({23, 148, 5}));
  // Without the frame's count of the job nothing is asked.
  instant.Hide();
  player_.CraftTotal = 0;
  manage_.AskInstantCompletion();
  EXPECT_FALSE(instant.Visible);
  MsgBox4 = nullptr;
  MsgBox = nullptr;
}

}  // namespace computer_cases
}  // namespace
