#pragma once
#include <string>
#include <string_view>

namespace platform {
class AutostartStore;
class MessageBoxService;
}  // namespace platform

// The autostart entries of a known trojan: reported, and deleted under the
// current user; under the machine only reported.

// A value name whose first four characters, upper-cased, are "KAVO" or "KAVA".
bool RunNameIsSuspicious(std::string_view name);

// A value's data whose upper-cased text, taken from four characters before
// its first '.' with a length of that dot's 1-based position + 3 (cut at the
// end), equals "KAVO.EXE": a path ending in kavo.exe with no earlier '.'.
bool RunDataIsSuspicious(std::string_view data);

// The warning shown for a matching name or data.
std::string SuspiciousAppMessage(const std::string& what);

// Scans both roots; answers whether any warning was shown.
bool ScanRunKeys(platform::AutostartStore& store, platform::MessageBoxService& boxes);
