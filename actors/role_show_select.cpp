// Choosing the family member that holds a picture, the sets of NPC figures,
// and the vehicle kinds with their rider seats.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/role_show.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "net/game_sockets.h"

namespace {

using Names = std::initializer_list<std::string_view>;

// One family. A live set listed in Triggers selects the row, Default is the answer when no member
// fits, and Members are the candidates for a picture number. The order of Members matters, because
// SelectRoleShowPart keeps the last one that fits. The lists only refer to their names, so a row
// has to be built in place from literals, as kFamilies does.
struct FamilyRow {
  Names Triggers;
  std::string_view Default;
  Names Members;
};

// Tried in order; the first family that has the set as a trigger decides.
const FamilyRow kFamilies[] = {
    {{"001", "001_a01", "001_b01", "001_b02", "001_b03", "001_b04", "001_b05", "001_c01", "003",
      "003_d01", "003j", "003j_c01", "003j_d01", "009", "009_c01", "009_d01", "009_a01", "002",
      "009sr"},
     "001",
     {"001_a01",  "001_b01",  "001_b02", "001_b03", "001_b04", "001_b05", "001_c01",
      "002",      "002_a01",  "002_b01", "002_b02", "002_b03", "002_b04", "002_b05",
      "002_b06",  "002_c01",  "002_d01", "002_d02", "003",     "003_d01", "003j",
      "003j_c01", "003j_d01", "009",     "009_a01", "009_c01", "009_d01", "009sr"}},
    {{"008un", "008un_a01", "008un_b01", "008un_c01", "008un_d01", "008sw", "008sw_c01",
      "008sw_d01", "008ci", "008nc", "009pb"},
     "008un",
     {"008un_a01", "008un_b01", "008un_c01", "008un_d01", "008unj", "008unj_c01", "008unj_d01",
      "008sw", "008sw_c01", "008sw_d01", "008swj", "008swj_c01", "008swj_d01", "008ci", "008nc",
      "009pb"}},
    {{"008sh", "008sh_b02"}, "008sh", {"008sh_b02"}},
    {{"005h"}, "005h", {"005h_b01"}},
    {{"003w"}, "003w", {}},
    {{"003w2"}, "003w2", {}},
    {{"003sh"}, "003sh", {}},
    {{"003bk"}, "003bk", {}},
    {{"003a"}, "003a", {}},
    {{"003h"}, "003h", {}},
    {{"003bd"}, "003bd", {}},
    {{"004c", "004c_1", "004c_01", "004c_b02", "004c_c01", "004c_d01", "004c1"},
     "004c",
     {"004c_b02", "004c_c01", "004c_d01", "004c1"}},
    {{"004e", "004e_1", "004e_a01", "004e_b01", "004e_b02", "004e1", "004e1_c01", "004e2"},
     "004e",
     {"004e_a01", "004e_b01", "004e_b02", "004e1", "004e1_c01", "004e2"}},
    {{"004s", "004s1", "004s_b01", "004s_b02", "004s_c01", "004s_d01"},
     "004s",
     {"004s_b01", "004s_b02", "004s_c01", "004s_d01", "004s1"}},
    {{"004a", "004a_b02", "004a_d01"}, "004a", {"004a_b02", "004a_d01"}},
    {{"004w", "004w1", "004w1_a01", "004w1_b01", "004w1_b02", "004w1_c01", "004w1_d01", "004w1j",
      "004w1j_c01", "004w1j_d01", "004w2"},
     "004w",
     {"004w1", "004w1_a01", "004w1_b01", "004w1_b02", "004w1_c01", "004w1_d01", "004w1j",
      "004w1j_c01", "004w1j_d01", "004w2"}},
    {{"005c", "005c_1", "005c_01", "005c_b02", "005c_c01", "005c_d01", "005c1"},
     "005c",
     {"005c_b02", "005c_c01", "005c_d01", "005c1"}},
    {{"005e", "005e_1", "005e_a01", "005e_b01", "005e_b02", "005e1", "005e1_c01", "005e2"},
     "005e",
     {"005e_a01", "005e_b01", "005e_b02", "005e1", "005e1_c01", "005e2"}},
    {{"005s", "005s1", "005s_b01", "005s_b02", "005s_c01", "005s_d01"},
     "005s",
     {"005s_b01", "005s_b02", "005s_c01", "005s_d01", "005s1"}},
    {{"005a", "005a_b02", "005a_d01"}, "005a", {"005a_b02", "005a_d01"}},
    {{"005w", "005w_01", "005w1", "005w1_a01", "005w1_b01", "005w1_b02", "005w1_c01", "005w1_d01",
      "005w1j", "005w1j_c01", "005w1j_d01", "005w2"},
     "005w",
     {"005w1", "005w1_a01", "005w1_b01", "005w1_b02", "005w1_c01", "005w1_d01", "005w1j",
      "005w1j_c01", "005w1j_d01", "005w2"}},
    {{"001_1", "001_01"}, "001", {}},
    {{"001w"}, "001w", {}},
    {{"008", "008_1", "008_01", "008f", "008f_d01", "008_a01", "008_b01", "008_c01", "008j",
      "008j_c01", "008j_d01"},
     "008",
     {"008_a01", "008_b01", "008_c01", "008f", "008f_d01", "008j", "008j_c01", "008j_d01"}},
    {{"007", "007_a01", "007_b01", "007_b02", "007_c01", "007_d01", "007j", "007j_c01", "007j_d01"},
     "007",
     {"007_a01", "007_b01", "007_b02", "007_c01", "007_d01", "007j", "007j_c01", "007j_d01"}},
    {{"006", "006_a01"}, "006", {"006_a01"}},
};

// The families with their sets' global slots looked up once; the slots never
// move, so a set made or freed later is seen.
struct Family {
  // Each entry is the address of a slot, not of a set, so it must be dereferenced at the moment of
  // use and may then give null.
  std::vector<Trole_show**> Triggers;
  Trole_show** Default = nullptr;
  std::vector<Trole_show**> Members;
};

// Built on the first call and kept for the rest of the run, so later calls do no look-ups by name.
const std::vector<Family>& Families() {
  static const std::vector<Family> families = [] {
    std::vector<Family> out;
    for (const FamilyRow& row : kFamilies) {
      Family f;
      for (std::string_view name : row.Triggers)
        f.Triggers.push_back(&RoleShowSet(name));
      f.Default = &RoleShowSet(row.Default);
      for (std::string_view name : row.Members)
        f.Members.push_back(&RoleShowSet(name));
      out.push_back(std::move(f));
    }
    return out;
  }();
  return families;
}

// Takes the account kinds 105, 106 and 107, one more than the speaker test of the speech bubbles
// accepts.
bool IsGameMaster(int32_t id) {
  const uint8_t kind = AccountKind(id);
  return kind >= 105 && kind <= 107;
}

}  // namespace

