// The windows around a selected building: what the production panel lists
// and in which order, where its click leads; the new-building panel's costs,
// free mines, discount and rotation; the task window's previews, its checks
// and the requests it sends; the detail window's questions; the selected
// panel's action layout, shortcuts, switches and missing list.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "tests/city/city_fixture.h"

namespace citybuild_test {
namespace {

using citytest::CityRecord;
using nettest::B;

// One row of the test's building table. A prerequisite of 0 means none; any other is written with
// a required level of 1, and both must be met, so Market needs Hall and School.
struct TWinKind {
  uint16_t Kind;
  const char* Name;
  uint16_t Prereq1;
  uint16_t Prereq2;  // at level 1
  // The production panel sorts by this, lowest first: for the hall Inn 2, Barracks 5, Road 7, Mine
  // 8.
  uint8_t Order;
  bool Hidden;
  uint8_t MaxLevel;
  // Duration is twice the minutes the tests expect at level 1: 40 gives 20 for the barracks and 10
  // gives 5 for the mine.
  uint16_t Gold, Ore, Food, People, Duration;
  bool Unit;
};

// Read by both WinTable() and the fixture's constructor, so a kind added here gets its table row
// and its templates together. Kind 147 is in no row, and the tests rely on that for an unknown
// kind.
std::vector<TWinKind> WinKinds() {
  std::vector<TWinKind> kinds = {
      {130, "Hall", 0, 0, 0, false, 3, 0, 0, 0, 0, 0, false},
      {133, "Barracks", 130, 0, 5, false, 5, 100, 50, 30, 3, 40, false},
      {105, "Inn", 130, 0, 2, false, 5, 0, 0, 0, 0, 0, false},
      {106, "Market", 130, 124, 9, false, 5, 0, 0, 0, 0, 0, false},
      {122, "Road", 130, 0, 7, false, 5, 0, 0, 0, 0, 0, false},
      {118, "Tower", 130, 0, 1, true, 5, 0, 0, 0, 0, 0, false},
      {101, "Mine", 130, 0, 8, false, 5, 5, 100, 5, 5, 10, false},
      {120, "Wall", 0, 0, 6, false, 5, 5, 5, 5, 0, 10, false},
      {100, "Fort", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
      {124, "School", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
      {127, "Smithy", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
      {128, "Works", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
      {137, "Guard", 133, 0, 3, false, 5, 0, 0, 0, 0, 0, true},
      {140, "Farm", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
      {113, "Lab", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
      {99, "Cart", 0, 0, 0, false, 5, 0, 0, 0, 0, 0, false},
  };
  // Twenty kinds that a farm makes possible.
  for (uint16_t k = 150; k < 170; ++k)
    kinds.push_back({k, "Plot", 140, 0, uint8_t(k - 150), false, 5, 0, 0, 0, 0, 0, false});
  return kinds;
}

fixtures::TableFileWriter WinTable() {
  namespace f = tables::building_field;
  fixtures::TableFileWriter w(tables::kBuildingLayout);
  // The table keeps its factors as raw eight-byte doubles, so the value's memory is copied as it
  // is.
  const auto dbl = [](double v) {
    fixtures::Bytes b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  // A LevelBase of 100 with a factor of 0 gives 100 hit points at level 1 and at level 5 alike, so
  // in the tests 40 is damaged and 100 is whole at either level.
  for (const TWinKind& k : WinKinds())
    w.Add()
        .Str(f::Name, f::NameCapacity, k.Name)
        .U16(f::Id, k.Kind)
        .U16(f::Resource1, k.Kind)
        .U16(f::Resource2, k.Kind)
        .U16(f::Resource3, k.Kind)
        .U8(f::NotOffered, k.Hidden ? 1 : 0)
        .U8(f::MaxLevel, k.MaxLevel)
        .U16(f::LevelBase, 100)
        .Raw(f::LevelFactor, dbl(0.0))
        .U16(f::Prereq1, k.Prereq1)
        .U8(f::Prereq1Level, k.Prereq1 ? 1 : 0)
        .U16(f::Prereq2, k.Prereq2)
        .U8(f::Prereq2Level, k.Prereq2 ? 1 : 0)
        .U16(f::CostOre, k.Ore)
        .U16(f::CostGold, k.Gold)
        .U16(f::CostGrain, k.Food)
        .U16(f::CostPeople, k.People)
        .U16(f::Duration, k.Duration)
        .Raw(f::CostFactor, dbl(1.0))
        .Raw(f::CostExponent, dbl(0.0))  // the same cost at every level
        .U16(f::Soldier, k.Unit ? 900 : 0)
        .U8(f::MaxPerCity, 30)
        .U8(f::Byte333, k.Unit ? 1 : 0)
        .U8(f::Byte334, k.Order);
  return w;
}

// The windows are real ones, wired together through the global pointers as in the program. Only
// the city data, the table and the message log come from the fixture, so a click in one window can
// be followed into the next.
class CityBuildWindows : public ::testing::Test, public citytest::CityFixture {
 protected:
  CityBuildWindows() {
    tables::ListNoticeSink notices;
    buildings_.LoadFromBytes(WinTable().Write(), tables::TableKeys{}, notices);
    // Two templates a kind, one for each variant that rotating switches between: 133 gets the
    // numbers 1330 and 1331.
    for (const TWinKind& k : WinKinds())
      for (const int32_t number : {k.Kind * 10, k.Kind * 10 + 1}) {
        swm_.Numbers.push_back(std::to_string(number));
        // The number is pushed first, so size() - 1 is its own index and Numbers and Templates
        // stay in step.
        TSceElement& t = *swm_.Templates[swm_.Numbers.size() - 1];
        t.Name = swm_.Numbers.back();
        // A footprint of one cell lets the tests put walls side by side at 30, 31, 32 and 33
        // without overlap.
        t.FootprintW = 1;
        t.FootprintH = 1;
        t.PicW = 100;
        t.PicH = 80;
      }
    StructProduceForm = &produce_;
    StructBottomForm = &bottom_;
    StructChgForm = &chg_;
    MsgBox = &question_;
  }
  // The body runs before the members are destroyed, so no global points at a dead window when the
  // base fixture is taken down.
  ~CityBuildWindows() override {
    MsgBox = nullptr;
    StructChgForm = nullptr;
    StructBottomForm = nullptr;
    StructProduceForm = nullptr;
  }
  // The records, keyed by slot, go in through the receiving path like a layout from the server.
  // What that sends or shows is dropped, so a test sees only the results of its own clicks.
  void City(const std::vector<std::pair<uint8_t, TStructRec>>& recs) {
    Recv(citytest::Layout(citytest::kOwnId, recs));
    session_.ClearSent();
    Shown.clear();
  }
  void Rich() { city_.Gold = city_.Ore = city_.Food = city_.People = 10000; }
  // The windows keep map object numbers, not slots, so each slot a test names has to be translated
  // first.
  int32_t ObjectOf(int32_t slot) { return city_.ObjectOfSlot(slot); }
  void Select(int32_t slot) { selected_.SelectedObject = ObjectOf(slot); }
  // The kinds are counted from 1: element 0 is a filler and the count passed is 1.
  void BuildFor(uint16_t kind, uint8_t slot) {
    const std::array<uint16_t, 2> kinds{0, kind};
    produce_.Build(kinds, 1, slot);
  }
  // Entries also start at 1. A building has its kind and type 0; orders have kind 0 and are told
  // apart by type: 1 demolishes roads, 3 attacks, 4 moves.
  std::vector<std::pair<uint16_t, uint8_t>> Listed() const {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (int32_t n = 1; n <= produce_.Count; ++n)
      out.push_back({produce_.Entries[size_t(n)].Kind, produce_.Entries[size_t(n)].Type});
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const TShown& s : Shown)
      t.push_back(s.Text);
    return t;
  }
  // The task window on a building with an action.
  void Open(TStructChgForm& w, uint8_t slot, uint8_t action) {
    // Sets the two fields without calling Show(), so the checks and requests of Show() stay out of
    // the test unless it makes that call itself.
    w.BuildingObject = ObjectOf(slot);
    w.Action = action;
  }

  TStructProduceForm produce_;
  TStructBottomForm bottom_;
  TStructChgForm chg_;
  TFq_TalkMsgFormPlus question_;
};

// --- The production panel ---------------------------------------------------------

TEST_F(CityBuildWindows, TheHallListsWhatItAllowsSortedWithTheRoadsDemolishEntry) {
  City({{1, CityRecord(130, 30, 40)}});
  BuildFor(130, 1);
  // Hidden Tower left out; Market lacks its School and goes to the missing
  // list; the demolish entry follows the road (equal order bytes keep theirs).
  EXPECT_EQ(Listed(), (std::vector<std::pair<uint16_t, uint8_t>>{
                          {105, 0}, {133, 0}, {122, 0}, {0, 1}, {101, 0}}));
  EXPECT_TRUE(produce_.Visible);
  // Five entries at four cells a page make two pages. Paging stops at both ends and does not wrap,
  // as the doubled calls below show.
  EXPECT_EQ(produce_.Pages, 2);
  EXPECT_EQ(selected_.MissingCount, 1);
  EXPECT_EQ(selected_.Missing[1], 106);
  // The missing School counts as a requirement for level 1 but not for level 0, and kind 0 is
  // never one.
  EXPECT_TRUE(selected_.IsMissingRequirement(124, 1));
  EXPECT_FALSE(selected_.IsMissingRequirement(124, 0)) << "its level 1 is above 0";
  EXPECT_FALSE(selected_.IsMissingRequirement(0, 5));
  // The second page shows entry 5 alone, in cell 1.
  produce_.NextPage();
  EXPECT_EQ(produce_.Page, 2);
  produce_.NextPage();
  EXPECT_EQ(produce_.Page, 2);
  produce_.PreviousPage();
  produce_.PreviousPage();
  EXPECT_EQ(produce_.Page, 1);
}

TEST_F(CityBuildWindows, ListsAtMostNineteenAndAUnitGetsItsOrders) {
  // The farm makes twenty kinds possible, one more than the list takes. The surplus kind is
  // dropped without a trace, not moved to the missing list.
  City({{1, CityRecord(140, 30, 40)}, {2, CityRecord(137, 33, 40)}});
  BuildFor(140, 1);
  EXPECT_EQ(produce_.Count, 19) << "the twentieth candidate is neither listed";
  EXPECT_EQ(selected_.MissingCount, 0) << "nor missing";
  // A unit without dependants: Attack and Move.
  BuildFor(137, 2);
  EXPECT_EQ(Listed(), (std::vector<std::pair<uint16_t, uint8_t>>{{0, 3}, {0, 4}}));
  // Nothing to list for another kind: the panel hides.
  BuildFor(105, 1);
  EXPECT_EQ(produce_.Count, 0);
  EXPECT_FALSE(produce_.Visible);
}

TEST_F(CityBuildWindows, AClickOnABuildingEntryOpensTheNewBuildingPanelInPlacingMode) {
  City({{1, CityRecord(130, 30, 40)}});
  BuildFor(130, 1);
  // CellAt() takes screen coordinates, so the panel's position is added to each point.
  const TPoint at = produce_.AbsolutePos();
  // x 75 lies in both upper cells: the first one wins.
  EXPECT_EQ(produce_.CellAt(at.X + 75, at.Y + 20), 1);
  EXPECT_EQ(produce_.CellAt(at.X + 150, at.Y + 100), 4);
  EXPECT_EQ(produce_.CellAt(at.X + 5, at.Y + 5), 0);
  // Entries are numbered in listed order: Inn 1, Barracks 2, Road 3, its demolish entry 4.
  produce_.EntryClick(2);  // the barracks
  // The three clicks in this test lead to three modes: 1 places a new building, 2 is the road
  // tool, 3 moves a unit.
  EXPECT_EQ(city_.CommandMode, 1);
  EXPECT_EQ(city_.GhostKind, 133);
  EXPECT_EQ(city_.GhostVariant, 1);
  EXPECT_TRUE(bottom_.Visible);
  EXPECT_EQ(bottom_.Entry.Kind, 133);
  // The road's demolish entry enters the road tool instead.
  produce_.EntryClick(4);
  EXPECT_EQ(city_.CommandMode, 2);
  EXPECT_EQ(bottom_.Entry.Kind, 0);
  // A unit's move order holds the unit at the mouse.
  City({{1, CityRecord(130, 30, 40)}, {2, CityRecord(137, 33, 40)}});
  // The move order acts on the selected object, so the guard has to be selected as well as listed;
  // MovingSlot below comes from it.
  Select(2);
  BuildFor(137, 2);
  produce_.EntryClick(2);
  EXPECT_EQ(city_.CommandMode, 3);
  EXPECT_EQ(city_.MovingSlot, 2);
  EXPECT_EQ(city_.GhostKind, 137);
}

TEST_F(CityBuildWindows, AnAttackWithoutReadyUnitsNamesTheUnit) {
  // State 2 is still under construction, so the guard exists but is not ready to attack.
  City({{1, CityRecord(137, 33, 40, 2)}});
  Select(1);
  BuildFor(137, 1);
  produce_.EntryClick(1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Guard\xA8\x53\xA6\xB3\xA5\x69\xA5\x58\xC0\xBB\xAA\xBA\xBC\xC6\xB6\x71");
}

// --- The new-building panel -------------------------------------------------------

TEST_F(CityBuildWindows, TheFirstMineIsFreeTheWorksDiscountSparesTheTimeAndWallsTakeTheBuildLevel) {
  City({{1, CityRecord(130, 30, 40)}});
  // With the hall alone there is no mine yet, so the first one costs nothing, not even time.
  TStructBottomForm::TCosts c = TStructBottomForm::CostsOf(101);
  EXPECT_TRUE(c.Free);
  EXPECT_EQ(c.Gold + c.Ore + c.Food + c.People + c.Minutes, 0);
  // A mine in slot 2 is enough to end the offer. The table's costs then apply, with half of its
  // Duration of 10 as minutes.
  City({{1, CityRecord(130, 30, 40)}, {2, CityRecord(101, 33, 40)}});
  c = TStructBottomForm::CostsOf(101);
  EXPECT_FALSE(c.Free);
  EXPECT_EQ((std::array<int32_t, 5>{c.Gold, c.Ore, c.Food, c.People, c.Minutes}),
            (std::array<int32_t, 5>{5, 100, 5, 5, 5}));
  // With a finished works: 5 x 0.7f is 3.4999999, so 3; the time stays.
  City({{1, CityRecord(130, 30, 40)}, {2, CityRecord(101, 33, 40)}, {3, CityRecord(128, 35, 40)}});
  c = TStructBottomForm::CostsOf(101);
  EXPECT_EQ((std::array<int32_t, 5>{c.Gold, c.Ore, c.Food, c.People, c.Minutes}),
            (std::array<int32_t, 5>{3, 70, 3, 3, 5}));
  EXPECT_EQ(c.Level, 1);
  // Walls are built at this level, while the mine above was priced for level 1.
  city_.BuildLevel = 3;
  EXPECT_EQ(TStructBottomForm::CostsOf(120).Level, 3);
}

TEST_F(CityBuildWindows, RotatingTurnsTheVariantAndWhilePlacingReGhostsAndHides) {
  City({{1, CityRecord(130, 30, 40)}});
  BuildFor(130, 1);
  produce_.EntryClick(2);
  ASSERT_TRUE(bottom_.Visible);
  bottom_.RotateClick();
  // A new entry starts at variant 1 and there are just the two, so one click gives 0 and the next
  // gives 1 again.
  EXPECT_EQ(bottom_.Variant, 0);
  EXPECT_EQ(city_.GhostVariant, 0);
  EXPECT_EQ(city_.CommandMode, 1);
  EXPECT_FALSE(bottom_.Visible) << "the rotated ghost is on the mouse";
  bottom_.RotateClick();
  EXPECT_EQ(bottom_.Variant, 1);
  // Cancel leaves the mode and goes back to the production panel.
  produce_.Hide();
  // Placing had hidden this panel, so it is shown again for Cancel. The production panel was
  // hidden just before, so its return can only be the work of CancelClick().
  bottom_.Show();
  bottom_.CancelClick();
  EXPECT_FALSE(bottom_.Visible);
  EXPECT_EQ(city_.CommandMode, 0);
  EXPECT_TRUE(produce_.Visible);
  // A kind without a template makes OK do nothing.
  bottom_.Entry.Kind = 147;
  bottom_.Show();
  // Kind 147 has no template to put on the mouse, so the panel stays open and no mode is entered.
  bottom_.OkClick();
  EXPECT_TRUE(bottom_.Visible);
  EXPECT_EQ(city_.CommandMode, 0);
}

// --- The task windows -------------------------------------------------------------

TEST_F(CityBuildWindows, PreviewsOfRepairUpgradeAndSearch) {
  // After the kind and the cell come state, level and hit points: normal, level 1, 40.
  City({{1, CityRecord(133, 30, 40, 1, 1, 40)}});
  TStructChgForm::TPreview p;
  // 40 of 100 hit points: 0.18 on every cost, the time too.
  ASSERT_TRUE(TStructChgForm::RepairPreview(133, 1, 40, p));
  // The results are rounded to the nearest whole number: 0.18 of 20 minutes is 3.6 and gives 4,
  // 0.18 of 30 food is 5.4 and gives 5.
  EXPECT_EQ((std::array<int32_t, 4>{p.Minutes, p.Gold, p.Ore, p.Food}),
            (std::array<int32_t, 4>{4, 18, 9, 5}));
  ASSERT_TRUE(TStructChgForm::UpgradePreview(133, 1, p));
  EXPECT_EQ((std::array<int32_t, 5>{p.Minutes, p.Gold, p.Ore, p.Food, p.Count}),
            (std::array<int32_t, 5>{20, 100, 50, 30, 1}));
  ASSERT_TRUE(TStructChgForm::SearchPreview(133, 1, p));
  // A search takes time and gold but no ore or food, whatever the table says for the kind.
  EXPECT_EQ((std::array<int32_t, 4>{p.Minutes, p.Gold, p.Ore, p.Food}),
            (std::array<int32_t, 4>{5, 20, 0, 0}));
  EXPECT_FALSE(TStructChgForm::UpgradePreview(147, 1, p));
  // Four walls upgrade together; a finished smithy takes 0.7f off all but
  // the time (4 x 5 x 0.7f = 13.9999995: 14).
  City({{1, CityRecord(120, 30, 40)},
        {2, CityRecord(120, 31, 40)},
        {3, CityRecord(120, 32, 40)},
        {4, CityRecord(120, 33, 40)},
        {5, CityRecord(127, 35, 40)}});
  ASSERT_TRUE(TStructChgForm::UpgradePreview(120, 1, p));
  // The time is multiplied by the four walls but not discounted: 4 x 5 is 20. The discount is
  // applied to the sum and rounded once; rounding each wall first would give 4 x 3, which is 12.
  EXPECT_EQ((std::array<int32_t, 5>{p.Minutes, p.Gold, p.Ore, p.Food, p.Count}),
            (std::array<int32_t, 5>{20, 14, 14, 14, 4}));
  // The same walls reduced to one, where the float factor shows: the product falls just short of
  // 3.5 and rounds down.
  City({{1, CityRecord(120, 30, 40)}, {5, CityRecord(127, 35, 40)}});
  ASSERT_TRUE(TStructChgForm::UpgradePreview(120, 1, p));
  EXPECT_EQ(p.Gold, 3) << "5 x 0.7f, not 5 x 0.7";
}

TEST_F(CityBuildWindows, TheInstantPriceIsHalfTheMinutesLeftRoundedUp) {
  // This is (minutes + 1) / 2 in whole numbers, so 7 costs 4 and 8 costs 4 as well. Time already
  // overrun costs 0, never a negative price.
  const std::pair<int32_t, int32_t> cases[] = {{7, 4}, {0, 0}, {1, 1}, {8, 4}, {-3, 0}};
  for (const auto& [minutes, price] : cases)
    EXPECT_EQ(TStructChgForm::InstantPrice(minutes), price) << minutes;
}

TEST_F(CityBuildWindows, OkStartsTheUpgradeByteExactAfterItsChecks) {
  City({{1, CityRecord(133, 30, 40)}});
  Rich();
  Select(1);
  // One click opens the task window and passes the same action to the detail window. The single
  // request sent here comes from opening, not from starting the upgrade.
  selected_.ActionClick(6);
  EXPECT_TRUE(chg_.Visible);
  EXPECT_EQ(chg_.Action, 6);
  EXPECT_EQ(detail_.Action, 6);
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 11})}));
  session_.ClearSent();
  chg_.OkClick();
  // After the two command bytes come the slot, 1, and the kind as two bytes with the low one
  // first, so 133 is sent as 133, 0. Repair, search and cancel below use the same form.
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 5, 1, 133, 0})}));
  EXPECT_FALSE(chg_.Visible);
  // The refusals, in their order.
  struct Case {
    uint8_t State, Level;
    bool Attacked, Poor, Full;
    const char* Text;
  };
  // Each row breaks one condition and keeps the others met, so the text shows which check refused.
  // State 6 is an upgrade already running.
  const Case cases[] = {
      {6, 1, false, false, false, "Working..."},
      {1, 5, false, false, false, "Building at max LV"},
      {1, 1, true, false, false, "Can't upgrade on attack"},
      {1, 1, false, true, false, "Gold is low"},
      {1, 1, false, false, true, "Task schedule is full"},
  };
  for (const Case& c : cases) {
    City({{1, CityRecord(133, 30, 40, c.State, c.Level)}});
    Rich();
    // The upgrade costs 100 gold, so 99 is the largest amount that must be refused.
    if (c.Poor) city_.Gold = 99;
    player_.CityAttacked = c.Attacked ? 1 : 0;
    // The ten tasks are counted from 1, and a kind other than 0 marks one as taken. Writing 0
    // otherwise clears what an earlier case left behind.
    for (int32_t i = 1; i <= 10; ++i)
      city_.Tasks[size_t(i)] = {uint16_t(c.Full ? 105 : 0), 9, {}};
    Open(chg_, 1, 6);
    chg_.OkClick();
    EXPECT_TRUE(Sent().empty()) << c.Text;
    EXPECT_EQ(Texts(), std::vector<std::string>({c.Text}));
  }
}

