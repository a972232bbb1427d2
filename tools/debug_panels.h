#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_Button;

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The debug menu's mission tag panel: adds (24/1) or deletes (24/2) a
// mission tag. Its two editors are the quest requests' field store
// (MissionBoxes), written before each request.
class TMissionForm : public TFq_Form {
 public:
  TMissionForm();
  TFq_Editor* TagEdit = nullptr;
  TFq_Editor* StepEdit = nullptr;
  void AddTag();     // "Add Tag"
  void DeleteTag();  // "Delete tag"

 private:
  void SendTag(uint8_t Minor);
};

// The debug menu's gold panel: adds (26/1) or takes (26/2) gold.
class TGoldForm : public TFq_Form {
 public:
  static constexpr int32_t kMostGold = 9'999'999;
  TGoldForm();
  TFq_Editor* AmountEdit = nullptr;
  int32_t Amount = 0;  // of the last request; 0 sends nothing
  void AddGold();      // "Incr. money"
  void TakeGold();     // "Gold reduced"

 private:
  void SendGold(uint8_t Minor);
};

extern TMissionForm* MissionForm;
extern TGoldForm* GoldForm;

// 26/1 and 26/2 from the gold panel.
void RegisterGoldPanelMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_debugPanels(registration::WindowRegistry& Factories);
