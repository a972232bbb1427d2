#include "features/trade/gift_table.h"

#include <algorithm>
#include <exception>
#include <new>
#include <set>
#include <unordered_map>

#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/files.h"

namespace {
namespace gift_table_io {

constexpr size_t kEntryHead = 4;  // card id, revision, gift count
constexpr size_t kGiftBytes = 3;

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
  using namespace gift_table_io;
  Entries.clear();
  Ready.clear();
  if (Bytes.size() < 2) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(Bytes.data());
  const uint16_t count = platform::LoadLE16(bytes);
  // Only the entries the file holds whole: a count the file cannot hold
  // would otherwise become tens of thousands of zero entries.
  size_t pos = 2;
  while (Entries.size() < count && Bytes.size() - pos >= kEntryHead) {
    const uint8_t* e = bytes + pos;
    const size_t gifts = e[3];
    if (Bytes.size() - pos - kEntryHead < gifts * kGiftBytes) break;
    GiftItemData& entry = Entries.emplace_back();
    entry.CardId = platform::LoadLE16(e);
    entry.Revision = e[2];
    entry.GiftCount = uint8_t(gifts);
    entry.Gifts.resize(gifts);
    for (size_t g = 0; g < gifts; ++g) {
      const uint8_t* gift = e + kEntryHead + g * kGiftBytes;
      entry.Gifts[g] = {platform::LoadLE16(gift), gift[2]};
    }
    pos += kEntryHead + gifts * kGiftBytes;
  }
  Ready.assign(Entries.size(), 0);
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
  // A pair walks its card's entries in table order up to the first of its
  // revision, listing each it passes; so the entries of a card listed by
  // all pairs together are the first `Listed` of them. One pass indexes
  // where each card's revisions first appear, and each pair is a look-up.
  struct Card {
    size_t Entries = 0;
    size_t Listed = 0;
  };
  const auto key = [](uint16_t card, uint8_t revision) { return uint32_t(card) << 8 | revision; };
  std::unordered_map<uint16_t, Card> cards;
  std::unordered_map<uint32_t, size_t> firstOfRevision;  // place among its card's entries
  std::vector<size_t> place(Entries.size());
  CheckSteps = 0;
  for (size_t i = 0; i < Entries.size(); ++i, ++CheckSteps) {
    Card& c = cards[Entries[i].CardId];
    place[i] = c.Entries++;
    firstOfRevision.try_emplace(key(Entries[i].CardId, Entries[i].Revision), place[i]);
  }
  std::vector<uint16_t> ask;
  for (const TGiftRevision& pair : Server) {
    ++CheckSteps;
    const auto card = cards.find(pair.CardId);
    if (card == cards.end()) {
      ask.push_back(pair.CardId);
      continue;
    }
    const auto first = firstOfRevision.find(key(pair.CardId, pair.Revision));
    const bool current = first != firstOfRevision.end();
    card->second.Listed =
        std::max(card->second.Listed, current ? first->second + 1 : card->second.Entries);
    if (!current) ask.push_back(pair.CardId);
  }
  for (size_t i = 0; i < Entries.size(); ++i, ++CheckSteps) {
    GiftItemData& e = Entries[i];
    if (place[i] < cards[e.CardId].Listed) continue;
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
