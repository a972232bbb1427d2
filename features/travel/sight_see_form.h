#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Button;
class TFq_panel;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The sightseeing outing the server offers with one of the player's
// companions: a full-screen window with six place buttons and the
// companion's six values as bars. The player's choice (or 0 when the window
// closed without one) goes back with every close.
class TSightSeeForm : public TFq_FixedForm {
 public:
  TSightSeeForm();

  static constexpr int32_t kPlaces = 6;
  static constexpr int32_t kPlaceWidth = 72;
  static constexpr int32_t kPlaceHeight = 75;
  static constexpr int32_t kPlacesLeft = 544;
  static constexpr int32_t kPlacesTop = 114;
  // The companion's values: bars at x 617, numbers at x 717, one line each.
  static constexpr int32_t kBarX = 617;
  static constexpr int32_t kValueX = 717;
  static constexpr std::array<int32_t, kPlaces> kValueRows{357, 375, 393, 411, 459, 477};

  uint8_t Place = 0;                                   // 1..6, 0 none
  uint16_t CompanionId = 0;                            // the companion named by the last offer
  std::array<TFq_panel*, kPlaces + 1> PlaceButtons{};  // 0 unused
  TFq_Button* SpareButton = nullptr;

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // A place button's release.
  void ChoosePlace(int32_t Tag);
  // 87/1 from the server: flag 1 offers the outing.
  void RevSightSee(std::string_view Payload);

 private:
  void PaintDetail();
};

extern TSightSeeForm* SightSeeForm;

// The offer 87/1 and the answer 87/1 carrying the chosen place.
void RegisterSightSeeMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_sightSee(registration::WindowRegistry& Factories);
