// The extra bags: layout by size level, the requests' bodies and refusals,
// the replies written into the player record, bad cells refused, the use
// and the right click of a cell.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "features/crafting/storage/extra_bag_form.h"
#include "features/crafting/storage/extra_bag_messages.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/house_drop_links.h"
#include "items/item_grid.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "items/storage_window_links.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "net/field_codec.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Shown = std::vector<std::pair<std::string, int32_t>>;
using fixtures::BodyWriter;

constexpr uint16_t kKit = 37105;    // a tool
constexpr uint16_t kCloth = 5101;   // kind 31: a material
constexpr uint16_t kPledge = 5102;  // kind 21: a quest pledge
constexpr uint16_t kApple = 5103;   // kind 16: none of the bags'
constexpr uint16_t kRod = 5104;     // a fishing rod (sub-kind 107)
constexpr uint16_t kProbe = 10001;  // the one-cell probe of a take
constexpr uint16_t kTent = 36003;   // a portable house
constexpr uint16_t kRobotSwitch = 34031;
constexpr uint16_t kTransfusion = 34619;
constexpr uint16_t kMech = 19001;  // a robot look of the switch table

class ExtraBagTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kKit, "Kit").U8(f::Kind, 16).U16(f::Picture, kKit);
    AddItem(w, kCloth, "Cloth").U8(f::Kind, 31);
    AddItem(w, kPledge, "Pledge").U8(f::Kind, 21);
    AddItem(w, kApple, "Apple").U8(f::Kind, 16);
    AddItem(w, kRod, "Rod").U8(f::Kind, 16).U8(f::SubKind, 107).U8(f::Rank, 3);
    AddItem(w, kProbe, "Probe");
    AddItem(w, kTent, "Travelling Tent of Old").U8(f::Kind, 27);
    AddItem(w, kRobotSwitch, "Switch");
    AddItem(w, kTransfusion, "Bottle");
    bagItems_ = LoadItems(w, notices_);
    ItemTable = bagItems_.get();
    form_->Grid->SetItemTable(ItemTable);
    TUw_Form** globals[3] = {&ToolsBagForm, &MaterialsBagForm, &PledgesBagForm};
    for (uint8_t k = 1; k <= 3; ++k) {
      auto* bag = new TUw_Form();
      bag->SetKind(k);
      UIHandler->AddWindow(bag);
      *globals[k - 1] = bag;
    }
  }
  void TearDown() override {
    ToolsBagForm = MaterialsBagForm = PledgesBagForm = nullptr;
    ItemWindowTest::TearDown();
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void InBag(int slot, uint16_t id, uint8_t count) {
    Put(slot, id, count);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, count, cell);
  }
  TBagCell& Cell(uint8_t bag, uint8_t cell) { return player_.BagCells[bag][cell]; }
  std::vector<std::string> Sent() const { return net_.Sent(); }
  static std::string Request(uint8_t minor, uint8_t op, std::string bytes) {
    return BodyWriter(23, minor).u8(op).bytes(bytes).take();
  }

  std::unique_ptr<TFItem> bagItems_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  // The fishing stop is a bare request of the fishing rows.
  static void StopFishingRow(net::Dispatcher&, net::Composer& builders) {
    builders.on(
        23, 54, [](uint8_t m, uint32_t, net::BodyList& out) { out.add(net::Body(23, m).take()); },
        "fishing");
  }
  nettest::NetSession net_{{RegisterExtraBagMessages, StopFishingRow}};
};

