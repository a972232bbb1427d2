#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TCw_RoleImage;
class TFq_Editor;
class TFq_FixedButton;

// A second, simpler new-character form in four pages (name and body,
// colours, stats, passwords). It is created and registered, but the login
// road goes through the creation window; shown, it fills the same creation
// request and sends 9/2 and 9/1 itself.
class TCw_mansel : public TFq_FixedForm {
 public:
  TCw_mansel();
  ~TCw_mansel() override;

  uint8_t Page = 0;  // 0..3, 4 after the request
  bool NameApproved = false;
  bool SkipPasswords = false;
  bool Zoomed = false;
  uint8_t BodyType = 1;
  uint8_t Element = 1;     // 1..4
  uint8_t ColourPart = 0;  // 0..4
  std::array<uint8_t, 3> Channels{4, 4, 4};
  std::array<uint8_t, 6> Stats{};
  uint8_t StatPool = 6;
  uint32_t LookCode1 = 0;
  uint32_t LookCode2 = 0;
  std::unique_ptr<TCw_RoleImage> Preview;
  TFq_Editor* NameBox = nullptr;
  // Password, confirmation, second password, its confirmation.
  std::array<TFq_Editor*, 4> PasswordBoxes{};
  // Body types 1, 2, 3, 4 and 0 (the fifth hidden; the third only for
  // accounts that may take action type 104).
  std::array<TFq_FixedButton*, 5> BodyButtons{};
  std::array<TFq_FixedButton*, 4> ElementButtons{};
  std::array<TFq_FixedButton*, 5> PartButtons{};
  std::array<TFq_FixedButton*, 6> ChannelButtons{};  // minus, plus per channel
  std::array<TFq_FixedButton*, 12> StatButtons{};    // minus, plus per stat
  // "Arrow_L2" steps to the next style, "Arrow_R2" to the previous.
  std::array<TFq_FixedButton*, 2> StyleArrows{};
  TFq_FixedButton* DefaultButton = nullptr;
  TFq_FixedButton* ZoomButton = nullptr;

  // The form's page picture, then the preview and what the page draws
  // itself: the face and sex mark, the channel bars, or the points.
  void Paint() override;
  void ResetForm();
  void Show() override;
  void Hide() override;
  void NextPage();
  void PrevPage();
  void ShowPage();
  void StatPlus(int32_t Index);
  void StatMinus(int32_t Index);
  void SelectElement(int32_t NewElement);
  void SelectBody(uint8_t Type);
  // The preview's next (+1) or previous (-1) style, wrapping within the
  // pictures of its style set; nothing for body types without one.
  void ChangeStyle(int32_t Step);
  void SelectColourPart(int32_t Part);
  // Channel 0..2 up (+1) or down (-1), 0..9.
  void ChangeChannel(int32_t Channel, int32_t Step);
  void DefaultColours();
  void ToggleZoom();
  // A name no NPC of the table bears that passes the name screening.
  static bool IsNameAllowed(std::string_view Name);
  // Enter in password box 0..3.
  void PasswordEnter(int32_t Box);

 private:
  bool PasswordsRefused();
  void SendCreateRequest();
  void WipePasswords();
};

extern TCw_mansel* ManselForm;

namespace registration {
class StepRegistry;
}
// The world entry clears the form.
void RegisterManselEntry(registration::StepRegistry& Entry);
