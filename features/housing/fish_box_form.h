#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "features/housing/fish_tank.h"
#include "gui/forms/fixed_form.h"

class TFq_Button;
class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The fish tank: the swimming fish, the sinking food and the bubbles, which
// move only while it shows. The owner feeds by a press in the tank (23/97),
// opens the buy and discard windows (23/98 actions 3 and 4) and sees the
// food and money counters; a visitor only watches. The server's 23/160
// answers drive it.
class TFishBoxForm : public TFq_FixedForm, public TFishTankHost {
 public:
  TFishBoxForm();
  ~TFishBoxForm() override;

  uint8_t FeedingOn = 0;
  int32_t FoodCount = 0;
  int32_t Money = 0;
  std::unique_ptr<TFishManage> Fishes;
  std::unique_ptr<TFoodManage> Foods;
  std::unique_ptr<TBubbleManage> Bubbles;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_Button* BuyButton = nullptr;
  TFq_Button* DiscardButton = nullptr;
  TFq_FixedButton* DescButton = nullptr;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void BuyClick();
  void DiscardClick();
  // The furniture click: the food is emptied, the fish keep their places.
  void OpenTank();
  // Reply 23/160 sub-codes 1..12 (payload from the minor on).
  void RevFishTank(std::string_view Payload);
  // One frame of the simulation, as the paint pass runs it after drawing.
  void StepSimulation(double Now);

  int32_t TankWidth() const override { return Width; }
  int32_t TankHeight() const override { return Height; }
  int32_t TankScreenLeft() const override;
  void SendTankAction() override;

 private:
  int32_t foodPicture_ = -1;
  int32_t moneyPicture_ = -1;
};

// Buying (mode 1) and discarding (mode 2) fish, beside the tank.
class TFishBuyForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 243, kHeight = 252;
  static constexpr std::array<uint8_t, 8> kPrices{0, 0, 0, 50, 60, 10, 100, 150};

  TFishBuyForm();

  uint8_t Mode = 1;
  int32_t Kind = 3;
  int32_t ListIndex = 0;
  std::array<TFish, 8> Previews{};

  // Places itself beside the tank and shows; discard mode with no bought
  // kinds stays hidden.
  void Open();
  void Paint() override;
  void PrevClick();
  void NextClick();
  void OkClick();

 private:
  int32_t moneyPicture_ = -1;
};

// The tank's description page.
class TFishAnnotate : public TFq_FixedForm {
 public:
  TFishAnnotate();
};

extern TFishBoxForm* FishBox;
extern TFishBuyForm* FishBuy;
extern TFishAnnotate* FishAnnotate;

// Requests 23/97 and 23/98; reply 23/160 sub-codes 1..12.
void RegisterFishTankMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_fishTank(registration::WindowRegistry& Factories);
