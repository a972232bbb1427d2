#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;
class TFq_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

namespace feather {

inline constexpr uint16_t kFeatherItem = 34308;
inline constexpr uint16_t kFeatherItem2 = 34420;
// The memo takes a character while its lines hold fewer bytes than this.
inline constexpr int32_t kTextBytes = 20;

inline constexpr const char* kOffline = "This player offline";
inline constexpr const char* kEnterName = "Enter obj name";
inline constexpr const char* kSelf = "Can't use";
inline constexpr const char* kNoSuchPlayer = "No player with such name online";
inline constexpr const char* kSwear = "Don't swear!";

// The refusal of a 23/255 result 0 by its error code; empty for a code
// that shows nothing.
std::string_view RefusalText(uint8_t code);

// The chat line of a feather message: "Ann says to Ben: Hello".
std::string MessageLine(std::string_view sender, std::string_view receiver,
                        std::string_view message);

}  // namespace feather

// The feather message item's receiver choice: the team members, friends and
// guild members, switched on and off by category.
class TGodFeatherForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 399;

  TGodFeatherForm();
  ~TGodFeatherForm() override;

  int32_t FeatherSlot = 0;  // 1..50, 0 none
  uint32_t TargetId = 0;
  std::array<bool, 4> Categories{false, true, true, true};  // 1 team, 2 friends, 3 guild
  int32_t FlowerPicture = -1;

  std::array<TFq_FixedButton*, 4> CategoryBoxes{};  // 1..3
  TFq_SelectText* PlayerList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* UpArrow = nullptr;
  TFq_FixedButton* DownArrow = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Paint() override;

  // The item of a bag slot; slots outside 1..50 are ignored.
  void OpenForItem(uint8_t Slot);
  void FillPlayerList();
  void ToggleCategory(int32_t Tag);
  void SelectPlayer(int32_t Line);
  void SelectTarget(const std::string& Name);
  void CloseClick();

  // Reply 23/255, the body from the minor on.
  void RevFeather(std::string_view Body);
};

// The feather message itself: typed into a memo and sent to the chosen
// receiver.
class TEnterMsgForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 262;
  static constexpr int32_t kHeight = 282;

  TEnterMsgForm();
  ~TEnterMsgForm() override;

  // The 23/156 request after major and minor, kept while it is sent.
  std::string RequestText;

  TFq_Memo* Memo = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* ClearButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;

  void Show() override;
  void SendClick();
  void CloseClick();
};

extern TGodFeatherForm* GodFeatherForm;
extern TEnterMsgForm* EnterMsgForm;

// Request 23/156 and reply 23/255.
void RegisterFeatherMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_godFeather(registration::WindowRegistry& Factories);
