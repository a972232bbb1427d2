#pragma once
// The player's friends: the table every window reads (entry 0 the game
// masters' service, 1..FriendCount the friends in the server's order), the
// friends window that owns it, and the friend replies and requests of
// major 14.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/social/friend_list_links.h"
#include "gui/forms/fixed_form.h"

class TPlayers;
class THuman;
class TFq_FixedButton;
namespace net {
class Dispatcher;
class Composer;
class Reader;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

inline constexpr int32_t kFriendLimit = 50;
inline constexpr size_t kFriendNameBytes = 14;
inline constexpr uint32_t kGmCentreId = 100;
inline constexpr uint32_t kGmCentreId2 = 101;

struct TFriendEntry {
  uint32_t Id = 0;  // 0: empty
  uint8_t MailMark = 0;
  uint8_t Portrait = 0;
  std::string Name;  // at most 14 bytes
  uint8_t Level = 0;
  uint8_t Job = 0;
  uint8_t JobClass = 0;  // 1 when the job is 7..10
  uint8_t Element = 0;
  uint8_t BodyType = 0;
  uint8_t Head = 0;
  int32_t Look1 = 0;
  int32_t Look5 = 0;
  std::string Text1;  // at most 14 bytes
  std::string Text2;  // at most 14 bytes
  uint8_t Ticked = 0;
  uint8_t Attr67 = 0;
};

extern std::array<TFriendEntry, kFriendLimit + 1> FriendTable;
extern int32_t FriendCount;
// The last online state the server reported per entry (0 online, 1 busy,
// 2 the third state, 3 offline) and the second per-friend byte; they move
// with the entries when one is removed.
extern std::array<uint8_t, kFriendLimit + 1> FriendStates;
extern std::array<uint8_t, kFriendLimit + 1> FriendSecondBytes;

// The fields the friend requests read.
struct TFriendRequestFields {
  uint32_t RequestPartner = 0;  // 14/2, 14/3
  uint8_t Answer = 0;           // 1 accept, 2 refuse, 3 no answer
  uint32_t SelectedFriend = 0;  // 14/4
};
extern TFriendRequestFields FriendRequest;

// The built-in entry 0: id 100, "GM" and the two characters for centre.
void WriteGmCentreEntry();
// Every entry zero and the count 0 (leaving the world).
void ClearFriendTable();
// All states offline, the second bytes 0, every tick cleared (world entry).
void ResetFriendStates();

// 1..FriendCount, 0 when none (entry 0 is not searched; ids <= 0 are none).
int32_t FriendIndexById(uint32_t Id);
int32_t FriendIndexByName(std::string_view Name);
// The name of a friend (not the GM centre); "" for anyone else.
std::string FriendNameOf(uint32_t Id);
// The ids of the friends ticked for group mail, in entry order; their ticks
// are cleared.
std::vector<uint32_t> TakeTickedFriendIds();
bool IsFriendOrGM(uint32_t Id);
// The friends' ids and names in the table's order.
std::vector<std::pair<uint32_t, std::string>> FriendIdsAndNames();
// The world list's name of the id; empty when it has no entry.
std::string WorldPlayerNameById(uint32_t Id);
// Cuts at Max bytes without splitting a two-byte Big5 character.
std::string CutFriendText(std::string_view Text, size_t Max);

// The local player's add-friend action on the player of the open popup
// (FromPopup) or on a clicked player; the refusals are timed texts.
void RequestAddFriend(TPlayers* Target, bool FromPopup);
// The player popup's Friend button on the popup's player.
void RequestAddFriendFromPopup(uint32_t TargetId);

// 14/9: the online states of friends, n records of (u32 id, u8 state).
void RevFriendStates(std::string_view Payload);

// The model handlers, callable without the window.
void RevFriendList(std::string_view Payload);    // 14/5
void RevFriendInfo(std::string_view Payload);    // 14/8
void RevFriendRecord(std::string_view Payload);  // 14/11
void RemoveFriend(uint32_t Id);
void AddFriendFromWorld(uint32_t Id);
void SetFriendLevel(uint32_t Id, uint8_t Level);
void SetFriendJob(uint32_t Id, uint8_t Job);
void SetFriendPattern(uint32_t Id, uint8_t Which, int32_t Number);
void SetFriendName(uint32_t Id, std::string_view Name);
void SetFriendNickname(uint32_t Id, std::string_view Nickname);

// The friends window: keeps the request question and answers it.
class TVu_FriendList : public TFq_FixedForm {
 public:
  static constexpr uint32_t kAskMs = 10000;

