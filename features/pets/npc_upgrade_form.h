#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFollowNpc;
class TFq_FixedButton;
class THuman;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The partner upgrade window the server opens (44/2): every pair of an
// upgrade item in the bag and a partner of its kind at level 30 and
// friendship 60 or more, the partner beside a preview of the kind it
// becomes at level 1; OK sends the shown partner's slot (44/1).
class TFq_NPCUpgradeForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 422;
  static constexpr int32_t kHeight = 360;
  static constexpr int32_t kMinLevel = 30;
  static constexpr int32_t kMinFriendship = 60;

  struct TCandidate {
    uint8_t PartnerSlot = 0;
    uint8_t ItemSlot = 0;
    uint16_t ItemId = 0;
  };

  TFq_NPCUpgradeForm();
  ~TFq_NPCUpgradeForm() override;

  int32_t Current = 0;
  uint8_t ChosenSlot = 0;
  std::vector<TCandidate> Candidates;
  std::array<std::unique_ptr<THuman>, 2> Figures;  // 0 the partner, 1 the preview
  std::array<std::array<int32_t, 3>, 2> SkillIcons{};
  std::array<std::array<std::string, 3>, 2> SkillNames{};
  uint8_t TextShade = 0;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

  void Show() override;
  void Hide() override;
  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void BuildCandidates();
  void ShowCandidate();
  void LoadSkillIcons();
  void NextClick();
  void PrevClick();
  void OkClick();

  // The upgrade item's two NPC ids (before, after); false for another item.
  static bool UpgradeKinds(uint16_t ItemId, uint32_t& From, uint32_t& To);
  static bool Qualifies(const TFollowNpc& Partner, uint32_t From);

 private:
  std::array<int32_t, 6> typeIcons_{};
  bool typeIconsLoaded_ = false;
};

extern TFq_NPCUpgradeForm* NPCUpgradeForm;

// The result text of 44/1; empty for a code without one.
std::string_view UpgradeResultText(uint8_t Code);

void RegisterWindowClasses_npcUpgrade(registration::WindowRegistry& Factories);
// 44/1 (request and its result) and 44/2 (the window opens).
void RegisterPartnerUpgradeMessages(net::Dispatcher& Handlers, net::Composer& Builders);
