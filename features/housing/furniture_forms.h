#pragma once
#include <cstdint>

// The teleport furniture's window, as far as using the pad reaches it: shown,
// and its one-time warning flag for a player that came onto the pad.
struct TTransmitFurForm {
  uint8_t WarnOnce = 0;
  // Teleports left today (62/64); the window does not open at 0.
  uint8_t TeleportsLeft = 0;
  bool Visible = false;
  void Show() { Visible = true; }
};

// Exists only while its owner has made it; nullptr otherwise.
extern TTransmitFurForm* TransmitFurForm;
