#pragma once

class TPlayer;

// The local player's character (player/player.h); null outside the world and
// in tests that make none.
extern TPlayer* LocalPlayer;
