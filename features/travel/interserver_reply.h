#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The server's verdict on a move to another server: the text the player
// is shown for the two status codes. No server here is an interserver, so
// the verdict is only told; nothing reconnects on it.
std::string InterserverVerdictText(uint8_t StatusA, uint8_t StatusB);
// Reply 46/1, payload from the minor on: target server, status A, status
// B, one byte each; the verdict goes to the timed box for 2,000 ms.
void InterserverReply(std::string_view Payload);
