#pragma once

namespace net {
class Composer;
}

// The requests the world entry sends: 37/1 (the server address report),
// 23/66 (close the furniture stall), 23/52 (left the special area) and 23/54
// (stop fishing). Their families land later; each registers only these rows.
void RegisterWorldEntryRequests(net::Composer& builders);
