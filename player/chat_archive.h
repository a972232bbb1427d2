#pragma once
#include <string>
#include <string_view>

// A character name as one file-name component of a folder the client writes
// into (user\chat\ and the like): the path and wildcard characters
// \ / : * ? " < > |, control bytes and leading dots are dropped, Big5 pairs
// are kept whole (their second byte may be one of those characters), so an
// ordinary name stays as it is. A name left empty, "." or ".." gives "".
std::string SafeFileNameComponent(std::string_view name);

// The calendar fields of a local date-time in days since 1899-12-30, to the
// millisecond; a value that is not finite gives the epoch.
struct TDateParts {
  int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0;
};
TDateParts DecodeDateTime(double when);

// The archive's date-time texts for a date-time in days since 1899-12-30:
// "20261216" for the file name, "2026/12/16 09:05:07" for the batch header.
std::string ArchiveDayText(double when);
std::string ArchiveStampText(double when);
// The short date and long time of a local date-time: "yyyy/M/d HH:mm:ss".
std::string ShortDateTimeText(double when);
