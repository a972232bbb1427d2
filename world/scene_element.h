#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Scene element templates: the strip-drawn pictures of buildings, roads,
// gates and structures, one ".swm" record each in "Data\Swm.dat".

// A small interval timer on the monotonic tick count (a clock jump cannot
// freeze or skip an animation).
class TWk_Time {
 public:
  TWk_Time();
  uint32_t StartTime = 0;  // tick count
  uint32_t Mark = 0;
  uint32_t ElapsedMs() const;
  // True, and the mark moves, once `interval` ms have passed since the mark.
  bool Passed(uint32_t interval);
};

struct TSwmPair {
  int16_t A = 0;
  int16_t B = 0;
};

struct TSwmStrip {
  int16_t SourceX = 0;
  int16_t Depth = 0;  // 0: the strip is not drawn by the depth passes
};

inline constexpr int32_t kSwmMaxPairs = 30;
inline constexpr int32_t kSwmMaxStrips = 30;
inline constexpr int32_t kSwmTemplates = 600;
inline constexpr int32_t kSwmStripWidth = 50;

class TSceElement {
 public:
  TSceElement() = default;
  virtual ~TSceElement() = default;
  TSceElement(const TSceElement&) = delete;
  TSceElement& operator=(const TSceElement&) = delete;

  int32_t PicIndex = -1;
  int32_t BasePic = -1;
  // 0 and 1 the element picture, 2 and 3 the damaged pictures.
  std::array<int32_t, 4> StatePics{-1, -1, -1, -1};
  std::string ProgramFolder;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  uint16_t OwnerWord1 = 0;
  uint16_t OwnerWord2 = 0;
  uint8_t OwnerByte = 0;
  std::string Name;     // the element number in decimal
  std::string PicName;  // "FM" + picture number
  uint8_t Extra1 = 255;
  uint8_t Extra2 = 3;
  uint8_t OwnerByte2 = 0;
  uint8_t OwnerByte3 = 0;
  uint8_t CurrentFrame = 1;
  uint8_t FrameCount = 1;
  uint16_t FrameInterval = 500;
  TWk_Time Timer;
  uint8_t Extra3 = 0;
  uint8_t OwnerByte4 = 0;
  uint16_t PairCount = 0;
  std::array<TSwmPair, kSwmMaxPairs + 1> Pairs{};  // 1..PairCount
  uint8_t StripCount = 0;
  std::array<TSwmStrip, kSwmMaxStrips + 1> Strips{};  // 1..StripCount
  uint16_t Durability = 0;
  uint8_t FootprintW = 0;
  uint8_t FootprintH = 0;
  uint8_t Extra4 = 0;
  uint8_t BaseStyle = 0;
  int32_t PicW = 0;
  int32_t PicH = 0;

  // One strip of the element picture, keyed into the frame buffer at
  // (x + source x, y), at most 50 pixels wide. A strip outside 0..30 raises
  // the range error.
  virtual void DrawFrame(int32_t x, int32_t y, int32_t strip);
  // Copies everything but the base and state pictures.
  virtual void Assign(const TSceElement& source);

  // Reads the record of an element number from "Data\Swm.dat"; false when
  // the archive has no such entry, the record is not of kind 2, ends before
  // its fixed fields or holds more than 30 pairs or strips (then the element
  // is left empty).
  bool LoadFromSwm(int32_t number);
  // The same from a record's bytes (the entry, cut at the end of the file).
  bool LoadRecord(std::span<const uint8_t> record, std::string_view number);

  void DrawAt(int32_t x, int32_t y) const;
  void ResolvePicture();
  void ResolveBasePictures();
  int32_t AnchorX() const { return PicW / 2; }
  int32_t AnchorY() const { return PicH - OffsetY; }
  // The name without its "FM", upper case: the number part of the other
  // pictures' names.
  std::string NumberPart() const;
  // The strip, range-checked.
  const TSwmStrip& StripAt(int32_t strip) const;
};

// A picture by name, loaded from the packs when the database does not hold
// it yet; -1 when found nowhere.
int32_t ResolveElementPicture(const std::string& name);

struct rSceCheckInfo {
  int32_t PicIndex = -1;
  std::string PicName;
  uint16_t PairCount = 0;
  std::array<TSwmPair, kSwmMaxPairs + 1> Pairs{};
  uint16_t Durability = 0;
  uint8_t FootprintW = 0;
  uint8_t FootprintH = 0;
  uint8_t Extra4 = 0;
  uint8_t BaseStyle = 0;
  int32_t PicW = 0;
  int32_t PicH = 0;
};

void GetSceCheckInfo(const TSceElement& element, rSceCheckInfo& info);

// The templates: 1..600 by the archive's index order, 0 the empty one.
class TSwmData {
 public:
  TSwmData();
  std::vector<std::unique_ptr<TSceElement>> Templates;  // 0..600
  std::vector<std::string> Numbers;                     // Numbers[0] is "0"

  // Loads every record of the archive SwmPack lists, up to 600.
  void LoadAll();
  // The template index of an element number, 0 when absent.
  int32_t IndexOfNumber(int32_t number) const;
  const TSceElement& Template(int32_t index) const;
};

extern TSwmData* SwmData;
