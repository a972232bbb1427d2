// The drop of a dragged piece: a release on its press point is a click that
// runs the click dispatch, a new cell or turn moves it (62/3), a drop on a
// recycling machine asks and recycles it (62/6); and the dispatch rows,
// read as windows, texts and the requests leaving the composer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "features/crafting/make_thing_form.h"
#include "features/housing/egg_machine_forms.h"
#include "features/housing/maid_manager.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_object_click.h"
#include "features/mall/piggy_form.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/manager/window_facade.h"
#include "platform/display_globals.h"
#include "player/furniture_use.h"
#include "player/player_frame.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"
#include "world/actor_set.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

class ObjectClickTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterFurnitureClickRequests(c); }});
    gui::ResetWindowFacades();
    // Floor 1 of this house is the small room (kind 7: x 27..38, y 23..34).
    player_.HomeLayout->FloorKinds[1] = 7;
    player_.HomeLayout->SetFloorRect(1, FloorAreaRect(7));
    player_.HomeLayout->SetItemTable(items_.get());
    player_.PosX = 400;
    player_.PosY = 300;
    device_.MouseX = 410;
    device_.MouseY = 290;
  }
  void TearDown() override {
    PillarManage = nullptr;
    gui::ResetWindowFacades();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Piece number n in slot n, each on a cell of its own.
  TGdUtensil& Put(uint16_t n, uint16_t item, uint8_t rotation = 0, uint16_t standsOn = 0) {
    return Place(n, n, item, 400, 300, rotation, standsOn, CellX(n), CellY(n));
  }
  static int32_t CellX(uint16_t n) { return 27 + 2 * (n % 6); }
  static int32_t CellY(uint16_t n) { return 23 + 2 * ((n / 6) % 6); }
  // Piece n pressed at the mouse point and dragged.
  TGdUtensil& Pressed(uint16_t n, uint16_t item, uint8_t rotation = 0) {
    TGdUtensil& o = Put(n, item, rotation);
    o.PressPoint = TPoint{device_.MouseX, device_.MouseY};
    drag_.Source = &o;
    drag_.TargetCell = {0, 0, 0};
    drag_.WallSide = rotation;
    return o;
  }
  void Release(TFq_GrBasic* target = nullptr) { manage_.ObjectClick(drag_, target); }
  Bodies Sent() const { return net_->Sent(); }

  std::optional<nettest::NetSession> net_;
};

TEST_F(ObjectClickTest, AReleaseOnThePressPointClicksAnyOtherMoves) {
  Pressed(5, 39099);  // the fish tank asks for its window (62/56)
  Release();
  EXPECT_EQ(Sent(), (Bodies{B({62, 56})}));
  EXPECT_EQ(manage_.CurrentObject, 5);
  EXPECT_EQ(drag_.Source, nullptr) << "the drag forgets its piece";

  // One pixel off on the same cell: nothing at all.
  net_->ClearSent();
  Pressed(5, 39099);
  device_.MouseX += 1;
  Release();
  EXPECT_TRUE(Sent().empty());
  device_.MouseX -= 1;

  // Out of reach.
  player_.PosX = 571;
  Release();
  EXPECT_EQ(shown_, (Shown{{"Too far away", 1500}}));
  EXPECT_TRUE(Sent().empty());

  // A new cell is a move, whatever the mouse: 62/3 with the cell and turn.
  Pressed(6, kTable);
  drag_.TargetCell = {31, 30, 1};
  device_.MouseX += 5;
  Release();
  EXPECT_EQ(Sent(), (Bodies{B({62, 3, 6, 0, 31, 0, 0, 0, 30, 0, 0, 0, 1, 0, 0, 0, 0})}));
}

