/*
 * Loads the quest list's layout and answers which quests are done, open or locked. The constructor
 * reads three tab-separated tables and one binary file of connector lines, then builds the story
 * chain from the mark table, which must therefore be loaded first. The tables hold layout and
 * conditions but no progress. Every state answer comes down to QuestIsDone, which tests a flag bit
 * of the local player, and table rows add their prerequisites and level on top.
 */
#include "features/events/mission_list.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/attribute_codes.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

THv_MissionList* Hv_MissionList = nullptr;

namespace {

namespace mf = tables::mark_field;
constexpr uint16_t kHiddenOffset = 517;
constexpr uint16_t kStoryGroupOffset = 518;
constexpr uint32_t kLineRecordSize = 15;
// The story quest whose successor also waits for a second completion bit.
constexpr uint16_t kSplitStoryQuest = 21'281;
constexpr uint16_t kSplitStoryPartner = 21'283;

// Fields are taken left to right, each the text before the next TAB; a field
// without a TAB behind it does not parse.
class FieldCursor {
 public:
  // The cursor and the fields it hands out are views into the line, so the line's text must
  // outlive them.
  explicit FieldCursor(std::string_view line) : rest_(line) {}
  std::optional<std::string_view> Next() {
    const size_t tab = rest_.find('\t');
    // Two TABs in a row give an empty field, not a failure; only a missing TAB ends the parse.
    if (tab == std::string_view::npos) return std::nullopt;
    std::string_view field = rest_.substr(0, tab);
    rest_.remove_prefix(tab + 1);
    return field;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Digits only: an empty text, a sign or a space fails.
std::optional<uint32_t> Number(std::string_view text, uint32_t max) {
  if (text.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint32_t(c - '0');
    // Testing after each digit also prevents wrap-around: with a maximum of 65535, "70000" is
    // refused at its fifth digit, and no value grows past 655359 before it is refused.
    if (value > max) return std::nullopt;
  }
  return value;
}

// Only the first five characters count, so "21281 Old road" gives 21281. A shorter id must fill
// its field alone: "123 x" fails on the space.
std::optional<uint16_t> Id5(std::string_view field) {
  auto v = Number(field.substr(0, 5), 65'535);
  if (!v) return std::nullopt;
  return uint16_t(*v);
}

// A number with an optional comment after its first space.
std::optional<uint8_t> LeadingByte(std::string_view field) {
  // "12 boss" gives 12. A field that starts with a space leaves nothing to read and fails.
  auto v = Number(field.substr(0, field.find(' ')), 255);
  if (!v) return std::nullopt;
  return uint8_t(*v);
}

// '0' first means none; otherwise a five-digit header id.
std::optional<uint16_t> OptionalId(std::string_view field) {
  // Only the first character is looked at, so "01234" also means none. An empty field is not none:
  // it falls through to Id5 and fails the row.
  if (!field.empty() && field.front() == '0') return uint16_t(0);
  return Id5(field);
}

// The fields must be taken in exactly this order, because the cursor cannot go back. One bad field
// rejects the whole row, so no half-filled row is returned.
std::optional<TMissionRow> ParseRow(std::string_view line, bool readsGroupIcon) {
  FieldCursor fields(line);
  TMissionRow row;
  auto f = fields.Next();
  auto id = f ? Id5(*f) : std::nullopt;
  if (!id) return std::nullopt;
  row.QuestId = *id;
  f = fields.Next();
  auto page = f ? LeadingByte(*f) : std::nullopt;
  if (!page) return std::nullopt;
  row.Page = *page;
  f = fields.Next();
  // Just the first character is read as the column, while the grid row below must be digits
  // throughout.
  auto column = f ? Number(f->substr(0, 1), 9) : std::nullopt;
  if (!column) return std::nullopt;
  row.Column = uint8_t(*column);
  f = fields.Next();
  auto gridRow = f ? Number(*f, 255) : std::nullopt;
  if (!gridRow) return std::nullopt;
  row.Row = uint8_t(*gridRow);
  for (uint16_t& need : row.Prerequisites) {
    f = fields.Next();
    auto v = f ? OptionalId(*f) : std::nullopt;
    if (!v) return std::nullopt;
    need = *v;
  }
  f = fields.Next();
  auto route = f ? OptionalId(*f) : std::nullopt;
  if (!route) return std::nullopt;
  row.RouteId = *route;
  f = fields.Next();
  auto level = f ? LeadingByte(*f) : std::nullopt;
  if (!level) return std::nullopt;
  row.Level = *level;
  // This field is whatever follows the tenth TAB and needs no TAB of its own. Only a leading '0'
  // turns the icon off; an empty rest turns it on.
  if (readsGroupIcon) row.GroupIcon = fields.Rest().empty() || fields.Rest().front() != '0';
  return row;
}

TMissionTable LoadTable(std::string_view gameName, uint16_t capacity, bool readsGroupIcon) {
  std::vector<uint8_t> bytes;
  // A missing or unreadable file gives an empty table with Count 0, so loops over its rows do
  // nothing.
  if (!platform::FileExists(gameName) || !platform::ReadWholeFile(gameName, bytes)) return {};
  return ParseMissionList(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), capacity,
      readsGroupIcon);
}

}  // namespace

const TMissionRow& TMissionTable::Row(uint16_t n) const {
  // The fallback row is static so that the returned reference stays valid. A reference into Rows
  // lasts only until that table is loaded again.
  static const TMissionRow kEmpty;
  return n >= 1 && n < Rows.size() ? Rows[n] : kEmpty;
}

TMissionTable ParseMissionList(std::string_view text, uint16_t capacity, bool readsGroupIcon) {
  TMissionTable table;
  const auto lines = platform::TextLines(text);
  // The first line is never parsed as data. A file of four lines gives Count 3 and four Rows, with
  // row 0 as a filler.
  if (lines.size() <= 1) return table;
  table.Count = uint16_t(std::min<size_t>(lines.size() - 1, capacity));
  table.Rows.resize(size_t(table.Count) + 1);
  for (uint16_t i = 1; i <= table.Count; ++i) {
    auto row = ParseRow(lines[i], readsGroupIcon);
    if (!row) break;  // this row and the later ones stay empty
    table.Rows[i] = *row;
  }
  return table;
}

// Each record holds a 4-byte piece, a count byte, 4-byte X and Y, then page and tab bytes, all
// little-endian. With 47 bytes there are three records and the last two bytes are ignored.
std::vector<TMissionLine> ParseMissionLines(std::span<const uint8_t> bytes) {
  std::vector<TMissionLine> lines;
  const size_t count =
      std::min<size_t>(bytes.size() / kLineRecordSize, THv_MissionList::kLineCapacity);
  lines.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = bytes.data() + i * kLineRecordSize;
    TMissionLine line;
    line.Piece = int32_t(platform::LoadLE32(p));
    // An empty record keeps its default values but is still added, so later records keep their
    // numbers.
    if (line.Piece != 0) {
      line.Count = p[4];
      line.X = int32_t(platform::LoadLE32(p + 5));
      line.Y = int32_t(platform::LoadLE32(p + 9));
      line.Page = p[13];
      line.Tab = p[14];
    }
    lines.push_back(line);
  }
  return lines;
}

THv_MissionList::THv_MissionList() {
  ClassTag = "THv_MissionList";
  BuildControls();
  Visible = false;
  // One file failing leaves the others loaded.
  LoadMissionList();
  LoadMissionList2();
  LoadMissionList3();
  LoadMissionLines();
  BuildStoryChain();
}

THv_MissionList::~THv_MissionList() {
  if (Hv_MissionList == this) Hv_MissionList = nullptr;
}

void THv_MissionList::LoadMissionList() {
  MissionList = LoadTable("Data\\MissionList.dat", kTable1Capacity, true);
}

void THv_MissionList::LoadMissionList2() {
  MissionList2 = LoadTable("Data\\MissionList2.dat", kTable2Capacity, false);
}

void THv_MissionList::LoadMissionList3() {
  MissionList3 = LoadTable("Data\\MissionList3.dat", kTable3Capacity, false);
}

void THv_MissionList::LoadMissionLines() {
  // The list is reset to its unused entry 0 before reading, so a failed read leaves no lines and a
  // good one numbers them from 1.
  MissionLines.assign(1, TMissionLine{});
  LineCount = 0;
  std::vector<uint8_t> bytes;
  if (!platform::FileExists("data\\MissionLine.dat") ||
      !platform::ReadWholeFile("data\\MissionLine.dat", bytes))
    return;
  const auto lines = ParseMissionLines(bytes);
  MissionLines.insert(MissionLines.end(), lines.begin(), lines.end());
  LineCount = uint16_t(lines.size());
}

void THv_MissionList::BuildStoryChain() {
  StoryIndex.fill(0);
  StoryCount = 0;
  if (!MarkTable) return;
  // Records come in pairs, the header at an odd index and its completion record right after it,
  // hence the step of 2.
  for (uint32_t i = 1; i <= MarkTable->RecordCount(); i += 2) {
    const tables::RecordView r = MarkTable->Record(i);
    const uint8_t group = r.U8(kStoryGroupOffset);
    if (r.U8(kHiddenOffset) != 0 || group == 0 || group > kStoryCapacity) continue;
    // The group number is the quest's position in the chain, whatever the record order. If two
    // headers share a group, the later one is kept.
    StoryIndex[group] = uint16_t(i);
    // Repeated groups still count; the chain never reaches past its table.
    if (StoryCount < kStoryCapacity) ++StoryCount;
  }
}

bool THv_MissionList::QuestIsDone(uint32_t headerIndex) const {
  // The header's index plus 1 is the completion record: header 5 reads record 6, whose number
  // field names the player's flag bit.
  if (!MarkTable || !LocalPlayer || headerIndex + 1 > MarkTable->RecordCount()) return false;
  return LocalPlayer->TestFlagBit(MarkTable->Record(headerIndex + 1).U16(mf::Number)) != 0;
}

TQuestState THv_MissionList::StoryState(uint16_t position) const {
  if (position < 1 || position > StoryCount) return TQuestState::Locked;
  // Done is tested first, so a finished quest stays Done whatever the state of the one before it.
  if (QuestIsDone(StoryIndex[position])) return TQuestState::Done;
  if (position == 1) return TQuestState::Available;
  const uint16_t before = StoryIndex[position - 1];
  if (MarkTable && MarkTable->Record(uint32_t(before) + 1).U16(mf::Id) == kSplitStoryQuest) {
    const auto bit = [](uint16_t id) {
      return LocalPlayer->TestFlagBit(MarkTable->RecordOf(id).U16(mf::Number)) != 0;
    };
    // LocalPlayer is tested before either call because the lambda dereferences it unchecked; the
    // enclosing condition has already established MarkTable.
    return LocalPlayer && bit(kSplitStoryPartner) && bit(kSplitStoryQuest) ? TQuestState::Available
                                                                           : TQuestState::Locked;
  }
  return QuestIsDone(before) ? TQuestState::Available : TQuestState::Locked;
}

// With an empty chain the loop never runs and the answer is true.
bool THv_MissionList::AllGroupQuestsDone() const {
  for (uint16_t p = 1; p <= StoryCount; ++p)
    if (!QuestIsDone(StoryIndex[p])) return false;
  return true;
}

uint16_t THv_MissionList::NextStoryQuest() const {
  // The search starts at 2 because each quest is judged by the one before it. With positions 1 to
  // 3 done and 4 not, it answers the completion id of position 4.
  for (uint16_t p = 2; p <= StoryCount; ++p) {
    if (QuestIsDone(StoryIndex[p])) continue;
    if (QuestIsDone(StoryIndex[p - 1]) && MarkTable)
      return MarkTable->Record(uint32_t(StoryIndex[p]) + 1).U16(mf::Id);
  }
  return 0;
}

bool THv_MissionList::PrerequisitesOrLevelLock(const TMissionRow& row) const {
  // A prerequisite of 0 is an unused slot and locks nothing.
  for (uint16_t need : row.Prerequisites)
    if (need != 0 && !QuestIsDone(MarkTable ? MarkTable->IndexOf(need) : 0)) return true;
  // Level 0 means no limit, and reaching the level exactly is enough: a row of level 30 is locked
  // at 29 and open at 30. Without a local player the level is not tested.
  return row.Level != 0 && LocalPlayer &&
         LocalPlayer->GetAttribute(attr::kEffectiveLevel) < row.Level;
}

TQuestState THv_MissionList::RowState(const TMissionRow& row) const {
  if (QuestIsDone(MarkTable ? MarkTable->IndexOf(row.QuestId) : 0)) return TQuestState::Done;
  return PrerequisitesOrLevelLock(row) ? TQuestState::Locked : TQuestState::Available;
}

bool THv_MissionList::IsQuestLocked(uint16_t questId) const {
  // Empty rows carry quest id 0, so 0 is answered before the search could match one of them.
  if (questId == 0) return false;
  // The mini-mission table is not searched. A quest listed in several rows is locked as soon as
  // one of them is, and an id found in neither table counts as unlocked.
  for (const TMissionTable* table : {&MissionList2, &MissionList})
    for (uint16_t i = 1; i <= table->Count; ++i)
      if (table->Row(i).QuestId == questId && PrerequisitesOrLevelLock(table->Row(i))) return true;
  return false;
}

void RegisterWindowClasses_missionList(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("THv_MissionList",
                      WindowClass<THv_MissionList>("features/events", {&Hv_MissionList}));
}
