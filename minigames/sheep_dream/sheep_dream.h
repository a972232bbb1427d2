#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"

class THuman;
class TMLight;

// Mini-game type 5: dream figures rise over a sleeper and the player
// strikes with a hammer. Two kinds are to be struck (a point; one let go
// costs a life), two to be left alone (a strike costs a life). Thirty
// seconds with three lives; time running out with a life left wins. The
// server's variant 1 plays the sheep, 2 (and 0) the pig.
class Tsport_SheepDream : public TBaseSport {
 public:
  explicit Tsport_SheepDream(uint8_t AVariant);
  ~Tsport_SheepDream() override;

  uint8_t Variant = 2;
  bool Over = false;
  // The result goes out once; a game that repeated it would fill the send
  // queue, and leaving after it sends nothing more.
  bool Reported = false;
  int32_t EndCountdown = 0;
  int32_t TimeLeft = 30;
  int32_t Lives = 3;
  int32_t Score = 0;
  double SecondAt = 0;
  // The dream figure: its kind 0..5, frames shown, struck, rise 0..100.
  int32_t Kind = 0;
  int32_t ShownFrames = 0;
  bool Struck = false;
  int32_t Rise = 0;
  int32_t Swing = 10;
  int32_t HammerFrame = 0;
  bool HitPlaying = false;
  std::unique_ptr<TMLight> HitLight;
  std::unique_ptr<THuman> Sleeper;

  int32_t Backdrop = -1, Ground = -1, Sky = -1, Bed = -1, LifeIcon = -1, Bubble = -1, Hammer = -1;
  int32_t ScoreLabel = -1, LifeLabel = -1, TimeLabel = -1, Digits = -1;
  std::array<int32_t, 10> Dreams{};  // "SheepDream_2" .. "_9" at 2..9

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void Quit(uint8_t) override;
  int32_t PageVariant() const override { return Variant; }

  void Start();
  void DreamStep();
  // The number of the dream picture of a kind in this variant.
  int32_t DreamPicture(int32_t AKind) const;
  static bool ToStrike(int32_t AKind) { return AKind % 4 == 1 || AKind % 4 == 3; }
};

// The game while type 5 has one; null otherwise.
Tsport_SheepDream* RunningSheepDream();
void RegisterSportGame_sheepDream();
