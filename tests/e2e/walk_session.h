// The walking session: the character enters the sample map, the scene is
// reported entered, another character ("Ben") stands nearby; an input
// script clicks a ground point, the character walks there along its path
// and reports it (6/1), and the server walks Ben. The end-to-end walking test
// checks it; watch_walk shows it in a real window.
#pragma once
#include <cstdint>
#include <string>

namespace fixtures {
class FakeGameServer;
}

namespace e2e {

class SessionClient;

struct WalkSessionPlan {
  static constexpr uint16_t kMap = 100;
  static constexpr uint16_t kStartX = 420;
  static constexpr uint16_t kStartY = 330;
  // The click, in screen pixels; the view starts at (20, 30). Walks end on
  // the cell of their end point (cells of 20 pixels from the map origin).
  static constexpr int32_t kClickFrame = 40;
  static constexpr int32_t kClickX = 300;
  static constexpr int32_t kClickY = 450;
  static constexpr uint32_t kBen = 7'002;
  static constexpr uint16_t kBenX = 200;
  static constexpr uint16_t kBenY = 450;
  static constexpr uint16_t kBenToX = 260;
  static constexpr uint16_t kBenToY = 520;
};

// The own character's record the session enters with.
std::string WalkOwnRecord();
// The frame-numbered input of the session (frames counted from the first
// frame in the world).
std::string WalkInputScript();
// The server's script: the road into the world, then the session.
void ScriptWalkSession(fixtures::FakeGameServer& server);
// Plays the session after the road into the world: the input script frame
// by frame, then frames until both walkers stand still (or the budget ends).
// False with why when the script could not be read or the server failed.
bool PlayWalkSession(SessionClient& session, fixtures::FakeGameServer& server, std::string& why,
                     int maxFrames = 600);

}  // namespace e2e
