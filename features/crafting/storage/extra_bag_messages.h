#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The extra bags' requests 23/141..23/143 (the op byte, then the bag's
// staged bytes), their replies 23/245..23/247 by sub-code, and the rented
// storage's 23/136 sub-codes 1..7, 10 and 11 (8 and 9 are the vehicle
// case's).
void RegisterExtraBagMessages(net::Dispatcher& Handlers, net::Composer& Builders);

// The reply of one bag (payload from the minor on).
void RevExtraBag(uint8_t Kind, std::string_view Payload);
void RevRentedStorage(std::string_view Payload);
// "Ext. space time: " and the rest of sub-code 5 and 7's lines.
std::string RentedTimeText(uint32_t Hours);
std::string RentedSpacesText(uint8_t Spaces, uint32_t Hours);
