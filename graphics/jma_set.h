#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One frame of an animation set as its frame record describes it, with the
// pixel block found for it. Every size here comes from the file: Pixels is
// empty unless the block lies inside the entry and holds Stride × Height
// bytes.
struct TJmaFrame {
  bool Present = false;  // byte 0 of the record: 0 means no picture
  uint16_t CanvasWidth = 0;
  uint16_t CanvasHeight = 0;
  uint16_t PictureX = 0;  // the picture's corner inside the canvas
  uint16_t PictureY = 0;
  uint32_t Width = 0;   // pixels per row
  uint32_t Height = 0;  // rows
  uint32_t Stride = 0;  // Width rounded up to a multiple of 4
  std::span<const uint8_t> Pixels;
  // The entry's palette (1024 bytes, where CurrentPaletteBytes finds them);
  // nullptr when the entry is too short for one.
  const uint8_t* Palette = nullptr;
};

// A layered animation set: the pair of files "jma\<name>.jma" (8-bit
// pictures, a palette per entry) and "jma\<name>.jxa" (frames per action).
// Animation ids of 1000 and above name an entry; LoadActionFrames makes one
// frame of an action current, and a drawing reads that frame until the next
// LoadActionFrames of the set.
//
// Every offset, size and frame number read from the files is checked: a read
// that would leave its buffer fails, ends the call and keeps the previous
// current frame.
class TJmaSet {
 public:
  // OpenFile: keep only the header and index of the ".jma" in memory and
  // read entries into the part slots when first drawn (the start-up sets);
  // otherwise the whole file is held (cut-scene sets).
  TJmaSet(std::string_view Name, bool OpenFile);
  // A set over file contents already in memory (no ".jxa" when Jxa is
  // empty); reads them as the files would be read.
  TJmaSet(std::string_view Name, bool OpenFile, std::vector<uint8_t> Jma,
          std::optional<std::vector<uint8_t>> Jxa);
  virtual ~TJmaSet();
  TJmaSet(const TJmaSet&) = delete;
  TJmaSet& operator=(const TJmaSet&) = delete;

  std::string Name;
  bool OpenFile = true;
  // The first animation id the set serves; 0: ids count modulo 1000 and the
  // set is never chosen as a family member.
  int32_t IdBase = 0;
  // Whether the set's files exist; a set without them is still made, empty.
  bool HasJma = false;
  bool HasJxa = false;

  // The current frame: pixel width and height (0 when out of range) and the
  // picture's position inside the canvas.
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;

  // The last headers and records read, kept as read.
  std::array<uint8_t, 14> EntryHeader{};
  std::array<uint8_t, 40> FrameRecord{};
  std::array<uint8_t, 14> FileHeader{};
  std::array<uint8_t, 28> IndexRecord{};
  std::array<uint8_t, 89> ActionRecord{};
  // The palette of the frame being drawn (256 × blue, green, red, unused);
  // LoadCurrentPalette fills it and a drawing may change it.
  // Aligned: a copy of a whole palette is a string move, slow on unaligned bytes.
  alignas(16) std::array<uint8_t, 1024> Palette{};
  // The part slot of the current frame (open-file mode), 0 when none.
  int32_t CurrentSlot = 0;

  // --- Reading ----------------------------------------------------------------
  // Entry index of an animation id: id - IdBase when IdBase > 0, else
  // id mod 1000.
  int32_t LocalIndex(int32_t id) const;
  // Frames of an action of the entry of id; 0 for id < 1000, without a
  // ".jxa" or on a read failure. Capped to ActionFrameCap(action) for capped
  // ids unless noCap != 0.
  uint8_t FrameCount(int32_t id, uint8_t action, uint8_t noCap = 0);
  // The highest action of the entry of id; 0 when unknown.
  uint8_t HighestAction(int32_t id);
  // The pictures (index records) the set holds: the header's count, bounded
  // by the records the file has room for; 0 without an index.
  int32_t PictureCount() const;
  // Makes frame `frame` of action `action` of the entry of id current.
  void LoadActionFrames(int32_t id, uint8_t frame, uint8_t action);

