#pragma once
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace shell {

// The developer console: line commands for the developer panel (its control
// names, see DevPanel::Run). Commands run only when the program was started
// with --dev and the local player's account may take action 50; the server
// still decides what a request does.
bool DevCommandsAllowed(bool DevSwitch);
// Runs one line on the program's panel when allowed; answers the reply.
// "gm <control> <text>" drives the GM console instead (TGmForm::RunControl).
std::string RunDevCommand(std::string_view Line, bool DevSwitch);

// Reads lines from In on a thread of its own until it ends; the lines wait
// for PumpDevConsole. Nothing is read without DevSwitch.
void StartDevConsole(std::istream& In, bool DevSwitch,
                     std::function<void(const std::string&)> Reply);
// On the main thread, once a frame: runs the lines read so far.
void PumpDevConsole();

}  // namespace shell
