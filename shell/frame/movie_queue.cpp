/*
 * Defines the cut-scene queue's pointer, null at start, and registers it by name.
 */
#include "shell/frame/movie_queue.h"

#include "platform/singletons.h"

std::deque<std::string>* MovieQueue = nullptr;
[[maybe_unused]] const bool kTrackedMovieQueue = platform::TrackSingleton("MovieQueue", MovieQueue);
