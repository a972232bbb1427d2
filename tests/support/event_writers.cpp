/*
 * Turns the plain record structs into bytes by appending them to a growing buffer through a small
 * chained writer. MakeEventFile writes a scene's sections, MakeEventArchive puts an index in front
 * of such files, and WriteSampleEventArchive stores the result on disk. List entries are written
 * in full even when an override changes their count, so a lying count never alters the data behind
 * it.
 */
#include "tests/support/event_writers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fixtures {
namespace {

// Holds a reference to the caller's buffer, which must outlive it. Each call returns the writer,
// so the order of a chain is the byte order of the file.
class Out {
 public:
  explicit Out(Bytes& b) : b_(b) {}
  Out& U8(uint8_t v) {
    b_.push_back(v);
    return *this;
  }
  // Low byte first: 10001 is 0x2711 and becomes 11 27, or 11 27 00 00 through U32.
  Out& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Out& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
  Out& I32(int32_t v) { return U32(uint32_t(v)); }
  // Fills exactly n bytes: shorter text is padded with zeros, longer text is cut, and text of n
  // bytes or more gets no terminator.
  Out& Text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i)
      U8(i < s.size() ? uint8_t(s[i]) : 0);
    return *this;
  }
  Out& Raw(const Bytes& r) {
    b_.insert(b_.end(), r.begin(), r.end());
    return *this;
  }

 private:
  Bytes& b_;
};

// Any override from 0 up replaces the list size, so 0 can hide a filled list. Callers with a
// one-byte count narrow the result again: 300 is written as 44.
template <typename T>
uint16_t CountOf(const std::vector<T>& list, int32_t override) {
  return uint16_t(override >= 0 ? override : int32_t(list.size()));
}

// Shared by the NPC, door, mine, goods and battle records, directly after their slot. It takes 32
// bytes plus one for each event and extra.
void Head(Out& o, const EventHeadRecord& h) {
  o.Text(h.Label, 20).U8(h.Flags).I32(h.X).I32(h.Y);
  o.U8(uint8_t(CountOf(h.Events, h.EventCountOverride)));
  for (uint8_t e : h.Events)
    o.U8(e);
  o.U8(uint8_t(CountOf(h.Extras, h.ExtraCountOverride)));
  for (uint8_t e : h.Extras)
    o.U8(e);
  o.U8(h.SignNumber);
}

void Write(Out& o, const EventNpcRecord& r) {
  o.U16(r.Slot);
  Head(o, r.Head);
  o.U32(r.NpcId).U8(r.Facing).U8(r.ByteA).U16(r.WordB).U8(r.MoveMode).U8(r.TalkFacing);
  o.U8(uint8_t(CountOf(r.Points, r.PointCountOverride)));
  for (const EventPoint& p : r.Points)
    o.I32(p.X).I32(p.Y).U32(p.Value);
  o.U8(r.Speed).U8(r.ByteC).U32(r.AreaWidth).U32(r.AreaHeight).U16(r.WordD).U8(r.BuyFlags);
  o.U8(uint8_t(r.Nodes.size()));
  // The node is copied by value so that fitting it to 92 bytes leaves the caller's record
  // unchanged.
  for (Bytes node : r.Nodes) {
    node.resize(92, 0);
    o.Raw(node);
  }
  o.U16(r.WordE).U16(r.WordF).U32(r.ValueG);
}

void Write(Out& o, const EventDoorRecord& r) {
  o.U16(r.Slot);
  Head(o, r.Head);
  o.I32(r.X2).I32(r.Y2).U8(r.LightKind).I32(r.LightOffsetX).I32(r.LightOffsetY).U16(r.DoorWord);
}

void Write(Out& o, const EventMineRecord& r) {
  o.U16(r.Slot);
  Head(o, r.Head);
  o.I32(r.X2).I32(r.Y2).U8(r.MineKind).U8(r.MineByte);
}

void Write(Out& o, const EventGoodsRecord& r) {
  o.U16(r.Slot);
  Head(o, r.Head);
  o.U32(r.GoodsId).U16(r.GoodsWord).U8(r.GoodsByte).U32(r.GoodsValue);
}

