#pragma once

namespace net {
class Composer;
}

// The automatic use's requests: 94/2 (the magic bottle, two bytes: target
// slot and kind) and 23/81 (out of supplies, the codes only).
void RegisterAutoUseRequests(net::Composer& Builders);
