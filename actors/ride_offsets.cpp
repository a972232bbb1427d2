// Rider placement on ride pets: the pet index, the lookups of the built-in
// offsets and of the adjust file, and the adjust file's reader.
#include "actors/ride_offsets.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/ride_offset_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "platform/files.h"
#include "platform/singletons.h"

// Owned through this pointer: CreateRidePet makes the object and FreeRidePet deletes it. It is
// null outside that time.
Pv_TRidePet* RidePet = nullptr;
[[maybe_unused]] const bool kTrackedRidePet = platform::TrackSingleton("RidePet", RidePet);

namespace ride_adjust {

constexpr uint8_t kSaddleAction = 18;
// Moves frame set 18 to 46, the first one DirectionIndex expects for a seated rider.
constexpr uint8_t kSeatedSetShift = 28;
// More than any adjust file holds; a larger one is not a text file of ours.
constexpr uint64_t kAdjustFileLimit = uint64_t(4) << 20;

bool IsPetKind(uint8_t kind) {
  return (kind >= 1 && kind <= 5) || kind == 7 || kind == 11 || kind == 12;
}

// Ends the reading; what was read so far stays.
struct StopReading {};

// A decimal integer with an optional sign (blanks after it allowed);
// anything else ends the reading.
int64_t Number(std::string_view token) {
  // Tokens leaves trailing blanks in place, so they are removed here. The plus sign goes too,
  // because from_chars does not accept one.
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t'))
    token.remove_suffix(1);
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  int64_t value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value);
  // Besides an empty token, this catches a number too large for 64 bits through ec, and trailing
  // text such as "12x" through ptr.
  if (token.empty() || ec != std::errc() || ptr != end) throw StopReading{};
  return value;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// The line without its "//" comment, trimmed of blanks and control
// characters at both ends.
std::string_view Content(std::string_view line) {
  // The comment is cut before the line is split, so "//" ends the line even between quotes.
  if (const size_t cut = line.find("//"); cut != std::string_view::npos) line = line.substr(0, cut);
  while (!line.empty() && uint8_t(line.front()) <= ' ')
    line.remove_prefix(1);
  while (!line.empty() && uint8_t(line.back()) <= ' ')
    line.remove_suffix(1);
  return line;
}

// Tokens cut at commas and equals signs; blanks before a token skipped,
// empty tokens dropped; a quote opens a stretch its twin closes, in which
// nothing cuts (the quotes stay in the token).
std::vector<std::string_view> Tokens(std::string_view line) {
  // The views point into the caller's text and live no longer than it does. "a=1, 2,,3" yields a,
  // 1, 2 and 3. Blanks behind a token stay in it, and a quote left open runs to the end of the
  // line.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ')
      ++i;
    const size_t start = i;
    char quote = 0;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == ',' || c == '=') {
        break;
      }
    }
    if (i > start) out.push_back(line.substr(start, i - start));
    ++i;  // the separator
  }
  return out;
}

}  // namespace ride_adjust

using namespace ride_adjust;

// Entry 0 of pets_ is never filled, so index 0 can mean no pet. The lookups have 65536 places, one
// for each 16-bit id or picture. Only the adjust file is read here; the pet index stays empty
// until BuildPetIndex is called.
Pv_TRidePet::Pv_TRidePet()
    : pets_(size_t(kMaxPetEntries) + 1), petLookup_(65536, 0), adjustLookup_(65536, 0) {
  LoadAdjustFile();
}

void Pv_TRidePet::BuildPetIndex(const TFNpc& npcs) {
  namespace NF = tables::npc_field;
  // Everything is cleared first, so the index can be rebuilt from another table without old ids
  // remaining.
  std::fill(petLookup_.begin(), petLookup_.end(), uint16_t(0));
  std::fill(pets_.begin(), pets_.end(), TPetEntry{});
  petCount_ = 0;
  const int32_t records = std::min<int32_t>(npcs.RecordCount(), kMaxNpcRecords);
  for (int32_t n = 1; n <= records && petCount_ < kMaxPetEntries; ++n) {
    const tables::RecordView record = npcs.Record(uint32_t(n));
    if (!record.Data || !IsPetKind(record.U8(NF::Kind))) continue;
    const uint16_t id = record.U16(NF::Id);
    // Raised before use, which makes the first pet entry 1. If two records share an id, the lookup
    // keeps the later one.
    ++petCount_;
    pets_[size_t(petCount_)] = {id, record.U16(NF::Figure)};
    petLookup_[id] = uint16_t(petCount_);
  }
}

