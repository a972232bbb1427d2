#include "features/events/movie.h"

TMovie* Movie = nullptr;
uint8_t MovieOwnMap = 0;
