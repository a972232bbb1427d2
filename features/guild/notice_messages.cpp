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

constexpr const char* kOwner = "features/guild";

void Timed(net::Dispatcher& Handlers, uint8_t Minor, const char* Text) {
  Handlers.on(
      82, Minor, [Text](std::string_view) { ShowTimedMessage(Text, nb::kMessageMs); }, kOwner);
}

// A page request of a board: the page asked and the board's kind.
void BuildPageRequest(uint8_t Minor, const TNoticeBoardForm* Board, net::BodyList& out) {
  if (!Board) return;
  net::Body body(82, Minor);
  body.u8(Board->PageAsked).u8(Board->BoardKind);
  out.add(body);
}

// The open and delete requests: the selected notice, the board's page and
// the kind that closes the body.
void BuildNoticeRequest(uint8_t Minor, const TNoticeBoardForm* Board, uint8_t Kind,
                        net::BodyList& out) {
  if (!Board) return;
  net::Body body(82, Minor);
  body.i32(Board->SelectedId).i32(Board->CurrentPage).f64(Board->SelectedTime).u8(Kind);
  out.add(body);
}

void BuildPost(uint8_t Minor, const TSendNoticeForm* Dialog, net::BodyList& out) {
  if (!Dialog || Dialog->NoticeText.empty()) return;
  net::Body body(82, Minor);
  body.bytes(Dialog->NoticeText).u8(Dialog->BoardKind);
  out.add(body);
}

void BuildKindOnly(uint8_t Minor, const TNoticeBoardForm* Board, net::BodyList& out) {
  if (!Board) return;
  net::Body body(82, Minor);
  body.u8(Board->BoardKind);
  out.add(body);
}

// 82/3 and 82/13: the paging steps back to the page shown before.
void StepBackToPrevious(TNoticeBoardForm& Board) {
  Board.PageAsked = Board.PreviousPage;
  Board.CurrentPage = Board.PreviousPage;
}

void RegisterReplies(net::Dispatcher& Handlers) {
  Handlers.on(
      82, 1,
      [](std::string_view p) {
        if (NoticeBoardForm) NoticeBoardForm->RecvNoticeList(p);
      },
      kOwner);
  Handlers.on(
      82, 2,
      [](std::string_view p) {
        if (!NoticeBoardForm) return;
        NoticeBoardForm->ShowNoticeText(p);
        if (!ReadNoticeForm) return;
        ReadNoticeForm->BoardKind = nb::kPublicBoard;
        ReadNoticeForm->Show();
      },
      kOwner);
  Handlers.on(
      82, 3,
      [](std::string_view p) {
        if (!NoticeBoardForm) return;
        NoticeBoardForm->RecvPageInfo(p);
        StepBackToPrevious(*NoticeBoardForm);
      },
      kOwner);
  Handlers.on(
      82, 4,
      [](std::string_view p) {
        if (NoticeBoardForm) NoticeBoardForm->RecvPageInfo(p);
      },
      kOwner);
  Timed(Handlers, 5, "Can't add. More than 3 posts");
  Timed(Handlers, 6, "Guestbook is full. Unable to add");
  Timed(Handlers, 7, "No data. Update and check again");
  Handlers.on(
      82, 8,
      [](std::string_view p) {
        net::Reader in(p);
        if (in.u8() == 1) {
          if (SendNoticeForm) SendNoticeForm->Show();
        } else if (OrgSendNoticeForm) {
          OrgSendNoticeForm->Show();
        }
      },
      kOwner);
  Handlers.on(
      82, 9,
      [](std::string_view) {
        if (!NoticeBoardForm) return;
        NoticeBoardForm->BoardKind = nb::kPublicBoard;
        NoticeBoardForm->Show();
      },
      kOwner);
  Timed(Handlers, 10, "Swearing banned");
  Handlers.on(
      82, 11,
      [](std::string_view p) {
        if (!OrgNoticeForm) return;
        OrgNoticeForm->RecvNoticeList(p);
        OrgNoticeForm->MatchAuthors();
      },
      kOwner);
  Handlers.on(
      82, 12,
      [](std::string_view p) {
        if (!OrgNoticeForm) return;
        OrgNoticeForm->ShowNoticeText(p);
        if (OrgReadNoticeForm) OrgReadNoticeForm->Show();
      },
      kOwner);
  Handlers.on(
      82, 13,
      [](std::string_view p) {
        if (!OrgNoticeForm) return;
        OrgNoticeForm->ClearEntries();
        OrgNoticeForm->RecvPageInfo(p);
        StepBackToPrevious(*OrgNoticeForm);
        OrgNoticeForm->MatchAuthors();
      },
      kOwner);
  Handlers.on(
      82, 14,
      [](std::string_view p) {
        if (OrgNoticeForm) OrgNoticeForm->RecvPageInfo(p);
      },
      kOwner);
  Handlers.on(
      82, 15,
      [](std::string_view p) {
        if (OrgNoticeForm) OrgNoticeForm->RecvNoticeErased(p);
      },
      kOwner);
  Timed(Handlers, 16, "Can't delete this");
}

