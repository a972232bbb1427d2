#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows the city messages reach that later city features bring:
// the farm restock window. Each keeps only what the messages call,
// with neutral answers, until its feature replaces it.

// The farm restock window's typed amount and farm row (92/43).
extern uint8_t CityFarmAmount;
extern uint8_t CityFarmRow;
