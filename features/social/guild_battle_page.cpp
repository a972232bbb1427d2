// The guild battle page of the social window and its table.
#include "features/social/guild_battle_page.h"

#include <cstdio>
#include <optional>

#include "features/social/guild_page_links.h"
#include "features/social/social_form.h"
#include "features/social/social_form_links.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

namespace {

constexpr const char* kBattleOwner = "guild battle page";
constexpr uint32_t kBattleText = 0xFFFFFF;
constexpr int32_t kBattleGreyMs = 1200;

// Strips trailing spaces, zero bytes and other control bytes, which can pad the fixed 14-byte
// names. The cast to unsigned matters: bytes from 0x80 up, as in Chinese text, would compare as
// negative where char is signed and be cut off. The result points into the argument's storage, so
// that must outlive it.
std::string_view TrimBattleName(std::string_view s) {
  while (!s.empty() && uint8_t(s.back()) <= 0x20)
    s.remove_suffix(1);
  return s;
}

// Folds only a to z, so bytes outside ASCII letters must match exactly and the result does not
// depend on the locale.
bool SameGuildName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// With the phase link unfilled the answer is 0, which lies below the ranges used on this page, so
// it counts as no war.
bool InWarPhase(uint8_t low, uint8_t high) {
  const uint8_t phase = links::Ask(GuildPageLinks().CastleWarPhase, uint8_t(0));
  return phase >= low && phase <= high;
}

void SetBattleShown(TFq_GrBasic* c, bool shown) {
  if (c) c->Visible = shown;
}

// Takes a time as hours times 100 plus minutes: 930 gives 9 and 30, printed "09:30". The
// remainders keep each part to two digits, so the text fits the buffer.
std::string WarClock(uint32_t hhmm) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u", (hhmm / 100) % 100, hhmm % 100);
  return text;
}

}  // namespace

// One shared set, made on first use. Handlers look a link up here when they run, so links may be
// filled after the page has been built.
TGuildPageLinks& GuildPageLinks() {
  static TGuildPageLinks links;
  return links;
}

// Empties all four entries but leaves BattlePageRefresh alone, so a pending refresh survives a new
// table.
void TGuildBattleTable::Clear() {
  Entries.fill({});
}

// The old table goes first, so an empty payload or a bare count leaves no guild listed.
void TGuildBattleTable::RecvGuildBattleTable(std::string_view Payload) {
  Clear();
  if (Payload.size() <= 1) return;
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  // Both limits apply: a count of 5 still reads three records, and a count of 3 with 60 bytes left
  // reads one, as 11 bytes cannot hold another 49. The reads below must keep the wire order, since
  // nothing but their sequence places a field.
  for (size_t i = 1; i <= 3 && i <= count; ++i) {
    if (r.remaining() < TGuildBattleEntry::kRecordSize) return;
    TGuildBattleEntry& e = Entries[i];
    e.Value0 = r.u32();
    e.GuildId = r.u32();
    e.Byte8 = r.u8();
    e.GuildName = r.bytes(TGuildBattleEntry::kNameSize);
    e.Byte24 = r.u8();
    e.Count25 = r.u8();
    e.Value26 = r.u32();
    e.Count30 = r.u8();
    e.Value31 = r.u32();
    e.ContactName = r.bytes(TGuildBattleEntry::kNameSize);
    e.Level50 = r.u8();
  }
}

// The count comes first in the result but is known only after the loop, so the pairs are gathered
// apart. The scratch body starts with its two code bytes, which substr(2) drops. Two known guilds
// give 1 + 2 * 8 = 17 bytes, an empty table a single zero byte.
std::string TGuildBattleTable::RequestBody() const {
  net::Body pairs(0, 0);
  uint8_t count = 0;
  for (size_t i = 1; i <= 3; ++i) {
    if (Entries[i].GuildId == 0) continue;
    pairs.u32(Entries[i].GuildId).u32(Entries[i].Value31);
    ++count;
  }
  return std::string(1, char(count)) + pairs.str().substr(2);
}

// The id test keeps unused entries out: their names are empty and would otherwise match a player
// with no guild name. The first match wins.
int32_t TGuildBattleTable::EntryOfGuild(std::string_view GuildName) const {
  const std::string_view want = TrimBattleName(GuildName);
  for (size_t i = 1; i <= 3; ++i)
    if (Entries[i].GuildId != 0 && SameGuildName(TrimBattleName(Entries[i].GuildName), want))
      return int32_t(i);
  return 0;
}

TGuildBattleTable& GuildBattleTable() {
  static TGuildBattleTable table;
  return table;
}

