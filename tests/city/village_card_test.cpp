// City cards: the card window's refusals, the target picker on the
// strategic map, the confirmation and the card request, the card's bag
// mark, the flipping card and the server's three answers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/city/map/strategic_map.h"
#include "features/city/world/map_village.h"
#include "features/city/world/village_card_form.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/thing_manage.h"
#include "platform/clock.h"
#include "tests/city/city_fixture.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;

// Follows a city card from the bag slot through the target picker to the request, and then the
// server's replies to the notices they raise. The fixture is itself the city fixture, so tests
// reach the player, the city, the shown notices and the sent packets directly, and it points the
// game's globals at its own members until the destructor clears them. BeginTargeting marks the
// slot busy and opens the strategic map, a click on a city raises the question, and OK sends the
// request; hiding the map or finishing the request releases the slot. The map is local to the
// tests that need it and is published and cleared there.
constexpr uint32_t kCardRival = 9100;
constexpr uint8_t kCardSlot = 4;

class VillageCardTest : public ::testing::Test, public citytest::CityFixture {
 protected:
  VillageCardTest() {
    RegisterVillageCardRequests(session_.Connect.Builders);
    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace f = tables::item_field;
    // Ids 34465, 34466 and 34467 are card kinds 1, 2 and 3, the numbers the server's answers use.
    // 20001 stands for an item that is no card.
    for (const auto& [id, name] : {std::pair<uint16_t, const char*>{34465, "Quake"},
                                   {34466, "Rally"},
                                   {34467, "Thief"},
                                   {20001, "Apple"}})
      items.Add().Str(f::Name, f::NameCapacity, name).U16(f::Id, id);
    tables::ListNoticeSink notices;
    cardItems_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &cardItems_;
    // Bag slots count from 1, so the array has 51 entries and entry 0 is unused. Slots outside 1
    // to 50 have no state and give null.
    things_.IconState = [this](uint8_t s) {
      return s >= 1 && s <= 50 ? &states_[s] : static_cast<TSlotState*>(nullptr);
    };
    ThingManage = &things_;
    WorldVillageManage = &world_;
    MsgBox = &question_;
    VillageCardManage = &cards_;
    // The defaults meet every condition for using a card: own city, with the fort at level 2.
    // Refusal tests then break one at a time.
    city_.OwnerId = int32_t(citytest::kOwnId);
    city_.FortLv2 = true;
    world_.StoreCity(3, int32_t(citytest::kOwnId), 10, 10, 0, "Home");
    // The rival's city 9 is stored before city 5, so a lookup that took the first stored instead
    // of the lowest number would answer "Ash", not "Birch".
    world_.StoreCity(9, int32_t(kCardRival), 22, 31, 0, "Ash");
    world_.StoreCity(5, int32_t(kCardRival), 40, 4, 0, "Birch");
    Carry(kCardSlot, 34465);
    WorldMapResetWar();
  }
  ~VillageCardTest() override {
    // The globals are cleared in the destructor body, which runs before the members they point at
    // are destroyed.
    WorldMapResetWar();
    VillageCardManage = nullptr;
    MsgBox = nullptr;
    WorldVillageManage = nullptr;
    ThingManage = nullptr;
    ItemTable = nullptr;
  }
  void Carry(uint8_t slot, uint16_t item) { player_.Inventory[slot].ItemId = item; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TShown& s : Shown)
      out.push_back(s.Text);
    return out;
  }

  TFItem cardItems_;
  TThingManage things_;
  std::array<TSlotState, 51> states_{};
  TWorldVillageManage world_;
  TFq_TalkMsgFormPlus question_;
  TRz_VillageCardManage cards_;
};