int32_t Pv_TRidePet::IndexOf(int64_t npcId) const {
  // The range is checked on the 64-bit value, before anything is narrowed. Id 0 is refused here
  // and so never finds a pet.
  if (npcId < 1 || npcId > 65535) return 0;
  return petLookup_[size_t(npcId)];
}

uint16_t Pv_TRidePet::PictureOf(int64_t npcId) const {
  const int32_t entry = IndexOf(npcId);
  return entry == 0 ? 0 : pets_[size_t(entry)].Picture;
}

void Pv_TRidePet::LoadAdjustFile() {
  std::vector<uint8_t> bytes;
  // A failed read is handled as an empty file: LoadAdjustText then drops the former entries too.
  if (!platform::ReadWholeFile(kAdjustFile, bytes, kAdjustFileLimit)) bytes.clear();
  LoadAdjustText(bytes);
}

void Pv_TRidePet::LoadAdjustText(std::span<const uint8_t> bytes) {
  adjust_.clear();
  std::fill(adjustLookup_.begin(), adjustLookup_.end(), uint16_t(0));
  // The declared entries are 0..declared; only those up to the current
  // one are held, the rest are all zero and never match a picture.
  int64_t declared = -1;
  // The reader's state: j is the entry being filled, raised by each accepted NpcPic line, and s is
  // the body type chosen by the last Sex line, 0 for none. "NpcCount=2", "NpcPic=1500", "Sex=1"
  // and a StandPosX line fill row 0 of entry 1.
  int64_t j = 0;
  int32_t s = 0;
  const auto entry = [&]() -> TAdjustEntry& {
    // Before an NpcCount line declared is -1, so any line needing an entry ends the reading. The
    // same happens once there are more pictures than declared.
    if (j > declared) throw StopReading{};
    // Growing may move the entries, so a reference from an earlier call must not be used after the
    // next one.
    if (adjust_.size() <= size_t(j)) adjust_.resize(size_t(j) + 1);
    return adjust_[size_t(j)];
  };
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  try {
    size_t pos = 0;
    while (pos < text.size()) {
      // Either character ends a line; the pair "\r\n" only adds an empty line, which is skipped.
      size_t end = text.find_first_of("\r\n", pos);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = Content(text.substr(pos, end - pos));
      pos = end + 1;
      if (line.empty()) continue;
      const std::vector<std::string_view> t = Tokens(line);
      if (t.size() < 2) continue;
      const std::string key = Lower(t[0]);
      if (key == "npccount") {
        s = 0;
        const int64_t n = Number(t[1]);
        // Leaves the loop rather than the function, so the entries held so far are still indexed
        // below.
        if (n < 1 || n > kMaxAdjustEntries) break;
        declared = n;
        // A repeated NpcCount blanks the entries but keeps j, so the next picture continues the
        // numbering. The size covers 0 to j, or to n if that is smaller.
        adjust_.assign(size_t(std::min(j, n)) + 1, TAdjustEntry{});
      } else if (key == "npcpic") {
        s = 0;
        const int64_t p = Number(t[1]);
        if (p <= 0) continue;
        ++j;
        TAdjustEntry& e = entry();
        e.Picture = uint16_t(p);  // the picture field is 16-bit
        e.Pose = kSaddleAction;
      } else if (key == "pose") {
        s = 0;
        TAdjustEntry& e = entry();
        const std::string word = Lower(t[1]);
        // The pose is an action number: 8 for "stand", 46 for "sit" and 18 for any other word.
        // DirectionIndex later subtracts it.
        e.Pose = word == "stand" ? 8 : word == "sit" ? 46 : kSaddleAction;
      } else if (key == "fixedposonfirst") {
        s = 0;
        entry().FixedOnFirst = Lower(t[1]) == "true" ? 1 : 0;
      } else if (key == "sex") {
        // Reset before the number is judged: a value outside 1 to 4 leaves no body type chosen.
        // The other recognised keys apart from the offset lines reset it too, so Sex has to come
        // after them and before its offsets.
        s = 0;
        // Called for its check and for making the entry exist; the result is not needed.
        entry();
        const int64_t n = Number(t[1]);
        if (n >= 1 && n <= 4) s = int32_t(n);
      } else if (key == "standposx" || key == "standposy" || key == "moveposx" ||
                 key == "moveposy") {
        TAdjustEntry& e = entry();
        if (s == 0) continue;  // no body type chosen: the line changes nothing
        // The key and eight directions make nine tokens; further ones are ignored.
        if (t.size() < 9) throw StopReading{};
        // Gathered apart from the entry, so a bad number in the middle leaves the old row whole.
        std::array<int32_t, 8> values{};
        for (size_t k = 0; k < 8; ++k) {
          const int64_t v = Number(t[k + 1]);
          if (v < INT32_MIN || v > INT32_MAX) throw StopReading{};
          values[k] = int32_t(v);
        }
        auto& rows = key == "standposx"   ? e.StandX
                     : key == "standposy" ? e.StandY
                     : key == "moveposx"  ? e.MoveX
                                          : e.MoveY;
        rows[size_t(s - 1)] = values;
      }
    }
  } catch (const StopReading&) {
  }
  // Runs from the last entry down to 1, so the first of several entries with the same picture
  // wins. Entry 0, which takes lines standing before any NpcPic, is never indexed.
  for (size_t n = adjust_.size(); n-- > 1;)
    if (adjust_[n].Picture != 0) adjustLookup_[adjust_[n].Picture] = uint16_t(n);
}

