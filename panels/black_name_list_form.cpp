/*
 * Keeps the client's copy of the player's blacklist and asks the server to change it. AddClick and
 * RemoveClick put the player into PendingId and PendingName and send 14/5; BuildBlacklistRequest
 * reads those fields, and while one is set InFlight blocks further clicks. RevBlackList applies
 * the answer to Entries and ends the flight. RefreshList rebuilds the visible lines and
 * LineEntries from Entries, so code that changes Entries must call it afterwards.
 */
#include "panels/black_name_list_form.h"

#include <algorithm>
#include <utility>

#include "data/map_rules.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"
#include "world/world_players.h"

TKz_BlackNameListForm* BlackNameListForm = nullptr;

namespace {

constexpr std::string_view kBlacklistOwner = "panels";

TFq_FixedButton* NewBlacklistButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                                    int32_t Y, int32_t W, int32_t H) {
  auto* button = new TFq_FixedButton(Parent);
  button->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  button->Focusable = false;
  return button;
}

// The first world-list player with exactly this name (letter case counts).
const TWorldPlayer* WorldPlayerNamed(const std::string& Name) {
  for (int32_t s = 1; s <= kMaxWorldSlot; ++s) {
    const TWorldPlayer* e = WorldPlayers[size_t(s)].get();
    if (e && e->Name == Name) return e;
  }
  return nullptr;
}

// Fills the request from the pending fields, so they must be set before Send. Adding or removing a
// known player carries id and name, an add by name just the name; an unknown action adds no body.
void BuildBlacklistRequest(uint8_t, uint32_t Action, net::BodyList& Out) {
  const TKz_BlackNameListForm* form = BlackNameListForm;
  if (!form) return;
  net::Body body(14, 5);
  switch (Action) {
    case 1:
    case 2:
      body.u8(uint8_t(Action)).u32(form->PendingId).pstr(form->PendingName);
      break;
    case 3:
      body.u8(3);
      break;
    case 4:
      body.u8(4).pstr(form->PendingName);
      break;
    default:
      return;
  }
  Out.add(body);
}

void SendBlacklistRequest(uint32_t Action) {
  if (FConnect) FConnect->Send(14, 5, Action);
}

// Turns a member function into the plain function the dispatcher takes, one per handler, and drops
// the reply when the window does not exist.
template <void (TKz_BlackNameListForm::*Handler)(std::string_view)>
void OnBlacklistForm(std::string_view Payload) {
  if (BlackNameListForm) (BlackNameListForm->*Handler)(Payload);
}

}  // namespace

bool IsStaffAccount(uint32_t Id) {
  switch (AccountKind(int32_t(Id))) {
    case 2:
    case 3:
    case 4:
    case 105:
    case 106:
    case 107:
      return true;
    default:
      return false;
  }
}

TKz_BlackNameListForm::TKz_BlackNameListForm() {
  ClassTag = "TKz_BlackNameListForm";
  SetPicture("form_BlackNameList", 500, 30, 262, 391, true, 0, 0, 262, 391);
  SetHint("blk list");
  if (PicDB) PicDB->LoadBmpFile(ExeDir + "Menu\\Skins\\white\\", "form_BlackNameList", 0, false);

  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("Panel26", 94, 46, 86, 19, true, 0, 0, 86, 19);
  NameEditor->SetColor(0xFFFFFF);
  NameEditor->SetMaxLength(kNameBytes);

  OkButton = NewBlacklistButton(this, "Btn_OK_2", 185, 42, 67, 25);
  OkButton->OnLeftUp = [this] { AddClick(); };
  DeleteButton = NewBlacklistButton(this, "Btn_Delete_1", 101, 326, 67, 25);
  DeleteButton->OnLeftUp = [this] { RemoveClick(); };
  for (TFq_FixedButton* close : {NewBlacklistButton(this, "Btn_Close_s_1", 240, 19, 17, 17),
                                 NewBlacklistButton(this, "btn_Close_2", 100, 362, 67, 25)}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }

  NameList = new TFq_SelectText(this);
  NameList->SetBounds(26, 90, 240, 190);
  NameList->LineHeight = 26;
  NameList->TextLineStep = 26;
  NameList->SetColor(0xFFFFFF);
  NameList->HighlightColor = 0xF0CAA6;
  NameList->ShowSelection = true;

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPosition(218, 92);
  ScrollBar->Width = 11;
  ScrollBar->SetTrackHeight(244);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 11, 16);
  ScrollBar->SetThumbMargins(7, 16);
  ScrollBar->Focusable = false;
  NameList->ScrollBar = ScrollBar;

  NewBlacklistButton(this, "Btn_ArrowUp_1", 220, 79, 11, 13)->OnLeftUp = [this] {
    NameList->ScrollUp();
  };
  NewBlacklistButton(this, "Btn_ArrowDn_1", 220, 336, 11, 13)->OnLeftUp = [this] {
    NameList->ScrollDown();
  };

  Visible = false;
  // Has to come last, because RefreshList inside it uses NameList.
  Reset();
}

