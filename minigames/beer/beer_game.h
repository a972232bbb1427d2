#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"
#include "platform/rect.h"

class THuman;

// Mini-game type 38: a bar of four counters. The bartender slides full mugs
// to the customers walking in from the left and catches the empty mugs they
// slide back. A customer at the bar's end, a full mug at the left end and a
// missed empty mug each cost one of three lives. Lasting the 30 s with lives
// left and 60 points wins (1), anything else loses (0).
class TSportBeer : public TBaseSport {
 public:
  static constexpr int32_t kCustomers = 30;
  static constexpr int32_t kMugs = 50;

  enum : uint8_t { kOver = 0, kReady = 1, kCountdown = 2, kPlaying = 3 };
  enum : uint8_t { kGone = 0, kComing = 1, kLeaving = 2 };
  enum : uint8_t { kFree = 0, kSliding = 1, kScored = 2 };
  enum : uint8_t { kFull = 1, kEmpty = 2 };

  struct TCustomer {
    int32_t X = 0, Y = 0;
    int32_t WalkFrame = 0;
    uint8_t State = kGone;
    uint8_t Kind = 1;
    double ServeClock = 0, WalkClock = 0;
  };
  struct TMug {
    int32_t X = 0, Y = 0, FloorY = 0;
    uint8_t State = kFree;
    uint8_t Kind = kFull;
    uint8_t Falling = 0;
  };

  TSportBeer();
  ~TSportBeer() override;

  uint8_t MusicOn = 0;
  uint8_t Result = 0;
  std::unique_ptr<THuman> Bartender;
  uint8_t Lane = 1;
  uint8_t ServePose = 0;
  uint8_t Lives = 3;
  int32_t Score = 0;
  int32_t TimeLeft = 30;
  uint8_t State = kReady;
  int32_t Counter = 0;
  double CountClock = 0, TimeClock = 0, PoseClock = 0, SpawnClock = 0, EndClock = 0;
  std::array<int32_t, 11> CountPics{};  // 1..5 "Start1".."Start5", 6..10 "Ready1".."Ready5"
  std::array<TRect, 9> ClickRects{};    // 1..4 with the pour pose, 5..8 without
  std::array<TCustomer, kCustomers + 1> Customers{};  // 1..30
  uint8_t CustomerCount = 0;
  std::array<TMug, kMugs + 1> Mugs{};  // 1..50
  uint8_t NextMug = 0;
  uint8_t ActiveMugs = 0;
  int32_t Background = -1, ScorePic = -1, TimePic = -1, LifePic = -1, LifeIcon = -1;
  int32_t FullMug = -1, EmptyMug = -1;
  std::array<std::array<int32_t, 3>, 4> CustomerPics{};  // [kind][1 coming, 2 leaving]

  static int32_t BartenderY(uint8_t Lane);
  static int32_t CustomerY(uint8_t Lane);

  void SpawnCustomer(uint8_t Lane);
  // Customer 0 is the bartender's full mug; 1..30 a customer's empty one.
  void StartMug(uint8_t Kind, int32_t Customer);
  void Finish(uint8_t Result);

  void Update() override;
  void Draw() override;
  bool DrawCoversScreen() const override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void KeyUp(uint16_t& Key, uint8_t Shift) override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  // Start on the rules page begins the countdown.
  void PageStart() override;
  void StartPlay() override;
  void Quit(uint8_t Result) override;

 private:
  void LoadPictures();
  void Serve();
  void PourPose();
  void PlayStep();
  void Hits();
  void CustomerEnds();
  void MoveMugs();
  void CheckEnd();
};

void RegisterSportGame_beer();
