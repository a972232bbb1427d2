#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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
// Set while the playing cut-scene shows a map of its own (MovieMap).
extern uint8_t MovieOwnMap;
