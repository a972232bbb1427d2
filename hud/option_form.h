#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_ScrollButton;
class TFq_HInputDevice;

// The options window: two option switches that send the settings window's
// PK and join states, the client-only channel window, two cycling levels,
// the chat colours and background of the main chat log, and the sound
// switches the sound player consults (both on until the player changes
// them). Its options live in memory only.
class TWk_OptionForm : public TFq_Form {
 public:
  TWk_OptionForm();

  uint8_t MusicSwitch = 1;  // on when not 0
  uint8_t EffectSwitch = 1;
  bool MusicOn() const { return MusicSwitch != 0; }
  bool EffectsOn() const { return EffectSwitch != 0; }

  static constexpr int32_t kOptions = 5;
  static constexpr int32_t kColourRows = 7;  // six channels and the background
  static constexpr uint8_t kNoRow = 255;
  std::array<uint8_t, kOptions> OptionSwitches{1, 1, 1, 1, 1};
  std::array<uint8_t, 2> Levels{1, 1};  // switches 3 and 4, 1..5
  uint8_t SoundMode = 1;                // 1 or 2, mirrored in MusicMode
  uint8_t SelectedRow = kNoRow;         // the row whose help shows

  std::array<TFq_Button*, kOptions> OptionButtons{};
  TFq_Button* MusicButton = nullptr;
  TFq_Button* EffectButton = nullptr;
  TFq_Button* SoundModeButton = nullptr;
  TFq_ScrollButton* MusicSlider = nullptr;   // 0..10, starts at 8
  TFq_ScrollButton* EffectSlider = nullptr;  // starts at 9
  std::array<TFq_Button*, 2> MusicArrows{};
  std::array<TFq_Button*, kColourRows> LeftArrows{};
  std::array<TFq_Button*, kColourRows> RightArrows{};
  TFq_panel* Preview = nullptr;  // the chat log's background

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // Switches 0 and 1 flip and send 33/1 and 33/2, switch 2 shows or hides
  // the channel window, switches 3 and 4 step their level 1..5.
  void OptionSwitchClick(int32_t I);
  // Rows 0..5 step the chat colour of a channel, row 6 the background.
  void ColourArrow(int32_t Row, bool Up);
  void MusicSwitchClick();
  void EffectSwitchClick();
  void SoundModeClick();
  // A volume slider's arrow: a step, then the volumes as the switches say.
  void SliderStep(TFq_ScrollButton* Slider, bool Up);
  // The sound player's volumes from the sliders and switches.
  void ApplyVolumes();
  // The chat log kind a colour row steps, and the channel name drawn.
  static uint8_t RowKind(int32_t Row);
  static const char* RowName(int32_t Row);
  static const char* RowHelp(int32_t Row);

 private:
  void ShowBackground();
  // Switches 0 and 1 show the settings window's PK and join switches.
  void ShowServerSwitches();
};

extern TWk_OptionForm* Wk_OptionForm;
