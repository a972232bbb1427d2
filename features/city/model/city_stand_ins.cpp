#include "features/city/model/city_stand_ins.h"

#include <cstdint>
#include <string>
#include <string_view>

std::string CityShopBuyPayload;
std::string CityShopSalePayload;
uint8_t CityFarmAmount = 0;
uint8_t CityFarmRow = 0;

void CityCardReply(std::string_view) {}
void CityShopBuyResult(std::string_view) {}
void CityShopSaleResult(std::string_view) {}
