#pragma once
// What the progress store and the player's history read of the day being loaded: its
// keys and its word list, as the loading component (startup/DayLoader) holds them.

#include <string>

namespace hexaletra {

class LoadedDay {
public:
    virtual ~LoadedDay() = default;

    // The key of today's progress: today's date key, or the fallback day's key when
    // today's document was missing.
    virtual std::u16string todayKey() const = 0;
    virtual std::u16string yesterdayKey() const = 0;
    // Today's date key, also on the fallback day; empty until the loading knows it.
    virtual std::u16string todayDateKey() const = 0;
    // The fallback day's key (a scene setting).
    virtual std::u16string fallbackKey() const = 0;
    // The clock's date, as the date label shows it; empty until the clock is read.
    virtual std::u16string clockDate() const = 0;
    // The day's main word and word list as the day record holds them.
    virtual std::u16string mainWord() const = 0;
    virtual std::u16string wordList() const = 0;
    // The id of the document whose list is shown as yesterday's.
    virtual std::u16string yesterdaysListDocument() const = 0;
};

}  // namespace hexaletra
