#pragma once

namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The settings window, the options window, the channel and player-information
// windows, the account windows, the disconnect notice, the character status
// window and the camp window of the window table.
void RegisterWindowClasses_hud(registration::WindowRegistry& Factories);
// The settings window's rows of the world entry: the player settings file
// read, and the interserver flag after a move between servers.
void RegisterSystemFormEntry(registration::StepRegistry& Entry);
// The top-up window's row of the return to the server list.
void RegisterAccountReturn(registration::StepRegistry& Return);
