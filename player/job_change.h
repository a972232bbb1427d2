#pragma once

namespace net {
class Dispatcher;
}

// Message 79/1: the server opens the job change window (mode 3, value 0);
// 79/2 and 79/3 belong to the window.
void RegisterJobChangeMessages(net::Dispatcher& handlers);
