#pragma once
#include <functional>

namespace net {
class Composer;
}

// What the local player's rule checks ask of subsystems above the player;
// filled in app/.
struct TRuleCheckLinks {
  // A scene event runs (TEventManage). neutral: false
  std::function<bool()> SceneEventRunning;
  // A cut-scene event plays (TAvgManage). neutral: false
  std::function<bool()> CutScenePlaying;
  // A full view mode is active (TFCtrl.IsViewModeActive). neutral: false
  std::function<bool()> ViewModeActive;
  // A mini-game runs (TSportManage). neutral: false
  std::function<bool()> MiniGameRunning;
};
TRuleCheckLinks& RuleCheckLinks();

// The mining button's request 23/122 (no fields), sent once the gate passes.
void RegisterRuleCheckRequests(net::Composer& builders);
// Sends 23/122 when TPlayer::CanUseFuncButton lets it.
void StartMining();
