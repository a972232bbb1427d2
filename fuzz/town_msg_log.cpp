// The city message log's files (log.dat, UnReadMsg.dat): any bytes read as
// records, their repeats removed, each drawn into lines and dated, and what
// is written back reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/city/windows/town_msg_log.h"
#include "features/city/windows/town_record_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<TTownMsgRecord> records = DecodeTownMsgs(data, size);
  if (records.size() != size / TTownMsgRecord::kSize) std::abort();
  const std::vector<TTownMsgRecord> kept = WithoutRepeats(records);
  if (kept.size() > records.size() || kept.size() > 1000) std::abort();
  for (const TTownMsgRecord& r : kept) {
    if (r.Length > TTownMsgRecord::kTextBytes) std::abort();
    for (const std::string& line : TownRecordLines(std::string(r.View())))
      if (line.size() > 30) std::abort();
    (void)TownRecordTime(r.Time);
  }
  const std::string bytes = EncodeTownMsgs(kept);
  const std::vector<TTownMsgRecord> back =
      DecodeTownMsgs(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (back.size() != kept.size()) std::abort();
  for (size_t i = 0; i < kept.size(); ++i)
    if (back[i].View() != kept[i].View()) std::abort();
  return 0;
}
