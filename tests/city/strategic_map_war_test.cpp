// The strategic map's war: where the icons are placed and cut, the action
// menus' layouts, the clicks that found and move a city, the actions' rule
// checks and requests, the own marches and the overlay's attack flag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/map_village.h"
#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "features/city/world/world_village_registration.h"
#include "features/events/event_manage.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/game_sockets.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using WarMap = TVillageStrategicMap;
using nettest::B;

constexpr uint32_t kWarMe = 7001;
constexpr uint32_t kWarRival = 9100;

class StrategicWarTest : public ::testing::Test {
 protected:
  StrategicWarTest() {
    player_.CharId = kWarMe;
    player_.SceneNumber = 61001;
    LocalPlayer = &player_;
    StructManage = &city_;
    WorldVillageManage = &world_;
    MsgBox = &question_;
    MouseInfo = &mouse_;
    SendSoldierMenu = &menu_;
    EventManage = &events_;
    ThingManage = &things_;
    city_.OwnerId = int32_t(kWarMe);
    savedServer_ = ChosenServerNumber;
    ChosenServerNumber = 1101;
    VillageStrategicMap = map_.get();
    WorldMapResetWar();
    VillageArmies().ResetAttackers();
    session_.ClearSent();
  }
  ~StrategicWarTest() override {
    VillageArmies().ResetAttackers();
    WorldMapResetWar();
    map_.reset();
    ChosenServerNumber = savedServer_;
    SendSoldierMenu = nullptr;
    ThingManage = nullptr;
    EventManage = nullptr;
    MouseInfo = nullptr;
    MsgBox = nullptr;
    WorldVillageManage = nullptr;
    StructManage = nullptr;
    LocalPlayer = nullptr;
  }
  void City(int32_t id, uint32_t owner, uint16_t x, uint16_t y, const std::string& name) {
    world_.StoreCity(id, int32_t(owner), x, y, 0, name);
    map_->RefreshCityIcon(id);
  }
  void MouseAt(int32_t x, int32_t y) {
    mouse_.x = x;
    mouse_.y = y;
  }
  // The screen point of the world point (x, y) in the view.
  void MouseOnWorld(int32_t x, int32_t y) {
    map_->UpdateViewRect();
    const TPoint v = map_->ViewWorldOrigin(), s = map_->ViewScreenCorner();
    MouseAt(x - v.X + s.X, y - v.Y + s.Y);
  }
  std::vector<std::string> Sent() const { return session_.Sent(); }

  nettest::NetSession session_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterWorldVillageMessages(h, b); }}};
  TPlayer player_;
  TStructManage city_;
  TWorldVillageManage world_;
  TFq_TalkMsgFormPlus question_;
  TMouseInfo mouse_;
  TSendSoldierMenu menu_;
  TEventManage events_;
  TThingManage things_;
  uint16_t savedServer_ = 0;
  std::vector<std::string> Shown;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { Shown.push_back(text); }};
  std::unique_ptr<WarMap> map_ = std::make_unique<WarMap>();
};