TEST_F(VillageCardTest, TheCardIsRefusedOutsideTheOwnCityAndItsFort) {
  struct Case {
    const char* Why;
    // A plain function pointer cannot capture, so the fixture is passed in as an argument.
    void (*Set)(VillageCardTest&);
    const char* Text;
  };
  const Case cases[] = {
      {"off a city map", [](VillageCardTest& t) { t.player_.SceneNumber = 1001; },
       "Use only in City System"},
      {"in a battle", [](VillageCardTest& t) { t.player_.BattleState = 1; }, "Can't use here"},
      {"another's city", [](VillageCardTest& t) { t.city_.OwnerId = int32_t(kCardRival); },
       "Use in your own City"},
      {"fort below 2", [](VillageCardTest& t) { t.city_.FortLv2 = false; }, "Upgrade Fort to LV2"},
  };
  for (const Case& c : cases) {
    // Restores all four conditions before one is broken, so a refusal can come just from the case
    // at hand.
    player_.SceneNumber = citytest::kCityMapNo;
    player_.BattleState = 0;
    city_.OwnerId = int32_t(citytest::kOwnId);
    city_.FortLv2 = true;
    c.Set(*this);
    Shown.clear();
    cards_.BeginTargeting(kCardSlot);
    EXPECT_EQ(cards_.Targeting, 0) << c.Why;
    // A refused card must not leave its slot marked, or the slot would look taken with no picker
    // open to release it.
    EXPECT_EQ(states_[kCardSlot].BusyKind, 0) << c.Why;
    ASSERT_EQ(Shown.size(), 1u) << c.Why;
    EXPECT_EQ(Shown[0].Text, c.Text);
    EXPECT_EQ(Shown[0].Ms, 2000);
  }
}

TEST_F(VillageCardTest, AConfirmedTargetSendsTheCardAndFreesItsSlot) {
  TVillageStrategicMap map;
  VillageStrategicMap = &map;
  cards_.BeginTargeting(kCardSlot);
  EXPECT_EQ(cards_.Targeting, 1);
  EXPECT_TRUE(map.Visible) << "the map opens as the picker";
  EXPECT_EQ(states_[kCardSlot].BusyKind, TRz_VillageCardManage::kCardBusy);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Select target"});
  // Drops anything sent while the map opened, so the later checks see just what the clicks cause.
  session_.ClearSent();

  // Owner 9100 holds cities 5 and 9: the question names the lower one,
  // whichever is clicked; the request carries the clicked city's cell.
  VillageMapIcons().City(9).Click();
  ASSERT_TRUE(question_.Visible);
  EXPECT_EQ(question_.Text, "will beBirch uses Quake, you sure?");
  question_.CancelClick();
  EXPECT_EQ(cards_.Targeting, 1) << "Cancel keeps the picker";
  // Cancel forgets the chosen target, but the picker stays on and another city can be clicked.
  EXPECT_EQ(cards_.TargetOwner, 0);
  EXPECT_TRUE(Sent().empty());

  VillageMapIcons().City(9).Click();
  question_.OkClick();
  // After the slot come the cell of city 9 as two little-endian 16-bit numbers, 22 and 31, and the
  // owner as 32 bits: 9100 is 0x238C, sent as 8C 23 00 00.
  EXPECT_EQ(Sent(),
            std::vector<std::string>{B({90, 37, kCardSlot, 22, 0, 31, 0, 0x8C, 0x23, 0, 0})});
  EXPECT_EQ(cards_.Targeting, 0);
  EXPECT_EQ(cards_.CardSlot, 0);
  EXPECT_EQ(states_[kCardSlot].BusyKind, 0);
  map.Hide();
  VillageStrategicMap = nullptr;
}

TEST_F(VillageCardTest, HidingTheMapCancelsTheDealButLeavesOtherMarks) {
  TVillageStrategicMap map;
  VillageStrategicMap = &map;
  cards_.BeginTargeting(kCardSlot);
  // Removes the "Select target" notice, leaving just what hiding the map shows.
  Shown.clear();
  map.Hide();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Cancel deal"});
  EXPECT_EQ(cards_.Targeting, 0);
  EXPECT_EQ(states_[kCardSlot].BusyKind, 0);
  // A slot another window holds keeps its mark.
  states_[kCardSlot].BusyKind = 2;
  cards_.CardSlot = kCardSlot;
  // The slot is released only while it carries the card's own mark; 2 is another mark, so it
  // stays.
  cards_.EndTargeting();
  EXPECT_EQ(states_[kCardSlot].BusyKind, 2);
  VillageStrategicMap = nullptr;
}

