/*
 * Turns server messages 83/1 to 83/6 into short timed notices. Minors 1 to 5 are matched to fixed
 * texts, and their payload is ignored. Minor 6 reads an item number, looks up its name and shows
 * it in a second box, TimedMsgBox2.
 */
#include "panels/partner_notices.h"

#include <string>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace {

constexpr int32_t kNoticeMs = 1500;
constexpr const char* kNoticeOwner = "partner notices";

void Tell(const char* Text) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, kNoticeMs, false, false);
}

}  // namespace

void RegisterPartnerNoticeMessages(net::Dispatcher& Handlers) {
  struct Notice {
    uint8_t Minor;
    const char* Text;
  };
  static constexpr Notice kNotices[] = {
      {1, "Can't open. No free partner slot"},
      {2, "Same partner in team"},
      {3, "Same pet in House"},
      {4, "Pet keeper has this pet"},
      {5, "Can't redeem. No free partner slot"},
  };
  // The lambda copies the text pointer, which leads to a string literal, so it stays valid after
  // this function returns.
  for (const Notice& n : kNotices)
    Handlers.on(
        83, n.Minor, [text = n.Text](std::string_view) { Tell(text); }, kNoticeOwner);
  Handlers.on(
      83, 6,
      [](std::string_view payload) {
        net::Reader r(payload);
        r.need(2);
        const uint16_t item = r.u16();
        // Without an ItemTable the name stays empty and the notice still appears.
        const std::string name = ItemTable ? ItemTable->GetName(item) : std::string();
        if (TimedMsgBox2) TimedMsgBox2->ShowMessage("Obtain 1 pc " + name, kNoticeMs, false, false);
      },
      kNoticeOwner);
}
