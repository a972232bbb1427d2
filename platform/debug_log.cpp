#include "platform/debug_log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/clock.h"

namespace platform {

DebugLog::~DebugLog() {
  TellUnechoed();
}

void DebugLog::Echo(const std::string& line) {
  const uint32_t now = (echoClock_ ? *echoClock_ : SystemClock()).TickCount();
  if (!echoSecondOpen_ || now - echoSecondStart_ >= 1000) {
    TellUnechoed();
    echoSecondOpen_ = true;
    echoSecondStart_ = now;
    echoedThisSecond_ = 0;
  }
  if (echoedThisSecond_ >= kEchoLinesPerSecond) {
    ++unechoed_;
    return;
  }
  ++echoedThisSecond_;
  std::fprintf(echoOut_ ? echoOut_ : stderr, "%s\n", line.c_str());
}

void DebugLog::TellUnechoed() {
  if (unechoed_ == 0) return;
  std::fprintf(echoOut_ ? echoOut_ : stderr, "(debug log: %zu lines not echoed)\n", unechoed_);
  unechoed_ = 0;
}

void DebugLog::Add(std::string line) {
  // A line longer than the whole budget keeps its start.
  if (line.size() > maxBytes_) line.resize(maxBytes_);
  // The first line of a run is its own text; once counted, the text is
  // kept aside, so a new line is taken over and never copied.
  if (repeats_ > 0 && !lines_.empty() && line == (repeats_ == 1 ? lines_.back() : repeated_)) {
    std::string& last = lines_.back();
    bytes_ -= last.size();
    if (repeats_ == 1) repeated_ = std::move(last);
    ++repeats_;
    last.assign(repeated_).append(" (repeated ").append(std::to_string(repeats_)).append(" times)");
    if (last.size() > maxBytes_) last.resize(maxBytes_);
    bytes_ += last.size();
    // Echo the count now and then, not every time.
    const bool milestone = repeats_ == 2 || repeats_ % 1000 == 0;
    if (echo_ && milestone) Echo(last);
  } else {
    repeats_ = 1;
    bytes_ += line.size();
    if (echo_) Echo(line);
    lines_.push_back(std::move(line));
  }
  DropOldest();
}

void DebugLog::DropOldest() {
  if (lines_.size() <= maxLines_ && bytes_ <= maxBytes_) return;
  // Drop a tenth of the budget at once, so a steady stream of lines costs
  // one move of the list per many lines, never one per line.
  const size_t lineGoal = maxLines_ - maxLines_ / 10;
  const size_t byteGoal = maxBytes_ - maxBytes_ / 10;
  size_t drop = 0;
  size_t bytes = bytes_;
  // The newest line always stays.
  while (drop + 1 < lines_.size() && (lines_.size() - drop > lineGoal || bytes > byteGoal)) {
    bytes -= lines_[drop].size();
    ++drop;
  }
  lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(drop));
  bytes_ = bytes;
}

void DebugLog::Clear() {
  lines_.clear();
  repeated_.clear();
  repeats_ = 0;
  bytes_ = 0;
}

namespace {
DebugLog* developerLog = nullptr;
}  // namespace

void SetDeveloperLog(DebugLog* log) {
  developerLog = log;
}

void DeveloperLogLine(std::string line) {
  if (developerLog) developerLog->Add(std::move(line));
}

}  // namespace platform
