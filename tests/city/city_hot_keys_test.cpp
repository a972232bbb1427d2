// The building hot keys above a selected building: which keys show and in
// which rows, what each does (92/9 with the fire walker, 92/10 after the
// overhaul question, the task windows, the shop) and the overhaul's sums and
// refusals; the building click that shows them; and the soldier training
// window's lines, its docking and when it hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/make_soldier_form.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/struct_produce_form.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "tests/city/city_fixture.h"

namespace cityhotkeys_test {
namespace {

using citytest::CityRecord;
using nettest::B;
using HK = TStructChg_HotKey;

// One row of HotKeyTable. A building at MaxLevel gets no level-up key, and the three costs feed
// the overhaul's sums; Food is written to CostGrain.
struct THotKind {
  uint16_t Kind;
  uint8_t MaxLevel;
  uint16_t Gold, Ore, Food;
  bool Unit;
};

// The keys depend on top levels and costs, so this class loads its own rows. With LevelBase 100
// and LevelFactor 0, 100 hit points count as full at level 1 and at level 5 alike, which the cases
// below rely on.
fixtures::TableFileWriter HotKeyTable() {
  namespace f = tables::building_field;
  static const THotKind kinds[] = {
      {130, 3, 100, 100, 100, false},  {133, 5, 0, 0, 0, false}, {137, 5, 0, 0, 0, true},
      {120, 5, 100, 100, 100, false},  {108, 5, 0, 0, 0, false}, {136, 5, 0, 0, 0, false},
      {132, 5, 0, 0, 0, false},        {147, 5, 0, 0, 0, false}, {105, 5, 200, 200, 200, false},
      {106, 5, 100, 100, 10000, false}};
  fixtures::TableFileWriter w(tables::kBuildingLayout);
  const auto dbl = [](double v) {
    fixtures::Bytes b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  for (const THotKind& k : kinds)
    w.Add()
        .Str(f::Name, f::NameCapacity, "Kind" + std::to_string(k.Kind))
        .U16(f::Id, k.Kind)
        .U16(f::Resource1, k.Kind)
        .U16(f::Resource2, k.Kind)
        .U16(f::Resource3, k.Kind)
        .U8(f::MaxLevel, k.MaxLevel)
        .U16(f::LevelBase, 100)
        .Raw(f::LevelFactor, dbl(0.0))
        .U16(f::CostGold, k.Gold)
        .U16(f::CostOre, k.Ore)
        .U16(f::CostGrain, k.Food)
        .U16(f::Duration, k.Kind == 137 ? 20 : 10)  // the guard trains for 10 minutes
        .Raw(f::CostFactor, dbl(1.0))
        .Raw(f::CostExponent, dbl(0.0))
        .U16(f::Soldier, k.Unit ? 900 : 0)
        .U8(f::MaxPerCity, 30)
        .U8(f::Byte333, k.Unit ? 1 : 0);
  return w;
}

class CityHotKeys : public ::testing::Test, public citytest::CityFixture {
 protected:
  CityHotKeys() {
    tables::ListNoticeSink notices;
    buildings_.LoadFromBytes(HotKeyTable().Write(), tables::TableKeys{}, notices);
    // Kind x 10 and the + 1 picture are both entered, 1300 and 1301 for the hall. One cell per
    // building lets the cities below put neighbours side by side, such as (30, 40) and (31, 40).
    for (const uint16_t kind : {130, 133, 137, 120, 108, 136, 132, 147, 105, 106})
      for (const int32_t number : {kind * 10, kind * 10 + 1}) {
        swm_.Numbers.push_back(std::to_string(number));
        TSceElement& t = *swm_.Templates[swm_.Numbers.size() - 1];
        t.Name = swm_.Numbers.back();
        t.FootprintW = 1;
        t.FootprintH = 1;
        t.PicW = 100;
        t.PicH = 80;
      }
    StructChgHotKey = &keys_;
    StructChgForm = &chg_;
    StructProduceForm = &produce_;
    MakeSoldierForm = &training_;
    ShopInfoForm = &shop_;
    MsgBox = &question_;
    OverhaulMsgBox = &overhaul_;
    UIHandler = &ui_;
    // Handed to ui_ as a heap object, unlike the other windows, which are members; this class does
    // not delete it.
    forces_ = new TSoldierInfoForm();
    SoldierInfoForm = forces_;
    ui_.AddWindow(forces_);
  }
  ~CityHotKeys() override {
    // The window members are destroyed after this body but before CityFixture's destructor clears
    // StructManage and the rest. The globals that point at them therefore have to be cleared here.
    SoldierInfoForm = nullptr;
    UIHandler = nullptr;
    OverhaulMsgBox = nullptr;
    MsgBox = nullptr;
    ShopInfoForm = nullptr;
    MakeSoldierForm = nullptr;
    StructProduceForm = nullptr;
    StructChgForm = nullptr;
    StructChgHotKey = nullptr;
  }
  void City(const std::vector<std::pair<uint8_t, TStructRec>>& recs) {
    // Loads a whole new own city through message 92/1, replacing the one before it. Clearing
    // afterwards leaves Sent and Shown with what the test's own actions cause.
    Recv(citytest::Layout(citytest::kOwnId, recs));
    session_.ClearSent();
    Shown.clear();
  }
  void Select(uint8_t slot) {
    // Sets the selection without a click, so the hall's rebuild flag is not worked out. Both
    // panels are hidden because an open task window suppresses the keys.
    selected_.SelectedObject = city_.ObjectOfSlot(slot);
    produce_.Hide();
    chg_.Hide();
  }
  // The keys laid out over a building whose picture stands at (300, 400),
  // 100 x 80: column left 300 + 50 - 25, rows counted up from 480.
  void LayOut(uint8_t slot) { keys_.Layout(300, 400, slot, 100, 80); }
  // The shown keys by their row, top row 0.
  std::vector<std::pair<int32_t, int32_t>> Rows() const {
    // Pairs of key index and row, read back from the positions: the top row stands at 480 - 8 x 25
    // = 280, so a key at y 305 gives (305 - 280) / 25 = row 1.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (size_t i = 0; i < keys_.Keys.size(); ++i)
      if (keys_.Keys[i]->Visible)
        out.push_back({int32_t(i), (keys_.Keys[i]->AbsolutePos().Y - 280) / 25});
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a.second < b.second; });
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const TShown& s : Shown)
      t.push_back(s.Text);
    return t;
  }
  void Stocks(float gold, float ore, float food) {
    city_.Gold = gold;
    city_.Ore = ore;
    city_.Food = food;
  }

