#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/human.h"
#include "minigames/frame/base_sport.h"

namespace brawl {

// A figure of the brawl, the player's or an opponent's.
class TScotd_role : public THuman {
 public:
  explicit TScotd_role(int32_t TargetId) : THuman(TargetId) {}

  uint8_t Down = 0;  // knocked down
  uint8_t Jump = 0;
  uint8_t Swing = 0;
  uint8_t Protected = 0;
  uint8_t Stunned = 0;
  uint8_t Walking = 0;
  int32_t Direction = 0;  // 2 to the right, any other value to the left
  int32_t JumpCounter = 0;
  int32_t SwingCounter = 0;
  int32_t RemovalCountdown = 3;
  int32_t ProtectCounter = 100;
  int32_t StunCounter = 50;
  int32_t WalkSteps = 0;
};

}  // namespace brawl

// Mini-game type 2: a side-view brawl on a ground line. Opponents (one NPC)
// drop in one by one; the player walks, jumps, ducks and swings the weapon.
// Twenty knock-downs win (1), losing all lives loses (0); the result is told
// 100 updates after the end and the round starts over.
class TSport_scotd : public TBaseSport {
 public:
  static constexpr int32_t kOpponents = 20;

  TSport_scotd(uint16_t Npc, int32_t StartLives, uint16_t Weapon, const std::string& Text);
  ~TSport_scotd() override;

  uint16_t Npc = 0;
  int32_t StartLives = 5;
  int32_t Lives = 5;
  int32_t KnockDowns = 0;
  int32_t Updates = 0;
  int32_t EndCounter = 0;
  std::unique_ptr<brawl::TScotd_role> Player;
  std::array<std::unique_ptr<brawl::TScotd_role>, kOpponents + 1> Opponents{};  // 1..20
  int32_t Made = 0;
  uint8_t Steering = 0;
  uint8_t LastButton = 0;
  int32_t PointerX = 0, PointerY = 0;
  uint8_t Spark = 0;
  int32_t SparkFrames = 0;
  int32_t SparkX = 0, SparkY = 0;
  int32_t Background = -1, Middle = -1, Front = -1, Heart = -1, SparkPic = -1;

  void Update() override;
  void Draw() override;
  void KeyPress(uint16_t Key) override;
  // While the brawl runs the main window hands its keys to the frame's key
  // down and no further: the game's keys come this way.
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void StartPlay() override;
  void Quit(uint8_t Result) override;

  // The ground line and the walking limits, from the view origin.
  int32_t Ground() const;
  int32_t LeftLimit() const;
  int32_t RightLimit() const;
  void StartJump();
  void StartSwing(const char* Sound);

 private:
  void LoadPictures();
  void MouseSteer();
  void UpdatePlayer();
  void UpdateOpponents();
  void WalkStep(brawl::TScotd_role& F);
  void JumpStep(brawl::TScotd_role& F);
  void SwingStep(brawl::TScotd_role& F);
  void CheckSwingHits();
  void CheckContacts();
  void Walk(bool Right);
  void DrawBackground();
  void DrawShadow(brawl::TScotd_role& F, bool OnGround);
  void DrawPlayer();
  void DrawOpponents();
  void DrawSpark();
};

void RegisterSportGame_brawl();