TEST_F(ObjectClickTest, AWallPieceTurnedToTheOtherWallIsAMove) {
  TPillarManage pillars;
  PillarManage = &pillars;
  Pressed(36, kPoster, 0);  // in the room's corner, on both walls
  drag_.WallSide = 1;
  drag_.HoverTile = {4, 9};
  pillars.Piece(1, 4, 9)->Hovered = true;  // the wall it passed over
  Release();
  // Its own cell from the record; only the rotation changed.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], B({62, 3, 36, 0, 27, 0, 0, 0, 23, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_FALSE(pillars.Piece(1, 4, 9)->Hovered) << "the walls it passed lose their marks";
  EXPECT_EQ(drag_.HoverTile, (std::array<int32_t, 2>{0, 0}));
  // A floor piece keeps its record's rotation: the same release is a click.
  net_->ClearSent();
  Pressed(8, 39099, 0);
  drag_.WallSide = 1;
  Release();
  EXPECT_EQ(Sent(), (Bodies{B({62, 56})}));
}

TEST_F(ObjectClickTest, MovesAreRefusedWhenStackedOnDisplayOrOffTheFloor) {
  Pressed(6, kTable);
  // The wardrobe stands a level above the table, on its cells.
  TGY_FurnitureMng& home = *player_.HomeLayout;
  Place(9, 9, kWardrobe, 400, 300, 0, 6, CellX(6), CellY(6));
  home.Records[9].Z = 2;
  ASSERT_TRUE(home.MarkFootprint(home.Records[6], 6, 1));
  ASSERT_TRUE(home.MarkFootprint(home.Records[9], 9, 1));  // stands on the table
  drag_.TargetCell = {31, 30, 1};
  Release();
  EXPECT_EQ(shown_, (Shown{{"Remove stacked items ", 2000}}));
  shown_.clear();
  Pressed(10, 39001);
  drag_.TargetCell = {33, 30, 1};
  UtensilGoods().ExhibitItem.ItemId = 48017;
  Release();
  UtensilGoods().ExhibitItem.ItemId = 0;
  EXPECT_EQ(shown_, (Shown{{"Can't move, items on display", 2000}}));
  // Off the small room: silent.
  Pressed(11, kClock);
  drag_.TargetCell = {40, 30, 1};
  Release();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ObjectClickTest, TheGuardsComeFirst) {
  Pressed(5, 39099);
  // The movement lock comes before every refusal, silently.
  player_.WalkBlocked = 1;
  player_.Bathing = 1;
  Release();
  player_.WalkBlocked = 0;
  Release();
  player_.Bathing = 0;
  player_.CraftQueueRunning = 1;
  player_.CraftJob = 2;
  Release();
  player_.CraftQueueStart = 1;  // the computer is about to start its next job
  Release();
  EXPECT_EQ(shown_, (Shown{{"Can't do in bath", 1000}, {"Can't do while using PC", 1000}}));
  EXPECT_EQ(Sent(), (Bodies{B({62, 56})}));
  // A drag that holds no piece ends silently.
  drag_.Source = nullptr;
  Release();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ObjectClickTest, AMaidTalksOutsideATeamAndThePiecesWaitForHer) {
  THv_TalkMsgFormPlus_2 box;
  TKz_MaidManager maid;
  ChoiceMsgBox2 = &box;
  MaidManager = &maid;
  player_.TeamLeaderId = 5;
  Pressed(4, 39096);
  Release();
  EXPECT_FALSE(maid.Busy()) << "a team member gets no talk";
  player_.TeamLeaderId = 0;
  Pressed(4, 39096);
  Release();
  EXPECT_TRUE(maid.Busy());
  EXPECT_EQ(maid.MaidNo, 4);
  Pressed(5, 39099);
  Release();
  EXPECT_TRUE(Sent().empty()) << "the fish tank waits for the talk";
  maid.Reset();
  Pressed(5, 39099);
  Release();
  EXPECT_EQ(Sent(), (Bodies{B({62, 56})}));
  MaidManager = nullptr;
  ChoiceMsgBox2 = nullptr;
}