TEST_F(ExtraBagTest, SizeLevelsLayTheWindowOut) {
  struct Case {
    uint8_t Level;
    int32_t Height;
    int32_t Open;
  };
  for (const Case c :
       {Case{0, 125, 5}, Case{1, 159, 10}, Case{2, 192, 15}, Case{3, 226, 20}, Case{4, 260, 25}}) {
    Receive(BodyWriter(23, 245).u8(1).u8(c.Level).take());
    EXPECT_EQ(ToolsBagForm->Height, c.Height) << int(c.Level);
    EXPECT_EQ(ToolsBagForm->PictureName, "Form_Tools_" + std::to_string(c.Level));
    EXPECT_EQ(ToolsBagForm->CloseButton->Top, c.Height - 29);
    for (int32_t i = 1; i <= 25; ++i)
      EXPECT_EQ(ToolsBagForm->Cells[size_t(i)]->Visible, i <= c.Open) << i;
  }
  EXPECT_EQ(ToolsBagForm->Cells[7]->Left, 25 + 34);
  EXPECT_EQ(ToolsBagForm->Cells[7]->Top, 53 + 34);
  // The other bags keep their own levels.
  EXPECT_EQ(player_.BagSizeLevel[2], 0);
  EXPECT_EQ(MaterialsBagForm->Height, 125);
  // Sub-code 5 grows the bag and says so.
  Receive(BodyWriter(23, 246).u8(5).u8(2).take());
  EXPECT_EQ(MaterialsBagForm->Height, 192);
  EXPECT_EQ(shown_, (Shown{{"Space extended", 1500}}));
}

TEST_F(ExtraBagTest, PutSendsCellSlotAndCountAfterTheBagsRules) {
  InBag(1, kKit, 30);
  InBag(2, kApple, 4);
  InBag(3, kCloth, 7);
  InBag(4, kPledge, 1);
  Cell(1, 1) = {kKit, 40};
  Cell(1, 2) = {kApple, 1};
  // 30 onto a cell holding 40 of it: only 10 fit.
  ToolsBagForm->PutItem(1, 1, 30);
  // Onto a cell of another item: the first free open cell (3).
  ToolsBagForm->PutItem(1, 2, 30);
  // A closed cell (level 0 opens 1..5) sends nothing.
  ToolsBagForm->PutItem(1, 6, 30);
  MaterialsBagForm->PutItem(3, 1, 7);
  PledgesBagForm->PutItem(4, 5, 1);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{Request(141, 2, {1, 1, 10}), Request(141, 2, {3, 1, 30}),
                                      Request(142, 2, {1, 3, 7}), Request(143, 2, {5, 4, 1})}));
  // Each bag refuses what it does not keep.
  ToolsBagForm->PutItem(2, 1, 4);
  MaterialsBagForm->PutItem(2, 1, 4);
  PledgesBagForm->PutItem(2, 1, 4);
  EXPECT_EQ(Sent().size(), 4u);
  EXPECT_EQ(shown_, (Shown{{"Can't store in Tools", 1500},
                           {"Can't store in Materials", 1000},
                           {"Cant store in Quest item", 1000}}));
}

TEST_F(ExtraBagTest, APutWithNoFreeCellOrABusySlotSendsNothing) {
  InBag(1, kKit, 3);
  for (uint8_t c = 1; c <= 5; ++c)
    Cell(1, c) = {kApple, 1};
  ToolsBagForm->PutItem(1, 2, 3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(shown_.empty());
  Cell(1, 2) = {};
  form_->Icons[1]->BusyKind = 2;
  ToolsBagForm->PutItem(1, 2, 3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"Item selected for trade", 2000}}));
}

TEST_F(ExtraBagTest, TakesMovesAndExpansions) {
  Cell(1, 2) = {kKit, 20};
  InBag(1, kKit, 45);
  InBag(2, kApple, 1);
  // Onto the same item: only what fits the stack of 50.
  ToolsBagForm->TakeItemTo(2, 1, 20);
  // Onto another item: the first free inventory slot (3).
  ToolsBagForm->TakeItemTo(2, 2, 20);
  // The right click takes the whole stack to the first free slot.
  ToolsBagForm->ClickItem(2);
  ToolsBagForm->MoveItem(2, 4, 20);
  ToolsBagForm->MoveItem(2, 6, 20);  // closed
  ToolsBagForm->RequestExpand(7);
  // The last bag slot is 50; 51 is none.
  ToolsBagForm->TakeItemTo(2, 50, 1);
  ToolsBagForm->TakeItemTo(2, 51, 1);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{Request(141, 3, {2, 1, 5}), Request(141, 3, {2, 3, 20}),
                                      Request(141, 3, {2, 3, 20}), Request(141, 4, {2, 4, 20}),
                                      Request(141, 1, {7}), Request(141, 3, {2, 50, 1})}));
  player_.BagSizeLevel[3] = 4;
  PledgesBagForm->RequestExpand(7);
  EXPECT_EQ(Sent().size(), 6u);
  EXPECT_EQ(shown_, (Shown{{"Quest items bar max", 1500}}));
}

