/*
 * Decodes the condition lists of the mission messages and words the reach, area and count lines,
 * keeping no state of its own. ReadConditionItems walks the payload, fills a fresh TConditionRead
 * for every whole item and passes it to the caller's callback. The line functions take such a
 * record: the reach line looks the player up on the field, the other two ask the NPC table for a
 * name. ConditionLineCut is a separate last step, because the area and count lines come back
 * uncut.
 */
#include "battle/field/condition_items.h"

#include <algorithm>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_table.h"
#include "world/world_players.h"

namespace {

// The items' sizes by sub-code (1..5); a reach item of kind 2, sub 4 and
// P2 0 carries a player id too.
constexpr std::array<size_t, 6> kItemBytes{0, 13, 17, 16, 20, 16};
constexpr size_t kReachWithPlayerBytes = 21;

uint16_t Word(std::string_view b, size_t at) {
  // The casts matter because a plain char may be signed, and a byte of 0x80 or more would then set
  // the upper bits too. The low byte comes first: 34 12 gives 0x1234.
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

uint32_t Dword(std::string_view b, size_t at) {
  return uint32_t(Word(b, at)) | uint32_t(Word(b, at + 2)) << 16;
}

// The 13-byte item at the start of the bytes, and its source record.
void ReadItem(std::string_view b, TConditionRead& out) {
  // The bytes are read unchecked, so the caller must have made sure that 13 are there.
  out.Item.Kind = uint8_t(b[0]);
  out.Item.Sub = Word(b, 1);
  out.Item.P1 = Word(b, 3);
  out.Item.P2 = Word(b, 5);
  out.Item.Flag = uint8_t(b[7]);
  out.Item.P3 = Dword(b, 8);
  out.Item.Group = uint8_t(b[12]);
  out.Source.fill(0);
  std::copy_n(b.begin(), 13, out.Source.begin() + 1);
}

std::string NpcName(uint16_t id) {
  return NpcTable ? NpcTable->GetName(id) : std::string();
}

}  // namespace

void ReadConditionItems(std::string_view payload,
                        const std::function<void(const TConditionRead&)>& each) {
  if (payload.size() < 3) return;
  const uint8_t subCode = uint8_t(payload[1]);
  if (subCode < 1 || subCode > 5) return;
  const uint8_t count = uint8_t(payload[2]);
  size_t at = 3;
  for (uint8_t i = 0; i < count; ++i) {
    const std::string_view rest = payload.substr(std::min(at, payload.size()));
    // Besides the 13-byte item, sub-code 2 adds 4 bytes (17), 3 and 5 add 3 (16), and 4 adds 3
    // before and 4 after (20).
    size_t size = kItemBytes[subCode];
    if (rest.size() < size) return;
    TConditionRead read;
    read.SubCode = subCode;
    switch (subCode) {
      case 1:
        ReadItem(rest, read);
        break;
      case 2:
        ReadItem(rest, read);
        read.X = uint8_t(rest[13]);
        read.Y = uint8_t(rest[14]);
        read.AreaRows = uint8_t(rest[15]);
        read.AreaColumns = uint8_t(rest[16]);
        if (read.Item.Kind == 2 && read.Item.Sub == 4 && read.Item.P2 == 0) {
          size = kReachWithPlayerBytes;
          // The first check covered 17 bytes only; the id at 17..20 needs this second one. The
          // larger size also moves the next item's start on by 21.
          if (rest.size() < size) return;
          read.PlayerId = Dword(rest, 17);
        }
        break;
      case 3:
        ReadItem(rest, read);
        read.NpcId = Word(rest, 13);
        read.Side = uint8_t(rest[15]);
        break;
      case 4:
        read.NpcId = Word(rest, 0);
        read.Side = uint8_t(rest[2]);
        ReadItem(rest.substr(3), read);
        read.X = uint8_t(rest[16]);
        read.Y = uint8_t(rest[17]);
        read.AreaRows = uint8_t(rest[18]);
        read.AreaColumns = uint8_t(rest[19]);
        break;
      default:
        read.NpcId = Word(rest, 0);
        read.Side = uint8_t(rest[2]);
        ReadItem(rest.substr(3), read);
        break;
    }
    at += size;
    each(read);
  }
}

std::string ReachConditionLine(const TConditionRead& read, const TFightField& field) {
  if (read.PlayerId != 0) {
    for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
      const TFightHum* f = field.Fighter(slot);
      // CharId is matched against a player id only for kinds 1 and 2, so an NPC with the same
      // number is passed over.
      if (!f || f->CharId != read.PlayerId || (f->Kind != 1 && f->Kind != 2)) continue;
      // The limits leave room for the words: 4 bytes of "player" and up to 17 of the name make 21,
      // then 4 more make 25 and 10 more 35.
      std::string line = CutBig5Text(std::string(big5::kPlayer) + f->Name, 21);
      line = CutBig5Text(line + std::string(big5::kReached), 25);
      return CutBig5Text(line + std::string(big5::kRedTargetArea), 35);
    }
  }
  return "Player reached target";
}

std::string AreaConditionLine(const TConditionRead& read, int32_t battleCode) {
  const uint8_t side = read.Side;
  const std::string w = side == 1 ? "Ally " : side == 2 ? "Enemy " : side == 3 ? "Neutral" : "";
  std::string rank;
  if (battleCode == 11374002) {
    const uint8_t kind = read.Item.Kind;
    rank = kind == 2 || kind == 11 ? "Captain" : kind == 3 ? "Lower" : "";
  }
  if (read.Item.Kind == 3 && read.Item.Sub == 3 && read.Item.P1 == 8)
    return w + " Reach " + "Target Area";
  return w + NpcName(read.NpcId) + " Reach " + rank + "Target Area";
}

std::string CountConditionLine(const TConditionRead& read) {
  // Side 1 gets no word here, unlike in the area line.
  const std::string w = read.Side == 2   ? std::string("Enemy ")
                        : read.Side == 3 ? std::string(big5::kNeutral)
                                         : std::string();
  const std::string name = NpcName(read.NpcId);
  const std::string p3 = std::to_string(read.Item.P3);
  if (read.Item.Kind == 2) return w + name + "Qty" + "down to" + p3 + "Next ";
  if (read.Item.Kind == 3) return w + name + "Qty" + "Reinf. " + p3 + "Prev";
  return w;
}

std::string ConditionLineCut(const std::string& line) {
  return CutBig5Text(line, 40);
}
