// The program's wiring of the actors' hook slots to the windows and managers
// above them, seen through what the actor code does with the answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/attribute_links.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/human.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/role_draw.h"
#include "app/links.h"
#include "data/map_rules.h"
#include "features/events/event_manage.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_window.h"
#include "hud/system_form.h"
#include "minigames/sport_manage.h"
#include "platform/display.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

// Wires the actor hook slots before each test, then puts real windows and managers behind the
// program's global pointers and checks the answers. A slot reads its pointer when it is called, so
// the same hook answers differently once an object is set or a field changes. The fallback handed
// to links::Ask differs from the expected answer, so an unwired slot cannot pass by luck. The
// objects live on the test's stack, which is why TearDown clears the pointers; player list entries
// are released by the test that made them.
class ActorHooks : public ::testing::Test {
 protected:
  void SetUp() override { WireActorsLinks(); }
  void TearDown() override {
    TimedMsgBox = nullptr;
    LocalPlayer = nullptr;
    SystemForm = nullptr;
    BrManage = nullptr;
    CastleManage = nullptr;
    Form6 = nullptr;
    EventManage = nullptr;
    SportManage = nullptr;
    UtensilManage = nullptr;
    HumManage = nullptr;
    SetFigurePictures(nullptr);
  }
};

// Records the names of the pictures the figure code looks up.
class NamedPictures : public TFigurePictures {
 public:
  std::vector<std::string> Names;
  int32_t IndexOfName(std::string_view name) override {
    Names.emplace_back(name);
    // Reports the picture as not found, so the recorded names are the only result of a lookup.
    return -1;
  }
};

TEST_F(ActorHooks, AttributeTextsShowOnTheTimedBoxAndTheSoundFollowsTheSettings) {
  TFq_TalkMsgFormPlus box;
  TimedMsgBox = &box;
  TPlayer local(0);
  LocalPlayer = &local;
  THuman pet;
  pet.Name = "Rex";
  // The change is announced through the TimedMsgBox pointer, with the actor's name in front of the
  // text.
  pet.SetAttribute(65, 3);
  EXPECT_EQ(box.Text, "Rex Lives adds  3");
  EXPECT_EQ(box.DurationMs, 2000);

  // The level-up sound asks the settings window's effects switch.
  const auto& effectsOn = AttributeLinks().SoundEffectsOn;
  EXPECT_FALSE(links::Ask(effectsOn, true)) << "no settings window";
  TFq_SystemForm settings;
  SystemForm = &settings;
  // Switch value 1 counts as on and 2 as off, so the value cannot be read as a plain true or
  // false.
  settings.Switches[TFq_SystemForm::kEffectSwitch] = 1;
  EXPECT_TRUE(links::Ask(effectsOn, false));
  settings.Switches[TFq_SystemForm::kEffectSwitch] = 2;
  EXPECT_FALSE(links::Ask(effectsOn, true));
}