  TStructChg_HotKey keys_;
  TStructChgForm chg_;
  TStructProduceForm produce_;
  TMakeSoldierForm training_;
  TShopInfoForm shop_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus overhaul_;
  TFq_UIHandler ui_{nullptr};
  TSoldierInfoForm* forces_ = nullptr;
};

// --- Which keys, in which rows ----------------------------------------------------

TEST_F(CityHotKeys, TheKeysStandInRowsDownwardsFromTheTopAndCancelClosesTheColumn) {
  struct TCase {
    const char* What;
    TStructRec Rec;
    std::vector<std::pair<int32_t, int32_t>> Rows;
  };
  // Visible keys close ranks from row 0: at level 5, the top for kind 105, the level-up key is
  // missing and repair moves up. Cancel comes last, and where no other key shows it is missing
  // too. Having 40 of 100 hit points is what brings up repair.
  const std::vector<TCase> cases = {
      {"level up and repair, then cancel",
       CityRecord(105, 30, 40, 1, 1, 40),
       {{HK::kLevelUp, 0}, {HK::kRepair, 1}, {HK::kCancel, 2}}},
      {"at the top level the repair key takes the top row",
       CityRecord(105, 30, 40, 1, 5, 40),
       {{HK::kRepair, 0}, {HK::kCancel, 1}}},
      {"the trading post at its top level: trade",
       CityRecord(108, 30, 40, 1, 5, 100),
       {{HK::kTrade, 0}, {HK::kCancel, 1}}},
      {"fire state 50 at full hit points shows repair",
       [] {
         TStructRec r = CityRecord(105, 30, 40, 1, 5, 100);
         r.FireState = 50;
         return r;
       }(),
       {{HK::kRepair, 0}, {HK::kCancel, 1}}},
      {"fire state 98 shows nothing, not even cancel",
       [] {
         TStructRec r = CityRecord(105, 30, 40, 1, 5, 100);
         r.FireState = 98;
         return r;
       }(),
       {}},
      {"the rebuilding hall at its top level, nothing to rebuild: no repair key",
       CityRecord(130, 30, 40, 1, 3, 40),
       {}},
      {"radar", CityRecord(132, 30, 40, 1, 5, 100), {{HK::kRadar, 0}, {HK::kCancel, 1}}},
      {"mill", CityRecord(147, 30, 40, 1, 5, 100), {{HK::kMill, 0}, {HK::kCancel, 1}}},
      {"a building at work shows none", CityRecord(105, 30, 40, 6, 1, 40), {}},
  };
  for (const TCase& c : cases) {
    City({{1, c.Rec}});
    Select(1);
    LayOut(1);
    EXPECT_EQ(Rows(), c.Rows) << c.What;
  }
}

