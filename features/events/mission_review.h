#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The review window: once every story quest is done, the story can be
// played again through the review quests (mark ids 45,000 to 46,000), nine
// to a page, each open once the one before it is done. One instance,
// Hv_MissionReviewForm.
class THv_MissionReviewForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 267;
  static constexpr int32_t kHeight = 596;
  static constexpr uint16_t kCapacity = 100;
  static constexpr int32_t kRows = 9;
  static constexpr uint16_t kFirstId = 45'000;
  static constexpr uint16_t kLastId = 46'000;

  THv_MissionReviewForm();
  ~THv_MissionReviewForm() override;

  // The review list from the mark table (made by the constructor).
  void BuildReviewList();
  void Show() override;
  void Paint() override;
  void ResetPages();
  void PrevPage();
  void NextPage();
  // True for an empty list.
  bool AllReviewQuestsDone() const;
  // Asks the server to start a review quest (86/15).
  void ReviewQuestClick(int32_t QuestId);
  // 86/19 (payload from the minor on): why a review could not start.
  void RevReviewResult(std::string_view Payload);

  std::array<uint16_t, kCapacity + 1> Reviews{};  // header records 1..ReviewCount
  uint16_t ReviewCount = 0;
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  uint16_t RequestQuest = 0;                       // the quest id the last 86/15 carries
  std::array<TFq_FixedButton*, kRows + 1> Rows{};  // 1..9
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

 private:
  bool ReviewDone(uint16_t Index) const;  // review quest 1..ReviewCount
  void HideRows();
};

extern THv_MissionReviewForm* Hv_MissionReviewForm;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}
// 86/15 (the review request) and 86/19 (its refusal).
void RegisterMissionReviewMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_missionReview(registration::WindowRegistry& Factories);
