// The client as the program builds it, with the sample installation and a
// server list naming 127.0.0.1, run by hand: headless on a stepped clock for
// the end-to-end tests, or in a real window on the real clock for watching
// a scripted session.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/frame_clock.h"
#include "platform/message_box.h"
#include "shell/start/startup_tables.h"

class TForm1;
class TForm6;
class TFq_IDPassored;
class TFq_SelectCharacter;
namespace fixtures {
class FakeGameServer;
struct DemoWorld;
}  // namespace fixtures

namespace e2e {

inline constexpr uint8_t kMask = 0x5A;
inline constexpr uint32_t kAccountNumber = 5'000;

// Little-endian message bytes written out.
std::string B(std::initializer_list<int> bytes);
// One record of the character list: slot, name, level and element, then
// the fixed fields with a few values to recognise.
std::string CharacterRecord(uint8_t slot, const std::string& name, uint8_t level);
// The requests of the road into the world the tests look at.
std::string EnteringBody();
std::string WorldPlayersBody();
// The server's side of the road from the hello into the world: server
// information, the login of "Xy5000", the character list with "Ann", the
// choice of slot 1, the own character's record, then the world entry's
// requests in order.
void ScriptRoadIntoWorld(fixtures::FakeGameServer& server, const std::string& ownRecord);
// The road into a demo world as "Ann" at its entry point, then the scene's
// ready reply (5/4) and the other character in view.
void ScriptDemoWorldEntry(fixtures::FakeGameServer& server, const fixtures::DemoWorld& world);
// What the client sends as it enters the world: its online state.
std::string OnlineStateRequest();
// The first thing the server found wrong, or "".
std::string FirstFailure(const fixtures::FakeGameServer& server);

// A session's frames are the same on every run: its clock starts at a round
// time (the road into the world takes less; the jump stays under the
// keep-alive's minute), with the date-time that goes with it.
void StartSessionClock(platform::SteppedClock& clock);
// Waits up to a minute for done; its last answer.
bool WaitFor(const std::function<bool()>& done);
// Waits until the scripted server the game socket talks with has read every
// request sent, answered what it will answer before the client speaks again
// (or holds), and those bytes have arrived, so a reply lands on the same
// frame however loaded the machine is. True at once without such a server;
// false when it did not come to rest within ten seconds.
bool SettleConnection();
// Lets the server's messages arrive and takes them in.
void TakeInMessages();

class SessionClient {
 public:
  // Writes the sample installation into folder and makes it the
  // installation. With window, frames are shown in a real window and paced
  // to the frame period on the real clock.
  explicit SessionClient(const std::string& folder, bool window = false);
  ~SessionClient();
  SessionClient(const SessionClient&) = delete;
  SessionClient& operator=(const SessionClient&) = delete;

  // Runs the set-up and waits for the loading routine; false with why.
  bool Start(std::string& why);
  // The road from the server list into the world against a server playing
  // ScriptRoadIntoWorld; false with why.
  bool RoadIntoWorld(fixtures::FakeGameServer& server, std::string& why);

  // One frame: the connection settled, socket events, then the frame 30 ms
  // later (the stepped clock moves; a window waits the time and keeps its
  // events running).
  void Frame();
  // Frames until done() holds; false after maxFrames or the real-time limit
  // (only a guard against a hang: a loaded machine runs frames slowly).
  bool Pump(const std::function<bool()>& done, int maxFrames = 2'000,
            std::chrono::seconds limit = std::chrono::seconds(120));
  // Runs just before each frame (input scripts deliver their events here).
  std::function<void()> BeforeFrame;
  // The test's name in the frame-time report (below).
  std::string Label;
  // False once a window was closed.
  bool Open() const { return open_; }

  // The window table does not list the login and character windows yet;
  // until it does, the session puts in its own.
  void ProvideLoginWindows();

  TForm1& Form() { return *form_; }
  platform::SteppedClock& Clock() { return clock_; }
  platform::RecordingMessageBox& Boxes() { return boxes_; }
  int FramesRun() const { return framesRun_; }

  static constexpr uint32_t kFrameMs = 30;

 private:
  bool window_ = false;
  bool open_ = true;
  bool created_ = false;
  int framesRun_ = 0;
  platform::SteppedClock clock_;
  platform::ManualFrameClock frameClock_;
  platform::RecordingMessageBox boxes_;
  shell::StartupTables tables_;
  std::unique_ptr<TForm6> chat_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFq_IDPassored> ownLogin_;
  std::unique_ptr<TFq_SelectCharacter> ownCharacters_;
  std::chrono::steady_clock::time_point nextFrame_{};
  // Each frame's processor time (this thread), in microseconds; with
  // E2E_FRAME_TIMES naming a file, the session appends them there.
  std::vector<uint32_t> frameMicros_;
};

}  // namespace e2e
