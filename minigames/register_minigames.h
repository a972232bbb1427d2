#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The games that have landed, each into its row of the type table (the
// table starts over, so a second call registers the same).
void RegisterSportGames();
// The frame's windows, the machines' button window and the table games'
// hidden windows.
void RegisterWindowClasses_minigames(registration::WindowRegistry& Factories);
// The return to the server list ends a running game.
void RegisterSportReturn(registration::StepRegistry& Return);