// Nothing may escape a noexcept function, so a failure such as running out of memory ends here.
// Both containers are emptied together, because a lookup left filled would point past the end of
// adjust_.
void Pv_TRidePet::RevReload(std::string_view) noexcept {
  try {
    LoadAdjustFile();
  } catch (...) {
    adjust_.clear();
    std::fill(adjustLookup_.begin(), adjustLookup_.end(), uint16_t(0));
  }
}

// The pointer leads into adjust_ and is valid only until the next load.
const Pv_TRidePet::TAdjustEntry* Pv_TRidePet::FileEntry(int32_t picture) const {
  if (picture <= 0 || picture > 65535) return nullptr;
  const uint16_t n = adjustLookup_[size_t(picture)];
  return n == 0 ? nullptr : &adjust_[n];
}

bool Pv_TRidePet::InFile(int32_t picture) const {
  return FileEntry(picture) != nullptr;
}

uint8_t Pv_TRidePet::FilePose(int32_t picture) const {
  const TAdjustEntry* e = FileEntry(picture);
  return e ? e->Pose : 0;
}

uint8_t Pv_TRidePet::FileFixedOnFirst(int32_t picture) const {
  const TAdjustEntry* e = FileEntry(picture);
  return e ? e->FixedOnFirst : 0;
}

namespace ride_adjust {

using TRows = std::array<std::array<int32_t, 8>, 4>;
Pv_TRidePet::TPoint FromRows(const TRows& xs, const TRows& ys, int32_t body, int32_t d) {
  // Body types and directions count from 1 here while the rows start at 0, so 0 must be refused.
  if (body < 1 || body > 4 || d < 1 || d > 8) return {};
  return {xs[size_t(body - 1)][size_t(d - 1)], ys[size_t(body - 1)][size_t(d - 1)]};
}

Pv_TRidePet::TPoint FromBlock(const ride_table::TRideBlock& b, int32_t body, int32_t d) {
  // Unlike the file's rows, a block has places for body type 0 and direction 0, both holding
  // zeros.
  if (body < 0 || body > 4 || d < 0 || d > 8) return {};
  return {b.X[size_t(body)][size_t(d)], b.Y[size_t(body)][size_t(d)]};
}

}  // namespace ride_adjust

Pv_TRidePet::TPoint Pv_TRidePet::FileStandOffset(int32_t picture, int32_t bodyType,
                                                 int32_t direction) const {
  const TAdjustEntry* e = FileEntry(picture);
  return e ? FromRows(e->StandX, e->StandY, bodyType, direction) : TPoint{};
}