TEST_F(VillageCardTest, EachKindChoosesItsTargets) {
  struct Case {
    uint16_t Item;
    int32_t City;
    uint8_t Alarm;
    const char* Refusal;  // nullptr: the question is asked
  };
  // Kinds 1 and 3 refuse the player's own city 3. Kind 1 also refuses a city in battle, while kind
  // 2 needs one and accepts it whoever owns it.
  const Case cases[] = {
      {34465, 3, 0, "QuakeCan't use"},
      {34467, 3, 0, "ThiefCan't use"},
      {34465, 9, 1, "Can't use, City is in battleQuake"},
      {34467, 9, 1, nullptr},
      {34466, 9, 0, "Not battle in City"},
      {34466, 9, 1, nullptr},
      {34466, 3, 1, nullptr},
  };
  for (const Case& c : cases) {
    // Forgets the target the previous case may have chosen. The picker state is then set by hand,
    // so no map is needed here.
    cards_.Reset();
    cards_.Targeting = 1;
    cards_.CardItem = c.Item;
    TMapVillage& icon = VillageMapIcons().City(c.City);
    icon.Alarm = c.Alarm;
    Shown.clear();
    question_.Text.clear();
    question_.Visible = false;
    icon.Click();
    if (c.Refusal) {
      EXPECT_EQ(Texts(), std::vector<std::string>{c.Refusal}) << c.Item << " on " << c.City;
      EXPECT_EQ(Shown[0].Ms, 1000);
      EXPECT_FALSE(question_.Visible);
    } else {
      EXPECT_TRUE(question_.Visible) << c.Item << " on " << c.City;
    }
    // The icons come from a shared accessor and outlive the case, so a leftover alarm would change
    // the outcome of later clicks.
    icon.Alarm = 0;
  }
  // A kind-2 card on an NPC base aims at the city of the base's number.
  cards_.Reset();
  cards_.Targeting = 1;
  cards_.CardItem = 34466;
  TGdNpcTownBase& base = VillageMapIcons().Base(5);
  base.Alarm = 1;
  base.Click();
  // Base 5 leads to city 5, which gives owner 9100 and cell 40, 4.
  EXPECT_EQ(cards_.TargetOwner, int32_t(kCardRival));
  EXPECT_EQ(cards_.TargetX, 40);
  EXPECT_EQ(cards_.TargetY, 4);
  base.Alarm = 0;
}

TEST_F(VillageCardTest, TheCardWindowMarksItsSlotAndUseStartsThePicker) {
  TVillageStrategicMap map;
  VillageStrategicMap = &map;
  TVillageCardForm form;
  form.UseCard(kCardSlot);
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(states_[kCardSlot].BusyKind, TRz_VillageCardManage::kCardBusy);
  // Another card replaces the first.
  Carry(7, 34467);
  form.UseCard(7);
  // The window holds one slot at a time; choosing slot 7 frees slot 4.
  EXPECT_EQ(states_[kCardSlot].BusyKind, 0);
  form.CloseClick();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(states_[7].BusyKind, 0);
  EXPECT_EQ(form.ChosenSlot, 0);

  form.UseCard(7);
  form.UseClick();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(cards_.Targeting, 1);
  EXPECT_EQ(cards_.CardItem, 34467);
  // The window has closed but the mark stays, because the picker now holds the card.
  EXPECT_EQ(states_[7].BusyKind, TRz_VillageCardManage::kCardBusy);
  // Ends the running pick, so that the Targeting check below can tell whether the apple started a
  // new one.
  map.Hide();
  // An item that is no city card starts nothing.
  Carry(8, 20001);
  cards_.BeginTargeting(8);
  EXPECT_EQ(cards_.Targeting, 0);
  VillageStrategicMap = nullptr;
}

