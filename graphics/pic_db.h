#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/db_link_list.h"
#include "graphics/jpg_decoder.h"
#include "graphics/mrg_data.h"
#include "graphics/sorted_name_list.h"
#include "platform/rect.h"

namespace platform {
class Display;
class Surface;
}  // namespace platform

// One picture of the database; its index in Entries is the picture index.
struct Tfq_BmpMem {
  // Width x Height RGB565 pixels, top row first, pitch Width x 2; the block
  // holds 8 spare pixels (16 bytes) at the end. Empty while not loaded.
  std::unique_ptr<uint16_t[]> Pixels;
  std::string Name;
  IDbListIteratorRef UsePos;  // node in UseList while on-demand pixels are held
  // Changes (to a value no picture of any database had before) whenever the
  // pixels do, so a copy made from them knows when it is out of date.
  uint64_t PixelStamp = 0;
  int32_t SurfaceSlot = -1;
  int32_t Height = 0;
  int32_t Width = 0;
  uint32_t ColourAdd = 0;  // $00RRGGBB added to decoded pixels
  // What the current block added to the picture-memory total and to
  // PixelBytes, so that releasing it takes back exactly that.
  int32_t CountedBytes = 0;
  int32_t BudgetBytes = 0;
  // The loose file's folder as a number in its database's Folders (one
  // table, as a start registers many thousand pictures from a few folders);
  // 0, the empty folder, for pack pictures.
  uint32_t FolderNumber = 0;
  bool KeepPixels = false;  // decoded at registration, never evicted
  bool Loaded = false;      // usable; IndexOfName answers -1 otherwise
};

// A TGA picture; nothing fills these, so they measure 0 and draw nothing.
struct TTgaEntry {
  std::vector<uint16_t> Pixels;
  std::vector<uint8_t> Alpha;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Large JPEG pictures decode in square tiles of this side.
constexpr int32_t kJpgTileSize = 64;

// One 64 x 64 tile of a large JPEG picture.
struct TFq_JpgGrid {
  std::unique_ptr<uint16_t[]> Pixels;  // rows of TileWidth pixels; none while empty
  IDbListIteratorRef UsePos;           // node in its picture's TileUse
  bool Decoded = false;
};

// The tile grid of one large JPEG picture.
struct TFq_JpgGrids {
  std::vector<std::vector<TFq_JpgGrid>> Tiles;  // Tiles[column][row]
  int32_t TileWidth = kJpgTileSize;
  int32_t TileHeight = kJpgTileSize;
  // Tile use order, least recently drawn first; values column shl 16 or row.
  std::unique_ptr<TDbLinkList> TileUse;
  uint16_t Cols = 0;
  uint16_t Rows = 0;
  uint16_t TileCount = 0;    // blocks allocated in HalfMemory and ShortMemory
  int32_t CountedBytes = 0;  // what the picture added to the picture-memory total
};

// One slot of the surface cache.
struct TSurfaceSlot {
  std::unique_ptr<platform::Surface> Surface;
  int32_t Picture = -1;  // -1: free
  int32_t UseCount = 0;
  int64_t Bytes = 0;  // what the surface added to SurfaceBytes
};

// The map and the local player's position the database last remembered.
struct TPicCacheKey {
  int32_t MapNumber = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// The store of every picture the client draws, by name and index.
class TFq_CachePicDB {
 public:
  static constexpr int32_t SlotCount = 2500;
  static constexpr size_t AlphaScratchBytes = 480'016;

  TFq_CachePicDB();
  ~TFq_CachePicDB();
  TFq_CachePicDB(const TFq_CachePicDB&) = delete;
  TFq_CachePicDB& operator=(const TFq_CachePicDB&) = delete;

