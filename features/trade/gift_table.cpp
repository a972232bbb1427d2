#include "features/trade/gift_table.h"

#include <algorithm>
#include <exception>
#include <new>
#include <set>
#include <unordered_map>

#include "platform/debug_log.h"
#include "platform/files.h"

namespace {
namespace gift_table_io {

// Reads little-endian fields; past the end every byte is 0.
class ZeroPaddedReader {
 public:
  explicit ZeroPaddedReader(std::string_view bytes) : bytes_(bytes) {}
  uint8_t U8() { return pos_ < bytes_.size() ? uint8_t(bytes_[pos_++]) : (pos_++, uint8_t(0)); }
  uint16_t U16() {
    const uint8_t lo = U8();
    return uint16_t(lo | (U8() << 8));
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void PutU16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

// The first index (0-based) of every card id in the table, blank ones apart.
using CardIndex = std::unordered_map<uint16_t, std::set<size_t>>;

}  // namespace gift_table_io
}  // namespace

const TGiftChoice* GiftItemData::Gift(int32_t I) const {
  if (I < 1 || I > GiftCount || size_t(I) > Gifts.size()) return nullptr;
  return &Gifts[size_t(I - 1)];
}

int32_t TGiftTable::Find(uint16_t CardId) const {
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].CardId == CardId) return int32_t(i + 1);
  return 0;
}

void TGiftTable::ReadFileBytes(std::string_view Bytes) {
  gift_table_io::ZeroPaddedReader r(Bytes);
  const uint16_t count = r.U16();
  Entries.assign(count, GiftItemData{});
  Ready.assign(count, 0);
  for (GiftItemData& e : Entries) {
    e.CardId = r.U16();
    e.Revision = r.U8();
    e.GiftCount = r.U8();
    e.Gifts.resize(e.GiftCount);
    for (TGiftChoice& g : e.Gifts) {
      g.ItemId = r.U16();
      g.Count = r.U8();
    }
  }
}

void TGiftTable::AppendEntry(std::string& Out, const GiftItemData& Entry) {
  using gift_table_io::PutU16;
  PutU16(Out, Entry.CardId);
  Out.push_back(char(Entry.Revision));
  Out.push_back(char(Entry.GiftCount));
  for (int32_t i = 1; i <= Entry.GiftCount; ++i) {
    const TGiftChoice* g = Entry.Gift(i);
    PutU16(Out, g ? g->ItemId : 0);
    Out.push_back(char(g ? g->Count : 0));
  }
}

std::string TGiftTable::FileBytes() const {
  std::string out;
  uint16_t kept = 0;
  for (const GiftItemData& e : Entries)
    kept = uint16_t(kept + (e.Blank() ? 0 : 1));
  gift_table_io::PutU16(out, kept);
  for (const GiftItemData& e : Entries)
    if (!e.Blank()) AppendEntry(out, e);
  return out;
}

std::vector<uint16_t> TGiftTable::CheckRevisions(const std::vector<TGiftRevision>& Server) {
  // Indexed once, so a long list against a long table stays linear.
  gift_table_io::CardIndex byCard;
  for (size_t i = 0; i < Entries.size(); ++i)
    byCard[Entries[i].CardId].insert(i);
  std::vector<uint8_t> listed(Entries.size(), 0);
  std::vector<uint16_t> ask;
  for (const TGiftRevision& pair : Server) {
    bool current = false;
    if (const auto it = byCard.find(pair.CardId); it != byCard.end()) {
      for (const size_t i : it->second) {
        listed[i] = 1;
        if (Entries[i].Revision == pair.Revision) {
          current = true;
          break;
        }
      }
    }
    if (!current) ask.push_back(pair.CardId);
  }
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (listed[i]) continue;
    GiftItemData& e = Entries[i];
    e.CardId = 0;
    e.Revision = 0;
    for (TGiftChoice& g : e.Gifts)
      g = TGiftChoice{};
  }
  return ask;
}

bool TGiftTable::Update(const std::vector<GiftItemData>& Details) {
  Ready.resize(Entries.size());
  gift_table_io::CardIndex byCard;
  std::set<size_t> blanks;
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (Entries[i].Blank())
      blanks.insert(i);
    else
      byCard[Entries[i].CardId].insert(i);
  }
  bool all = true;
  for (const GiftItemData& d : Details) {
    size_t at = 0;
    if (const auto it = byCard.find(d.CardId); it != byCard.end() && !it->second.empty()) {
      at = *it->second.begin();
      GiftItemData& e = Entries[at];
      e.Revision = d.Revision;
      e.GiftCount = d.GiftCount;
      if (e.Gifts.size() < d.Gifts.size()) e.Gifts.resize(d.Gifts.size());
      std::copy(d.Gifts.begin(), d.Gifts.end(), e.Gifts.begin());
    } else if (!blanks.empty()) {
      at = *blanks.begin();
      Entries[at] = d;
      if (!d.Blank()) {
        blanks.erase(blanks.begin());
        byCard[d.CardId].insert(at);
      }
    } else {
      // The count is 16-bit in the file: a table that full takes no more.
      if (Entries.size() >= kMaxEntries) {
        all = false;
        continue;
      }
      try {
        Entries.push_back(d);
        Ready.push_back(0);
      } catch (const std::bad_alloc&) {
        Entries.resize(Ready.size());
        all = false;
        continue;
      }
      at = Entries.size() - 1;
      if (d.Blank())
        blanks.insert(at);
      else
        byCard[d.CardId].insert(at);
    }
    Ready[at] = 1;
  }
  return all;
}

void TGiftTable::Load() {
  Entries.clear();
  Ready.clear();
  std::vector<uint8_t> bytes;
  platform::ReadFailure why = platform::ReadFailure::None;
  // A missing table is the normal first start.
  if (!platform::ReadWholeFile(kFileName, bytes, platform::kDefaultReadLimit, &why)) return;
  try {
    ReadFileBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception& e) {
    Entries.clear();
    Ready.clear();
    platform::DeveloperLogLine(std::string("gift table not loaded: ") + e.what());
  }
}

bool TGiftTable::Save() const {
  const std::string bytes = FileBytes();
  if (!platform::CreateDir("Data") ||
      !platform::WriteFileAtomic(kFileName, bytes.data(), bytes.size())) {
    platform::DeveloperLogLine(std::string("gift table not written: ") + kFileName);
    return false;
  }
  return true;
}
