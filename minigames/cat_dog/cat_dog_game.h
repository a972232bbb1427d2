#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"
#include "platform/rect.h"

class TFollowNpc;
class TMLight;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// Mini-game type 42, the cat-and-dog duel: a hall of 16 two-seat tables
// (the table window keeps them), then a turn-based match in which the cat
// (seat 1, left) and the dog (seat 2, right) throw balls at each other. The
// server decides turns, wind, hit points, items and the winner; the game
// runs the clocks, the charging, the flight and the poses, and sends every
// action as 94/15 with the payload it prepares here.
class TSport_CatAndDog : public TBaseSport {
 public:
  static constexpr uint8_t kType = 42;
  static constexpr int32_t kPathPoints = 20;
  static constexpr int32_t kMaxPower = 100;
  // While the power stays at 100 the throw is repeated at most this often
  // until the server's throw message takes the turn away.
  static constexpr int32_t kThrowRepeatMs = 1000;

  enum TPhase : uint8_t { kIntro = 0, kTurn = 1, kThrowShown = 2, kTurnEnded = 3 };

  struct TSide {
    uint8_t Pose = 1;  // 1..8
    TPoint Place{};
    TRect HitBox{};
    uint8_t MayAct = 0;
    uint8_t Charging = 0;
    int32_t Power = 0;
    double ChargeTime = 0;
    int32_t ShownHp = 100;
    int32_t MaxHp = 100;
    int32_t ServerHp = 100;
    std::array<uint8_t, 4> Items{};  // counts of items 1..3
    uint8_t ActiveItem = 0;
    std::array<TRect, 4> ItemBoxes{};  // 1..3; only item 1's is not empty
  };

  TSport_CatAndDog();
  ~TSport_CatAndDog() override;

  // --- Hall and way out ---------------------------------------------------
  std::string Payload;  // the bytes after [94][15] of the next request
  uint8_t InMatch = 0;
  uint8_t GameOver = 0;
  uint8_t MyTable = 0;
  uint8_t TurnSide = 0;
  uint8_t Phase = kIntro;
  int32_t HallPicture = -1;

  // --- Match --------------------------------------------------------------
  std::array<TSide, 3> Sides{};  // 1 cat, 2 dog
  int32_t Wind = 0;
  uint8_t FirstSide = 0;
  int32_t BallPicture = -1;
  TPoint Ball{}, BallStart{}, BallEnd{};
  std::array<TPoint, kPathPoints + 1> Path{};
  uint8_t FlightStep = 0;
  double FlightTime = 0;
  double IntroClock = 0, TurnClock = 0, ThrowClock = 0, TurnEndClock = 0;
  uint8_t HitRegistered = 0, HpChanged = 0, TimedOut = 0, ThrowReported = 0;
  uint8_t Winner = 0;
  uint8_t FirstPicture = 0;
  std::unique_ptr<TMLight> HitLight;
  std::unique_ptr<TFollowNpc> CatFigure, DogFigure;
  // When a full-power throw last went out (0: not since the turn began).
  double FullPowerSent = 0;
  // The last press, where the item icons are looked for.
  TPoint MousePos{};

  // --- Frame operations -----------------------------------------------------
  void PageStart() override;
  void PageLeave() override { Quit(0); }
  void ExitLeave() override { AskQuit(); }
  void Quit(uint8_t Result) override;
  void StartPlay() override;
  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint8_t, int32_t, int32_t) override {}

  // --- Hall operations ------------------------------------------------------
  void AskQuit();
  void QuitYes() { Quit(0); }
  void StayInMatch() {}
  // Sets the payload and sends 94/15.
  void SendPayload(std::string Bytes);
  void RevPlayerLeft(std::string_view Payload);
  void RevLeave();
  void BackToHall();

  // --- Match operations -----------------------------------------------------
  // 104/12, the whole payload from the minor on.
  void RevGame(std::string_view Payload);
  void DrawPoses();
  void RunIntro();
  void RunTurnClock();
  void RunThrow();
  void RunTurnEnd();
  void SetActive(uint8_t Cat, uint8_t Dog);
  void StepFlight(uint8_t Side);
  bool BallHits(uint8_t Thrower) const;
  bool ItemClick(uint8_t Side);
  // 1 or 2 when the local player sits at my table, else 0.
  uint8_t MySide() const;
  // The first-attacker picture for a first side and a draw 0..2.
  static uint8_t FirstAttackerPicture(uint8_t FirstSide, int32_t Draw);
  // The end point of a side's throw for its power and the wind.
  static TPoint ThrowEnd(uint8_t Side, int32_t Power, int32_t Wind);
  static TPoint ThrowControl(uint8_t Side, int32_t Power, int32_t Wind);

 private:
  void LoadPictures();
  void RevStart(std::string_view Payload);
  void RevCharge(std::string_view Payload);
  void RevThrow(std::string_view Payload);
  void RevNextTurn(std::string_view Payload);
  void RevWinner(std::string_view Payload);
  void RevItem(std::string_view Payload);
  void SendThrow(uint8_t Side);
  void DrawMatch();
  void DrawPlayers();
  void DrawBars();

  int32_t Background = -1, WindPic = -1, WindLeft = -1, WindRight = -1, TurnMarker = -1,
          SelectP1 = -1, SelectP2 = -1, Ball1 = -1, Ball2 = -1, PowBg = -1, Pow = -1, Blood = -1,
          KoPic = -1, TimeNum = -1, ItemIcon = -1, ActiveItemIcon = -1;
  std::array<int32_t, 9> CatPoses{}, DogPoses{};
};

// The duel while type 42 runs; null otherwise.
TSport_CatAndDog* RunningCatAndDog();

// 94/15 (the game's payload), 104/11 (the hall) and 104/12 (the match).
void RegisterCatAndDogMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterSportGame_catAndDog();
