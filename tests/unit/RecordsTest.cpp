/*
 * Checks how the day and config records are read from JSON documents and written back. The tests
 * start from a complete document, spoil single fields or put something that is no object in its
 * place, and read it with a log that captures the lines. A field that can't be used reads as empty
 * text or 0 and costs one error line with its name, while its neighbours keep their values. The
 * last test sends intact documents through both directions and expects a silent log.
 */
#include <gtest/gtest.h>

#include "records/ConfigData.h"
#include "platform/Text.h"
#include "records/DayData.h"
#include "support/Doubles.h"

using namespace hexaletra;
using nlohmann::json;

namespace {

json completeDay()
{
    // The JSON library turns a braced list of pairs that each begin with a string into an object.
    // The nine fields here are the nine error lines expected of a document that is no object; a
    // field added to the record changes both.
    return {{"DAY_ID", "20220401"},  {"YEAR", "año 1978"},        {"HISTORY", "Nació la Ñ"},
            {"MAINLETTER", "ñ"},     {"MAINWORD", "enseñar"},     {"DICCIO", "ñana, sueña,RESEÑA"},
            {"YESTERDAY", "a, b"},   {"YESTERDAYMAIN", "musical"}, {"YLETTER", "m"}};
}

json completeConfig()
{
    return {{"ADSTIME", 185},          {"ADSTIMEWEEKEND", 90},  {"ICONS", "https://a/i.png,https://b/j.png"},
            {"LANG", "es,en"},         {"URL_AND", "https://p/1,https://p/2"}, {"URL_IOS", "https://q/1,https://q/2"}};
}

// Exactly the one error line, or no line at all.
void expectErrorLine(const test::CapturingLog& log, const char* error)
{
    if (!error) {
        EXPECT_TRUE(log.lines.empty());
        return;
    }
    // The size is asserted before lines[0] is read, so an empty log fails here instead of being
    // indexed. The assertion leaves only this helper, and the calling test goes on.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].error);
    EXPECT_EQ(log.lines[0].text, error);
}

}  // namespace

