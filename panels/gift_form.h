#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The event gift (the Valentine wish): sent to an online player of the
// other gender, typed or picked from the friends and guild members of the
// other gender. The server opens it with 104/23 kind 1, which also sets the
// gift kind; the results come back in the same reply.
class TGiftForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 253;
  static constexpr int32_t kHeight = 446;
  static constexpr int32_t kLinesPerPage = 7;
  static constexpr int32_t kNameBytes = 10;
  static constexpr uint16_t kCupidNpc = 12071;
  // The marks whose word 258 names the event flag that must be set and the
  // one that must not.
  static constexpr uint16_t kWishMark = 16101;
  static constexpr uint16_t kSentMark = 16099;

  TGiftForm();
  ~TGiftForm() override;

  uint8_t GiftKind = 0;  // 0: OK sends nothing; 1 the Valentine gift
  uint8_t ShowFriends = 1;
  uint8_t ShowGuild = 1;
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  uint32_t TargetId = 0;
  std::string RequestText;  // the 94/27 body after its minor

  TFq_Editor* NameEditor = nullptr;
  TFq_SelectText* NameList = nullptr;
  TFq_FixedButton* FriendsBox = nullptr;
  TFq_FixedButton* GuildBox = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Paint() override;

  void FillNames();
  void ToggleFriends();
  void ToggleGuild();
  void PrevPage();
  void NextPage();
  void PickName(int32_t Line);
  void SendGift();
  // 104/23, payload from the minor on. A body shorter than its kind's
  // fields does nothing.
  void RevGift(std::string_view Payload);

 private:
  void ShowPage();
};

extern TGiftForm* GiftForm;

void RegisterGiftWindow(registration::WindowRegistry& Factories);
// 94/27 out, 104/23 in.
void RegisterGiftMessages(net::Dispatcher& Handlers, net::Composer& Builders);
