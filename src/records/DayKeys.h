#pragma once
// Date keys ("yyyyMMdd") and the content cycle: one year of day documents, 1 April 2022 to
// 31 March 2023, onto which every date maps by its month and day.

#include <string>

namespace hexaletra {

// The cycle's document for a date key: January to March in 2023, the rest in 2022 (no
// document exists for 29 February). Empty when the key's month is not two digits.
std::u16string cycleDocument(const std::u16string& dateKey);

// The date key of the day before, in the proleptic Gregorian calendar; empty when the key
// is not eight digits.
std::u16string dayBefore(const std::u16string& dateKey);

// The document whose word list `document` carries as yesterday's (its YESTERDAY field):
// the cycle's document of the day before it, which is 31 March for 1 April.
std::u16string yesterdaysDocument(const std::u16string& document);

}  // namespace hexaletra
