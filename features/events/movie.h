#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Display;
}

// The cut-scene player. For now only what the map, the frame and the world
// entry read of it; the cut-scene scripts grow it.
class TMovie {
 public:
  explicit TMovie(platform::Display* display = nullptr) : DXDraw(display) {}
  virtual ~TMovie() = default;

  platform::Display* DXDraw = nullptr;
  std::string Name;  // the cut-scene file playing
  // The music that played when the cut-scene started, and where it had got.
  std::string MusicName;
  int32_t MusicPosition = 0;
  // Shifts the cut-scene's map: its view is the ground's view plus this.
  int32_t CameraX = 0;
  int32_t CameraY = 0;
  uint8_t EffectKind = 0;
  // The ids of the cut-scene's roles.
  std::vector<uint32_t> RoleIds;

  virtual void PlayMovie(const std::string& fileName) { Name = fileName; }
  virtual void Update() {}
  virtual void Draw() {}
  virtual void DrawOverlay() {}
};

// Cut-scene names come from data and messages: only a plain file name (no
// separator, drive or "..") may become the path of a cut-scene file.
bool IsPlainMovieName(std::string_view name);
// ExeDir + "sty\" + name + ".sty".
std::string MovieFilePath(std::string_view name);

// The playing cut-scene, or none.
extern TMovie* Movie;
// Set while a cut-scene whose ground name begins with "JRP" plays: the
// dialogue boxes take their wide frame.
extern uint8_t MovieJrpFlag;
// A role of the playing cut-scene (ids 99901 to 99904) puts the dialogue
// speakers in the movie pose.
bool MovieHasPoseRole();
// Set while the playing cut-scene shows a map of its own (MovieMap).
extern uint8_t MovieOwnMap;
// Cut-scene files waiting to be played; the in-game frame takes them.
extern std::deque<std::string>* MovieQueue;

// What the end of a cut-scene changes in the main window and the game
// control above it.
struct TMovieLinks {
  // The game windows back (kind 1) or away.
  std::function<void(int32_t kind, int32_t arg)> ShowGameUi;
  // The main window's zoom: steps left to grow back, and one step.
  std::function<int32_t()> ZoomStep;  // neutral: 0
  std::function<void()> GrowZoomRect;
  // The game control's view mode: 1 a cut-scene plays, 0 the world.
  std::function<void(uint8_t mode)> SetViewMode;
  // The main message box gets a left press at the pointer.
  std::function<void()> PressMessageBox;
  // Line n (from 1) of the sound table. neutral: "" (nothing plays)
  std::function<std::string(int32_t n)> SoundName;
};
TMovieLinks& MovieLinks();
