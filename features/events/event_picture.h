#pragma once
#include <cstdint>

// The full-screen event picture that replaces the map while an event scene
// shows one, and the event's speech bubble. The event scripts set them; the
// in-game frame draws them and drops the picture when the scene is gone.
extern uint8_t EventPictureShown;
extern int32_t EventPictureIndex;  // large picture index, -1 none
extern int32_t EventPictureX;      // the picture point at the screen's top-left
extern int32_t EventPictureY;
extern uint8_t EventBubbleShown;
