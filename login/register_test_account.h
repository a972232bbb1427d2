#pragma once

namespace shell {
class WindowFactoryRegistry;
}

// The test account's password window and the phone lock, with their replies.
void RegisterTestAccountWindows(shell::WindowFactoryRegistry& Factories);