  // --- The current frame, for drawing -----------------------------------------
  // Whether a frame has been made current since the set was made.
  bool HasCurrentFrame() const { return hasCurrent_; }
  // The current frame; false when there is none or its entry has since left
  // the part slots. Out.Pixels is empty when the block is missing or short.
  bool CurrentFrame(TJmaFrame& Out) const;
  // Copies the current entry's palette into Palette; false (Palette left
  // alone) when there is no current frame or the entry is too short.
  bool LoadCurrentPalette();
  // Where the bytes LoadCurrentPalette copies lie (1024 of them); nullptr
  // when it would fail. The bytes stay as they are while BytesGeneration()
  // does.
  const uint8_t* CurrentPaletteBytes() const;
  // Moves on whenever the set frees or reuses bytes it holds.
  uint64_t BytesGeneration() const { return bytesGeneration_; }
  // Moves on whenever CurrentFrame's answer may change: a frame made current,
  // or bytes freed or reused. An answer taken while it stood is still the
  // answer (FrameRecord and CurrentSlot are the set's own to write).
  uint64_t SelectionGeneration() const { return selectionGeneration_; }
  // The animation id of the current frame (0 when none).
  int32_t CurrentId() const { return currentId_; }

  // --- Part-slot cache (open-file mode) -----------------------------------------
  // Slots 1..SlotCount().
  int32_t SlotCount() const { return int32_t(slots_.size()); }
  int32_t FindSlot(int32_t id) const;
  int32_t ReuseSlot(int32_t id);
  // False when the entry cannot be read (the slot is left empty).
  bool FillSlot(int32_t id, int32_t slot);
  void AgeSlots();
  void FreeSlots();
  // Entry index (-1 free) and score of a slot 1..SlotCount(); -1 and 0
  // outside.
  int32_t SlotEntry(int32_t slot) const;
  int32_t SlotScore(int32_t slot) const;
  // Bytes held by a slot (0 outside).
  size_t SlotBytes(int32_t slot) const;

 private:
  struct PartSlot {
    std::vector<uint8_t> Stream;
    int32_t EntryIndex = -1;
    int32_t Score = 0;
    uint32_t Stamp = 0;
  };
  struct Files;

  void LoadJma(const std::string& path);
  void LoadJxa(const std::string& path);
  void OpenIndex(std::unique_ptr<Files> files);
  bool ReadActionRecord(int32_t index, std::array<uint8_t, 89>& out) const;
  std::span<const uint8_t> CurrentEntry() const;

  std::vector<uint8_t> indexStream_;
  // The action record of the last entry whose frame was loaded (the ".jxa"
  // never changes): a run of loads of one entry reads it once.
  bool hasActions_ = false;
  int32_t actionsIndex_ = 0;
  std::array<uint8_t, 89> actions_{};
  std::unique_ptr<std::vector<uint8_t>> actionStream_;  // nullptr: no ".jxa"
  std::unique_ptr<Files> files_;
  std::vector<PartSlot> slots_;  // slot s at s - 1
  // The lowest slot holding each entry the index lists (0: none), by entry
  // index: a frame load finds its slot without walking them all, or
  // dividing. An entry past the index (only FillSlot called directly holds
  // one) is walked for.
  std::vector<int32_t> slotOfEntry_;
  int32_t LowestSlotOf(int32_t index) const;
  // No held slot's stamp is older: until a second has passed since it,
  // aging has nothing to do.
  uint32_t oldestStamp_ = UINT32_MAX;
  void MapSlot(int32_t slot);
  void UnmapSlot(int32_t slot);
  bool hasIndex_ = false;
  uint64_t bytesGeneration_ = 0;
  uint64_t selectionGeneration_ = 0;
  // Bytes the set holds are about to be freed or reused.
  void BytesChanged() {
    ++bytesGeneration_;
    ++selectionGeneration_;
  }

  bool hasCurrent_ = false;
  int32_t currentId_ = 0;
  int32_t currentEntryIndex_ = -1;
  uint64_t currentEntryOffset_ = 0;  // whole-file mode
  uint64_t currentEntryLength_ = 0;
};

// --- Frame counts and hold frames ----------------------------------------------
bool IsCappedAnimationId(int32_t id);
uint8_t ActionFrameCap(uint8_t action);
uint8_t HoldStartFrame(uint8_t action, uint8_t frameCount, uint8_t hold);
uint8_t HoldEndFrame(uint8_t action, uint8_t hold);
// Part slots a set gets by its name and the memory mode (2 = short).
int32_t PartSlotCountFor(std::string_view name, uint8_t memoryMode);
