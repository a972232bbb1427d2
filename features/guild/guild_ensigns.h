#pragma once
// The guild emblems' messages: the pictures asked for (39/19) and the
// replies 39/30, 39/31, 39/32, 39/34 and 39/35.

#include <cstdint>
#include <string>
#include <vector>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

class TWk_OrganManage;

// The cache file's bytes for the list, and the records read back from them
// (a short last record ends the reading).
std::string EncodeEnsignCache(const TWk_OrganManage& Organ);
struct TOrgEnsignRec;
std::vector<TOrgEnsignRec> DecodeEnsignCache(const std::vector<uint8_t>& Bytes);

void RegisterGuildEnsignMessages(net::Dispatcher& Handlers, net::Composer& Builders);