TEST_F(CityHotKeys, AWallWithAWallTaskKeepsTheLevelUpRowEmptyAndRepairTakesTheSecond) {
  City({{1, CityRecord(120, 30, 40, 1, 1, 40)}, {2, CityRecord(120, 31, 40, 1, 1, 100)}});
  // The queued task belongs to the other wall, slot 2, and still takes the level-up key from slot
  // 1. Unlike at the top level, the row stays reserved, so repair is in row 1 and cancel in row 2.
  city_.Tasks[1].Kind = 120;
  city_.Tasks[1].Slot = 2;
  Select(1);
  LayOut(1);
  EXPECT_EQ(Rows(), (std::vector<std::pair<int32_t, int32_t>>{{HK::kRepair, 1}, {HK::kCancel, 2}}));
}

TEST_F(CityHotKeys, TheColumnStandsOverThePictureAndGoesWithAnEmptySlot) {
  City({{1, CityRecord(105, 30, 40, 1, 5, 40)}});
  Select(1);
  keys_.Show();
  LayOut(1);
  // Left 300 + 100 / 2 - 25; the top row 480 - 8 x 25.
  EXPECT_EQ(keys_.Keys[HK::kRepair]->AbsolutePos(), (TPoint{325, 280}));
  EXPECT_EQ(keys_.Keys[HK::kCancel]->AbsolutePos(), (TPoint{325, 305}));
  // The strategic map or the task window in front: no keys.
  chg_.Show();
  LayOut(1);
  EXPECT_TRUE(Rows().empty());
  chg_.Hide();
  keys_.ShownSlot = 9;
  keys_.Paint();
  EXPECT_FALSE(keys_.Visible) << "an empty shown slot closes the window";
}

// --- What the keys do -------------------------------------------------------------

