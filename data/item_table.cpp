/*
 * Loads the item file into memory and answers lookups by item id, skill and look. Loading empties
 * the old indexes, reads the file and passes over the records once to unscramble, correct and
 * index them. Later lookups turn an id into a record number first, where 0 stands for an unknown
 * id, since record 0 is the header. Free functions reach the table through the global ItemTable
 * and cope with it being null, while values from the running game come in through ItemTableLinks.
 */
#include "data/item_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "data/item_layout.h"
#include "graphics/pic_db.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

TFItem* ItemTable = nullptr;
// The constant itself is not read; its initializer runs at program start and registers the
// pointer.
[[maybe_unused]] const bool kTrackedItemTable = platform::TrackSingleton("ItemTable", ItemTable);

// A static inside the function is built on the first call, so start-up code in other source files
// can set links whatever the order of initialization.
TItemTableLinks& ItemTableLinks() {
  static TItemTableLinks links;
  return links;
}
int64_t ItemFileSize = 0;

namespace f = tables::item_field;

const tables::TableTexts& ItemTableTexts() {
  static const tables::TableTexts texts{
      "Item.Dat not found",
      "<Eror Item.Dat>",
      tables::VersionMismatchText("Item.dat"),
      "Failed to read Item.Dat, dupe in ID ",
      "",
  };
  return texts;
}

std::string ItemSkillOverflowText() {
  // "Item.Dat超過最大Item_To_Skill陣列大小: " in Big5.
  static constexpr unsigned char kBig5[] = {
      0x49, 0x74, 0x65, 0x6D, 0x2E, 0x44, 0x61, 0x74, 0xB6, 0x57, 0xB9, 0x4C, 0xB3,
      0xCC, 0xA4, 0x6A, 0x49, 0x74, 0x65, 0x6D, 0x5F, 0x54, 0x6F, 0x5F, 0x53, 0x6B,
      0x69, 0x6C, 0x6C, 0xB0, 0x7D, 0xA6, 0x43, 0xA4, 0x6A, 0xA4, 0x70, 0x3A, 0x20};
  // The length is passed explicitly because the array has no terminating zero.
  return std::string(reinterpret_cast<const char*>(kBig5), sizeof kBig5);
}

TFItem::TFItem() : file_(tables::kItemLayout) {}

void TFItem::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kItemLayout), tables::TableNotices());
}

void TFItem::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                          std::string_view gameName) {
  const std::string name = gameName.empty() ? "Data\\Item.Dat" : std::string(gameName);
  // Everything is emptied before the file is looked for, so a missing file leaves an empty table
  // and not the previous contents.
  file_.Clear();
  index_.Clear();
  std::memset(looks_.data(), 0, sizeof(looks_));
  skillPairs_.fill({});
  ItemFileSize = 0;
  const auto path = platform::ResolvePath(name);
  if (!path || !platform::FileExists(name)) {
    notices.Notice(ItemTableTexts().Missing);
    return;
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  // Recorded before reading, so the size stays known even if the read then fails.
  ItemFileSize = error ? 0 : int64_t(size);
  if (file_.Read(ItemTableTexts(), notices, name) != tables::ReadStatus::Ok) return;
  BuildIndex(keys, notices);
}

// Same course as loading from disk, but ItemFileSize is left alone.
void TFItem::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                           tables::NoticeSink& notices) {
  index_.Clear();
  std::memset(looks_.data(), 0, sizeof(looks_));
  skillPairs_.fill({});
  if (file_.ReadBytes(bytes, ItemTableTexts(), notices) != tables::ReadStatus::Ok) return;
  BuildIndex(keys, notices);
}

