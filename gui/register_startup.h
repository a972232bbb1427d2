#pragma once

namespace registration {
class StartupRegistry;
}

// The toolkit's rows of the start-up and free order: the main screen's input
// router and window manager, the window groups' manager, and the chat
// window's pair, which the loading routine creates.
void RegisterStartup_gui(registration::StartupRegistry& tables);
