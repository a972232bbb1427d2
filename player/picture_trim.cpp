/*
 * Frees releasable pictures outside battle when memory is over its limit, and compares the
 * database's remembered map position with the player's.
 */
#include "player/picture_trim.h"

#include "actors/battle_view.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/display_globals.h"
#include "player/player.h"

void TrimPictureCache() {
  // Without a local player, only a shown battle field holds the trim back.
  if ((LocalPlayer && LocalPlayer->BattleRole != 0) || FightFieldShown()) return;
  if (!PictureMemoryOverLimit(MemoryMode)) return;
  if (PicDB) PicDB->FreeReleasablePictures();
}

bool PicCacheKeyIsCurrent() {
  if (!PicDB || !LocalPlayer) return false;
  const TPicCacheKey& key = PicDB->PicCacheKey;
  return key.MapNumber == LocalPlayer->MapNo && key.X == LocalPlayer->PosX &&
         key.Y == LocalPlayer->PosY;
}
