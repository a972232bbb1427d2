// The scripted battle of the end-to-end sessions: Ann enters the elder's
// map beside him (fixtures::BattleWorld), and the server opens a battle with
// her, the elder and Ben (fixtures::BattleStartScene). The later battle
// sessions build on this one: they add their own steps between the held
// parts of the script.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "platform/random.h"
#include "tests/e2e/e2e_client.h"

class TFightHum;

namespace e2e {

using BattleCell = fixtures::BattleStartScene::Cell;

// The fighter on the field with this id (shown, slots 1..100); null
// without a field or such a fighter.
TFightHum* FighterById(uint32_t id);
// Its slot; 0 without such a fighter.
int32_t SlotOf(uint32_t id);
// The requests the server received from the index on, keep-alives left out.
std::vector<std::string> RequestsSince(const fixtures::FakeGameServer& server, size_t from);
// The fighter with this id stands on the cell, and the cell holds it.
::testing::AssertionResult FighterOnCell(uint32_t id, BattleCell cell);
// Every fighter's action slot is idle (the entry actions have played and
// been let go); false without a field.
bool ActionsAtRest();
// The music stream (stream 0 of the sound player) plays the file (a game
// name), looped.
::testing::AssertionResult MusicPlays(const std::string& file);
// The middle of the cell on the shown frame (the field's camera applied);
// needs a field.
ScreenPoint CellOnScreen(BattleCell cell);
// Input script lines: the pointer moved to, or clicked at, the point on the
// frame.
std::string MoveLine(int frame, ScreenPoint p);
std::string ClickLine(int frame, ScreenPoint p);
// The local player's fighter is commanded and its countdown runs.
bool OwnFighterCommanded();

class BattleSessionFixture : public InputClientFixture {
 protected:
  BattleSessionFixture();

  // Starts the client and the server, whose script is the road into the
  // world of world_ as Ann, then a hold, then each body list of parts after
  // a hold of its own (SendHeld releases one). Walks into the world and
  // takes in the world's messages on a fixed frame, until the elder stands
  // on the map and the view is at rest. The server waits two minutes for
  // everything.
  void EnterBattleWorld(fixtures::FakeGameServer& server,
                        const std::vector<std::vector<std::string>>& parts);
  // Plays the input script's lines over exactly this many frames.
  bool Script(const std::string& lines, int frames) {
    int left = frames;
    return Run(
        lines, nullptr, [&left] { return left-- <= 0; }, frames + 60);
  }
  // Lets the server go past its next hold and takes in what it sent before
  // the next frame, so every run meets the messages on the same frame.
  bool SendHeld(fixtures::FakeGameServer& server);
  // Frames until done() holds (at most maxFrames).
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 300);
  // Frames until the battle has opened: the field stands with the local
  // player placed on it, the scene in battle mode, and the battle music
  // started.
  bool RunUntilBattleShown();
  // The demo world of the client's own demo server entered, with the elder
  // on the map (a failure otherwise).
  void EnterDemoBattleWorld(fixtures::FakeGameServer& demo);
  // The demo world entered, a fight with the elder asked by hand, and round 1 open
  // with the companion (Lulu unless named) on the field and the own fighter
  // commanded (a failure otherwise).
  void OpenDemoBattle(fixtures::FakeGameServer& demo,
                      uint32_t companionId = fixtures::BattleStartScene::kPetId);
  // As a person asks for the fight: the pointer over the elder on the map
  // (waiting for the view to rest first), a right click, and a click on the
  // menu's Fight button; false when no point hovers him or the menu has no
  // Fight button.
  bool AskFightByHand();
  // A line typed into the chat bar's text box and Enter.
  bool SayByHand(const std::string& line);
  // A point on the fighter's drawn body (its head and chest, above its
  // ground cell) whose own cell holds no fighter, as a person aims at a
  // figure; the pointer rests there.
  std::optional<ScreenPoint> BodyPoint(int32_t slot);
  // As a person strikes in an opened round: a moment's look (a click in the
  // round's first frames is not yet taken), then a click on the fighter's
  // body; false when no point of his body lies over an empty cell.
  bool ClickFighterByHand(int32_t slot);
  // The battle start has moved the camera onto the own fighter: its cell
  // (with its height) lies in the middle of the 800 x 600 screen.
  ::testing::AssertionResult CameraOnOwnFighter() const;
  // The fighters carry their world figures' animation step, which depends
  // on how long the road into the world took; this starts every fighter's
  // figure animation over at the session clock so frames draw alike on
  // every run.
  void RestartFighterAnimations();
  // A fighting player's own leave message changes only the bars: the battle
  // ends when its fighter leaves, through the leave action the round's
  // results start. Until those are handled, this starts it (kind 39) in the
  // local player's action slot; false without its fighter.
  bool StartOwnLeaveAction();
  // Frames until the local player's battle scene has been left: no field,
  // role 0, no transition running.
  bool RunUntilBattleLeft();

  fixtures::DemoWorld world_;
};

// The one answer of the scripted sessions' random numbers.
inline constexpr uint32_t kBattleRandomValue = 150;

// A battle session against the scripted server, every random number
// kBattleRandomValue.
class ScriptedBattleFixture : public BattleSessionFixture {
 protected:
  ScriptedBattleFixture();
  ~ScriptedBattleFixture() override;

  // A server that waits four minutes for the whole script.
  static fixtures::FakeGameServer::Options LongScript();
  // The first part of the script: the attributes, the battle start, the
  // keep-alive answer and the join of the local player.
  std::vector<std::string> BattleOpening(const std::string& attributes) const;

  platform::ScriptedRng rng_;
};

}  // namespace e2e