TEST_F(CityBuildWindows, RepairAndSearchSendTheirRequests) {
  // Level 5 is the highest, which the search needs, and 40 hit points allow the repair. No reply
  // arrives in the test, so the building stays normal and serves for both actions.
  City({{1, CityRecord(133, 30, 40, 1, 5, 40)}});
  Rich();
  Open(chg_, 1, 5);
  chg_.OkClick();
  // The order is part of the check: the repair request goes out first, then the detail window asks
  // for its data.
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 6, 1, 133, 0}), B({92, 11})}))
      << "the detail window follows";
  EXPECT_TRUE(detail_.Shows(ObjectOf(1)));
  session_.ClearSent();
  Open(chg_, 1, 10);
  chg_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 16, 1, 133, 0})}));
  // Full hit points: no repair.
  City({{1, CityRecord(133, 30, 40, 1, 1, 100)}});
  Open(chg_, 1, 5);
  chg_.OkClick();
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't repair, HP is full"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CityBuildWindows, TheFortWithoutInnAndMarketSaysWhatItRequiresAndSendsNothing) {
  // One missing building is enough to refuse: the inn stands and the market does not, and the text
  // names the whole requirement. The check sits in Show(), so the window never opens.
  City({{1, CityRecord(100, 30, 40)}, {2, CityRecord(105, 33, 40)}});
  Open(chg_, 1, 6);
  chg_.Show();
  EXPECT_FALSE(chg_.Visible);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Fort requires Inn,Market"}));
}

