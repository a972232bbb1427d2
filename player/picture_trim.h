#pragma once

// Called every frame: frees the picture database's releasable pictures once
// picture memory exceeds the limit of the memory mode, never while the local
// player has a battle role or a battle field is shown. Under the limit it
// costs two tests.
void TrimPictureCache();

// Whether the map and position the picture database remembered are the
// current map and the local player's position; false without either.
bool PicCacheKeyIsCurrent();
