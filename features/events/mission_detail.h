#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The text a quest's detail shows: the "#99" text once it is done; while it
// runs, the section of its step ("#01" for steps 0 and 1), else the "#99"
// text, else nothing. A text that does not begin with '#' shows nothing
// while the quest runs.
std::string QuestDetailText(std::string_view Text, bool Done, uint8_t Step);

// Where a quest is: a scene number and the name shown for it.
struct TQuestPlace {
  uint16_t Scene = 0;  // 0: no place
  std::string Name;
};

// The quest detail window: a quest's name, its current step's text and its
// place, with buttons to walk there (guide), to teleport there for a point
// and to look for a group. One instance, Hv_MissonSubInfo; the skill tree's
// quest window derives from it and draws and guides in its own way.
class THv_MissonSubInfo : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 212;
  static constexpr int32_t kHeight = 312;
  // The quest that never looks for a group.
  static constexpr uint16_t kNoGroupQuest = 13'006;

  THv_MissonSubInfo();
  ~THv_MissonSubInfo() override;

  void Paint() override;
  virtual void GuideClick();
  virtual void TeleportClick();
  void LfgClick();

  // Shows the window on a quest (header id) without a route; 0 does nothing.
  void ShowQuest(uint16_t QuestId, bool LfgAllowed);
  // The route the guide follows: its id and its position in the local
  // player's route list (left as it was when the list lacks it); 0 clears
  // both.
  void SetRoute(uint16_t RouteId);
  void GuideConfirmed();
  void TeleportConfirmed();
  // The place of the quest: the last scene of its route, else its
  // completion record's scene. Drawing also places the guide and teleport
  // buttons by it.
  TQuestPlace Place() const;
  void DrawDetails();

  uint16_t QuestId = 0;    // header id
  uint16_t RouteId = 0;    // 0 none
  uint16_t RouteSlot = 0;  // 1-based in the route list, 0 none
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* GuideButton = nullptr;
  TFq_FixedButton* TeleportButton = nullptr;
  TFq_FixedButton* LfgButton = nullptr;

 protected:
  // The skill tree's quest window draws its own details.
  virtual bool DrawsQuestDetails() const { return true; }

 private:
  bool Done() const;
  // The header record's own scene; 0 when the table lacks the quest.
  uint16_t HeaderScene() const;
  // The window, the quest list and the stage browser with its mission tab
  // make way after a guide or teleport request.
  void HideQuestWindows();
};

extern THv_MissonSubInfo* Hv_MissonSubInfo;

// What the detail window asks of the look-for-group windows, which live
// above it; filled in app/.
struct TQuestDetailLinks {
  // THv_LookForGroupForm.IsNoRecruitScene (map). neutral: false
  std::function<bool(uint16_t map)> IsNoRecruitScene;
  // THv_LFGMsgForm: shows the level-limit window for a completion id.
  // neutral: nothing
  std::function<void(uint16_t completionId)> ShowLfgLevelLimit;
  // The stage window and its mission page hide. neutral: nothing
  std::function<void()> HideStageBrowser;
};
TQuestDetailLinks& QuestDetailLinks();

// The quest windows hide the stage browser and its mission tab after a
// request.
void HideStageBrowser();

namespace net {
class Composer;
}
namespace registration {
class WindowRegistry;
}
// 88/11 and 88/18 (guide and teleport to the quest's own place, the quest id
// as a 32-bit argument), 88/15 (guide along a route: the route id) and 88/19
// (teleport along a route: its position in the list).
void RegisterQuestDetailRequests(net::Composer& builders);
void RegisterWindowClasses_missionDetail(registration::WindowRegistry& Factories);
