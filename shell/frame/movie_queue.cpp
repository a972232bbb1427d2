#include "shell/frame/movie_queue.h"

std::deque<std::string>* MovieQueue = nullptr;