TEST_F(ObjectClickTest, ADropOnARecyclerAsksThenSends626) {
  TGdUtensil& machine = Put(20, 38055);
  Pressed(6, kTable);
  Release(&machine);
  ASSERT_EQ(question_.Asked.size(), 1u);
  EXPECT_EQ(question_.Asked[0], "Item will be #R#Bdestoryed/#R/#B. Are you sure?");
  EXPECT_TRUE(Sent().empty());
  question_.OkClick();
  EXPECT_EQ(Sent(), (Bodies{B({62, 6, 6, 0, 20, 0})}));

  // The refusals.
  net_->ClearSent();
  Pressed(7, 38001);
  Release(&machine);
  player_.CraftJob = 1;
  Pressed(8, kTable);
  Release(&machine);
  player_.CraftJob = 0;
  EXPECT_EQ(shown_, (Shown{{"Piece38001not allowed", 1500}, {"Crafting, can't recycle", 1500}}));
  // A drop on a piece that recycles nothing goes on as a click.
  TGdUtensil& tank = Put(21, 39099);
  Pressed(5, kClock);
  Pressed(22, 39099);
  Release(&tank);
  EXPECT_EQ(Sent(), (Bodies{B({62, 56})}));
  EXPECT_EQ(question_.Asked.size(), 1u);
}

