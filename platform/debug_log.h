#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The developer log box: lines are kept in order (and echoed to stderr when
// asked), so tests can read what was reported. A server that keeps sending
// bad messages adds a line for each, so only the latest kMaxLines stay.
class DebugLog {
 public:
  static constexpr size_t kMaxLines = 1000;

  void Add(const std::string& line);
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

// The log the program's developer lines go to (the main window's log box);
// none: the lines are dropped.
void SetDeveloperLog(DebugLog* log);
void DeveloperLogLine(const std::string& line);

}  // namespace platform
