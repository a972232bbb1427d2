#pragma once
#include <cstdint>
#include <functional>

// What the mall reaches above its floor; an unset slot answers neutrally.
struct TMallLinks {
  // The mini-game manager's current game type; neutral: 0 (none).
  std::function<uint8_t()> MiniGameType;
  // The quiz event window exists and is visible; neutral: false.
  std::function<bool()> QuizVisible;
  // Shows or hides the trade security lock window; neutral: nothing.
  std::function<void()> ToggleExchangeLock;
};
TMallLinks& MallLinks();

// The slots asked with their neutral answers.
uint8_t MallMiniGameType();
bool MallMiniGameRunning();
// The star-sky introduction's state byte: 0 while no introduction screen
// exists to run.
uint8_t MallStarSkyState();
bool MallQuizVisible();
void MallToggleExchangeLock();
