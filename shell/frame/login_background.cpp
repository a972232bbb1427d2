/*
 * Defines the shared login background pointer, null at first, and registers it for tracking.
 */
#include "shell/frame/login_background.h"

#include "platform/singletons.h"

TGround* Ground = nullptr;
[[maybe_unused]] const bool kTrackedGround = platform::TrackSingleton("Ground", Ground);
