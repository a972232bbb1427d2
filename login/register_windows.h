#pragma once

namespace shell {
class WindowFactoryRegistry;
}

// The login windows' classes for the loading routine's window table.
void RegisterWindowClasses_login(shell::WindowFactoryRegistry& Factories);
