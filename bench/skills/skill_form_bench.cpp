// One frame of the skill window as the window manager draws it, for a player
// who knows 500 skills of one page (the list holds its 255 lines): the
// window, seven visible lines, the hovered skill's details and the page
// counter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "features/skills/skill_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

// The constructor points process-wide globals (PicDB, DrawFont, SkillTable, LocalPlayer) at
// objects this class owns, and the destructor clears them. Two instances alive at once would
// therefore overwrite each other's state.
class SkillWindowScreen {
 public:
  SkillWindowScreen() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    // The work buffers must exist first, because FrameBuffer is handed to both the picture
    // database and the font below.
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    const auto add = [](const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    };
    add("Form_Skill_2", 287, 483, {30, 28, 40});
    add("Icon_sk10001s", 30, 28, {190, 70, 50});
    add("Icon_sk10002s", 30, 28, {60, 170, 90});
    add("Num_MainInfo", 8, 120, {250, 250, 250});
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter writer(tables::kSkillLayout);
    // This record sets no Key, unlike those of the loop below, and its id 10001 lies outside their
    // range of 11001 to 11500.
    writer.Add()
        .Str(sf::Name, sf::NameCapacity, "Strike")
        .U16(sf::Id, 10001)
        .U8(sf::ActionKind, 1)
        .U16(sf::Icon, 10001);
    for (uint16_t key = 1; key <= 500; ++key)
      writer.Add()
          .Str(sf::Name, sf::NameCapacity, "Skill " + std::to_string(key))
          .Str(sf::Description, sf::DescriptionCapacity, "A skill of the benchmark")
          .U16(sf::Id, uint16_t(11000 + key))
          .U16(sf::Key, key)
          .U8(sf::ActionKind, 1)
          .U16(sf::SpCost, 5)
          .U8(sf::MaxGrade, 9)
          .I32(sf::GradeExp, 100)
          .U16(sf::Icon, 10002);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(writer.Write(), {}, notices);
    SkillTable = &skills_;
    player_.Name = "Traveller";
    player_.CharId = 900;
    // The index here is the Key written into the table above, so key 1 gives grade 3 to the skill
    // with id 11001. Changing one loop's range means changing the other's.
    for (uint16_t key = 1; key <= 500; ++key) {
      player_.SkillGrades[key] = 3;
      player_.SkillExps[key] = 350;
    }
    // The table and the player are both in place before the form is built and shown.
    LocalPlayer = &player_;
    form_ = std::make_unique<TGy_SkillForm>();
    form_->Show();
    // The mouse rests on the second visible line.
    device_.InputMouseMove(0, form_->Left + TGy_SkillForm::kListX + 100,
                           form_->Top + TGy_SkillForm::kListY + TGy_SkillForm::kLineStep + 14);
  }
  // Teardown runs in reverse: the form goes while the player, table, font and pictures are still
  // there, and the work buffers are freed only after the font and picture database that were given
  // FrameBuffer.
  ~SkillWindowScreen() {
    form_.reset();
    LocalPlayer = nullptr;
    SkillTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  void Frame() { form_->PaintTree(device_); }
  int32_t Lines() const { return form_->FList->Count(); }

 private:
  fixtures::TempDir dir_;
  TFq_HInputDevice device_;
  TFSkill skills_;
  TPlayer player_{0};
  std::unique_ptr<TGy_SkillForm> form_;
};

void BM_SkillWindowFrameWith500Skills(benchmark::State& state) {
  SkillWindowScreen screen;
  // The 500 known skills exceed the list's limit, so a correct setup fills it exactly. Any other
  // count marks the run as failed, and the loop below then makes no iterations.
  if (screen.Lines() != TGy_SkillForm::kMaxLines) state.SkipWithError("the list is not full");
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_SkillWindowFrameWith500Skills)->Unit(benchmark::kMicrosecond);

}  // namespace
