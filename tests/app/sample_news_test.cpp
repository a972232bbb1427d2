// The collection book and the forum panels in the sample installation: every
// picture their controls name is there, and the news source reads whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sample_install.h"
#include "features/events/collection_form.h"
#include "features/events/forum_form.h"
#include "fixtures/fixture_writers.h"
#include "gui/base/gr_basic.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/support/sample/sample_copy.h"

namespace {

// Walks a control tree depth first and appends the PictureName of every control that has one, a
// parent before its children. Null entries in Children are skipped. It only appends, so names
// already in the list stay and a picture used twice is listed twice.
void PictureNames(const TFq_GrBasic& control, std::vector<std::string>& names) {
  if (!control.PictureName.empty()) names.push_back(control.PictureName);
  for (const TFq_GrBasic* child : control.Children)
    if (child) PictureNames(*child, names);
}

TEST(SampleNews, TheBookAndThePanelsFindEveryPictureAndTheNewsSourceReads) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path skin =
      std::filesystem::path(dir.Path()) / "menu" / "skins" / "default";
  // The three windows are built but not opened, so the walk sees just the pictures and children
  // their constructors set up.
  TZi_CellectionForm book;
  THv_ForumForm news;
  TIY_ForumForm links;
  std::vector<std::string> names = {"Form_forum_1", "Num_MainInfo", "Icon_ActivityFlash"};
  for (int e = 0; e <= 4; ++e)
    names.push_back("Icon_Element_" + std::to_string(e) + "_1");
  for (const TFq_GrBasic* window :
       {static_cast<const TFq_GrBasic*>(&book), static_cast<const TFq_GrBasic*>(&news),
        static_cast<const TFq_GrBasic*>(&links)})
    PictureNames(*window, names);
  // Eight names are seeded by hand, three fixed ones and Icon_Element_0_1 to Icon_Element_4_1, so
  // the windows must supply at least twelve. Without this floor a walk that found nothing would
  // still pass the loop below.
  EXPECT_GE(names.size(), 20u);
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::exists(skin / (name + ".bmp"))) << name;

  // The picture checks above use full paths; the news source is read through the install root, so
  // the root must point at the copy before the read.
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  platform::ClientSettings().Clear();
  EXPECT_EQ(ParseNewsText(ReadNewsSource()).size(), 12u);
  platform::SetInstallRoot("");
  platform::ForgetDirectoryCache();
}

}  // namespace
