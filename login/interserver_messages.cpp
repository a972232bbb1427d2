/*
 * Turns two server orders into a log-out followed by a delayed move to another server. Both
 * handlers use Hop, which stores the reconnect account first, then logs out and sets the target.
 * The address comes from the local list, in memory or on file.
 */
#include "login/interserver_messages.h"

#include "data/server_ini.h"
#include "hud/system_form.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/secret.h"
#include "player/player.h"

namespace {

constexpr const char* kInterserverOwner = "interserver moves";
constexpr uint32_t kSecondCharacterBase = 4'500'000;
constexpr uint8_t kWaiting = 1;
constexpr uint8_t kNoLastServer = 255;

// The account and slot the reconnection logs in and enters with; the
// password is the one this run already keeps for reconnecting.
void KeepReconnectAccount() {
  // Without a player the number is 0, which gives slot 1. The leave request's builder zeroes the
  // number, so the slot is worked out before the log-out.
  const uint32_t number = LocalPlayer ? LocalPlayer->AccountNumber : 0;
  LoginAccount().ReconnectSlot = ReconnectSlotOf(number);
  if (IDPassoredForm) {
    // The password passes through a local copy, wiped right after use so that this extra copy does
    // not linger in memory.
    std::string password = IDPassoredForm->ReconnectPassword;
    IDPassoredForm->SetReconnect(LoginAccount().AccountName, password);
    platform::WipeSecret(password);
  }
  if (SystemForm) SystemForm->ReconnectState = kWaiting;
}

void Hop(const std::string& Address, uint32_t DelaySeconds, bool Interserver) {
  KeepReconnectAccount();
  // Without the system form nothing is logged out or moved; only the reconnect data has been
  // stored.
  if (!SystemForm) return;
  SystemForm->Logout();
  SystemForm->PrepareServerHop(Address, DelaySeconds);
  SystemForm->OnInterserver = Interserver;
}

}  // namespace

uint8_t ReconnectSlotOf(uint32_t AccountNumber) {
  // 4,499,999 gives slot 1 and 4,500,000 gives slot 2.
  return AccountNumber < kSecondCharacterBase ? 1 : 2;
}

std::string ListedInterserverAddress() {
  // The list in memory wins; the file is read only when the window is absent or its list lacks the
  // group.
  if (SelectServerForm && SelectServerForm->Rows.List().HasSettingsGroup)
    return SelectServerForm->Rows.List().SettingsGroupAddress;
  ServerIniList list;
  ServerTagTables tags;
  if (!ReadServerIni(list, tags) || !list.HasSettingsGroup) return {};
  return list.SettingsGroupAddress;
}

void RecvInterserverMove(std::string_view payload) {
  // An empty payload raises here, before anything changes.
  const uint8_t way = net::Reader(payload).u8();
  if (way == 1) {
    const std::string address = ListedInterserverAddress();
    if (SystemForm) SystemForm->InterserverAddress = address;
    Hop(address, 3, true);
  } else if (way == 2) {
    Hop("", 5, false);
  }
}

void RecvMoveBack(std::string_view) {
  const bool locked = PhoneLockForm && PhoneLockForm->PhoneLockMark;
  const TServerListRows* rows = SelectServerForm ? &SelectServerForm->Rows : nullptr;
  if (locked || !rows || rows->LastServerAddress.empty() ||
      rows->LastServerNumber == kNoLastServer) {
    // A plain log-out, with the farewell voice.
    if (SystemForm) SystemForm->ConfirmLogout();
    return;
  }
  // Copied before the hop, so nothing the log-out does to the rows can alter the target or the
  // number written back below.
  const std::string address = rows->LastServerAddress;
  const uint8_t number = rows->LastServerNumber;
  Hop(address, 3, true);
  SelectServerForm->Rows.ServerNumber = number;
}

void RegisterInterserverMessages(net::Dispatcher& handlers) {
  handlers.on(103, 1, RecvInterserverMove, kInterserverOwner);
  handlers.on(104, 15, RecvMoveBack, kInterserverOwner);
}
