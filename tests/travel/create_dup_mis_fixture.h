#pragma once
// The room creation and details windows over a scene table of instance
// scenes and a mark table written in their file formats, the instance and
// stage windows they hand over to, the local player, a captured send queue
// with the composer rows of the requests these windows fill, and a recording
// of the timed texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/dup_mis_manage.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/create_dup_select_list.h"
#include "features/travel/dup_detail_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_mis_links.h"
#include "features/travel/stage_form.h"
#include "fixtures/sample_font.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "net/body_writer.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"
#include "world/world_players.h"

namespace dup_create_test {

namespace SF = tables::scene_field;
namespace MF = tables::mark_field;

// One instance scene of the table.
struct Instance {
  uint16_t Id;
  uint16_t Level;
  std::string Name = "Cave";
  uint16_t Mark = 0;
  uint8_t MaxPlayers = 5;
  uint16_t Minutes = 90;
  uint8_t Hourly = 0;
};

// One mark: its name, text and completion flag number.
struct Mark {
  uint16_t Id;
  std::string Name;
  std::string Text;
  uint16_t Flag = 0;
};

// The requests as the instance messages compose them from the windows.
inline void InstanceRequests(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      85, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body b(85, 2);
        out.add(b.u8(DupMisForm ? DupMisForm->QueuePage : 0));
      },
      "test");
  builders.on(
      85, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body b(85, 3);
        out.add(b.bytes(CreateDupMisForm->RequestText));
      },
      "test");
  builders.on(
      85, 5,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body b(85, 5);
        out.add(b.u16(DupDetailForm->Room));
      },
      "test");
}

using Texts = std::vector<std::pair<std::string, int32_t>>;

class DupCreateTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    session_ = std::make_unique<nettest::NetSession>(
        std::initializer_list<nettest::Family>{InstanceRequests});
    player_.CharId = 500;
    player_.Name = "Me";
    LocalPlayer = &player_;
    DupMisList = &dupMis_;
    InputDevice = &device_;
    device_.SetMousePos(-100, -100);
    instance_ = std::make_unique<TDupMisForm>();
    stage_ = std::make_unique<THb_StageForm>();
    create_ = std::make_unique<TCreateDupMisForm>();
    prompt_ = std::make_unique<TEnterDupMsgForm>();
    detail_ = std::make_unique<TDupDetailForm>();
    DupMisForm = instance_.get();
    StageForm = stage_.get();
    CreateDupMisForm = create_.get();
    EnterDupMsgForm = prompt_.get();
    DupDetailForm = detail_.get();
  }
  void TearDown() override {
    detail_.reset();
    prompt_.reset();
    create_.reset();
    stage_.reset();
    instance_.reset();
    DupMisLinks() = {};
    if (DrawFont) {
      delete DrawFont;
      DrawFont = nullptr;
      TDrawFont::ResetGlyphCaches();
    }
    if (WHumManage) {
      delete WHumManage;
      WHumManage = nullptr;
      FreeWorldPlayers();
    }
    InputDevice = nullptr;
    DupMisList = nullptr;
    SceneTable = nullptr;
    MarkTable = nullptr;
    LocalPlayer = nullptr;
    session_.reset();
    PicDbTest::TearDown();
  }

  // The scene table: the house template and the instances in registration
  // order; each instance owns ten room maps from 63001 on.
  void LoadScenes(const std::vector<Instance>& instances) { LoadScenes(instances, scenes_); }
  void LoadScenes(const std::vector<Instance>& instances, TFSceneData& table) {
    fixtures::TableFileWriter w(tables::kSceneLayout);
    w.Add().U16(SF::Id, 10000).Str(SF::Name, SF::NameCapacity, "House").U8(SF::SceneType, 5);
    for (const Instance& i : instances)
      w.Add()
          .U16(SF::Id, i.Id)
          .Str(SF::Name, SF::NameCapacity, i.Name)
          .U8(SF::InstanceMarker, i.MaxPlayers)
          .U8(SF::InstanceShown, i.Hourly)
          .U16(SF::MarkReference, i.Mark)
          .U16(SF::ListOrder, i.Level)
          .U16(SF::ListValue, i.Minutes);
    tables::ListNoticeSink notices;
    ASSERT_TRUE(table.ReadBytes(w.Write(), {}, notices));
    SceneTable = &table;
  }
  void LoadMarks(const std::vector<Mark>& marks) {
    fixtures::TableFileWriter w(tables::kMarkLayout);
    for (const Mark& m : marks)
      w.Add()
          .U16(MF::Id, m.Id)
          .Str(MF::Name, MF::TextCapacity, m.Name)
          .Str(MF::Text, MF::TextCapacity, m.Text)
          .U16(MF::Number, m.Flag);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
  }
  // n instances 7001.. named "I1".., each on its own level 10, 20, ...
  static std::vector<Instance> Numbered(int n) {
    std::vector<Instance> out;
    for (int k = 1; k <= n; ++k)
      out.push_back({uint16_t(7000 + k), uint16_t(10 * k), "I" + std::to_string(k)});
    return out;
  }
  void SetFlag(uint16_t flag) {
    player_.FlagSet[(flag - 1) / 8] |= uint8_t(1u << ((flag - 1) % 8));
  }

  // The sample fonts drawing into the frame buffer.
  void UseSampleFont() {
    fixtures::WriteSampleFonts(dir_.Path());
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  // The frame the drawing calls make on a cleared buffer; the buffer is
  // cleared again after.
  static std::vector<uint16_t> Drawn(const std::function<void()>& draw) {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
    draw();
    std::vector<uint16_t> frame(FrameBuffer, FrameBuffer + 800 * 600);
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, 0);
    return frame;
  }
  static void ExpectFrame(const std::vector<uint16_t>& want) {
    for (size_t i = 0; i < want.size(); ++i)
      ASSERT_EQ(FrameBuffer[i], want[i]) << "at " << i % 800 << "," << i / 800;
  }

  // Another player of the world list.
  static void AddWorldPlayer(uint32_t id, const std::string& name) {
    if (!WHumManage) WHumManage = new TWHumManage();
    auto& entry = WorldPlayers[size_t(WHumManage->FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }

  std::vector<std::string> Sent() const { return session_->Sent(); }
  void ClearSent() { session_->ClearSent(); }
  // The titles of the shown list, in order.
  std::vector<std::string> ShownTitles() const { return create_->ShownList->Lines; }

  Texts texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TFSceneData scenes_;
  TFMark marks_;
  TDupMisManage dupMis_;
  TPlayer player_;
  TFq_HInputDevice device_;
  std::unique_ptr<nettest::NetSession> session_;
  std::unique_ptr<TDupMisForm> instance_;
  std::unique_ptr<THb_StageForm> stage_;
  std::unique_ptr<TCreateDupMisForm> create_;
  std::unique_ptr<TEnterDupMsgForm> prompt_;
  std::unique_ptr<TDupDetailForm> detail_;
};

}  // namespace dup_create_test