TEST_F(ExtraBagTest, ATakeWithAFullInventoryIsRefused) {
  for (int s = 1; s <= 50; ++s)
    InBag(s, kApple, 1);
  Cell(1, 1) = {kKit, 2};
  ToolsBagForm->ClickItem(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"No inventory space", 1000}}));
}

TEST_F(ExtraBagTest, RepliesWriteTheCells) {
  Receive(BodyWriter(23, 245).u8(1).u8(1).take());
  Receive(BodyWriter(23, 245).u8(2).u8(1).u16(kKit).u8(9).u8(4).u16(kRod).u8(1).take());
  EXPECT_EQ(Cell(1, 1).ItemId, kKit);
  EXPECT_EQ(Cell(1, 1).Count, 9);
  EXPECT_EQ(Cell(1, 4).ItemId, kRod);
  // The window shows them; an empty list keeps the cells.
  Receive(BodyWriter(23, 245).u8(2).take());
  EXPECT_EQ(ToolsBagForm->Cells[1]->ItemId, kKit);
  EXPECT_EQ(ToolsBagForm->Cells[1]->Count, 9);
  Receive(BodyWriter(23, 245).u8(3).u8(7).u16(kKit).u8(3).take());
  EXPECT_EQ(Cell(1, 7).Count, 3);
  // Part of a stack, then the whole of it.
  Receive(BodyWriter(23, 245).u8(4).u8(1).u8(0).u8(4).take());
  EXPECT_EQ(Cell(1, 1).Count, 5);
  Receive(BodyWriter(23, 245).u8(4).u8(1).u8(0).u8(5).take());
  EXPECT_EQ(Cell(1, 1).ItemId, 0);
  EXPECT_EQ(ToolsBagForm->Cells[1]->ItemId, 0);
  // A move of part, then of the rest.
  Receive(BodyWriter(23, 245).u8(6).u8(7).u8(8).u16(kKit).u8(1).take());
  EXPECT_EQ(Cell(1, 7).Count, 2);
  EXPECT_EQ(Cell(1, 8).Count, 1);
  Receive(BodyWriter(23, 245).u8(6).u8(7).u8(8).u16(kKit).u8(2).take());
  EXPECT_EQ(Cell(1, 7).ItemId, 0);
  EXPECT_EQ(Cell(1, 8).Count, 3);
  // Sub-codes 0 and 7 change nothing.
  const auto before = player_.BagCells;
  Receive(BodyWriter(23, 245).u8(0).u8(8).u16(kKit).u8(1).take());
  Receive(BodyWriter(23, 245).u8(7).u8(8).u16(kKit).u8(1).take());
  EXPECT_EQ(player_.BagCells[1][8].Count, before[1][8].Count);
}

TEST_F(ExtraBagTest, CellsOutsideOneToTwentyFiveAreRejected) {
  Cell(2, 1) = {kCloth, 4};
  const std::string bad[] = {
      BodyWriter(23, 246).u8(2).u8(1).u16(kCloth).u8(9).u8(26).u16(kCloth).u8(1).take(),
      BodyWriter(23, 246).u8(3).u8(26).u16(kCloth).u8(1).take(),
      BodyWriter(23, 246).u8(3).u8(0).u16(kCloth).u8(1).take(),
      BodyWriter(23, 246).u8(4).u8(26).u8(0).u8(1).take(),
      BodyWriter(23, 246).u8(6).u8(1).u8(26).u16(kCloth).u8(1).take(),
      BodyWriter(23, 246).u8(3).take(),
  };
  for (const std::string& body : bad)
    EXPECT_THROW(Receive(body), net::RangeError) << body.size();
  // The list's handling ended at the bad record, after the good one; no
  // other cell changed.
  EXPECT_EQ(Cell(2, 1).Count, 9);
  for (uint8_t c = 2; c <= 25; ++c)
    EXPECT_EQ(Cell(2, c).ItemId, 0) << int(c);
}

