#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/human.h"
#include "minigames/frame/base_sport.h"
#include "minigames/frame/picture_countdown.h"
#include "platform/rect.h"

class TMLight;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The player's figure under the missiles: five hearts and a death light.
class TSport_DodgeMissile_roleplayer : public THuman {
 public:
  TSport_DodgeMissile_roleplayer();
  ~TSport_DodgeMissile_roleplayer() override;

  bool Dead = false;
  int32_t MaxHearts = 5, Hearts = 5;
  std::unique_ptr<TMLight> DeathLight;
};

// Mini-game type 27: missiles fall at random places and speeds and the
// player's figure walks toward the pointer along the bottom. A missile that
// touches it costs one of five hearts and stuns it for half a second;
// thirty seconds with a heart left win. The server may move the missiles
// and set hearts and time (57/12). All its logic runs in its draw routine.
class TSport_DodgeMissile : public TBaseSport {
 public:
  static constexpr int32_t kMissiles = 20;  // records 1..20

  struct TFalling {
    TRect Box{};
    int32_t Step = 0;
    bool Exploding = false;
    bool Animating = false;
    int32_t CentreX = 0, CentreY = 0;
    std::unique_ptr<TMLight> Explosion;
  };

  explicit TSport_DodgeMissile(uint16_t AParam);
  ~TSport_DodgeMissile() override;

  std::unique_ptr<TSport_DodgeMissile_roleplayer> Figure;
  std::array<TFalling, kMissiles + 1> Missiles;
  int32_t TargetX = 0, PointerY = 0;
  int32_t TimeLeft = 30;
  bool Over = false;
  // The result goes out once; leaving after it sends nothing more.
  bool Reported = false;
  TPictureCountdown Countdown;
  double PlayStart = 0, LastMove = 0, LastHit = 0, EndAt = 0;
  int32_t Hall = -1, TimeLabel = -1, Digits = -1, Bomb = -1, Heart = -1;

  void Draw() override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  void Quit(uint8_t) override { Lose(); }

  void Start();
  void MoveMissiles();
  void FigureStep();
  // The hit of a missile: sounds and stun, and when counted a heart less
  // (none left kills).
  void Hit(TFalling& M, bool CountHeart);
  // The server's 57/12 (from the minor on): throws on a short body or a
  // slot above 20.
  void Receive(std::string_view Body);
  void Win() { Finish(1); }
  void Lose() { Finish(0); }
  void Finish(uint8_t Result);
};

// The game while type 27 has one; null otherwise.
TSport_DodgeMissile* RunningDodgeMissile();
void RegisterSportGame_dodgeMissile();
// The reply 57/12 and the request 57/12 (sub-commands 0-3).
void RegisterDodgeMissileMessages(net::Dispatcher& Handlers, net::Composer& Builders);
