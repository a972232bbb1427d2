#pragma once
#include "graphics/pic_db.h"

// A picture that keeps its pixels but was registered from a loose file
// waits for its first use to decode them: until then it holds its size and
// what it adds to the picture-memory total, and no block. Most pictures the
// windows name at start are not drawn before the player opens them.
inline bool KeptPixelsWaiting(const Tfq_BmpMem& Entry) {
  return Entry.KeepPixels && Entry.Loaded && !Entry.Pixels && Entry.CountedBytes > 0;
}

// Gives a waiting picture its pixels from its file, with its colour offset;
// a file that is gone by then leaves the block all key colour. Folder is
// the entry's own (TFq_CachePicDB::FolderOf).
void DecodeKeptPixels(Tfq_BmpMem& Entry, const std::string& Folder);
