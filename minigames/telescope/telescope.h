#pragma once
#include <cstdint>
#include <string>

#include "minigames/frame/base_sport.h"

// Mini-game type 24: a large picture seen through a telescope. The cover,
// centred on the mouse by a fixed offset, hides all but the lens; there is
// nothing to win, and the exit panel leaves.
class THv_Telescope : public TBaseSport {
 public:
  THv_Telescope(uint16_t N, uint32_t AKind);
  // The frame never hides the exit panel for this type: an end from the
  // server would leave a button that leaves nothing.
  ~THv_Telescope() override;

  int32_t ViewPicture = -1;
  uint32_t Kind = 0;
  int32_t CoverPicture = -1;
  uint8_t ViewVisible = 0;

  // The view picture's name: built from the 16-bit number only, so a start
  // message can never name a path.
  static std::string ViewName(uint16_t N, uint32_t Kind);

  void Draw() override;
  void Quit(uint8_t) override;
};

void RegisterSportGame_telescope();
