/*
 * Finds an item's place in a fixed table of upgrade rows by key and item id. Both lookups scan the
 * rows from the top through one shared column search; one keeps the last match, the other stops at
 * the first.
 */
#include "features/mall/forge_chains.h"

#include <cstddef>

// Keys 19891 and 19561 each have two rows, so a lookup must go on past a row whose key fits but
// which lacks the item.
const std::array<TUpgradeChainRow, 19> UpgradeChainTable{{
    {19681, {11101, 11103, 11105, 11107, 11110, 11048, 11117}},
    {19682, {11102, 11104, 11106, 11108, 11111, 11050, 11118}},
    {20301, {12072, 12074, 12076, 12078, 12080, 12082, 12504}},
    {20302, {12073, 12075, 12077, 12079, 12081, 12083, 12505}},
    {19891, {14076, 14079, 14081, 14083, 14085, 14120, 14122}},
    {19891, {14078, 14080, 14082, 14084, 14086, 14121, 14123}},
    {19651, {18063, 18066, 18067, 18068, 18069, 0, 0}},
    {20807, {13061, 13062, 13063, 13060, 13068, 13059, 13069}},
    {19601, {22135, 22163, 22171, 22175, 22210, 22216, 22223}},
    {13822, {22157, 22160, 22168, 22172, 22207, 22213, 22220}},
    {13901, {22158, 22161, 22169, 22173, 22208, 22214, 22221}},
    {13831, {22159, 22162, 22170, 22174, 22209, 22215, 22222}},
    {19571, {25191, 25204, 25212, 25222, 25589, 25592, 25605}},
    {19561, {25192, 25205, 25213, 25223, 25590, 25593, 25606}},
    {19561, {25215, 25216, 25217, 25224, 25591, 25595, 25607}},
    {28841, {15050, 15053, 15054, 15055, 15056, 15057, 15058}},
    {21871, {21174, 21175, 21209, 21210, 21211, 21212, 21223}},
    {29101, {21213, 21214, 21215, 21216, 21217, 21218, 21224}},
    {20321, {25207, 25599, 25600, 25601, 25602, 25603, 25608}},
}};

namespace {

int32_t ColumnIn(const TUpgradeChainRow& row, uint16_t item) {
  // Columns count from 1, which leaves 0 free to mean not found.
  for (int32_t j = 1; j <= 7; ++j)
    if (row.Steps[size_t(j - 1)] == item) return j;
  return 0;
}

}  // namespace

int32_t LastChainColumn(uint16_t key, uint16_t item) {
  int32_t column = 0;
  for (const TUpgradeChainRow& row : UpgradeChainTable) {
    if (row.Key != key) continue;
    if (const int32_t j = ColumnIn(row, item); j != 0) column = j;
  }
  return column;
}

TChainPlace FirstChainPlace(uint16_t key, uint16_t item) {
  for (const TUpgradeChainRow& row : UpgradeChainTable) {
    if (row.Key != key) continue;
    const int32_t j = ColumnIn(row, item);
    if (j == 0) continue;
    // As j counts from 1, Steps[j] is the following item, and j < 7 keeps that index inside the
    // row. Under key 19651, item 18069 gives column 5 and no next step, because Steps[5] is 0.
    return {j, j < 7 && row.Steps[size_t(j)] != 0};
  }
  return {};
}
