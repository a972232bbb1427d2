#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class THuman;
class TFq_FixedButton;
class TFq_panel;
class TGy_ElementIconPanel;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The lover card: the married player's page about the spouse, opened in the
// social window's place. The server fills it (45/3 to 45/10, 45/25) and
// refuses its teleport (45/31).
class TMarryCard : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 334;
  static constexpr int32_t kHeight = 538;
  static constexpr uint16_t kTeleportSkill = 14059;
  static constexpr uint16_t kLoveHeart = 34203;
  static constexpr uint16_t kLifeHeart = 34252;

  TMarryCard();
  ~TMarryCard() override;

  std::unique_ptr<THuman> Spouse;
  std::unique_ptr<THuman> Portrait;
  uint16_t LocationMap = 0;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TGy_ElementIconPanel* ElementIcon = nullptr;
  TFq_panel* StateIcon = nullptr;
  // -1 none yet, 0 online, 1 busy, 2 the third state, 3 offline.
  int8_t OnlineState = -1;
  std::string BranchText;
  std::string LocationText;
  TFq_FixedButton* FriendsPageButton = nullptr;
  TFq_FixedButton* RefreshButton = nullptr;
  TFq_FixedButton* MailIcon = nullptr;
  TFq_FixedButton* FriendsTab = nullptr;
  TFq_FixedButton* GuildTab = nullptr;
  TFq_FixedButton* EmotionTab = nullptr;
  TFq_FixedButton* LoveGoButton = nullptr;
  TFq_FixedButton* DivorceButton = nullptr;
  TFq_FixedButton* LoveGoGrey = nullptr;
  uint8_t PoseFrameSet = 2;
  uint8_t PoseFrame = 0;
  TFq_panel* JobIcon = nullptr;

  void ToggleVisible();
  void Open();
  void Reset();

  // Replies; payloads from the minor on.
  void RevSpouse(std::string_view Payload);           // 45/3, 45/25
  void RevSpouseEquip(std::string_view Payload);      // 45/4
  void RevSpouseNickname(std::string_view Payload);   // 45/5
  void RevStatus(std::string_view Payload);           // 45/6
  void RevSpouseText2(std::string_view Payload);      // 45/7
  void RevSpouseStats(std::string_view Payload);      // 45/8
  void RevSpouseId(std::string_view Payload);         // 45/9
  void RevLocation(std::string_view Payload);         // 45/10
  void RevTeleportRefusal(std::string_view Payload);  // 45/31

  void FriendsTabClick();
  void GuildTabClick();
  void EmotionTabClick();
  void FriendsPageClick();
  void RefreshClick();
  void MailClick();
  void LoveGoClick();
  void TeleportToSpouse();
  void LoveGoGreyClick(int32_t Tag);
  void DivorceClick();
  void RequestDivorce();
  // A double click at screen point (X, Y).
  void DblClickAt(int32_t X, int32_t Y);

  void Paint() override;
  void Hide() override;
  void DblClick() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void ApplySlotLooks(int32_t Slot);
  void ToSocialWindow();
  int32_t LastDownX = 0;
  int32_t LastDownY = 0;
};

extern TMarryCard* MarryCard;
// The card; made on first use where the loading has not made it (tests).
TMarryCard& MarryCardForm();

// The job icon picture and hint of jobs 7..10; empty for the others.
struct TJobIcon {
  const char* Picture;
  const char* Hint;
};
TJobIcon SpouseJobIcon(uint8_t Job);
// The location text of a 45/10 reply for a house map: the owner, " of "
// when there is one, then the room word of the kind.
std::string HouseRoomText(std::string_view Owner, uint8_t RoomKind);

void RegisterWindowClasses_marryCard(registration::WindowRegistry& Factories);
// The window reset's "MarryCard": the card forgets the spouse.
void RegisterMarryCardReset(registration::StepRegistry& WindowReset);
// The lover card's and the divorce dialog's replies and requests of
// major 45, the couple list's and the cash gift's requests.
void RegisterMarriageCardMessages(net::Dispatcher& Handlers, net::Composer& Builders);
