/*
 * Holds the single guild link table, made on the first call.
 */
#include "features/guild/guild_links.h"

TGuildLinks& GuildLinks() {
  static TGuildLinks links;
  return links;
}
