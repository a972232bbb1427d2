// The NPC table's loader, then every lookup over the ids it indexed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"

namespace {

void Sweep(const TFNpc& npcs) {
  for (uint32_t n = 0; n <= npcs.RecordCount() + 1u; ++n) {
    const uint16_t id = npcs.Record(n).U16(tables::npc_field::Id);
    TFNpc::TNpcRecord record;
    npcs.GetRecord(id, record);
    (void)npcs.RecordOf(id);
    (void)npcs.IndexOfKey(n);
    (void)npcs.GetName(id);
    (void)npcs.GetKind(id);
    (void)npcs.GetVoiceNumber(id);
    (void)npcs.GetByte109(id);
    (void)npcs.GetMercenaryFlag(id);
    (void)npcs.GetDword132(id);
    (void)npcs.GetDword136(id);
    (void)npcs.HasByte89(id);
    (void)npcs.IsPartner(id);
    (void)npcs.IsKind11OrClass2000(id);
    (void)npcs.IsSpecialNpc(id);
    (void)npcs.IsUntrainable(id);
    (void)npcs.IndexOfSkill(id, 10'001);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* npcs = new TFNpc();
  tables::ListNoticeSink notices;
  const std::span<const uint8_t> bytes(data, size);
  // The seeds carry the default keys; other keys read the same bytes
  // differently.
  for (const tables::TableKeys& keys :
       {tables::TableKeys{}, tables::TableKeys{0x5A, 0xA55A, 0x12345678, 3}}) {
    npcs->LoadFromBytes(bytes, keys, notices);
    Sweep(*npcs);
  }
  return 0;
}
