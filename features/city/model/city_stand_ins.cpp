/*
 * Holds two byte globals, both zero until other code sets them.
 */
#include "features/city/model/city_stand_ins.h"

#include <cstdint>
#include <string>
#include <string_view>

uint8_t CityFarmAmount = 0;
uint8_t CityFarmRow = 0;
