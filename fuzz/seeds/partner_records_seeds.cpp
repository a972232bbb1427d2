// Seeds of the partner records harness: each list whole, with a record cut
// short, with a slot above 10, and with a name length running past the end;
// the inn replies that move partners, with an entry above 10.
#include "fuzz/seeds/partner_records_seeds.h"

#include <string>

#include "fixtures/inn_writers.h"
#include "fixtures/partner_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The selector byte, then the body after its major and minor.
fixtures::Bytes Seed(uint8_t selector, const std::string& body) {
  fixtures::Bytes out{selector};
  out.insert(out.end(), body.begin() + 2, body.end());
  return out;
}

fixtures::PartnerRecord Record(uint8_t slot, uint16_t npc, const std::string& name) {
  fixtures::PartnerRecord r;
  r.Slot = slot;
  r.NpcId = npc;
  r.Name = name;
  r.Wis = 40;
  r.Equipment[0].ItemId = 21000;
  r.Costumes[7].ItemId = 19071;
  r.LookNpcId = 3003;
  return r;
}

}  // namespace

void WritePartnerRecordsSeeds(const std::string& root) {
  const std::string t = "partner_records";
  const std::string list =
      fixtures::PartnerListBody({Record(1, 3001, "Rex"), Record(2, 12052, "")});
  WriteSeed(root, t, "list", Seed(0, list));
  WriteSeed(root, t, "list_cut", Seed(0, list.substr(0, list.size() - 3)));
  WriteSeed(root, t, "list_slot_11", Seed(0, fixtures::PartnerListBody({Record(11, 3002, "X")})));
  const std::string followers = fixtures::FollowersBody(
      {{.PlayerId = 2000, .NpcId = 3002, .Ride = 1, .Name = "Teddy", .LookNpcId = 3003},
       {.PlayerId = 9, .NpcId = 3001}});
  WriteSeed(root, t, "followers", Seed(1, followers));
  WriteSeed(root, t, "followers_cut", Seed(1, followers.substr(0, followers.size() - 1)));
  const std::string partners = fixtures::PlayerPartnersBody(
      2000, {{.Slot = 3, .NpcId = 3001, .Name = "Grr"}, {.Slot = 4, .NpcId = 12052, .Ride = 1}});
  WriteSeed(root, t, "partners", Seed(2, partners));
  WriteSeed(root, t, "partners_slot_11",
            Seed(2, fixtures::PlayerPartnersBody(2000, {{.Slot = 11, .NpcId = 3001}})));
  fixtures::InnRecord stored;
  stored.Entry = 3;
  stored.NpcId = 3001;
  stored.Name = "Rexington12!";
  stored.LookNpcId = 3003;
  stored.Caged = 2;
  const std::string inn = fixtures::InnListBody({stored, {.Entry = 10, .NpcId = 3002}});
  WriteSeed(root, t, "inn_list", Seed(3, inn));
  WriteSeed(root, t, "inn_list_cut", Seed(3, inn.substr(0, inn.size() - 4)));
  WriteSeed(root, t, "inn_list_entry_11", Seed(3, fixtures::InnListBody({{.Entry = 11}})));
  WriteSeed(root, t, "inn_store", Seed(4, fixtures::InnStoredBody(3, 1)));
  WriteSeed(root, t, "inn_clear", Seed(5, fixtures::InnEntryClearedBody(3)));
  WriteSeed(root, t, "inn_take", Seed(6, fixtures::InnTakenBody(3, 2)));
  WriteSeed(root, t, "inn_restore", Seed(7, fixtures::InnRestoredBody(0, 2)));
  WriteSeed(root, t, "inn_swap", Seed(8, fixtures::InnSwappedBody(1, 3)));
  WriteSeed(root, t, "inn_swap_entry_11", Seed(8, fixtures::InnSwappedBody(1, 11)));
  WriteSeed(root, t, "name_past_end",
            fixtures::Bytes{2, 0xD0, 0x07, 0, 0, 1, 0xB9, 0x0B, 0, 0, 0, 0, 0xFF, 'a'});
}

}  // namespace fuzzseeds
