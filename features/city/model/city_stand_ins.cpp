#include "features/city/model/city_stand_ins.h"

#include <cstdint>
#include <string>
#include <string_view>

void CityCardReply(std::string_view) {}