// The placement of an icon at world (X, Y) in a view at world (800, 640)
// whose screen corner is (45, 74): overhangs of 10 and 8 pixels still count
// as whole; each edge cuts the icon to what lies inside.
TEST(StrategicIconPlacement, EachEdgeCutsTheIconToWhatLiesInside) {
  const TPoint v{800, 640}, s{45, 74};
  struct Case {
    int32_t X, Y;
    bool Visible;
    int32_t Left, Top;
    uint8_t Kind, ClipX, ClipY;
  };
  const Case cases[] = {
      {1000, 800, true, 245, 234, 0, 0, 0},     // inside
      {790, 800, true, 35, 234, 0, 0, 0},       // 10 px over the left edge: whole
      {789, 800, true, 45, 234, 1, 11, 0},      // 11 px: a left cut
      {1200, 800, true, 445, 234, 2, 48, 0},    // right
      {1248, 800, false, 0, 0, 0, 0, 0},        // X = vx + W: hidden
      {1200, 1080, true, 445, 514, 8, 48, 24},  // right and bottom
      {1000, 1060, true, 245, 494, 4, 0, 44},   // bottom
      {789, 1080, true, 45, 514, 7, 11, 24},    // left and bottom
      {1000, 620, true, 245, 74, 3, 0, 20},     // top
      {1200, 620, true, 445, 74, 6, 48, 20},    // top and right
      {760, 600, true, 45, 74, 5, 40, 40},      // top and left
      {721, 800, false, 0, 0, 0, 0, 0},         // 79 px to the left: gone
      {1000, 577, false, 0, 0, 0, 0, 0},        // 63 px above: gone
  };
  for (const Case& c : cases) {
    const TIconPlacement p = PlaceStrategicIcon(c.X, c.Y, v, s);
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(p.Visible, c.Visible);
    if (!c.Visible) continue;
    EXPECT_EQ(p.Left, c.Left);
    EXPECT_EQ(p.Top, c.Top);
    EXPECT_EQ(p.ClipKind, c.Kind);
    if (c.Kind != 0 && c.Kind != 3 && c.Kind != 4) {
      EXPECT_EQ(p.ClipX, c.ClipX);
    }
    if (c.Kind >= 3) {
      EXPECT_EQ(p.ClipY, c.ClipY);
    }
  }
  // Bases and flags are never cut: partly outside is hidden.
  TPoint at;
  EXPECT_TRUE(PlaceWholeIcon(790, 800, v, s, at));
  EXPECT_EQ(at.X, 35);
  EXPECT_FALSE(PlaceWholeIcon(789, 800, v, s, at));
  EXPECT_FALSE(PlaceWholeIcon(1178, 800, v, s, at));
}

// A city cut to its last 10 pixels at the view's right edge is hit only
// there: a click 20 pixels right of the view, over the thumbnail, misses.
TEST_F(StrategicWarTest, ARightCutIconTakesClicksOnlyOnItsVisiblePart) {
  City(5, kWarRival, 1, 1, "Ash");
  map_->UpdateViewRect();
  const TPoint v = map_->ViewWorldOrigin(), s = map_->ViewScreenCorner();
  TMapVillage& icon = VillageMapIcons().City(5);
  icon.WorldX = int16_t(v.X + WarMap::kViewWidth - 10);
  icon.WorldY = int16_t(v.Y + 100);
  map_->PlaceCityIcons();
  EXPECT_EQ(icon.ClipKind, 2);
  EXPECT_EQ(icon.Width, 10);
  const int32_t right = s.X + WarMap::kViewWidth;
  EXPECT_TRUE(icon.HitTest(right - 5, icon.Top + 20));
  EXPECT_FALSE(icon.HitTest(right + 20, icon.Top + 20));
}

TEST_F(StrategicWarTest, TheCityMenuOpensDownToRow129AndUpFrom130) {
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 12, 10, "Pine");
  City(6, kWarRival, 14, 10, "Oak");
  map_->SetCityAlarm(6, 1);
  const TPoint w = map_->AbsolutePos();
  const auto top = [&](const TFq_Component* b) { return b->Visible ? b->Top + w.Y : -1; };
  MouseAt(300, 129);
  map_->ShowActionMenu(1, 4);
  EXPECT_EQ(top(map_->BtnAttack), 129);
  EXPECT_EQ(top(map_->BtnWatch), 154);
  EXPECT_EQ(top(map_->BtnSendMail), 179);
  EXPECT_EQ(top(map_->BtnCancel), 204);
  EXPECT_EQ(top(map_->BtnDefend), -1);
  EXPECT_EQ(map_->BtnAttack->Left + w.X, 300);
  EXPECT_EQ(map_->SelectedCity, 4);
  MouseAt(300, 130);
  map_->ShowActionMenu(1, 4);
  EXPECT_EQ(top(map_->BtnAttack), 30);
  EXPECT_EQ(top(map_->BtnCancel), 105);
  // Under attack: Defend and Guest join, Cancel nearest the mouse.
  map_->ShowActionMenu(1, 6);
  EXPECT_EQ(top(map_->BtnAttack), -20);
  EXPECT_EQ(top(map_->BtnDefend), 5);
  EXPECT_EQ(top(map_->BtnGuest), 30);
  EXPECT_EQ(top(map_->BtnCancel), 105);
  // The own city: Move and Cancel with the fort at level 2, nothing below.
  city_.FortLv2 = false;
  map_->ShowActionMenu(1, 1);
  EXPECT_EQ(top(map_->BtnMove), -1);
  EXPECT_EQ(top(map_->BtnCancel), -1);
  // Any other kind only closes the menu.
  map_->ShowActionMenu(1, 4);
  map_->ShowActionMenu(0, 0);
  EXPECT_FALSE(map_->BtnAttack->Visible);
}

