// The animation sets made at loading, their first picture numbers and the
// sets the installed content level takes out of use.
#include <span>
#include <string_view>

#include "actors/role_show.h"
#include "platform/installation.h"
#include "shell/loading/jma_sets.h"
#include "shell/main_form.h"

namespace {

// Pairs a set's name with the number UpdateJmas writes to its IdBase. A row takes effect only
// while a set exists under that name, and the order of rows does not matter. Two sets may share a
// number, as "003" and "003a" do with 3400.
struct BaseNumber {
  const char* Name;
  int32_t Base;
};

// "|" stands for a loading frame drawn before the sets after it.
constexpr const char* kFirstSets[] = {
    "|",       "001",     "001_1",   "001_01",  "001_a01", "001_b01",  "001_b02",  "001_b03",
    "001_b04", "001_b05", "001_c01", "003",     "003j",    "003j_c01", "003j_d01", "003_d01",
    "|",       "001w",    "|",       "002",     "002_a01", "002_b01",  "002_b02",  "002_b03",
    "002_b04", "002_b05", "002_b06", "002_c01", "002_d01", "002_d02",  "|",        "003t",
    "|",       "003w2",   "|",       "003sh",   "|",       "003bk",    "|",        "003a",
    "|",       "003h",    "|",       "003w",    "|",       "003bd"};

// The further sets, made after the first ones.
constexpr const char* kNewSets[] = {
    "|",         "004",        "|",          "004c",       "004c_1",     "004c_01",    "004c_b02",
    "004c_c01",  "004c_d01",   "004c1",      "|",          "004e",       "004e_1",     "004e_a01",
    "004e_b01",  "004e_b02",   "004e1",      "004e2",      "004e1_c01",  "|",          "004h",
    "|",         "004w",       "004w1_a01",  "004w1_b01",  "004w1_b02",  "004w1",      "004w1_c01",
    "004w1j",    "004w1j_c01", "004w1j_d01", "004w1_d01",  "004w2",      "|",          "004s",
    "004s1",     "004s_b01",   "004s_b02",   "004s_c01",   "004s_d01",   "|",          "004a",
    "004a_b02",  "004a_d01",   "|",          "004f",       "004f_b01",   "|",          "004CG",
    "004Sh",     "|",          "005",        "|",          "005a",       "005a_b02",   "005a_d01",
    "|",         "005c",       "005c_1",     "005c_01",    "005c_b02",   "005c_c01",   "005c_d01",
    "005c1",     "|",          "005e",       "005e_1",     "005e_a01",   "005e_b01",   "005e_b02",
    "005e1",     "005e2",      "005e1_c01",  "|",          "005h",       "|",          "005h_b01",
    "|",         "005s",       "005s_b01",   "005s1",      "005s_b02",   "005s_c01",   "005s_d01",
    "|",         "005w",       "005w_01",    "005w1",      "005w1_a01",  "005w1_b01",  "005w1_b02",
    "005w1_c01", "005w1j",     "005w1j_c01", "005w1j_d01", "005w1_d01",  "005w2",      "|",
    "005f",      "005f_b01",   "|",          "005CG",      "005Sh",      "|",          "006",
    "006_a01",   "|",          "007",        "007_a01",    "007_b01",    "007_b02",    "007_c01",
    "007_d01",   "007j",       "007j_c01",   "007j_d01",   "|",          "008",        "008f",
    "008f_d01",  "008un",      "008un_a01",  "008un_b01",  "008un_c01",  "008un_d01",  "008sw",
    "008sw_c01", "008sw_d01",  "008ci",      "008nc",      "008sh",      "008sh_b02",  "008_1",
    "008_01",    "008_a01",    "008_b01",    "008_c01",    "008j",       "008j_c01",   "008j_d01",
    "008unj",    "008unj_c01", "008unj_d01", "008swj",     "008swj_c01", "008swj_d01", "|",
    "009",       "009_1",      "009_01",     "009_a01",    "009_b01",    "009_c01",    "009_d01",
    "009sr",     "009pb",      "009j"};

// The first picture number of each set; the others keep 0.
constexpr BaseNumber kBaseNumbers[] = {
    {"001_1", 1247},     {"001_01", 1351},    {"001_a01", 1733},   {"001_b01", 1827},
    {"001_b02", 1869},   {"001_b03", 1915},   {"001_b04", 1944},   {"001_b05", 1966},
    {"001_c01", 1985},   {"003", 3400},       {"003j", 3980},      {"003_d01", 3491},
    {"002", 2000},       {"002_a01", 2203},   {"002_b01", 2233},   {"002_b02", 2275},
    {"002_b03", 2283},   {"002_b04", 2288},   {"002_b05", 2293},   {"002_b06", 2299},
    {"002_c01", 2304},   {"002_d01", 2321},   {"002_d02", 2341},   {"003t", 3000},
    {"003w2", 3100},     {"003sh", 3200},     {"003bk", 3300},     {"003a", 3400},
    {"003h", 3450},      {"003w", 3001},      {"003bd", 3500},     {"004", 4000},
    {"004c", 4200},      {"004c_1", 4233},    {"004c_01", 4236},   {"004c_b02", 4258},
    {"004c_c01", 4274},  {"004c_d01", 4277},  {"004c1", 14200},    {"004e", 4300},
    {"004e_1", 4332},    {"004e_a01", 4376},  {"004e_b01", 4387},  {"004e_b02", 4391},
    {"004e1", 4721},     {"004e2", 14300},    {"004e1_c01", 4731}, {"004h", 4100},
    {"004w1_a01", 4903}, {"004w1_b01", 4920}, {"004w1_b02", 4927}, {"004w1", 4899},
    {"004w1_c01", 4935}, {"004w1j", 4979},    {"004w1_d01", 4941}, {"004w2", 13999},
    {"004s", 4400},      {"004s1", 14400},    {"004s_b01", 4457},  {"004s_b02", 4462},
    {"004s_c01", 4469},  {"004s_d01", 4486},  {"004a", 4500},      {"004a_b02", 4545},
    {"004a_d01", 4555},  {"004f", 4601},      {"004f_b01", 4664},  {"004CG", 4701},
    {"004Sh", 4710},     {"005a", 5500},      {"005a_b02", 5545},  {"005a_d01", 5555},
    {"005c", 5200},      {"005c_1", 5233},    {"005c_01", 5236},   {"005c_b02", 5258},
    {"005c_c01", 5274},  {"005c_d01", 5277},  {"005c1", 15200},    {"005e", 5300},
    {"005e_1", 5332},    {"005e_a01", 5376},  {"005e_b01", 5387},  {"005e_b02", 5391},
    {"005e1", 5721},     {"005e2", 15300},    {"005e1_c01", 5731}, {"005h", 5100},
    {"005h_b01", 5146},  {"005s", 5400},      {"005s_b01", 5457},  {"005s1", 15400},
    {"005s_b02", 5462},  {"005s_c01", 5469},  {"005s_d01", 5486},  {"005w_01", 5699},
    {"005w1", 5899},     {"005w1_a01", 5903}, {"005w1_b01", 5920}, {"005w1_b02", 5927},
    {"005w1_c01", 5935}, {"005w1j", 5979},    {"005w1_d01", 5941}, {"005w2", 14999},
    {"005f", 5601},      {"005f_b01", 5668},  {"005CG", 5701},     {"005Sh", 5710},
    {"006", 6000},       {"006_a01", 6030},   {"007_a01", 7387},   {"007_b01", 7410},
    {"007_b02", 7435},   {"007_c01", 7469},   {"007_d01", 7512},   {"007j", 7980},
    {"008f", 8500},      {"008f_d01", 8501},  {"008un", 8200},     {"008un_a01", 8216},
    {"008un_b01", 8218}, {"008un_c01", 8219}, {"008un_d01", 8225}, {"008sw", 8300},
    {"008sw_c01", 8312}, {"008sw_d01", 8319}, {"008ci", 8400},     {"008nc", 8600},
    {"008sh", 8700},     {"008sh_b02", 8710}, {"008_1", 8094},     {"008_01", 8104},
    {"008_a01", 8164},   {"008_b01", 8179},   {"008_c01", 8187},   {"008j", 8680},
    {"008unj", 8280},    {"008swj", 8380},    {"009", 9000},       {"009_01", 9016},
    {"009_a01", 9081},   {"009_b01", 9053},   {"009_c01", 9088},   {"009_d01", 9107},
    {"009sr", 9500},     {"009pb", 9450},     {"009j", 9430}};

// Cleared at every level up to 6 (list A).
constexpr const char* kClearedFromLevel3[] = {"004c_1", "004e_1", "005c_1",  "005e_1",
                                              "001_1",  "008_1",  "004c_01", "005c_01",
                                              "001_01", "008_01", "009_01"};

// Cleared from level 4 on.
constexpr const char* kClearedFromLevel4[] = {"001_a01",   "002_a01",  "004e_a01",
                                              "004w1_a01", "005e_a01", "005w1_a01",
                                              "007_a01",   "008_a01",  "008un_a01"};

// Cleared at level 5, and at 6 except the two "f_b01" sets.
constexpr const char* kClearedAtLevel5[] = {
    "006_a01",  "009_a01",   "001_b01",  "002_b01",   "007_b01",   "005h_b01",  "008_b01",
    "004e_b01", "005e_b01",  "004s_b01", "005s_b01",  "004w1_b01", "005w1_b01", "004f_b01",
    "005f_b01", "001_b02",   "002_b02",  "004c_b02",  "005c_b02",  "004e_b02",  "005e_b02",
    "007_b02",  "008sh_b02", "004a_b02", "005a_b02",  "004s_b02",  "005s_b02",  "002_b03",
    "002_b04",  "001_b03",   "002_b05",  "004w1_b02", "005w1_b02", "001_b04",   "002_b06",
    "001_b05",  "008un_b01", "009_b01"};

// Cleared at level 6 only.
constexpr const char* kClearedAtLevel6[] = {
    "001_c01",    "004w1_c01", "005w1_c01",  "008_c01",   "002_c01",  "004c_c01",
    "005c_c01",   "004e1_c01", "005e1_c01",  "004s_c01",  "005s_c01", "007_c01",
    "009_c01",    "008sw_c01", "008un_c01",  "003j_c01",  "008j_c01", "008swj_c01",
    "008unj_c01", "007j_c01",  "004w1j_c01", "005w1j_c01"};

// Being a string_view, it makes the comparisons with the listed names compare text; two plain char
// pointers would compare addresses. The lists of cleared sets hold no such mark, so ClearBases
// does not look for it.
constexpr std::string_view kFrame = "|";

// Only the number goes back to 0: the set stays loaded, and the next UpdateJmas can give the
// number back. The exceptions are matched by their full text.
void ClearBases(std::span<const char* const> Names, std::string_view Except1 = {},
                std::string_view Except2 = {}) {
  for (const char* name : Names) {
    if (name == Except1 || name == Except2) continue;
    // A name whose set was not made or was already freed is passed over.
    if (Trole_show* set = RoleShowSet(name)) set->IdBase = 0;
  }
}

void FreeSets(std::span<const char* const> Names) {
  for (const char* name : Names) {
    // The frame mark names no set, so it must not reach the lookup.
    if (name == kFrame) continue;
    // The reference is to the stored pointer itself, so the null written below lands in the shared
    // slot. With a copy, the slot would keep a dead pointer, and the next MakeSets would delete it
    // a second time.
    Trole_show*& set = RoleShowSet(name);
    // Deleting null does nothing, so freeing twice, or before loading, is harmless.
    delete set;
    set = nullptr;
  }
}

// Works strictly in list order. Both lists open with the frame mark, so a loading frame is drawn
// before the first set of each is made.
void MakeSets(TForm1& Form, std::span<const char* const> Names) {
  for (const char* name : Names) {
    if (name == kFrame) {
      Form.LoadingFrame();
      continue;
    }
    // Written before the set is built, so during the work it names the set in progress, such as "5
    // 004c_1".
    Form.LoadingStep = std::string("5 ") + name;
    Trole_show*& set = RoleShowSet(name);
    delete set;  // each set is made once; a leftover is replaced
    set = new Trole_show(name, true);
  }
}

}  // namespace

