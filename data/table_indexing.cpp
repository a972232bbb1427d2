/*
 * Fills an IdIndex from a table's records and stops with a notice at the first repeated id.
 */
#include "data/table_indexing.h"

namespace tables {

bool IndexById(const TableFile& file, uint16_t count, uint16_t idOffset, IdIndex& index,
               std::string_view duplicateText, NoticeSink& notices) {
  // The 32-bit counter lets the loop end even for a count of 65535.
  for (uint32_t n = 1; n <= count; ++n) {
    if (index.Add(file.Record(n).U16(idOffset), uint16_t(n)) == IdIndex::Enter::Duplicate) {
      notices.Notice(DuplicateNotice(duplicateText, n));
      return false;
    }
  }
  return true;
}

}  // namespace tables
