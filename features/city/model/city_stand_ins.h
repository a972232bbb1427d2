#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows the city messages reach that later city features bring:
// the city cards. Each keeps only what the messages call, with neutral
// answers, until its feature replaces it.

// The replies of the city cards (92/56-58). Nothing is shown yet.
void CityCardReply(std::string_view payload);
