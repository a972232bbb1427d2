#pragma once
#include <array>
#include <cstdint>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/pic.h"

class CDance_Chack;

namespace arrow_dance {

// One arrow: the falling object of the prize games with the time it was
// hit (0: not hit).
class TTobj : public ::TTobj {
 public:
  double HitTime = 0;
  void DrawAndStep() { Draw(); }
};

// One lane of arrows: eleven slots.
class CDance_Run {
 public:
  static constexpr int32_t kSlots = 11;
  static constexpr int32_t kMissCheck = 4;

  virtual ~CDance_Run() = default;

  std::array<TTobj, kSlots> Arrows{};
  CDance_Chack* Owner = nullptr;  // whose score and lives the judging moves

  // The first free slot takes the arrow; none free, nothing.
  void Spawn(int32_t X, int32_t Y, int32_t Kind, int32_t Picture, int32_t Frames, int32_t Speed);
  void Move();
  virtual void Draw(int32_t Lane);
  // A key against the arrows in the hit zone, or with lane code 4 the miss
  // check of the arrows that slipped past.
  virtual void Judge(uint16_t Key, int32_t Lane);
};

}  // namespace arrow_dance

// Mini-game type 40: arrows run along two rows to the hit zone at the left;
// the matching arrow key scores, a wrong key, a key with no arrow in the
// zone and an arrow let past each cost one of three lives. Lives left after
// 30 seconds win (1); none left loses (0).
class CDance_Chack : public TBaseSport {
 public:
  enum : int32_t { kFinished = 0, kCountdown = 2, kPlaying = 3 };
  static constexpr uint16_t kLaneKeys[4] = {38, 39, 40, 37};
  static constexpr int32_t kLaneRows[4] = {506, 506, 589, 589};

  CDance_Chack();
  ~CDance_Chack() override;

  uint8_t Result = 0;
  int32_t Score = 0;
  int32_t Lives = 3;
  int32_t Countdown = 4;
  int32_t State = kCountdown;
  int32_t Time = 30;
  double ClockStamp = 0;
  int32_t PacerDirection = 1;
  double EndStamp = 0;
  std::array<int32_t, 4> ArrowPics{-1, -1, -1, -1};
  std::array<int32_t, 4> HitPics{-1, -1, -1, -1};
  int32_t ScoreLabel = -1, TimeLabel = -1, Heart = -1, Background = -1, TargetLine = -1;
  std::array<arrow_dance::CDance_Run, 4> Lanes{};
  arrow_dance::TTobj Pacer;
  int32_t LifeLabel = -1;
  int32_t LastSpawnX = 0;
  int32_t Judged = 0;
  // The result goes out once: a game that repeated it every frame would
  // fill the send queue, and a quit followed by play sends nothing more.
  bool Reported = false;

  void PageStart() override;
  void Update() override;
  void Draw() override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void Quit(uint8_t) override;
  void Finish(uint8_t AResult);

 private:
  void CountdownStep();
  void SpawnStep(int32_t Distance);
};

// The game while type 40 has one; null otherwise.
CDance_Chack* RunningDance();
void RegisterSportGame_arrowDance();
