#pragma once

#include <functional>

// What the mail box asks of layers above it.
struct TMailLinks {
  // The login reply marked the server a member of a group of ten.
  std::function<bool()> ServerGrouped;
};

TMailLinks& MailLinks();
