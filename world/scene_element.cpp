/*
 * Turns the records of "Data\Swm.dat" into element templates and draws their pictures, whole or
 * strip by strip. TSwmData::LoadAll reads the file once and hands the bytes of up to 600 entries
 * to LoadRecord, which parses into a scratch element, copies it over with the virtual Assign and
 * then looks up the pictures by name in PicDB. LoadFromSwm takes the same path for a single
 * element but reads the whole file itself. SwmPack, which gives names, offsets and sizes, and
 * PicDB are shared globals that may be null; lookups then come back empty or -1.
 */
#include "world/scene_element.h"

#include <algorithm>
#include <cctype>

#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/byte_cursor.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/singletons.h"
#include "sound/archive.h"

TSwmData* SwmData = nullptr;
[[maybe_unused]] const bool kTrackedSwmData = platform::TrackSingleton("SwmData", SwmData);

namespace {

constexpr const char* kSwmFile = "Data\\Swm.dat";

// Thrown by the cursor when a read runs past the record; LoadRecord catches it and refuses the
// record.
struct TShortRecord {};
using TRecordCursor = platform::ByteCursor<TShortRecord>;

// The bytes of an entry, cut at the end of the file: a record reads at most
// its own entry, never the next one.
std::span<const uint8_t> EntryBytes(std::span<const uint8_t> file, std::string_view entry) {
  if (!SwmPack || !SwmPack->Contains(entry)) return {};
  const int64_t offset = SwmPack->OffsetOf(entry);
  const int64_t size = SwmPack->SizeOf(entry);
  if (offset < 0 || size <= 0 || offset >= int64_t(file.size())) return {};
  // Offset 100 and size 50 in a file of 120 bytes give end 120, so a span of 20 bytes.
  const int64_t end = std::min<int64_t>(offset + size, int64_t(file.size()));
  // The span points into the caller's buffer, which must outlive it.
  return file.subspan(size_t(offset), size_t(end - offset));
}

bool ReadSwmFile(std::vector<uint8_t>& file) {
  return platform::ReadWholeFile(ExeDir + kSwmFile, file);
}

const char* BasePrefix(uint8_t style) {
  switch (style) {
    case 1:
      return "b_";
    case 2:
      return "c_";
    case 3:
      return "d_";
    default:
      return "a_";
  }
}

}  // namespace

// --- TWk_Time ----------------------------------------------------------------------

TWk_Time::TWk_Time() : StartTime(GetTickCount()) {
  Mark = ElapsedMs();
}

// The unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a tick
// of 0x10 give 32 ms.
uint32_t TWk_Time::ElapsedMs() const {
  return GetTickCount() - StartTime;
}

bool TWk_Time::Passed(uint32_t interval) {
  const uint32_t now = ElapsedMs();
  if (now - Mark < interval) return false;
  // The mark jumps to now rather than by one interval, so a long pause yields one step and not a
  // burst of them.
  Mark = now;
  return true;
}

// --- TSceElement -------------------------------------------------------------------

int32_t ResolveElementPicture(const std::string& name) {
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfName(name);
  if (index == -1) {
    PicDB->LoadFromPacks(name, 0, 0, true);
    index = PicDB->IndexOfName(name);
  }
  return index;
}

const TSwmStrip& TSceElement::StripAt(int32_t strip) const {
  if (strip < 0 || strip > kSwmMaxStrips) throw ERangeError();
  return Strips[size_t(strip)];
}

void TSceElement::DrawFrame(int32_t x, int32_t y, int32_t strip) {
  const TSwmStrip& s = StripAt(strip);
  if (PicIndex == -1 || !PicDB) return;
  // The last strip is cut at the picture's edge: source x 100 in a picture 130 wide draws 30
  // pixels.
  const int32_t right = std::min(s.SourceX + kSwmStripWidth, PicW);
  PicDB->DrawRectToBuffer(PicIndex, x + s.SourceX, y, TRect{s.SourceX, 0, right, PicH},
                          FrameBuffer);
}

void TSceElement::DrawAt(int32_t x, int32_t y) const {
  if (PicIndex == -1 || !PicDB) return;
  PicDB->DrawToBuffer(PicIndex, x, y, FrameBuffer);
}