TEST(RecordsTest, DayDocumentsFillTheRecordOrLogTheFieldThatIsWrong)
{
    struct Case {
        const char* what;
        json document;
        const char* wrong;  // the field that reads as empty text, with its error line
        const char* error;
    };
    // A discarded value is the sign to erase the field. JSON null can't serve for that, because
    // null in a text field is a case of its own with another error line.
    const auto with = [](const char* name, json value) {
        json d = completeDay();
        if (value.is_discarded())
            d.erase(name);
        else
            d[name] = std::move(value);
        return d;
    };
    const Case cases[] = {
        {"complete", completeDay(), nullptr, nullptr},
        {"missing field", with("YEAR", json(json::value_t::discarded)), "YEAR", "DayData: field YEAR is missing"},
        {"number where text is", with("MAINWORD", 7), "MAINWORD", "DayData: field MAINWORD is not text"},
        {"array where text is", with("DICCIO", json::array({"A", "B"})), "DICCIO", "DayData: field DICCIO is not text"},
        {"null where text is", with("HISTORY", nullptr), "HISTORY", "DayData: field HISTORY is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CapturingLog log;
        const DayData d = DayData::fromDocument(c.document, &log);
        expectErrorLine(log, c.error);
        const json full = completeDay();
        const std::pair<const char*, const std::u16string*> fields[] = {
            {"DAY_ID", &d.DAY_ID},   {"YEAR", &d.YEAR},         {"HISTORY", &d.HISTORY},
            {"MAINLETTER", &d.MAINLETTER}, {"MAINWORD", &d.MAINWORD}, {"DICCIO", &d.DICCIO},
            {"YESTERDAY", &d.YESTERDAY}, {"YESTERDAYMAIN", &d.YESTERDAYMAIN}, {"YLETTER", &d.YLETTER},
        };
        for (const auto& [name, value] : fields) {
            // The null check comes first because the complete case has no wrong field, and a
            // std::string must not be built from a null pointer.
            const bool wrong = c.wrong && std::string(c.wrong) == name;
            EXPECT_EQ(*value, wrong ? u"" : fromUtf8(full[name].get<std::string>())) << name;
        }
    }
}

TEST(RecordsTest, DayDocumentThatIsNoObjectReadsEmptyWithOneLinePerField)
{
    // The first document wraps a complete day in an array: the reader must not look inside it for
    // the fields.
    for (const json& broken : {json::array({completeDay()}), json("DAYS:20220401"), json(42), json()}) {
        SCOPED_TRACE(broken.dump());
        test::CapturingLog log;
        const DayData d = DayData::fromDocument(broken, &log);
        EXPECT_EQ(d.MAINWORD, u"");
        EXPECT_EQ(d.DICCIO, u"");
        EXPECT_EQ(d.YLETTER, u"");
        EXPECT_EQ(log.errors(), 9);
        EXPECT_TRUE(log.has("DayData: field MAINWORD is missing (the document is not an object)"));
        EXPECT_TRUE(log.has("DayData: field DAY_ID is missing (the document is not an object)"));
    }
}

TEST(RecordsTest, ConfigNumbersMustBeWhole32BitIntegers)
{
    struct Case {
        const char* what;
        json value;
        std::int32_t expected;
        const char* error;  // nullptr when the value is taken
    };
    // A plain conversion in the JSON library would take 185.5 as 185 and true as 1, so the kind of
    // the value has to be checked as well as its range. The huge unsigned value needs its own row
    // because the library stores unsigned numbers apart: read as signed 64 bits it would become -1
    // and pass for a valid number.
    const Case cases[] = {
        {"ordinary", 185, 185, nullptr},
        {"zero", 0, 0, nullptr},
        {"negative", -5, -5, nullptr},
        {"largest", 2147483647, 2147483647, nullptr},
        {"smallest", -2147483648LL, -2147483647 - 1, nullptr},
        {"one past the largest", 2147483648LL, 0, "ConfigData: field ADSTIME is out of range"},
        {"one past the smallest", -2147483649LL, 0, "ConfigData: field ADSTIME is out of range"},
        {"huge", 1000000000000LL, 0, "ConfigData: field ADSTIME is out of range"},
        {"huge unsigned", 18446744073709551615ULL, 0, "ConfigData: field ADSTIME is out of range"},
        {"text where a number is", "185", 0, "ConfigData: field ADSTIME is not a whole number"},
        {"fraction", 185.5, 0, "ConfigData: field ADSTIME is not a whole number"},
        {"boolean", true, 0, "ConfigData: field ADSTIME is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = completeConfig();
        doc["ADSTIME"] = c.value;
        test::CapturingLog log;
        const ConfigData r = ConfigData::fromDocument(doc, &log);
        EXPECT_EQ(r.ADSTIME, c.expected);
        // A refused ADSTIME must not disturb the fields beside it, whether number or text.
        EXPECT_EQ(r.ADSTIMEWEEKEND, 90);
        EXPECT_EQ(r.LANG, u"es,en");
        expectErrorLine(log, c.error);
    }
}

TEST(RecordsTest, ConfigTextFieldsAndBrokenDocuments)
{
    test::CapturingLog log;
    json doc = completeConfig();
    doc.erase("URL_IOS");
    doc["ICONS"] = 3;
    const ConfigData r = ConfigData::fromDocument(doc, &log);
    EXPECT_EQ(r.ADSTIME, 185);
    EXPECT_EQ(r.ICONS, u"");
    EXPECT_EQ(r.URL_AND, u"https://p/1,https://p/2");
    EXPECT_EQ(r.URL_IOS, u"");
    EXPECT_TRUE(log.has("ConfigData: field ICONS is not text"));
    EXPECT_TRUE(log.has("ConfigData: field URL_IOS is missing"));
    // Exactly two lines: the fields left intact must add none.
    EXPECT_EQ(log.errors(), 2);

    for (const json& broken : {json::array(), json(42), json("CONFIG:DATA"), json()}) {
        SCOPED_TRACE(broken.dump());
        test::CapturingLog l;
        const ConfigData e = ConfigData::fromDocument(broken, &l);
        EXPECT_EQ(e.ADSTIME, 0);
        EXPECT_EQ(e.ADSTIMEWEEKEND, 0);
        EXPECT_EQ(e.ICONS, u"");
        EXPECT_EQ(e.URL_IOS, u"");
        // One line for each of the six config fields, numbers and texts alike, and the next check
        // wants the reason in every one of them.
        EXPECT_EQ(l.errors(), 6);
        EXPECT_EQ(l.countContaining("(the document is not an object)"), 6);
    }
}

TEST(RecordsTest, RecordsRoundTripThroughTheirDocuments)
{
    test::CapturingLog log;
    const DayData day = DayData::fromDocument(completeDay(), &log);
    EXPECT_EQ(day.toDocument(), completeDay());
    const ConfigData config = ConfigData::fromDocument(completeConfig(), &log);
    EXPECT_EQ(config.toDocument(), completeConfig());
    // Reading the written document once more shows that ñ and ó survive the way from UTF-8 to
    // UTF-16 and back.
    const DayData again = DayData::fromDocument(day.toDocument(), &log);
    EXPECT_EQ(again.MAINWORD, u"enseñar");
    EXPECT_EQ(again.HISTORY, u"Nació la Ñ");
    EXPECT_TRUE(log.lines.empty());
    // No log at all is allowed too.
    EXPECT_EQ(DayData::fromDocument(json(), nullptr).YEAR, u"");
}
