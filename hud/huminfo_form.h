#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Button;

// Player-information display switch 1..11 as the map's drawing reads it:
// the settings window's copy, kept in the player settings file; on outside
// that range or without the settings window.
bool PlayerInfoSwitch(int32_t N);
// The figure drawing keeps the light switches (10 own, 11 others') as its
// own flags: each change of the switches is passed on.
void ApplyPlayerInfoSwitches();

// The player-information display window: eleven check boxes whose switches
// take effect at the click; OK only closes it, and nothing undoes a click.
class TZi_HuminfoForm : public TFq_Form {
 public:
  TZi_HuminfoForm();

  static constexpr int32_t kSwitches = 11;
  // Index 1..11 (0 unused): the copy the check boxes show.
  std::array<uint8_t, kSwitches + 1> Edited{};
  std::array<TFq_Button*, kSwitches + 1> Checks{};
  TFq_Button* OkButton = nullptr;
  TFq_Button* CloseButton = nullptr;  // hides without OK

  void Show() override;
  // Closing by any button keeps the switches in the settings file, so a
  // change made after the settings window closed is not read back over.
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void RefreshChecks();
  void CheckClick(int32_t I);
  void Commit();

 private:
  void ShowCheck(int32_t I);
  // In the short-memory mode boxes 2 and 3 are fixed ticks.
  static bool FixedTick(int32_t I);
};

extern TZi_HuminfoForm* Zi_HuminfoForm;