void TSceElement::Assign(const TSceElement& s) {
  PicIndex = s.PicIndex;
  ProgramFolder = s.ProgramFolder;
  OffsetX = s.OffsetX;
  OffsetY = s.OffsetY;
  OwnerWord1 = s.OwnerWord1;
  OwnerWord2 = s.OwnerWord2;
  OwnerByte = s.OwnerByte;
  Name = s.Name;
  PicName = s.PicName;
  Extra1 = s.Extra1;
  Extra2 = s.Extra2;
  OwnerByte2 = s.OwnerByte2;
  OwnerByte3 = s.OwnerByte3;
  CurrentFrame = s.CurrentFrame;
  FrameCount = s.FrameCount;
  FrameInterval = s.FrameInterval;
  // The timer is copied with its mark, so the copy animates in step with its source.
  Timer.StartTime = s.Timer.StartTime;
  Timer.Mark = s.Timer.Mark;
  Extra3 = s.Extra3;
  OwnerByte4 = s.OwnerByte4;
  PairCount = s.PairCount;
  Pairs = s.Pairs;
  StripCount = s.StripCount;
  Strips = s.Strips;
  Durability = s.Durability;
  FootprintW = s.FootprintW;
  FootprintH = s.FootprintH;
  Extra4 = s.Extra4;
  BaseStyle = s.BaseStyle;
  PicW = s.PicW;
  PicH = s.PicH;
}

std::string TSceElement::NumberPart() const {
  std::string upper = PicName;
  for (char& c : upper)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  if (const size_t at = upper.find("FM"); at != std::string::npos) upper.erase(at, 2);
  return upper;
}

// An index other than -1 implies that PicDB is set. When the lookup fails, PicW and PicH keep
// their earlier values.
void TSceElement::ResolvePicture() {
  PicIndex = ResolveElementPicture(PicName);
  if (PicIndex == -1) return;
  PicW = PicDB->PicWidth(PicIndex);
  PicH = PicDB->PicHeight(PicIndex);
}

// Needs PicIndex, so ResolvePicture goes first. Style 2 with a 3 by 2 footprint looks for "c_3x2".
// A missing "_02" picture falls back to the "_01" one, and a missing "_01" to the element picture.
void TSceElement::ResolveBasePictures() {
  BasePic = ResolveElementPicture(BasePrefix(BaseStyle) + std::to_string(FootprintW) + "x" +
                                  std::to_string(FootprintH));
  StatePics[0] = StatePics[1] = PicIndex;
  const std::string number = NumberPart();
  StatePics[2] = ResolveElementPicture("B" + number + "_01");
  if (StatePics[2] == -1) StatePics[2] = StatePics[1];
  StatePics[3] = ResolveElementPicture("B" + number + "_02");
  if (StatePics[3] == -1) StatePics[3] = StatePics[2];
}

bool TSceElement::LoadRecord(std::span<const uint8_t> record, std::string_view number) {
  Name = std::string(number);
  if (record.empty()) return false;
  // Parsing goes into a scratch element, so a refused record changes nothing here but Name.
  TSceElement r;
  try {
    TRecordCursor c(record);
    if (c.U8() != 2) return false;
    const int32_t picture = c.I32();
    r.OffsetX = c.I32();
    r.OffsetY = c.I32();
    r.FrameCount = c.U8();
    r.FrameInterval = c.U16();
    c.Skip(4);
    r.Extra1 = c.U8();
    r.Extra2 = c.U8();
    // From here on a field past the end of the entry takes its default.
    r.Extra3 = c.AtEnd() ? 0 : c.U8();
    r.PairCount = c.Left() >= 2 ? c.U16() : 0;
    if (r.PairCount > kSwmMaxPairs) return false;
    // A braced list evaluates left to right, which guarantees that A is read before B; the same
    // holds for the strips below.
    for (size_t k = 1; k <= r.PairCount; ++k)
      r.Pairs[k] = TSwmPair{c.I16(), c.I16()};
    r.StripCount = c.AtEnd() ? 0 : c.U8();
    if (r.StripCount > kSwmMaxStrips) return false;
    for (size_t k = 1; k <= r.StripCount; ++k)
      r.Strips[k] = TSwmStrip{c.I16(), c.I16()};
    // A record that ends after its strips gets durability 5, footprint 1x1, Extra4 1 and style 0.
    // A single byte left here is not the end: U16 runs short and the record is refused.
    r.Durability = c.AtEnd() ? 5 : c.U16();
    r.FootprintW = c.AtEnd() ? 1 : c.U8();
    r.FootprintH = c.AtEnd() ? 1 : c.U8();
    r.Extra4 = c.AtEnd() ? 1 : c.U8();
    r.BaseStyle = c.AtEnd() ? 0 : c.U8();
    r.PicName = "FM" + std::to_string(picture);
  } catch (const TShortRecord&) {
    // A fixed field, a pair or a strip cut off: the record is refused.
    return false;
  }
  r.Name = Name;
  r.ProgramFolder = ExeDir;
  r.CurrentFrame = 1;
  // The virtual call lets a derived element run its own Assign. Pictures are resolved afterwards
  // because they depend on the copied name, style and footprint.
  Assign(r);
  ResolvePicture();
  ResolveBasePictures();
  return true;
}

