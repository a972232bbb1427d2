#pragma once
// What the guild's creation window reaches above its floor (the text
// screening of the game control); filled in app/. Neutral answers in the
// comments.

#include <functional>
#include <string_view>

struct TGuildFormLinks {
  // TFCtrl.CheckNameText: no banned word in a name. neutral: true
  std::function<bool(std::string_view Text)> CheckNameText;
  // TFCtrl.ContainsWord: true when Word does NOT occur in Text. neutral: true
  std::function<bool(std::string_view Text, std::string_view Word)> ContainsWord;
};
TGuildFormLinks& GuildFormLinks();
