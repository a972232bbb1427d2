#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;
class TMAlphaLight;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The teleport pad's destination list: fifteen places by scene name. A pick
// plays the departure effect on the pad and, while the player still stands
// there when it ends, asks to be sent (62/65); the scene message that
// follows plays the arrival effect on the player. The server's daily
// allowance (62/64) keeps the window shut while it is 0.
class TTransmitFurForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPlaces = 15;
  static constexpr uint16_t kPadItem = 39477;
  static constexpr std::array<uint16_t, kPlaces + 1> kScenes{
      0,     60016, 11350, 11260, 11154, 11650, 11250, 11600,
      11142, 11750, 11200, 11951, 11146, 13000, 11550, 10180};
  static constexpr double kArrivalDelayMs = 1500;

  TTransmitFurForm();
  ~TTransmitFurForm() override;

  int32_t Target = 0;         // 1..15 picked, not sent yet
  uint8_t TeleportsLeft = 0;  // the server's allowance
  uint8_t WarnOnce = 1;       // the next refused opening tells why
  uint8_t EffectState = 0;    // 0 none, 1 departure on the pad, 2 arrival
  double ArrivalAt = 0;       // frame time the arrival effect starts
  std::unique_ptr<TMAlphaLight> Effect;
  TFq_SelectText* Places = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;

  // Refused while no teleport is left: the limit message once.
  void Show() override;
  void PickPlace(int32_t Index);
  // In the own house, the selected piece a pad and the player using a pad.
  static bool OnPad();
  bool StillOnPad();
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void StepEffect();
  void SendTeleport();
  // The scene message for the own id after a departure.
  void StartArrival();

 private:
  void FillPlaces();
};

extern TTransmitFurForm* TransmitFurForm;

// Request 62/65: the pad's number and the destination.
void RegisterTransmitFurRequests(net::Composer& Builders);
void RegisterWindowClasses_transmitFur(registration::WindowRegistry& Factories);
