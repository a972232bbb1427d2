#pragma once

namespace net {
class Composer;
}  // namespace net

// The requests of the furniture clicks: the move (62/3), the recycling
// (62/6), the game and ATM choices (62/54, 62/60), the display case and
// fish tank (62/55, 62/56), the cloud piece (62/62), the door plate (65/3,
// 65/4), the blackboard (72/1) and the game console (23/80).
void RegisterFurnitureClickRequests(net::Composer& Builders);

namespace net {
class Dispatcher;
}  // namespace net

// 65/7 and 65/12, and the requests of the recycling answer (62/5, 62/12)
// and of the stored music entry (62/61).
void RegisterHouseNoticeMessages(net::Dispatcher& Handlers, net::Composer& Builders);
