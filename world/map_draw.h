#pragma once
#include <cstdint>
#include <functional>

class TMap;

// The main window's debug drawing: the four developer overlays of a map, in
// their order, while its developer overlay flag is set and the local player
// has a developer account. Nothing otherwise.
void DrawDeveloperOverlays(TMap& map);

// The developer panel's ground colour bars (each 0..255; all 0: none): while
// any is set, that colour replaces the ground. The panel sets them; a new
// main window clears them.
struct TGroundColourBars {
  int32_t ScrollBar1 = 0;
  int32_t ScrollBar2 = 0;
  int32_t ScrollBar3 = 0;
};
TGroundColourBars& GroundColourBars();

// The missing-expansion notices; the installed-content flags decide which
// one a missing ground picture shows.
extern const char* const ExpansionNotices[5];