TEST_F(StrategicWarTest, FoundingAsksForTheBlockOrTheObstaclesPointsAndMovingQuotesTheDistance) {
  map_->UpdateViewRect();
  map_->ViewCentreX = 60;  // the view from world (736, 384)
  map_->ViewCentreY = 38;
  map_->AddCityMode = true;
  // Block (12, 7): (880..959, 384..447).
  MouseOnWorld(900, 400);
  map_->Click();
  EXPECT_EQ(question_.Text, "At coord (12,7) Build city?");
  // An obstacle asks only the paid question; its OK founds on that block.
  map_->BlockMap[12][8] = 1;
  question_.Text.clear();
  MouseOnWorld(900, 470);
  map_->Click();
  EXPECT_EQ(question_.Text, "Obstacle (12,8) City takes Mall Points3pts , are you sure?");
  // A click while a card is aimed only asks for the target.
  TRz_VillageCardManage cards;
  cards.Targeting = 1;
  VillageCardManage = &cards;
  Shown.clear();
  map_->Click();
  VillageCardManage = nullptr;
  EXPECT_EQ(Shown, std::vector<std::string>{"Select target"});
  // Moving from (10, 10) to (13, 8): 5 blocks plus 30 points.
  map_->AddCityMode = false;
  City(1, kWarMe, 10, 10, "Mine");
  city_.FortLv2 = true;
  events_.CityStage = 3;
  map_->SelectedCity = 1;
  map_->MoveCityMode = true;
  MouseOnWorld(13 * 80 - 40, 8 * 64 - 30);
  map_->Click();
  EXPECT_EQ(question_.Text, "Move City to (13,8) Takes Mall Point35Points. Sure?");
  EXPECT_FALSE(map_->MoveCityMode);
}

// The registry's founding question for a block the server offers: on an
// obstacle the paid question's OK must found on that block, with the fort's
// slot, not on a block picked earlier.
TEST_F(StrategicWarTest, TheServersFoundingOfferOnAnObstacleFoundsOnThatBlock) {
  map_->PickX = 3;
  map_->PickY = 3;
  map_->BlockMap[20][30] = 1;
  world_.AskBuildHere(20, 30);
  EXPECT_EQ(map_->PickX, 20);
  EXPECT_EQ(map_->PickY, 30);
  EXPECT_EQ(question_.Text, "Obstacle (20,30) City takes Mall Points3pts , are you sure?");
  EXPECT_EQ(map_->FoundKind, 100);
}

