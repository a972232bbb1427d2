/*
 * Before a path is built, BuildPath cancels the emote and ends both guild states, sending a
 * message for each one that was set.
 */
#include <cstdint>

#include "net/connect.h"
#include "player/player.h"

void TPlayer::EndGuildStateA() {
  if (GuildStateA == 0) return;
  GuildStateA = 0;
  if (FConnect) FConnect->Send(39, 50, 0);
}

void TPlayer::EndGuildStateB() {
  if (GuildStateB == 0) return;
  GuildStateB = 0;
  if (FConnect) FConnect->Send(39, 51, 0);
}

void TPlayer::BuildPath() {
  ApplyGameMasterVehicle();
  CancelEmote();
  EndGuildStateA();
  EndGuildStateB();
  BuildPathFromCell();
}
