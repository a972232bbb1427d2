// The program's wiring of the skill tree pages: a forget card opens them in
// forget mode, and a skill's source reaches the skill source page.
#include <gtest/gtest.h>

#include "app/links.h"
#include "features/skills/skill_tree_view.h"
#include "items/item_use.h"
#include "platform/hook_calls.h"

namespace {

TEST(SkillTreeLinks, AForgetCardOpensTheTreeInForgetMode) {
  ItemUseLinks() = {};
  SkillTreeLinks() = {};
  WireSkillTreeLinks();
  TSkillTreeViewForm form;
  SkillTreeViewForm = &form;
  form.ForgetMode = false;
  links::Call(ItemUseLinks().OpenSkillForget);
  EXPECT_TRUE(form.Visible);
  EXPECT_TRUE(form.ForgetMode);
  EXPECT_EQ(form.Tab, 1);
  EXPECT_EQ(form.Page, 1);
  // Without the page the source is dropped quietly.
  links::Call(SkillTreeLinks().ShowSkillSource, uint32_t(3), uint16_t(30), false);
  links::Call(SkillTreeLinks().HideSkillSource);
  SkillTreeViewForm = nullptr;
  ItemUseLinks() = {};
  SkillTreeLinks() = {};
}

}  // namespace
