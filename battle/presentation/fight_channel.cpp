/*
 * Creates a channel with its owners already set, and destroys it.
 */
#include "battle/presentation/fight_channel.h"

#include "battle/fighters/fighter_channels.h"

// Deleting here, where the type is complete, runs the members' destructors.
void TFightChannelFree::operator()(TFightChannel* channel) const {
  delete channel;
}

TFightChannelPtr NewFightChannel(uint8_t motionOwner, uint8_t lightOwner) {
  TFightChannelPtr channel(new TFightChannel);
  channel->Motion.FFighter = motionOwner;
  for (Pv_TLight& light : channel->Lights)
    light.FOwner = lightOwner;
  return channel;
}
