/*
 * Puts the start-up questions to the player through message boxes, or answers them from a preset
 * and records them. For an announcement, the page file is read, reduced to plain text by PageText
 * and shown, with the page name standing in when no text results. PageText is a single forward
 * scan: each step handles a tag, decodes an entity, notes a blank or copies one character.
 */
#include "platform/prompt.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/browser.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace platform {

namespace {

// An announcement page shown as text: more than a box can show.
constexpr uint64_t kMaxPageBytes = uint64_t(1) << 20;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The element name of a tag's inside ("/P class=x" gives "p").
std::string TagName(const std::string& inside) {
  // Skips a leading slash, so opening and closing tags give the same name. Digits count as part of
  // it, which keeps "h1" whole, and "br/" gives "br".
  size_t i = inside.empty() || inside[0] != '/' ? 0 : 1;
  size_t end = i;
  while (end < inside.size() && std::isalnum(static_cast<unsigned char>(inside[end])))
    ++end;
  return Lower(inside.substr(i, end - i));
}

}  // namespace

std::string PageText(const std::string& html, size_t maxBytes) {
  static const std::pair<const char*, const char*> kEntities[] = {{"&amp;", "&"}, {"&lt;", "<"},
                                                                  {"&gt;", ">"},  {"&quot;", "\""},
                                                                  {"&#39;", "'"}, {"&nbsp;", " "}};
  std::string out;
  bool blank = false;  // a blank waits to be written before the next word
  // Ends the current line and drops the waiting blank, so the next line does not start with it.
  // Breaks before the first text write nothing, and three breaks in a row after a word add only
  // two line ends.
  const auto lineEnd = [&] {
    blank = false;
    if (out.empty()) return;
    while (!out.empty() && out.back() == ' ')
      out.pop_back();
    // At most one empty line between blocks.
    if (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') return;
    out += '\n';
  };
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      // A '<' that is never closed ends the scan, and the rest of the page is dropped.
      if (close == std::string::npos) break;
      const std::string inside = html.substr(i + 1, close - i - 1);
      const std::string name = TagName(inside);
      i = close + 1;
      if (inside.rfind("!--", 0) == 0) {
        const size_t end = html.find("-->", i - 1);
        i = end == std::string::npos ? html.size() : end + 3;
      } else if ((name == "script" || name == "style" || name == "head" || name == "title") &&
                 inside[0] != '/') {
        // Searches a lowercased copy so that the closing tag is found in any case. Lowercasing
        // works byte by byte and keeps the length, so the offset is valid in html too.
        const size_t end = Lower(html).find("</" + name, i);
        i = end == std::string::npos ? html.size() : html.find('>', end) + 1;
        // When the closing tag has no '>', find gives npos and adding 1 wraps to 0, which would
        // start the scan over from the top. Moving to the end stops it instead.
        if (i == 0) i = html.size();
      } else if (name == "br" || name == "p" || name == "div" || name == "li" || name == "tr" ||
                 (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')) {
        // Closing tags arrive here too. The end of one paragraph and the start of the next add a
        // line end each, which leaves one empty line between them.
        lineEnd();
      }
      continue;
    }
    if (c == '&') {
      bool matched = false;
      for (const auto& [entity, text] : kEntities) {
        const std::string e = entity;
        if (html.compare(i, e.size(), e) == 0) {
          if (blank && !out.empty() && out.back() != '\n') out += ' ';
          blank = false;
          out += text;
          // Stepping past the whole entity keeps its result from being decoded again: "&amp;lt;"
          // gives "&lt;" and not "<".
          i += e.size();
          matched = true;
          break;
        }
      }
      // An entity that is not in the table falls through, and its '&' is copied like any other
      // character.
      if (matched) continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      // Only noted here and written before the next word, so "a", a space, a line end and "b" give
      // "a b". Line ends in the source are plain blanks.
      blank = true;
      ++i;
      continue;
    }
    if (blank && !out.empty() && out.back() != '\n') out += ' ';
    blank = false;
    out += c;
    ++i;
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
    out.pop_back();
  if (out.size() > maxBytes) {
    // With maxBytes 2000, the cut falls at the last line end up to offset 2000 if that lies beyond
    // 1000, otherwise at exactly 2000. The ending is added afterwards, so the result can be 4
    // bytes longer than maxBytes.
    const size_t cut = out.rfind('\n', maxBytes);
    out.resize(cut != std::string::npos && cut > maxBytes / 2 ? cut : maxBytes);
    out += "\n...";
  }
  return out;
}

AgreementAnswer MessageBoxPrompt::AskAgreement(const std::string& title, const std::string& text,
                                               const std::string& agreeCaption,
                                               const std::string& disagreeCaption) {
  const int pressed = boxes_.Show(title, text, {agreeCaption, disagreeCaption});
  if (pressed == 0) return AgreementAnswer::Agree;
  if (pressed == 1) return AgreementAnswer::DisAgree;
  return AgreementAnswer::Closed;
}

void MessageBoxPrompt::ShowAnnouncement(const std::string& title, const std::string& pageName,
                                        const std::string& pagePath,
                                        const std::string& playCaption) {
  // The play button comes last, where a box puts Escape and closing: every
  // way of closing goes on, and only "Open page" asks again. The count bounds
  // a box that keeps answering the same button.
  // The page's own text; its name only when it cannot be read or says
  // nothing.
  std::string text;
  if (!pagePath.empty()) {
    std::vector<uint8_t> page;
    ReadRealFile(pagePath, page, kMaxPageBytes);
    text = PageText(std::string(page.begin(), page.end()));
  }
  if (text.empty()) text = "Announcements: " + pageName;
  // Without a page to open there is one button, and the answer does not matter.
  if (pagePath.empty()) {
    boxes_.Show(title, text, {playCaption});
    return;
  }
  const std::vector<std::string> buttons{kOpenPageCaption, playCaption};
  // Index 0 is "Open page"; any other answer ends the loop. A box that keeps answering 0, as the
  // recording one does by default, is shown 100 times and opens the page each time.
  for (int round = 0; round < 100 && boxes_.Show(title, text, buttons) == 0; ++round)
    browser_.OpenLocalFile(pagePath);
}

AgreementAnswer PresetPrompt::AskAgreement(const std::string& title, const std::string& text,
                                           const std::string& agreeCaption,
                                           const std::string& disagreeCaption) {
  // Recorded in the order the buttons would appear, agree first.
  Agreements.push_back({title, text, {agreeCaption, disagreeCaption}});
  return answer_;
}

void PresetPrompt::ShowAnnouncement(const std::string& title, const std::string&,
                                    const std::string& pagePath, const std::string& playCaption) {
  Announcements.push_back({title, pagePath, {playCaption}});
}

}  // namespace platform
