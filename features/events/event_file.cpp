/*
 * Turns the bytes of one scene's event file into a TGY_Scene. ReadEventFile checks the version and
 * then walks kSections; each step goes through ReadEventSections to the ReadSection template,
 * which reads a count and then slot-numbered records, handing each to a ReadRecord overload or to
 * ReadEve. One forward-moving Cursor is shared by all readers, so a field left out or read out of
 * order shifts everything after it. ReadState travels along to tell the messages where a
 * FormatError stopped the reading.
 */
#include "features/events/event_file.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/byte_cursor.h"
#include "platform/message_box.h"

namespace {

// "發生錯誤!! TMainForm.ReadClsFmt()" and "讀檔失敗!!!" in Big5.
constexpr std::string_view kFormatErrorLead =
    "\xB5\x6F\xA5\xCD\xBF\xF9\xBB\x7E!! TMainForm.ReadClsFmt()";
constexpr std::string_view kReadFailedLead = "\xC5\xAA\xC0\xC9\xA5\xA2\xB1\xD1!!!";

// A read past the data or a value outside its range: the section fails.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A short read fails the section like the game's stream does.
struct EventShortRead : FormatError {
  EventShortRead() : FormatError("Stream read error") {}
};
using Cursor = platform::ByteCursor<EventShortRead>;

// Where the reader got to, for the messages.
struct ReadState {
  std::string Label;
  uint32_t Record = 0;  // a byte in the file's reader: more than 255 records fail
  // The inner item being read: a path point or node of an NPC, or a condition of an event, whose
  // result number goes to Result. ReadSection sets both back to 0 for each record.
  uint32_t Sub = 0;
  uint32_t Result = 0;
};

// Call it between reading a count or slot and using it as an index; the arrays have one entry more
// than the limit, so the limit itself still fits.
void Check(bool inRange) {
  if (!inRange) throw FormatError("Range check error");
}

// Lists are packed and fill from index 1. With an EventCount of 3, three bytes go to Events[1..3]
// and the very next byte is already ExtraCount.
void ReadHead(Cursor& in, TEveVender& r) {
  r.Label = in.Text(20);
  r.Flags = in.U8();
  r.X = in.I32();
  r.Y = in.I32();
  r.EventCount = in.U8();
  Check(r.EventCount <= 10);
  for (uint8_t i = 1; i <= r.EventCount; ++i)
    r.Events[i] = in.U8();
  r.ExtraCount = in.U8();
  Check(r.ExtraCount <= 10);
  for (uint8_t i = 1; i <= r.ExtraCount; ++i)
    r.Extras[i] = in.U8();
  r.SignNumber = in.U8();
}

void ReadRecord(Cursor& in, TGy_Npc& r, ReadState& st) {
  ReadHead(in, r);
  r.NpcId = in.U32();
  r.Facing = in.U8();
  r.ByteA = in.U8();
  r.WordB = in.U16();
  r.MoveMode = in.U8();
  r.TalkFacing = in.U8();
  r.PointCount = in.U8();
  Check(r.PointCount <= 50);
  for (uint8_t i = 1; i <= r.PointCount; ++i) {
    st.Sub = i;
    r.Points[i].X = in.I32();
    r.Points[i].Y = in.I32();
    r.Points[i].Value = in.U32();
  }
  r.Speed = in.U8();
  r.ByteC = in.U8();
  r.AreaWidth = in.U32();
  r.AreaHeight = in.U32();
  r.WordD = in.U16();
  r.BuyFlags = in.U8();
  st.Label = "Read Npc:: ParaNode";
  r.NodeCount = in.U8();
  // NodeCount has no limit of 10 because a node is stored by the slot in its first byte, and a
  // later node with the same slot replaces the earlier one. The counter is wider than the count on
  // purpose: at 255 a uint8_t would wrap to 0 and the loop would not end.
  for (uint32_t i = 1; i <= r.NodeCount; ++i) {
    st.Sub = i;
    TParamNode node;
    in.CopyTo(node.data(), node.size());
    Check(node[0] <= 10);
    r.Nodes[node[0]] = node;
  }
  r.WordE = in.U16();
  r.WordF = in.U16();
  r.ValueG = in.U32();
}

// The unused ReadState keeps the signature equal to the other overloads, which the shared lambda
// in ReadEventSections relies on.
void ReadRecord(Cursor& in, TGY_Door& r, ReadState&) {
  ReadHead(in, r);
  r.X2 = in.I32();
  r.Y2 = in.I32();
  r.LightKind = in.U8();
  r.LightOffsetX = in.I32();
  r.LightOffsetY = in.I32();
  r.DoorWord = in.U16();
}

void ReadRecord(Cursor& in, TGY_Mine& r, ReadState&) {
  ReadHead(in, r);
  r.X2 = in.I32();
  r.Y2 = in.I32();
  r.MineKind = in.U8();
  r.MineByte = in.U8();
}

void ReadRecord(Cursor& in, TGY_Goods& r, ReadState&) {
  ReadHead(in, r);
  r.GoodsId = in.U32();
  r.GoodsWord = in.U16();
  r.GoodsByte = in.U8();
  r.GoodsValue = in.U32();
}

void ReadRecord(Cursor& in, TBattle& r, ReadState&) {
  ReadHead(in, r);
  r.MusicKind = in.U8();
  r.WordB = in.U16();
  r.ByteC = in.U8();
  r.ByteD = in.U8();
  r.ValueE = in.U32();
  r.ByteF = in.U8();
  r.WordG = in.U16();
}

// The 22 must match the size of TResultData::Raw, since ResultDataFrom gets a bare pointer and
// copies that many bytes.
TResultData ReadBody(Cursor& in) {
  return ResultDataFrom(in.Take(22));
}

// The Eve and LeadEve records; Prefix names the section in the labels.
void ReadEve(Cursor& in, TEveData& r, ReadState& st, const std::string& prefix) {
  r.Flags = in.U8();
  r.Label = in.Text(20);
  st.Label = prefix + "->Cdn.";
  r.ConditionCount = in.U8();
  Check(r.ConditionCount <= 30);
  // One entry more than the count, so file numbers index directly: 2 conditions make 3 entries,
  // with entry 0 left empty.
  r.Conditions.assign(size_t(r.ConditionCount) + 1, TCdnData{});
  r.Conditions[0].Results.resize(1);
  for (uint8_t i = 1; i <= r.ConditionCount; ++i) {
    st.Sub = i;
    // Without this, a failure in this condition's body would be reported with the result number of
    // the condition before.
    st.Result = 0;
    st.Label = prefix + "->Cdn.";
    TCdnData& c = r.Conditions[i];
    c.Body = ReadBody(in);
    st.Label = prefix + "->Cdn->Result.";
    c.ResultCount = in.U8();
    Check(c.ResultCount <= 30);
    c.Results.assign(size_t(c.ResultCount) + 1, TResultData{});
    for (uint8_t k = 1; k <= c.ResultCount; ++k) {
      st.Result = k;
      c.Results[k] = ReadBody(in);
    }
  }
}

void ReadRecord(Cursor& in, TInteract& r, ReadState&) {
  r.Label = in.Text(20);
  r.Kind = in.U8();
  r.Word = in.U16();
  r.EntryCount = in.U8();
  Check(r.EntryCount <= 10);
  for (uint8_t i = 1; i <= r.EntryCount; ++i) {
    TInteractEntry& e = r.Entries[i];
    e.Unused = in.U8();
    e.Value = in.U16();
    e.ContentKind = in.U8();
    e.EntryKind = in.U8();
  }
}

void ReadRecord(Cursor& in, TConvey& r, ReadState&) {
  r.Label = in.Text(20);
  r.TargetScene = in.U16();
  r.TargetX = in.I32();
  r.TargetY = in.I32();
  r.Facing = in.U8();
  r.Word = in.U16();
}

void ReadRecord(Cursor& in, TGroup& r, ReadState&) {
  r.Label = in.Text(20);
  r.ByteA = in.U8();
  r.WordB = in.U16();
  r.ByteC = in.U8();
  r.ByteD = in.U8();
  r.ItemCount = in.U16();
  Check(r.ItemCount <= 30);
  for (uint16_t i = 1; i <= r.ItemCount; ++i) {
    r.Items[i].Value = in.U16();
    r.Items[i].Weight = in.U8();
  }
}

// Count is what the file states, not the number of filled slots: two records naming the same slot
// count twice, and the later one replaces the earlier. A record for slot 0 replaces the empty
// default.
template <typename T, uint16_t H, typename ReadFn>
void ReadSection(Cursor& in, TSectionSlots<T, H>& section, ReadState& st, ReadFn read) {
  section.Count = in.U16();
  for (uint32_t ordinal = 1; ordinal <= section.Count; ++ordinal) {
    // Tested per record, so a section of 300 reads 255 records and fails at the next, with
    // st.Record still at 255. Doors thus have slots up to 300 but at most 255 records.
    Check(ordinal <= 255);
    st.Record = ordinal;
    st.Sub = 0;
    st.Result = 0;
    const uint16_t slot = in.U16();
    Check(slot <= H);
    auto record = std::make_unique<T>();
    record->Slot = slot;
    read(in, *record, st);
    section.Slots[slot] = std::move(record);
  }
}

// A failure in result 2 of condition 3 of the seventh record shows the numbers 7, 3 and 2.
void ShowFormatError(const ReadState& st) {
  platform::ShowMessage(
      std::string(kFormatErrorLead) + "\r" + st.Label + "; ErrNo1: " + std::to_string(st.Record) +
      "; ErrNo2: " + std::to_string(st.Sub) + "; ErrNo3: " + std::to_string(st.Result));
}

// One section by its number; false (after its messages) when it failed.
bool ReadEventSections(Cursor& in, int number, TGY_Scene& scene, ReadState& st) {
  // An overload set cannot be passed as a template argument; this generic lambda picks the
  // ReadRecord overload from the record type.
  auto plain = [](Cursor& c, auto& r, ReadState& s) { ReadRecord(c, r, s); };
  try {
    switch (number) {
      case 1:
        ReadSection(in, scene.Npcs, st, plain);
        break;
      case 2:
        ReadSection(in, scene.Doors, st, plain);
        break;
      case 3:
        ReadSection(in, scene.Mines, st, plain);
        break;
      case 4:
        ReadSection(in, scene.Goods, st, plain);
        break;
      case 5:
        ReadSection(in, scene.Eves, st,
                    [](Cursor& c, TEveData& r, ReadState& s) { ReadEve(c, r, s, "Read Eve"); });
        break;
      case 6:
        ReadSection(in, scene.Interacts, st, plain);
        break;
      case 7:
        ReadSection(in, scene.Battles, st, plain);
        break;
      case 8:
        ReadSection(in, scene.Conveys, st, plain);
        break;
      case 9:
        ReadSection(in, scene.Groups, st, plain);
        break;
      case 10:
        ReadSection(in, scene.LeadEves, st,
                    [](Cursor& c, TEveData& r, ReadState& s) { ReadEve(c, r, s, "Read LeadEve"); });
        break;
      case 11:
        ReadSection(in, scene.LeadGroups, st, plain);
        break;
      default:
        return false;
    }
  } catch (const FormatError&) {
    ShowFormatError(st);
    platform::ShowMessage("Fail!! When " + st.Label);
    return false;
  }
  return true;
}

// Number picks the case in ReadEventSections, while the place in kSections gives the file order:
// groups (9) and conveyances (8) come before interactions (6).
struct SectionStep {
  int Number;
  const char* Label;
};

// The file order; the numbers are the section reader's.
constexpr SectionStep kSections[] = {
    {1, "Read Npc."},    {2, "Read Door."},     {3, "Read Mine."},       {4, "Read Goods."},
    {5, "Read Eve."},    {9, "Read Group."},    {8, "Read Convey."},     {6, "Read Interact."},
    {7, "Read Battle."}, {10, "Read LeadEve."}, {11, "Read LeadGroup."},
};

}  // namespace