TEST_F(CityHotKeys, CancelFireSendsTheSlotAndKindAndSendsTheFireWalkerOut) {
  City({{4, CityRecord(136, 30, 40, 1, 5, 100)}});
  Select(4);
  // The message hangs on this flag. Pressing the key clears it, so the repeated call at the end
  // finds nothing to send.
  city_.Kind136Flag = true;
  LayOut(4);
  ASSERT_TRUE(keys_.Keys[HK::kCancelFire]->Visible);
  keys_.Show();
  keys_.Keys[HK::kCancelFire]->Press();
  // Major, minor, slot, then the kind as a word with the low byte first: 136 becomes 136, 0.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({92, 9, 4, 136, 0})});
  EXPECT_FALSE(city_.Kind136Flag);
  EXPECT_EQ(player_.CityFireAlarm, 1);
  // Once more: the flag is spent, nothing goes.
  session_.ClearSent();
  // Calling the handler directly skips the key's visibility, so the guard has to sit in the
  // handler itself.
  keys_.CancelFireClick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CityHotKeys, TheTaskKeysOpenTheTaskWindowAndRepairWantsDamage) {
  City({{1, CityRecord(105, 30, 40, 1, 1, 100)}});
  Select(1);
  keys_.RepairClick();
  EXPECT_FALSE(chg_.Visible) << "full hit points";
  keys_.LevelUpClick();
  EXPECT_TRUE(chg_.Visible);
  // The action has to reach both the task window and detail_, or the two would describe different
  // work.
  EXPECT_EQ(chg_.Action, 6);
  EXPECT_EQ(chg_.BuildingObject, selected_.SelectedObject);
  EXPECT_EQ(detail_.Action, 6);
}

TEST_F(CityHotKeys, TradeOpensTheShopUnlessTheCityFightsAndLureRefusesUnderAttack) {
  City({{1, CityRecord(108, 30, 40, 1, 5, 100)}});
  Select(1);
  keys_.Show();
  // Fighting keeps the shop shut and leaves the keys open; once it ends, the same click swaps one
  // window for the other.
  city_.Fighting = true;
  keys_.TradeClick();
  EXPECT_FALSE(shop_.Visible);
  EXPECT_TRUE(keys_.Visible);
  city_.Fighting = false;
  keys_.TradeClick();
  EXPECT_TRUE(shop_.Visible);
  EXPECT_FALSE(keys_.Visible);
  // Fighting is off by now, so the three refusals come from CityAttacked alone. The handlers are
  // called directly because a trading post shows no radar, mill or overhaul key.
  player_.CityAttacked = 1;
  Shown.clear();
  keys_.RadarClick();
  keys_.MillClick();
  keys_.OverhaulClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Can't lure under attack", "Can't lure under attack",
                                               "Can't overhaul under attack"}));
}

TEST_F(CityHotKeys, MillRestocksTheSelectedBuildingsFarm) {
  TMillForm mill;
  MillForm = &mill;
  City({{4, CityRecord(147, 30, 40, 1, 5, 100)}});
  Select(4);
  keys_.Show();
  keys_.MillClick();
  // The slot comes from the current selection, so a mill key used without Select would have no
  // building to pass on.
  EXPECT_EQ(mill.FarmSlot, 4);
  EXPECT_TRUE(mill.Visible);
  EXPECT_FALSE(keys_.Visible);
  MillForm = nullptr;
}

// --- The overhaul -----------------------------------------------------------------

TEST_F(CityHotKeys, TheOverhaulAsksForTheSumsAndOkSendsTheHallsSlot) {
  // Two damaged inns beside the hall at 30 % of their lost health: 200 x
  // (1 - 40/100) x 0.3 = 36 each; one far away is left out.
  City({{3, CityRecord(130, 30, 40, 1, 3, 100)},
        {5, CityRecord(105, 31, 40, 1, 1, 40)},
        {6, CityRecord(105, 28, 38, 1, 1, 40)},
        {7, CityRecord(105, 50, 20, 1, 1, 40)}});
  // The stock must exceed the sums, here 72 of each from two inns at 36. The inn at (50, 20) would
  // raise them to 108 if distance were ignored.
  Stocks(1000, 1000, 1000);
  keys_.AskOverhaul(3);
  ASSERT_TRUE(overhaul_.Visible);
  EXPECT_EQ(overhaul_.Text, HK::OverhaulQuestion(72, 72, 72));
  EXPECT_EQ(HK::OverhaulQuestion(72, 72, 72),
            "Repair require gold #R72/#Rpcs ,Ore#R72/#Rpcs ,food#R72/#Rpcs ,Sure?");
  EXPECT_TRUE(Sent().empty()) << "nothing before OK";
  city_.Kind136Flag = true;
  overhaul_.OnOK();
  // A single message names the hall, slot 3 and kind 130, and none of the inns to be repaired.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({92, 10, 3, 130, 0})});
  EXPECT_FALSE(city_.Kind136Flag);
  // The production panel takes the question down.
  overhaul_.Show();
  produce_.Show();
  EXPECT_FALSE(overhaul_.Visible);
}

