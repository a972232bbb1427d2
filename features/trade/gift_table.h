#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The gift exchange table: for every gift card, the gifts it can be exchanged
// for, kept in step with the server by a revision per card and stored between
// sessions in "Data\Gec.Dat" (a 16-bit entry count, then per entry: 16-bit
// card id, 8-bit revision, 8-bit gift count n, n gifts of 16-bit item id and
// 8-bit count; little-endian).

struct TGiftChoice {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

struct GiftItemData {
  uint16_t CardId = 0;  // 0: a blank entry
  uint8_t Revision = 0;
  uint8_t GiftCount = 0;
  // Gift i (1..GiftCount) is Gifts[i - 1]; the list may hold more than
  // GiftCount after an update with fewer gifts.
  std::vector<TGiftChoice> Gifts;

  bool Blank() const { return CardId == 0; }
  // Gift i, 1..GiftCount; nullptr outside.
  const TGiftChoice* Gift(int32_t I) const;
};

// A card named by the server's revision list.
struct TGiftRevision {
  uint16_t CardId = 0;
  uint8_t Revision = 0;
};

class TGiftTable {
 public:
  // The count is 16-bit in the file and in the messages.
  static constexpr size_t kMaxEntries = 65'535;
  static constexpr const char* kFileName = "Data\\Gec.Dat";

  // Entries 1..Count() are Entries[0..Count() - 1]; Ready[i] is 1 once the
  // server confirmed entry i + 1 in this session.
  std::vector<GiftItemData> Entries;
  std::vector<uint8_t> Ready;

  size_t Count() const { return Entries.size(); }
  // The first entry (1-based) with the card id, 0 when none.
  int32_t Find(uint16_t CardId) const;

  // The file layout read from bytes: at most the count's entries, and only
  // those the bytes hold whole.
  void ReadFileBytes(std::string_view Bytes);
  // The file layout of the non-blank entries in table order.
  std::string FileBytes() const;
  // One entry in the file layout (also the details reply's entry layout).
  static void AppendEntry(std::string& Out, const GiftItemData& Entry);

  // The server's revision list: entries it does not name become blank; the
  // cards whose entry is missing or of another revision are answered, in
  // the server's order, as the ones to ask for.
  std::vector<uint16_t> CheckRevisions(const std::vector<TGiftRevision>& Server);
  // The entries and look-ups the last CheckRevisions went through: its cost,
  // which must grow with the table plus the list, not with their product.
  size_t CheckSteps = 0;
  // The server's details: each entry updates the card's entry, or fills the
  // first blank one, or is added at the end; the entry is then ready. False
  // when the table is full (65,535 entries) or out of memory, leaving the
  // entry out.
  bool Update(const std::vector<GiftItemData>& Details);

  // The table file under the installation: a missing file leaves the table
  // empty, and so does one that cannot be read (logged). Saving writes
  // through a temporary file, so the old table survives a failed write.
  void Load();
  bool Save() const;
};