TEST_F(StrategicWarTest, ActionsCheckTheLineSlotsAndFoodBeforeTheyRequest) {
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 12, 10, "Pine");
  city_.FortLv2 = true;
  events_.CityStage = 3;
  map_->SelectedCity = 4;
  menu_.Groups[1].Chosen = 1;
  menu_.Groups[1].Count = 3;
  menu_.SoldierTotal = 3;
  struct Case {
    uint16_t Server;
    float Food;
    bool InPerson;
    bool HasItem;
    const char* Text;  // nullptr: sent
  };
  const Case cases[] = {
      {102, 1000, false, false, "Go to branch 1 for Guild War"},
      {201, 599, false, false, "Low food, decrease soldiers"},
      {201, 600, false, false, nullptr},  // three soldiers: 600
      {1101, 799, true, true, "Low food, decrease soldiers"},
      {1101, 800, true, true, nullptr},  // and Ann: 800
      {1101, 800, true, false, "No Manifesto to enter personally."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Server) + " " + std::to_string(c.Food));
    ChosenServerNumber = c.Server;
    city_.Food = c.Food;
    menu_.InPerson = c.InPerson ? 1 : 0;
    player_.Inventory[5].ItemId = c.HasItem ? TSendSoldierMenu::kMarchItem : 0;
    Shown.clear();
    session_.ClearSent();
    map_->CityAction(1, true);
    if (c.Text) {
      EXPECT_EQ(Shown, std::vector<std::string>{c.Text});
      EXPECT_TRUE(Sent().empty());
    } else {
      EXPECT_TRUE(Shown.empty()) << Shown[0];
      const uint8_t kind = c.InPerson ? 9 : 28;
      EXPECT_EQ(Sent(), std::vector<std::string>{B({90, 4, 1, 0, 4, 0, kind, 1, 3, 1, 137, 0, 3})});
    }
  }
  // With all three slots marching an attack finds none.
  for (uint8_t s = 1; s <= 3; ++s)
    map_->MarchActive[s] = 1;
  Shown.clear();
  map_->CityAction(1, true);
  EXPECT_EQ(Shown, std::vector<std::string>{"Offensive schedule is full"});
}

TEST_F(StrategicWarTest, DefendingWithoutAGuildAsksFirstAndSendsAnInPersonDefence) {
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 12, 10, "Pine");
  city_.Food = 1000;
  map_->SelectedCity = 4;
  map_->CityButtonClick(2);
  EXPECT_EQ(question_.Text, "Want to defend city?");
  EXPECT_TRUE(Sent().empty());
  question_.OnOK();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({90, 4, 1, 0, 4, 0, 26, 1, 0, 0})});
  // In sally mode the soldiers go alone: nothing chosen, nothing sent.
  session_.ClearSent();
  map_->SallyMode = true;
  Shown.clear();
  map_->DefendConfirmed();
  EXPECT_EQ(Shown, std::vector<std::string>{"Qty not assigned"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StrategicWarTest, CancellingABaseAttackEndsEverySlotAimedAtItsNumber) {
  map_->SelectedBase = 2;
  map_->MarchActive = {0, 1, 1, 1};
  map_->MarchTarget = {0, 2, 5, 2};
  map_->MarchToBase = {0, 1, 0, 0};
  map_->MarchReady = {0, 1, 0, 0};
  map_->BaseCancelClick();
  EXPECT_EQ(question_.Text, "Cancel this City attack?");
  question_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, 9, 1}), B({90, 9, 3})}));
  EXPECT_EQ(map_->MarchActive[1], 0);
  EXPECT_EQ(map_->MarchActive[2], 1);
  EXPECT_EQ(map_->MarchActive[3], 0);
  EXPECT_EQ(map_->MarchReady[1], 1) << "the ready mark stays";
  EXPECT_EQ(map_->SelectedBase, 0);
}

