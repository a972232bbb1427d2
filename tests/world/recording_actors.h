// Actors whose head texts say that they were drawn, for the text passes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "platform/clock.h"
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

// While it lives, each speech bubble's text drawn is seen as "bubble
// <text>"; Speaks gives an actor its name as its chat line.
class BubbleWatch : public TFigurePictures {
 public:
  BubbleWatch() { SetFigurePictures(this); }
  ~BubbleWatch() override { SetFigurePictures(nullptr); }
  BubbleWatch(const BubbleWatch&) = delete;
  BubbleWatch& operator=(const BubbleWatch&) = delete;
  int32_t IndexOfName(std::string_view) override { return -1; }
  void DrawRect(int32_t, int32_t, int32_t, const TRect&) override {}
  void DrawBackText(int32_t, int32_t, std::string_view text, uint32_t, uint32_t, int32_t, int32_t,
                    int32_t) override {
    drawn.push_back("bubble " + std::string(text));
  }
};

// An open item stall named "stall <name>": its name, drawn on the back
// surface, is seen as "bubble stall <name>".
inline void KeepsStall(TBasePlayer& p) {
  p.ItemStallOpen = 1;
  p.StallName = "stall " + p.Name;
  p.StallSign = std::make_unique<TVenderItem>();
}

inline void Speaks(TBasePlayer& p) {
  p.BubbleText = p.Name;
  p.BubbleTime = Now();
}

}  // namespace recording
