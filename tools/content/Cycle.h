#pragma once
// The content cycle: one day key "yyyyMMdd" for every date from 1 April 2022 to
// 31 March 2023, and "20230229", the key the game asks for on 29 February of a leap
// year (a date 2023 does not have), between 28 February and 1 March.

#include <optional>
#include <string>
#include <vector>

namespace hexaletra {

const std::vector<std::string>& cycleKeys();  // the 366 keys in date order
// The key of the cycle's day with this month and day (29 February: "20230229").
std::optional<std::string> cycleKeyOf(int month, int day);
// The day whose list a day's document carries as yesterday's: the key before it in
// `keys`, the last for the first; 1 March's is 28 February, as in a common year (the
// game shows 29 February's list on the 1 March of a leap year).
std::string previousKey(const std::vector<std::string>& keys, const std::string& key);
// Whether a key names 29 February of any year.
bool isLeapDayKey(const std::string& key);
// "1 de abril", for a well-formed key; empty otherwise.
std::string spanishDate(const std::string& key);

constexpr const char* dayCollection = "DAYS:";
constexpr const char* configId = "CONFIG:DATA";

}  // namespace hexaletra
