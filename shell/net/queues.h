#pragma once
#include <deque>
#include <string>

// Received message bodies waiting to be dispatched, and outgoing messages
// waiting to be sent, oldest first.
using StringQueue = std::deque<std::string>;

extern StringQueue* ReceiveQueue;
extern StringQueue* SendQueue;