// Compares by name and works from the table as it stands, so the answer can change whenever a
// reply or a clearing message arrives.
bool IsOwnGuildListed() {
  const std::string name = links::Ask(GuildPageLinks().GuildName, std::string());
  return GuildBattleTable().EntryOfGuild(name) != 0;
}

// Sends codes only; the builder registered for 39/61 adds the body from the table. Without a
// connection nothing happens.
void SendOrgBattleEntries() {
  if (FConnect) FConnect->Send(39, 61, 0);
}

std::string GuildWarScheduleText() {
  std::string text = "Guild War  \nEvery week ";
  const std::optional<TGuildWarEvent> event =
      links::Ask(GuildPageLinks().GuildWarEvent, std::optional<TGuildWarEvent>());
  // Without a guild-war event there is no day or time to tell.
  if (!event) return text;
  // The weekday becomes a digit only from 1 to 7, and 0 ends the text before the times.
  const uint8_t w = event->Weekday;
  if (w >= 1 && w <= 7) text += char('0' + w);
  if (w == 0) return text;
  const uint32_t s = event->StartTime, d = event->Duration;
  // Adds the minutes in hhmm form. A start of 930 and 100 minutes give 930 + 100 + 40 = 1070; its
  // minute part of 70 is over 59, so 40 more turns it into 1110, "11:10". One carry is enough, as
  // two minute parts below 60 add up to at most 118.
  uint32_t e = s + (d / 60) * 100 + d % 60;
  if (e % 100 >= 60) e += 40;
  // Four digits always: 930 is "09:30", not "93:0".
  return text + WarClock(s) + "-" + WarClock(e);
}

// Single spaces stay inside the name: "Ann Lee" followed by two spaces gives "Ann Lee". The search
// stays within the 14-byte field, and Recipient is untouched when the result is false.
bool BattleContactRecipient(std::string_view ContactName, std::string& Recipient) {
  for (size_t i = 0; i + 1 < ContactName.size() && i + 1 < TGuildBattleEntry::kNameSize; ++i)
    if (ContactName[i] == ' ' && ContactName[i + 1] == ' ') {
      Recipient = std::string(ContactName.substr(0, i));
      return true;
    }
  return false;
}

// --- The page ---------------------------------------------------------------------------

TSocialGuildBattlePage::TSocialGuildBattlePage(TFq_FixedForm& Owner)
    : Controls(MakeOrgBattlePage(&Owner)), owner_(Owner) {
  // The handlers set here and below capture this page where they need it, so it must stay alive
  // and at the same address while the controls can be clicked.
  Controls.OwnGuildListed = [] { return IsOwnGuildListed(); };
  Controls.EntryButton->OnLeftUp = [this] { EnterGuildBattle(); };
  Controls.EntryGrey->OnLeftUp = [this] { ShowGuildWarSchedule(); };
  Controls.CallMercButton->OnLeftUp = [] { links::Call(GuildPageLinks().ToggleSummonMercenaries); };
  Controls.CallMercGrey->OnLeftUp = [] {
    ShowTimedMessage("Can use only on Guild War", kBattleGreyMs);
  };
  MailIcon = new TFq_panel(&Owner);
  MailIcon->SetPicture("icon_mail_1", 100, 196, 20, 15, true, 0, 0, 20, 15);
  MailIcon->HoverLook = false;
  MailIcon->Visible = false;
  MailIcon->OnLeftUp = [this] { MailBattleContact(); };
  BuildButton = new TFq_FixedButton(&Owner);
  BuildButton->SetPicture("Btn_OrgBattleBuild", 182, 192, 88, 25, true, 0, 0, 88, 25);
  BuildButton->Visible = false;
  BuildButton->OnLeftUp = [] { links::Call(GuildPageLinks().RequestBuildFort); };
  // Lies on the same rectangle as the build button, so only one of the two should be visible at a
  // time; the grey one explains the refusal when clicked.
  BuildGrey = new TFq_panel(&Owner);
  BuildGrey->SetPicture("Icon_GOrBtBuild", 182, 192, 88, 25, false, 0, 0, 0, 0);
  BuildGrey->HoverLook = false;
  BuildGrey->Visible = false;
  BuildGrey->OnLeftUp = [] { ShowTimedMessage("Can't build during Guild War", kBattleGreyMs); };
}