void RegisterRequests(net::Composer& Builders) {
  using net::BodyList;
  Builders.on(
      82, 1, [](uint8_t, uint32_t, BodyList& out) { BuildPost(1, SendNoticeForm, out); }, kOwner);
  Builders.on(
      82, 2, [](uint8_t, uint32_t, BodyList& out) { BuildPageRequest(2, NoticeBoardForm, out); },
      kOwner);
  Builders.on(
      82, 3,
      [](uint8_t, uint32_t, BodyList& out) {
        BuildNoticeRequest(3, NoticeBoardForm, NoticeBoardForm ? NoticeBoardForm->BoardKind : 0,
                           out);
      },
      kOwner);
  Builders.on(
      82, 4,
      [](uint8_t, uint32_t, BodyList& out) {
        if (ReadNoticeForm) BuildNoticeRequest(4, NoticeBoardForm, ReadNoticeForm->BoardKind, out);
      },
      kOwner);
  Builders.on(
      82, 5, [](uint8_t, uint32_t, BodyList& out) { BuildKindOnly(5, NoticeBoardForm, out); },
      kOwner);
  Builders.on(
      82, 7, [](uint8_t, uint32_t, BodyList& out) { BuildPost(7, OrgSendNoticeForm, out); },
      kOwner);
  Builders.on(
      82, 8, [](uint8_t, uint32_t, BodyList& out) { BuildPageRequest(8, OrgNoticeForm, out); },
      kOwner);
  Builders.on(
      82, 9,
      [](uint8_t, uint32_t, BodyList& out) {
        BuildNoticeRequest(9, OrgNoticeForm, nb::kGuildBoard, out);
      },
      kOwner);
  Builders.on(
      82, 10,
      [](uint8_t, uint32_t, BodyList& out) {
        BuildNoticeRequest(10, OrgNoticeForm, nb::kGuildBoard, out);
      },
      kOwner);
  Builders.on(
      82, 11, [](uint8_t, uint32_t, BodyList& out) { BuildKindOnly(11, OrgNoticeForm, out); },
      kOwner);
}

}  // namespace

void RegisterNoticeBoardMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterReplies(Handlers);
  RegisterRequests(Builders);
}

void RegisterWindowClasses_noticeBoard(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TNoticeForm", WindowClass<TNoticeForm>(kOwner, {&NoticeForm}));
  Factories.AddWindow("TSendNoticeForm", WindowClass<TSendNoticeForm>(kOwner, {&SendNoticeForm}));
  Factories.AddWindow("TReadNoticeForm", WindowClass<TReadNoticeForm>(kOwner, {&ReadNoticeForm}));
  Factories.AddWindow("TNoticeBoardForm",
                      WindowClass<TNoticeBoardForm>(kOwner, {&NoticeBoardForm}));
  Factories.AddWindow("TOrgNoticeForm", WindowClass<TOrgNoticeForm>(kOwner, {&OrgNoticeForm}));
  Factories.AddWindow("TOrgSendNoticeForm",
                      WindowClass<TOrgSendNoticeForm>(kOwner, {&OrgSendNoticeForm}));
  Factories.AddWindow("TOrgReadNoticeForm",
                      WindowClass<TOrgReadNoticeForm>(kOwner, {&OrgReadNoticeForm}));
}

void RegisterNoticeBoardEntry(registration::StepRegistry& Entry) {
  Entry.Register("OrgNotice", [] {
    if (OrgNoticeForm) OrgNoticeForm->ResetPaging();
  });
}
