#pragma once

namespace net {
class Composer;
}

// The request the scene map sends: 23/132, the local player's robot-style
// byte, when a robot-style map loads.
void RegisterMapRequests(net::Composer& builders);
