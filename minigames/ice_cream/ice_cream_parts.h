#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The parts of the ice-cream counter: the cone being built and the orders,
// the six materials, the customers with their order bubbles, the trash can,
// the score popup and the intro and end texts.
class TIceCreamGame;

namespace ice_cream {

// Cone (0/1), then for levels 1..3 the flavour (0 none, 1 red, 2 yellow,
// 3 brown), jam (0/1) and candy (0/1).
struct TIceCreamPattern {
  std::array<int32_t, 10> V{};
  int32_t& Cone() { return V[0]; }
  int32_t Cone() const { return V[0]; }
  int32_t& Flavour(int32_t Level) { return V[size_t(3 * Level - 2)]; }
  int32_t Flavour(int32_t Level) const { return V[size_t(3 * Level - 2)]; }
  int32_t& Jam(int32_t Level) { return V[size_t(3 * Level - 1)]; }
  int32_t Jam(int32_t Level) const { return V[size_t(3 * Level - 1)]; }
  int32_t& Candy(int32_t Level) { return V[size_t(3 * Level)]; }
  int32_t Candy(int32_t Level) const { return V[size_t(3 * Level)]; }
  bool operator==(const TIceCreamPattern& O) const { return V == O.V; }
  void Clear() { V.fill(0); }
  // A new order: the first five plain with one or two scoops, later ones
  // with jam, candy and up to three scoops, richer in the last 15 seconds.
  void Generate(int32_t OrdersMade, int32_t TimeLeft);
};

// The cone being built; it follows the mouse while held.
struct TModel {
  bool Held = false;
  TIceCreamPattern Values;
  int32_t Total = 0;  // the prices of what was put on it
  static constexpr int32_t kX = 368, kY = 478, kW = 100, kH = 200;
  bool HitTest(int32_t X, int32_t Y) const;
  void Clear() {
    Values.Clear();
    Total = 0;
  }
};

enum TMaterialKind : int32_t { kCone = 1, kRed, kYellow, kBrown, kJam, kCandy };

struct TMaterial {
  int32_t Kind = 0;
  int32_t Stock = 10;
  std::array<int32_t, 7> Pictures{};  // [1..6]
  int32_t Price = 0;
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t Current = 1;  // picture 1..6
  bool Holds(int32_t MX, int32_t MY) const;
  void Restock();
  void TakeOne();
};

enum TCustomerState : int32_t {
  kIdle = 0,
  kWalkLeft,
  kWalkRight,
  kWaiting,
  kWaiting2,
  kAngry,
  kHappy,
  kLeft,
};

struct TQuery {
  TIceCreamPattern Order;
  bool Shown = false;
};

struct TNPC {
  static constexpr int32_t kLooks = 5;  // angry, happy, left, right, stand
  int32_t Kind = 1;
  bool Servable = false;
  std::array<int32_t, kLooks> Pictures{};
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t Index = 0;
  int32_t Speed = 0;
  int32_t State = kIdle;
  int32_t Anim = 0;
  int32_t TargetX = 0;
  int32_t Place = 0;  // counter place 1..3
  int32_t Patience = 28;
  int32_t HappyCount = 2;
  int32_t Frame = 1;
  TQuery Query;
  void Create(int32_t Kind);
  void Reset();
  void Move();
  bool Holds(int32_t MX, int32_t MY) const;
  void WalkOn() { State = TargetX == 800 ? kWalkRight : kWalkLeft; }
  static int32_t RandomStartX();
};

struct TNPCMgr {
  static constexpr int32_t kCustomers = 5;
  std::array<TNPC, kCustomers + 1> NPCs{};  // [1..5]
  std::array<int32_t, 4> PlaceX{0, 119, 346, 573};
  std::array<bool, 4> PlaceFree{false, true, true, true};
  int32_t InPlay = 0;
  int32_t OrdersMade = 0;
  void Create();
  void Update(TIceCreamGame& Game);
  void SendNext(TIceCreamGame& Game);
  void ReleaseLeft();
  void SecondTick(TIceCreamGame& Game);
  // Drops the cone on the customer under the mouse; false when none.
  bool Serve(TIceCreamGame& Game);
};

struct TTrashCan {
  static constexpr int32_t kX = 3, kY = 390, kW = 98, kH = 199;
  bool Using = false;
  double UsingTime = 0;
  bool Holds(int32_t MX, int32_t MY) const;
};

struct TScoreImage {
  int32_t Value = 0, X = 0, Y = 0;
  double Start = 0;
  bool Shown = false;
  void Show(int32_t V, int32_t AtX, int32_t AtY);
};

struct TMessageImage {
  static constexpr std::array<int32_t, 11> kStepMs = {0,    1500, 50, 50, 50, 50,
                                                      1500, 50,   50, 50, 50};
  int32_t Mode = 1;  // 1 intro, 2 lost, 3 won
  int32_t Step = 10;
  double StepTime = 0;
};

}  // namespace ice_cream
