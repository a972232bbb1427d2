// Seeds of the headless input script: every kind of line, good and bad.
#include <string>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The text is stored byte for byte, so line ends and UTF-8 sequences reach the reader as written
// below.
void WriteText(const std::string& root, const std::string& name, const std::string& text) {
  WriteSeed(root, "input_script", name, fixtures::Bytes(text.begin(), text.end()));
}

}  // namespace

// Besides the events, this script has a comment line, a blank line, a trailing comment and a
// single line ending in \r\n. Leading numbers may repeat, and the last line falls back from 160 to
// 2.
void WriteInputScriptSeeds(const std::string& root) {
  WriteText(root, "every_event",
            "# a session\n"
            "\n"
            "120 click 400 300\n"
            "125 dblclick 400 300\n"
            "130 rclick 400 300 now\n"
            "131 press 400 300 left\n"
            "131 release 400 300 right\n"
            "132 press 10 20 now middle\n"
            "140 move 410 305   # to the button\n"
            "145 wheel up 3\n"
            "145 wheel down\n"
            "150 key 37 down\n"
            "150 key 37 up\r\n"
            "151 key 13\n"
            "160 text abc def\n"
            "160 text \xe4\xbd\xa0\xe5\xa5\xbd\n"
            "2 move 1 1\n");
  // Each of the first ten lines breaks one thing, such as a missing coordinate or an unknown word.
  // The next uses the limits of a 32-bit int, and the last starts with a number beyond them and
  // has no newline.
  WriteText(root, "bad_lines",
            "x click 1 2\n"
            "-1 click 1 2\n"
            "5 click 1\n"
            "5 press 1 2 up\n"
            "5 wheel sideways\n"
            "5 wheel up 101\n"
            "5 key 0\n"
            "5 key 37 sideways\n"
            "5 text\n"
            "5 jump 1 2\n"
            "2147483647 click 2147483647 -2147483648\n"
            "99999999999 move 1 1");
}

}  // namespace fuzzseeds