  // --- Fields ---------------------------------------------------------------
  // Never repeats within a run, unlike the address of a store that was freed
  // and replaced: caches of resolved picture indices key on it.
  const uint64_t Serial;
  uint16_t* TargetBuffer = nullptr;
  platform::Display* DXDraw = nullptr;
  TMrgDataList BmpPacks;
  std::vector<Tfq_BmpMem> Entries;
  // The folders of loose pictures, each once, with trailing separator;
  // Folders[0] is the empty one. An entry's FolderNumber indexes it.
  std::vector<std::string> Folders{std::string()};
  SortedNameList Names;  // name -> entry index
  TMrgDataList TgaPacks;
  std::vector<TTgaEntry> Tgas;
  SortedNameList TgaNames;
  TMrgDataList JpgPacks;
  std::vector<std::string> JpgNames;
  std::vector<std::unique_ptr<TIJL_JpgToBmp>> Jpgs;  // by JPEG index, as JpgNames
  std::vector<TFq_JpgGrids> JpgGrids;
  // Tile blocks one picture holds in HalfMemory and ShortMemory before it
  // recycles its least recently drawn tile.
  int32_t MaxJpgTiles = 10'240;
  // The tiles a large JPEG picture draws across and down from its first
  // visible one: the normal view's, 17 x 13 in the large view.
  int32_t JpgTilesAcross = 13;
  int32_t JpgTilesDown = 10;
  // The view the perspective ground was last composed for: the screen width
  // and the local player's X and Y; 0 at start.
  int32_t GroundCacheWidth = 0;
  int32_t GroundCacheX = 0;
  int32_t GroundCacheY = 0;
  int64_t SurfaceBytes = 0;
  int64_t SurfaceBudget = 0;
  int32_t SlotsUsed = 0;
  std::vector<TSurfaceSlot> Slots;  // SlotCount of them
  std::vector<uint8_t> AlphaScratch;
  TDbLinkList UseList;  // on-demand pictures, least recently used first
  int64_t PixelBytes = 0;
  int64_t PixelBudget = 0;
  bool IsWin9x = false;
  std::string SkinFolder1;
  std::string SkinFolder2;
  // Names IndexOfName found nowhere, so that a picture asked for every frame
  // is not looked for on disk every frame. Forgotten when a pack opens, a skin
  // folder changes or a skin is reloaded.
  SortedNameList Misses;
  static constexpr int32_t MaxMisses = 4096;
  // Names of pictures that may be freed when picture memory runs over its
  // limit; FreeReleasablePictures empties it.
  std::vector<std::string> ReleasablePictures;
  TPicCacheKey PicCacheKey;

  // --- Names, registration and loading -------------------------------------
  void SetBuffer(uint16_t* Buffer) { TargetBuffer = Buffer; }
  void SetDXDraw(platform::Display* Display) { DXDraw = Display; }
  int32_t IndexOfName(std::string_view Name);
  // The folder a picture was loaded from; empty for pack pictures.
  const std::string& FolderOf(const Tfq_BmpMem& Entry) const {
    return Entry.FolderNumber < Folders.size() ? Folders[Entry.FolderNumber] : Folders[0];
  }
  // IndexOfName, after loading the picture from the packs (kind 0) when the
  // database does not hold it yet; -1 when no pack has it either.
  int32_t IndexOrLoad(std::string_view Name);
  // Makes every name IndexOfName missed worth a new look on disk.
  void ForgetMisses();
  int32_t PicWidth(int32_t Index);
  int32_t PicHeight(int32_t Index) const;
  std::string PicName(int32_t Index) const;
  uint16_t* PicPixels(int32_t Index) const;
  // The picture's PixelStamp; 0 for an index the database does not hold.
  uint64_t PicPixelStamp(int32_t Index) const;
  uint16_t GetPixel(int32_t Index, int32_t X, int32_t Y);
  bool PixelHit(int32_t Index, int32_t X, int32_t Y, uint16_t Colour);
  void LoadBmpFile(const std::string& Folder, std::string_view Name, uint32_t ColourAdd,
                   bool KeepPixels);
  void AddPicture(std::span<const uint8_t> Stream, std::string_view Name, const std::string& Folder,
                  uint32_t ColourAdd, bool KeepPixels);
  void EnsureLoaded(int32_t Index);
  void FreePicture(int32_t Index);
  // Frees every known picture of ReleasablePictures, last name first, and
  // empties the list; names the database does not know are only dropped.
  void FreeReleasablePictures();
  void FreeAllPictures();
  void ReloadFolder(const std::string& Folder, uint32_t ColourAdd);
  void ReloadBmpFromFolder(const std::string& Folder, std::string_view Name, uint32_t ColourAdd);
  void RecolourFromPacks(std::string_view Name, int32_t Kind, uint32_t ColourAdd);
  void LoadTgaFolder(const std::string& Folder);
  int32_t IndexOfTga(std::string_view Name) const { return TgaNames.Find(Name); }
  int32_t TgaWidth(int32_t Index) const;
  int32_t TgaHeight(int32_t Index) const;
  void FreeTgas();
  bool CheckNameIndex() const;

