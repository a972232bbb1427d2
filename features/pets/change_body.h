#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class THuman;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
}  // namespace registration

// Transformation: checks whether the local player may use a transformation
// item or switch the transformation, sends 23/160 and answers the server's
// 23/107. The transformation itself lives in the characters' fields and in
// the player's rice-ball state.
class TChangeBody {
 public:
  // The rice-ball icon's left click: 23/160 with 2 when allowed.
  void RequestToggle();
  // A transformation item of the inventory slot.
  void UseItem(uint8_t Slot);
  // Ends the figure's transformation and gives it its own look back; with
  // Notify the server is told (23/160 with 4). The manager keeps no state,
  // so the windows that show copies call it without the instance.
  static void EndTransform(THuman& Figure, bool Notify);

  void RecvState(uint8_t State);
  void RecvAskToggle(uint16_t Minutes);
  void RecvRefused(uint8_t Reason);
  // The yes of the remaining-time question.
  void AnswerYes();

  // The question of 23/107 s = 2 ("" for 0 minutes).
  static std::string TimeQuestion(uint16_t Minutes, uint8_t RiceBall);
  // The refusal of the shared checks, "" when allowed; the item use names
  // two refusals otherwise than the toggle.
  static std::string Refusal(bool ForItem);

  // The value the 23/160 request carries, and the item's slot it names
  // (also given to the equipment window's item-slot field).
  uint8_t RequestKind = 0;
  uint8_t ItemSlot = 0;
};

extern TChangeBody* ChangeBody;

// Start-up row "TChangeBody", 23/107 (reply) and 23/160 (request).
void RegisterChangeBodyMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterStartup_changeBody(registration::StartupRegistry& tables);
