#pragma once
#include <string>

namespace net {
class Dispatcher;
}

// The stronghold's welcome (39/62) and its notices (39/67).
void RegisterGuildPlaceNotices(net::Dispatcher& Handlers);
// The text of a 39/67 kind ("" for kinds without one).
std::string GuildPlaceNoticeText(unsigned Kind);
