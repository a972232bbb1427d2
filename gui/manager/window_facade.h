#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What the neighbours of a window that is not built yet use of it beyond the
// stand-in window the loading routine makes (WindowOfClass gives that one its
// visible flag, Show, Hide and Toggle): its "raised" flag, one value it
// answers questions with, and the calls made on it, recorded in order. One
// facade per window class; the window's owner replaces it when it lands.
namespace gui {

struct TWindowFacade {
  bool Raised = false;
  // The answer to the one question asked of the window (a line count, the
  // member shown, a flashing flag); 0 until a test sets it.
  int64_t Answer = 0;
  // "Name" or "Name(a,b)" per call, in order.
  std::vector<std::string> Calls;

  void Record(std::string_view Name, std::initializer_list<int64_t> Args = {});
};

// The facade of a class, made on first use.
TWindowFacade& WindowFacade(std::string_view Class);
// Forgets every facade (tests).
void ResetWindowFacades();

}  // namespace gui
