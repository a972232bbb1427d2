#pragma once

// The prize games' consolation notice, in Big5: "遊戲判定結果後：", a line
// break and "得安慰獎：[ "; the prize's name and " ]" follow.
inline constexpr char kConsolationPrefix[] =
    "\xB9\x43\xC0\xB8\xA7\x50\xA9\x77\xB5\xB2\xAA\x47\xAB\xE1\xA1\x47\r"
    "\xB1o\xA6w\xBC\xA2\xBC\xFA\xA1G[ ";
