#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;
class TPlayer;
namespace registration {
class WindowRegistry;
}  // namespace registration

// What the transport window reaches above its floor; an empty slot does
// nothing.
struct TTransmiLinks {
  // A journey hides the main window's panel 4.
  std::function<void()> HideMainPanel;
};
TTransmiLinks& TransmiLinks();

namespace transport {

// The transport vehicles' kinds: 1 landing craft, 2 submarine, 3 rocket.
constexpr uint8_t kKinds = 3;
// The destinations of a kind 1..3 in list order; none for another kind.
std::vector<std::string_view> Destinations(uint8_t kind);
// The fuel a vehicle of this level holds when full: 1,800 times the level
// raised to 1.3, rounded up first.
int64_t FuelCapacity(uint8_t level);
// The fuel left in the vehicle of bag slot 1..50: capacity less the used
// amount plus what was added; 0 for any other slot.
int64_t RemainingFuel(const TPlayer& player, uint8_t slot);
// Someone arrived on a scene: the local player's departure light, still
// running for a vehicle of another kind than the window's, starts again and
// counts as arrived; a running GPS light starts again too.
void RestartTravelEffects();

}  // namespace transport

// The vehicle transport window: the destinations of the transport vehicle
// the player drives; a choice checks the fuel and starts the departure light,
// whose end sends the journey's request.
class TMq_TransmiForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 290;
  static constexpr int32_t kHeight = 459;
  // A journey needs more fuel than this.
  static constexpr int64_t kFuelReserve = 500;
  // Scenes of this type lie under the sea: the submarine only emerges there.
  static constexpr uint8_t kSeabedSceneType = 14;

  TMq_TransmiForm();
  ~TMq_TransmiForm() override;

  uint8_t Kind = 0;         // 1..3, the kind whose destinations are listed
  uint8_t Destination = 0;  // 1-based place in the list: the minor of 69
  // Cleared by each choice; set by the departure light once 69 went out.
  bool Arrived = false;
  int32_t LandingCraftPicture = -1;
  int32_t SubmarinePicture = -1;

  TFq_SelectText* DestinationList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* ScrollUpButton = nullptr;
  TFq_FixedButton* ScrollDownButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  // Shows the destinations of Kind; another kind leaves the window hidden.
  void Show() override;
  void Paint() override;
  // The player clicked his own character while driving a vehicle of kind
  // 1..3.
  void OpenForKind(uint8_t AKind);
  // Line Line (from 0) of the list was chosen.
  void ChooseDestination(int32_t Line);
};

extern TMq_TransmiForm* TransmiForm;

// The transport window and the vehicle case.
void RegisterWindowClasses_vehicle(registration::WindowRegistry& Factories);