TEST_F(CityBuildWindows, TheFirstFortUpgradeFoundsTheCityOnTheMapFromProsperityThirty) {
  TVillageStrategicMap map;
  // The map is a local, so the global must be cleared at the end of the test, before it goes out
  // of scope.
  VillageStrategicMap = &map;
  City({{3, CityRecord(100, 30, 40)}});
  Rich();
  // Counters[5] is the prosperity. The bound includes 30: 29 is refused and 30 passes.
  city_.Counters[5] = 29;
  Open(chg_, 3, 6);
  chg_.OkClick();
  EXPECT_EQ(Texts(), std::vector<std::string>({"Prosperity is below 30!"}));
  EXPECT_EQ(map.FoundKind, 0);
  Shown.clear();
  city_.Counters[5] = 30;
  chg_.OkClick();
  // Other messages may be sent here, so only the first two bytes are compared, to rule out an
  // upgrade request.
  for (const std::string& sent : Sent())
    EXPECT_NE(sent.substr(0, 2), B({92, 5})) << "no upgrade before the city stands";
  EXPECT_EQ(map.FoundKind, 100);
  // Slot 3 is used instead of 1 so that the slot handed to the map can be told from a fixed value.
  EXPECT_EQ(map.FoundSlot, 3);
  EXPECT_TRUE(map.AddCityMode);
  EXPECT_TRUE(map.Visible);
  VillageStrategicMap = nullptr;
}

