// The surface cache (display surfaces of pictures drawn onto the back
// surface) and the pixel budget of pictures whose pixels load on demand.
#include <optional>

#include "graphics/bmp_decode.h"
#include "graphics/kept_pixels.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/display.h"
#include "platform/files.h"

namespace {

// Widened before multiplying, so large dimensions cannot overflow 32 bits. Two bytes per pixel:
// 100 x 50 gives 10,000.
int64_t PictureBytes(const Tfq_BmpMem& e) {
  return int64_t(e.Width) * int64_t(e.Height) * 2;
}

}  // namespace

// Without a display or a figure for free memory, or when MinBytes is negative or not below that
// figure, the budget is simply MinBytes. Otherwise it grows in steps with free memory and never
// ends below MinBytes.
void TFq_CachePicDB::SetSurfaceBudget(platform::Display* Display, int32_t MinBytes) {
  SurfaceBudget = MinBytes;
  const std::optional<uint64_t> free =
      Display ? Display->FreeVideoMemory() : std::optional<uint64_t>();
  if (!free || MinBytes < 0 || uint64_t(MinBytes) >= *free) return;
  const uint64_t mib = *free >> 20;
  if (mib > 16) {
    SurfaceBudget = 8'388'608;
  } else if (mib >= 13) {
    SurfaceBudget = 6'291'456;
  } else if (mib >= 9) {
    SurfaceBudget = 4'194'304;
  } else if (mib >= 5) {
    SurfaceBudget = 2'097'152;
  } else if (mib >= 3) {
    // Half of the free memory: 3 MiB is 3072 KiB, times 512 gives 1,572,864 bytes.
    SurfaceBudget = int64_t(*free >> 10) * 512;
  }
  if (SurfaceBudget < MinBytes) SurfaceBudget = MinBytes;
}

// Returns SlotCount as the failure value, which SurfaceFor checks. A new slot has no surface yet;
// SurfaceFor creates it and adds its bytes.
int32_t TFq_CachePicDB::SurfaceSlotOf(int32_t Index) {
  if (Index < 0 || Index >= Names.Count() || !ValidIndex(Index)) return SlotCount;
  Tfq_BmpMem& e = Entries[size_t(Index)];
  int32_t slot = e.SurfaceSlot;
  // The link must hold both ways, since a slot may have passed to another picture.
  if (slot < 0 || slot >= SlotsUsed || Slots[size_t(slot)].Picture != Index) {
    e.SurfaceSlot = -1;
    // Runs before the search so that slots emptied here can be reused. The budget is soft: a slot
    // is handed out even if nothing could be freed.
    if (SurfaceBytes + PictureBytes(e) > SurfaceBudget) FreeUnusedSurfaces();
    slot = -1;
    for (int32_t s = 0; s < SlotsUsed; ++s) {
      if (Slots[size_t(s)].Picture == -1) {
        slot = s;
        break;
      }
    }
    if (slot < 0) {
      if (SlotsUsed >= SlotCount) return SlotCount;
      slot = SlotsUsed++;
    }
    TSurfaceSlot& taken = Slots[size_t(slot)];
    taken.Picture = Index;
    taken.Surface.reset();
    taken.Bytes = 0;
    // The increment below makes this 3, so a new slot outlasts two AgeSurfaces calls and can be
    // freed after the third.
    taken.UseCount = 2;
    e.SurfaceSlot = slot;
  }
  TSurfaceSlot& s = Slots[size_t(slot)];
  if (s.UseCount <= 0) {
    s.UseCount = 2;
  } else {
    ++s.UseCount;
  }
  return slot;
}

void TFq_CachePicDB::AgeSurfaces() {
  for (int32_t s = 0; s < SlotsUsed; ++s) {
    // Stops at -1, so idle slots do not count down without end.
    if (Slots[size_t(s)].UseCount >= 0) --Slots[size_t(s)].UseCount;
  }
}

void TFq_CachePicDB::FreeUnusedSurfaces() {
  for (int32_t s = 0; s < SlotsUsed; ++s) {
    TSurfaceSlot& slot = Slots[size_t(s)];
    if (!slot.Surface || slot.UseCount >= 1) continue;
    slot.Surface.reset();
    SurfaceBytes -= slot.Bytes;
    slot.Bytes = 0;
    if (ValidIndex(slot.Picture) && Entries[size_t(slot.Picture)].SurfaceSlot == s) {
      Entries[size_t(slot.Picture)].SurfaceSlot = -1;
    }
    slot.Picture = -1;
  }
}

void TFq_CachePicDB::FreeAllSurfaces() {
  // Slots taken without a surface are freed too, so no slot beyond SlotsUsed
  // is still claimed by a picture.
  for (int32_t s = 0; s < SlotsUsed; ++s) {
    TSurfaceSlot& slot = Slots[size_t(s)];
    if (ValidIndex(slot.Picture) && Entries[size_t(slot.Picture)].SurfaceSlot == s) {
      Entries[size_t(slot.Picture)].SurfaceSlot = -1;
    }
    slot.Surface.reset();
    slot.Picture = -1;
    slot.Bytes = 0;
    slot.UseCount = 0;
  }
  SurfaceBytes = 0;
  SlotsUsed = 0;
}