TEST_F(StrategicWarTest, AnOwnMarchStepsOnceASecondAndEndsOnItsTargetsAlarm) {
  // The target straight to the left: from 20 px left of the own block's
  // centre to 20 px right of the target's.
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 5, 10, "Pine");
  map_->BeginMarch(1, 4, 1, 28, 2);
  const TMarchFigure& f = map_->MarchFigures[1];
  EXPECT_EQ(f.PosX, 9 * 80 + 40 - 20);
  EXPECT_EQ(f.PosY, 9 * 64 + 32);
  EXPECT_EQ(f.DestX, 4 * 80 + 40 + 20);
  EXPECT_EQ(map_->MarchForces[1], 2);
  const int32_t distance = f.PosX - f.DestX;  // 360 px
  EXPECT_EQ(map_->MarchTotal[1], int32_t(std::nearbyint(distance / WarMap::kMarchSpeed)));
  EXPECT_EQ(map_->FreeMarchSlot(), 2);
  // A frame within the second moves nothing; the next second one step.
  session_.Clock.Advance(1000);
  map_->MarchTick();
  EXPECT_EQ(map_->MarchElapsed[1], 0);
  session_.Clock.Advance(1);
  map_->MarchTick();
  EXPECT_EQ(map_->MarchElapsed[1], 1);
  EXPECT_EQ(f.PosX, 9 * 80 + 40 - 20 - 1);
  // Arrived and fighting, the slot ends when the target is marked attacked
  // unless the server has it ready.
  map_->MarchX[1] = f.DestX;
  session_.Clock.Advance(1001);
  map_->MarchTick();
  ASSERT_TRUE(f.Standing());
  map_->MarchReady[1] = 1;
  map_->SetCityAlarm(4, 1);
  map_->MarchTick();
  EXPECT_EQ(map_->MarchActive[1], 1);
  map_->MarchReady[1] = 0;
  map_->MarchTick();
  EXPECT_EQ(map_->MarchActive[1], 0);
}

TEST_F(StrategicWarTest, TheOverlayFlagsTheOwnCityOnlyWhileAnArmyMarchesOnIt) {
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 14, 12, "Pine");
  // 90/102 from Pine on the own city: listed, the flag set for the frame.
  session_.Connect.Handlers.DispatchMessage(90,
                                            std::string_view("\x66\x04\x00\x01\x00\x09\x01", 7));
  EXPECT_EQ(VillageArmies().CityArmy(4, 1).Shown, 1);
  map_->DrawWarOverlay();
  EXPECT_TRUE(map_->OwnCityUnderAttack);
  VillageArmies().CityArmy(4, 1).Reset();
  map_->DrawWarOverlay();
  EXPECT_FALSE(map_->OwnCityUnderAttack);
  // The own march reported under way (90/104) fills the own slot, no army.
  session_.Connect.Handlers.DispatchMessage(
      90, B({104, 1, 0, 1, 0, 4, 0, 0x20, 3, 0, 0, 0x40, 2, 0, 0, 2, 5}));
  EXPECT_EQ(map_->MarchActive[2], 1);
  EXPECT_EQ(map_->MarchTarget[2], 4);
  EXPECT_EQ(VillageArmies().CityArmy(1, 2).Finished, 1);
}

// Records the figures drawn and answers a hit where the mouse lies within
// 16 pixels of a figure's point, as the figure pictures would.
class MarchFigureDrawer : public TRoleDrawer {
 public:
  struct Drawn {
    std::string Set;
    int32_t Picture, X, Y;
    bool operator==(const Drawn&) const = default;
  };
  std::vector<Drawn> Calls;
  const TMouseInfo* Mouse = nullptr;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    Calls.push_back({std::string(set), picture, actor.ScreenX, actor.ScreenY});
    const bool hit = Mouse && std::abs(Mouse->x - actor.ScreenX) <= 16 &&
                     std::abs(Mouse->y - actor.ScreenY) <= 16;
    actor.MouseOver = hit ? 1 : 0;
    return hit;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
};

class StrategicMarchFigureTest : public StrategicWarTest {
 protected:
  StrategicMarchFigureTest() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, TVillageAttacker::kCityLook).U16(14, 1012);
    npcs.Add().U16(nf::Id, TVillageAttacker::kBaseLook).U16(14, 1013);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    drawer_.Mouse = &mouse_;
    SetRoleDrawer(&drawer_);
  }
  ~StrategicMarchFigureTest() override {
    SetRoleDrawer(nullptr);
    NpcTable = nullptr;
  }
  // One overlay as the window paints it: screen points first.
  void Overlay() {
    map_->UpdateViewRect();
    map_->MarchScreenPos();
    const TPoint at = map_->AbsolutePos();
    for (auto& city : VillageArmies().CityAttackers)
      for (TVillageAttacker& a : city)
        if (a.HasFigure()) a.UpdateScreenPos(at.X, at.Y, map_->ViewRect.Left, map_->ViewRect.Top);
    for (auto& base : VillageArmies().BaseAttackers)
      for (TVillageAttacker& a : base)
        if (a.HasFigure()) a.UpdateScreenPos(at.X, at.Y, map_->ViewRect.Left, map_->ViewRect.Top);
    drawer_.Calls.clear();
    map_->DrawWarOverlay();
  }
  TFNpc npcs_;
  MarchFigureDrawer drawer_;
};

