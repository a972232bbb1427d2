/*
 * Ties the notice boards to the network under major 82 and registers their windows. Replies and
 * requests are numbered separately, so one minor can mean two things: an incoming 82/4 carries
 * page information, an outgoing 82/4 deletes a notice. Reply handlers pass the payload to a board
 * and then open or refresh dialogs. Request builders take no arguments from the sender; they read
 * the page, selection or prepared text from the forms, which must therefore be set before Send is
 * called. A form that does not exist makes a handler or builder do nothing.
 */
#include "features/guild/notice_messages.h"

#include <string>
#include <string_view>

#include "features/guild/notice_board.h"
#include "features/guild/notice_dialogs.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/registration.h"

namespace {

namespace nb = notice_board;

constexpr const char* kNoticeOwner = "features/guild";

// The lambda keeps the pointer, not a copy of the characters, so Text must outlive the
// registration; the string literals passed below do. The payload is ignored.
void NoticeTimed(net::Dispatcher& Handlers, uint8_t Minor, const char* Text) {
  Handlers.on(
      82, Minor, [Text](std::string_view) { ShowTimedMessage(Text, nb::kMessageMs); },
      kNoticeOwner);
}

// A page request of a board: the page asked and the board's kind.
void NoticeBuildPageRequest(uint8_t Minor, const TNoticeBoardForm* Board, net::BodyList& out) {
  // With no board nothing is added to out, so the request has no body at all rather than one
  // filled with zeros.
  if (!Board) return;
  net::Body body(82, Minor);
  body.u8(Board->PageAsked).u8(Board->BoardKind);
  out.add(body);
}

// The open and delete requests: the selected notice, the board's page and
// the kind that closes the body.
void NoticeBuildNoticeRequest(uint8_t Minor, const TNoticeBoardForm* Board, uint8_t Kind,
                              net::BodyList& out) {
  if (!Board) return;
  net::Body body(82, Minor);
  // The order and widths are the wire format: 4 + 4 + 8 + 1 = 17 bytes after the codes. The notice
  // is named by id and time together, so both must come from the same row.
  body.i32(Board->SelectedId).i32(Board->CurrentPage).f64(Board->SelectedTime).u8(Kind);
  out.add(body);
}

void NoticeBuildPost(uint8_t Minor, const TSendNoticeForm* Dialog, net::BodyList& out) {
  // NoticeText is empty until PrepareNotice has accepted a notice, so an unchecked post is never
  // built. An accepted one has at least 10 bytes: two lengths and one byte for each text.
  if (!Dialog || Dialog->NoticeText.empty()) return;
  net::Body body(82, Minor);
  body.bytes(Dialog->NoticeText).u8(Dialog->BoardKind);
  out.add(body);
}

void NoticeBuildKindOnly(uint8_t Minor, const TNoticeBoardForm* Board, net::BodyList& out) {
  if (!Board) return;
  net::Body body(82, Minor);
  body.u8(Board->BoardKind);
  out.add(body);
}

// 82/3 and 82/13: the paging steps back to the page shown before.
void NoticeStepBackToPrevious(TNoticeBoardForm& Board) {
  Board.PageAsked = Board.PreviousPage;
  Board.CurrentPage = Board.PreviousPage;
}

void NoticeRegisterReplies(net::Dispatcher& Handlers) {
  Handlers.on(
      82, 1,
      [](std::string_view p) {
        if (NoticeBoardForm) NoticeBoardForm->RecvNoticeList(p);
      },
      kNoticeOwner);
  Handlers.on(
      82, 2,
      [](std::string_view p) {
        if (!NoticeBoardForm) return;
        // The text goes in before Show, which chooses the buttons by the author.
        NoticeBoardForm->ShowNoticeText(p);
        if (!ReadNoticeForm) return;
        // The delete request 82/4 ends with this kind, so it is set each time a public notice
        // opens.
        ReadNoticeForm->BoardKind = nb::kPublicBoard;
        ReadNoticeForm->Show();
      },
      kNoticeOwner);
  Handlers.on(
      82, 3,
      [](std::string_view p) {
        if (!NoticeBoardForm) return;
        NoticeBoardForm->RecvPageInfo(p);
        NoticeStepBackToPrevious(*NoticeBoardForm);
      },
      kNoticeOwner);
  Handlers.on(
      82, 4,
      [](std::string_view p) {
        if (NoticeBoardForm) NoticeBoardForm->RecvPageInfo(p);
      },
      kNoticeOwner);
  // These replies carry no data the client uses; the minor alone selects the message.
  NoticeTimed(Handlers, 5, "Can't add. More than 3 posts");
  NoticeTimed(Handlers, 6, "Guestbook is full. Unable to add");
  NoticeTimed(Handlers, 7, "No data. Update and check again");
  Handlers.on(
      82, 8,
      [](std::string_view p) {
        net::Reader in(p);
        // The first payload byte chooses the dialog: 1 opens the public one, any other value the
        // guild one. AddNew on the guild board only sends 82/11; the compose dialog opens here, on
        // the reply.
        if (in.u8() == 1) {
          if (SendNoticeForm) SendNoticeForm->Show();
        } else if (OrgSendNoticeForm) {
          OrgSendNoticeForm->Show();
        }
      },
      kNoticeOwner);
  Handlers.on(
      82, 9,
      [](std::string_view) {
        if (!NoticeBoardForm) return;
        // Set before Show, so that a page request made while the board opens already carries the
        // public kind.
        NoticeBoardForm->BoardKind = nb::kPublicBoard;
        NoticeBoardForm->Show();
      },
      kNoticeOwner);
  NoticeTimed(Handlers, 10, "Swearing banned");
  Handlers.on(
      82, 11,
      [](std::string_view p) {
        if (!OrgNoticeForm) return;
        OrgNoticeForm->RecvNoticeList(p);
        // The author indexes are derived from the entries, so they are worked out again once the
        // new list is in.
        OrgNoticeForm->MatchAuthors();
      },
      kNoticeOwner);
  Handlers.on(
      82, 12,
      [](std::string_view p) {
        if (!OrgNoticeForm) return;
        OrgNoticeForm->ShowNoticeText(p);
        // Show comes after the text is filled in, and the guild version also checks the reader's
        // member slot. If the dialog is still open Show does nothing, which is why OpenNotice
        // hides it before asking.
        if (OrgReadNoticeForm) OrgReadNoticeForm->Show();
      },
      kNoticeOwner);
  Handlers.on(
      82, 13,
      [](std::string_view p) {
        if (!OrgNoticeForm) return;
        // The old rows are emptied before the paging steps back, and MatchAuthors runs last so
        // that no index outlives the row it was found for.
        OrgNoticeForm->ClearEntries();
        OrgNoticeForm->RecvPageInfo(p);
        NoticeStepBackToPrevious(*OrgNoticeForm);
        OrgNoticeForm->MatchAuthors();
      },
      kNoticeOwner);
  Handlers.on(
      82, 14,
      [](std::string_view p) {
        // Unlike 82/13, this keeps the entries and accepts the page as received, without stepping
        // back.
        if (OrgNoticeForm) OrgNoticeForm->RecvPageInfo(p);
      },
      kNoticeOwner);
  Handlers.on(
      82, 15,
      [](std::string_view p) {
        if (OrgNoticeForm) OrgNoticeForm->RecvNoticeErased(p);
      },
      kNoticeOwner);
  NoticeTimed(Handlers, 16, "Can't delete this");
}

// The minor appears twice in each entry, once to register the builder and once for the body it
// writes; the two must stay equal.
void NoticeRegisterRequests(net::Composer& Builders) {
  using net::BodyList;
  Builders.on(
      82, 1, [](uint8_t, uint32_t, BodyList& out) { NoticeBuildPost(1, SendNoticeForm, out); },
      kNoticeOwner);
  Builders.on(
      82, 2,
      [](uint8_t, uint32_t, BodyList& out) { NoticeBuildPageRequest(2, NoticeBoardForm, out); },
      kNoticeOwner);
  Builders.on(
      82, 3,
      [](uint8_t, uint32_t, BodyList& out) {
        // The kind is evaluated before the builder makes its own null test, so the pointer has to
        // be tested here as well.
        NoticeBuildNoticeRequest(3, NoticeBoardForm,
                                 NoticeBoardForm ? NoticeBoardForm->BoardKind : 0, out);
      },
      kNoticeOwner);
  Builders.on(
      82, 4,
      [](uint8_t, uint32_t, BodyList& out) {
        // Two forms supply this body: the board gives the selected notice and page, the read
        // dialog gives the kind. If either is missing, no body is added.
        if (ReadNoticeForm)
          NoticeBuildNoticeRequest(4, NoticeBoardForm, ReadNoticeForm->BoardKind, out);
      },
      kNoticeOwner);
  Builders.on(
      82, 5, [](uint8_t, uint32_t, BodyList& out) { NoticeBuildKindOnly(5, NoticeBoardForm, out); },
      kNoticeOwner);
  Builders.on(
      82, 7, [](uint8_t, uint32_t, BodyList& out) { NoticeBuildPost(7, OrgSendNoticeForm, out); },
      kNoticeOwner);
  Builders.on(
      82, 8,
      [](uint8_t, uint32_t, BodyList& out) { NoticeBuildPageRequest(8, OrgNoticeForm, out); },
      kNoticeOwner);
  Builders.on(
      82, 9,
      [](uint8_t, uint32_t, BodyList& out) {
        NoticeBuildNoticeRequest(9, OrgNoticeForm, nb::kGuildBoard, out);
      },
      kNoticeOwner);
  // The same body as 82/9; only the minor tells deleting from opening. Both use the row last
  // stored by OpenPageRow.
  Builders.on(
      82, 10,
      [](uint8_t, uint32_t, BodyList& out) {
        NoticeBuildNoticeRequest(10, OrgNoticeForm, nb::kGuildBoard, out);
      },
      kNoticeOwner);
  Builders.on(
      82, 11, [](uint8_t, uint32_t, BodyList& out) { NoticeBuildKindOnly(11, OrgNoticeForm, out); },
      kNoticeOwner);
}

}  // namespace

void RegisterNoticeBoardMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  NoticeRegisterReplies(Handlers);
  NoticeRegisterRequests(Builders);
}

// The address of each global is handed over, not its value, because the pointers are still null
// when the classes are registered.
void RegisterWindowClasses_noticeBoard(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TNoticeForm", WindowClass<TNoticeForm>(kNoticeOwner, {&NoticeForm}));
  Factories.AddWindow("TSendNoticeForm",
                      WindowClass<TSendNoticeForm>(kNoticeOwner, {&SendNoticeForm}));
  Factories.AddWindow("TReadNoticeForm",
                      WindowClass<TReadNoticeForm>(kNoticeOwner, {&ReadNoticeForm}));
  Factories.AddWindow("TNoticeBoardForm",
                      WindowClass<TNoticeBoardForm>(kNoticeOwner, {&NoticeBoardForm}));
  Factories.AddWindow("TOrgNoticeForm",
                      WindowClass<TOrgNoticeForm>(kNoticeOwner, {&OrgNoticeForm}));
  Factories.AddWindow("TOrgSendNoticeForm",
                      WindowClass<TOrgSendNoticeForm>(kNoticeOwner, {&OrgSendNoticeForm}));
  Factories.AddWindow("TOrgReadNoticeForm",
                      WindowClass<TOrgReadNoticeForm>(kNoticeOwner, {&OrgReadNoticeForm}));
}

void RegisterNoticeBoardEntry(registration::StepRegistry& Entry) {
  Entry.Register("OrgNotice", [] {
    // The pointer is read when the step runs, not when it is registered, so the board may be
    // created in between. Only the guild board is reset.
    if (OrgNoticeForm) OrgNoticeForm->ResetPaging();
  });
}
