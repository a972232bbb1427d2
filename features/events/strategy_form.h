#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class THuman;

// The strategy window: shown when the server says a quest's battle is about
// to start (88/31). It lists the battle quests of the story up to that one
// and shows the battle's description picture ("BattleDesc_" + number). One
// instance, Hv_StrategyForm.
class THv_StrategyForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 787;
  static constexpr int32_t kHeight = 576;
  static constexpr uint16_t kChainCapacity = 100;
  static constexpr int32_t kFigurePicture = 8406;

  THv_StrategyForm();
  ~THv_StrategyForm() override;

  // The battle-quest chain from the mark table (made by the constructor).
  void BuildChain();
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void OkClick();
  // 88/31 (payload from the minor on): the completion id of the quest whose
  // battle starts.
  void RevStrategy(std::string_view Payload);
  // The battle picture number of a completion id's record; 0 none.
  uint8_t BattlePicture(uint16_t CompletionId) const;

  uint16_t QuestId = 0;  // completion id; 0 nothing to show
  // Completion records of the battle quests in story order, 1..ChainCount.
  std::array<uint16_t, kChainCapacity + 1> Chain{};
  uint16_t ChainCount = 0;
  std::unique_ptr<THuman> Figure;  // drawn only, never on the map
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;

 private:
  void DrawChain(int32_t X, int32_t Y);
  void DrawFigure(int32_t X, int32_t Y);
};

extern THv_StrategyForm* Hv_StrategyForm;

namespace net {
class Dispatcher;
}
namespace registration {
class WindowRegistry;
}
void RegisterStrategyMessages(net::Dispatcher& handlers);
void RegisterWindowClasses_strategy(registration::WindowRegistry& Factories);
