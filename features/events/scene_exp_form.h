#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// What the travel lists ask of the GPS windows and the house, which lie
// above them; the program fills the slots (app/links_events_travel.cpp).
// Neutral answers in the comments.
struct TTravelListLinks {
  // The GPS mode: 1 teleports for a point, 2 the teleport service (0).
  std::function<uint8_t()> GpsMode;
  // The GPS location list: its entry count (0), the text of entry 1..count
  // (a name, a space, a description; "") and its map number (0).
  std::function<int32_t()> GpsEntryCount;
  std::function<std::string(int32_t Entry)> GpsEntryText;
  std::function<uint16_t(int32_t Entry)> GpsEntryMap;
  // The maid window is busy (false).
  std::function<bool()> MaidBusy;
};
TTravelListLinks& TravelListLinks();
void ResetTravelListLinks();

// The page counter of the travel lists: "Num_MainInfo" digit cells, the
// page's digits ending at EndX, the separator cell at EndX + 1 and the page
// count after it, all at Top (window coordinates from Origin).
void DrawTravelPageCounter(int32_t OriginX, int32_t OriginY, int32_t EndX, int32_t Top,
                           int32_t Page, int32_t PageCount);

// The maps that give an EXP bonus now, five a page as the server sends them
// (major 97), each with a go-to and a teleport button.
class TOq_SceneExpForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 355;
  static constexpr int32_t kHeight = 500;
  static constexpr int32_t kRows = 5;
  static constexpr size_t kNameBytes = 14;
  static constexpr int32_t kRowStep = 73;

  struct TRow {
    uint8_t Server = 0;
    int16_t Map = 0;
    std::array<std::string, 3> Names;
    int32_t GpsEntry = 0;  // 0: not in the GPS list
    std::string Description;
    int32_t Bonus = 0;  // per cent
  };

  TOq_SceneExpForm();
  ~TOq_SceneExpForm() override;

  int32_t Page = 1;
  uint16_t Total = 0;
  int32_t Selected = 0;
  std::array<TRow, kRows + 1> Rows{};  // 1..5
  std::array<TFq_FixedButton*, kRows + 1> GoToButtons{};
  std::array<TFq_FixedButton*, kRows + 1> TeleportButtons{};
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  void Show() override;
  void Paint() override;
  int32_t PageCount() const;
  void PrevPage();
  void NextPage();
  // A reply of major 97 (payload from its first field on: it has no minor).
  void RecvPage(std::string_view Payload);
  void GoTo(int32_t Row);
  void Teleport(int32_t Row);
  // The bonus of a row by its non-empty names: 0, 50, 110 or 180 per cent.
  static int32_t BonusOf(const std::array<std::string, 3>& Names);

 private:
  void ClearRows();
  void RequestPage();
  void PlaceRow(int32_t Row);
  void DrawRow(int32_t Row, int32_t X, int32_t Y);
};

extern TOq_SceneExpForm* Oq_SceneExpForm;

// The page the list shows while it is shown; 0 while hidden.
uint32_t SceneExpPageShown();

void RegisterSceneExpMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_sceneExp(registration::WindowRegistry& Factories);
