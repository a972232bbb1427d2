#pragma once
#include <cstdint>

#include "gui/boxes/talk_msg_form.h"

// Story (cut-scene) dialogue; the world's interface is hidden while it is
// shown. The cut-scene player draws the speaking actors.
class TAvgMsgForm : public TFq_TalkMsgFormPlus {
 public:
  TAvgMsgForm();

  bool Shown = false;  // between Show and Hide; the choice boxes read it

  void Update() override;
  void Show() override;
  void Hide() override;

  // The cut-scene actor (Id, Kind) talks with face PortraitIndex - 1
  // (0 for none).
  void SetSpeaker(int32_t PortraitIndex, uint32_t Id, uint8_t Kind);
  // The NPC whose portrait stands 40 px further right.
  static bool IsShiftedNpc(uint32_t Id) { return Id == 19436; }
};

extern TAvgMsgForm* StoryMsgBox;
