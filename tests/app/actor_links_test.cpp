// The program's wiring of the actors' view of the world: the local player,
// the scene map, the main window and the game control as the actor and
// player code read them; the guilds, server tags, house and actor set that
// the head texts, figures and map NPCs reach.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "data/map_rules.h"
#include "data/server_ini.h"
#include "features/events/event_manage.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/housing/utensil_manage.h"
#include "graphics/ensign.h"
#include "minigames/sport_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/walk_requests.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_click.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

// Wires the program's hook tables, points the global pointers at objects on the stack and checks
// what the actor and walking code reads through them, with the objects present and without.
// Answers follow the objects live, and a missing object gives an empty answer such as null, 0,
// false or no value. Globals outlive a test and there is no fixture to tidy up, so each test
// clears the pointers it set before its objects are destroyed.
TEST(ActorLinks, TheContextReadsTheProgramsObjects) {
  WireActorsLinks();
  TPlayer player;
  player.SceneNumber = 10072;
  player.AccountNumber = 4321;
  player.WorkingPetId = 55;
  player.BattleState = 3;
  player.SkillGrades[7] = 2;
  TMap map;
  map.ViewX = 40;
  map.ViewY = 60;
  map.ScreenOffsetX = 7;
  map.ScreenOffsetY = 3;
  map.MapNumber = 10072;
  map.SetCell(2, 1, 0x14);
  TForm1 form;
  form.HoldWalkActive = 1;
  TFCtrl ctrl;
  ctrl.ViewMode = 3;
  ctrl.DispatchPause = 1;
  LocalPlayer = &player;
  SceneMap = &map;
  Form1 = &form;
  FCtrl = &ctrl;

  EXPECT_EQ(LocalActor(), &player);
  ASSERT_NE(LocalSkills(), nullptr);
  EXPECT_EQ(LocalSkills()->SkillGrades[7], 2);
  const TLocalRecord record = LocalRecord();
  EXPECT_EQ(record.MapNo, 10072);
  EXPECT_EQ(LocalMapNumber(), 10072);
  // The map number has its own quick answer: it follows every map change as
  // the record does.
  player.SceneNumber = 58002;
  EXPECT_EQ(LocalMapNumber(), 58002);
  EXPECT_EQ(LocalRecord().MapNo, 58002);
  player.SceneNumber = 10072;
  // The record was taken by value earlier, so the scene changes above do not reach it.
  EXPECT_EQ(record.AccountNumber, 4321u);
  EXPECT_EQ(record.WorkingPetId, 55u);
  EXPECT_EQ(LocalBattleState(), 3);

  const TViewFrame view = CurrentViewFrame();
  EXPECT_TRUE(view.HasMap);
  EXPECT_EQ(view.ViewX, 40);
  EXPECT_EQ(view.NpcOffsetY, 3);
  EXPECT_EQ(view.MapNumber, 10072);
  EXPECT_EQ(SceneCellAt(7 + 21, 3 + 1), 0x14) << "cell (2, 1) past the offset";
  SceneCells().SetCell(5, 6, 9);
  EXPECT_EQ(map.Cell(5, 6), 9) << "the view writes into the map";
  // Has to follow the check for ViewX 40, since it moves the map's view. Centring on (10, 10)
  // would put the left edge below 0, so it is held at 0.
  CenterSceneView(10, 10);
  EXPECT_EQ(CurrentViewFrame().ViewX, 0) << "centred on a point near the corner";

  EXPECT_TRUE(HoldWalkActive());
  EXPECT_TRUE(ViewModeActive());
  EXPECT_TRUE(DispatchPaused());
  EXPECT_FALSE(BattleStarting());
  EXPECT_FALSE(GameConnectionUp());

  // From here the same questions are asked without the objects, and each must give an empty answer
  // rather than follow a null pointer.
  LocalPlayer = nullptr;
  SceneMap = nullptr;
  Form1 = nullptr;
  FCtrl = nullptr;
  EXPECT_EQ(LocalActor(), nullptr);
  EXPECT_EQ(LocalMapNumber(), 0);
  EXPECT_FALSE(CurrentViewFrame().HasMap);
  EXPECT_EQ(SceneCellAt(28, 4), 0);
  EXPECT_FALSE(HoldWalkActive() || ViewModeActive() || DispatchPaused());
}

TEST(ActorLinks, HeadTextsReadTheGuildsAndTheServerTags) {
  WireActorsLinks();
  const THeadTextLinks& head = HeadTextLinks();
  // Two steps lead to a tag: home server 12 belongs to group 5, and group 5 carries the text.
  GlobalServerTags().GroupOfHomeServer[12] = 5;
  GlobalServerTags().ServerTags[5] = "Tag";
  EXPECT_EQ(ServerTagOf(12), "Tag");
  EXPECT_EQ(ServerTagOf(kHomeServerCount), "") << "a home server past the table";
  GlobalServerTags() = ServerTagTables{};

  TBrManage royale;
  royale.EventActive = true;
  BrManage = &royale;
  TPlayer me;
  me.CharId = 1;
  me.SceneNumber = kBattleRoyaleScene;
  LocalPlayer = &me;
  PlayersArray[5] = std::make_unique<TPlayers>(5);
  PlayersArray[5]->CharId = 5000;
  PlayersArray[5]->TeamLeaderId = 4000;
  EXPECT_TRUE(head.IsGuildFoe(5000));
  // Nobody in the player list has id 5001, so there is no team to judge by and the answer is no.
  EXPECT_FALSE(head.IsGuildFoe(5001));
  BrManage = nullptr;
  EXPECT_FALSE(head.IsGuildFoe(5000));
  PlayersArray[5].reset();
  LocalPlayer = nullptr;

  // Emblem records: one of all 0xFF bytes has no picture.
  TWk_OrganManage organ;
  TOrgEnsignRec green, blank;
  green.Picture.fill(0x44);
  // Equal versions leave the picture bytes as the difference between the two records.
  green.Version = blank.Version = 1;
  organ.EnsignList = {green, blank};
  EXPECT_EQ(head.Ensign(0), nullptr) << "no guild store";
  OrganManage = &organ;
  ASSERT_NE(head.Ensign(0), nullptr);
  EXPECT_EQ((*head.Ensign(0))[0], 0x44);
  // Index 1 is the blank record, 2 is just past the end of the list, and -1 and 1,000,000 lie
  // outside it too; all give null instead of reading beyond the list.
  for (const int32_t index : {1, 2, -1, 1'000'000})
    EXPECT_EQ(head.Ensign(index), nullptr) << index;
  OrganManage = nullptr;

  TSportManage sport;
  SportManage = &sport;
  EXPECT_FALSE(head.MiniGameRunning());
  sport.GameType = 3;
  EXPECT_TRUE(head.MiniGameRunning());
  SportManage = nullptr;
  // The reference head points at this table, so it is emptied last, after the final use.
  HeadTextLinks() = THeadTextLinks{};
}