TEST_F(ExtraBagTest, AResetHidesTheBagAndFreesEveryCellsLocks) {
  ToolsBagForm->Show();
  ToolsBagForm->Cells[1]->LockFlags[0] = 1;
  ToolsBagForm->Cells[25]->LockFlags[4] = 1;
  ToolsBagForm->Cells[25]->BusyAux = 1;
  ToolsBagForm->Reset();
  EXPECT_FALSE(ToolsBagForm->Visible);
  EXPECT_FALSE(ToolsBagForm->LaidOut);
  for (const size_t c : {size_t(1), size_t(25)}) {
    EXPECT_EQ(ToolsBagForm->Cells[c]->LockFlags, (std::array<uint8_t, 5>{})) << c;
    EXPECT_EQ(ToolsBagForm->Cells[c]->BusyAux, 0) << c;
  }
}

TEST_F(ExtraBagTest, RentedStorageSubCodes) {
  Receive(BodyWriter(23, 136).u8(1).take());
  EXPECT_EQ(PackPutAllowed, 1);
  Receive(BodyWriter(23, 136).u8(2).take());
  EXPECT_EQ(PackPutAllowed, 0);
  Receive(BodyWriter(23, 136).u8(3).take());
  EXPECT_EQ(player_.SecondExtension, 1);
  Receive(BodyWriter(23, 136).u8(11).u8(3).take());
  EXPECT_EQ(player_.BagSpace, 3);
  EXPECT_EQ(RentedTimeText(0), "In 1 hr");
  EXPECT_EQ(RentedTimeText(50), "Ext. space time: 2Day 2hr ");
  EXPECT_EQ(RentedSpacesText(0b1010, 25), "Hotel,Garage 1Day 1hr ");
}

TEST_F(ExtraBagTest, DoubleClickUsesTheCellUnderItsGlobalSlot) {
  player_.BagSizeLevel[2] = 1;
  Cell(2, 7) = {kCloth, 3};
  MaterialsBagForm->Refresh();
  // Busy kind 9 refuses with the fishing text; 10 with the remote one.
  MaterialsBagForm->Cells[7]->BusyKind = 9;
  MaterialsBagForm->UseItem(7);
  EXPECT_EQ(MaterialsBagForm->CellBusyState(7, false, 0), 8);
  MaterialsBagForm->Cells[7]->BusyKind = 0;
  // A lock byte refuses.
  MaterialsBagForm->Cells[7]->LockFlags[1] = 1;
  MaterialsBagForm->UseItem(7);
  MaterialsBagForm->Cells[7]->LockFlags[1] = 0;
  EXPECT_EQ(shown_, (Shown{{"Can't do while fishing", 2000}, {"Locked, can't use item", 2000}}));
  EXPECT_EQ(MaterialsBagForm->CellBusyState(26, true, 0), 255);
  EXPECT_FALSE(MaterialsBagForm->CanUseItem(0));
  // In battle an ordinary item only hides the bag.
  MaterialsBagForm->Show();
  player_.BattleState = 1;
  MaterialsBagForm->UseItem(7);
  EXPECT_FALSE(MaterialsBagForm->Visible);
  EXPECT_TRUE(Sent().empty());
  player_.BattleState = 0;
  EXPECT_EQ(MaterialsBagForm->GlobalSlot(7), 82);
}

