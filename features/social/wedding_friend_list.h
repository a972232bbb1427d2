#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;
class TFq_SelectText;
class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The wedding's invitation list: guild members, friends and players added by
// name are ticked, the invitation written, and OK mails the guild members
// and friends and asks the server to invite the named players.
class TFq_WeddingFriendList : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 290;
  static constexpr int32_t kHeight = 474;
  static constexpr int32_t kRows = 15;
  static constexpr const char* kMarker = "^inviation^";
  enum : uint8_t { kGuildTab = 0, kFriendsTab = 1, kNamedTab = 2, kTextTab = 3 };

  TFq_WeddingFriendList();
  ~TFq_WeddingFriendList() override;

  std::array<TFq_FixedButton*, 4> TabButtons{};
  std::array<TFq_FixedButton*, kRows> CheckButtons{};
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_panel* ListPanel = nullptr;
  TFq_SelectText* NameList = nullptr;
  TFq_Editor* NameEditor = nullptr;
  TFq_Memo* InvitationText = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  // The players added by name: (id, name).
  std::vector<std::pair<uint32_t, std::string>> NamedPlayers;
  // Ids and names of the guild (0) and friends (1) tabs, names of the
  // named tab (2), and the ticks of each list tab.
  std::array<std::vector<uint32_t>, 2> Ids;
  std::array<std::vector<std::string>, 3> Names;
  std::array<std::vector<bool>, 3> Checks;
  uint8_t CurrentTab = kFriendsTab;
  // The named players' invitation (their number, the ticked ids, the text),
  // kept unsent: the only request
  // that could carry it (45/1) is the marriage proposal to the partner
  // list's chosen player.
  std::string NamedRequest;

  void SelectTab(uint8_t Tab);
  void FillList(uint8_t Tab);
  void RefreshChecks();
  // A visible row's check button or its line (Row 0..14).
  void ToggleCheck(int32_t Row);
  void AddNamedPlayer();
  void SendInvitations();
  void CancelClick();

  void Show() override;
  void Hide() override;
  void Paint() override;

 private:
  void MailTicked(uint8_t Tab, uint8_t Kind, uint8_t Major, uint8_t Minor);
};

extern TFq_WeddingFriendList* WeddingFriendList;
TFq_WeddingFriendList& WeddingFriendListForm();

void RegisterWindowClasses_weddingFriendList(registration::WindowRegistry& Factories);
