// The face selection window: faces wrap within 1..7, OK keeps the choice
// and sends nothing (9/0 has no request row), Cancel returns to the list.
#include <gtest/gtest.h>

#include "gui/lists/editor.h"
#include "login/creation_messages.h"
#include "login/face_select.h"
#include "tests/login/login_world.h"

namespace {

TEST(FaceSelect, FacesWrapAndOkKeepsTheChoiceWithoutSending) {
  logintest::LoginWorld w{RegisterCreationMessages};
  TFq_SelectCharacter characters;
  SelectCharacterForm = &characters;
  TVu_FaceSel window;
  window.Show();
  window.PrevFace();
  EXPECT_EQ(window.Face, 7);
  window.NextFace();
  EXPECT_EQ(window.Face, 1);
  window.NextFace();
  EXPECT_EQ(window.NameBox->Text, "Newbie");
  window.Confirm();
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(window.Choice.Name, "Newbie");
  EXPECT_EQ(window.Choice.Face, 2);
  EXPECT_TRUE(w.Sent().empty());
  window.Show();
  window.Cancel();
  EXPECT_FALSE(window.Visible);
  EXPECT_TRUE(characters.Visible);
  EXPECT_EQ(characters.DoorState, 1);
  SelectCharacterForm = nullptr;
}

}  // namespace