namespace {

// The first "Drink" of a short string becomes "boiled", cut to the capacity.
void ReplaceDrink(const tables::MutableRecordView& record, uint16_t offset, uint16_t capacity) {
  // The search respects case and changes one occurrence. The new word is one letter longer, so a
  // text that already fills its field loses its last letter.
  const tables::RecordView read = record;
  std::string text = read.Str(offset, capacity);
  const size_t at = text.find("Drink");
  if (at == std::string::npos) return;
  text.replace(at, 5, "boiled");
  record.SetStr(offset, capacity, text);
}

// The fixed corrections of single items, after unscrambling.
void CorrectRecord(const tables::MutableRecordView& r) {
  // Runs before the record is indexed, so rules and lookups see only the corrected values. Most
  // entries go by id; the one for Material 62 applies to any record with that value.
  const tables::RecordView read = r;
  const uint16_t id = read.U16(f::Id);
  if (id == 34132) r.SetU16(f::TimeLimit, 0);
  if (id == 60009) {
    ReplaceDrink(r, f::Name, f::NameCapacity);
    ReplaceDrink(r, f::Description, f::DescriptionCapacity);
  }
  // 28 includes bit 4, the one that makes GetCompoundState answer 1.
  if (id == 47009) r.SetU16(f::RestrictFlags, 28);
  if (read.U16(f::Material) == 62) {
    r.SetU8(f::Rank, 2);
    r.SetI32(f::Dword118, 2);
  }
  if (id == 37247) r.SetI32(f::Dword118, 0);
  if (id == 42074) r.SetU16(f::RestrictFlags, 8);
  if (id == 39019) r.SetStr(f::Name, f::NameCapacity, "Cabinet");
  if (id == 39300) r.SetU16(f::PlaceWord2, 9710);
  if (id >= 30064 && id <= 30067) r.SetU8(f::EquipPos, 8);
  if (id == 19043 || id == 19009) r.SetU8(f::HeldBack, 1);
  if (id == 34461) r.SetU16(f::RestrictFlags, 28);
  if (id == 30328) r.SetU8(f::Kind, 21);
  if (id == 34500) r.SetU16(f::Picture, 4916);
}

}  // namespace

// Unscrambles, corrects and indexes each record in one pass: whatever stops
// the pass leaves the later records scrambled and out of the indexes.
void TFItem::BuildIndex(const tables::TableKeys& keys, tables::NoticeSink& notices) {
  index_.Clear();
  std::memset(looks_.data(), 0, sizeof(looks_));
  skillPairs_.fill({});
  const tables::TableTexts& texts = ItemTableTexts();
  int pairs = 0;
  // Items start at record 1.
  for (uint32_t n = 1; n <= file_.RecordCount(); ++n) {
    std::string_view failure;
    if (!file_.UnscrambleRecord(n, keys, &failure)) {
      notices.Notice(std::string(failure) + texts.Tag);
      return;  // a failed pass keeps the header's version
    }
    file_.SetUnscrambled(uint16_t(n));
    const tables::MutableRecordView record = file_.MutableRecord(n);
    CorrectRecord(record);
    const tables::RecordView read = record;
    const uint16_t id = read.U16(f::Id);
    if (index_.Add(id, uint16_t(n)) == tables::IdIndex::Enter::Duplicate) {
      notices.Notice(tables::DuplicateNotice(texts.Duplicate, n));
      break;
    }
    if (const uint16_t skill = read.U16(f::SkillId); skill != 0) {
      // Checked before the counter moves, so the entries used are 1 to kSkillPairs. The pair after
      // the last one stops the whole pass, not just the skill list.
      if (pairs == kSkillPairs) {
        notices.Notice(ItemSkillOverflowText() + std::to_string(kSkillPairs));
        break;
      }
      ++pairs;
      skillPairs_[size_t(pairs)] = {skill, id};
    }
    const uint16_t look = read.U16(f::LookWord1);
    // The first item with a look keeps it; later items sharing it do not replace the entry.
    if (id != 0 && looks_[look] == 0) looks_[look] = id;
  }
  // Also reached when a duplicate or a full skill list breaks the loop, but not after a failed
  // unscrambling.
  file_.ClearVersion();
}

void TFItem::GetRecord(uint16_t id, TItemRecord& out) const {
  // An unknown id has index 0 and therefore copies the header record. Callers that must tell the
  // difference use Known, which gives an empty view.
  const tables::RecordView r = file_.Record(IndexOf(id));
  std::memcpy(out.data(), r.Data, out.size());
}

