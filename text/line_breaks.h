#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Where lines of game text may end. A byte of 0x80 or above starts a
// double-byte character (a lone one at the end of the text stands alone).
// Double-byte text breaks between any two characters; single-byte text
// only at a blank, or where it meets a double-byte character, so a word of
// letters or digits stays whole unless it is wider than a line by itself.
// The blanks a line starts with (an indent) are no place to break.

// Bytes of the next line of at most Limit bytes of Text: the whole text
// when it fits; otherwise the cut never splits a double-byte character and
// moves back from inside a word to the last break on the line, unless the
// word is wider than Limit by itself. 0 when the first character alone is
// wider than Limit.
int32_t WrapLength(std::string_view Text, int32_t Limit);

// Where the line after a cut at Cut begins: a blank at the cut goes with
// the break, so the next line does not start with it.
size_t NextLineStart(std::string_view Text, size_t Cut);
