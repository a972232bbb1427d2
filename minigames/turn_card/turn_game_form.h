#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "minigames/turn_card/frame_effect.h"

class TFq_FixedButton;
class TMLight;
class TWk_EquipImage;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// One place of the ring of cards.
struct TTurnCard {
  uint8_t CardNo = 0;  // in PrizeCards only: the card (1..20) holding the prize
  int32_t ItemId = 0;
  std::string Name;
  int32_t Picture = -1;
  uint8_t Count = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// One prize row at the right of the window.
struct TTurnPrize {
  std::string Label;
  int32_t Picture = -1;
  TWk_EquipImage* Icon = nullptr;
};

// Mini-game type 30, played in this one window, which lives as long as the
// program: twenty cards in a ring, dealt by the server, six prize rows with
// running frames around their cards, and a lamp that runs round the ring to
// the card the server picked. A turn is paid with mall points or tokens.
class TTurnGameForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kCards = 20;
  static constexpr int32_t kRows = 6;
  static constexpr uint16_t kToken1 = 34475;
  static constexpr uint16_t kToken2 = 34476;

  enum : uint8_t { kOpened = 0, kDealt = 1, kSpinning = 2 };

  TTurnGameForm();
  ~TTurnGameForm() override;

  TFq_FixedButton* FreshButton = nullptr;
  TFq_FixedButton* DoubleButton = nullptr;
  TFq_FixedButton* StartButton = nullptr;
  TFq_FixedButton* ReFillButton = nullptr;
  TFq_FixedButton* ExitButton = nullptr;
  TFq_FixedButton* CoinButton = nullptr;

  int32_t FreshGrey = -1, DoubleGrey = -1, StartGrey = -1;
  std::array<int32_t, 3> PrizeFrames{-1, -1, -1};  // "Icon_TGPrize_A".."_C"
  int32_t LampPicture = -1, CardBack = -1, DoubleMark = -1;
  int32_t Background = -1;
  int32_t CoinBG = -1, CoinAsk = -1, CoinUse = -1, HalfPriceBadge = -1;

  std::array<TTurnCard, kCards + 1> Cards{};           // 1..20
  std::array<TTurnCard, kRows + 1> PrizeCards{};       // 1..6
  std::array<TTurnPrize, kRows + 1> Prizes{};          // 1..6
  std::array<TFrameEffect, kRows + 1> FrameEffects{};  // 1..6
  std::array<std::unique_ptr<TMLight>, 4> Lights;      // 1..3, made on first use

  uint8_t SpeedUpSteps = 0;
  uint8_t Blink = 0;
  int32_t StepsLeft = 0;
  uint8_t State = kOpened;
  int32_t Lamp = 1;
  double LastStep = 0, LastBlink = 0, LastLightStep = 0;  // date-times
  int32_t StepInterval = 500;
  int32_t BlinkInterval = 300;
  uint8_t PayMode = 0;  // 1 points, 2 tokens
  std::string WonName;
  int32_t WonCount = 0;
  std::string WinSound;
  uint8_t LightsOn = 0;
  uint8_t BigPrize = 0;
  int32_t LightInterval = 0;
  uint8_t LightStage = 0;  // bits 1, 2, 4: the lights that run
  int32_t WonPrizeSlot = 0;
  int32_t PrizeCursor = 0;
  uint8_t PlayOpen = 0;
  int32_t X = 0, Y = 0;  // the game's origin: "Form_TurnGame" centred
  int32_t HoverCard = 0;
  int32_t HoverPrize = 0;
  uint8_t Double = 0;
  uint8_t CoinMode = 0;

  // The start of type 30, behind the rules page.
  void Open();
  // The rules page's Start.
  void Show() override;
  void Hide() override;
  // The rules page's Leave and the exit button.
  void Quit();

  void Reset();
  void ClearPrizes();
  void SetPrizeSlot(int32_t ItemId, int32_t Row);
  void OpenPlay();
  void EnsurePlayOpen();

  void FreshButtonClick();
  void DoubleButtonClick();
  void RequestDouble();
  void StartButtonClick();
  void ReFillButtonClick() {}
  void CoinButtonClick();
  void TryCoinMode();
  bool CanPay();
  bool HasEnoughTokens() const;
  static int32_t TokenCount();
  static bool HalfPrice();
  int32_t TurnCost() const;

  // 57/14 and 71/30, bodies from the minor on.
  void HandleGameReply(std::string_view Payload);
  void LoadCards(std::string_view Payload);
  void DoubleReply(uint8_t Answer);
  void SpaceReply(uint8_t Answer);
  void SpinRefused();
  void BeginSpin(std::string_view Payload);
  void StartLight(int32_t I);
  // The spin's closing: the buttons come back and the prize is told.
  void EndSpin();

  // The window takes no click of its own: only its buttons and icons do,
  // so the rules page above the card backs stays usable.
  bool HitTest(int32_t AX, int32_t AY) override;
  // From the frame while type 30 runs.
  void Draw();
  void DrawOverlay();
  // The mouse as the frame hands it on (screen places).
  void TrackMouse(int32_t AX, int32_t AY);

  void DrawBackground();
  void DrawCards();
  void DrawGreyButtons();
  void DrawPrizeHighlight();
  void DrawSpin();
  void DrawDoubleMark();
  void DrawLights();
  void DrawLampOn(int32_t Card);

  // The card place n (1..20) on the ring, clockwise from the top-left.
  static TPoint CardPlace(int32_t N, int32_t OriginX, int32_t OriginY);
  static int32_t StepsTo(int32_t Lamp, int32_t Card);

 private:
  void ShowPlayButtons(bool Flag);
};

extern TTurnGameForm* TurnGameForm;

void RegisterWindowClasses_turnGame(registration::WindowRegistry& Factories);
// 57/14 both ways and 71/30, and type 30's row of the type table.
void RegisterTurnGameMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterSportGame_turnGame();