TKz_BlackNameListForm::~TKz_BlackNameListForm() {
  if (BlackNameListForm == this) BlackNameListForm = nullptr;
}

void TKz_BlackNameListForm::ClearEntries() {
  Entries = {};
  Count = 0;
}

// Also forgets a request in flight, which lets OK and Delete work again.
void TKz_BlackNameListForm::Reset() {
  PendingId = 0;
  PendingName.clear();
  ClearEntries();
  PendingIndex = -1;
  RefreshList();
}

void TKz_BlackNameListForm::Toggle() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

bool TKz_BlackNameListForm::IsBlocked(uint32_t Id, const std::string& Name, bool ByName) const {
  // Empty entries hold id 0, so without this test id 0 would match a free place.
  if (Id == 0) return false;
  for (int32_t i = 1; i <= kMaxEntries; ++i) {
    const TBlackNameEntry& e = Entries[size_t(i)];
    if (e.Id == Id && (!ByName || e.Name == Name)) return true;
  }
  return false;
}

void TKz_BlackNameListForm::PutName(const std::string& Name) {
  if (Visible) NameEditor->SetText(CutBig5Text(Name, kNameBytes));
}

// The id is not used: AddClick looks the name up again among the world players. The pending fields
// are emptied first because AddClick does nothing while a request is in flight.
void TKz_BlackNameListForm::AskAdd(uint32_t, const std::string& Name) {
  PendingId = 0;
  PendingName.clear();
  NameEditor->SetText(CutBig5Text(Name, kNameBytes));
  if (MsgBox) {
    MsgBox->ShowMessageBox(
        "Want to " + Name + " " + "add blacklist?", false,
        [] {
          // Goes through the global and not a captured pointer, as the window may be gone when the
          // question is answered.
          if (BlackNameListForm) BlackNameListForm->AddClick();
        },
        nullptr, false);
  }
}

// Checks in order for an empty name, a full list, a name already listed and a staff account, then
// sends one of two requests. A player found in the world list goes out as action 1 with id and
// name; another name goes out as action 4 without an id.
void TKz_BlackNameListForm::AddClick() {
  if (InFlight()) return;
  const std::string name = NameEditor->Text;
  if (name.empty()) {
    ShowTimedMessage("Enter player name", 1000);
    return;
  }
  if (NameList->Count() >= kMaxEntries) {
    ShowTimedMessage("Blacklist full", 1000);
    return;
  }
  for (int32_t i = 1; i <= std::min(Count, kMaxEntries); ++i) {
    if (Entries[size_t(i)].Name == name) {
      ShowTimedMessage("Can't add, player exists", 1200);
      return;
    }
  }
  if (const TWorldPlayer* found = WorldPlayerNamed(name)) {
    if (IsStaffAccount(found->Id)) {
      ShowTimedMessage("Can't blacklist GM", 1200);
      return;
    }
    PendingId = found->Id;
    PendingName = found->Name;
  }
  if (PendingId != 0 && !PendingName.empty()) {
    SendBlacklistRequest(1);
  } else {
    PendingId = 0;
    // The name alone marks this request as in flight, since its id stays 0.
    PendingName = name;
    SendBlacklistRequest(4);
  }
  NameEditor->Clear();
}

void TKz_BlackNameListForm::RemoveClick() {
  if (InFlight()) return;
  const int32_t line = NameList->SelectedIndex;
  if (line < 0 || size_t(line) >= LineEntries.size()) {
    ShowTimedMessage("Select player to remove", 1000);
    return;
  }
  // The entry the line shows: nameless entries have no line, so the line
  // number alone could name a different player.
  const int32_t entry = LineEntries[size_t(line)];
  PendingIndex = entry;
  PendingId = Entries[size_t(entry)].Id;
  PendingName = Entries[size_t(entry)].Name;
  if (PendingId != 0 && !PendingName.empty()) {
    SendBlacklistRequest(2);
    NameList->SelectedIndex = -1;
  }
}

// Closes the gaps: survivors move to places 1, 2 and so on, and Count is set to their number. With
// entries at 1 and 3 and none dropped, the one at 3 moves to 2. Place 0 stays unused.
template <typename Drop>
void TKz_BlackNameListForm::Compact(Drop drop) {
  std::array<TBlackNameEntry, kMaxEntries + 1> kept{};
  int32_t n = 0;
  for (int32_t i = 1; i <= kMaxEntries; ++i) {
    TBlackNameEntry& e = Entries[size_t(i)];
    if ((e.Id == 0 && e.Name.empty()) || drop(e)) continue;
    kept[size_t(++n)] = std::move(e);
  }
  Entries = std::move(kept);
  Count = n;
}