bool TSceElement::LoadFromSwm(int32_t number) {
  const std::string text = std::to_string(number);
  // Name holds the entry name until LoadRecord replaces it with the bare number; the early returns
  // leave the ".swm" in place.
  Name = text + ".swm";
  if (!SwmPack || !SwmPack->Contains(Name)) return false;
  std::vector<uint8_t> file;
  if (!ReadSwmFile(file)) return false;
  return LoadRecord(EntryBytes(file, text + ".swm"), text);
}

void GetSceCheckInfo(const TSceElement& e, rSceCheckInfo& info) {
  info = rSceCheckInfo{};
  info.PicIndex = e.PicIndex;
  info.PicName = e.PicName;
  info.PairCount = std::min<uint16_t>(e.PairCount, kSwmMaxPairs);
  for (size_t k = 1; k <= info.PairCount; ++k)
    info.Pairs[k] = e.Pairs[k];
  info.Durability = e.Durability;
  info.FootprintW = e.FootprintW;
  info.FootprintH = e.FootprintH;
  info.Extra4 = e.Extra4;
  info.BaseStyle = e.BaseStyle;
  info.PicW = e.PicW;
  info.PicH = e.PicH;
  // The sizes are taken afresh from the database when the name resolves; otherwise the element's
  // stored sizes stand.
  const int32_t index = ResolveElementPicture(e.PicName);
  if (index != -1) {
    info.PicW = PicDB->PicWidth(index);
    info.PicH = PicDB->PicHeight(index);
  }
}

// --- TSwmData ----------------------------------------------------------------------

TSwmData::TSwmData() {
  Templates.reserve(kSwmTemplates + 1);
  for (int32_t k = 0; k <= kSwmTemplates; ++k)
    Templates.push_back(std::make_unique<TSceElement>());
}

void TSwmData::LoadAll() {
  // Numbers and Templates share one index, so slot 0 is filled with "0" to pair with the empty
  // template.
  Numbers.assign(1, "0");
  for (auto& t : Templates)
    t = std::make_unique<TSceElement>();
  if (!SwmPack) return;
  std::vector<uint8_t> file;
  const bool read = ReadSwmFile(file);
  const std::vector<std::string>& names = SwmPack->Names();
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t k = i + 1;
    if (k > size_t(kSwmTemplates)) break;
    // "123.swm" gives "123"; a name without a dot is kept whole.
    const std::string number = names[i].substr(0, names[i].find('.'));
    Numbers.push_back(number);
    // A record that fails leaves its template empty; its number stays.
    if (read) Templates[k]->LoadRecord(EntryBytes(file, names[i]), number);
  }
}

// The search starts at 1, and with duplicate numbers the lowest index wins. The result 0 is still
// valid for Template, which then returns the empty element.
int32_t TSwmData::IndexOfNumber(int32_t number) const {
  const std::string text = std::to_string(number);
  for (size_t k = 1; k < Numbers.size(); ++k)
    if (Numbers[k] == text) return int32_t(k);
  return 0;
}

// The reference lasts only until the next LoadAll, which replaces the template objects.
const TSceElement& TSwmData::Template(int32_t index) const {
  if (index < 0 || size_t(index) >= Templates.size()) throw ERangeError();
  return *Templates[size_t(index)];
}
