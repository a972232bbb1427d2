// Actors whose head texts say that they were drawn, for the text passes.
#pragma once
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/head_text.h"
#include "actors/players_array.h"
#include "player/player.h"

namespace recording {

// What the passes drew, in order; each test clears it.
inline std::vector<std::string> drawn;

// Each actor's guild emblem index is its slot (the local player's 0).
class RecPlayer : public TPlayers {
 public:
  explicit RecPlayer(int32_t slot) : TPlayers(slot) { EnsignIndex = slot; }
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("head " + Name); }
};

class RecLocal : public TPlayer {
 public:
  RecLocal() : TPlayer(0) { EnsignIndex = 0; }
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("head " + Name); }
};

// A shown name tag asks for its guild emblem: seen as "tag <name>". Clear
// with HeadTextLinks() = {}.
inline void WatchNameTags() {
  HeadTextLinks().Ensign = [](int32_t index) -> const TEnsignPixels* {
    const TBasePlayer* p =
        index == 0 ? static_cast<const TBasePlayer*>(LocalPlayer) : PlayerInSlot(index);
    drawn.push_back("tag " + (p ? p->Name : std::string("?")));
    return nullptr;
  };
}

}  // namespace recording