void Write(Out& o, const EventBattleRecord& r) {
  o.U16(r.Slot);
  Head(o, r.Head);
  o.U8(r.MusicKind).U16(r.WordB).U8(r.ByteC).U8(r.ByteD).U32(r.ValueE).U8(r.ByteF).U16(r.WordG);
}

// Results are nested behind their condition: a condition with one result takes 22 + 1 + 22 = 45
// bytes.
void Write(Out& o, const EventRecord& r) {
  o.U16(r.Slot).U8(r.Flags).Text(r.Label, 20);
  o.U8(uint8_t(CountOf(r.Conditions, r.ConditionCountOverride)));
  for (const EventCondition& c : r.Conditions) {
    o.Raw(MakeEventBody(c.Body));
    o.U8(uint8_t(CountOf(c.Results, c.ResultCountOverride)));
    for (const EventBody& res : c.Results)
      o.Raw(MakeEventBody(res));
  }
}

void Write(Out& o, const EventInteractRecord& r) {
  o.U16(r.Slot).Text(r.Label, 20).U8(r.Kind).U16(r.Word).U8(uint8_t(r.Entries.size()));
  for (const EventInteractEntry& e : r.Entries)
    o.U8(e.Unused).U16(e.Value).U8(e.ContentKind).U8(e.EntryKind);
}

void Write(Out& o, const EventConveyRecord& r) {
  o.U16(r.Slot).Text(r.Label, 20).U16(r.TargetScene).I32(r.TargetX).I32(r.TargetY);
  o.U8(r.Facing).U16(r.Word);
}

void Write(Out& o, const EventGroupRecord& r) {
  o.U16(r.Slot).Text(r.Label, 20).U8(r.ByteA).U16(r.WordB).U8(r.ByteC).U8(r.ByteD);
  o.U16(CountOf(r.Items, r.ItemCountOverride));
  for (const EventGroupItem& i : r.Items)
    o.U16(i.Value).U8(i.Weight);
}

// The element type selects the Write overload, which is how the lead sections reuse the event and
// group layouts.
template <typename T>
void Section(Out& o, const std::vector<T>& list, int32_t override) {
  o.U16(CountOf(list, override));
  for (const T& r : list)
    Write(o, r);
}

}  // namespace

// The fields before the tail add up to 18 bytes and the four tail bytes make 22. Conditions and
// results share this layout.
Bytes MakeEventBody(const EventBody& b) {
  Bytes out;
  Out o(out);
  o.U8(b.Ord).U8(b.Category).U16(b.A).U16(b.B).U16(b.C).U8(b.D).I32(b.E).U8(b.Link).U32(b.F);
  for (uint8_t t : b.Tail)
    o.U8(t);
  return out;
}

// Sections carry no tag, so a reader can tell them apart only by their order. An empty section
// still writes its two-byte count, which makes a file without records 4 + 11 * 2 = 26 bytes.
Bytes MakeEventFile(const EventFile& f) {
  Bytes out;
  Out o(out);
  o.U16(f.HeadWord).U16(f.Version);
  const auto& c = f.CountOverride;
  Section(o, f.Npcs, c[SecNpc]);
  Section(o, f.Doors, c[SecDoor]);
  Section(o, f.Mines, c[SecMine]);
  Section(o, f.Goods, c[SecGoods]);
  Section(o, f.Eves, c[SecEve]);
  Section(o, f.Groups, c[SecGroup]);
  Section(o, f.Conveys, c[SecConvey]);
  Section(o, f.Interacts, c[SecInteract]);
  Section(o, f.Battles, c[SecBattle]);
  Section(o, f.LeadEves, c[SecLeadEve]);
  Section(o, f.LeadGroups, c[SecLeadGroup]);
  return out;
}

