// The house maid and the house mailbox: the keeper windows she opened close
// through her (76/250), the spa list and the progress table ask after her
// talk; the map, the guild page and the mail box reach the mailbox windows.
#include <cstdint>
#include <string>

#include "app/links.h"
#include "features/city/map/strategic_map_links.h"
#include "features/crafting/bank_item_form.h"
#include "features/events/scene_exp_form.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/maid_manager.h"
#include "features/pets/inn_form.h"
#include "features/social/guild_page_links.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "net/connect.h"
#include "player/player_links.h"
#include "player/usability_checks.h"

namespace {

bool MaidTalking() {
  return MaidManager && MaidManager->Busy();
}

void SendMaidClosed() {
  if (FConnect) FConnect->Send(76, 250, 0);
}

}  // namespace

void WireHouseMailLinks() {
  PlayerLinks().ResetMaidTalk = [] {
    if (MaidManager) MaidManager->Reset();
  };
  InnFormLinks().MaidServing = MaidTalking;
  InnFormLinks().SendMaidRequest = SendMaidClosed;
  BankItemFormLinks().MaidServing = MaidTalking;
  BankItemFormLinks().SendMaidRequest = SendMaidClosed;
  TravelListLinks().MaidBusy = MaidTalking;

  UsabilityLinks().FurMailOpen = [] { return ComposeMailbox && ComposeMailbox->AtMailbox != 0; };
  UsabilityLinks().ReadFurMailOpen = [] { return ReadMailbox && ReadMailbox->AtMailbox != 0; };
  GuildPageLinks().SetHouseMailRecipient = [](const std::string& name) {
    if (ComposeMailbox) ComposeMailbox->SetRecipient(name);
  };
  // A letter from the map's city goes out as the second kind.
  StrategicMapLinks().SetHouseMailRecipient = [](const std::string& name) {
    MailboxSendMode = 1;
    if (ComposeMailbox) ComposeMailbox->SetRecipient(name);
  };
  MailLinks().OpenHouseLetter = [](int32_t position) {
    const TMailLogRecord* r = MailBox().At(position);
    if (!ReadMailbox || !r) return;
    ReadMailbox->Position = position;
    ReadMailbox->SenderId = r->SenderId;
    ReadMailbox->SenderName = r->SenderName;
    ReadMailbox->ShowMessage({r->SenderId, r->SenderName, r->Text, r->Time});
    ReadMailbox->Show();
  };
}
