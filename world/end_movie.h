#pragma once

// Ends the playing cut-scene when the server says so: the game windows come
// back, the interrupted music resumes, the scene map returns when the
// cut-scene had its own, and the next waiting cut-scene starts. False when
// none plays or a step fails (the steps done stay done).
bool EndMovie();
