#pragma once
#include <cstdint>
#include <string_view>

#include "gui/boxes/talk_msg_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration

// The two questions another player's team wish puts to the local player: a
// message box with the asker's portrait that answers OK, Cancel, or by
// itself once it has waited five seconds on screen. A box that is not drawn
// (hidden) never times out. The answers go out as requests of major 13
// whose fields live in team_form_fields.h.
class TWk_TeamQuestionBox : public TFq_TalkMsgFormPlus {
 public:
  static constexpr uint32_t kWaitMs = 5000;
  static constexpr const char* kTooLongText = "Haven't responded for too long";

  // The box notes when it appeared.
  void Show() override;
  // Whether the box has waited longer than its five seconds; the tick
  // difference is taken unsigned, so a wrapped tick count still measures
  // forward.
  bool WaitedTooLong() const;

  uint32_t ShownTick = 0;
};

// Reply 13/1: someone invites the local player (kind 1) or asks to join its
// team (kind 2). Accept answers 13/3 (kind 1) or 13/10 (kind 2), Refuse and
// the time-out 13/3.
class TWk_AskTeamMenu : public TWk_TeamQuestionBox {
 public:
  TWk_AskTeamMenu();
  void RevTeamAsk(std::string_view payload);
  void Accept();
  void Refuse();
  // Kept inside the 800 x 600 screen, then the time-out.
  void PaintTree(TFq_HInputDevice& Device) override;
};

// Reply 13/9: an invitation. Every answer goes out as 13/8.
class TWk_InviteTeamMenu : public TWk_TeamQuestionBox {
 public:
  TWk_InviteTeamMenu();
  void RevInvite(std::string_view payload);
  void Accept();
  void Refuse();
  void PaintTree(TFq_HInputDevice& Device) override;
};

extern TWk_AskTeamMenu* AskTeamBox;
extern TWk_InviteTeamMenu* InviteTeamBox;

void RegisterWindowClasses_teamBoxes(registration::WindowRegistry& Factories);
