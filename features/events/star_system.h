#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/form.h"
#include "platform/rect.h"

class TLight;
class TFq_FixedButton;

namespace registration {
class StartupRegistry;
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The star sky: the character introductions the player has collected, each a
// star on a drifting night sky; clicking a star opens that character's large
// picture. The server unlocks stars (15/19) and announces an introduction
// (15/20): a figure rises from the player or an NPC, flies to the middle of
// the sky and becomes a star. The frame draws it by its state; while the
// state is not 0 the star sky owns the mouse.
class Pv_StarSystem {
 public:
  enum : uint8_t { StateOff = 0, StateRise = 1, StateFlight = 2, StateHold = 3, StateSky = 4 };
  enum : uint8_t { FadeNone = 0, FadeDarken = 1, FadeLighten = 2 };
  static constexpr uint8_t kStarCount = 88;     // unlocked flags 1..88
  static constexpr uint8_t kPictureStars = 28;  // stars with a picture
  static constexpr uint8_t kOwnStarBase = 88;   // 89..116 name the own star
  static constexpr uint8_t kOwnStarHover = 89;  // hovered: the own star
  static constexpr int32_t kSkyWidth = 832;
  static constexpr uint8_t kStarLevel = 30;  // additive intensity of stars and figure
  static constexpr uint8_t kFadeStep = 12;
  static constexpr uint8_t kFadeFrames = 20;

  Pv_StarSystem();
  ~Pv_StarSystem();
  Pv_StarSystem(const Pv_StarSystem&) = delete;
  Pv_StarSystem& operator=(const Pv_StarSystem&) = delete;

  uint8_t CurrentStar = 0;
  uint8_t State = StateOff;
  std::array<uint8_t, kStarCount + 1> Unlocked{};        // 1..88
  std::array<int32_t, kPictureStars + 1> StarPicture{};  // -1: none
  std::array<int32_t, kPictureStars + 1> Drift{};
  int32_t OwnDrift = 0;
  uint8_t OwnStar = 0;  // 0 none, else 1..28
  int32_t OwnPicture = -1;
  uint8_t Hovered = 0;  // 0, 1..28, or 89 for the own star

  // The introduction's figure (screen pixels, top-left corner).
  uint8_t FromOwnPlayer = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t CurrentX = 0, CurrentY = 0;
  int32_t DistX = 0, DistY = 0;
  int32_t FigurePicture = -1;
  TRect FigureSource{};
  double StepTimeX = 0;  // tick counts
  double StepTimeY = 0;
  uint8_t HoldCounter = 0;

  int32_t SkyPicture = -1;
  int32_t SkyX = 0;
  int32_t SkyY = 0;
  double ScrollTime = 0;

  uint8_t Fade = FadeNone;
  uint8_t FadeCounter = 0;
  std::string SavedMusic;
  uint8_t PictureWindowOpen = 0;
  std::unique_ptr<TLight> Light;

  bool Active() const { return State != StateOff; }

  // 15/19: count, then star numbers; 1..88 unlock, 89..116 name the own star.
  // A number above 116 is a range error; the ones before it stay.
  void RevStarList(std::string_view payload);
  // 15/20: star number, source (0 the local player, else a map NPC's slot).
  // Outside battle the introduction starts rising at once; an NPC's holds
  // the scene events until its fade ends.
  void RevIntroduction(std::string_view payload);

  // The notebook's third book or a furniture object: the sky (state 4).
  void OpenSky();
  // The frame function, by state: 1 the rising figure, 2 and 3 the sky with
  // the flying or holding figure, 4 the sky.
  void DrawState(uint8_t state);
  // A mouse release while the state is not 0.
  void Release(bool right, int32_t x, int32_t y);
  // The exit button and a right click: the sky darkens, then ends.
  void StartFade();
  // A battle starts: the state ends at once with the introduction's result.
  void EndForBattle();
  // Returning to the server list: every state ends and no star is unlocked.
  void ClearForReturn();

  // Per-frame pieces, public for the frame tests and the benchmark.
  void DrawSky();
  void DrawStars(bool hover);
  void FadeStep();
  // Top-left sky position of star 1..28 before its drift; (-1, -1) for a
  // star that has no place.
  static TPoint StarPosition(uint8_t star);
  static TPoint OwnStarPosition() { return {300, 200}; }
  // The large introduction picture a star opens ("" none).
  static const char* IntroPicture(uint8_t star);

 private:
  void LookUpStarPictures();
  void ReplaceMusic();
  void RiseStep();
  void FlightStep();
  void HoldStep();
  void DrawFigure();
  void ApplyResult();
  void Finish();
  void OpenPicture(uint8_t star);
};

extern Pv_StarSystem* StarSystem;

// Nonzero while the star sky runs; the screen's state.
uint8_t StarSkyState();
inline bool StarSkyActive() {
  return StarSkyState() != 0;
}

// The star sky's close button, at the top right corner over the sky.
class Pv_StarSysExit : public TFq_Form {
 public:
  Pv_StarSysExit();
  ~Pv_StarSysExit() override;
  TFq_FixedButton* CloseButton = nullptr;
};
extern Pv_StarSysExit* StarSysExit;

// The notebook: the quest log, the collection book and the star sky.
class Pv_NoteBook : public TFq_Form {
 public:
  Pv_NoteBook();
  ~Pv_NoteBook() override;
  std::array<TFq_FixedButton*, 3> Books{};
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  void HideWindow() { Hide(); }
  // Shown at one of its books (1..3); the house telescope opens the star
  // sky's book with the sky's flag set.
  void OpenPage(uint8_t Page, bool StarSky = false);
  uint8_t Page = 0;
  uint8_t StarSky = 0;
};
extern Pv_NoteBook* NoteBook;

// 15/19 and 15/20 reach the star sky through the partner family's rows.
void RevStarList(std::string_view payload);
void RevStarIntroduction(std::string_view payload);

// The start-up row "Pv_StarSystem", the return row "StarSystem" and the
// windows of the notebook and the sky's exit.
void RegisterStartup_starSystem(registration::StartupRegistry& tables);
void RegisterStarSystemReturn(registration::StepRegistry& returns);
void RegisterWindowClasses_starSystem(registration::WindowRegistry& factories);
