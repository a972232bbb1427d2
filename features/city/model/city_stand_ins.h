#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows the city messages reach that later city features bring:
// the city cards and the farm restock window. Each keeps only what the messages call,
// with neutral answers, until its feature replaces it.

// The replies of the city cards (92/56-58). Nothing is shown yet.
void CityCardReply(std::string_view payload);
// The farm restock window's typed amount and farm row (92/43).
extern uint8_t CityFarmAmount;
extern uint8_t CityFarmRow;