  // --- Large JPEG pictures (pic_db_jpg.cpp) ---------------------------------
  void LoadJpgFile(const std::string& Folder, std::string_view Name);
  void AddJpgFromStream(const std::vector<uint8_t>& Stream, std::string_view Name);
  int32_t IndexOfJpg(std::string_view Name) const;
  int32_t JpgWidth(int32_t Index) const;
  int32_t JpgHeight(int32_t Index) const;
  // ColourAdd: bytes 0, 1, 2 added to blue, green, red of every pixel that is
  // not nearly black, when the tile is decoded.
  void DrawJpg(int32_t Index, int32_t X, int32_t Y, uint32_t ColourAdd);
  // Whether DrawJpg(Index, X, Y, ...) now paints every pixel of the screen's
  // part of FrameBuffer: it draws there, covers the screen and has every
  // tile it draws decoded (a tile that fails to decode would be left out).
  bool JpgCoversScreen(int32_t Index, int32_t X, int32_t Y) const;
  // The perspective ground of the flight maps, then the sky strip
  // (pic_db_jpg_perspective.cpp).
  void DrawJpgPerspective(int32_t Index, int32_t X, int32_t Y, uint32_t ColourAdd);
  void FreeJpg(int32_t Index);
  void FreeJpgs();
  int32_t JpgTileCols(int32_t Index) const;
  int32_t JpgTileRows(int32_t Index) const;
  // The tile's pixels (64 x 64, pitch 128 bytes); none when empty or outside.
  uint16_t* JpgTile(int32_t Index, int32_t TileX, int32_t TileY) const;
  void DecodeTile(int32_t Index, int32_t TileX, int32_t TileY, uint32_t ColourAdd);
  // Draws the picture into an 800 x 600 screen and scales that whole screen
  // by Percent (0 = 100) about its centre into FrameBuffer.
  void DrawJpgScaled(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Percent);
  // Adds the picture's SrcRect, scaled by Percent (0 = 100) about its
  // centre, onto the target buffer; black adds nothing. Tiles decode on
  // demand (pic_db_jpg_add.cpp).
  void DrawJpgAdd(int32_t Index, int32_t X, int32_t Y, uint16_t Percent, const TRect& SrcRect);
  // One tile into the first work buffer (1792 x 1536 pixels).
  void DrawTileToWide(int32_t Index, int32_t TileX, int32_t TileY, int32_t DestX, int32_t DestY);

  // --- Surface cache and pixel budget --------------------------------------
  void SetSurfaceBudget(platform::Display* Display, int32_t MinBytes);
  void SetPixelBudget(int32_t Bytes) { PixelBudget = Bytes; }
  int32_t SurfaceSlotOf(int32_t Index);
  void AgeSurfaces();
  void FreeUnusedSurfaces();
  void FreeAllSurfaces();
  bool Ready(int32_t Index);
  void AllocPixels(int32_t Index);
  void ReloadPixels(int32_t Index);
  void EvictPixels(int64_t Need);