// The request is answered later, so the buttons are first placed from the table already held;
// Paint brings them up to date once the reply is in.
void TSocialGuildBattlePage::Show() {
  open_ = true;
  owner_.SetPicture("Form_OrgBattle", owner_.Left, owner_.Top, TFq_EmotiomForm::kWidth,
                    TFq_EmotiomForm::kHeight, false, 0, 0, 0, 0);
  SendOrgBattleEntries();
  UpdateGuildBattleButtons();
  emotion_form::UpdateOrgBattleButton(Controls);
}

// Paint turns buttons visible again and does not look at open_, so the caller has to stop painting
// the page once it is closed.
void TSocialGuildBattlePage::Close() {
  open_ = false;
  for (TFq_GrBasic* c :
       {Controls.CallMercButton, Controls.CallMercGrey,
        static_cast<TFq_GrBasic*>(Controls.EntryButton),
        static_cast<TFq_GrBasic*>(Controls.EntryGrey), static_cast<TFq_GrBasic*>(MailIcon),
        static_cast<TFq_GrBasic*>(BuildButton), static_cast<TFq_GrBasic*>(BuildGrey)})
    SetBattleShown(c, false);
}

// A listed guild gets the build pair and needs permission 6; an unlisted one gets the mercenary
// pair and needs permission 7. Without the permission the pair is not touched. The phases differ
// too: in phase 2 building is already greyed, while mercenaries are not yet on offer.
void TSocialGuildBattlePage::UpdateGuildBattleButtons() {
  const TGuildPageLinks& links = GuildPageLinks();
  SetBattleShown(MailIcon, true);
  const bool listed = IsOwnGuildListed();
  if (listed) {
    if (links::Ask(links.OwnPermission, false, uint8_t(6))) {
      const bool war = InWarPhase(2, 4);
      SetBattleShown(BuildButton, !war);
      SetBattleShown(BuildGrey, war);
    }
  } else if (links::Ask(links.OwnPermission, false, uint8_t(7))) {
    const bool war = InWarPhase(3, 4);
    SetBattleShown(Controls.CallMercButton, war);
    SetBattleShown(Controls.CallMercGrey, !war);
  }
  emotion_form::UpdateOrgBattleButton(Controls);
  // A listed guild may enter in any phase, others only in phases 3 and 4.
  const bool enter = InWarPhase(3, 4) || listed;
  SetBattleShown(Controls.EntryButton, enter);
  SetBattleShown(Controls.EntryGrey, !enter);
}

void TSocialGuildBattlePage::EnterGuildBattle() {
  if (!LocalPlayer || LocalPlayer->BattleRole != 0) return;
  if (TeleportRefused()) return;
  const bool listed = IsOwnGuildListed();
  const uint16_t scene = LocalPlayer->MapNo;
  // The refusals depend on the side: an unlisted guild is stopped on all three maps, a listed one
  // only on 10068, so from 10065 it still gets the question.
  if (!listed && (scene == 10065 || scene == 10066 || scene == 10068)) {
    ShowTimedMessage("In Battlefield", 2000);
    return;
  }
  if (listed && scene == 10068) {
    ShowTimedMessage("In Sanctuary", 2000);
    return;
  }
  const std::string question =
      std::string("Want to join battle?") + (listed ? "Sanct" : "map") + "?";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        question, true, [this] { JoinGuildBattle(); }, nullptr, false);
}

// Runs when the question is answered, so the listing is checked afresh: the table may have changed
// while the box was open. A listed guild asks the server, others go through the calendar event.
void TSocialGuildBattlePage::JoinGuildBattle() {
  if (IsOwnGuildListed()) {
    if (FConnect) FConnect->Send(39, 62, 0);
    return;
  }
  links::Ask(GuildPageLinks().GoToGuildWarEvent, false);
}

void TSocialGuildBattlePage::ShowGuildWarSchedule() {
  ShowTimedMessage(GuildWarScheduleText(), 3000);
}

// A visible mailbox is left alone, so a letter being written keeps its recipient. Only the first
// entry's contact can be mailed.
void TSocialGuildBattlePage::MailBattleContact() {
  TFq_Component* mailbox = WindowOfClass("TFurMailBoxForm");
  if (mailbox && mailbox->Visible) return;
  std::string recipient;
  if (!BattleContactRecipient(GuildBattleTable().Entries[1].ContactName, recipient)) return;
  // The mailbox takes the name and shows itself.
  links::Call(GuildPageLinks().SetHouseMailRecipient, recipient);
}