// Releases a picture's surface and frees its slot; SurfaceBytes gives back
// what the surface added.
void TFq_CachePicDB::ReleaseSurfaceOf(int32_t Index) {
  if (!ValidIndex(Index)) return;
  Tfq_BmpMem& e = Entries[size_t(Index)];
  const int32_t s = e.SurfaceSlot;
  if (s >= 0 && s < SlotCount && Slots[size_t(s)].Picture == Index) {
    TSurfaceSlot& slot = Slots[size_t(s)];
    slot.Surface.reset();
    SurfaceBytes -= slot.Bytes;
    slot.Bytes = 0;
    slot.Picture = -1;
  }
  e.SurfaceSlot = -1;
}

// True does not promise a pixel block, as AllocPixels can decline; callers still test Pixels.
bool TFq_CachePicDB::Ready(int32_t Index) {
  if (!ValidIndex(Index) || !Entries[size_t(Index)].Loaded) return false;
  if (Entries[size_t(Index)].KeepPixels) {
    DecodeKeptPixels(Entries[size_t(Index)], FolderOf(Entries[size_t(Index)]));
    return true;
  }
  if (!Entries[size_t(Index)].Pixels) {
    AllocPixels(Index);
    ReloadPixels(Index);
  }
  MarkUsed(Index);
  return true;
}

// Keeps UseList ordered from least to most recently used, the order in which EvictPixels walks it.
void TFq_CachePicDB::MarkUsed(int32_t Index) {
  Tfq_BmpMem& e = Entries[size_t(Index)];
  if (e.UsePos) {
    e.UsePos->MoveToBack();
  } else {
    e.UsePos = UseList.Append(Index);
  }
}

void TFq_CachePicDB::AllocPixels(int32_t Index) {
  if (!ValidIndex(Index)) return;
  const int64_t size = PictureBytes(Entries[size_t(Index)]);
  if (size + 16 > INT32_MAX) return;
  // Asks only for the excess: with 900 held, 300 wanted and a budget of 1000, 200 must go.
  if (PixelBytes + size > PixelBudget) EvictPixels(PixelBytes + size - PixelBudget);
  Tfq_BmpMem& e = Entries[size_t(Index)];
  // Tested after the eviction, which may have released this very picture and already taken its
  // bytes off PixelBytes.
  if (e.Pixels) {
    AdjustPictureMemory(1, e.CountedBytes);
    PixelBytes -= e.BudgetBytes;
  }
  // Zero-filled, with eight spare pixels (16 bytes) past the picture.
  e.Pixels.reset(new uint16_t[size_t(size / 2) + 8]());
  e.CountedBytes = 0;
  e.BudgetBytes = int32_t(size);
  PixelBytes += size;
  Restamp(e);
}

void TFq_CachePicDB::ReloadPixels(int32_t Index) {
  if (!ValidIndex(Index)) return;
  Tfq_BmpMem& e = Entries[size_t(Index)];
  if (!e.Pixels) return;
  std::vector<uint8_t> bytes;
  bool found = false;
  if (const std::string& folder = FolderOf(e); !folder.empty()) {
    found = IsLooseFileName(e.Name) && platform::ReadWholeFile(folder + e.Name + ".bmp", bytes);
  } else {
    found = BmpPacks.ReadLastFirst(e.Name, bytes);
  }
  // Found nowhere: the block stays as allocated, all key colour.
  if (!found) return;
  // The previous count is passed with 1 before CountedBytes changes, then the new one with 0, so
  // repeated reloads do not pile up.
  AdjustPictureMemory(1, e.CountedBytes);
  e.CountedBytes = int32_t(PictureBytes(e) + 16);
  AdjustPictureMemory(0, e.CountedBytes);
  DecodeBmp(bytes.data(), bytes.size(), e.ColourAdd, true, e.Pixels.get(), e.Width, e.Height);
  Restamp(e);
}

// Works from the least recently used end and may free less than Need when the list runs out.
void TFq_CachePicDB::EvictPixels(int64_t Need) {
  int64_t freed = 0;
  IDbListIteratorRef it = UseList.First();
  while (freed < Need && it->HasNext()) {
    // Step past the node first: releasing the picture removes it.
    const int32_t index = it->Next();
    if (!ValidIndex(index)) continue;
    Tfq_BmpMem& e = Entries[size_t(index)];
    // Pictures holding a surface slot keep their pixels and their place in the list.
    if (e.SurfaceSlot != -1) continue;
    if (e.UsePos) {
      e.UsePos->Remove();
      // An empty UsePos makes MarkUsed append the picture afresh when it is next used.
      e.UsePos.Reset();
    }
    if (e.Pixels) {
      AdjustPictureMemory(1, e.CountedBytes);
      freed += e.BudgetBytes;
      e.Pixels.reset();
      Restamp(e);
    }
    e.CountedBytes = 0;
    e.BudgetBytes = 0;
  }
  PixelBytes -= freed;
}
