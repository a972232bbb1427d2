#include "actors/role_show.h"

#include <map>
#include <string>

#include "actors/actor_context.h"

uint8_t Trole_show::FrameCount(int32_t id, uint8_t action, uint8_t noCap, uint8_t level) {
  const bool viewModeOverride = level > 4 && ViewModeActive();
  return TJmaSet::FrameCount(id, action, viewModeOverride ? 1 : noCap);
}

// --- The sets by name ----------------------------------------------------------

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