namespace shell {

// Gives the names in loading order without the frame marks, starting "001", "001_1". It reads the
// lists and not the sets, so the answer is the same before loading and after freeing.
std::vector<std::string> JmaSetNames() {
  std::vector<std::string> names;
  // The two arrays differ in length and so in type; spans let one loop take both. They point at
  // constants that outlive the loop.
  for (const auto& list :
       {std::span<const char* const>(kFirstSets), std::span<const char* const>(kNewSets)}) {
    for (const char* name : list)
      if (name != kFrame) names.emplace_back(name);
  }
  return names;
}

}  // namespace shell

// UpdateJmas has to come last, as it reaches only sets that already exist. It also reads
// ExpansionLevel, so DetectExpansionLevel belongs before this call if the installed level is to
// count.
void TForm1::LoadJmaSets() {
  MakeSets(*this, kFirstSets);
  LoadNewJmaSets();
  UpdateJmas();
}

// Can be called again, as MakeSets replaces what is there. The replacements are new objects, so
// they need another UpdateJmas to receive their numbers from the table.
void TForm1::LoadNewJmaSets() {
  MakeSets(*this, kNewSets);
}

// Restores every listed number first and then clears by level, so it can run again after the level
// changes: going from 6 to 5 gives "001_c01" its 1985 back. In the reverse order, the table would
// undo the clearing.
void TForm1::UpdateJmas() {
  for (const BaseNumber& b : kBaseNumbers)
    if (Trole_show* set = RoleShowSet(b.Name)) set->IdBase = b.Base;
  const uint8_t level = ExpansionLevel;
  // Outside 3 to 6 nothing is cleared and the full table stays in force.
  if (level < 3 || level > 6) return;
  // The clearing adds up with the level. At 3, "001_1" drops from 1247 to 0 while "001_a01" keeps
  // 1733.
  ClearBases(kClearedFromLevel3);
  // At level 4 "001_a01" goes to 0 as well, while "001_b01" keeps 1827 until level 5.
  if (level >= 4) ClearBases(kClearedFromLevel4);
  // Level 6 gives the two "f_b01" sets back.
  if (level == 5) ClearBases(kClearedAtLevel5);
  if (level == 6) {
    // Here "004f_b01" keeps 4664 and "005f_b01" keeps 5668, the numbers written at the top of this
    // call; the rest of the list is cleared as at level 5.
    ClearBases(kClearedAtLevel5, "004f_b01", "005f_b01");
    // At this level "001_c01" loses its 1985 too. The "d01" sets are in none of the cleared lists,
    // so "003_d01" keeps 3491 at every level.
    ClearBases(kClearedAtLevel6);
  }
}

// Undoes LoadJmaSets for both lists and leaves null slots, so an UpdateJmas that follows finds
// nothing to number and a new load starts clean.
void TForm1::FreeJmaSets() {
  FreeSets(kFirstSets);
  FreeNewJmaSets();
}

// The counterpart of LoadNewJmaSets: the first sets stay loaded with their numbers, so the further
// ones can be dropped and made again on their own.
void TForm1::FreeNewJmaSets() {
  FreeSets(kNewSets);
}
