#pragma once
#include <functional>

class TMap;

// The main window's debug drawing: the four developer overlays of a map, in
// their order, while its developer overlay flag is set and the local player
// has a developer account. Nothing otherwise.
void DrawDeveloperOverlays(TMap& map);

// The missing-expansion notices; the installed-content flags decide which
// one a missing ground picture shows.
extern const char* const ExpansionNotices[5];
