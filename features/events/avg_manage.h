#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/human.h"
#include "features/events/cg_files.h"
#include "gui/forms/form.h"

class TFq_FixedButton;

namespace net {
class Composer;
}

namespace registration {
class StartupRegistry;
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// A figure on the CG stage: the player's likeness (kind 1) or an NPC (kind 3).
class TAvgHuman : public THuman {
 public:
  TAvgHuman();
  uint8_t InUse = 0;
  uint8_t CgKind = 0;
  uint8_t Pose = 0;
  uint8_t Centring = 0;
  uint8_t TalkState = 0;  // the expression while it speaks
  uint8_t Shaking = 0;
  double ShakeStart = 0;
  int32_t ShakeDuration = 0;  // ms, 0 = 1,000
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  int32_t BlinkInterval = -1;  // 6,000 + random 0..1,999 ms; -1 until first drawn
  double BlinkTime = 0;
  // Off the stage.
  void ReleaseCG();
};

// Where a scripted scene's script stands.
struct TRunCGInfo {
  uint8_t FixedEvent = 0;
  uint16_t Position = 1;   // in the list, from 1
  uint8_t Condition = 1;   // of the event, from 1
  uint8_t Result = 1;      // of the selected group's first condition, from 1
  uint8_t ListLength = 0;  // 0..50
  std::array<uint8_t, 51> List{};
  uint8_t Selected = 0;
  uint8_t Scanning = 0;
  uint8_t Running = 0;
  const TEveData* Event = nullptr;
};

// The CG player: a full-screen still picture with up to four actors, the
// story dialogue box, sounds, music and shakes, driven by the event's
// result kind 25 steps and by scripted scenes of "Data\CGEve.cmg"; and the
// help mode's trigger areas of "data\CgEve.dat".
class TAvgManage {
 public:
  // One interaction of the loaded scene as the boxes show it.
  struct TSurfaceEntry {
    uint16_t TextNumber = 0;
    uint8_t HasText = 0;
    uint8_t Kind = 0;  // 1 message text, 2 button, 3 list line, 4 silent
    uint8_t InUse = 0;
  };
  struct TSurface {
    uint16_t Number = 0;
    uint8_t Mode = 0;  // only 0 is shown
    uint8_t EntryCount = 0;
    std::array<TSurfaceEntry, 11> Entries{};
    uint8_t FirstList = 0;
    uint8_t ListCount = 0;
  };

  TAvgManage();
  ~TAvgManage();
  TAvgManage(const TAvgManage&) = delete;
  TAvgManage& operator=(const TAvgManage&) = delete;

  // Reads the trigger areas (an error in them is thrown on) and the pack's
  // index (a missing or lying pack leaves none).
  void Create();
  void LoadCGIndex();
  // Loads scene n (decimal text) and its display records; false after the
  // readers' messages.
  bool LoadCGEvent(const std::string& numberText);

  // --- The presentation -----------------------------------------------------
  void Reset();
  void StartCutScene(int32_t number, uint8_t kind);
  void FinishCutScene(uint8_t kind, bool force);
  void StopCutScene(int32_t kind);
  void SetBackground(int32_t number, uint8_t kind);
  void PlayCGSound(int32_t number, uint8_t kind);
  void PlacePlayerActor(uint8_t pose, int32_t slot, uint8_t centring, int32_t x);
  void PlaceNpcActor(uint32_t npcId, uint8_t pose, uint8_t centring, int32_t x, int32_t slot);
  void ShakeActor(uint8_t kind, uint32_t npcId, int32_t duration);
  void ClearActors();
  void ClearPlayerActors();
  void ClearNpcActors(uint32_t npcId);
  void SetActorState(uint32_t id, uint8_t kind, uint8_t state);
  void StartShake(int32_t duration);
  void StartWait(int32_t duration);
  // A result kind 25 step of the event (its 15 bytes).
  void RunCommand(const std::array<uint8_t, 15>& step);
  // The event manager waits on a kind 25 timer or shake: it goes on.
  void ReleaseEventWait();

  // --- Scripted scenes ------------------------------------------------------
  void PlayCGEvent(uint32_t number);
  void LeaveCGEvent();
  void RunHeadList();
  void ClickScene(int32_t x, int32_t y);
  void LeaveClicked();
  void TalkClosed() { Waiting = 0; }
  void StepScript();
  void SelectNext();
  void RunResults();
  void Advance();

