#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_Memo;
class TFq_ScrollButton;
class TFq_FixedButton;
class TFq_SelectText;
class TFq_SelectTextPlus;
class THuman;
class Tux_SelectText;

// The lines of the agreement text: txt\Agree1.dat (records of a length byte
// L and L bytes XOR'd with Key), or txt\Agree1.txt when the .dat file does not
// exist. Damage in the .dat file keeps the lines read before it. Empty lines
// are kept here; the viewer drops them.
std::vector<std::string> ReadAgreementLines(uint8_t Key);
// The records of a scrambled agreement file, read while two bytes remain;
// a record running past the end ends the reading.
std::vector<std::string> DecodeAgreementText(const std::vector<uint8_t>& Bytes, uint8_t Key);

// The usage contract in a scrolling text, toggled from the debug menu. One
// instance, kq_Agree, made by the loading routine.
class Tkq_Agree : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 450;
  static constexpr int32_t kHeight = 300;
  static constexpr uint32_t kRed = 0x0000FF;   // $00BBGGRR
  static constexpr uint32_t kBody = 0x00FFFF;  // yellow
  static constexpr uint32_t kWhite = 0xFFFFFF;

  Tkq_Agree();
  ~Tkq_Agree() override;

  // Fills the body text from the agreement files; the key comes from the
  // agreement.key setting.
  void LoadText();
  void Paint() override;

  TFq_panel* TextPanel = nullptr;
  TFq_Memo* Body = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::string Title = "Use contract";
};

extern Tkq_Agree* kq_Agree;

// The officer list: built with its controls but never shown, and every entry
// point leaves it as it is. One instance, kq_OfficerView.
class TKq_OfficerView : public TFq_Form {
 public:
  static constexpr uint32_t kRed = 0x0000FF;
  static constexpr uint32_t kNameColour = 0x1594FF;

  TKq_OfficerView();
  ~TKq_OfficerView() override;

  void Show() override {}  // the list is never shown
  // Called with partner NPC ids by the partner manager and the battle field.
  void ShowOfficer(uint32_t Id, bool Report);
  // Clears the list, the description texts and the figure flag.
  void ResetMet();
  // Reply 5/6: nothing is taken from it.
  void RevOfficer(std::string_view Payload);
  void NameClick(int32_t Line);

  Tux_SelectText* Names = nullptr;
  TFq_ScrollButton* NameBar = nullptr;
  TFq_SelectTextPlus* Describe = nullptr;
  TFq_ScrollButton* DescribeBar = nullptr;
  TFq_Memo* NameMemo = nullptr;
  TFq_Memo* PageMemo = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::unique_ptr<THuman> Figure;
  bool FigureShown = false;
};

extern TKq_OfficerView* kq_OfficerView;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
// 5/6 both ways: the reply is ignored, the request is the bare codes.
void RegisterOfficerMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// The world entry's "OfficerView" row: ResetMet.
void RegisterOfficerSteps(registration::StepRegistry& Entry);
void RegisterWindowClasses_agreeOfficer(registration::WindowRegistry& Factories);
