// The status window's own uses of special bag items by double click: each
// rule's refusal or request, through the real composer.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/scene_grid.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "items/house_drop_links.h"
#include "items/item_window_links.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// The hourglass works on the first of these maps and is refused on the second, which stands for
// any place away from home.
constexpr uint16_t kHouseMap = 63'600;
constexpr uint16_t kFieldMap = 1'001;

// Puts an item in a slot, clicks it in the status window and compares two records: the texts of
// the timed message box in shown_ and the bytes of the requests in session_. Rules that open
// another window are seen through hooks set in ItemWindowLinks(). Table tests run all their rows
// on one fixture, so each row first clears the records and sets the player fields it depends on.
class EquipItemActionsTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    // The session is optional so that it can be built here, after the base fixture is up, and
    // taken down before it. Registering the window's message family lets the real composer write
    // the requests.
    session_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& h, net::Composer& b) { RegisterEquipFormMessages(h, b); }});
    form_->Show();
  }
  void TearDown() override {
    session_.reset();
    ItemWindowTest::TearDown();
  }

  std::optional<nettest::NetSession> session_;
  Strings shown_;
  // Declared after shown_, which its callback fills: members are built in order and destroyed in
  // reverse, so the list exists for as long as the box does.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { shown_.push_back(text); }};
};

TEST_F(EquipItemActionsTest, SpecialItemsRefuseOrSendTheirRequest) {
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t battleRole;
    uint16_t map;
    int32_t craftTotal;
    Strings shown;
    Strings sent;
  };
  // Each refused hourglass row breaks just one condition of the accepted first row: the number of
  // crafts, the map or the battle role. The last byte of each expected request is the clicked
  // slot, 7.
  const Case cases[] = {
      {"hourglass at home with crafts", kStatusHourglass, 0, kHouseMap, 2, {}, {B({23, 108, 7})}},
      {"hourglass at home, nothing crafted",
       kStatusHourglass,
       0,
       kHouseMap,
       0,
       {"No items in crafting"},
       {}},
      {"hourglass away from home", kStatusHourglass, 0, kFieldMap, 2, {"For home use"}, {}},
      {"hourglass in battle", kStatusHourglass, 1, kHouseMap, 2, {"Can't use here"}, {}},
      {"tactics bag", kStatusTacticsBag, 0, kFieldMap, 0, {}, {B({99, 5, 7})}},
      {"battle-only item outside battle",
       kStatusBattleFlag,
       0,
       kFieldMap,
       0,
       {"For use in battle"},
       {}},
      {"city item", kStatusCityDeed, 0, kFieldMap, 0, {}, {B({90, 50, 7})}},
      {"city item in battle", kStatusCityDeed, 1, kFieldMap, 0, {"Can't use here"}, {}},
  };
  // Texts, requests and window state left by one row would otherwise count for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    session_->ClearSent();
    gui::ResetWindowFacades();
    Put(7, c.item, 1);
    player_.BattleRole = c.battleRole;
    player_.MapNo = c.map;
    player_.CraftTotal = c.craftTotal;
    form_->IconDblClick(7);
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(session_->Sent(), c.sent);
  }
}

