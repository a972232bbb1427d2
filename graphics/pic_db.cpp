#include "graphics/pic_db.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "graphics/bmp_decode.h"
#include "graphics/kept_pixels.h"
#include "graphics/pic_db_links.h"
#include "graphics/picture_memory.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/singletons.h"

TFq_CachePicDB* PicDB = nullptr;
[[maybe_unused]] const bool kTrackedPicDB = platform::TrackSingleton("PicDB", PicDB);

TPicDBLinks& PicDBLinks() {
  static TPicDBLinks links;
  return links;
}

namespace {

// Bytes of a pixel block (8 spare pixels at the end); -1 when it cannot be held.
int64_t BlockBytes(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return -1;
  const int64_t bytes = int64_t(width) * int64_t(height) * 2 + 16;
  return bytes > std::numeric_limits<int32_t>::max() ? -1 : bytes;
}

// A zeroed block for Width x Height pixels, so what no decode reaches shows
// the key colour.
std::unique_ptr<uint16_t[]> NewBlock(int32_t width, int32_t height) {
  return std::unique_ptr<uint16_t[]>(new uint16_t[size_t(width) * size_t(height) + 8]());
}

uint64_t NextPicDBSerial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string BaseName(const std::string& fileName) {
  return fileName.substr(0, fileName.find('.'));
}

// Set while LoadBmpFile registers a loose file, whose bytes can be read
// again from its folder; pictures from packs or from bytes a caller hands
// over decode at once.
thread_local bool tRegisteringLooseFile = false;

}  // namespace

void DecodeKeptPixels(Tfq_BmpMem& Entry, const std::string& Folder) {
  if (!KeptPixelsWaiting(Entry) || BlockBytes(Entry.Width, Entry.Height) < 0) return;
  Entry.Pixels = NewBlock(Entry.Width, Entry.Height);
  std::vector<uint8_t> bytes;
  if (IsLooseFileName(Entry.Name) && platform::ReadWholeFile(Folder + Entry.Name + ".bmp", bytes)) {
    DecodeBmp(bytes.data(), bytes.size(), Entry.ColourAdd, true, Entry.Pixels.get(), Entry.Width,
              Entry.Height);
  }
}

bool IsLooseFileName(std::string_view Name) {
  if (Name.empty()) return false;
  if (Name.find("..") != std::string_view::npos) return false;
  for (char c : Name) {
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  }
  return true;
}