// Decodes little-endian values byte by byte, since fields such as E at offset 9 are not aligned.
// Bytes 18 to 21 are not decoded and stay available only in Raw.
TResultData ResultDataFrom(const uint8_t* bytes) {
  TResultData b;
  std::copy(bytes, bytes + b.Raw.size(), b.Raw.begin());
  const auto& r = b.Raw;
  auto u16 = [&r](size_t at) { return uint16_t(r[at] | (r[at + 1] << 8)); };
  // Each byte is widened before the shift; shifting a promoted int by 24 could run into its sign
  // bit.
  auto u32 = [&r](size_t at) {
    return uint32_t(r[at]) | (uint32_t(r[at + 1]) << 8) | (uint32_t(r[at + 2]) << 16) |
           (uint32_t(r[at + 3]) << 24);
  };
  b.Ord = r[0];
  b.Category = r[1];
  b.A = u16(2);
  b.B = u16(4);
  b.C = u16(6);
  b.D = r[8];
  b.E = int32_t(u32(9));
  b.Link = r[13];
  b.F = u32(14);
  return b;
}

std::unique_ptr<TGY_Scene> ReadEventFile(std::span<const uint8_t> bytes) {
  auto scene = std::make_unique<TGY_Scene>();
  // The constructor of TSectionSlots made slot 0; this gives it one empty condition with one empty
  // result, the same shape ReadEve builds at index 0.
  scene->Eves.Slots[0]->Conditions.resize(1);
  scene->Eves.Slots[0]->Conditions[0].Results.resize(1);
  scene->LeadEves.Slots[0]->Conditions.resize(1);
  scene->LeadEves.Slots[0]->Conditions[0].Results.resize(1);
  Cursor in(bytes);
  ReadState st;
  st.Label = "Read SceneHead.";
  bool ok = true;
  try {
    scene->HeadWord = in.U16();
    scene->Version = in.U16();
  } catch (const FormatError&) {
    // A file too short for the head skips the version message and shows only the final one, with
    // the head's label.
    ok = false;
  }
  if (ok && scene->Version != kEventFileVersion) {
    platform::ShowMessage("Event file ver:" + std::to_string(scene->Version) +
                          " Editorevent ver:" + std::to_string(kEventFileVersion) + "NotMatch");
    ok = false;
  }
  // Stops at the first failed section: sections carry no length, so the start of the next one is
  // unknown.
  for (size_t i = 0; ok && i < std::size(kSections); ++i) {
    st.Label = kSections[i].Label;
    ok = ReadEventSections(in, kSections[i].Number, *scene, st);
  }
  if (!ok) {
    platform::ShowMessage(std::string(kReadFailedLead) + "\r" + st.Label);
    return nullptr;
  }
  return scene;
}
