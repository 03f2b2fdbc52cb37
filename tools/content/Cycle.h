#pragma once
// The content cycle: one day key "yyyyMMdd" for every date from 1 April 2022 to
// 31 March 2023. 2023 is no leap year, so there is no 29 February in it.

#include <optional>
#include <string>
#include <vector>

namespace hexaletra {

const std::vector<std::string>& cycleKeys();  // the 365 keys in date order
// The key of the cycle's day with this month and day ("0229" has none).
std::optional<std::string> cycleKeyOf(int month, int day);
// Whether a key names 29 February of any year.
bool isLeapDayKey(const std::string& key);
// "1 de abril", for a well-formed key; empty otherwise.
std::string spanishDate(const std::string& key);

constexpr const char* dayCollection = "DAYS:";
constexpr const char* configId = "CONFIG:DATA";

}  // namespace hexaletra