TEST_F(ExtraBagTest, DropsOfABagCellMoveTakeOrAskForACount) {
  Cell(1, 1) = {kKit, 30};
  Cell(1, 2) = {kKit, 40};
  Cell(1, 4) = {kApple, 1};
  ToolsBagForm->Refresh();
  TFq_DragItem drag;
  drag.Visible = true;
  drag.ItemId = kKit;
  const auto drop = [&](TFq_GrBasic* target) {
    drag.Source = ToolsBagForm->Cells[1];
    ToolsBagForm->DropItem(drag, target);
  };
  drop(ToolsBagForm->Cells[2]);      // only 10 fit onto the 40
  drop(ToolsBagForm->Cells[3]);      // the whole stack
  drop(ToolsBagForm->Cells[1]);      // onto itself: nothing
  drop(ToolsBagForm->Cells[4]);      // another item: nothing
  drop(MaterialsBagForm->Cells[1]);  // another bag: nothing
  drop(form_->Icons[5]);             // back into an empty bag slot
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{Request(141, 4, {1, 2, 10}), Request(141, 4, {1, 3, 30}),
                                      Request(141, 3, {1, 5, 30})}));
  // With Ctrl the count dialog asks, in the bag's move mode.
  TWk_ThrowThingNumMenu menu;
  ThrowNumMenu = &menu;
  drag.PressShift = uint8_t(ssCtrl | ssLeft);
  drop(ToolsBagForm->Cells[2]);
  EXPECT_TRUE(menu.Visible);
  EXPECT_EQ(menu.DialogKind, 37);
  EXPECT_EQ(menu.TargetSlot, 2);
  ThrowNumMenu = nullptr;
  EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(ExtraBagTest, APortableHouseIsRefusedWhereNoHouseMayStand) {
  Cell(1, 1) = {kTent, 1};
  ToolsBagForm->Refresh();
  player_.Fishing = 1;
  ToolsBagForm->UseItem(1);
  player_.Fishing = 0;
  player_.NoPlacing = 1;
  player_.PosX = 245;
  player_.PosY = 139;
  ToolsBagForm->UseItem(1);
  // The cell asked for is kept for the house's placing.
  EXPECT_EQ(player_.HouseCellX, 12);
  EXPECT_EQ(player_.HouseCellY, 6);
  player_.NoPlacing = 0;
  // Collecting is the tool action, mining the pickaxe's gathering (the
  // timed box keeps the first 32 characters).
  player_.ToolAction = 1;
  ToolsBagForm->UseItem(1);
  player_.ToolAction = 0;
  player_.Gathering = 1;
  ToolsBagForm->UseItem(1);
  player_.Gathering = 0;
  // Inside a house: the text and the name, cut at 26 bytes.
  player_.MapNo = 63501;
  ToolsBagForm->UseItem(1);
  EXPECT_EQ(shown_, (Shown{{"Fishing. Can't use house", 1500},
                           {"Cant open house here", 1500},
                           {"Stop collecting to use House", 2000},
                           {"Mining, can't use Travelling Ten", 1500},
                           {"Cant use indoor: Travellin", 1500}}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ExtraBagTest, RightClickOnAFishingRodInUseStopsFishing) {
  Cell(1, 2) = {kRod, 1};
  ToolsBagForm->Refresh();
  ToolsBagForm->Cells[2]->BusyKind = 9;
  player_.Fishing = 1;
  player_.FishingRodSlot = 52;
  ToolsBagForm->ClickItem(2);
  EXPECT_EQ(Sent(), (std::vector<std::string>{BodyWriter(23, 54).take()}));
  EXPECT_EQ(player_.Fishing, 0);
  EXPECT_EQ(player_.FishingRodSlot, 0);
  EXPECT_EQ(ToolsBagForm->Cells[2]->BusyKind, 0);
}

// The robot switch and the transfusion bottle act from any bag under the
// tools-bag number of their cell.
TEST_F(ExtraBagTest, TheRobotSwitchAndTheTransfusionBottleActFromTheBag) {
  int balances = 0;
  ItemUseLinks().OpenBalance = [&] { ++balances; };
  std::vector<std::string> robot;
  ItemWindowLinks().TakeRobotSlot = [&](uint8_t slot) {
    robot.push_back("slot " + std::to_string(slot));
  };
  ItemWindowLinks().ToggleRobotStyle = [&] { robot.push_back("toggle"); };
  struct Case {
    const char* Name;
    uint16_t Item;
    uint16_t Worn;  // the mech of the last additional slot
    Shown Texts;
    std::vector<std::string> RobotCalls;
    int Balances;
  };
  const Case cases[] = {
      {"no mech worn", kRobotSwitch, 0, {{"Switch to robot", 2000}}, {"slot 53"}, 0},
      {"a mech: toggles", kRobotSwitch, kMech, {}, {"slot 53", "toggle"}, 0},
      {"the bottle", kTransfusion, 0, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    shown_.clear();
    balances = 0;
    robot.clear();
    Cell(2, 3) = {c.Item, 1};
    MaterialsBagForm->Refresh();
    player_.CostumeLooks[12].ItemId = c.Worn;
    form_->Show();
    MaterialsBagForm->UseItem(3);
    EXPECT_EQ(shown_, c.Texts);
    EXPECT_EQ(robot, c.RobotCalls);
    EXPECT_EQ(balances, c.Balances);
    // The bottle's window takes the place of the status window.
    EXPECT_EQ(form_->Visible, c.Balances == 0);
  }
  EXPECT_TRUE(Sent().empty());
  ItemUseLinks() = {};
}

// A right click on the own placed house: refused inside the own house, the
// four-answer crafting question while a house of the player stands, else
// taken back with the cell's tools-bag number.
TEST_F(ExtraBagTest, RightClickOnThePlacedHouseRefusesAsksOrTakesItBack) {
  TFq_TalkMsgFormPlus question;
  MsgBox = &question;
  std::vector<std::string> calls;
  TItemWindowLinks& links = ItemWindowLinks();
  bool ownHouse = false, placed = false;
  links.OwnCampStands = [](uint16_t id) { return id == kTent; };
  links.HousePlaced = [&] { return placed; };
  HouseDropLinks().OwnHouse = [&] { return ownHouse; };
  links.TakeBackCamp = [&](uint8_t slot) { calls.push_back("take back " + std::to_string(slot)); };
  links.PickCraftJob = [&] { calls.push_back("pick job"); };
  links.AnswerCraftStop = [&](uint8_t a) { calls.push_back("answer " + std::to_string(a)); };
  struct Case {
    const char* Name;
    bool OwnHouse, Placed;
    Shown Texts;
    std::vector<std::string> Calls;
    const char* Question;
  };
  const Case cases[] = {
      {"inside the own house", true, true, {{"Can't recover Travelling T", 2000}}, {}, ""},
      {"a house stands: the question",
       false,
       true,
       {},
       {"pick job"},
       "Taking house back will stop crafting"},
      {"no house: taken back", false, false, {}, {"take back 54"}, ""},
  };
  player_.HouseKind = 1;
  Cell(3, 4) = {kTent, 1};
  PledgesBagForm->Refresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    shown_.clear();
    calls.clear();
    question.Text.clear();
    ownHouse = c.OwnHouse;
    placed = c.Placed;
    PledgesBagForm->ClickItem(4);
    EXPECT_EQ(shown_, c.Texts);
    EXPECT_EQ(calls, c.Calls);
    EXPECT_EQ(question.Text, c.Question);
  }
  // The house stays in its cell; the question's fourth answer, on the
  // abort picture, goes to the furniture manager.
  EXPECT_EQ(Cell(3, 4).ItemId, kTent);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(question.CloseButton->PictureName, "btn_Abort_1");
  calls.clear();
  question.OnClose();
  EXPECT_EQ(calls, (std::vector<std::string>{"answer 4"}));
  HouseDropLinks() = {};
  MsgBox = nullptr;
}

}  // namespace
