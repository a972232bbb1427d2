#pragma once
#include <cstdint>
#include <string_view>

#include "data/table_file.h"

namespace tables {

// Enters records 1..count by the 16-bit id at idOffset, in record order; id 0
// is skipped. The first id already entered shows duplicateText + record
// number + "Fix this!" and ends the indexing. Answers whether every record
// was entered.
bool IndexById(const TableFile& file, uint16_t count, uint16_t idOffset, IdIndex& index,
               std::string_view duplicateText, NoticeSink& notices);

}  // namespace tables