TEST_F(CityBuildWindows, TheDetailWindowsQuestionsSendCancelAndInstantCompletion) {
  City({{1, CityRecord(133, 30, 40, 6)}});
  // The task is number 3 while the building is in slot 1. The cancel request names the slot, the
  // completion request the task number.
  city_.Tasks[3] = {133, 1, {}};
  Open(detail_, 1, 6);
  // The click only asks; the request is sent when the question is confirmed.
  detail_.DetailCancelClick();
  ASSERT_TRUE(question_.Visible);
  EXPECT_EQ(question_.Text, "CancelBarracks of Upgradeis");
  question_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 7, 1, 133, 0})}));
  session_.ClearSent();
  // Ten minutes less three leaves seven, which InstantPrice() turns into the 4 points in the
  // question.
  detail_.ElapsedMinutes = 3;
  detail_.TotalMinutes = 10;
  detail_.CompleteClick();
  EXPECT_EQ(question_.Text, "Instant completion require 4Points. Sure?");
  question_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({23, 147, 3})}));
  // The task number is forgotten once it is sent, so the same task cannot be paid for again from
  // this window.
  EXPECT_EQ(detail_.TaskNumber, 0);
  // A normal building has nothing to cancel.
  City({{1, CityRecord(133, 30, 40)}});
  // Hidden by hand so that the check below can only fail through a new question.
  question_.Hide();
  detail_.DetailCancelClick();
  EXPECT_FALSE(question_.Visible);
}

