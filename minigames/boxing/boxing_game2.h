#pragma once
#include <cstdint>

#include "minigames/boxing/boxing_game.h"

// Mini-game type 35: the strength-bar boxing played for the result alone.
// The machine's fight (bar, three punches against 800, the banner) without
// its payment: a knock-out wins.
class TSportBoxing2 : public TSportBoxing {
 public:
  TSportBoxing2();
  ~TSportBoxing2() override;

  // The result goes out once; a game that repeated it every frame would
  // fill the send queue.
  bool Reported = false;

  void PageStart() override;
  void Quit(uint8_t) override;
  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;

 protected:
  bool OverBoxer(int32_t X, int32_t Y) const override;

 private:
  void Begin();
  void Report(uint8_t Result);
};

// The game while type 35 has one; null otherwise.
TSportBoxing2* RunningBoxing2();
void RegisterSportGame_boxing2();
