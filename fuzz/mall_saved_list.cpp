// The mall's saved-list reader: whatever the file holds, the list keeps at
// most 32 entries in slots 1..32, and the next write is a whole file of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/mall/shopping_manager.h"
#include "fuzz/fuzz_install.h"
#include "player/local_player.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static TPlayer player;
  static TKz_ShoppingManager* mall = [] {
    auto* m = new TKz_ShoppingManager();
    // A few offers of every list the file can name, so entries are found.
    for (int32_t list = 1; list <= 7; ++list)
      for (int32_t k = 1; k <= 4; ++k) {
        TMallOffer& o = *m->PointOffers.At(list, k);
        o.ItemId = uint16_t(list * 10 + k);
        o.Category = uint8_t(list);
        o.OfferNo = uint16_t(k);
        o.PackCount = 1;
        m->PointOffers.Count[size_t(list)] = uint8_t(k);
      }
    return m;
  }();
  player.CharId = 4242;
  LocalPlayer = &player;
  std::string name = "User\\shm" + mall->SavedListFileId() + ".asd";
  std::string relative = name;
  for (char& c : relative)
    if (c == '\\') c = '/';
  install.Put(relative, data, size);
  platform::ForgetDirectoryCache();
  mall->ReadSavedList();
  if (mall->SavedCount > 32 || mall->SavedOrder.size() > 32) __builtin_trap();
  for (const std::string& slot : mall->SavedOrder) {
    const int n = std::atoi(slot.c_str());
    if (n < 1 || n > 32) __builtin_trap();
  }
  mall->WriteSavedList();
  std::vector<uint8_t> saved;
  if (!platform::ReadWholeFile(name, saved) ||
      saved.size() != 3 * (4 * mall->SavedOrder.size() + 1))
    __builtin_trap();
  return 0;
}
