#include <algorithm>
#include <string>
#include <vector>

#include "features/mall/shopping_manager.h"
#include "net/field_reader.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr uint16_t kMarker = 1028;
// A saved list is a few hundred bytes; anything far larger is not one.
constexpr uint64_t kReadLimit = 64 * 1024;

uint8_t Key() {
  return uint8_t(platform::ClientSettings().GetInt("mall.saved_list_key"));
}

std::string FileName(const TKz_ShoppingManager& m) {
  return "User\\shm" + m.SavedListFileId() + ".asd";
}

void PutLine(std::string& out, uint16_t word, uint8_t key) {
  out.push_back(char(2));
  out.push_back(char(uint8_t(word & 0xFF) ^ key));
  out.push_back(char(uint8_t(word >> 8) ^ key));
}

// The category's list in the points offers: 7 and 9 share list 7; 8 and
// anything else have none.
int32_t ListOf(uint8_t category) {
  if (category >= 1 && category <= 7) return category;
  if (category == 9) return 7;
  return 0;
}

}  // namespace

std::string TKz_ShoppingManager::SavedListFileId() const {
  const uint32_t id = LocalPlayer ? LocalPlayer->CharId : 0;
  const uint32_t constant = uint32_t(platform::ClientSettings().GetInt("mall.saved_list_id"));
  return std::to_string(int32_t(id ^ constant));
}

void TKz_ShoppingManager::ClearSavedList() {
  Saved.fill(TMallOffer{});
  SavedCount = 0;
  SavedOrder.clear();
}

void TKz_ShoppingManager::AddSavedOffer(uint16_t itemId, uint16_t offerNo, bool write,
                                        uint8_t packCount, uint8_t category) {
  int32_t reuse = 0;
  for (int32_t n = 1; n <= kSavedSlots; ++n) {
    if (Saved[size_t(n)].ItemId != itemId || Saved[size_t(n)].PackCount != packCount) continue;
    const auto at = std::find(SavedOrder.begin(), SavedOrder.end(), std::to_string(n));
    if (at == SavedOrder.end()) continue;
    reuse = n;
    Saved[size_t(n)] = TMallOffer{};
    SavedOrder.erase(at);
    break;
  }
  const int32_t list = ListOf(category);
  const TMallOffer* found = nullptr;
  for (int32_t k = 1;
       list != 0 && k <= PointOffers.Count[size_t(list)] && k <= TOfferSet::kCapacity[size_t(list)];
       ++k) {
    const TMallOffer* o = PointOffers.At(list, k);
    if (o && o->ItemId == itemId && o->Category == category && o->OfferNo == offerNo &&
        o->PackCount == packCount) {
      found = o;
      break;
    }
  }
  if (!found) return;
  int32_t slot = reuse;
  if (slot == 0) {
    slot = ++SavedCount;
    if (SavedCount > kSavedSlots) {
      // The oldest entry gives its slot; an order list that lost track
      // (never in practice) falls back to the last slot.
      slot = kSavedSlots;
      if (!SavedOrder.empty()) {
        const int n = std::atoi(SavedOrder.front().c_str());
        if (n >= 1 && n <= kSavedSlots) slot = n;
        SavedOrder.erase(SavedOrder.begin());
      }
      Saved[size_t(slot)] = TMallOffer{};
      SavedCount = kSavedSlots;
    }
  }
  Saved[size_t(slot)] = *found;
  SavedOrder.push_back(std::to_string(slot));
  if (write) WriteSavedList();
}

void TKz_ShoppingManager::RevSaveOffer(std::string_view payload) {
  net::Reader r(payload);
  r.need(6);
  const uint8_t category = r.u8();
  const uint16_t itemId = r.u16();
  const uint16_t offerNo = r.u16();
  const uint8_t packCount = r.u8();
  AddSavedOffer(itemId, offerNo, true, packCount, category);
}

void TKz_ShoppingManager::WriteSavedList() const {
  const uint8_t key = Key();
  std::string out;
  PutLine(out, kMarker, key);
  for (const std::string& entry : SavedOrder) {
    const int n = std::atoi(entry.c_str());
    const TMallOffer o = n >= 1 && n <= kSavedSlots ? Saved[size_t(n)] : TMallOffer{};
    PutLine(out, o.ItemId, key);
    PutLine(out, o.Category, key);
    PutLine(out, o.OfferNo, key);
    PutLine(out, o.PackCount, key);
  }
  // Written whole or not at all: a failed write keeps the last good list.
  if (platform::CreateDir("User"))
    platform::WriteFileAtomic(FileName(*this), out.data(), out.size());
}

void TKz_ShoppingManager::ReadSavedList() {
  ClearSavedList();
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(FileName(*this), bytes, kReadLimit)) return;
  const uint8_t key = Key();
  std::vector<uint16_t> words;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t len = bytes[pos++];
    if (bytes.size() - pos < len) break;  // a cut line ends the reading
    // Lines are two bytes; any other length reads what it holds of them.
    const uint8_t lo = len >= 1 ? uint8_t(bytes[pos] ^ key) : 0;
    const uint8_t hi = len >= 2 ? uint8_t(bytes[pos + 1] ^ key) : 0;
    words.push_back(uint16_t(lo | (hi << 8)));
    pos += len;
  }
  // Line 0 is the marker, taken as it is.
  for (size_t k = 1; k + 3 < words.size(); k += 4)
    AddSavedOffer(words[k], words[k + 2], false, uint8_t(words[k + 3]), uint8_t(words[k + 1]));
}
