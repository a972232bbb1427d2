/*
 * Takes the place of the real role drawer for as long as one instance lives, so tests can read
 * what a figure would draw without loading pictures. Each DrawRole call adds one entry to Calls
 * and one to Points, so equal indexes describe the same layer. The test fills the lookup tables
 * beforehand; whatever is not in them gets an empty name or a count of 0.
 */
#pragma once
// A role drawer that records each layer drawn as "set:picture fsN sN" and
// answers the set-member choice from a table.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"

namespace logintest {

class RoleRecorder : public TRoleDrawer {
 public:
  std::vector<std::string> Calls;
  std::vector<std::pair<int32_t, int32_t>> Points;  // the figure's screen point per call
  std::map<std::pair<int32_t, std::string>, std::string> Members;
  std::map<std::string, int32_t, std::less<>> Counts;  // pictures per set

  RoleRecorder() { SetRoleDrawer(this); }
  // The drawer is reset to null, not to an earlier one, so recorders must not overlap.
  ~RoleRecorder() override { SetRoleDrawer(nullptr); }

  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t&, uint8_t&,
                THuman& actor, uint8_t, uint8_t selector, uint8_t, int32_t, int32_t, int32_t,
                int32_t) override {
    Calls.push_back(std::string(set) + ":" + std::to_string(picture) + " fs" +
                    std::to_string(frameSet) + " s" + std::to_string(selector));
    Points.emplace_back(actor.ScreenX, actor.ScreenY);
    return false;
  }
  // The returned view points into Members, so that entry must outlive its use.
  std::string_view SelectRoleShowPart(int32_t picture, std::string_view family) override {
    const auto it = Members.find({picture, std::string(family)});
    return it == Members.end() ? std::string_view() : std::string_view(it->second);
  }
  int32_t PictureCount(std::string_view set) override {
    const auto it = Counts.find(set);
    return it == Counts.end() ? 0 : it->second;
  }
  bool LoadActionFrames(std::string_view, int32_t, uint8_t, uint8_t, int32_t&, int32_t&) override {
    return false;
  }
  void MarkHovered(std::string_view) override {}
  bool FrameValues(std::string_view, int32_t, uint8_t, int32_t&, int32_t&) override {
    return false;
  }
};

}  // namespace logintest
