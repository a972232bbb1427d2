/*
 * Holds the shared picture and bubble state, initially with nothing shown.
 */
#include "features/events/event_picture.h"

uint8_t EventPictureShown = 0;
int32_t EventPictureIndex = -1;
int32_t EventPictureX = 0;
int32_t EventPictureY = 0;
uint8_t EventBubbleShown = 0;
