#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class THuman;

// A name the gift window offers: a friend's or a guild member's, with the
// player id the guild list keeps (0 for friends, whose ids are not asked).
struct TGiftName {
  uint32_t Id = 0;
  std::string Name;
};

// What the mall reaches above its floor; an unset slot answers neutrally.
struct TMallLinks {
  // The mini-game manager's current game type; neutral: 0 (none).
  std::function<uint8_t()> MiniGameType;
  // The point balance (A + B of 35/4) for the prize game that runs;
  // neutral: nothing.
  std::function<void(int32_t points)> PrizeGamePoints;
  // The value after the balance of 35/4 (what the prize game's play won)
  // for the running game's chat lines; neutral: nothing.
  std::function<void(double won)> PrizeGameWon;
  // The quiz event window exists and is visible; neutral: false.
  std::function<bool()> QuizVisible;
  // Shows or hides the trade security lock window; neutral: nothing.
  std::function<void()> ToggleExchangeLock;
  // The guild member list's records 1..100 in order, empty slots (id 0)
  // included; neutral: none.
  std::function<std::vector<TGiftName>()> GuildNames;
  // A full view mode hides the interface (the shop ticker stands still);
  // neutral: false.
  std::function<bool()> ViewModeActive;
  // How the windows that take the point balance (35/4) want it shown: 0 as
  // usual, 1 only in the chat log, 2 not at all. The app chains each such
  // window's step, the first answer other than 0 holding; neutral: 0.
  std::function<uint8_t(int64_t points)> BalanceStep;
  // The transformation of a figure the mall shows ends without telling the
  // server: its own look comes back; neutral: nothing.
  std::function<void(THuman& figure)> EndTransform;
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
std::vector<TGiftName> MallFriendNames();
std::vector<TGiftName> MallGuildNames();
bool MallViewModeActive();