TEST_F(CityBuildWindows, TheAcquireQuestionBuysTheShortfallOrForgetsIt) {
  City({{1, CityRecord(133, 30, 40)}});
  city_.Counters[3] = 1000;
  city_.Counters[4] = 1000;
  city_.Ore = city_.Food = city_.People = 1000;
  // The upgrade costs 100, so gold is 50 short while ore, food and people suffice. The shortfall
  // makes the button appear.
  city_.Gold = 50;
  Open(chg_, 1, 6);
  chg_.Show();
  EXPECT_TRUE(chg_.AcquireButton->Visible);
  chg_.AcquireClick();
  ASSERT_TRUE(question_.Visible);
  // Drops what showing the window sent, so the purchase is the one message left to compare.
  session_.ClearSent();
  question_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({23, 151, 6, 1})}));
  // The question is raised a second time because the payload is made by the click. Cancel has to
  // empty it, or a later OK could buy what was declined.
  chg_.AcquireClick();
  question_.CancelClick();
  EXPECT_TRUE(chg_.AcquirePayload.empty());
}

// --- The selected-building panel --------------------------------------------------

TEST_F(CityBuildWindows, TheOfferedActionsAreLaidOutByTheirCount) {
  struct Case {
    std::array<bool, 5> Offered;
    std::vector<std::pair<int32_t, int32_t>> Places;  // of the offered, in order
  };
  // Buttons are 44 px apart and centred by their number: one at 53, two at 33 and 77, three from
  // 13 to 101. A fourth goes 44 px above the third, at (101, 106), and a fifth continues the row
  // at 145.
  const Case cases[] = {
      {{true, false, false, false, false}, {{53, 150}}},
      {{true, true, false, false, false}, {{33, 150}, {77, 150}}},
      {{true, true, true, false, false}, {{13, 150}, {57, 150}, {101, 150}}},
      {{true, true, true, true, false}, {{13, 150}, {57, 150}, {101, 150}, {101, 106}}},
      {{true, true, true, true, true}, {{13, 150}, {57, 150}, {101, 150}, {101, 106}, {145, 150}}},
      {{false, false, false, true, true}, {{33, 150}, {33, 150}}},
  };
  for (const Case& c : cases) {
    // Set by hand, without DrawInfo(), so the layout is tested apart from what a building allows.
    selected_.Offered = c.Offered;
    selected_.LayoutActions();
    std::vector<std::pair<int32_t, int32_t>> got;
    for (size_t i = 0; i < 5; ++i)
      if (c.Offered[i]) got.push_back({selected_.Actions[i]->Left, selected_.Actions[i]->Top});
    EXPECT_EQ(got, c.Places);
  }
}

