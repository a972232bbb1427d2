#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class THuman;
class TMLight;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// Partner revival, for Stars or by prayer at NPC 13022. The server drives
// the exchange with the replies of major 66; the window keeps the two
// lists, asks in the NPC's name, checks the price and sends the choice
// (66/11), the end of the prayer light (66/23) and the confirmed revival
// (66/24). It has no picture: while shown it keeps the shop, bag and
// service windows closed.
class TGy_RebornForm : public TFq_FixedForm {
 public:
  static constexpr uint32_t kSpeakerNpc = 13022;
  static constexpr uint16_t kStarItem = 30025;
  static constexpr uint16_t kPrayerItem = 34203;
  static constexpr uint16_t kPrayerScene = 10146;
  static constexpr size_t kStarEntries = 50;
  static constexpr size_t kPrayerEntries = 10;

  struct TStarEntry {
    uint16_t NpcId = 0;
    int32_t Hp = 0;
    int32_t Sp = 0;
    uint8_t Level = 0;
    uint8_t Spare = 0;
  };

  TGy_RebornForm();
  ~TGy_RebornForm() override;

  std::array<TStarEntry, kStarEntries + 1> StarList{};    // 1..50, packed from 1
  std::array<uint16_t, kPrayerEntries + 1> PrayerList{};  // 1..10
  uint8_t ChosenStar = 0;
  uint16_t StarNpcId = 0;
  uint8_t ChosenPrayer = 0;
  uint16_t PrayerNpcId = 0;
  uint8_t Stage = 0;  // 0 idle, 2 the prayer light runs, 3 it has run and 66/23 went out
  uint8_t PageCount = 1;
  bool ListChanged = false;
  std::unique_ptr<THuman> Speaker;
  std::unique_ptr<TMLight> Light;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Close();

  void RecvStarList(std::string_view Payload);         // 66/11
  void RecvRemoveStarEntry(std::string_view Payload);  // 66/13
  void RecvStarIndexList(std::string_view Payload);    // 66/14
  void AskStarRevival();                               // 66/15
  void ShowPrayerText();                               // 66/16
  void RecvPrayerList(std::string_view Payload);       // 66/21
  void AskPrayerRevival();                             // 66/22
  void AskRevivalConfirm();                            // 66/23
  void ChooseStarPartner(int32_t Index);
  void ConfirmStarCost(int32_t Index);
  void ChoosePrayerPartner(int32_t Index);
  void ConfirmRevival(int32_t Index);
  // The actor pass draws the light over map NPC 1 and asks after it.
  void DrawPrayerLight(int32_t X, int32_t Y);
  void CheckPrayerLight();
  void EndCutScene();
  void ClearStarList();
  void ClearPrayerList();

  int32_t StarCount() const;
};

extern TGy_RebornForm* RebornForm;

// The Stars a revival costs by byte 105 of the partner's NPC record; 0 for
// no revival.
int32_t RevivalCost(int32_t Byte105);

void RegisterWindowClasses_reborn(registration::WindowRegistry& Factories);
// The replies 66/11-66/16 and 66/21-66/23, the requests 66/11, 66/23, 66/24.
void RegisterRevivalMessages(net::Dispatcher& Handlers, net::Composer& Builders);
