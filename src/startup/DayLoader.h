#pragma once
// The loading component: connectivity check, the configuration and day documents with
// their watchdog, retries and fallback, and the hand-over to the progress load.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class GamePreferencesManager;
class ShowDate;
class DocumentDatabase;
struct DocumentAnswer;

class DayLoader final : public Component {
public:
    GamePreferencesManager* savegame = nullptr;
    std::u16string yearDB, historyDB, mainLetterDB, mainWordDB, diccioDB, yesterdayDB, yesterdayMainDB, yLetter;
    DocumentDatabase* db = nullptr;
    std::u16string todayNumber = u"20220401";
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

private:
    void setStatus(const std::u16string& text);
    void fetchDay(const std::u16string& id, bool fallback);
    void onDayAnswer(const DocumentAnswer& answer);
    void onFallbackAnswer(const DocumentAnswer& answer);
    void handOver(const DocumentAnswer& answer);
    // False, with one error line, for a day the game does not play (DayData::problems).
    bool playable(const DocumentAnswer& answer, const std::u16string& key);
    bool handedOver_ = false;  // the day texts went to the progress load; later answers are ignored
};

}  // namespace hexaletra
