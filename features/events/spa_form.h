#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The spas one a page: picture, map name and how far the player enjoyed
// its bath, with a walk and a teleport there. Either travel asks the server
// first (20/8) and goes when the event end (20/8) comes back.
class TOq_SpaForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 333;
  static constexpr int32_t kHeight = 376;
  // Pages show spa table entries 1, 2, 4..8.
  static constexpr int32_t kMaxPages = 7;
  static constexpr int32_t kSpas = 8;

  enum : uint8_t { kNoTravel = 0, kWalk = 1, kTeleport = 2 };

  TOq_SpaForm();
  ~TOq_SpaForm() override;

  // The lines of txt\SPAName.txt (line 0 unused; line p belongs to page p).
  std::vector<std::string> Names;
  int32_t PageCount = 0;
  std::array<uint8_t, kSpas + 1> VisitStates{};  // 1..8
  int32_t Page = 1;
  uint8_t TravelMode = kNoTravel;
  int32_t TravelNumber = 0;
  int32_t RouteIndex = 0;
  // The spa map a teleport waits to reach; door walk-in stays off until then.
  int32_t PendingMap = 0;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* GoToButton = nullptr;
  TFq_FixedButton* TeleportButton = nullptr;

  // Reads txt\SPAName.txt again.
  void LoadNames();
  void Show() override;
  void Paint() override;
  void PrevPage();
  void NextPage();
  // The spa table entry (1..8) of page 1..7; 0 for another page.
  static int32_t EntryOfPage(int32_t Page);
  // "Not visited", "Didn't fully enjoy", "Fully enjoyed bathe" or "".
  static const char* StateText(uint8_t State);
  // 62/63 (payload from the minor on): eight visit states, then the window
  // shows.
  void RecvVisitStates(std::string_view Payload);
  void GoToClick();
  void TeleportClick();
  // The teleport after its question was answered with OK.
  void StartTeleport();
  // The event end (20/8): the travel asked for goes out.
  void SendPendingRequest();

 private:
  // Hides the window and answers whether a travel may be asked for now
  // (telling why not where there is a reason to tell).
  bool TravelAllowed();
  // The travel number of the page's line; false when it has none.
  bool PageTravelNumber(int32_t& Number) const;
};

extern TOq_SpaForm* Oq_SpaForm;

// The spa map a teleport waits for (0 none) and forgetting it.
uint16_t SpaWaitScene();
void ClearSpaWait();

// 62/63, reached through the furniture manager's RecvHome.
void RecvSpaVisits(std::string_view payload);
void RegisterSpaSteps(registration::StepRegistry& Entry, registration::StepRegistry& Return);
void RegisterWindowClasses_spa(registration::WindowRegistry& Factories);
