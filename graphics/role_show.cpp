#include "graphics/role_show.h"

#include <map>
#include <string>

#include "platform/files.h"

Trole_show::Trole_show(std::string_view AName, bool AOpenFile) : Name(AName), OpenFile(AOpenFile) {
  const std::string base = "jma\\" + Name;
  HasJma = platform::FileExists(base + ".jma");
  HasJxa = platform::FileExists(base + ".jxa");
}

namespace {

// Node-based, so a slot never moves once made. Sets nobody freed go with the
// program.
struct SetSlots {
  std::map<std::string, Trole_show*, std::less<>> Slots;
  ~SetSlots() {
    for (auto& [name, set] : Slots)
      delete set;
  }
};

}  // namespace

Trole_show*& RoleShowSet(std::string_view Name) {
  static SetSlots sets;
  auto it = sets.Slots.find(Name);
  if (it == sets.Slots.end()) it = sets.Slots.emplace(std::string(Name), nullptr).first;
  return it->second;
}