TEST_F(CityHotKeys, TheOverhaulRefusesWithoutCandidatesOrResources) {
  struct TCase {
    const char* What;
    uint16_t Kind;
    int Tasks;
    float Food;
    const char* Text;
  };
  // Kind 106 costs 10000 food, so its repair needs 10000 x 0.6 x 0.3 = 1800; a stock of exactly
  // 1800 is refused, hence the cost must stay below it. In the last case food is 1 and would be
  // short as well, but one queued task is enough to give the other answer, so that refusal takes
  // precedence.
  const TCase cases[] = {
      {"ten queued tasks leave no room", 105, 10, 1000, "Nothing to rebuild"},
      {"a food cost that reaches the stock", 106, 0, 1800, "Not enough resources"},
      {"a queued task counts though food is short", 106, 1, 1, "Nothing to rebuild"},
  };
  for (const TCase& c : cases) {
    // The middle case queues no task after the first queued ten, so it relies on the new layout
    // emptying the task list.
    City({{3, CityRecord(130, 30, 40, 1, 3, 100)}, {5, CityRecord(c.Kind, 31, 40, 1, 1, 40)}});
    for (int e = 1; e <= c.Tasks; ++e) {
      city_.Tasks[size_t(e)].Kind = 105;
      // Slots 21 and up hold no building in this city, so the tasks fill entries without naming
      // the damaged one in slot 5.
      city_.Tasks[size_t(e)].Slot = uint8_t(20 + e);
    }
    Stocks(100000, 100000, c.Food);
    keys_.AskOverhaul(3);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.Text}) << c.What;
    EXPECT_FALSE(overhaul_.Visible) << c.What;
    EXPECT_TRUE(Sent().empty()) << c.What;
  }
}

// --- The building click -----------------------------------------------------------

TEST_F(CityHotKeys, TheClickShowsTheKeysAndSetsTheRebuildFlagOfTheHall) {
  City({{3, CityRecord(130, 30, 40, 1, 3, 100)}, {5, CityRecord(105, 31, 40, 1, 1, 40)}});
  // The click works out RebuildFlag and the overhaul key follows from it: with the damaged inn
  // next door it appears, whereas a hall laid out without a click showed no keys in the first
  // test.
  city_.ObjectClick(*city_.Object(city_.ObjectOfSlot(3)));
  EXPECT_TRUE(keys_.Visible);
  EXPECT_TRUE(keys_.RebuildFlag);
  Select(3);
  LayOut(3);
  EXPECT_TRUE(keys_.Keys[HK::kOverhaul]->Visible);
  // Nothing damaged near it: said, and the flag goes.
  City({{3, CityRecord(130, 30, 40, 1, 3, 100)}});
  city_.ObjectClick(*city_.Object(city_.ObjectOfSlot(3)));
  EXPECT_FALSE(keys_.RebuildFlag);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Nothing to rebuild"});
}

// --- The soldier training window --------------------------------------------------

