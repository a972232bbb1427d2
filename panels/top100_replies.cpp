// The ranking replies (84/2): each kind filed into its store of the
// rankings window, the detail filled into the detail window.
#include <algorithm>
#include <string>

#include "actors/human.h"
#include "actors/pattern.h"
#include "data/lookups.h"
#include "data/server_ini.h"
#include "features/guild/guild_manage.h"
#include "login/login_windows.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "panels/top100_detail.h"
#include "panels/top100_form.h"
#include "player/local_player.h"
#include "player/player.h"

// Every field read whole: a body that ends early ends the handling.
class TopReader {
 public:
  // The reader works on the caller's bytes through a view, so the payload must outlive it.
  explicit TopReader(std::string_view Payload) : r_(Payload) {}
  // The comma runs the length check first and then returns the value read. The other readers
  // follow the same order, so no number is made from a partial field.
  uint8_t u8() { return r_.need(1), r_.u8(); }
  uint16_t u16() { return r_.need(2), r_.u16(); }
  uint32_t u32() { return r_.need(4), r_.u32(); }
  // A length byte and that many bytes; the first Keep of them are kept.
  std::string text(size_t Keep = 14) {
    // The whole length is consumed even when less is kept, or the next field would start inside
    // the name. A name of 20 bytes with Keep 14 moves the reader on by 20 and returns 14.
    const size_t length = u8();
    r_.need(length);
    std::string s = r_.bytes(length);
    if (s.size() > Keep) s.resize(Keep);
    return s;
  }
  std::string rest() { return r_.rest(); }

 private:
  net::Reader r_;
};

