#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The living contents of the fish tank window: fish on random legs that
// chase and eat the food the owner drops, food that sinks and is lost at the
// bottom, and two rising bubbles. Positions are pixels from the tank
// window's top-left corner. The pools are fixed (12 fish, 51 pieces, 3
// bubbles): a frame only switches them on and off.

// What the simulation needs of the window it lives in.
class TFishTankHost {
 public:
  virtual ~TFishTankHost() = default;
  int32_t PressX = 0;  // screen x of the last feeding press
  uint8_t Action = 0;  // the request fields of 23/97 and 23/98
  uint8_t ActionArg = 0;
  virtual int32_t TankWidth() const = 0;
  virtual int32_t TankHeight() const = 0;
  virtual int32_t TankScreenLeft() const = 0;
  // Sends 23/98 with Action and ActionArg.
  virtual void SendTankAction() = 0;
};

struct TFish {
  int32_t Picture = -1;
  uint8_t Active = 0;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Row = 0;  // 0 swimming left, 1 right
  int32_t Frame = 0;
  double AnimTick = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
  int32_t RangeX = 0, RangeY = 0;
  int32_t StepX = 0, StepY = 0, BoostX = 0, BoostY = 0;
  int32_t MinDepth = 0;
  uint8_t Diver = 0, Diving = 0;
  int32_t Swum = 0;  // horizontal pixels of the current leg
  double DiveStart = 0;

  // A picture below 0 leaves the fish inactive.
  void SetKind(int32_t Picture);
  void Reset();
  void Step(double Now);
  void ComputeSteps();
  void DiveStep(double Now);
  void Draw(int32_t X0, int32_t Y0, int32_t HostWidth, double Now);
};

class TFishManage {
 public:
  static constexpr int32_t kSlots = 12;  // 0 unused, 1-2 the tank's own, 3-10 bought
  static constexpr int32_t kFirstBought = 3, kLastBought = 10;
  static constexpr int32_t kKinds = 7;

  TFishManage();

  std::array<TFish, kSlots> Fish{};
  std::array<int32_t, kKinds + 1> KindPictures{};  // entry 0: none (-1)
  std::vector<uint8_t> OwnedKinds;                 // bought kinds present, each once

  void StepAll(double Now);
  void DrawAll(int32_t X0, int32_t Y0, int32_t HostWidth, double Now);
  void ChaseFood(const class TFoodManage& Food);
  void EatTest(TFoodManage& Food, TFishTankHost& Host);
  // Reply 23/160 sub-code 9 (payload from the minor on): the kinds of the
  // bought slots at positions 3..10. A short body raises RangeError; the
  // slots after its end stay empty.
  void LoadFish(std::string_view Payload);
  // One bought fish of kind 1..7 into the first empty bought slot; another
  // kind, or a full tank, changes nothing.
  void AddFish(int32_t Kind);
  void ResetBought();
  bool Owns(uint8_t Kind) const;
};

struct TFood {
  int32_t X = 0, Y = 0;
  uint8_t Active = 0;
  int32_t Speed = 0;
  int32_t Frame = 0;
  double AnimTick = 0;
  void Draw(int32_t Picture, int32_t W, int32_t H, int32_t X0, int32_t Y0, int32_t HostWidth,
            int32_t HostHeight, double Now);
};

class TFoodManage {
 public:
  static constexpr int32_t kPieces = 51;
  static constexpr int32_t kBottom = 250;

  TFoodManage();

  std::array<TFood, kPieces> Food{};
  int32_t FoodPicture = -1;
  int32_t FrameWidth = 0, FrameHeight = 0;

  void DrawAll(int32_t X0, int32_t Y0, int32_t HostWidth, int32_t HostHeight, double Now);
  void DeactivateAll();
  void Sink(TFishTankHost& Host);
  void EatTest(int32_t X, int32_t Y, int32_t Slot, int32_t H, int32_t W, TFishTankHost& Host);
  // A piece starts under the last feeding press; all 51 sinking: nothing.
  void Drop(const TFishTankHost& Host);
  int32_t ActiveCount() const;
};

// A bubble of the tank (the weather has bubbles of its own).
struct TTankBubble {
  int32_t X = 0, Y = 0, Top = 0;
  int32_t Rise = 2;
  uint8_t Active = 0;
  int32_t SourceX = 0, SourceY = 0;
  int32_t Frame = 0;
  double AnimTick = 0;
  void Step();
};

class TBubbleManage {
 public:
  TBubbleManage();
  std::array<TTankBubble, 3> Bubbles{};  // 1 and 2 rise
  int32_t Picture = -1;
  int32_t FrameWidth = 0, FrameHeight = 0;
  void StepAll();
  void DrawAll(int32_t X0, int32_t Y0, double Now);
};

extern TFishManage* FishManage;
extern TFoodManage* FoodManage;
