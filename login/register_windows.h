#pragma once

namespace registration {
class WindowRegistry;
}

// The login windows' classes for the loading routine's window table.
void RegisterWindowClasses_login(registration::WindowRegistry& Factories);
