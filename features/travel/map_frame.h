#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "features/travel/small_map.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TMap;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The small-map window: a view onto its small map's picture that follows the
// local player, walks the player to a clicked point, folds to an icon, and
// carries the shortcut buttons. One class serves the world, battle and city
// frames; each is made once by the loading routine.
class Tfq_MapFrame : public TFq_Form {
 public:
  Tfq_MapFrame();
  ~Tfq_MapFrame() override;

  // Makes this the world, battle or city frame and registers its info with
  // the small maps (the loading routine's three rows, in that order).
  void SetRole(TSmallMapKind Kind);
  TSmallMapKind Role() const { return Info.Kind; }

  // --- What the small map reads; kept in step with the window ---------------------
  TSmallMapFrameInfo Info;
  std::unique_ptr<TFq_SmallMap> SmallMap;

  uint8_t Minimised = 0;
  uint8_t Zoomed = 0;
  uint8_t Follow = 0;
  int32_t& ScrollX = Info.ScrollX;  // the view's corner in small-map pixels
  int32_t& ScrollY = Info.ScrollY;
  int32_t& ViewWidth = Info.ViewWidth;
  int32_t& ViewHeight = Info.ViewHeight;
  int32_t& BattleMapOff = Info.BattleMapOff;  // 0 while the battle map shows
  // Nonzero while the view outline is dragged; on the world map -1 once the
  // frame moved since the press.
  int32_t& ViewDragMode = Info.ViewDragMode;
  uint8_t Pressed = 0;
  int32_t WalkTargetX = 0;  // map pixels of the current click walk
  int32_t WalkTargetY = 0;
  int32_t DockedOnce = 0;  // -1 after the first SetMap
  int32_t SavedWidth = 0;  // the size before folding
  int32_t SavedHeight = 0;
  int32_t NextStoryQuest = 0;  // carried by request 88/1
  uint8_t ShareWinButtonShown = 0;
  uint8_t ShareWinIconShown = 0;

  // --- Pictures --------------------------------------------------------------------
  int32_t UpBoundPic = -1;
  int32_t LowBoundPic = -1;
  int32_t LeftBoundPic = -1;
  int32_t RightBoundPic = -1;
  int32_t LeftUpPic = -1;
  int32_t LeftDownPic = -1;
  int32_t RightUpPic = -1;  // "MiniMap_RightUp_1", or "_2" in large views
  int32_t RightUp1Pic = -1;
  int32_t RightUp2Pic = -1;
  int32_t RightDownPic = -1;
  int32_t ZoomInPic = -1;
  int32_t ZoomOutPic = -1;
  int32_t BBSPanel1Pic = -1;
  int32_t BBSPanel2Pic = -1;
  int32_t VillageIconPic = -1;
  int32_t ShareWinIconPic = -1;

  // --- Buttons (children of the frame) ---------------------------------------------
  TFq_FixedButton* MinimizeBtn = nullptr;
  TFq_FixedButton* ZoomBtn = nullptr;
  // The world bar, first row then second.
  TFq_FixedButton* GuideStoryBtn = nullptr;   // below effective level 5
  TFq_FixedButton* GuideStory2Btn = nullptr;  // level 5 and above
  TFq_FixedButton* BulletinBtn = nullptr;
  TFq_FixedButton* ActivityBtn = nullptr;  // flashes for the event calendar
  TFq_FixedButton* ForumBtn = nullptr;     // flashes for the forum panel
  TFq_FixedButton* Top100Btn = nullptr;
  TFq_FixedButton* OpenStageBtn = nullptr;
  TFq_FixedButton* ShowGameBtn = nullptr;
  TFq_FixedButton* AuctionBtn = nullptr;
  // The battle row.
  TFq_FixedButton* Forum2Btn = nullptr;
  TFq_FixedButton* Top100_2Btn = nullptr;
  TFq_FixedButton* Auc2Btn = nullptr;
  TFq_FixedButton* WinLoseBtn = nullptr;
  TFq_FixedButton* ShareWinBtn = nullptr;
  TFq_FixedButton* ReloadFightBtn = nullptr;  // battle frame
  TFq_FixedButton* ReloadMapBtn = nullptr;    // world frame

  // --- The map ---------------------------------------------------------------------
  // Attaches the small map to a scene map and docks the frame.
  void SetMap(TMap* Map);
  // Unfolds, stops following and releases the small map (saving its cache).
  void ReleaseMap();
  // Opens the city frame on the current scene map.
  void OpenCityMap();
  // One build step of each visible frame's picture; errors are swallowed.
  static void BuildAll();

  // --- The window ------------------------------------------------------------------
  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void Layout();
  void ToggleMinimize();
  // The small map set the view size; the window takes it keeping its right
  // edge (OldWidth 0: its left edge).
  void Resize(int32_t OldWidth);
  // Animated "btn_Activity" and "btn_forum" stand 2 pixels up and left.
  void FixAnimatedButtons();
  void ToggleZoom();
  void SetFollow(bool On) { Follow = On ? 1 : 0; }
  void FollowPlayer();
  void ApplyScroll();
  void PaintBounds();

  // --- The mouse (screen coordinates) -----------------------------------------------
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // Walks the local player to the clicked point of the world map, when every
  // condition holds; otherwise nothing.
  void ClickWalk(int32_t X, int32_t Y);

  // --- The shared-victory button ---------------------------------------------------
  void PaintShareWin();
  void AskShareWin();
  void ConfirmShareWin();
  void HideHelp();
  void ShowHelp();
  // "Shared victory: 25few points. Sure?"
  static std::string ShareWinQuestion();

  // --- The shortcut buttons (map_frame_shortcuts.cpp) ------------------------------
  void StoryGuide();
  void GoNextStoryQuest();
  void ShowStoryReview();
  void ToggleBulletin();
  void OpenActivityForm();
  void OpenForum();
  void ToggleTop100();
  void ToggleAuction();
  void ToggleWinLose();
  void OpenStage();
  void ShowGameRequests();

  // The effective level the bar's second row asks for.
  static constexpr int32_t kBarLevel = 5;

 private:
  void SyncInfo();
  void HideWorldButtons();
  void HideBattleButtons();
  void PlaceBattleButtons();
  void ShowLevelButtons(bool high);
  void KeepOnScreen();
  // The mouse as the last painted frame saw it.
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
};

extern Tfq_MapFrame* MainMapFrame;
extern Tfq_MapFrame* FightMapFrame;
extern Tfq_MapFrame* CityMapFrame;

// The map frame whose view is shown: 1 the world frame, 2 the battle frame;
// null for anything else or before loading.
Tfq_MapFrame* MapFrameNumber(int32_t Frame);
// The local player's effective level (level + 120 x rebirths); 0 without one.
int32_t MapFrameEffectiveLevel();

void RegisterWindowClasses_mapFrame(registration::WindowRegistry& Factories);
// Entering the world attaches the world frame and releases the battle frame;
// returning to the server list releases the world frame.
void RegisterMapFrameEntry(registration::StepRegistry& Entry);
void RegisterMapFrameReturn(registration::StepRegistry& Return);
