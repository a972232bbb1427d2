// The house on view (62/4) and the house computer's crafting queue: the
// numbering of its rows, its times and footer, the start of the next job
// and the queue run by the server's job replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "gui/lists/editor.h"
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
constexpr uint16_t kPlan = 4100;  // the lamp's blueprint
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
  manage_.ObjectClick(bench);
  EXPECT_TRUE(tree_.Visible);
  EXPECT_EQ(manage_.CurrentObject, bench);
  manage_.ObjectClick(manage_.IndexOfUtensil(9));
  EXPECT_TRUE(form_.Visible);
  form_.Hide();
  manage_.OwnerId = kOwner + 1;
  manage_.ObjectClick(manage_.IndexOfUtensil(9));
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
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({64, 3, 2})});
  // A job whose first material is the tool in use, with a piece on it.
  TGY_FurnitureMng::TPlace onTop;
  onTop.BaseRecord = 3;
  player_.HomeLayout->AddFurniture(40, kDesk, onTop);
  EXPECT_TRUE(manage_.OfferWaitingJob(kChair, kBench));
  EXPECT_EQ(shown_.back(), "Remove stacked items ");
  MsgBox = nullptr;
  MsgBox4 = nullptr;
}

}  // namespace computer_cases
}  // namespace