TEST(ActorLinks, FiguresFindTheHousesFurnitureByNumber) {
  WireActorsLinks();
  const auto& furniture = FigureLinks().Furniture;
  EXPECT_FALSE(furniture(12).has_value()) << "outside a house";
  TUtensilManage house;
  // Stored at index 3 under number 12, so a lookup by index would miss it.
  TGdUtensil& piece = house.Objects[3];
  piece.FurnitureNo = 12;
  piece.ItemId = 39025;
  piece.PictureIndex = 63;
  piece.MapX = 400;
  piece.MapY = 300;
  piece.Width = 40;
  piece.Height = 20;
  piece.Hovered = true;
  UtensilManage = &house;
  const std::optional<TFurnitureView> seen = furniture(12);
  // Stops the test if the piece was not found, since reading through an empty optional is
  // undefined.
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(std::tuple(seen->ItemId, seen->Picture, seen->X, seen->Y, seen->Width, seen->Height,
                       seen->Hover),
            std::tuple(39025, 63, 400, 300, 40, 20, true));
  EXPECT_FALSE(furniture(13).has_value());
  UtensilManage = nullptr;
  FigureLinks() = TFigureLinks{};
}

TEST(ActorLinks, AClickedItemNpcBecomesTheSelectedTargetAndIsClicked) {
  WireActorsLinks();
  int talks = 0;
  // This hook and the count hook below hold references to locals of this test, so both must be
  // reset before it returns.
  ActorClickLinks().EventClickNpc = [&] { ++talks; };
  int32_t count = 5;
  ActorSetLinks().EventNpcCount = [&] { return count; };
  const TMapNpcLinks& npcs = MapNpcLinks();
  EXPECT_EQ(npcs.LoopCount(), 5);
  count = -3;
  EXPECT_EQ(npcs.LoopCount(), 0) << "a negative count is none";
  count = 1'000'000;
  EXPECT_EQ(npcs.LoopCount(), int32_t(kMaxMapNpcs)) << "stops at the table's end";

  TPlayer player;
  LocalPlayer = &player;
  TMapNpc npc(1503);
  // Without the actor set there is no selection to act by.
  npcs.ClickItemNpc(npc, 3);
  EXPECT_EQ(talks, 0);
  {
    // Constructing the set is enough to register it, as nothing here assigns the global pointer.
    // The inner block ends its life before the clean-up.
    THumManage actors;
    npcs.ClickItemNpc(npc, 3);
    EXPECT_EQ(talks, 1) << "the NPC stands at the player";
    EXPECT_EQ(npc.Clicked, 1);
    // Kind 3 marks a map NPC, id 1503 is the NPC's own, and index 3 matches the number handed to
    // ClickItemNpc.
    const TTargetRecord& t = actors.SelectedTarget;
    EXPECT_EQ(std::tuple(t.Active, t.Id, t.Kind, t.Index), std::tuple(1, 1503, 3, 3));
  }
  LocalPlayer = nullptr;
  ResetActorClickLinks();
  ResetActorSetLinks();
  MapNpcLinks() = TMapNpcLinks{};
}

TEST(PlayerLinks, WalkingReadsTheRunningEventAndTheActorSwitches) {
  WirePlayerLinks();
  const TWalkLinks& walk = WalkLinks();
  EXPECT_FALSE(walk.EventRunning() || walk.CityActorsHidden() || walk.CastleActorsHidden());
  TEventManage events;
  EventManage = &events;
  EXPECT_FALSE(walk.EventRunning());
  events.Running = 1;
  EXPECT_TRUE(walk.EventRunning());
  EventManage = nullptr;

  {
    THumManage actors;
    EXPECT_FALSE(walk.CityActorsHidden() || walk.CastleActorsHidden()) << "switches on";
    // Each switch hides its own group: with the city switch off the castle actors still show.
    actors.ShowCityActors = 0;
    EXPECT_TRUE(walk.CityActorsHidden());
    EXPECT_FALSE(walk.CastleActorsHidden());
    actors.ShowCastleActors = 0;
    EXPECT_TRUE(walk.CastleActorsHidden());
  }
  // The set was destroyed with both switches off, so false shows that the walking code no longer
  // reads it.
  EXPECT_FALSE(walk.CityActorsHidden()) << "no actor set";
  WalkLinks() = TWalkLinks{};
}

}  // namespace