TEST_F(CityBuildWindows, TheDrawnPanelOffersWhatTheBuildingAllows) {
  // Slot 1 is damaged and below its top level, so two actions are offered. Slot 2 is whole and at
  // level 5, which leaves none.
  City({{1, CityRecord(133, 30, 40, 1, 1, 40)}, {2, CityRecord(133, 33, 40, 1, 5, 100)}});
  Select(1);
  selected_.DrawInfo();
  EXPECT_EQ(selected_.Offered, (std::array<bool, 5>{true, true, false, false, false}));
  Select(2);
  selected_.DrawInfo();
  EXPECT_EQ(selected_.Offered, (std::array<bool, 5>{false, false, false, false, false}))
      << "at its maximum level and whole";
  // Searchable by the table's flag at the maximum level.
  buildings_.Flags[buildings_.IndexOf(133)] = 1;
  selected_.DrawInfo();
  EXPECT_TRUE(selected_.Offered[TSelectedStructForm::kSearch]);
  // A building under repair offers Repair; pressing it says "Crafting now".
  City({{1, CityRecord(133, 30, 40, 5, 1, 40)}});
  Select(1);
  selected_.DrawInfo();
  EXPECT_TRUE(selected_.Offered[TSelectedStructForm::kRepair]);
  // The button stays on offer during the repair, but pressing it only shows the text and does not
  // open the task window.
  selected_.ActionClick(5);
  EXPECT_EQ(Texts(), std::vector<std::string>({"Crafting now"}));
  EXPECT_FALSE(chg_.Visible);
}

