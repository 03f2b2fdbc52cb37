/*
 * Reads the configuration record from JSON, writes it back under the same field names, and picks
 * the advert interval from it. Text is UTF-16 in the record and UTF-8 in the document.
 */
#include "records/ConfigData.h"

#include "platform/Text.h"
#include "records/RecordFields.h"

namespace hexaletra {

ConfigData ConfigData::fromDocument(const nlohmann::json& d, Log* log)
{
    ConfigData r;
    r.ADSTIME = readIntField(d, "ConfigData", "ADSTIME", log);
    r.ADSTIMEWEEKEND = readIntField(d, "ConfigData", "ADSTIMEWEEKEND", log);
    r.ICONS = readTextField(d, "ConfigData", "ICONS", log);
    r.LANG = readTextField(d, "ConfigData", "LANG", log);
    r.URL_AND = readTextField(d, "ConfigData", "URL_AND", log);
    r.URL_IOS = readTextField(d, "ConfigData", "URL_IOS", log);
    return r;
}

// The two fields do not stand in for each other: with ADSTIME 240 and ADSTIMEWEEKEND 0, the
// weekend gets the default 180, not 240.
std::int32_t ConfigData::advertInterval(bool weekend) const
{
    const std::int32_t seconds = weekend ? ADSTIMEWEEKEND : ADSTIME;
    return seconds > 0 ? seconds : kDefaultAdvertInterval;
}

nlohmann::json ConfigData::toDocument() const
{
    return {{"ADSTIME", ADSTIME}, {"ADSTIMEWEEKEND", ADSTIMEWEEKEND}, {"ICONS", toUtf8(ICONS)},
            {"LANG", toUtf8(LANG)}, {"URL_AND", toUtf8(URL_AND)},    {"URL_IOS", toUtf8(URL_IOS)}};
}

}  // namespace hexaletra
