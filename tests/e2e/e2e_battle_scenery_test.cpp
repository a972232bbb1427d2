// The client as the program builds it, headless, against the scripted
// server, fighting among buildings (fixtures/battle_scenery_demo.h): Ann,
// her pet Lulu, the elder and Ben on the walled sample scene, where the
// server places a gate of Ann's side, a wall run, a fence and a tower
// (golden: the joined wall pictures, the fence, the gate and the tower).
// Ann is led onto the gate, which opens; in the next round the pointer with
// the strike chosen shows its reach and the cell it would hit, and the move
// pick shows the planned path to the hovered cell (golden). The server
// damages the tower (the pointer on it shows its shortened durability bar),
// then Ann's strike fells it: its blast plays once, and
// the list that follows takes its cells out of the battle area. Then the
// weather falls. The demo server plays the same
// rules (--demo-battle-scenery).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/light.h"
#include "app/demo_server_start.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/fight_marks.h"
#include "battle/ui/battle_main_form.h"
#include "fixtures/battle_scenery_demo.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/widgets/fixed_button.h"
#include "net/queues.h"
#include "platform/settings.h"
#include "player/player.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"
#include "world/scene_element.h"

namespace {

using Scene = fixtures::BattleSceneryScene;
using Turn = fixtures::BattleTurnScene;

// Move and Atk on the command bar.
constexpr int32_t kMoveButton = 6;
constexpr int32_t kAttackButton = 1;

// The tower's blast has played to its last frame.
bool BlastPlayedOut() {
  const TExplodeLight& blast = FightField()->ElementLight(Scene::kTowerSlot);
  return blast.CurrentFrame == blast.FrameCount;
}

// The picture a scene element shows, and the one of a template.
std::string PictureOf(const TSceElement& e) {
  rSceCheckInfo info;
  GetSceCheckInfo(e, info);
  return info.PicName;
}

std::string TemplatePicture(int32_t number) {
  const int32_t index = SwmData ? SwmData->IndexOfNumber(number) : 0;
  return index == 0 ? std::string("none") : PictureOf(SwmData->Template(index));
}

const TFieldElement* Building(uint8_t slot) {
  return FightField() ? FightField()->Elements[slot].get() : nullptr;
}

// The cells of the walled scene are battle cells: the special entry's
// scene was laid out, not the ground's own.
::testing::AssertionResult WalledSceneLaidOut() {
  const TFightField* field = FightField();
  if (!field) return ::testing::AssertionFailure() << "no field";
  for (uint8_t x = Scene::kMinX; x <= Scene::kMaxX; ++x)
    for (uint8_t y = Scene::kMinY; y <= Scene::kMaxY; ++y) {
      const TFightCell* c = field->CellAt(x, y);
      if (!c || c->Kind != 1)
        return ::testing::AssertionFailure()
               << "cell (" << int(x) << ", " << int(y) << ") kind " << (c ? int(c->Kind) : -1);
    }
  return ::testing::AssertionSuccess();
}

// Pixels that differ between two frames within a box around a point.
int32_t ChangedAround(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                      e2e::ScreenPoint at, int32_t half) {
  int32_t n = 0;
  for (int32_t y = std::max(0, at.Y - half); y < std::min(600, at.Y + half); ++y)
    for (int32_t x = std::max(0, at.X - half); x < std::min(800, at.X + half); ++x)
      n += a[size_t(y * 800 + x)] != b[size_t(y * 800 + x)];
  return n;
}

// The width of the durability bar's fill over a building whose cell lies at
// the point: the fill's red rows above the picture, 4 pixels high.
int32_t BarFillOver(const std::vector<uint16_t>& frame, e2e::ScreenPoint cell) {
  constexpr uint16_t kFill = (220 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3);
  int32_t n = 0;
  for (int32_t y = std::max(0, cell.Y - 120); y < std::min(600, cell.Y - 20); ++y)
    for (int32_t x = std::max(0, cell.X - 40); x < std::min(800, cell.X + 40); ++x)
      n += frame[size_t(y * 800 + x)] == kFill;
  return n / 4;
}

// Ann's first move as the move pick sends it (a gate is never a move's
// end: the server leads her onto it).
std::string MoveToGateRequest() {
  return fixtures::BodyWriter(50, 3)
      .u8(Scene::kOwnCell.X)
      .u8(Scene::kOwnCell.Y)
      .u8(Scene::kPickCell.X)
      .u8(Scene::kPickCell.Y)
      .take();
}

class E2eBattleScenery : public e2e::ScriptedBattleFixture {
 protected:
  std::vector<std::string> Opening() const {
    std::vector<std::string> bodies = fixtures::BattleSceneryOpeningBodies(world_);
    bodies.insert(bodies.begin() + 2, std::string(1, char(201)));  // the keep-alive's answer
    return bodies;
  }
  // The pointer on an empty cell beside Ann, then a click there: the move
  // pick opens.
  bool OpenMovePick() {
    const TFightHum* own = e2e::FighterById(LocalPlayer->Id);
    if (!own) return false;
    const e2e::BattleCell beside{own->FCellX, uint8_t(own->FCellY - 1)};
    if (FightField()->FighterAt(beside.X, beside.Y) != 0) return false;
    const e2e::ScreenPoint p = e2e::CellOnScreen(beside);
    return Script(e2e::MoveLine(2, p) + e2e::ClickLine(4, p), 4) && FightManage &&
           FightManage->MoveRangeActive == 1;
  }
};

TEST_F(E2eBattleScenery, TheBuildingsStandTheGateOpensTheTowerFallsAndTheWeatherFalls) {
  fixtures::FakeGameServer server(LongScript());
  EnterBattleWorld(server,
                   {Opening(),
                    fixtures::BattleSceneryRoundBodies(Turn::kFirstCounter),
                    {fixtures::BattleSceneryGateStepBody()},
                    fixtures::BattleSceneryRoundBodies(Turn::kFirstCounter + Turn::kCounterStep),
                    {fixtures::BattleSceneryTowerHitBody()},
                    fixtures::BattleSceneryTowerFallBodies(),
                    {fixtures::BattleSceneryRuinsBody()},
                    {fixtures::BattleSceneryWeatherBody()}});
  if (HasFatalFailure()) return;

  // The battle opens on the walled scene with its eight buildings.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(RunUntilBattleShown()) << e2e::FirstFailure(server);
  RestartFighterAnimations();
  ASSERT_TRUE(FramesUntil(
      [] { return e2e::ActionsAtRest() && e2e::FighterById(fixtures::BattleStartScene::kPetId); }));
  EXPECT_TRUE(WalledSceneLaidOut());
  EXPECT_TRUE(e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell));
  EXPECT_EQ(FightField()->ElementCount, Scene::kBuildings);
  // Every building stands, the walls and fences in their joined
  // templates (the run down right: end, straight, straight, end; the fence
  // pair: two straight pieces), the gate closed (state 1).
  for (uint8_t slot = 1; slot <= Scene::kBuildings; ++slot)
    ASSERT_TRUE(Building(slot) && Building(slot)->Shown && !Building(slot)->Destroyed) << int(slot);
  // A joined piece keeps its number and shows the joined template.
  const std::vector<int32_t> joined{20270, 20240, 20240, 20281};
  for (uint8_t i = 0; i < Scene::kWallPieces; ++i) {
    const TFieldElement* wall = Building(uint8_t(Scene::kFirstWallSlot + i));
    EXPECT_EQ(wall->Name, "20241") << int(i);
    EXPECT_EQ(PictureOf(*wall), TemplatePicture(joined[i])) << int(i);
  }
  for (uint8_t i = 0; i < Scene::kFencePieces; ++i)
    EXPECT_EQ(PictureOf(*Building(uint8_t(Scene::kFirstFenceSlot + i))), TemplatePicture(20201))
        << int(i);
  EXPECT_EQ(Building(Scene::kGateSlot)->GateState, 1);
  // The golden shows the joined walls, the gate, the fence and the tower.
  ASSERT_TRUE(Script("", 20));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/battle_scenery_field.png", ShownFrame(), 800, 600),
      "");

  // Round 1: Move on the bar under Ann opens her move pick; the pointer on
  // a cell two rows up shows her figure there and a click sends the move,
  // which the server leads onto the gate.
  e2e::TakeInMessages();
  const size_t beforeMove = server.Received().size();
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(e2e::OwnFighterCommanded, 30));
  ASSERT_TRUE(FramesUntil([] {
    return BattleMainForm->FButtons[kMoveButton]->Visible && BattleMainForm->FAnimState == 3;
  }));
  const e2e::ScreenPoint pick = e2e::CellOnScreen(Scene::kPickCell);
  ASSERT_TRUE(Script(e2e::MoveLine(2, pick), 4));
  const std::vector<uint16_t> unpicked = ShownFrame();
  ASSERT_TRUE(Script(e2e::ClickAt(e2e::Centre(*BattleMainForm->FButtons[kMoveButton])), 8));
  EXPECT_EQ(FightManage->MoveRangeActive, 1);
  ASSERT_TRUE(Script(e2e::MoveLine(2, pick), 4));
  EXPECT_EQ(FightField()->CommandedSlot, e2e::SlotOf(LocalPlayer->Id));
  EXPECT_EQ(BattleMovePickX, Scene::kPickCell.X);
  EXPECT_EQ(BattleMovePickY, Scene::kPickCell.Y);
  // Her range is marked and her figure stands on the picked cell.
  EXPECT_GT(ChangedAround(unpicked, ShownFrame(), pick, 40), 200);
  ASSERT_TRUE(Script(e2e::ClickLine(2, pick), 6));
  e2e::TakeInMessages();
  EXPECT_EQ(e2e::RequestsSince(server, beforeMove), std::vector<std::string>{MoveToGateRequest()});
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(
      FramesUntil([] { return bool(e2e::FighterOnCell(LocalPlayer->Id, Scene::kGateCell)); }, 200))
      << e2e::FighterOnCell(LocalPlayer->Id, Scene::kGateCell).message();
  // Stepping onto the gate opens it (state 1 to 2).
  EXPECT_EQ(Building(Scene::kGateSlot)->GateState, 2);

  // Round 2: the attack chosen by Atk on the bar, the pointer on the cell
  // above Ann shows its reach and the cell it would hit there.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(
      FramesUntil([] { return FightField()->RoundNumber == 2 && e2e::OwnFighterCommanded(); }, 60));
  ASSERT_TRUE(FramesUntil(e2e::ActionsAtRest));
  // Her walk onto the gate is over: the bar offers her commands again.
  ASSERT_TRUE(FramesUntil([] { return BattleMainForm->FButtons[kMoveButton]->Visible; }, 60));
  const TFightHum& ann = *e2e::FighterById(LocalPlayer->Id);
  const e2e::BattleCell aimed{ann.FCellX, uint8_t(ann.FCellY - 1)};
  ASSERT_TRUE(Script(e2e::MoveLine(2, e2e::CellOnScreen(aimed)), 4));
  const std::vector<uint16_t> unaimed = ShownFrame();
  ASSERT_TRUE(FramesUntil([] { return BattleMainForm->FAnimState == 3; }));
  ASSERT_TRUE(Script(e2e::ClickAt(e2e::Centre(*BattleMainForm->FButtons[kAttackButton])), 8));
  ASSERT_NE(ann.FSkillId, 0);
  ASSERT_TRUE(Script(e2e::MoveLine(2, e2e::CellOnScreen(aimed)), 4));
  const std::vector<uint16_t> preview = ShownFrame();
  // The reach lies around Ann and the area around the aimed cell.
  EXPECT_GT(ChangedAround(unaimed, preview, e2e::CellOnScreen({ann.FCellX, ann.FCellY}), 120), 0);
  EXPECT_GT(ChangedAround(unaimed, preview, e2e::CellOnScreen(aimed), 60), 0);
  FightField()->SelectSkill(0, 0, 0);

  // The move pick: the pointer on a cell two steps left of Ann shows the
  // path there (golden: the move range and the path's arrows).
  ASSERT_TRUE(OpenMovePick());
  const e2e::BattleCell far{uint8_t(ann.FCellX - 1), uint8_t(ann.FCellY + 2)};
  ASSERT_TRUE(Script(e2e::MoveLine(2, e2e::CellOnScreen(far)), 6));
  EXPECT_EQ(BattleMovePickX, far.X);
  EXPECT_EQ(BattleMovePickY, far.Y);
  // The planned path's arrows from Ann to the hovered cell.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/battle_scenery_path.png", ShownFrame(), 800, 600),
      "");

  // The server damages the tower (11/253).
  const std::vector<uint16_t> beforeHit = ShownFrame();
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(Script("", 10));
  // The damage lands on the tower.
  ASSERT_TRUE(Building(Scene::kTowerSlot));
  EXPECT_EQ(Building(Scene::kTowerSlot)->Damage, Scene::kTowerHit);
  EXPECT_EQ(Building(Scene::kTowerSlot)->Change, Scene::kTowerHit);
  // The pointer on the tower shows its durability bar over it, 40
  // pixels when whole, shortened by the damage (60 of 100 left: 24).
  const e2e::ScreenPoint tower = e2e::CellOnScreen(Scene::kTowerCell);
  EXPECT_EQ(BarFillOver(beforeHit, tower), 0) << "no bar while the pointer is elsewhere";
  ASSERT_TRUE(Script(e2e::MoveLine(2, tower), 4));
  EXPECT_EQ(BarFillOver(ShownFrame(), tower), 24);

  // The tower falls under Ann's strike: its blast plays once.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(FramesUntil(e2e::ActionsAtRest, 300));
  ASSERT_TRUE(Script("", 120));
  // The strike's hit ends in the blast, which fells the tower.
  EXPECT_TRUE(Building(Scene::kTowerSlot)->Destroyed);
  EXPECT_TRUE(BlastPlayedOut());

  // The list again: the fallen tower's cells leave the battle area.
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(Script("", 60));
  // The cells leave the battle area (their kind kept), and no second
  // blast plays.
  const TFightCell* towerCell = FightField()->CellAt(Scene::kTowerCell.X, Scene::kTowerCell.Y);
  EXPECT_EQ(towerCell->Kind, 0);
  EXPECT_EQ(towerCell->SavedKind, 1);
  EXPECT_TRUE(BlastPlayedOut()) << "no second blast";

  // The weather falls (53/26).
  const std::vector<uint16_t> dry = ShownFrame();
  ASSERT_TRUE(SendHeld(server));
  ASSERT_TRUE(Script("", 30));
  ASSERT_TRUE(FightField()->Weather);
  // The second kind scatters its pictures over the field.
  EXPECT_EQ(FightField()->Weather->Kind, Scene::kWeatherKind);
  EXPECT_GT(ChangedAround(dry, ShownFrame(), {400, 300}, 300), 1000);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