Bytes MakeEventArchive(const std::vector<EventArchiveEntry>& entries,
                       const std::vector<SceneInfoRecord>& sceneInfo, int64_t countOverride) {
  Bytes out;
  Out o(out);
  o.Text("EVEMRG", 8);
  o.U32(uint32_t(countOverride >= 0 ? countOverride : int64_t(entries.size())));
  // Files start behind the 12-byte header and 12 index bytes per entry. With two entries the first
  // file lies at 36, and if it is 100 bytes long the second lies at 136. The real entry count is
  // used here even when countOverride is written.
  uint64_t offset = 12 + 12 * uint64_t(entries.size());
  for (const EventArchiveEntry& e : entries) {
    // The id as a 32-bit value with a zero high half: readers take 16 or 32 bits.
    o.U32(e.SceneId);
    o.U32(uint32_t(e.OffsetOverride >= 0 ? e.OffsetOverride : int64_t(offset)));
    o.U32(uint32_t(e.SizeOverride >= 0 ? e.SizeOverride : int64_t(e.File.size())));
    // Advances by the real size, so an override in one entry does not shift the offsets of the
    // later ones.
    offset += e.File.size();
  }
  for (const EventArchiveEntry& e : entries)
    o.Raw(e.File);
  o.U16(uint16_t(sceneInfo.size()));
  for (const SceneInfoRecord& s : sceneInfo) {
    // The length is capped before it is narrowed, to match the 20 bytes of text that follow: a
    // 25-byte name is written with length 20.
    o.U16(s.SceneId).U8(s.Kind).U8(uint8_t(std::min<size_t>(s.Name.size(), 20)));
    o.Text(s.Name, 20);
  }
  return out;
}

// Members not set here keep their struct defaults, so the guard has MoveMode 1 and the door's
// label is 20 zero bytes.
EventFile SampleSceneEvents() {
  EventFile f;
  EventNpcRecord guard;
  guard.Slot = 1;
  guard.Head.Label = "guard";
  guard.Head.X = 420;
  guard.Head.Y = 300;
  guard.Head.Events = {1};
  guard.Head.SignNumber = 1;
  guard.Head.Flags = 1;  // present from the start
  guard.NpcId = 10001;
  guard.Facing = 3;
  EventNpcRecord merchant;
  merchant.Slot = 2;
  merchant.Head.Label = "merchant";
  merchant.Head.X = 300;
  merchant.Head.Y = 360;
  merchant.Head.Flags = 1;
  merchant.NpcId = 10002;
  merchant.MoveMode = 2;  // walks a path
  merchant.Points = {{340, 360, 500}, {340, 420, 0}};
  f.Npcs = {guard, merchant};
  EventDoorRecord door;
  door.Slot = 1;
  door.Head.X = 30;
  door.Head.Y = 10;
  door.Head.Events = {1};
  door.X2 = 31;
  door.Y2 = 11;
  door.LightKind = 3;
  door.LightOffsetX = 20;
  door.LightOffsetY = 10;
  f.Doors = {door};
  EventRecord talk;
  talk.Slot = 1;
  talk.Label = "talk";
  EventCondition always;
  always.Body.Ord = 1;
  always.Body.Category = 1;
  EventBody say;
  say.Ord = 1;
  say.Category = 1;
  say.A = 1;
  say.B = 1;
  say.C = 7;
  say.E = 100;
  // Each assignment copies, so the result must be in the condition before the condition goes into
  // the event, and the event must be complete before it goes into the file.
  always.Results = {say};
  talk.Conditions = {always};
  f.Eves = {talk};
  return f;
}

// The scene file is built once and copied for each id, so the scenes differ only in their index
// entry. A repeated id gets an entry of its own.
void WriteSampleEventArchive(const std::string& folder, const std::vector<uint16_t>& sceneIds) {
  std::vector<EventArchiveEntry> entries;
  const Bytes file = MakeEventFile(SampleSceneEvents());
  for (uint16_t id : sceneIds)
    entries.push_back({id, file});
  const Bytes archive = MakeEventArchive(entries);
  namespace fs = std::filesystem;
  // The stream would not create missing folders itself; folders that already exist are left as
  // they are.
  fs::create_directories(fs::path(folder) / "Data");
  std::ofstream out(fs::path(folder) / "Data" / "Eve.Emg", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
}

}  // namespace fixtures
