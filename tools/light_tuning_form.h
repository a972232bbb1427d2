#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TMAlphaLight;
class TRz_FieldWeather;

// The developers' form for tuning the battle field's wavy light by hand:
// the light's picture, frames and interval, and the weather's wave. Every
// change goes at once into the running battle's weather and its light;
// outside a battle the edits are inert. Nothing in the game shows it: the
// developer console's "show TForm7" does.
class TForm7 : public TFq_Form {
 public:
  static constexpr char kDefaultLight[] = "S10778";

  TForm7();
  ~TForm7() override;

  TFq_Editor* LightNameEdit = nullptr;
  TFq_Button* LightNameUp = nullptr;
  TFq_Button* LightNameDown = nullptr;
  TFq_Button* CloseButton = nullptr;
  TFq_Editor* ShowXEdit = nullptr;          // tag 3
  TFq_Editor* ShowYEdit = nullptr;          // tag 4
  TFq_Editor* LightNumsEdit = nullptr;      // tag 1
  TFq_Editor* LightStartEdit = nullptr;     // tag 2
  TFq_Editor* LightGapTimeEdit = nullptr;   // tag 3
  TFq_Editor* WaveHeightEdit = nullptr;     // tag 1
  TFq_Editor* WaveDeepEdit = nullptr;       // tag 2
  TFq_Editor* HeatAlphaEdit = nullptr;      // tag 5
  TFq_Editor* HeatWaveSpeedEdit = nullptr;  // tag 6
  TFq_Editor* GroundAlphaEdit = nullptr;    // tag 1
  TFq_Editor* CoverAlphaEdit = nullptr;     // tag 2
  // Read by nothing; they only keep their ticks.
  bool ShowWaveLight = true;
  bool ShowWaveGround = true;
  bool HightLight = false;

  void Paint() override;

  void LightNameEditChange();
  void LightNameUpDownClick(bool Up);
  void LightNumsEditChange(int32_t Tag);
  void WaveHeightEditChange(int32_t Tag);
  void GroundAlphaEditChange(int32_t Tag);
  // Closes the form.
  void appear();

  // The first of "S<n>" and "S<n>" + a direction code whose frame "01"
  // exists; empty when none does.
  static std::string FindLightPictureName(int32_t Number);
  // Frames Name01..Name40 present in a row from the first.
  static int32_t CountFrames(const std::string& Name);

 private:
  TFq_Editor* LightEdit(int32_t Tag) const;
  TFq_Editor* WaveEdit(int32_t Tag) const;
};

extern TForm7* Form7;

// Makes the form on its first showing (the window manager keeps it) and
// shows it.
void ShowLightTuningForm();
