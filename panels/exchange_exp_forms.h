#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;
class TFollowNpc;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// Turns a partner's EXP above the level-30 threshold into share cards,
// 12,000 EXP a card: the slider picks the count, the window shows the level
// before and after, and OK sends the conversion (100/2). The red variant is
// the same window for the second card item and sends 100/3.
class TExchangeExpForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 215;
  static constexpr int32_t kHeight = 207;
  static constexpr uint32_t kExpPerCard = 12'000;

  TExchangeExpForm();
  ~TExchangeExpForm() override;

  TFq_ScrollButton* CardSlider = nullptr;
  TFq_Editor* CardEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* AddButton = nullptr;
  TFq_FixedButton* DecButton = nullptr;
  TFq_FixedButton* MaxButton = nullptr;
  uint8_t PetSlot = 0;
  bool Confirmed = false;
  // The partner's picture, drawn in its look.
  std::unique_ptr<TFollowNpc> Figure;

  // The card item of the bag slot used on the partner of the pet slot.
  void Open(uint8_t ItemSlot, uint8_t PetSlot);
  void Show() override;
  void Paint() override;
  // The slider from the editor (every frame); false when the partner is
  // gone or below level 30 and the window closed.
  bool Refresh();
  void Reset();
  void CloseClick();
  void AddClick();
  void DecClick();
  void MaxClick();
  void ConfirmClick();
  void ConfirmSend();
  bool HasCardItem() const;
  // The partner's cards above the threshold; 0 without a partner.
  int64_t MaxCards() const;
  const TFollowNpc* Partner() const;
  // The card count of the request.
  uint32_t CardsSent = 0;
  // 88/36 [kind]: 1 "Can't use during trade".
  static void RecvTradeRefusal(std::string_view Payload);

 protected:
  virtual bool Red() const { return false; }
  uint16_t CardItem() const { return Red() ? 34558 : 34500; }

 private:
  void Send();
};

class TRedExchangeExpForm : public TExchangeExpForm {
 public:
  TRedExchangeExpForm();
  ~TRedExchangeExpForm() override;

 protected:
  bool Red() const override { return true; }
};

extern TExchangeExpForm* ExchangeExpForm;
extern TRedExchangeExpForm* RedExchangeExpForm;

void RegisterExchangeExpWindows(registration::WindowRegistry& Factories);
// 100/2 and 100/3 out, 88/36 in.
void RegisterExchangeExpMessages(net::Dispatcher& Handlers, net::Composer& Builders);