tables::RecordView TFItem::Known(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n ? file_.Record(n) : tables::RecordView{};
}

std::string TFItem::GetName(uint16_t id) const {
  return Known(id).Str(f::Name, f::NameCapacity);
}

uint16_t TFItem::PictureNumber(uint32_t recordIndex, uint8_t look) const {
  const tables::RecordView r = file_.Record(recordIndex);
  if (const int32_t body = links::Ask(ItemTableLinks().LocalBodyType, -1); body >= 0) {
    // A look of 0 means the local player's own body type. Without a body type even an explicit
    // look is ignored and the normal picture is used.
    const int32_t type = look == 0 ? body : look;
    const uint16_t second = r.U16(f::AltPicture);
    if ((type == 2 || type == 4) && second != 0) return second;
  }
  return r.U16(f::Picture);
}

uint16_t ItemPictureNumber(uint32_t recordIndex, uint8_t look) {
  return ItemTable ? ItemTable->PictureNumber(recordIndex, look) : 0;
}

bool ItemIconFootprint(uint16_t itemId, uint16_t& pictureNumber, uint8_t& cellsWide,
                       uint8_t& cellsHigh) {
  const uint16_t n = ItemTable ? ItemTable->IndexOf(itemId) : 0;
  // On false the three outputs keep whatever the caller had in them.
  if (n == 0) return false;
  const tables::RecordView r = ItemTable->Record(n);
  pictureNumber = r.U16(f::Picture);
  cellsWide = r.U8(f::Width);
  cellsHigh = r.U8(f::Height);
  return true;
}

int32_t TFItem::GetPictureIndex(uint16_t id) const {
  if (!PicDB) return -1;
  if (const uint16_t n = IndexOf(id); n != 0) {
    // Pictures are found by their number written as text. An unknown item or a picture that is not
    // there falls back to the one named 1000.
    const int32_t index = PicDB->IndexOfName(std::to_string(PictureNumber(n, 0)));
    if (index >= 0) return index;
  }
  return PicDB->IndexOfName("1000");
}

uint16_t TFItem::ItemOfSkill(uint16_t skillId) const {
  for (int i = 1; i <= kSkillPairs; ++i) {
    // Pairs are filled without gaps and skill 0 is not stored, so the first zero marks the end. It
    // also means that asking for skill 0 gives 0.
    if (skillPairs_[size_t(i)].SkillId == 0) break;
    if (skillPairs_[size_t(i)].SkillId == skillId) return skillPairs_[size_t(i)].ItemId;
  }
  return 0;
}

void TFItem::ApplyIdList(std::string_view messageText) {
  if (messageText.empty()) return;
  // Byte 0 is not part of any id, and an odd byte left at the end is ignored: 5 or 6 bytes both
  // hold two ids. The empty case has to leave first, since size() - 1 would wrap around.
  const size_t pairs = (messageText.size() - 1) / 2;
  for (size_t k = 1; k <= pairs; ++k) {
    // 1-based positions 2k and 2k + 1, low byte first.
    const auto lo = uint8_t(messageText[2 * k - 1]);
    const auto hi = uint8_t(messageText[2 * k]);
    // Bytes 0x54 and 0x85 make 0x8554, which is item 34132.
    ClearByte112(uint16_t(lo | hi << 8));
  }
}

void TFItem::ClearByte112(uint16_t id) {
  const uint16_t n = IndexOf(id);
  if (n == 0) return;
  const tables::MutableRecordView r = file_.MutableRecord(n);
  // Only a 1 is reset; other values stay as they are.
  if (tables::RecordView(r).U8(f::HeldBack) == 1) r.SetU8(f::HeldBack, 0);
}

uint32_t VehicleWearLimit(uint8_t rank) {
  // Rounded up before multiplying, so results are whole steps of 1800: rank 2 gives 2.46, then 3,
  // then 5400. Rank 0 gives 0.
  return uint32_t(std::ceil(std::pow(double(rank), 1.3))) * 1800u;
}
