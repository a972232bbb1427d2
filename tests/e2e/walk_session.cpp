#include "tests/e2e/walk_session.h"

#include <memory>
#include <vector>

#include "actors/players_array.h"
#include "platform/sdl_input.h"
#include "player/player.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "shell/main_form.h"
#include "tests/e2e/session_client.h"
#include "tests/support/character_record_writer.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/frame_writer.h"
#include "world/actor_set.h"

namespace e2e {

using Plan = WalkSessionPlan;

namespace {

// Another character on the map (major 4): id, looks, map, position, the
// world list's part with name and title, and the state byte last.
std::string OtherPlayer(uint32_t id, uint16_t map, uint16_t x, uint16_t y,
                        const std::string& name) {
  fixtures::BodyWriter w(4);
  w.u32(id).u8(3).u8(2).u8(12).u16(map).u16(x).u16(y);
  w.u8(3).u8(4).u8(5).u32(444'444'444).u32(444'444'444);  // figure bytes, look numbers
  w.u8(0).u8(0);                                          // nothing worn, no parts
  w.u8(0).u8(0).u8(0).u8(1).u8(0).u8(2).u8(0);            // arena, presence, group, job
  w.pstr(name).pstr("").u8(0).i32(0).i32(0).i32(0);
  w.u8(0);  // state
  return w.take();
}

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
      .Send(OtherPlayer(Plan::kBen, Plan::kMap, Plan::kBenX, Plan::kBenY, "Ben"))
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
  session.BeforeFrame = [&] { script.DeliverDue(++frame, input); };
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
