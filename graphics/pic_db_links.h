#pragma once
#include <cstdint>
#include <functional>

namespace platform {
class Display;
}

// What the picture database asks of the running game.
struct TPicDBLinks {
  // The main window's display, which makes the cached surfaces even while
  // the drawing goes to the chat window's; false without a main window.
  // neutral: false (the database's own display makes them)
  std::function<bool(platform::Display*& display)> MainDisplay;
  // The main window holds the frame still. neutral: false
  std::function<bool()> DrawingHeld;
  // A scene transition is running. neutral: false
  std::function<bool()> TransitionRunning;
  // The local player is in a battle. neutral: false
  std::function<bool()> LocalPlayerInBattle;
  // The local player shows the robot look. neutral: false
  std::function<bool()> LocalPlayerInRobotStyle;
  // The local player's map position; false without one. neutral: false
  std::function<bool(int32_t& x, int32_t& y)> LocalPlayerPosition;
};

TPicDBLinks& PicDBLinks();
