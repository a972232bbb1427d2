// The gift exchange table file: whatever the file holds, loading gives a
// table whose ready flags match its entries, saving it and reading that back
// gives the same file, and a revision check and an update of the table with
// its own entries keep those invariants and the 16-bit count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/gift_table.h"
#include "fuzz/fuzz_install.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  install.Put("Data/Gec.Dat", data, size);
  platform::ForgetDirectoryCache();
  TGiftTable table;
  table.Load();
  if (table.Ready.size() != table.Count()) __builtin_trap();
  const std::string saved = table.FileBytes();
  TGiftTable again;
  again.ReadFileBytes(saved);
  if (again.FileBytes() != saved) __builtin_trap();

  std::vector<TGiftRevision> revisions;
  for (size_t i = 0; i < table.Count(); i += 2)
    revisions.push_back({table.Entries[i].CardId, uint8_t(table.Entries[i].Revision + (i % 4))});
  const std::vector<uint16_t> ask = table.CheckRevisions(revisions);
  if (ask.size() > revisions.size()) __builtin_trap();
  const std::vector<GiftItemData> details(again.Entries.rbegin(), again.Entries.rend());
  table.Update(details);
  if (table.Ready.size() != table.Count() || table.Count() > TGiftTable::kMaxEntries)
    __builtin_trap();
  for (const GiftItemData& d : details)
    if (!d.Blank() && table.Find(d.CardId) == 0) __builtin_trap();
  return 0;
}
