#pragma once

namespace registration {
class WindowRegistry;
}

// The window classes of the blacklist window, the player popup (the main
// window's and the detachable chat window's rows) and the trade-kind popup.
void RegisterWindowClasses_panels(registration::WindowRegistry& Factories);
