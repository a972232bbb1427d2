#pragma once
#include <array>
#include <cstdint>

#include "minigames/frame/base_sport.h"
#include "minigames/ice_cream/ice_cream_parts.h"

// Mini-game type 22, the ice-cream counter: customers walk in, stop at the
// counter and show an order; the player builds the cone from six materials
// and drops it on the customer before the patience runs out. Three lives,
// 60 seconds; the only message is the result.
class TIceCreamGame : public TBaseSport {
 public:
  enum TState : int32_t { kEnded = 1, kIntro = 2, kPlaying = 3 };
  static constexpr int32_t kSeconds = 60;
  static constexpr int32_t kLives = 3;

  TIceCreamGame();
  ~TIceCreamGame() override;

  ice_cream::TMessageImage Message;
  ice_cream::TModel Model;
  std::array<ice_cream::TMaterial, 7> Materials{};  // [1..6]
  ice_cream::TTrashCan Trash;
  ice_cream::TNPCMgr Customers;
  ice_cream::TScoreImage Popup;
  int32_t State = kIntro;
  double Clock = 0;
  int32_t TimeLeft = kSeconds;
  int32_t Score = 0;
  int32_t Lives = kLives;
  bool Cross = false;
  double CrossTime = 0;
  bool MusicStarted = false;
  double EndTime = 0;
  uint8_t Result = 0;
  int32_t MouseX = 0, MouseY = 0;

  // Pictures.
  int32_t FramePicture = -1, Heart = -1, Minus = -1, BigCross = -1, Bubble = -1, TrashIdle = -1,
          TrashUsing = -1, PlusGlyph = -1, MinusGlyph = -1;
  std::array<int32_t, 7> ModelPictures{}, PatternPictures{};  // by material kind
  std::array<int32_t, 10> Digits{};
  std::array<int32_t, 11> StepPictures{};  // [1..10]

  void PageStart() override;
  void Quit(uint8_t Arg) override;
  void Update() override;
  void Draw() override;

  // The game window's mouse, in screen positions.
  void LeftButtonDown(int32_t X, int32_t Y);
  void LeftButtonUp(int32_t X, int32_t Y);
  void SetMouse(int32_t X, int32_t Y) {
    MouseX = X;
    MouseY = Y;
  }
  // The material under the mouse takes its turn (ignored while the cone is
  // held).
  void ClickMaterial();
  void DropInTrash();
  void LoseLife();
  void AddScore(int32_t V) { Score += V; }

 private:
  void LoadPictures();
  void UpdateIntro();
  void UpdatePlaying();
  void UpdateEnded();
  void DrawModel() const;
  void DrawCustomers() const;
  void DrawQuery(const ice_cream::TNPC& C) const;
  void DrawPopup();
  void DrawMessage() const;
  void DrawPic(int32_t Pic, int32_t X, int32_t Y) const;
};

// The counter while type 22 runs; null otherwise.
TIceCreamGame* RunningIceCream();
void RegisterSportGame_iceCream();