TEST_F(CityHotKeys, TheTrainingLinesShowProgressMinutesLeftAndTheSoldiersWaiting) {
  struct TCase {
    // Count includes the soldier in training, so the waiting line shows one less: 3 gives 2. Done
    // is in minutes: 2 of 10 is 20% with 8 left. Past the end, at 12 of 10, the lines stop at 99%
    // and 0 minutes instead of showing 120% and -2.
    uint8_t Count;
    int32_t Done;
    TMakeSoldierForm::TLines Lines;
  };
  // The guard trains for 10 minutes.
  const TCase cases[] = {{3, 2, {"Prog:20%", "Remains: 8min", "Making soldiers:2"}},
                         {1, 0, {"Prog:0%", "Remains: 10min", "Making soldiers:0"}},
                         {2, 12, {"Prog:99%", "Remains: 0min", "Making soldiers:1"}}};
  for (const TCase& c : cases) {
    city_.TrainingBlock[0] = c.Count;
    // Starting at FrameNow adds no elapsed time, so Done is the whole progress.
    city_.TrainingTime = {c.Done, FrameNow};
    const TMakeSoldierForm::TLines lines = TMakeSoldierForm::ProgressLines();
    EXPECT_EQ(lines.Progress, c.Lines.Progress);
    EXPECT_EQ(lines.Remains, c.Lines.Remains);
    EXPECT_EQ(lines.Waiting, c.Lines.Waiting);
  }
}

TEST_F(CityHotKeys, TheTrainingWindowDocksUnderThePanelsAndHidesWhenTrainingEnds) {
  City({{4, CityRecord(133, 30, 40, 1, 1, 100)}});
  city_.TrainingBlock[0] = 2;
  // Under the selected-building panel at the top of the screen.
  training_.Show();
  EXPECT_EQ(training_.Left, selected_.Left);
  // The docked window overlaps the panel above it by 3 pixels, here and in the two placements
  // below.
  EXPECT_EQ(training_.Top, TSelectedStructForm::kHeight - 3);
  // Under the forces list, at the production panel's left edge.
  produce_.Left = 640;
  forces_->Visible = true;
  training_.PlaceBelowPanels();
  EXPECT_EQ(training_.Left, 640);
  EXPECT_EQ(training_.Top, 190 + TSoldierInfoForm::kHeight - 3);
  // Under the production panel.
  produce_.Show();
  training_.PlaceBelowPanels();
  EXPECT_EQ(training_.Top, produce_.Top + produce_.Height - 3);
  // Drawn while it trains; no training left: hidden at the next frame.
  TFq_HInputDevice device;
  training_.PaintTree(device);
  EXPECT_TRUE(training_.Visible);
  city_.TrainingBlock[0] = 0;
  training_.PaintTree(device);
  EXPECT_FALSE(training_.Visible);
}

TEST_F(CityHotKeys, TheBarracksClickShowsTheTrainingAnotherBuildingHidesIt) {
  City({{4, CityRecord(133, 30, 40, 1, 1, 100)}, {5, CityRecord(105, 31, 40, 1, 1, 100)}});
  city_.TrainingBlock[0] = 2;
  forces_->Visible = true;
  city_.ObjectClick(*city_.Object(city_.ObjectOfSlot(4)));
  EXPECT_TRUE(training_.Visible);
  EXPECT_FALSE(forces_->Visible) << "the forces list makes room";
  // The training still runs; clicking a building that is no barracks is enough to hide the window.
  city_.ObjectClick(*city_.Object(city_.ObjectOfSlot(5)));
  EXPECT_FALSE(training_.Visible);
  // No training: the barracks shows its forces list instead.
  city_.TrainingBlock[0] = 0;
  produce_.Hide();
  city_.ObjectClick(*city_.Object(city_.ObjectOfSlot(4)));
  EXPECT_FALSE(training_.Visible);
  // The forces list and the production panel exclude each other; the check accepts whichever of
  // the two the click opened.
  EXPECT_EQ(forces_->Visible, !produce_.Visible);
}

}  // namespace
}  // namespace cityhotkeys_test
