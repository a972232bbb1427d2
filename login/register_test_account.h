#pragma once

namespace registration {
class WindowRegistry;
}

// The test account's password window and the phone lock.
void RegisterTestAccountWindows(registration::WindowRegistry& Factories);