TEST_F(CityBuildWindows, ShortcutsPageThroughThePresentKindsAndWrap) {
  // Three present kinds against two buttons: the arrows appear, and a page moves on by one kind,
  // not two. So the third page pairs the last kind with the first.
  City({{1, CityRecord(105, 30, 40)}, {2, CityRecord(99, 33, 40)}, {3, CityRecord(113, 35, 40)}});
  // The present kinds are collected by this call, so it has to be repeated after the city changes,
  // as below.
  selected_.ScanShortcuts();
  const auto shown = [&] {
    return std::pair{selected_.Shortcuts[0]->Tag, selected_.Shortcuts[1]->Tag};
  };
  EXPECT_TRUE(selected_.ArrowRight->Visible);
  EXPECT_EQ(shown(), (std::pair{105, 99}));
  selected_.NextShortcutPage();
  EXPECT_EQ(shown(), (std::pair{99, 113}));
  selected_.NextShortcutPage();
  EXPECT_EQ(shown(), (std::pair{113, 105}));
  selected_.NextShortcutPage();
  EXPECT_EQ(shown(), (std::pair{105, 99}));
  selected_.PreviousShortcutPage();
  EXPECT_EQ(shown(), (std::pair{113, 105}));
  // Two kinds, one under construction: no arrows.
  City(
      {{1, CityRecord(105, 30, 40)}, {2, CityRecord(99, 33, 40)}, {3, CityRecord(113, 35, 40, 2)}});
  selected_.ScanShortcuts();
  EXPECT_FALSE(selected_.ArrowRight->Visible);
  EXPECT_EQ(shown(), (std::pair{105, 99}));
}

