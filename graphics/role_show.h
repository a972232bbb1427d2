#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class THuman;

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
};

// A layered animation set: the pair of files "jma\<name>.jma" (8-bit
// pictures, a palette per entry) and "jma\<name>.jxa" (frames per action)
// that figures are drawn from. Animation ids of 1000 and above name an entry;
// LoadActionFrames makes one frame of an action current, and the drawing
// reads that frame until the next LoadActionFrames of the set.
//
// Every offset, size and frame number read from the files is checked: a read
// that would leave its buffer fails, ends the call and keeps the previous
// current frame.
class Trole_show {
 public:
  // OpenFile: keep only the header and index of the ".jma" in memory and
  // read entries into the part slots when first drawn (the start-up sets);
  // otherwise the whole file is held (cut-scene sets).
  Trole_show(std::string_view Name, bool OpenFile);
  // A set over file contents already in memory (no ".jxa" when Jxa is
  // empty); reads them as the files would be read.
  Trole_show(std::string_view Name, bool OpenFile, std::vector<uint8_t> Jma,
             std::optional<std::vector<uint8_t>> Jxa);
  ~Trole_show();
  Trole_show(const Trole_show&) = delete;
  Trole_show& operator=(const Trole_show&) = delete;

  std::string Name;
  bool OpenFile = true;
  // The first animation id the set serves; 0: ids count modulo 1000 and the
  // set is never chosen as a family member.
  int32_t IdBase = 0;
  // Whether the set's files exist; a set without them is still made, empty.
  bool HasJma = false;
  bool HasJxa = false;

  // Set by the hit test of the layer drawing.
  uint8_t Hit = 0;
  uint8_t Hovered = 0;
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
  // the layer drawing fills it with CurrentPalette and changes it.
  std::array<uint8_t, 1024> Palette{};
  // Scratch bytes of the layer drawing (flipped pixel blocks); kept between
  // calls so drawing allocates nothing once warm.
  std::vector<uint8_t> ScratchStream;
  // The part slot of the current frame (open-file mode), 0 when none.
  int32_t CurrentSlot = 0;

  // --- Reading ----------------------------------------------------------------
  // Entry index of an animation id: id - IdBase when IdBase > 0, else
  // id mod 1000.
  int32_t LocalIndex(int32_t id) const;
  // Frames of an action of the entry of id; 0 for id < 1000, without a
  // ".jxa" or on a read failure. Capped to ActionFrameCap(action) for capped
  // ids unless noCap != 0 or the view mode is on with level > 4.
  uint8_t FrameCount(int32_t id, uint8_t action, uint8_t noCap = 0, uint8_t level = 0);
  // The highest action of the entry of id; 0 when unknown.
  uint8_t HighestAction(int32_t id);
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

  // --- Drawing (graphics/role_draw*.cpp) ----------------------------------------
  // One layer of a figure: frame-set choice, frame counts, shadow, the frame
  // and the hover hit. True when the mouse hit the layer.
  bool DrawRole(int32_t id, uint8_t action, uint8_t* pFrameCount, uint8_t* pFrame, THuman& actor,
                uint8_t scaled, uint8_t fixedFrame, uint8_t blend, uint8_t alpha, uint32_t tint,
                uint8_t warm, int32_t dx, int32_t dy);
  // The frame set this set can show for the actor, or 255.
  uint8_t ResolveFrameSet(int32_t id, THuman& actor);
  bool UsesBase2000() const;
  static bool IsExcludedSpecialId(int32_t id);
  // Draws the current frame; true when the mouse hit an opaque pixel.
  bool DrawLayer(int32_t id, THuman& actor, uint8_t scaled, uint8_t blend, uint8_t alpha,
                 uint32_t tint, uint8_t warm, int32_t dx, int32_t dy);
  void ShiftPalette(uint8_t first, uint8_t last, int32_t addRed, int32_t addGreen, int32_t addBlue);
  static std::array<uint16_t, 256> PaletteTo16(const std::array<uint8_t, 1024>& palette);
  void ApplyColourKind(uint8_t kind);
  static void FixZeroLook(THuman& actor);
  static std::array<uint8_t, 45> LookDigitsFor(int32_t id, const THuman& actor);
  static bool KeysEntry254(int32_t id);
  bool IsSimpleDyeSet() const;
  static bool CanHighlight(int32_t id);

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
  std::unique_ptr<std::vector<uint8_t>> actionStream_;  // nullptr: no ".jxa"
  std::unique_ptr<Files> files_;
  std::vector<PartSlot> slots_;  // slot s at s - 1
  bool hasIndex_ = false;

  bool hasCurrent_ = false;
  int32_t currentId_ = 0;
  int32_t currentEntryIndex_ = -1;
  uint64_t currentEntryOffset_ = 0;  // whole-file mode
  uint64_t currentEntryLength_ = 0;
};

// RoleShowSets: one global per animation set, by set name (nil until made).
// The reference stays valid for the whole run.
Trole_show*& RoleShowSet(std::string_view Name);

// --- Frame counts and hold frames ----------------------------------------------
bool IsCappedAnimationId(int32_t id);
uint8_t ActionFrameCap(uint8_t action);
uint8_t HoldStartFrame(uint8_t action, uint8_t frameCount, uint8_t hold);
uint8_t HoldEndFrame(uint8_t action, uint8_t hold);
// Part slots a set gets by its name and the memory mode (2 = short).
int32_t PartSlotCountFor(std::string_view name, uint8_t memoryMode);

// --- Choosing a set -------------------------------------------------------------
// The member of the family of `family` that holds picture number `picture`;
// nullptr for picture <= 0, a set outside every family or a missing set.
Trole_show* SelectRoleShowPart(int32_t picture, Trole_show* family);
// The set of an actor's role-show picture, with its frame loaded; nullptr
// when the actor has none.
Trole_show* RoleShowOfHuman(THuman& actor);
// The set of part 0..13 of an NPC figure, with its frame loaded.
Trole_show* PartRoleShowOfHuman(THuman& actor, uint8_t part);

// --- Vehicles and riders ---------------------------------------------------------
uint8_t VehicleKindOfItem(int32_t id);
uint8_t VehicleClass(uint8_t kind);
struct TRiderPoint {
  int32_t X = 0;
  int32_t Y = 0;
};
// The rider's drawing position on a vehicle of the kind (seat 1 the driver,
// 2..4 passengers). False (Out untouched) when body type or step lies outside
// the seat tables: the layer is then not drawn.
bool RiderOffset(uint8_t bodyType, uint8_t frameSet, uint8_t seat, uint8_t vehicleKind,
                 int32_t baseX, int32_t baseY, TRiderPoint& Out);

// The frame tables of the role pictures that the animation clock reads. The
// default answers from the animation sets once they are made.
class TRoleFrames {
 public:
  virtual ~TRoleFrames() = default;
  // Frames of a frame set of a picture; 0 when the picture has none.
  virtual int32_t FrameCount(int32_t Picture, uint8_t FrameSet);
  // Whether the picture's frames are held to a range (the capped ids).
  virtual bool IsLayeredPicture(int32_t Picture);
  // The last (High) and first (Low) frame of a held frame range.
  virtual void FrameRange(uint8_t FrameSet, uint8_t FrameCount, uint8_t Range, int32_t& High,
                          int32_t& Low);
};

// The tables in force; nullptr puts the default back.
TRoleFrames& RoleFrames();
void SetRoleFrames(TRoleFrames* Frames);
