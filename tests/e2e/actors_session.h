// The actors session: the character enters the sample map beside Ben and
// the two map NPCs; then, at fixed frames, the server sends the own
// attribute record (5/3), a pose list naming Ben and then the local player
// (32/2, which the client echoes once), an emoticon over Ben (32/1) and Ben's
// transformation into the merchant (5/5), and later his way back. The same
// messages are the demo server's with --demo-actors (fixtures/demo_rules.h).
#pragma once
#include <cstdint>
#include <string>

#include "fixtures/demo_rules.h"

namespace fixtures {
class FakeGameServer;
}

namespace e2e {

class SessionClient;

struct ActorsSessionPlan {
  // The demo world's: Ben at (200, 450), the poses, the emoticon and the NPC.
  static fixtures::DemoWorld World();
  // Frames counted from the first frame in the world: the scene and Ben are
  // in before kEntryFrame, the record and the pose list before kPoseFrame,
  // the emoticon and the transformation before kTransformFrame, the way
  // back before kBackFrame; the last frame drawn is kLastFrame.
  static constexpr int32_t kEntryFrame = 25;
  static constexpr int32_t kPoseFrame = 28;
  static constexpr int32_t kTransformFrame = 40;
  static constexpr int32_t kBackFrame = 44;
  static constexpr int32_t kLastFrame = 60;
};

// Ben as the frame after a message left him.
struct BenLook {
  bool Present = false;
  uint16_t TransformNpcId = 0;
  uint8_t BodyType = 0;
  uint16_t BodyPicture = 0;
};

struct ActorsSessionSeen {
  BenLook Transformed;  // after 5/5 with the merchant
  BenLook Back;         // after 5/5 with 0
};

// The server's script: the road into the world, then the session.
void ScriptActorsSession(fixtures::FakeGameServer& server);
// Plays the session after the road into the world up to kLastFrame; false
// with why when the server did not get as far as the script goes.
bool PlayActorsSession(SessionClient& session, fixtures::FakeGameServer& server,
                       ActorsSessionSeen& seen, std::string& why);

}  // namespace e2e
