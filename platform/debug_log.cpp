#include "platform/debug_log.h"

#include <cstdio>

namespace platform {

void DebugLog::Add(const std::string& line) {
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
  lines_.push_back(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

namespace {
DebugLog* developerLog = nullptr;
}  // namespace

void SetDeveloperLog(DebugLog* log) {
  developerLog = log;
}

void DeveloperLogLine(const std::string& line) {
  if (developerLog) developerLog->Add(line);
}

}  // namespace platform