  // --- Help mode ------------------------------------------------------------
  void SetHelpMode(uint8_t mode);
  bool InHelpMode() const;
  bool ClickHelpTrigger(uint8_t button, int32_t x, int32_t y);

  // --- Each frame -------------------------------------------------------------
  void UpdateFrame();
  void DrawBackground();
  void DrawActors();
  void DrawTalkFrame(uint8_t type, int32_t x, int32_t y);
  void DrawTalkFrames(int32_t x, int32_t y, bool withBorder);

  // --- State ----------------------------------------------------------------
  uint8_t Presentation = 0;
  int32_t BackgroundPic = -1;
  uint8_t BackgroundKind = 0;
  std::string BackgroundName;
  uint8_t HelpPage = 0;
  TCgTriggers Triggers{};
  uint8_t ShakeOn = 0;
  double ShakeStartTick = 0;
  int32_t ShakeDuration = 0;
  uint8_t WaitOn = 0;
  double WaitStartTick = 0;
  int32_t WaitDuration = 0;
  std::string LastEffect;
  std::string LastSecondEffect;
  std::string LastMusic;
  std::array<std::unique_ptr<TAvgHuman>, 5> Actors;  // 1..4
  std::array<int32_t, 7> TalkFramePics{-1, -1, -1, -1, -1, -1, -1};
  uint8_t TalkFrameAlpha = 100;
  uint8_t DeferredFinish = 0;

  TCGPack Pack;
  std::unique_ptr<TCGScene> Scene;
  uint16_t SurfaceCount = 0;
  std::array<TSurface, 51> Surfaces{};  // 1..50 by interaction number
  uint16_t CurrentSurface = 0;
  uint8_t Answer = 0;
  uint8_t Active = 0;
  uint8_t Pending = 0;
  uint8_t Waiting = 0;
  uint16_t SelectedEvent = 0;
  uint8_t SelectedCondition = 0;
  uint8_t SelectedResult = 0;
  TRunCGInfo Run;
  THuman Speaker{-2};

  // The copy of the last choice step the help window gives back.
  std::array<uint8_t, 15> KeptInstruction{};
  // The help mode itself is the local player's walk lock (`WalkBlocked`):
  // without a local player there is no help mode. Its trigger-used and
  // talk-started flags, and where its pointer stands, are kept here.
  uint8_t HelpTriggerUsed = 0;
  uint8_t HelpTalkStarted = 0;
  int32_t HelpPointerX = 0;
  int32_t HelpPointerY = 0;

 private:
  void EndPresentation(bool showWindows, bool stopVoices);
  void RunStageOp(const TResultData& r);
  bool ShowTalkLine(const TResultData& r);
  void ShowInteraction(const TResultData& r);
  void BuildSurfaces();
  bool Holds(const TResultData& c, bool previous) const;
  void DrawActor(TAvgHuman& actor);
  // Moves a centred actor by the frame its set shows now; x is where it
  // stands with its jitter.
  void AlignActor(TAvgHuman& actor, int32_t x);
  void ClearRun();
};

extern TAvgManage* AvgManage;
// The CG presentation shows (the map and its actors are not drawn).
inline bool CgPresentationOn() {
  return AvgManage && AvgManage->Presentation;
}
// A scripted scene is loaded and running.
inline bool CgSceneActive() {
  return AvgManage && AvgManage->Active;
}

// The leave button of a scripted scene: shown while the player may click
// the picture.
class TLeaveCGForm : public TFq_Form {
 public:
  TLeaveCGForm();
  ~TLeaveCGForm() override;
  TFq_FixedButton* LeaveButton = nullptr;
  void PaintTree(TFq_HInputDevice& Device) override;
};
extern TLeaveCGForm* LeaveCGForm;

// The answer check of a condition: code N asked, answer given.
bool CgAnswerMatches(uint16_t wanted, uint8_t answer);

// The help-step report 88/9 (the step byte) and the leaving report 87/21.
void RegisterCgRequests(net::Composer& builders);

// The start-up row, the world-entry reset and the leave button's window.
void RegisterStartup_avgManage(registration::StartupRegistry& tables);
void RegisterAvgManage(registration::StepRegistry& windowReset);
void RegisterWindowClasses_avgManage(registration::WindowRegistry& factories);
