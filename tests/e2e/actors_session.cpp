/*
 * Scripts a fake server and plays a client against it in step, so that chosen messages land on
 * chosen frames. The script stops at holds, and a hook run before each frame waits for the hold,
 * takes in what was sent and releases the next part. Ben's look is copied one frame after each
 * transformation message into the caller's result.
 */
#include "tests/e2e/actors_session.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "platform/clock.h"
#include "shell/net/socket_events.h"
#include "tests/e2e/session_client.h"
#include "world/actor_set.h"

namespace e2e {

using ActorsPlan = ActorsSessionPlan;

namespace {

// Slot 0 stands for no player. Without a manager, a slot or a player the default look comes back
// with Present false.
BenLook LookOfBen() {
  BenLook look;
  const int32_t slot = HumManage ? HumManage->PlayerSlotById(ActorsPlan::World().OtherId) : 0;
  const TPlayers* ben = slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
  if (!ben) return look;
  look.Present = true;
  look.TransformNpcId = ben->TransformNpcId;
  look.BodyType = ben->BodyType;
  look.BodyPicture = ben->BodyPicture;
  return look;
}

}  // namespace

fixtures::DemoWorld ActorsSessionPlan::World() {
  fixtures::DemoWorld world;
  world.AccountNumber = kAccountNumber;
  world.ActorEvents = true;
  return world;
}

void ScriptActorsSession(fixtures::FakeGameServer& server) {
  const fixtures::DemoWorld world = ActorsPlan::World();
  ScriptDemoWorldEntry(server, world);
  // 5/3, 32/2, 32/1, 5/5 in that order.
  const std::vector<std::string> acts = fixtures::ActorEventBodies(world);
  server.Hold()
      .Send(acts[0])
      .Send(acts[1])
      .Hold()
      // The pose list names the local player: its pose goes back once.
      .Expect(32, 2)
      .Send(acts[2])
      .Send(acts[3])
      .Hold()
      .Send(fixtures::TransformBody({{world.OtherId, 0}}));
}

bool PlayActorsSession(SessionClient& session, fixtures::FakeGameServer& server,
                       ActorsSessionSeen& seen, std::string& why) {
  int32_t frame = 0;
  StartSessionClock(session.Clock());
  // Each part of the script is in before the frame that takes it, however
  // the threads are scheduled; the frame after shows what it did.
  bool held = true;
  // Reaching the hold means the part before it has been sent. Messages are taken in before the
  // release, so the next part cannot slip into this frame. After one failed wait, held stays false
  // and later waits are skipped.
  const auto takeHeldPart = [&] {
    held = held && WaitFor([&server] { return server.Holding(); });
    TakeInMessages();
    server.Release();
  };
  session.BeforeFrame = [&] {
    ++frame;
    if (frame == ActorsPlan::kEntryFrame || frame == ActorsPlan::kPoseFrame) takeHeldPart();
    if (frame == ActorsPlan::kTransformFrame) {
      // The server stays held here until the next frame has copied Ben's look; releasing now could
      // let his way back overwrite it.
      held = held && WaitFor([&server] { return server.Holding(); });
      TakeInMessages();
    }
    if (frame == ActorsPlan::kTransformFrame + 1) {
      seen.Transformed = LookOfBen();
      server.Release();
    }
    if (frame == ActorsPlan::kBackFrame) {
      held = held && WaitFor([&server] { return server.Done(); });
      TakeInMessages();
    }
    if (frame == ActorsPlan::kBackFrame + 1) seen.Back = LookOfBen();
  };
  session.Pump([&] { return frame >= ActorsPlan::kLastFrame; }, ActorsPlan::kLastFrame + 5,
               std::chrono::seconds(120));
  // The hook refers to this function's locals and must not outlive the call.
  session.BeforeFrame = nullptr;
  if (held && frame >= ActorsPlan::kLastFrame) return true;
  why = FirstFailure(server);
  if (why.empty()) why = held ? "the frames did not run" : "the server stopped before its end";
  return false;
}

}  // namespace e2e