namespace {

uint32_t Below2To31(uint32_t Value, const char* What) {
  // Accepts values up to 2,147,483,647, those that a signed 32-bit number can hold. What only
  // names the field in the error text.
  if (Value >= 0x8000'0000u) throw net::RangeError(std::string("ranking ") + What + " of 2^31");
  return Value;
}

uint16_t Score16(uint32_t Value) {
  // The wire has 32 bits for this score and the store 16. Without the refusal, 65,536 would be
  // stored as 0.
  if (Value > 0xFFFF) throw net::RangeError("ranking equipment score above 65,535");
  return uint16_t(Value);
}

size_t StorePosition(int64_t Position, int32_t Limit) {
  // The stores have Limit + 1 entries with index 0 unused, so an accepted position is directly an
  // index. Position is signed and wide so that the negative values of page 0 arrive here as they
  // are.
  if (Position < 1 || Position > Limit)
    throw net::RangeError("ranking position " + std::to_string(Position) + " outside the store");
  return size_t(Position);
}

// The name the server list shows for a server of the chosen group.
std::string ServerNameOf(uint8_t Number) {
  if (!SelectServerForm) return {};
  const TServerListRows& rows = SelectServerForm->Rows;
  const std::vector<ServerIniGroup>& groups = rows.List().Groups;
  // ShownGroup counts from 1 and the group list from 0, while the server number counts from 0. No
  // window, no chosen group or a number past the end gives an empty name instead of an error.
  if (rows.ShownGroup < 1 || size_t(rows.ShownGroup) > groups.size()) return {};
  const std::vector<ServerIniServer>& servers = groups[size_t(rows.ShownGroup - 1)].Servers;
  if (Number >= servers.size()) return {};
  return DisplayNameOf(servers[Number].Name).Text;
}

}  // namespace

void TOq_Top100Form::QueueEnsign(uint32_t GuildId, bool Compare, uint8_t Flag) {
  TWk_OrganManage* organ = OrganManage;
  if (!organ) return;
  // Called for each row as it is filed, so a page asks for its missing emblems while it is being
  // read.
  const int32_t index = organ->IndexOfEnsign(GuildId);
  (void)Compare;
  (void)Flag;
  // The emblem store keeps no flag byte, so a changed emblem cannot be told
  // from a held one: only missing emblems are asked for.
  if (index >= 0) return;
  organ->QueueMissingEnsign(GuildId);
}

void TOq_Top100Form::RevTop100(std::string_view Payload) {
  TopReader r(Payload);
  // Each reply starts with these two bytes. The page is read even for kinds that do not use it,
  // because the body begins after it.
  const uint8_t kind = r.u8();
  const uint8_t page = r.u8();
  switch (kind) {
    case kTopCounts:
      // These counts must arrive before the paged lists: ReadPaged uses them to tell how many rows
      // a page holds. All are read before the level tab opens.
      LevelCount = r.u32();
      GoldCount = r.u32();
      EquipCount = r.u32();
      PartnerCount = r.u32();
      CityCount = r.u16();
      PKCount = r.u8();
      GuildCount = r.u8();
      for (uint8_t& count : WarCount)
        count = r.u8();
      // Set back to the kind without a list first, so that OpenTab does not start from whichever
      // list was shown before.
      Kind = kTopCounts;
      OpenTab(kTopLevel);
      return;
    case kTopLevel:
    case kTopGold:
    case kTopCity:
    case kTopEquip:
    case kTopPartner:
    case kTopGuild:
      ReadPaged(kind, page, r);
      return;
    case kTopPK:
    case kTopWar1:
    case kTopWar1 + 1:
    case kTopWar3:
      ReadWhole(kind, r);
      return;
    case kTopDetail:
      ReadDetail(r);
      return;
    default:
      return;
  }
}

void TOq_Top100Form::ReadPaged(uint8_t ListKind, uint8_t PageByte, TopReader& r) {
  const int64_t rows = TopRowsPerPage(ListKind);
  const int64_t count = CountOf(ListKind);
  const int64_t first = (int64_t(PageByte) - 1) * rows;
  // The message does not carry its number of rows; it follows from the count held. With 27 entries
  // and 13 rows, page 3 starts after position 26 and just one row is read. A count differing from
  // the server's would shift all that follows.
  for (int64_t i = 1; i <= rows && first + i <= count; ++i) {
    const int64_t position = first + i;
    switch (ListKind) {
      case kTopLevel: {
        // The position is checked before the row is read. The row is then built aside and stored
        // only when complete, so a body that breaks off leaves the old entry whole.
        const size_t p = StorePosition(position, kLevelLimit);
        TTopLevelRec row;
        row.Job = r.u8();
        row.Level = r.u8();
        row.Name = r.text();
        row.GuildId = Below2To31(r.u32(), "guild id");
        row.GuildName = r.text();
        Levels[p] = row;
        QueueEnsign(row.GuildId, false, 0);
        break;
      }
      case kTopGold: {
        const size_t p = StorePosition(position, kLevelLimit);
        TTopGoldRec row;
        row.Gold = Below2To31(r.u32(), "gold");
        row.Name = r.text();
        row.GuildId = Below2To31(r.u32(), "guild id");
        row.GuildName = r.text();
        row.Job = r.u8();
        Golds[p] = row;
        QueueEnsign(row.GuildId, false, 0);
        break;
      }
      case kTopCity:
      case kTopEquip: {
        // The two lists differ in the limit of the store and in the width of the score, 16 bits
        // for the city and 32 for the equipment. The fields after the score are the same.
        const bool city = ListKind == kTopCity;
        const size_t p = StorePosition(position, city ? kLevelLimit : kEquipLimit);
        TTopScoreRec row;
        row.Score = city ? r.u16() : Score16(r.u32());
        row.Name = r.text();
        row.GuildId = Below2To31(r.u32(), "guild id");
        row.GuildName = r.text();
        row.Job = r.u8();
        (city ? Cities : Equips)[p] = row;
        QueueEnsign(row.GuildId, false, 0);
        break;
      }
      case kTopPartner: {
        const size_t p = StorePosition(position, kEquipLimit);
        TTopPartnerRec row;
        row.Score = Score16(r.u32());
        row.Name = r.text();
        // The owner's name has the shorter limit of 10 bytes; the partner's own name keeps the
        // usual 14.
        row.Owner = r.text(10);
        row.GuildId = Below2To31(r.u32(), "guild id");
        row.GuildName = r.text();
        row.Level = r.u8();
        row.Job = r.u8();
        Partners[p] = row;
        QueueEnsign(row.GuildId, false, 0);
        break;
      }
      case kTopGuild: {
        const size_t p = StorePosition(position, kEquipLimit);
        TTopGuildRec row;
        row.Score = r.u16();
        row.GuildId = Below2To31(r.u32(), "guild id");
        row.Hidden = r.u32();
        row.Name = r.text();
        row.Leader = r.text();
        row.EnsignFlag = r.u8();
        row.Level = r.u8();
        Guilds[p] = row;
        QueueEnsign(row.GuildId, true, row.EnsignFlag);
        break;
      }
      default:
        return;
    }
  }
  // A page byte of 0 names positions before the first: StorePosition
  // refuses them, and no own rank follows.
  if (PageByte != 1) return;
  // Only page 1 carries the own rank, after its rows. It is read even when the list is empty,
  // since the loop above then reads nothing.
  const uint32_t own = r.u32();
  switch (ListKind) {
    case kTopLevel:
      OwnLevel = own;
      // Takes all the bytes left, so it has to come after the own rank.
      Note = r.rest();
      break;
    case kTopGold:
      OwnGold = own;
      break;
    case kTopCity:
      OwnCity = own;
      break;
    case kTopEquip:
      OwnEquip = own;
      break;
    case kTopPartner:
      OwnPartner = own;
      break;
    case kTopGuild:
      OwnGuild = own;
      break;
    default:
      break;
  }
}

void TOq_Top100Form::ReadWhole(uint8_t ListKind, TopReader& r) {
  const uint8_t count = r.u8();
  if (ListKind == kTopPK) {
    // An empty reply sets the count and leaves the old rows in place; the count of 0 keeps them
    // from being painted.
    PKCount = count;
    if (count == 0) return;
    // The list gets its full size before the rows are read, so it agrees with the count even if
    // the body breaks off. Rows not reached keep rank 0, at which the painting stops.
    PKs.assign(count, TTopPKRec{});
    for (TTopPKRec& row : PKs) {
      row.Rank = r.u8();
      row.Wins = r.u16();
      row.Name = r.text();
      row.GuildId = Below2To31(r.u32(), "guild id");
      row.GuildName = r.text();
      row.Job = r.u8();
      QueueEnsign(row.GuildId, false, 0);
    }
    const std::string own = LocalPlayer ? LocalPlayer->Name : std::string();
    // The stored names were cut to 14 bytes, so the player's name is cut likewise; a name of 16
    // bytes would not match otherwise. An empty name matches no row.
    for (const TTopPKRec& row : PKs)
      if (!own.empty() && row.Name == own.substr(0, 14)) OwnPKRank = row.Rank;
    return;
  }
  const size_t list = size_t(ListKind - kTopWar1);
  WarCount[list] = count;
  if (count == 0) return;
  Wars[list].assign(count, TTopWarRec{});
  for (TTopWarRec& row : Wars[list]) {
    // Wins come before the rank here, the reverse of the duel rows above.
    row.Wins = r.u16();
    row.Rank = r.u8();
    const uint8_t server = r.u8();
    if (server > 99) throw net::RangeError("ranking server number above 99");
    row.Name = r.text();
    row.Job = r.u8();
    // The label is worked out on arrival and kept as text, so it reflects the server group chosen
    // at that moment.
    row.Server = TopServerLabel(ServerNameOf(server));
  }
}

void TOq_Top100Form::ReadDetail(TopReader& r) {
  TOq_Top100Form_IV* detail = Oq_Top100Form_IV;
  // The body does not say which list it belongs to; the kind shown decides how it is read. On
  // other lists the reply is dropped unread.
  if (!detail || (Kind != kTopEquip && Kind != kTopPartner)) return;
  THuman& figure = *detail->Figure;
  if (Kind == kTopEquip) {
    // A partner detail before must not leave its NPC to the dressing.
    figure.NpcRecordIndex = 0;
    figure.TransformNpcId = 0;
    figure.BodyType = r.u8();
    figure.LookVariant = r.u8();
    figure.Kind = 2;
    // Five 32-bit values, one for each part from 1 to 5. Each pass starts from the digits the
    // former one left, so the parts add up in one set.
    for (int32_t part = 1; part <= 5; ++part) {
      TPattDigits digits = figure.PattDigits;
      SeparatePatt(digits, int32_t(r.u32()), part, 255);
      figure.PattDigits = digits;
    }
  } else {
    const uint16_t npc = r.u16();
    // The NPC's body type, record index, picture and type byte; the name
    // stays the partner's, as the look-up gave it.
    const std::string name = figure.Name;
    figure.SetupFromNpcRecord(npc);
    figure.Name = name;
    // Set after the record is applied, so this value stands whatever the set-up does.
    figure.Kind = 4;
    // The fill has to come before the look value, which changes part 1 on top of it. A look value
    // of 0 leaves the digits as they are at this point.
    if (!IsNpcClass4000(npc)) figure.PattDigits.fill(4);
    const uint32_t look = r.u32();
    if (look != 0) {
      TPattDigits digits = figure.PattDigits;
      SeparatePetPatt(digits, int32_t(look), 1, 255);
      figure.PattDigits = digits;
    }
  }
  // Each slot takes 9 bytes, so the six take 54. Index 0 of the slots is not filled.
  for (int32_t s = 1; s <= 6; ++s) {
    TTopDetailSlot& slot = detail->Slots[size_t(s)];
    slot.Item = r.u16();
    slot.LookItem = r.u16();
    slot.Forging = r.u8();
    slot.Packed = r.u8();
    slot.Enhance = r.u8();
    slot.Attached = r.u16();
  }
  if (Kind == kTopEquip) {
    r.u8();  // the type byte: the figure keeps its own
    r.u8();  // the effect level
    r.u8();
  } else {
    // Three bytes end the body in both layouts. They are not used, but reading them makes sure the
    // body is complete before the window opens.
    r.u8();
    r.u16();
  }
  detail->Show();
}