TFq_CachePicDB::TFq_CachePicDB()
    : Serial(NextPicDBSerial()), Slots(SlotCount), AlphaScratch(AlphaScratchBytes) {
  Names.Reserve(10'000);
}

TFq_CachePicDB::~TFq_CachePicDB() {
  FreeAllPictures();
  FreeJpgs();
  FreeTgas();
  FreeAllSurfaces();
  UseList.Clear();
}

// --- Names -------------------------------------------------------------------

int32_t TFq_CachePicDB::IndexOrLoad(std::string_view Name) {
  int32_t index = IndexOfName(Name);
  if (index < 0) {
    LoadFromPacks(Name, 0, 0, false);
    index = IndexOfName(Name);
  }
  return index;
}

int32_t TFq_CachePicDB::IndexOfName(std::string_view Name) {
  if (Name.empty()) return -1;
  int32_t e = Names.ObjectOf(Name);
  if (e < 0) {
    if (MissFolder1 != SkinFolder1 || MissFolder2 != SkinFolder2) {
      ForgetMisses();
      MissFolder1 = SkinFolder1;
      MissFolder2 = SkinFolder2;
    }
    if (Misses.ObjectOf(Name) >= 0) return -1;
    const std::string name(Name);
    if (IsLooseFileName(Name) && platform::FileExists(SkinFolder1 + name + ".bmp")) {
      LoadBmpFile(SkinFolder1, Name, 0, true);
    } else if (IsLooseFileName(Name) && platform::FileExists(SkinFolder2 + name + ".bmp")) {
      LoadBmpFile(SkinFolder2, Name, 0, true);
    } else {
      LoadFromPacks(Name, PackKindBmp, 0, true);
    }
    e = Names.ObjectOf(Name);
    if (e < 0) {
      // A stream of made-up names cannot grow the memory without end.
      if (Misses.Count() >= MaxMisses) Misses.Clear();
      Misses.Add(Name, 0);
      return -1;
    }
  }
  return ValidIndex(e) && Entries[size_t(e)].Loaded ? e : -1;
}

void TFq_CachePicDB::ForgetMisses() {
  Misses.Clear();
}

int32_t TFq_CachePicDB::PicWidth(int32_t Index) {
  if (!ValidIndex(Index)) return 0;
  // Loading pixels never changes the recorded size: a kept picture waiting
  // for its first draw is not decoded for a window's layout.
  if (!KeptPixelsWaiting(Entries[size_t(Index)])) EnsureLoaded(Index);
  return Entries[size_t(Index)].Width;
}

int32_t TFq_CachePicDB::PicHeight(int32_t Index) const {
  return ValidIndex(Index) ? Entries[size_t(Index)].Height : 0;
}

std::string TFq_CachePicDB::PicName(int32_t Index) const {
  return ValidIndex(Index) ? Entries[size_t(Index)].Name : std::string();
}

uint16_t* TFq_CachePicDB::PicPixels(int32_t Index) const {
  if (!ValidIndex(Index)) return nullptr;
  // The database is never const itself; the pixels a reader asks for are
  // the ones it would have held since registration.
  Tfq_BmpMem& e = const_cast<Tfq_BmpMem&>(Entries[size_t(Index)]);
  DecodeKeptPixels(e, FolderOf(e));
  return e.Pixels.get();
}

uint64_t TFq_CachePicDB::PicPixelStamp(int32_t Index) const {
  return ValidIndex(Index) ? Entries[size_t(Index)].PixelStamp : 0;
}

// One counter for every database of the process: a database made after
// another one was freed never hands out a stamp the first one gave.
void TFq_CachePicDB::Restamp(Tfq_BmpMem& Entry) {
  static std::atomic<uint64_t> last{0};
  Entry.PixelStamp = last.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t TFq_CachePicDB::FolderNumberOf(const std::string& Folder) {
  // A start names a handful of folders, one after another for many pictures.
  if (Folders[FolderLastHit] == Folder) return FolderLastHit;
  const size_t at = size_t(std::find(Folders.begin(), Folders.end(), Folder) - Folders.begin());
  if (at == Folders.size()) Folders.push_back(Folder);
  FolderLastHit = uint32_t(at);
  return FolderLastHit;
}

uint16_t TFq_CachePicDB::GetPixel(int32_t Index, int32_t X, int32_t Y) {
  if (!ValidIndex(Index)) return 0;
  EnsureLoaded(Index);
  if (!Ready(Index)) return 0;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  if (!e.Pixels || X < 0 || Y < 0 || X >= e.Width || Y >= e.Height) return 0;
  return e.Pixels[size_t(Y) * size_t(e.Width) + size_t(X)];
}

bool TFq_CachePicDB::PixelHit(int32_t Index, int32_t X, int32_t Y, uint16_t Colour) {
  if (!ValidIndex(Index)) return false;
  EnsureLoaded(Index);
  if (!Ready(Index)) return false;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  if (!e.Pixels || X < 0 || Y < 0 || X >= e.Width || Y >= e.Height) return false;
  return e.Pixels[size_t(Y) * size_t(e.Width) + size_t(X)] != Colour;
}

bool TFq_CachePicDB::CheckNameIndex() const {
  for (int32_t i = 0; i < Names.Count(); ++i) {
    const int32_t e = Names.ObjectAt(i);
    if (!ValidIndex(e) || Entries[size_t(e)].Name != Names.NameAt(i)) return false;
  }
  return true;
}

// --- Registration --------------------------------------------------------------

bool TFq_CachePicDB::RegisterKnownEntry(std::string_view Name, const std::string& Folder,
                                        uint32_t ColourAdd, bool KeepPixels, int32_t& Known) {
  const int32_t e = Names.ObjectOf(Name);
  Known = e >= 0 && ValidIndex(e) ? e : -1;
  if (Known < 0) return false;
  Tfq_BmpMem& entry = Entries[size_t(e)];
  if (entry.Loaded) return true;
  entry.KeepPixels = KeepPixels;
  entry.Loaded = true;
  entry.FolderNumber = FolderNumberOf(Folder);
  entry.ColourAdd = ColourAdd;
  // On-demand pixels come on first use.
  return !KeepPixels;
}

void TFq_CachePicDB::LoadBmpFile(const std::string& Folder, std::string_view Name,
                                 uint32_t ColourAdd, bool KeepPixels) {
  int32_t known = -1;
  if (RegisterKnownEntry(Name, Folder, ColourAdd, KeepPixels, known)) return;
  if (!IsLooseFileName(Name)) return;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(Folder + std::string(Name) + ".bmp", bytes)) return;
  tRegisteringLooseFile = true;
  try {
    CompleteFromBytes(bytes, Name, Folder, ColourAdd, KeepPixels, known);
  } catch (...) {
    tRegisteringLooseFile = false;
    throw;
  }
  tRegisteringLooseFile = false;
}

void TFq_CachePicDB::AddPicture(std::span<const uint8_t> Stream, std::string_view Name,
                                const std::string& Folder, uint32_t ColourAdd, bool KeepPixels) {
  int32_t known = -1;
  if (RegisterKnownEntry(Name, Folder, ColourAdd, KeepPixels, known)) return;
  CompleteFromBytes(Stream, Name, Folder, ColourAdd, KeepPixels, known);
}

// Registers a new picture from its file bytes, or gives a known one (being
// completed with KeepPixels) its pixels.
void TFq_CachePicDB::CompleteFromBytes(std::span<const uint8_t> Bytes, std::string_view Name,
                                       const std::string& Folder, uint32_t ColourAdd,
                                       bool KeepPixels, int32_t known) {
  if (known >= 0) {
    // The recorded size holds: a file of another size fills only the overlap.
    Tfq_BmpMem& entry = Entries[size_t(known)];
    const int64_t bytes = BlockBytes(entry.Width, entry.Height);
    if (bytes < 0) return;
    if (entry.Pixels) {
      AdjustPictureMemory(1, entry.CountedBytes);
      PixelBytes -= entry.BudgetBytes;
    }
    entry.Pixels = NewBlock(entry.Width, entry.Height);
    entry.CountedBytes = int32_t(bytes);
    entry.BudgetBytes = 0;
    AdjustPictureMemory(0, entry.CountedBytes);
    DecodeBmp(Bytes.data(), Bytes.size(), entry.ColourAdd, true, entry.Pixels.get(), entry.Width,
              entry.Height);
    Restamp(entry);
    return;
  }

  // A damaged picture is skipped, and named once in the developer log.
  const auto skip = [&](const char* reason) {
    platform::ReportBadFile(
        Folder.empty() ? std::string(Name) : Folder + std::string(Name) + ".bmp", reason);
  };
  BmpInfo info;
  if (!ReadBmpInfo(Bytes.data(), Bytes.size(), info)) return skip("not a picture");
  const int64_t bytes = BlockBytes(info.Width, info.Height);
  if (bytes < 0) return skip("picture too large");
  std::unique_ptr<uint16_t[]> pixels;
  // ReadBmpInfo accepts only what DecodeBmp can decode, so a picture that
  // waits cannot turn out damaged later.
  const bool waits = KeepPixels && tRegisteringLooseFile && !Folder.empty();
  if (KeepPixels && !waits) {
    pixels = NewBlock(info.Width, info.Height);
    if (!DecodeBmp(Bytes.data(), Bytes.size(), ColourAdd, true, pixels.get(), info.Width,
                   info.Height)) {
      return skip("damaged picture");
    }
  }
  const int32_t index = int32_t(Entries.size());
  Entries.emplace_back();
  Names.Add(Name, index);
  Tfq_BmpMem& entry = Entries.back();
  entry.Width = info.Width;
  entry.Height = info.Height;
  entry.Loaded = true;
  entry.KeepPixels = KeepPixels;
  entry.Name = std::string(Name);
  entry.FolderNumber = FolderNumberOf(Folder);
  entry.ColourAdd = ColourAdd;
  Restamp(entry);
  if (KeepPixels) {
    entry.Pixels = std::move(pixels);  // none while it waits
    entry.CountedBytes = int32_t(bytes);
    AdjustPictureMemory(0, entry.CountedBytes);
  }
}

// The bytes of Name.bmp from the skin folders, then "pic\", then the packs
// from the one opened last.
bool TFq_CachePicDB::FindPictureBytes(std::string_view Name, std::vector<uint8_t>& Bytes) const {
  if (IsLooseFileName(Name)) {
    const std::string file = std::string(Name) + ".bmp";
    for (const std::string* folder : {&SkinFolder1, &SkinFolder2}) {
      if (platform::ReadWholeFile(*folder + file, Bytes)) return true;
    }
    if (platform::ReadWholeFile(ExeDir + "pic\\" + file, Bytes)) return true;
  }
  return BmpPacks.ReadLastFirst(Name, Bytes);
}

void TFq_CachePicDB::EnsureLoaded(int32_t Index) {
  if (!ValidIndex(Index)) return;
  Tfq_BmpMem& e = Entries[size_t(Index)];
  // A freed entry stays without pixels until a loader completes it.
  if (e.Pixels || !e.Loaded) return;
  if (KeptPixelsWaiting(e)) return DecodeKeptPixels(e, FolderOf(e));
  if (BlockBytes(e.Width, e.Height) < 0) return;
  std::vector<uint8_t> bytes;
  // Last, the folder the picture was registered from: a window's picture
  // from a folder of its own (such as "default\") is found nowhere else,
  // and the draws that give no pixels of their own would show it blank.
  const std::string& own = FolderOf(e);
  if (!FindPictureBytes(e.Name, bytes) &&
      (own.empty() || !IsLooseFileName(e.Name) ||
       !platform::ReadWholeFile(own + e.Name + ".bmp", bytes))) {
    platform::ReportBadFile(e.Name, "picture found in no folder or pack");
    return;
  }
  if (e.KeepPixels) {
    // Outside the budget and the memory total, without the colour offset.
    e.Pixels = NewBlock(e.Width, e.Height);
    e.CountedBytes = 0;
    e.BudgetBytes = 0;
    DecodeBmp(bytes.data(), bytes.size(), 0, false, e.Pixels.get(), e.Width, e.Height);
    Restamp(e);
    return;
  }
  // On-demand pixels are held under the pixel budget, whoever loads them.
  AllocPixels(Index);
  Tfq_BmpMem& entry = Entries[size_t(Index)];
  entry.CountedBytes = int32_t(BlockBytes(entry.Width, entry.Height));
  AdjustPictureMemory(0, entry.CountedBytes);
  DecodeBmp(bytes.data(), bytes.size(), entry.ColourAdd, true, entry.Pixels.get(), entry.Width,
            entry.Height);
  Restamp(entry);
  MarkUsed(Index);
}

// --- Freeing -------------------------------------------------------------------

void TFq_CachePicDB::FreeEntry(int32_t Index) {
  if (!ValidIndex(Index)) return;
  Tfq_BmpMem& e = Entries[size_t(Index)];
  e.Loaded = false;
  e.SurfaceSlot = -1;
  if (e.UsePos) {
    e.UsePos->Remove();
    e.UsePos.Reset();
  }
  // A picture still waiting for its pixels counted them all the same.
  if (e.Pixels || e.CountedBytes > 0) {
    AdjustPictureMemory(1, e.CountedBytes);
    PixelBytes -= e.BudgetBytes;
    e.Pixels.reset();
  }
  e.CountedBytes = 0;
  e.BudgetBytes = 0;
  Restamp(e);
}

void TFq_CachePicDB::FreePicture(int32_t Index) {
  if (Index < 0 || Index >= Names.Count() || !ValidIndex(Index)) return;
  ReleaseSurfaceOf(Index);
  FreeEntry(Index);
}

void TFq_CachePicDB::FreeReleasablePictures() {
  while (!ReleasablePictures.empty()) {
    // A known name only: a look-up that loads would fill what is freed.
    const int32_t index = Names.ObjectOf(ReleasablePictures.back());
    if (index >= 0) FreePicture(index);
    ReleasablePictures.pop_back();
  }
}

void TFq_CachePicDB::FreeAllPictures() {
  for (size_t i = 0; i < Entries.size(); ++i) {
    ReleaseSurfaceOf(int32_t(i));
    FreeEntry(int32_t(i));
  }
  Entries.clear();
  Names.Clear();
}

// --- Skin change ---------------------------------------------------------------

void TFq_CachePicDB::ReloadFolder(const std::string& Folder, uint32_t ColourAdd) {
  ForgetMisses();
  for (const std::string& file : platform::ListFiles(Folder + "*.bmp")) {
    ReloadBmpFromFolder(Folder, BaseName(file), ColourAdd);
  }
}

void TFq_CachePicDB::ReloadBmpFromFolder(const std::string& Folder, std::string_view Name,
                                         uint32_t ColourAdd) {
  const int32_t index = Names.ObjectOf(Name);
  if (index < 0 || !ValidIndex(index) || !IsLooseFileName(Name)) return;
  std::vector<uint8_t> bytes;
  BmpInfo info;
  if (!platform::ReadWholeFile(Folder + std::string(Name) + ".bmp", bytes)) return;
  if (!ReadBmpInfo(bytes.data(), bytes.size(), info)) return;
  const int64_t newBytes = BlockBytes(info.Width, info.Height);
  if (newBytes < 0) return;

  Tfq_BmpMem& e = Entries[size_t(index)];
  // Decoded now from the new file: the total follows its size as it would
  // for pixels held since registration.
  const bool waiting = KeptPixelsWaiting(e);
  e.FolderNumber = FolderNumberOf(Folder);
  e.ColourAdd = ColourAdd;
  ReleaseSurfaceOf(index);
  e.SurfaceSlot = -1;
  Restamp(e);
  if (waiting) {
    AdjustPictureMemory(1, e.CountedBytes);
    e.Width = info.Width;
    e.Height = info.Height;
    e.CountedBytes = int32_t(newBytes);
    AdjustPictureMemory(0, e.CountedBytes);
    DecodeKeptPixels(e, FolderOf(e));
    return;
  }
  if (!e.Pixels) {
    e.Width = info.Width;
    e.Height = info.Height;
    return;
  }
  if (info.Width != e.Width || info.Height != e.Height) {
    const bool counted = e.CountedBytes > 0;
    if (counted) AdjustPictureMemory(1, e.CountedBytes);
    e.Width = info.Width;
    e.Height = info.Height;
    e.Pixels = NewBlock(e.Width, e.Height);
    e.CountedBytes = counted ? int32_t(newBytes) : 0;
    if (counted) AdjustPictureMemory(0, e.CountedBytes);
    if (e.BudgetBytes > 0) {
      const int32_t size = int32_t(newBytes - 16);
      PixelBytes += size - e.BudgetBytes;
      e.BudgetBytes = size;
    }
  }
  DecodeBmp(bytes.data(), bytes.size(), ColourAdd, true, e.Pixels.get(), e.Width, e.Height);
}

void TFq_CachePicDB::RecolourFromPacks(std::string_view Name, int32_t Kind, uint32_t ColourAdd) {
  if (Kind != PackKindBmp) return;
  const int32_t index = Names.ObjectOf(Name);
  if (index < 0 || !ValidIndex(index)) return;
  std::vector<uint8_t> bytes;
  if (!BmpPacks.ReadLastFirst(Name, bytes)) return;
  Tfq_BmpMem& e = Entries[size_t(index)];
  DecodeKeptPixels(e, FolderOf(e));  // recoloured below like any held pixels
  e.ColourAdd = ColourAdd;
  Restamp(e);
  if (e.Pixels) {
    DecodeBmp(bytes.data(), bytes.size(), ColourAdd, true, e.Pixels.get(), e.Width, e.Height);
  }
}

// --- TGA list ------------------------------------------------------------------

void TFq_CachePicDB::LoadTgaFolder(const std::string& Folder) {
  const std::vector<std::string> files = platform::ListFiles(Folder + "*.tga");
  TgaNames.Clear();
  for (const std::string& file : files)
    TgaNames.Add(BaseName(file), 0);
  Tgas.resize(Tgas.size() + files.size());
}

int32_t TFq_CachePicDB::TgaWidth(int32_t Index) const {
  return Index >= 0 && size_t(Index) < Tgas.size() ? Tgas[size_t(Index)].Width : 0;
}

int32_t TFq_CachePicDB::TgaHeight(int32_t Index) const {
  return Index >= 0 && size_t(Index) < Tgas.size() ? Tgas[size_t(Index)].Height : 0;
}

void TFq_CachePicDB::FreeTgas() {
  Tgas.clear();
  TgaNames.Clear();
}