// The demo server of --demo-battle-scenery, played by requests written
// straight to the connection (the clicks are the scripted test's): the
// fight opens the battle on the walled scene with its buildings and round
// 1; the move onto the gate is walked and brings round 2; "next" brings the
// tower's damage, then its fall, then its ruins leaving the battle area, then
// the weather, and after that round 3.
TEST_F(E2eBattleScenery, TheDemoServerPlaysTheBuildingsToTheWeather) {
  const ServerChoice choice("", true, {.BattleScenery = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  OpenDemoBattle(*demo);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WalledSceneLaidOut());
  EXPECT_EQ(FightField()->ElementCount, Scene::kBuildings);
  EXPECT_TRUE(e2e::FighterOnCell(LocalPlayer->Id, Scene::kOwnCell));
  EXPECT_TRUE(e2e::FighterOnCell(fixtures::BattleStartScene::kPetId, Scene::kPetCell));

  // The move onto the gate is walked and answered by round 2.
  ASSERT_TRUE(net::Wk_AddSedQueue(MoveToGateRequest()));
  ASSERT_TRUE(Pump([] {
    return FightField()->RoundNumber == 2 &&
           e2e::FighterOnCell(LocalPlayer->Id, Scene::kGateCell) && e2e::ActionsAtRest();
  })) << e2e::FirstFailure(*demo);
  // The gate has opened under Ann.
  EXPECT_EQ(Building(Scene::kGateSlot)->GateState, 2);

  // "next": the tower's damage, its fall, its ruins, the weather.
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  ASSERT_TRUE(Script("", 30));
  // The damage lands on the tower.
  EXPECT_EQ(Building(Scene::kTowerSlot)->Damage, Scene::kTowerHit);
  // The fall: Ann's strike plays, and the blast after it.
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  ASSERT_TRUE(Script("", 30));
  ASSERT_TRUE(FramesUntil(e2e::ActionsAtRest, 300));
  // The blast has felled the tower.
  EXPECT_TRUE(FramesUntil([] { return Building(Scene::kTowerSlot)->Destroyed != 0; }, 300));
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  ASSERT_TRUE(Script("", 30));
  // The tower's cells leave the battle area.
  EXPECT_EQ(FightField()->CellAt(Scene::kTowerCell.X, Scene::kTowerCell.Y)->Kind, 0);
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  ASSERT_TRUE(Script("", 30));
  // The weather is on.
  EXPECT_EQ(FightField()->Weather->Kind, Scene::kWeatherKind);
  // After the weather "next" brings the next round, once.
  ASSERT_TRUE(SayByHand(Scene::kNextWord));
  ASSERT_TRUE(Pump([] { return FightField()->RoundNumber == 3; })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Script("", 30));
  EXPECT_EQ(FightField()->RoundNumber, 3);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
