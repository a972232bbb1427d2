/*
 * Walks the autostart values of two roots, tests each value's name and then its data, and shows a
 * warning box for each match. ScanRunKeys decides per root whether matches are also deleted, and
 * combines the two results.
 */
#include "shell/start/autostart_scan.h"

#include <optional>
#include <vector>

#include "platform/autostart_store.h"
#include "platform/message_box.h"

namespace {

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

bool ScanRoot(platform::AutostartStore& store, platform::AutostartRoot root, bool deleteFound,
              platform::MessageBoxService& boxes) {
  bool found = false;
  std::vector<std::string> names;
  // The names are collected before the loop, so deleting a value does not disturb the walk. A root
  // that cannot be listed counts as having no match.
  if (!store.ListValueNames(root, names)) return false;
  for (const std::string& name : names) {
    if (RunNameIsSuspicious(name)) {
      boxes.Show("", SuspiciousAppMessage(name), {"OK"});
      found = true;
      if (deleteFound) store.DeleteValue(root, name);
    }
    // A value deleted just above reads as missing and does not match again.
    const std::optional<std::string> data = store.ReadText(root, name);
    if (data && RunDataIsSuspicious(*data)) {
      boxes.Show("", SuspiciousAppMessage(*data), {"OK"});
      found = true;
      if (deleteFound) store.DeleteValue(root, name);
    }
  }
  return found;
}

}  // namespace

bool RunNameIsSuspicious(std::string_view name) {
  // A prefix test: "kavosvc" matches, while "kav" is too short to equal either word.
  const std::string head = UpperAscii(name.substr(0, 4));
  return head == "KAVO" || head == "KAVA";
}

bool RunDataIsSuspicious(std::string_view data) {
  const size_t dot = data.find('.');
  if (dot == std::string_view::npos) return false;
  const size_t p = dot + 1;  // 1-based position of the dot
  // Fewer than four characters before the dot cannot give the eight wanted.
  if (p < 5) return false;
  // For "C:\kavo.exe" the dot is at index 7, so p is 8 and the text from index 3, at most 11
  // characters, is "kavo.exe".
  return UpperAscii(data.substr(p - 5, p + 3)) == "KAVO.EXE";
}

std::string SuspiciousAppMessage(const std::string& what) {
  return "Suspicious app detected" + what + "\r" + "Please restart after check";
}

bool ScanRunKeys(platform::AutostartStore& store, platform::MessageBoxService& boxes) {
  bool found = ScanRoot(store, platform::AutostartRoot::CurrentUser, true, boxes);
  // ScanRoot stands left of the || so that a match under the current user does not skip this scan.
  found = ScanRoot(store, platform::AutostartRoot::LocalMachine, false, boxes) || found;
  return found;
}