TEST_F(CityBuildWindows, TheSwitchesSendTheirArgumentAndProtectionNeedsOre) {
  // The program composes 92/32 with the time-effect bar's byte argument.
  session_.Connect.Builders.on(
      92, 32,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        out.add(net::Body(92, 32).u8(uint8_t(arg)).take());
      },
      "test");
  // Protection needs 500 ore: 499 is refused with a text and no message, 500 is accepted.
  city_.Ore = 499;
  selected_.ProtectClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Low resource to protect"}));
  EXPECT_EQ(Shown[0].Ms, 2000);
  city_.Ore = 500;
  selected_.ProtectClick();
  selected_.AutoRepairClick();
  // Both switches use one command and differ in the last byte: 4 for protection, 3 for automatic
  // repair.
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 32, 4}), B({92, 32, 3})}));
  // The hall's switches show by its level; another kind hides all four.
  City({{1, CityRecord(130, 30, 40, 1, 3)}, {2, CityRecord(105, 33, 40)}});
  // Only the repair switch is turned on, so its lit picture shows and the one for protection does
  // not.
  selected_.SetAutoRepairState(2);
  Select(1);
  selected_.DrawInfo();
  EXPECT_TRUE(selected_.AutoRepairBase->Visible);
  EXPECT_TRUE(selected_.AutoRepairLit->Visible);
  EXPECT_TRUE(selected_.ProtectBase->Visible);
  EXPECT_FALSE(selected_.ProtectLit->Visible);
  Select(2);
  selected_.DrawInfo();
  for (const TFq_FixedButton* b : {selected_.AutoRepairBase, selected_.AutoRepairLit,
                                   selected_.ProtectBase, selected_.ProtectLit})
    EXPECT_FALSE(b->Visible);
}

TEST_F(CityBuildWindows, TheMissingListHoldsFifteenDistinctKinds) {
  // Twenty kinds are offered and the first fifteen stay: 150 to 164. The list counts from 1, so
  // the last is Missing[15].
  for (uint16_t k = 150; k < 170; ++k)
    selected_.AddMissing(k);
  selected_.AddMissing(150);
  EXPECT_EQ(selected_.MissingCount, 15);
  EXPECT_EQ(selected_.Missing[15], 164);
  selected_.ClearMissing();
  // With the list empty again there is room, so the second 106 can only be turned away as a
  // duplicate.
  selected_.AddMissing(106);
  selected_.AddMissing(106);
  EXPECT_EQ(selected_.MissingCount, 1);
}

TEST_F(CityBuildWindows, AResetCityForgetsTheListAndTheChosenBuilding) {
  City({{1, CityRecord(130, 30, 40)}});
  BuildFor(130, 1);
  produce_.EntryClick(2);
  ASSERT_EQ(bottom_.Entry.Kind, 133);
  // Moves to page 2 so that the page 1 expected after the reset is a real change.
  produce_.NextPage();
  city_.ResetCity();
  EXPECT_EQ(produce_.Count, 0);
  EXPECT_EQ(produce_.Page, 1);
  EXPECT_EQ(bottom_.Entry.Kind, 0);
  // Back to 1, the variant a new entry starts with, not to 0.
  EXPECT_EQ(bottom_.Variant, 1);
}

TEST_F(CityBuildWindows, TheIconRectanglesAnswerTheHover) {
  // The edges are inside: the panel's icon covers x 27 to 133 and y 15 to 109, the smaller one x
  // 35 to 129 and y 20 to 99. The points lie on an edge or one pixel beyond, or well inside on the
  // other axis.
  const TPoint panel = selected_.AbsolutePos(), bottom = bottom_.AbsolutePos();
  const struct {
    int32_t X, Y;
    bool Panel, Bottom;
  } cases[] = {{27, 15, true, false},  {133, 109, true, false}, {134, 50, false, false},
               {26, 50, false, false}, {27, 110, false, false}, {35, 20, true, true},
               {129, 99, true, true},  {130, 60, true, false},  {60, 100, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(selected_.IsOverIcon(panel.X + c.X, panel.Y + c.Y), c.Panel) << c.X << "," << c.Y;
    EXPECT_EQ(bottom_.IsOverIcon(bottom.X + c.X, bottom.Y + c.Y), c.Bottom) << c.X << "," << c.Y;
  }
}

TEST_F(CityBuildWindows, TheObjectsSlotNeedsAnObjectInUseWithABuilding) {
  // Slot 4 is used alone, so a result of 4 cannot be mistaken for the first slot.
  City({{4, CityRecord(105, 30, 40)}});
  EXPECT_EQ(StructSlotOfObject(ObjectOf(4)), 4);
  EXPECT_EQ(StructSlotOfObject(0), 0);
  EXPECT_EQ(StructSlotOfObject(101), 0);
  // The number is taken while the building still stands. Emptying the record afterwards leaves an
  // object without a building, which has to give 0 as well.
  const int32_t object = ObjectOf(4);
  Grid().Buildings[4] = TStructRec{};
  EXPECT_EQ(StructSlotOfObject(object), 0);
}

}  // namespace
}  // namespace citybuild_test