// The own march and another city's army walk as figures in their looks,
// drawn while inside the view; a click on the own figure asks to call the
// march back, and OK sends 90/9 with its slot.
TEST_F(StrategicMarchFigureTest, MarchesAreDrawnInTheirLooksAndAClickOnTheOwnCallsItBack) {
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 8, 10, "Pine");
  City(5, kWarRival + 1, 40, 40, "Far");
  map_->CentreOnCity(1);
  map_->BeginMarch(1, 4, 2, 28, 2);
  const TMarchFigure& own = map_->MarchFigures[2];
  EXPECT_EQ(own.Look(), TVillageAttacker::kCityLook);
  EXPECT_EQ(own.Kind, 2);
  // Pine's army on the own city; Far's army stays out of the view.
  VillageArmies().StartCityArmy(4, 1, 1, 9, false);
  VillageArmies().StartCityArmy(5, 4, 1, 9, false);
  MouseAt(0, 0);
  Overlay();
  const TVillageAttacker& pine = VillageArmies().CityArmy(4, 1);
  using D = MarchFigureDrawer::Drawn;
  EXPECT_EQ(drawer_.Calls,
            (std::vector<D>{{"001", 1012, map_->MarchScreenX[2], map_->MarchScreenY[2]},
                            {"001", 1012, pine.ScreenX, pine.ScreenY}}));
  EXPECT_EQ(own.ScreenX, map_->MarchScreenX[2]);
  // A base's army wears the Hades look.
  world_.NpcBases[1].Raw[2] = 9;
  world_.NpcBases[1].Raw[3] = 10;
  VillageArmies().StartBaseArmy(1, 1);
  Overlay();
  ASSERT_EQ(drawer_.Calls.size(), 3u);
  EXPECT_EQ(drawer_.Calls[2].Picture, 1013);
  VillageArmies().BaseArmy(1, 1).Reset();

  // Clicking off every figure asks nothing.
  map_->Click();
  EXPECT_FALSE(question_.Visible);
  EXPECT_EQ(map_->ClickedSlot, 0);
  // On the own figure: slot 2 and the question.
  MouseAt(own.ScreenX + 3, own.ScreenY - 5);
  Overlay();
  EXPECT_EQ(own.MouseOver, 1);
  map_->Click();
  EXPECT_EQ(map_->ClickedSlot, 2);
  EXPECT_EQ(question_.Text, "Cancel current attack?");
  session_.ClearSent();
  question_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({90, 9, 2})}));
  EXPECT_EQ(map_->MarchActive[2], 0);
  EXPECT_EQ(map_->ClickedSlot, 0);
  // The ended march is neither drawn nor under the mouse any more.
  Overlay();
  EXPECT_EQ(own.MouseOver, 0);
  ASSERT_EQ(drawer_.Calls.size(), 1u);
  EXPECT_EQ(drawer_.Calls[0].Picture, 1012);
}

// Off the war line the click on a figure only says so.
TEST_F(StrategicMarchFigureTest, AFigureClickOffTheWarLineOnlySaysSo) {
  City(1, kWarMe, 10, 10, "Mine");
  City(4, kWarRival, 8, 10, "Pine");
  map_->CentreOnCity(1);
  map_->BeginMarch(1, 4, 1, 9, 0);
  MouseAt(0, 0);
  Overlay();
  MouseAt(map_->MarchFigures[1].ScreenX, map_->MarchFigures[1].ScreenY);
  Overlay();
  ChosenServerNumber = 1102;
  map_->Click();
  EXPECT_EQ(Shown, (std::vector<std::string>{"Go to branch 1 for Guild War"}));
  EXPECT_FALSE(question_.Visible);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
