#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// One blocked player of the copy the server sent; Id 0 marks an empty entry.
struct TBlackNameEntry {
  uint32_t Id = 0;
  std::string Name;  // at most 14 bytes, never half a Big5 character
};

// The player's blacklist: a copy of the server's list of up to 20 players
// whose chat lines are not shown. It changes only on the server's replies;
// OK and Delete send a request and wait for the answer. Nothing is saved.
class TKz_BlackNameListForm : public TFq_Form {
 public:
  static constexpr int32_t kMaxEntries = 20;
  static constexpr int32_t kNameBytes = 14;

  TKz_BlackNameListForm();
  // The window system frees its windows at shutdown: the global lets go.
  ~TKz_BlackNameListForm() override;

  std::array<TBlackNameEntry, kMaxEntries + 1> Entries{};  // 1..20, contiguous from 1
  int32_t Count = 0;
  uint32_t PendingId = 0;
  std::string PendingName;
  int32_t PendingIndex = -1;  // the entry of a removal in flight
  TFq_Editor* NameEditor = nullptr;
  TFq_SelectText* NameList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;
  // The entry each line of NameList shows (lines skip nameless entries).
  std::vector<int32_t> LineEntries;

  void Reset();
  void Toggle();
  bool InFlight() const { return PendingId != 0 || !PendingName.empty(); }
  // By id alone, or by id and exactly this name; never for id 0.
  bool IsBlocked(uint32_t Id, const std::string& Name, bool ByName) const;
  // The player popup's blacklist button: the name goes into the editor and
  // a question box offers the same add as the OK button.
  void AskAdd(uint32_t Id, const std::string& Name);
  // A chat sender clicked or a player double-clicked while the window shows.
  void PutName(const std::string& Name);

  void AddClick();
  void RemoveClick();
  void AddEntry(uint32_t Id, const std::string& Name);
  void RemoveEntry(uint32_t Id, const std::string& Name);
  // Records [u32 id][u8 n][n bytes] to the end of the list. More than 20
  // records or a record cut short empties the copy and raises
  // net::RangeError. Records of staff accounts are skipped.
  void LoadList(std::string_view List);
  void RefreshList();

  // Replies, payloads from the minor on.
  void RevBlackList(std::string_view Payload);  // 14/13
  void RevRejected(std::string_view Payload);   // 14/14
  void RevNotFound(std::string_view Payload);   // 14/17

 private:
  void ClearEntries();
  // Keeps, in order, the entries that have an id or a name, less those the
  // test drops.
  template <typename Drop>
  void Compact(Drop drop);
};

extern TKz_BlackNameListForm* BlackNameListForm;

// Game masters and staff can be neither added nor kept on the list.
bool IsStaffAccount(uint32_t Id);

// Request 14/5 (argument: 1 add a known player, 2 remove, 3, 4 add by name)
// and replies 14/13, 14/14, 14/17.
void RegisterBlacklistMessages(net::Dispatcher& Handlers, net::Composer& Builders);