// Finds the row that family triggers, then walks its members and keeps the last one whose IdBase
// is not above the picture. With members based at 100, 300 and 200 in that order, picture 350
// gives the third, since list order counts and not the highest base; picture 150 gives the first,
// and picture 50 gives the default. The caller still has to load the frames.
Trole_show* SelectRoleShowPart(int32_t picture, Trole_show* family) {
  if (picture <= 0 || !family) return nullptr;
  for (const Family& f : Families()) {
    bool trigger = false;
    // Sets are compared by address through their current slots. An empty slot holds null and
    // cannot match, because a null family was turned away above.
    for (Trole_show** t : f.Triggers)
      if (*t == family) trigger = true;
    if (!trigger) continue;
    // The default slot may itself be empty, so the result can be null even when a family was
    // found.
    Trole_show* result = *f.Default;
    // The null test must come first, as a member's set may not exist; a base of 0 or less marks a
    // set that cannot be placed by number.
    for (Trole_show** m : f.Members)
      if (*m && (*m)->IdBase > 0 && (*m)->IdBase <= picture) result = *m;
    return result;
  }
  return nullptr;
}

// Body types 3 and 4 have one fixed set each, while type 0 goes through the NPC record and the
// "008" family. The answer is null when nothing is to be drawn; otherwise the set comes back with
// the frames of the actor's current action already requested.
Trole_show* RoleShowOfHuman(THuman& actor) {
  if (actor.BodyType == 3 || actor.BodyType == 4) {
    Trole_show* set = RoleShowSet(actor.BodyType == 3 ? "004f" : "005f");
    if (!set) return nullptr;
    // BodyPicture counts from 0 within the set, so picture 2 becomes 4603 for type 3 and 5603 for
    // type 4.
    const int32_t base = actor.BodyType == 3 ? 4601 : 5601;
    set->LoadActionFrames(int32_t(actor.BodyPicture) + base, actor.FrameIndex, actor.FrameSet);
    return set;
  }
  if (actor.BodyType != 0) return nullptr;
  // A transformation replaces the actor's own id for the game master test as well as for the
  // record.
  const uint32_t n = actor.TransformNpcId != 0 ? actor.TransformNpcId : actor.CharId;
  if (IsGameMaster(int32_t(n))) return nullptr;
  // Without a game connection the account of the local record is tested too, and a game master
  // there hides this set for every actor of body type 0.
  if (!GameConnectionUp() && LocalHuman() && IsGameMaster(int32_t(LocalRecord().AccountNumber)))
    return nullptr;
  if (!NpcTable) return nullptr;
  const int32_t picture = NpcTable->RecordOf(n).U16(94);
  // The "008" set serves as the key to its family. While its slot is empty the answer is null,
  // even if other members are loaded.
  Trole_show* set = SelectRoleShowPart(picture, RoleShowSet("008"));
  if (!set) return nullptr;
  set->LoadActionFrames(picture, actor.FrameIndex, actor.FrameSet);
  return set;
}

// Maps a part number to a picture field of the NPC record and to one of three frames. Unlike
// RoleShowOfHuman it reads the record of CharId and ignores a transformation.
Trole_show* PartRoleShowOfHuman(THuman& actor, uint8_t part) {
  if (actor.BodyType != 0 || !NpcTable || NpcTable->IndexOf(actor.CharId) == 0) return nullptr;
  uint32_t offset = 0;
  if (part == 1 || part == 2 || part == 3 || part == 13)
    offset = 118;
  else if (part >= 4 && part <= 6)
    offset = 83;
  else if (part >= 7 && part <= 9)
    offset = 85;
  else if (part >= 10 && part <= 12)
    offset = 87;
  // Parts outside 1..13 leave offset at 0 and so end with picture 0, which means nothing to draw.
  const int32_t picture = offset ? NpcTable->RecordOf(actor.CharId).U16(offset) : 0;
  if (picture == 0) return nullptr;
  // Parts run in groups of three, so 4, 5 and 6 give frames 0, 1 and 2. Part 0 has already left,
  // which keeps the dividend from going negative.
  const uint8_t frame = part == 13 ? 0 : uint8_t((part - 1) % 3);
  Trole_show* set = SelectRoleShowPart(picture, RoleShowSet("008un"));
  if (!set) return nullptr;
  set->LoadActionFrames(picture, frame, actor.FrameSet);
  return set;
}