Pv_TRidePet::TPoint Pv_TRidePet::FileMoveOffset(int32_t picture, int32_t bodyType,
                                                int32_t direction) const {
  const TAdjustEntry* e = FileEntry(picture);
  return e ? FromRows(e->MoveX, e->MoveY, bodyType, direction) : TPoint{};
}

// Turns a frame set into direction 1 to 8 by undoing the pose that SetRiderPose gave, so both must
// test seat list, file and default in the same order. Frame set 18 gives 1 by default, 46 gives 1
// when seated, and 8 gives 1 for a file pose of 8. Other frame sets can give values outside 1 to
// 8, which callers must handle.
int32_t Pv_TRidePet::DirectionIndex(int32_t frameSet, int32_t picture, bool move) const {
  if (ride_table::InSeatListA(picture, move)) return frameSet - 45;
  if (const TAdjustEntry* e = FileEntry(picture)) return frameSet - (int32_t(e->Pose) - 1);
  return frameSet - 17;
}

Pv_TRidePet::TPoint Pv_TRidePet::StandOffset(int32_t bodyType, int32_t frameSet,
                                             int32_t picture) const {
  // The file's pose counts here even if a built-in block supplies the offset. Picture 1000 without
  // a file entry, in frame set 21, gives direction 4 and from its block {4, 10} for body types 1
  // to 4.
  const int32_t d = DirectionIndex(frameSet, picture, false);
  if (d < 0) return {};
  if (const ride_table::TRideBlock* b = ride_table::StandBlock(picture))
    return FromBlock(*b, bodyType, d);
  // The file is asked only when there is no built-in block, and the fixed shifts below apply only
  // when there is neither.
  if (InFile(picture)) return FileStandOffset(picture, bodyType, d);
  if (frameSet == 20 || frameSet == 21) return {5, 0};
  if (frameSet == 23 || frameSet == 24) return {-5, 0};
  return {};
}

Pv_TRidePet::TPoint Pv_TRidePet::MoveOffset(int32_t bodyType, int32_t frameSet,
                                            int32_t picture) const {
  const int32_t d = DirectionIndex(frameSet, picture, true);
  if (d < 0) return {};
  if (const ride_table::TRideBlock* b = ride_table::MoveBlock(picture)) {
    // For 2071 in direction 4 the block holds x -8, which is returned as {0, -8}.
    const TPoint p = FromBlock(*b, bodyType, d);
    // 2071 lifts the rider only: the first half of its block is the y.
    return picture == 2071 ? TPoint{0, p.X} : p;
  }
  if (InFile(picture)) return FileMoveOffset(picture, bodyType, d);
  return {};
}

bool Pv_TRidePet::FixedOnFirstFrame(int32_t picture) const {
  // Either source is enough; the file cannot take a picture out of the built-in list.
  return ride_table::InFixedListB(picture) || FileFixedOnFirst(picture) == 1;
}

void Pv_TRidePet::SetRiderPose(uint32_t riderId, int32_t picture) const {
  THuman* rider = PlayerById(riderId);
  if (!rider) return;
  if (ride_table::InSeatListA(picture, false)) {
    rider->SetAction(kSaddleAction);
    // Added to the frame set left by SetAction, so it has to come after that call.
    rider->FrameSet = uint8_t(rider->FrameSet + kSeatedSetShift);
  } else if (const TAdjustEntry* e = FileEntry(picture)) {
    rider->SetAction(e->Pose);
  } else {
    rider->SetAction(kSaddleAction);
  }
}

bool Pv_TRidePet::HasStandBlock(int32_t picture) {
  return ride_table::StandBlock(picture) != nullptr;
}

bool Pv_TRidePet::HasMoveBlock(int32_t picture) {
  return ride_table::MoveBlock(picture) != nullptr;
}

void CreateRidePet() {
  // A second call keeps the existing object and does not rebuild its pet index.
  if (RidePet) return;
  RidePet = new Pv_TRidePet();
  // The table must be loaded before this call, or the index stays empty until BuildPetIndex is run
  // separately.
  if (NpcTable) RidePet->BuildPetIndex(*NpcTable);
}

void FreeRidePet() {
  delete RidePet;
  // Cleared so that CreateRidePet can make a new object and a repeated free deletes nothing.
  RidePet = nullptr;
}
