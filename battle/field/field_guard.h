#pragma once
// A step of the battle's frame with its own guard.
#include <exception>
#include <string>
#include <string_view>

#include "platform/debug_log.h"

// Runs one step: a failure is logged with the pass and the step's name and
// ends only that step. Answers whether the step ran through.
template <typename Fn>
bool GuardedStep(std::string_view pass, std::string_view step, Fn&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string(pass) + ": " + std::string(step) + ": " + e.what());
  } catch (...) {
    platform::DeveloperLogLine(std::string(pass) + ": " + std::string(step) + ": failed");
  }
  return false;
}
