#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class Clock;

// The developer log box: lines are kept in order (and echoed to stderr when
// asked), so tests can read what was reported. Only the recent lines are
// kept, within a budget of lines and of bytes, so a server sending one bad
// message after another cannot grow it for as long as the client is
// connected; a line that repeats the one before is counted on that line
// instead of added ("... (repeated 57 times)"). The echo, too, is bounded: at
// most kEchoLinesPerSecond lines a second, the rest counted and told in one
// line ("(debug log: 1234 lines not echoed)") with the next second's first
// line, or when the log ends.
class DebugLog {
 public:
  static constexpr size_t kDefaultMaxLines = 2000;
  static constexpr size_t kDefaultMaxBytes = size_t(1) << 20;
  static constexpr size_t kEchoLinesPerSecond = 50;

  explicit DebugLog(size_t maxLines = kDefaultMaxLines, size_t maxBytes = kDefaultMaxBytes)
      : maxLines_(maxLines ? maxLines : 1), maxBytes_(maxBytes) {}
  ~DebugLog();
  DebugLog(const DebugLog&) = default;
  DebugLog& operator=(const DebugLog&) = default;

  void Add(std::string line);
  // Oldest first, newest last.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Bytes held by the lines (their text, without separators).
  size_t Bytes() const { return bytes_; }
  void Clear();
  // The echo's seconds are the real clock's unless a clock is given, its
  // lines go to stderr unless a stream is given.
  void SetEcho(bool echo, Clock* clock = nullptr, std::FILE* out = nullptr) {
    echo_ = echo;
    echoClock_ = clock;
    echoOut_ = out;
  }

 private:
  void DropOldest();
  void Echo(const std::string& line);
  void TellUnechoed();

  std::vector<std::string> lines_;
  std::string repeated_;  // the counted last line's text, without its count
  size_t repeats_ = 0;    // how often repeated_ came in a row
  size_t bytes_ = 0;
  size_t maxLines_;
  size_t maxBytes_;
  bool echo_ = false;
  Clock* echoClock_ = nullptr;
  std::FILE* echoOut_ = nullptr;
  bool echoSecondOpen_ = false;
  uint32_t echoSecondStart_ = 0;
  size_t echoedThisSecond_ = 0;
  size_t unechoed_ = 0;
};

// The log the program's developer lines go to (the main window's log box);
// none: the lines are dropped.
void SetDeveloperLog(DebugLog* log);
void DeveloperLogLine(std::string line);

}  // namespace platform
