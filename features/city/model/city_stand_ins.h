#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows the city messages reach that later city features bring:
// the city cards and the shop pages. Each keeps only what the messages call,
// with neutral answers, until its feature replaces it.

// Replies the later city windows take: the city cards (92/56-58) and the
// shop's buy and sale results (92/33/2, 92/33/3). Nothing is shown yet.
void CityCardReply(std::string_view payload);
// The shop pages' payloads of 93/1 (buy) and 93/2 (sell): ore and food.
extern std::string CityShopBuyPayload;
extern std::string CityShopSalePayload;
// The farm restock window's typed amount and farm row (92/43).
extern uint8_t CityFarmAmount;
extern uint8_t CityFarmRow;
void CityShopBuyResult(std::string_view payload);
void CityShopSaleResult(std::string_view payload);