void TKz_BlackNameListForm::AddEntry(uint32_t Id, const std::string& Name) {
  if (Id == 0 || Name.empty() || IsStaffAccount(Id)) return;
  // Recounts first, so that Count + 1 is the first free place; on a full list the newcomer is
  // passed over without a message.
  Compact([](const TBlackNameEntry&) { return false; });
  if (Count < kMaxEntries) {
    ++Count;
    Entries[size_t(Count)] = {Id, CutBig5Text(Name, kNameBytes)};
    PlaySoundByName("sound\\wav0155.wav");
    ShowTimedMessage("Player added [" + Name + "] blacklisted", 2400);
  }
  RefreshList();
}

// An entry goes when id and name both match, and staff entries go along with it. Name may refer to
// PendingName, which stays filled until RevBlackList returns.
void TKz_BlackNameListForm::RemoveEntry(uint32_t Id, const std::string& Name) {
  Compact([&](const TBlackNameEntry& e) {
    return (e.Id == Id && e.Name == Name) || IsStaffAccount(e.Id);
  });
  ShowTimedMessage("Player [" + Name + "] removed from B.L.", 2400);
  RefreshList();
}

void TKz_BlackNameListForm::LoadList(std::string_view List) {
  ClearEntries();
  // Position 1 of a reader is the minor; the list starts at the next byte.
  std::string body(1, '\0');
  body.append(List);
  net::Reader in(body);
  try {
    while (!in.atEnd()) {
      // Four bytes of id and one of name length; the second need covers the name itself. A
      // three-letter name makes a record of 8 bytes.
      in.need(5);
      const uint32_t id = in.u32();
      const uint8_t n = in.u8();
      in.need(n);
      std::string name = in.bytes(n);
      // A staff id is passed over; the records after it still count.
      if (IsStaffAccount(id)) continue;
      // Staff records have been skipped by now and take no place, so the error comes with the 21st
      // other record.
      if (Count >= kMaxEntries) throw net::RangeError("blacklist longer than 20 entries");
      ++Count;
      Entries[size_t(Count)] = {id, CutBig5Text(name, kNameBytes)};
    }
  } catch (const net::RangeError&) {
    // Empties the copy before passing the error on, so a broken list does not leave its first
    // records on show.
    ClearEntries();
    RefreshList();
    throw;
  }
  RefreshList();
}

void TKz_BlackNameListForm::RefreshList() {
  NameList->Clear();
  NameList->SelectedIndex = -1;
  LineEntries.clear();
  for (int32_t i = 1; i <= std::min(Count, kMaxEntries); ++i) {
    const TBlackNameEntry& e = Entries[size_t(i)];
    if (e.Id == 0 || e.Name.empty()) continue;
    NameList->AddLine(e.Name, "", "");
    LineEntries.push_back(i);
  }
}

void TKz_BlackNameListForm::RevBlackList(std::string_view Payload) {
  // The flight ends whatever the reply holds, even a malformed one.
  struct EndFlight {
    TKz_BlackNameListForm& Form;
    ~EndFlight() {
      Form.PendingId = 0;
      Form.PendingName.clear();
      Form.PendingIndex = -1;
    }
  } end{*this};
  net::Reader in(Payload);
  switch (in.u8()) {
    case 0:
      ShowTimedMessage("Failed", 1000);
      // A failure reply also brings the list, which replaces the copy just as reply 3 does.
      LoadList(in.restView());
      break;
    case 1: {
      in.need(5);
      // The id is taken from the reply because an add by name was sent without one.
      const uint32_t id = in.u32();
      const uint8_t n = in.u8();
      in.need(n);
      AddEntry(id, in.bytes(n));
      break;
    }
    case 2:
      // Without a removal in flight there is nobody to report as removed.
      if (InFlight()) RemoveEntry(PendingId, PendingName);
      break;
    case 3:
      LoadList(in.restView());
      break;
    default:
      break;
  }
}

void TKz_BlackNameListForm::RevRejected(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t reason = in.u8();
  if (reason >= 1 && reason <= 9) ShowTimedMessage("You've been rejected", 2000);
}

void TKz_BlackNameListForm::RevNotFound(std::string_view) {
  ShowTimedMessage("Unable to find and add", 1000);
  // Ends the flight, so that OK can send another name.
  PendingId = 0;
  PendingName.clear();
}

void RegisterBlacklistMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(14, 13, OnBlacklistForm<&TKz_BlackNameListForm::RevBlackList>, kBlacklistOwner);
  Handlers.on(14, 14, OnBlacklistForm<&TKz_BlackNameListForm::RevRejected>, kBlacklistOwner);
  Handlers.on(14, 17, OnBlacklistForm<&TKz_BlackNameListForm::RevNotFound>, kBlacklistOwner);
  Builders.on(14, 5, BuildBlacklistRequest, kBlacklistOwner);
}