TEST_F(VillageCardTest, TheCardFlipsEvery200MsThroughSixPhases) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  cards_.Reset();
  cards_.CardItem = 34466;
  cards_.Targeting = 1;
  cards_.Pictures = {0, 1, 2, 3};
  // Starts the interval at the present tick, so the first 200 ms step is exactly one flip.
  cards_.LastFlip = GetTickCount();
  std::vector<int> phases;
  for (int i = 0; i < 8; ++i) {
    clock.Advance(200);
    // Drawing is what moves the phase on; time passing alone does not change what is recorded.
    cards_.DrawCard(100, 50);
    phases.push_back(cards_.Phase);
  }
  clock.Advance(150);
  // 150 ms is short of the interval, so the phase stays at 2.
  cards_.DrawCard(100, 50);
  phases.push_back(cards_.Phase);
  // Restores the normal clock before the local one goes out of scope.
  platform::SetClock(nullptr);
  // Phase 6 is followed by 1, so eight flips end at 2, and the short step repeats it.
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 2}));
}

TEST_F(VillageCardTest, TheServersAnswersShowTheirTexts) {
  struct Case {
    std::string Payload;
    std::vector<std::string> Texts;
    std::vector<int32_t> Ms;
  };
  // A std::string, so that the literals around it can be joined with + in the expected texts.
  const std::string cr = "\r";
  // Ids are 32-bit little-endian: 59 1B is the player, shown as "You" or by the city Home, and 8C
  // 23 is the rival, shown as Birch. Spoils and losses are 16-bit gold, ore and food; when all
  // three are zero, no spoils notice follows. In answer 58 the reason comes before the card kind,
  // and reason 4 does not name the card. Mode 3 of 57 and reason 5 of 58 show nothing.
  const Case cases[] = {
      // 56: own card, no "got"; another's with its city; kind 3 with spoils.
      {B({56, 1, 0x59, 0x1B, 0, 0}), {" uses QuakeSuccess!"}, {2000}},
      {B({56, 3, 0x8C, 0x23, 0, 0, 10, 0, 0, 0, 0, 0}),
       {"gotBirch uses ThiefSuccess!",
        "Now BirchResources stolen:" + cr + "10Gold" + cr + "0Ore" + cr + "0Food"},
       {2000, 2500}},
      {B({56, 3, 0x8C, 0x23, 0, 0, 0, 0, 0, 0, 0, 0}), {"gotBirch uses ThiefSuccess!"}, {2000}},
      // 57 mode 1: a user without a city shows only the loss lines.
      {B({57, 1, 0x8C, 0x23, 0, 0, 1}), {"BirchUsed on you #R Quake/#R "}, {3500}},
      {B({57, 1, 0x11, 0, 0, 0, 3, 5, 0, 6, 0, 7, 0}),
       {cr + "Total loss: " + cr + "5Gold" + cr + "6Ore" + cr + "7Food"},
       {3500}},
      {B({57, 2, 0x8C, 0x23, 0, 0, 0x59, 0x1B, 0, 0}), {"BirchgotYouUsedRally"}, {2000}},
      {B({57, 2, 0x59, 0x1B, 0, 0, 0x8C, 0x23, 0, 0}), {"HomegotBirchUsedRally"}, {2000}},
      {B({57, 3, 0, 0, 0, 0}), {}, {}},
      {B({58, 1, 1}), {"QuakeCan't use during protection"}, {2000}},
      {B({58, 2, 2}), {"RallyCan't use in City below LV2"}, {2000}},
      {B({58, 3, 3}), {"ThiefCan't use on City in battle"}, {2000}},
      {B({58, 4, 1}), {"Not battle in City"}, {2000}},
      {B({58, 5, 1}), {}, {}},
  };
  for (const Case& c : cases) {
    Shown.clear();
    // Hands the payload in as if the server had sent it, so the routing by its first byte is
    // tested as well.
    Recv(c.Payload);
    std::vector<int32_t> ms;
    for (const TShown& s : Shown)
      ms.push_back(s.Ms);
    // The first two bytes are converted to int so that a failure prints them as numbers, such as
    // 57/2, and not as raw characters.
    EXPECT_EQ(Texts(), c.Texts) << int(uint8_t(c.Payload[0])) << "/" << int(uint8_t(c.Payload[1]));
    EXPECT_EQ(ms, c.Ms);
  }
}

}  // namespace