void TSocialGuildBattlePage::PaintEntry(const TGuildBattleEntry& Entry, int32_t EmblemX,
                                        int32_t EmblemY, int32_t NameY, int32_t ContactY,
                                        int32_t CountY, int32_t Count2Y, int32_t ValueY) {
  const TPoint at = owner_.AbsolutePos();
  // A guild without a picture in the store shows none.
  if (const TEnsignPixels* emblem = links::Ask(
          GuildPageLinks().FindEnsign, static_cast<const TEnsignPixels*>(nullptr), Entry.GuildId))
    DrawEnsign(*emblem, at.X + EmblemX, at.Y + EmblemY);
  const auto text = [&](int32_t x, int32_t y, int32_t width, std::string_view s) {
    Tju_Chinese::DrawText(at.X + x, at.Y + y, 0, kBattleText, 0, width, 16, s);
  };
  text(60, NameY, 150, TrimBattleName(Entry.GuildName));
  text(90, ContactY, 150, TrimBattleName(Entry.ContactName));
  text(275, CountY, 150, std::to_string(Entry.Count25));
  text(275, Count2Y, 176, std::to_string(Entry.Count30));
  text(275, ValueY, 150, std::to_string(Entry.Value26));
}

// The blend comes before the picture, which would otherwise be faded with the background. A
// picture name not in the store leaves just the blended area.
void TSocialGuildBattlePage::BlankHalf(int32_t Top, int32_t Bottom, const char* Picture,
                                       int32_t PicX, int32_t PicY) {
  const TPoint at = owner_.AbsolutePos();
  TRect r{at.X + 25, at.Y + Top, at.X + 316, at.Y + Bottom};
  BlendRect50(ScreenWidth, ScreenHeight, FrameBuffer, r, 0xFFFFFFFF);
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Picture);
  if (index >= 0) PicDB->Draw(index, at.X + PicX, at.Y + PicY, true, 0);
}

void TSocialGuildBattlePage::Paint() {
  if (!links::Ask(SocialFormLinks().InGuild, false)) return;
  TGuildBattleTable& table = GuildBattleTable();
  const TGuildBattleEntry& first = table.Entries[1];
  // Returns before the refresh flag is looked at, so a refresh stays pending until the table has a
  // first entry.
  if (first.GuildId == 0) {
    BlankHalf(103, 242, "icon_NoDefense1", 110, 149);
    BlankHalf(267, 465, "icon_NoDefense2", 95, 362);
    return;
  }
  if (table.BattlePageRefresh) {
    // Cleared before Show, which sends a new request; left set, it would send one on every paint.
    table.BattlePageRefresh = false;
    Show();
  }
  // Repeated on each paint because the war phase can change without a message to this page.
  UpdateGuildBattleButtons();
  PaintEntry(first, 25, 131, 137, 174, 130, 153, 174);
  const TPoint at = owner_.AbsolutePos();
  links::Call(GuildPageLinks().DrawLabelledNumber, int32_t(first.Level50), at.X + 30, at.Y + 195);
  // An empty second entry blanks the whole lower half, whatever the third holds.
  if (table.Entries[2].GuildId == 0) {
    BlankHalf(267, 465, "icon_NoDefense2", 95, 362);
    return;
  }
  for (size_t i = 2; i <= 3; ++i) {
    const TGuildBattleEntry& e = table.Entries[i];
    if (e.GuildId == 0) continue;
    // The third entry repeats the second's layout 97 pixels lower: its name is drawn at 303 + 97 =
    // 400.
    const int32_t dy = 97 * int32_t(i - 2);
    PaintEntry(e, 34, 298 + dy, 303 + dy, 339 + dy, 292 + dy, 315 + dy, 338 + dy);
  }
}

// --- Messages ---------------------------------------------------------------------------

void RegisterGuildBattleMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The request body is built when the message is composed, so it reflects the table at that
  // moment.
  builders.on(
      39, 61,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(39, 61).bytes(GuildBattleTable().RequestBody()).take());
      },
      kBattleOwner);
  builders.on(
      39, 62, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(39, 62).take()); },
      kBattleOwner);
  handlers.on(
      39, 68, [](std::string_view payload) { GuildBattleTable().RecvGuildBattleTable(payload); },
      kBattleOwner);
  handlers.on(
      70, 7, [](std::string_view) { GuildBattleTable().Clear(); }, kBattleOwner);
  // Only sets the flag and needs no page, so the message may come while the window is closed; the
  // next paint with a table acts on it.
  handlers.on(
      70, 17, [](std::string_view) { GuildBattleTable().BattlePageRefresh = true; }, kBattleOwner);
}

void RegisterGuildBattleEntry(registration::StepRegistry& Entry) {
  Entry.Register("OrgBattleEntries", [] { SendOrgBattleEntries(); });
}