TEST_F(ActorHooks, GuildWarsAndTheDetachedChatReachTheActors) {
  TBrManage royale;
  BrManage = &royale;
  TCastleManage castle;
  CastleManage = &castle;
  // A war participant without a team, seen from a castle scene.
  TPlayer me;
  me.CharId = 1;
  me.SceneNumber = 10065;
  LocalPlayer = &me;
  PlayersArray[3] = std::make_unique<TPlayers>(3);
  PlayersArray[3]->CharId = 88;
  PlayersArray[3]->CastleWarFlag = 1;
  EXPECT_TRUE(links::Ask(FigureLinks().IsWarEnemy, false, 88u));
  EXPECT_FALSE(links::Ask(FigureLinks().IsWarEnemy, true, 1u)) << "the player's own id";
  // The battle royale: a member of another team is a foe, in its scene while it runs.
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  PlayersArray[4]->CharId = 77;
  // Team 70 is not the local player's, who has no team here; that makes 77 a foe once the event is
  // on and the scene matches.
  PlayersArray[4]->TeamLeaderId = 70;
  me.SceneNumber = kBattleRoyaleScene;
  EXPECT_FALSE(links::Ask(PlayerTypeLinks().InBattleRoyale, true));
  EXPECT_FALSE(links::Ask(MapNpcLinks().RoyaleRunning, true));
  EXPECT_FALSE(links::Ask(FigureLinks().IsFoe, true, 77u)) << "not while the event is off";
  royale.EventActive = true;
  EXPECT_TRUE(links::Ask(PlayerTypeLinks().InBattleRoyale, false));
  EXPECT_TRUE(links::Ask(FigureLinks().InBattleRoyale, false));
  EXPECT_TRUE(links::Ask(MapNpcLinks().RoyaleRunning, false));
  EXPECT_TRUE(links::Ask(FigureLinks().IsFoe, false, 77u));
  EXPECT_FALSE(links::Ask(FigureLinks().IsFoe, true, 88u)) << "a player without team";
  // Leaving the scene turns off InBattleRoyale but not RoyaleRunning: the first depends on event
  // and scene, the second on the event alone.
  me.SceneNumber = 10065;
  EXPECT_FALSE(links::Ask(PlayerTypeLinks().InBattleRoyale, true)) << "outside its scene";
  EXPECT_TRUE(links::Ask(MapNpcLinks().RoyaleRunning, false));
  PlayersArray[4].reset();
  PlayersArray[3].reset();

  TForm6 chat;
  Form6 = &chat;
  EXPECT_FALSE(links::Ask(PlayerTypeLinks().DetachedChatShown, true));
  chat.Visible = true;
  EXPECT_TRUE(links::Ask(PlayerTypeLinks().DetachedChatShown, false));
  int32_t w = 0, h = 0;
  // A chat window without a second drawing surface gives false; with one, w and h receive its 640
  // by 480.
  EXPECT_FALSE(links::Ask(RoleDrawLinks().SecondWindowSize, true, w, h));
  platform::NullDisplay second(640, 480);
  chat.DXDraw2 = &second;
  EXPECT_TRUE(links::Ask(RoleDrawLinks().SecondWindowSize, false, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

TEST_F(ActorHooks, TheEventManagersTalkNpcShowsTheTalkSign) {
  NamedPictures pictures;
  SetFigurePictures(&pictures);
  // Built as number 3 above the base, so it matches TalkingNpc 3 and stops matching at 4, when no
  // further name is looked up.
  TMapNpc npc(kMapNpcBase + 3);
  npc.DrawSign();
  EXPECT_TRUE(pictures.Names.empty()) << "no sign and no event manager";

  TEventManage events;
  EventManage = &events;
  events.TalkingNpc = 3;
  npc.DrawSign();
  EXPECT_EQ(pictures.Names, std::vector<std::string>{"NpcSign_Talk"});
  events.TalkingNpc = 4;
  npc.DrawSign();
  EXPECT_EQ(pictures.Names.size(), 1u);
}

TEST_F(ActorHooks, TheActorSetTheMiniGameAndTheHouseReachTheLayers) {
  THumManage actors;
  HumManage = &actors;
  RoleDrawLinks().SetHoverTarget(1503);
  EXPECT_EQ(actors.HoverTarget.Id, 1503);
  EXPECT_EQ(actors.HoverTarget.Kind, 3) << "a map NPC";
  actors.SceneReady = 0;
  EXPECT_FALSE(links::Ask(HeadTextLinks().SceneReady, true));
  actors.SceneReady = 1;
  EXPECT_TRUE(links::Ask(HeadTextLinks().SceneReady, false));

  TSportManage sport;
  SportManage = &sport;
  sport.GameType = 4;
  EXPECT_EQ(links::Ask(RoleDrawLinks().MiniGameNumber, uint8_t(0)), 4);

  TUtensilManage house;
  UtensilManage = &house;
  // The lookup goes by FurnitureNo and not by place in the array: number 12 sits at index 5.
  house.Objects[5].FurnitureNo = 12;
  house.Objects[5].ItemId = 39487;
  EXPECT_EQ(links::Ask(RoleDrawLinks().FurnitureItem, 0, uint16_t(12)), 39487);
  // The fallback is -1, so the 0 is the hook's own answer for a number the house lacks.
  EXPECT_EQ(links::Ask(RoleDrawLinks().FurnitureItem, -1, uint16_t(13)), 0);
}

}  // namespace