// The divorce paper opens the divorce dialog, marked with its slot, only
// for a married player outside battle; nothing goes to the server here.
TEST_F(EquipItemActionsTest, TheDivorcePaperIsForTheMarriedOutsideBattle) {
  struct Case {
    const char* name;
    uint8_t battleRole;
    uint32_t spouse;
    Strings shown;
    std::vector<int> opened;
  };
  // The unmarried row in battle stays silent, which fixes the order of the checks: battle comes
  // first, and the marriage text is shown only outside it.
  const Case cases[] = {
      {"in battle, married", 1, 5'000, {}, {}},
      {"in battle, unmarried", 1, 0, {}, {}},
      {"married", 0, 5'000, {}, {7}},
      {"unmarried", 0, 0, {"Only for married"}, {}},
  };
  std::vector<int> opened;
  ItemWindowLinks().OpenDivorceDialog = [&](uint8_t slot) { opened.push_back(slot); };
  Put(7, kStatusDivorcePaper, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    opened.clear();
    session_->ClearSent();
    player_.BattleRole = c.battleRole;
    player_.SpouseId = c.spouse;
    form_->IconDblClick(7);
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(opened, c.opened);
    EXPECT_TRUE(session_->Sent().empty());
  }
  ItemWindowLinks().OpenDivorceDialog = nullptr;
}

TEST_F(EquipItemActionsTest, TheMagnetOpensItsWindowAndItsMenuCancelsAMarkedPull) {
  constexpr uint16_t kMagnet = 34'021;
  TFq_TalkMsgFormPlus choices;
  // The magnet asks its question through this shared pointer, so the local box must be in place
  // before the item is used.
  InfoMsgBox = &choices;
  std::vector<int32_t> opened;
  bool marked = false;
  int32_t cancelled = 0;
  ItemWindowLinks().OpenMagnet = [&](uint8_t slot) { opened.push_back(slot); };
  ItemWindowLinks().MagnetPullMarked = [&] { return marked; };
  ItemWindowLinks().CancelMagnetPull = [&] { ++cancelled; };
  Put(7, kMagnet, 1);
  // True tells the caller that the item was dealt with here. The window does not open yet; that
  // takes the first choice below.
  EXPECT_TRUE(form_->UseSpecialItem(7, kMagnet));
  EXPECT_EQ(choices.Text, "Select: ");
  choices.ChoiceClick(0);
  EXPECT_EQ(opened, std::vector<int32_t>{7});

  // The same menu call is made twice and only the mark changes between them, so the cancel depends
  // on the mark and not on the item alone.
  form_->ShowItemMenu(7);
  EXPECT_EQ(cancelled, 0);
  marked = true;
  form_->ShowItemMenu(7);
  EXPECT_EQ(cancelled, 1);
  // The box is a local, so the shared pointer is cleared before it goes out of scope.
  InfoMsgBox = nullptr;
}

// The bag's own double click: both feather items open the feather window
// with their slot, except in battle.
TEST_F(EquipItemActionsTest, FeatherItemsOpenTheFeatherWindowOutsideBattle) {
  std::vector<int32_t> opened;
  ItemWindowLinks().OpenFeather = [&](uint8_t slot) { opened.push_back(slot); };
  Put(4, 34'308, 1);
  Put(6, 34'420, 1);
  // Naming the base class skips the status window's own double click and runs the code of the
  // plain bag.
  form_->TGy_ItemGridForm::IconDblClick(4);
  form_->TGy_ItemGridForm::IconDblClick(6);
  EXPECT_EQ(opened, (std::vector<int32_t>{4, 6}));
  player_.BattleRole = 1;
  form_->TGy_ItemGridForm::IconDblClick(4);
  // Still the two openings from before the battle; the third click added only the refusal.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(shown_, (Strings{"Can't use here"}));
}

// Under remote auto-play in battle the bag is refused, but the two locks
// stay at hand; they are not exempt from choosing the commanded member.
TEST_F(EquipItemActionsTest, RemoteAutoPlayInBattleKeepsHandsOffTheBagButTheLocks) {
  struct Case {
    const char* name;
    uint16_t item;
    bool remote;
    uint8_t commanded;
    const char* refusal;
  };
  // The potion row shows that remote control does refuse the bag. The lock rows differ from it
  // only in the item, and the last two swap remote control for another commanded member, which
  // refuses the locks as well.
  const Case cases[] = {
      {"a potion under remote control", kBagPotion, true, 0, "Can't do during remote control"},
      {"lock A under remote control", kBagLockA, true, 0, nullptr},
      {"lock B under remote control", kBagLockB, true, 0, nullptr},
      {"lock A, another member commanded", kBagLockA, false, 1, "Select character"},
      {"lock B, another member commanded", kBagLockB, false, 1, "Select character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    Put(3, c.item, 1);
    player_.BattleRole = 1;
    // The test sets the running state and option 1 together; both go back to 0 in the rows without
    // remote control.
    player_.AutoPlayRunning = c.remote ? 1 : 0;
    player_.AutoPlayOptions[1] = c.remote ? 1 : 0;
    form_->BattleMemberIndex = c.commanded;
    form_->IconDblClick(3);
    const auto refused = [&](const char* text) {
      return std::find(shown_.begin(), shown_.end(), text) != shown_.end();
    };
    // A refused click must show its one text and nothing else. An accepted lock may show texts of
    // its own, so there only the two refusals are ruled out.
    if (c.refusal) {
      EXPECT_EQ(shown_, (Strings{c.refusal}));
    } else {
      EXPECT_FALSE(refused("Can't do during remote control"));
      EXPECT_FALSE(refused("Select character"));
    }
  }
}

TEST_F(EquipItemActionsTest, ADoubleClickSendsTheRiddenMechBackOnlyWhileCarried) {
  AddPartner(4, 1);
  player_.CurrentPetSlot = 4;
  player_.CostumeLooks[12].ItemId = kBagRing;
  // The player is the shown member for both clicks, and Carried alone changes between them, so it
  // decides whether the request goes out.
  form_->ShowMember(0);
  form_->DblClick();
  EXPECT_TRUE(session_->Sent().empty());
  player_.Pets[4]->Carried = 1;
  form_->DblClick();
  EXPECT_EQ(session_->Sent(), (Strings{B({15, 18})}));
}

TEST_F(EquipItemActionsTest, TheVehicleRiddenStopsOnlyOnOpenGround) {
  // A grid with a wall (cell value 3) under the player.
  std::vector<uint8_t> grid(size_t(MaxCells + 1) * (MaxCells + 1), 0);
  // The scene is read through this hook from the local grid, so the links are reset at the end of
  // the test. All cells start at 0.
  ActorContextLinks().SceneCells = [&grid] { return TSceneCells{grid.data()}; };
  Put(9, kBagSled, 1);
  player_.VehicleState = 2;
  // The slot matches the one clicked below, which makes that sled the vehicle being ridden.
  player_.VehicleSlot = 9;
  player_.PosX = 100;
  player_.PosY = 100;
  // The player at (100, 100) stands in cell (5, 5), so changing this single cell decides the
  // outcome.
  SceneCells().SetCell(5, 5, 3);
  form_->ShowItemMenu(9);
  EXPECT_EQ(shown_, (Strings{"Unable to stop here"}));
  shown_.clear();
  SceneCells().SetCell(5, 5, 8);  // open ground of the other kind
  form_->ShowItemMenu(9);
  EXPECT_TRUE(shown_.empty());
  ActorContextLinks() = {};
}

TEST_F(EquipItemActionsTest, TheItemMenuTakesBackTheOwnCampOrAsksAboutTheCrafting) {
  TFq_TalkMsgFormPlus question;
  MsgBox = &question;
  Strings calls;
  TItemWindowLinks& links = ItemWindowLinks();
  bool stands = true, ownHouse = false, busy = false;
  // The answer depends on the item as well: in the vessel row a camp stands, but it is not that
  // item's camp, so nothing happens.
  links.OwnCampStands = [&](uint16_t id) { return stands && id == kStatusTent; };
  HouseDropLinks().OwnHouse = [&] { return ownHouse; };
  links.FurnitureBusy = [&] { return busy; };
  links.TakeBackCamp = [&](uint8_t slot) { calls.push_back("take back " + std::to_string(slot)); };
  links.PickCraftJob = [&] { calls.push_back("pick job"); };
  links.AnswerCraftStop = [&](uint8_t a) { calls.push_back("answer " + std::to_string(a)); };
  struct Case {
    const char* name;
    uint16_t item;
    bool stands, ownHouse, busy;
    uint32_t houseKind;
    Strings shown, calls;
    const char* question;
  };
  // The outcome depends on several conditions in turn. Inside the own house the camp is refused
  // with a text; without a house it is taken back at once; with one the player is asked first,
  // unless the furniture manager is busy, and then the click does nothing.
  const Case cases[] = {
      {"no camp set up", kStatusTent, false, false, false, 0, {}, {}, ""},
      {"another item's camp", kStatusVessel, true, false, false, 0, {}, {}, ""},
      {"inside the own house", kStatusTent, true, true, false, 1, {"Can't recover Tent"}, {}, ""},
      {"no house: taken back", kStatusTent, true, false, false, 0, {}, {"take back 7"}, ""},
      {"a furniture question open", kStatusTent, true, false, true, 1, {}, {}, ""},
      {"a house: the crafting question",
       kStatusTent,
       true,
       false,
       false,
       1,
       {},
       {"pick job"},
       "Taking house back will stop crafting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    calls.clear();
    // Emptied for each row, so an empty text afterwards means that no question was put.
    question.Text.clear();
    Put(7, c.item, 1);
    stands = c.stands;
    ownHouse = c.ownHouse;
    busy = c.busy;
    player_.HouseKind = c.houseKind;
    form_->ShowItemMenu(7);
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(question.Text, c.question);
  }
  // The fourth answer shows the abort picture and goes to the furniture
  // manager.
  EXPECT_EQ(question.CloseButton->PictureName, "btn_Abort_1");
  calls.clear();
  // Closing the box counts as an answer: it sends 4 to the furniture manager instead of dropping
  // the question.
  question.OnClose();
  EXPECT_EQ(calls, (Strings{"answer 4"}));
  HouseDropLinks() = {};
  MsgBox = nullptr;
}

}  // namespace
}  // namespace itemtest