  // --- Packs and list files ------------------------------------------------
  void OpenPack(const std::string& Path);
  void OpenPackEx(const std::string& Path);
  void LoadFromPacks(std::string_view Name, int32_t Kind, uint32_t ColourAdd, bool KeepPixels);
  void LoadPreloadList(const std::string& FileName, uint32_t ColourAdd, bool KeepPixels);
  void LoadNameList(const std::vector<std::string>& List, int32_t Kind, uint32_t ColourAdd,
                    bool KeepPixels);
  int32_t InFirstPack(int32_t Kind, std::string_view Name) const;
  // The size in bytes of that entry of the first pack of its kind, which
  // changes with the picture; 0 when the first pack does not hold it.
  uint32_t SizeInFirstPack(int32_t Kind, std::string_view Name) const;

  // --- Drawing ---------------------------------------------------------------
  void Draw(int32_t Index, int32_t X, int32_t Y, bool Transparent, uint16_t KeyColor);
  void DrawRect(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, bool Transparent,
                uint16_t KeyColor);
  // Tile keyed over SpanW x SpanH at (X, Y), the cut tiles at the right and
  // bottom taken from its top-left: the same pixels as one keyed DrawRect per
  // tile, in one pass. X + SpanW and Y + SpanH must fit in 32 bits.
  void DrawTiledRect(int32_t Index, int32_t X, int32_t Y, const TRect& Tile, int32_t SpanW,
                     int32_t SpanH);
  // Whether keyed draws land in TargetBuffer (soft mode) rather than on the
  // display's surfaces.
  bool DrawsInMemory() const;
  // W x H pixels (pitch W) onto the target buffer at (X, Y), clipped as a
  // picture is: rows Opaque[r] marks as holding no key are copied, the
  // others keyed. The same pixels as a keyed draw of the whole block.
  void DrawPixelBlock(const uint16_t* Pixels, const uint8_t* Opaque, int32_t W, int32_t H,
                      int32_t X, int32_t Y);
  void DrawToBuffer(int32_t Index, int32_t X, int32_t Y, uint16_t* Buffer);
  void DrawRectToBuffer(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                        uint16_t* Buffer);
  void DrawAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Alpha);
  void DrawAlphaRect(int32_t Index, int32_t X, int32_t Y, uint8_t Alpha, const TRect& SrcRect);
  void DrawAdd(int32_t Index, int32_t X, int32_t Y, uint8_t Level);
  void DrawAddRect(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& SrcRect);
  void DrawAddRectFast(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level);
  void DrawAddScaled(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level,
                     uint16_t Percent);
  void DrawScaledToBuffer(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                          uint16_t Percent);
  void StretchDraw(int32_t Index, const TRect& DstRect, const TRect& SrcRect, bool Transparent,
                   uint16_t KeyColor);
  void StretchToBuffer(int32_t Index, const TRect& DstRect, uint16_t* Buffer);
  void StretchRectToBuffer(int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                           uint16_t* Buffer);
  void DrawAddSurface(int32_t Index, const TRect& DstRect, const TRect& SrcRect, uint8_t Alpha,
                      bool Transparent, uint16_t KeyColor);
  void DrawTga(int32_t TgaIndex, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level);
  void DrawWave(int32_t Index, int32_t X, int32_t Y, int32_t Period, int32_t Amplitude,
                int32_t Phase, uint8_t Level, bool Additive);
  bool DrawSweep(int32_t Phase, int32_t Index, int32_t X, int32_t Y);