  TVu_FriendList();
  ~TVu_FriendList() override;

  static int32_t FriendIndexById(uint32_t Id) { return ::FriendIndexById(Id); }
  static int32_t FriendIndexByName(std::string_view Name) { return ::FriendIndexByName(Name); }

  // 14/2: the 10 s question, or a refusal at once while a mini-game runs.
  void RecvFriendRequest(uint32_t Id);
  void AcceptFriend();
  void RefuseFriend();
  void IgnoreFriendRequest();
  // The question's time-out, measured unsigned so a wrapped tick still
  // counts forward.
  void Update() override;
  void Refresh();
  void ToggleVisible();

  // The window of its own (friend_list_window.cpp): five friends or guild
  // members a page, deleting by row, a click on a row's portrait to whisper,
  // the own online state chosen from the state buttons.
  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void PrevPage();
  void NextPage();
  void UpdateFriendRowButtons();
  void UpdateGuildRowButtons();
  void DeleteFriendClick(int32_t Row);
  void ConfirmDeleteFriend();
  void SelectRow(int32_t Row);
  // Layout 0 "form_Mail" (290 x 414), layout 1 "form_Mailplus" (290 x 444)
  // with the list tabs and rows 26 pixels lower. The guild window's member
  // button calls SetLayout(1), SelectListTab(1) and ToggleVisible.
  void SetLayout(uint8_t Layout);
  // 0 the friend list, 1 the guild list.
  void SelectListTab(uint8_t Tab);
  // Button 0 opens and closes the state list; 1..3 choose online, away or
  // busy and send the own state.
  void SelectStateClick(int32_t K);
  void MailAllGuildClick();
  // The guild data (39/2) turns a shown window in layout 0 to layout 1; a
  // member who left (39/6) refreshes the shown guild list, one who joined
  // (39/8) any shown window.
  void GuildDataArrived();
  void GuildMemberLeft();
  void GuildMemberJoined();
  // The guild model's member entries and header (none without a guild).
  static TFriendListGuild GuildState();

  std::array<TFq_FixedButton*, 5> MailButtons{};
  std::array<TFq_FixedButton*, 5> DeleteButtons{};
  std::array<TFq_FixedButton*, 4> StateButtons{};
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* FriendTabButton = nullptr;
  TFq_FixedButton* GuildTabButton = nullptr;
  TFq_FixedButton* GuildMailButton = nullptr;
  std::array<uint8_t, 5> RowOnline{};
  std::unique_ptr<THuman> Figure;

  uint8_t Layout = 0;
  int32_t RowOffset = 0;
  uint8_t ListTab = 0;
  int32_t GuildPage = 0;
  bool StateListOpen = false;

 private:
  void BuildWindow();
  void DrawFriendPage();
  void DrawGuildPage();
  // One row's portrait, name, element, level, state icon and heart.
  void DrawRow(int32_t Top, uint32_t Id, const std::string& Name, uint8_t Element, uint8_t& Level,
               uint8_t BodyType, uint8_t Head, int32_t Look1, int32_t Look5, uint8_t Online,
               uint8_t State);
  void DrawPageNumber(int32_t Page, int32_t Count);
  // The rows' mail and delete buttons where the layout and the list put them.
  void PlaceRowButtons();

 public:
  bool Asking = false;
  uint32_t AskTick = 0;
  std::string AskText;
  int32_t FriendPage = 0;
};

extern TVu_FriendList* FriendList;

// The 14/x friend replies and requests (14/1, 14/5's request, 14/13, 14/14,
// 14/17 belong to other owners).
void RegisterFriendMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_friendList(registration::WindowRegistry& Factories);
