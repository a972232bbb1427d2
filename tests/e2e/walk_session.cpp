#include "tests/e2e/walk_session.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "actors/players_array.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "platform/clock.h"
#include "platform/sdl_input.h"
#include "player/player.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "tests/e2e/session_client.h"
#include "world/actor_set.h"

namespace e2e {

using Plan = WalkSessionPlan;

namespace {

// Requests go out at most one per 100 ms: by this frame the world entry's
// requests have left and the server waits to go on.
constexpr int32_t kEntryFrames = 25;
// Frames after the click by which the walking request has left.
constexpr int32_t kRequestFrames = 8;

// Walked a path and stands at its end.
bool Arrived(const THuman& actor) {
  return actor.PathCount > 0 && actor.PathIndex >= actor.PathCount && actor.PosX == actor.DestX &&
         actor.PosY == actor.DestY;
}

}  // namespace

std::string WalkOwnRecord() {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = Plan::kMap;
  own.X = Plan::kStartX;
  own.Y = Plan::kStartY;
  own.Name = "Ann";
  return own.Body();
}

std::string WalkInputScript() {
  return "# the pointer comes in, then a left click on open ground\n"
         "5 move 400 300\n" +
         std::to_string(Plan::kClickFrame) + " click " + std::to_string(Plan::kClickX) + " " +
         std::to_string(Plan::kClickY) + "\n";
}

void ScriptWalkSession(fixtures::FakeGameServer& server) {
  ScriptRoadIntoWorld(server, WalkOwnRecord());
  server.Send(B({5, 4}))
      .Send(fixtures::OtherPlayerBody(Plan::kBen, Plan::kMap, Plan::kBenX, Plan::kBenY, "Ben"))
      .Hold()
      // The click's walking request; then Ben walks as well.
      .Expect(6, 1)
      .Send(fixtures::BodyWriter(6, 1)
                .u32(Plan::kBen)
                .u8(3)
                .u16(Plan::kBenToX)
                .u16(Plan::kBenToY)
                .take());
}

bool PlayWalkSession(SessionClient& session, fixtures::FakeGameServer& server, std::string& why,
                     int maxFrames) {
  std::vector<std::string> errors;
  shell::InputScript script = shell::InputScript::Parse(WalkInputScript(), errors);
  if (!errors.empty()) {
    why = errors[0];
    return false;
  }
  shell::FormInputSink sink(session.Form());
  platform::InputTranslator input(sink);
  int32_t frame = 0;
  auto ben = [] {
    const int32_t slot = HumManage ? HumManage->PlayerSlotById(Plan::kBen) : 0;
    return slot ? PlayersArray[size_t(slot)].get() : nullptr;
  };
  // The session's frames are the same on every run: the clock starts from a
  // round time, and the server's messages are in before the frame that
  // takes them (a frame after the world entry's requests left, and one after
  // the walking request left), however the threads are scheduled.
  StartSessionClock(session.Clock());
  session.BeforeFrame = [&] {
    ++frame;
    if (frame == kEntryFrames) {
      WaitFor([&server] { return server.Holding(); });
      TakeInMessages();
      server.Release();
    }
    if (frame == Plan::kClickFrame + kRequestFrames) {
      WaitFor([&server] { return server.Done(); });
      TakeInMessages();
    }
    script.DeliverDue(frame, input);
  };
  const bool settled = session.Pump(
      [&] {
        // After the click, both walkers have walked and stand again.
        if (!script.Finished() || !server.Done()) return false;
        const TPlayers* other = ben();
        return frame > Plan::kClickFrame + 5 && LocalPlayer && Arrived(*LocalPlayer) && other &&
               Arrived(*other);
      },
      maxFrames, std::chrono::seconds(60));
  session.BeforeFrame = nullptr;
  if (!settled) {
    const std::vector<std::string> failures = server.Failures();
    const auto where = [](const THuman* a) {
      if (!a) return std::string("absent");
      return "at " + std::to_string(a->PosX) + "," + std::to_string(a->PosY) + " to " +
             std::to_string(a->DestX) + "," + std::to_string(a->DestY) + " path " +
             std::to_string(a->PathIndex) + "/" + std::to_string(a->PathCount);
    };
    why = failures.empty() ? "the walkers did not arrive" : failures[0];
    why += " (script " + std::string(script.Finished() ? "played" : "not played") + ", server " +
           (server.Done() ? "done" : "waiting") + ", Ann " + where(LocalPlayer) + ", Ben " +
           where(ben()) + ")";
  }
  return settled;
}

}  // namespace e2e