 private:
  bool ValidIndex(int32_t Index) const { return Index >= 0 && size_t(Index) < Entries.size(); }
  void FreeEntry(int32_t Index);
  // The first step of registering a name that is already known: a loaded
  // entry stays as it is, a freed one takes the new settings. True when
  // nothing more is to be done.
  // Known is the entry of the name (-1 when none), as RegisterKnownEntry
  // found it.
  bool RegisterKnownEntry(std::string_view Name, const std::string& Folder, uint32_t ColourAdd,
                          bool KeepPixels, int32_t& Known);
  void ReleaseSurfaceOf(int32_t Index);
  void CompleteFromBytes(std::span<const uint8_t> Bytes, std::string_view Name,
                         const std::string& Folder, uint32_t ColourAdd, bool KeepPixels,
                         int32_t Known);
  bool FindPictureBytes(std::string_view Name, std::vector<uint8_t>& Bytes) const;
  void MarkUsed(int32_t Index);
  // Folder's number in Folders, adding it when new.
  uint32_t FolderNumberOf(const std::string& Folder);
  uint32_t FolderLastHit = 0;
  static void Restamp(Tfq_BmpMem& Entry);
  // The skin folders the misses were taken under.
  std::string MissFolder1;
  std::string MissFolder2;
  bool ValidJpg(int32_t Index) const { return Index >= 0 && size_t(Index) < JpgGrids.size(); }
  TFq_JpgGrid* JpgTileAt(int32_t Index, int32_t TileX, int32_t TileY);
  void AppendJpg(std::unique_ptr<TIJL_JpgToBmp> Decoder, std::string_view Name, bool WholeTiles,
                 bool WithTileUse, int32_t CountedBytes);
  void ReleaseJpgTiles(TFq_JpgGrids& Grid);
  void DrawJpgTiles(int32_t Index, int32_t X, int32_t Y, uint32_t ColourAdd, uint16_t* Target,
                    int32_t TargetWidth, int32_t TargetHeight);
  void DrawJpgTileTo(int32_t Index, int32_t TileX, int32_t TileY, int32_t X, int32_t Y,
                     uint16_t* Target, int32_t TargetWidth, int32_t TargetHeight);

  // Whether a large tile of the entry holds the key, answered once for its
  // pixels: a window's skin tiles its whole picture as one tile every
  // frame, and looking for the key in it cost more than the draw.
  struct TTileKeyAnswer {
    uint64_t Stamp = 0;  // the pixels' stamp; 0: no answer
    TRect Tile;
    uint16_t Key = 0;
    bool HasKey = false;
  };
  std::array<TTileKeyAnswer, 8> TileKeyAnswers{};
  size_t NextTileKeyAnswer = 0;
  bool LargeTileHasKey(const Tfq_BmpMem& Entry, const TRect& Tile, uint16_t Key);

  // Drawing helpers.
  enum class BlitMode { Copy, Keyed, Alpha, Add };
  int32_t ClipWidth() const;
  int32_t ClipHeight() const;
  bool PreparedForMemory(int32_t Index);
  bool ClipSource(int32_t Index, const TRect& SrcRect, int32_t& X, int32_t& Y, TRect& Out) const;
  void BlitPicture(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t* Target,
                   BlitMode Mode, uint16_t Amount);
  bool SurfaceFor(int32_t Index, platform::Display* Maker, uint16_t KeyColor, int32_t& Slot);
  void DrawRectOn(platform::Display* Maker, int32_t Index, int32_t X, int32_t Y,
                  const TRect& SrcRect, bool Transparent, uint16_t KeyColor);
  void DrawScaled(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Percent,
                  uint16_t* Target, BlitMode Mode, uint8_t Level);
  void StretchKeyedInto(int32_t Index, uint16_t* Buffer, const TRect& DstRect,
                        const TRect& SrcRect);
};

extern TFq_CachePicDB* PicDB;

// Whether a picture name may be looked up as a loose file: no "..", no path
// separator, no drive or NUL. Pack lookups take any name.
bool IsLooseFileName(std::string_view Name);