TEST_F(ObjectClickTest, TheDoorPlateAsksToForbidOrAllowVisits) {
  Pressed(4, 39052);
  Release();
  ASSERT_EQ(question_.Asked.size(), 1u);
  EXPECT_EQ(question_.Asked[0], "House is #Ropen to visit/#R. Want to #Rforbid it/#R?");
  question_.OkClick();
  player_.HouseAccess = 1;
  Pressed(4, 39052);
  Release();
  EXPECT_EQ(question_.Asked[1], "House is #Rforbidden to visit/#R. Want to #Rallow it/#R?");
  question_.OkClick();
  EXPECT_EQ(Sent(), (Bodies{B({65, 4, 4, 0}), B({65, 3, 4, 0})}));
  // An object index past the 130 slots names no piece: nothing goes out.
  net_->ClearSent();
  manage_.CurrentObject = 131;
  manage_.SendGarageIn();
  manage_.SendGarageOut();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ObjectClickTest, DispatchRowsByPieceAndHouse) {
  struct Case {
    const char* Name;
    uint16_t Item;
    bool Own;
    uint32_t Leader;
    int32_t EggPrice;
    uint8_t FreeSlots;  // 0 a full inventory
    Bodies Sent;
    Shown Texts;
    const char* Facade;  // the window shown, or nullptr
  };
  // The prize machine's two windows are the program's own.
  TZi_SellEggMachineForm sell;
  TZi_BuyEggMachineForm buy;
  SellEggMachineForm = &sell;
  BuyEggMachineForm = &buy;
  const Case cases[] = {
      {"prize machine, owner", 39057, true, 0, 0, 1, {}, {}, "TZi_SellEggMachineForm"},
      {"prize machine, led visitor", 39057, false, 99, 10, 1, {}, {}, nullptr},
      {"prize machine off", 39057, false, 0, 0, 1, {}, {{"Egg machine is off", 2000}}, nullptr},
      {"prize machine on", 39057, false, 0, 10, 1, {}, {}, "TZi_BuyEggMachineForm"},
      {"console without a TV", 39071, true, 0, 0, 1, {}, {{"No TV around", 1000}}, nullptr},
      {"cloud piece, full bag",
       39229,
       true,
       0,
       0,
       0,
       {},
       {{"No space1 slot, unavailable", 1000}},
       nullptr},
      {"cloud piece", 39229, true, 0, 0, 1, {B({62, 62, 3, 0})}, {}, nullptr},
      {"cloud piece, visitor", 39229, false, 0, 0, 1, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    gui::ResetWindowFacades();
    net_->ClearSent();
    shown_.clear();
    manage_.OwnerId = c.Own ? 77 : 78;
    player_.TeamLeaderId = c.Leader;
    for (int32_t s = 1; s <= 50; ++s)
      player_.Inventory[size_t(s)].ItemId = c.FreeSlots == 0 ? 1 : 0;
    TGdUtensil& o = Pressed(3, c.Item);
    o.EggPrice = c.EggPrice;
    o.EggCount = 2;
    Release();
    EXPECT_EQ(Sent(), c.Sent);
    EXPECT_EQ(shown_, c.Texts);
    if (c.Facade) {
      const TZi_EggMachineForm* shown = std::string(c.Facade) == "TZi_SellEggMachineForm"
                                            ? static_cast<TZi_EggMachineForm*>(&sell)
                                            : &buy;
      EXPECT_TRUE(shown->Visible);
      EXPECT_EQ(shown->FurnitureNo, 3);
    }
    sell.Hide();
    buy.Hide();
  }
  SellEggMachineForm = nullptr;
  BuyEggMachineForm = nullptr;
}

// The bath (39177) in the own house: its refusals in order, a rider gets
// off the pet first, and the bath is asked for by its number (23/55).
TEST_F(ObjectClickTest, TheBathRefusesThenTakesThePlayerOffHisPet) {
  net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& c) {
    RegisterFurnitureClickRequests(c);
    RegisterFurnitureMessages(h, c);
  }});
  std::vector<std::array<int, 3>> petStates;
  PlayerFrameLinks().SetPetState = [&](uint8_t slot, uint8_t order, uint8_t state) {
    petStates.push_back({slot, order, state});
  };
  const struct {
    const char* Name;
    uint8_t Stall, Vehicle, Craft, Queue, Transformed, Riding;
    const char* Text;  // nullptr: 23/55 goes out
    int32_t Ms;
  } cases[] = {
      {"a stall open", 1, 0, 0, 0, 0, 0, "Can't shower now", 2000},
      {"on a vehicle", 0, 2, 0, 0, 0, 0, "Can't bath using vehicle", 1500},
      {"crafting", 0, 0, 1, 0, 0, 0, "Crafting, can't bath!", 1500},
      {"crafting at the PC", 0, 0, 1, 1, 0, 0, "Can't do while using PC", 1000},
      {"transformed", 0, 0, 0, 0, 1, 0, "Can't use", 1500},
      {"riding", 0, 0, 0, 0, 0, 1, nullptr, 0},
      {"on foot", 0, 0, 0, 0, 0, 0, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    net_->ClearSent();
    shown_.clear();
    petStates.clear();
    player_.ItemStallOpen = c.Stall;
    player_.VehicleState = c.Vehicle;
    player_.CraftJob = c.Craft;
    player_.CraftQueueRunning = c.Queue;
    player_.TransformState = c.Transformed;
    player_.RidingPet = c.Riding;
    player_.RidePetSlot = c.Riding ? 4 : 0;
    Pressed(7, 39177);
    Release();
    if (c.Text) {
      EXPECT_EQ(shown_, (Shown{{c.Text, c.Ms}}));
      EXPECT_TRUE(Sent().empty());
      continue;
    }
    EXPECT_TRUE(shown_.empty());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].substr(0, 2), B({23, 55}));
    EXPECT_EQ(Sent()[0].substr(Sent()[0].size() - 2), B({7, 0})) << "the bath's number";
    EXPECT_EQ(manage_.ClickState, c.Riding ? 4 : 0);
    EXPECT_EQ(petStates.size(), c.Riding ? 1u : 0u);
    if (c.Riding) {
      EXPECT_EQ(petStates[0], (std::array<int, 3>{4, 0, 0})) << "off the pet";
    }
  }
  PlayerFrameLinks().SetPetState = nullptr;
}

