#pragma once
// The loading component: connectivity check, the configuration and day documents with
// their watchdog, retries and fallback, and the hand-over to the progress load.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "progress/LoadedDay.h"
#include "records/DayData.h"

namespace hexaletra {

class GamePreferencesManager;
class ShowDate;
class DocumentDatabase;
struct DocumentAnswer;

class DayLoader final : public Component, public LoadedDay {
public:
    GamePreferencesManager* savegame = nullptr;
    std::u16string yearDB, historyDB, mainLetterDB, mainWordDB, diccioDB, yesterdayDB, yesterdayMainDB, yLetter;
    DocumentDatabase* db = nullptr;
    // The key of today's progress: today's date key, or defaultNumber when today's document
    // is missing and the fallback day is played.
    std::u16string todayNumber = u"20220401";
    std::u16string todayDateNumber;  // today's date key, also on the fallback day
    std::u16string dayDocument;      // the id of the day document handed over
    // The id of the document whose list is yesterday's: the one the day document's
    // YESTERDAY fields come from, or 29 February's own on 1 March of a leap year.
    std::u16string yesterdayDocument;
    ShowDate* getDate = nullptr;
    std::u16string defaultNumber = u"20220401";  // scene setting
    std::u16string yesterdayNumber = u"20220401";
    std::u16string infiniteDate = u"20220401";
    TextLabel* iText = nullptr;
    int32_t adsTime = 185;  // scene setting
    bool serverSearch = false;
    float timer = 0.0f;
    float waitingTime = 30.0f;
    bool readyGame = false;
    std::u16string icoURL, langINFO, andURL, iosURL;

    void created() override;
    void firstRun() override;
    void step(float frameTime) override;
    void GetData();

    Routine CheckInternetConnection();
    Routine DoConfigWork();
    Routine DoWork();
    Routine Retry();
    void LoadAlltheData();
    // A load that ends on a later date than the scene's: the scene is built again onto it.
    Routine ReloadOntoToday();
    // Gives up on yesterday's own document once the watchdog's limit has passed unanswered.
    Routine WaitForYesterday();

    // The day as the progress store and the history read it.
    std::u16string todayKey() const override { return todayNumber; }
    std::u16string yesterdayKey() const override { return yesterdayNumber; }
    std::u16string todayDateKey() const override { return todayDateNumber; }
    std::u16string fallbackKey() const override { return defaultNumber; }
    std::u16string clockDate() const override;
    // The day record as it was copied, with yesterday's list as it is shown.
    DayData record() const;
    std::u16string mainWord() const override { return mainWordDB; }
    std::u16string wordList() const override { return diccioDB; }
    std::u16string yesterdaysListDocument() const override { return yesterdayDocument; }

private:
    void setStatus(const std::u16string& text);
    using AnswerHandler = void (DayLoader::*)(const DocumentAnswer&, const std::u16string&);
    // Fetches DAYS:`id`; its answer goes to `onAnswer` while the scene lives.
    void fetchDay(const std::u16string& id, AnswerHandler onAnswer);
    void onDayAnswer(const DocumentAnswer& answer, const std::u16string& id);
    void onFallbackAnswer(const DocumentAnswer& answer, const std::u16string& id);
    // False for a day the game does not play (DayData::problems): one error line, the
    // loading line says so, and the watchdog repeats the fetch as for a failed one.
    bool playable(const DocumentAnswer& answer, const std::u16string& key);
    // The reasons why the document of `key` is not a day the game plays, as one line;
    // empty when it is one.
    static std::string refusal(const DocumentAnswer& answer, const std::u16string& key);
    // The real yesterday's document when the day document `id` carries another day's list
    // as yesterday's: only 1 March of a leap year, whose document follows 28 February in
    // the cycle. Empty otherwise, the fallback day included.
    std::u16string ownYesterdaysDocument(const std::u16string& id) const;
    void onYesterdayAnswer(const DocumentAnswer& answer, const std::u16string& id);
    // The day's texts are all in place: the progress load runs.
    void startProgress();
    // The date is later than when the scene was built: the scene is reloaded, nothing handed over.
    bool dateMovedOn();
    void handOver(const DocumentAnswer& answer, const std::u16string& id);
    bool handedOver_ = false;  // the day texts went to the progress load; later answers are ignored
    bool yesterdayPending_ = false;  // the progress load waits for yesterday's own document
};

}  // namespace hexaletra
