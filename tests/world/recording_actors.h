// Actors whose head texts say that they were drawn, for the text passes.
#pragma once
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "player/player.h"

namespace recording {

// What the passes drew, in order; each test clears it.
inline std::vector<std::string> drawn;

class RecPlayer : public TPlayers {
 public:
  using TPlayers::TPlayers;
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("head " + Name); }
};

class RecLocal : public TPlayer {
 public:
  RecLocal() : TPlayer(0) {}
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("head " + Name); }
};

}  // namespace recording