// The piano: another player at the keys ends the click there, before the
// seat and the rest of the chain (the crafting tree); a rider takes no seat
// and the chain goes on.
TEST_F(ObjectClickTest, APianoSomeoneElsePlaysEndsTheClick) {
  TGy_MakeThingForm tree;
  MakeThingForm = &tree;
  THumManage actors;  // the actor set in view while it lives
  actors.HighestSlot = 4;
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  const struct {
    const char* Name;
    uint16_t OtherUses;
    uint8_t Riding;
    bool Tree;
  } cases[] = {
      {"nobody plays", 0, 0, true},
      {"another player plays", 3, 0, false},
      {"another plays, a rider clicks", 3, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    net_->ClearSent();
    tree.Hide();
    player_.FurnitureInUse = 0;
    player_.OnHorse = c.Riding;
    PlayersArray[4]->FurnitureInUse = c.OtherUses;
    Pressed(3, 39110);
    Release();
    EXPECT_EQ(tree.Visible, c.Tree);
    EXPECT_EQ(player_.FurnitureInUse, c.Tree && !c.Riding ? 3 : 0) << "the seat asked for";
    EXPECT_TRUE(Sent().empty()) << "the test's piano stands nowhere the figure sees";
  }
  player_.OnHorse = 0;
  PlayersArray[4].reset();
  MakeThingForm = nullptr;
}

TEST_F(ObjectClickTest, TheConsolePlaysOnTheNearestTv) {
  Put(9, 39051);  // the TV two cells off
  Pressed(3, 39071);
  Release();
  EXPECT_EQ(Sent(), (Bodies{B({23, 80, 3, 0x8B, 0x98, 9})}));
  // The second console asks for the game; the choice sends 62/54.
  net_->ClearSent();
  Pressed(3, 39094);
  Release();
  struct Pick {
    int32_t Choice;
    int Type;  // 0 nothing sent
  };
  for (const Pick& c : {Pick{0, 9}, Pick{6, 19}, Pick{7, 37}, Pick{8, 0}, Pick{-1, 0}}) {
    SCOPED_TRACE(c.Choice);
    net_->ClearSent();
    manage_.ChooseGame(c.Choice);
    EXPECT_EQ(manage_.GameChoice, c.Type);
    EXPECT_EQ(Sent(), c.Type == 0 ? Bodies{} : Bodies{B({62, 54, 3, 0x8B, 0x98, 9, c.Type})});
  }
  net_->ClearSent();
  manage_.CurrentObject = 131;
  manage_.ChooseGame(0);
  EXPECT_TRUE(Sent().empty()) << "no piece in slot 131";
}

TEST_F(ObjectClickTest, TheTelescopeIsRefusedInTheLowMemoryMode) {
  const uint8_t saved = MemoryMode;
  MemoryMode = 2;
  Pressed(3, 39072);
  Release();
  MemoryMode = saved;
  EXPECT_EQ(shown_, (Shown{{"Can't display. Hanged", 1000}}));
}

TEST_F(ObjectClickTest, TheBanksOpenTheBankWindowForTheirObject) {
  TPiggyForm window;
  PiggyForm = &window;
  const struct {
    int32_t Slot;
    uint16_t Item;
    uint8_t Kind;  // 0 stays closed
  } cases[] = {{3, kPiggyBankItem, 1}, {130, kTigerBankItem, 2}, {5, 39001, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Slot);
    window.Hide();
    window.BankKind = 0;
    window.FurnitureIndex = 0;
    // The bank is named by its furniture number, which the server knows,
    // not by the client's object slot.
    const uint16_t number = uint16_t(c.Slot % 100 + 7);
    TGdUtensil& o = Place(c.Slot, number, c.Item, 400, 300);
    o.PressPoint = TPoint{device_.MouseX, device_.MouseY};
    drag_.Source = &o;
    drag_.TargetCell = {0, 0, 0};
    Release();
    EXPECT_EQ(manage_.CurrentObject, c.Slot);
    EXPECT_EQ(window.Visible, c.Kind != 0);
    EXPECT_EQ(window.BankKind, c.Kind);
    EXPECT_EQ(window.FurnitureIndex, c.Kind != 0 ? number : 0);
  }
  PiggyForm = nullptr;
}

}  // namespace
}  // namespace housepiece
