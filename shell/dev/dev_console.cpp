/*
 * Takes command lines from a stream on a detached thread and runs them on the thread that calls
 * PumpDevConsole, so the reader never touches the game's state. StartDevConsole makes the single
 * shared state, and until then pumping does nothing. Each line goes through RunDevCommand to the
 * GM console, to a window that is shown by class name, or to the developer panel. The answer
 * reaches the callback as the line, a colon and the reply.
 */
#include "shell/dev/dev_console.h"

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "shell/dev/dev_panel.h"
#include "tools/gm_form.h"
#include "tools/light_tuning_form.h"
#include "tools/monitor_window.h"

namespace shell {

namespace {

constexpr uint8_t kDevPanelAction = 50;

// Shared with the reader thread, which may still wait on its input at
// program end: made once and never freed.
struct DevConsoleState {
  std::mutex Lock;
  std::deque<std::string> Lines;
  bool DevSwitch = false;
  std::function<void(const std::string&)> Reply;
};

// Gives a reference to the pointer so that StartDevConsole can set it; null means no console was
// started.
DevConsoleState*& DevConsoleInstance() {
  static DevConsoleState* state = nullptr;
  return state;
}

}  // namespace

bool DevCommandsAllowed(bool DevSwitch) {
  return DevSwitch && LocalPlayer &&
         AccountAllows(int32_t(LocalPlayerBase()->CharId), kDevPanelAction);
}

std::string RunDevCommand(std::string_view Line, bool DevSwitch) {
  // The GM console is a window of its own beside the game, for every
  // account (the server decides what its requests do): its control lines
  // need only the developer switch.
  if (Line.substr(0, 3) == "gm ") {
    if (!DevSwitch) return "developer commands are not allowed";
    if (!GmForm) return "error: no GM console";
    const std::string reply = GmForm->RunControl(Line.substr(3));
    // A reply that already starts with "ok" passes unchanged; "bad id" would become "error: bad
    // id".
    return reply.substr(0, 2) == "ok" ? reply : "error: " + reply;
  }
  if (!DevCommandsAllowed(DevSwitch)) return "developer commands are not allowed";
  // The developers' windows that nothing in the game opens.
  if (Line.substr(0, 5) == "show ") {
    const std::string_view name = Line.substr(5);
    if (name == "TForm5") {
      ShowMonitorWindow();
      return MonitorWindow && MonitorWindow->Visible ? "ok" : "error: no TForm5";
    }
    if (name == "TForm7") {
      ShowLightTuningForm();
      return Form7 ? "ok" : "error: no TForm7";
    }
    for (const char* shown : {"TBq_ComputerForm1", "TYb_CalForm", "TGy_MiniGameDebugForm"})
      if (name == shown) {
        TFq_Component* window = WindowOfClass(name);
        if (!window) return "error: no " + std::string(name);
        window->Show();
        return "ok";
      }
    return "error: no such window";
  }
  std::string reply;
  const bool done = TheDevPanel().Run(Line, reply);
  // A button answers "ok", "Edit1 5" answers "ok 5", and an unknown name "error: unknown control".
  return done ? (reply.empty() ? "ok" : "ok " + reply) : "error: " + reply;
}

void StartDevConsole(std::istream& In, bool DevSwitch,
                     std::function<void(const std::string&)> Reply) {
  // A second start changes nothing: the first stream and callback stay in use.
  if (!DevSwitch || DevConsoleInstance()) return;
  DevConsoleState* state = new DevConsoleState();
  state->DevSwitch = DevSwitch;
  state->Reply = std::move(Reply);
  DevConsoleInstance() = state;
  // The thread keeps a reference to In and is never joined, so the stream must live until the
  // program ends.
  std::thread([state, &In] {
    std::string line;
    while (std::getline(In, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Locked only after getline returns, so waiting for input never holds up the pump.
      const std::lock_guard<std::mutex> hold(state->Lock);
      state->Lines.push_back(line);
    }
  }).detach();
}

void PumpDevConsole() {
  DevConsoleState* state = DevConsoleInstance();
  if (!state) return;
  std::deque<std::string> lines;
  {
    const std::lock_guard<std::mutex> hold(state->Lock);
    // Taking the whole queue at once lets the commands run without the lock; lines that arrive
    // meanwhile wait for the next call.
    lines.swap(state->Lines);
  }
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::string reply = RunDevCommand(line, state->DevSwitch);
    if (state->Reply) state->Reply(line + ": " + reply);
  }
}

}  // namespace shell
