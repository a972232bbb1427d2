#pragma once

// Ends the playing cut-scene when the server says so: the game windows come
// back, the interrupted music resumes, the scene map returns when the
// cut-scene had its own, and the next waiting cut-scene starts. False when
// none plays or a step fails (the steps done stay done).
bool EndMovie();

namespace platform {
class Display;
}
// What every end of a cut-scene shares: the scene map and its music come back
// when the cut-scene had a map of its own, the cut-scene is freed, the main
// window's zoom grows back (MovieLinks()) and the next plain queued name
// starts on the display.
void ReturnFromCutScene(platform::Display* display);
