#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
}

// The point-paid EXP bonus of one NPC: its choices show whether a use costs
// points, the player's pick is asked again with the price, and the answer
// goes to the server in the event talk's answer (20/9). The server keeps
// the use counts (108/1), grants the bonus and takes the points.
class TCostMoneyDoFuncManager {
 public:
  static constexpr uint32_t kBonusNpc = 13060;
  static constexpr uint16_t kBonusScene = 10138;
  static constexpr uint16_t kSelfPaidTalk = 25981;
  static constexpr uint16_t kPetPaidTalk = 25987;
  static constexpr uint8_t kDeclined = 33;
  static constexpr int32_t kWarningMs = 4000;

  // The event manager's choice Kind - 1 (from 0): true when the bonus takes
  // the answer over, false when the event manager answers as usual.
  bool OfferExpBonus(int32_t Kind);
  // The NPC's choice lines (each ended by a carriage return) as the box
  // shows them: rebuilt from the talk record at the bonus NPC.
  std::string RelabelChoices(uint32_t NpcId, const std::string& Text) const;
  // ceil(Count^1.2 x Level x 0.4); 0 while Count is 0.
  static int32_t ExpBonusCost(uint8_t Count, int32_t Level);
  static bool IsExpBonusNpc(uint32_t NpcId);
  void AcceptOffer();
  void DeclineOffer();
  // Major 108, payload from the minor on; only minor 1 carries anything.
  void RevCostMoney(std::string_view Payload);
  void RevBonusCounts(std::string_view Payload);

  int32_t Cost = 0;  // the price of the last offer
};

extern TCostMoneyDoFuncManager* CostMoneyDoFuncManager;

void RegisterStartup_costMoney(registration::StartupRegistry& tables);
// The reply 108/1 with the level cap and the two use counts.
void RegisterCostMoneyMessages(net::Dispatcher& handlers, net::Composer& builders);
