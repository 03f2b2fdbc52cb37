#pragma once
// The player's settings and progress in memory, written to the save file; the load
// and the day rollover at every start of the game scene.
//
// The save when the app quits: created() hooks SavePrefs onto Engine::onQuit (chained
// before any hook already there), so whatever ends the app through Engine::quit() (the
// window's close, SIGTERM or SIGINT in the desktop loop, the exit popup) saves first.
// A hook set on the engine later must keep the one it finds.
// Before LoadPrefs has read the stored values, the values in memory are construction
// defaults, not the player's: SavePrefs and SaveNewWords write nothing until then, so a
// quit while the day loads (the window closed, SIGTERM, SALIR on the loading screen, a
// page hidden) leaves the stored values as they are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "puzzle/Progress.h"

namespace hexaletra {

class LoadedDay;
class SaveFile;
class PlayerStats;

class GamePreferencesManager final : public Component {
public:
    // The player's progress on the day (the model's values): today's found-flags (the
    // array object that ParseWords::acertadas holds too), the scores and the tips.
    Progress progress;

    bool HaptikActive = false;
    bool SoundActive = false;
    bool DarkActive = false;
    std::u16string today;
    const bool haptikDef = true;
    const bool soundDef = true;
    const bool darkDef = true;
    const int32_t todayScoreDef = 0;
    const int32_t totScoreDef = 0;
    std::vector<int32_t> aciertosArray;
    std::vector<int32_t> lastDayWords;
    bool ayerDB = false;
    // Whether yesterday's word of flag `flag` (0 yesterday's main word, i + 1 its word i)
    // was found: only with yesterday's own flags loaded; a flag they lack reads as not found.
    bool foundYesterday(std::size_t flag) const { return ayerDB && flag < lastDayWords.size() && lastDayWords[flag] != 0; }
    std::u16string savedYesterdayDate;
    TextLabel* todayScoreTXT = nullptr;
    TextLabel* totalScoreTXT = nullptr;
    const LoadedDay* loadedDay = nullptr;           // the keys and the list of the day being loaded
    std::function<void()> loaded;             // told once LoadPrefs has read the progress
    std::function<void(bool)> darkChanged;    // told when the player turns the dark palette on or off
    int32_t totalWords = 0;
    // LoadPrefs has read the save file: from then on the values above are the player's.
    bool progressLoaded = false;
    PlayerStats* stats = nullptr;  // the history of days, written with each found word
    std::function<void()> saved;              // told after every write of progress or a switch

    void SavePrefs();
    void SaveNewWords();
    void SaveSound();
    void SaveHaptik();
    void SaveDark();
    void SaveTIP01();
    void SaveTIP02();
    void SaveTIP03();
    void SaveScore();
    void SaveHighScore();
    void SaveWords();
    void setSoundInit(bool onOff);
    void setHaptikInit(bool onOff);
    void setDarkInit(bool onOff);
    void setSound(bool onOff);
    void setHaptik(bool onOff);
    void setDark(bool onOff);

    void LoadPrefs();
    void CountWords();

    void created() override;

private:
    static void show(TextLabel* label, int32_t score);
    void synced();
    void fitTodaysFlags();
    // Today's flags belong to the list they were found on: "aciertosLista" names it.
    std::u16string listName() const;
    void pairFlagsWithList(bool freshFlags);
    bool isStoredDay(const std::u16string& storedKey, const std::u16string& todayKey, const std::u16string& dateKey);
    bool yesterdaysListIsTheirs(const std::u16string& yesterdayKey);
    // The steps of LoadPrefs, inside its one transaction.
    void loadSettingsAndScores(SaveFile& save);
    void rollOverToToday(SaveFile& save, const std::u16string& todayKey, const std::u16string& dateKey);
    void loadTodaysFlags(SaveFile& save);
    void loadYesterdaysFlags(SaveFile& save, const std::u16string& todayKey, const std::u16string& yesterdayKey);
};

}  // namespace hexaletra
