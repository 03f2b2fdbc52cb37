// Bodies that are not JSON, as a captive portal or a broken proxy answers with 200: each is
// a failed fetch with one error line, and the next good answer is used. These run in the
// browser build's unit tests as well, where a body that the JSON reader throws on used
// to end the program.

#include <string>

#include <gtest/gtest.h>

#include "services/ContentFileDatabase.h"
#include "services/CouchDatabase.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

const std::string kNotJson[] = {
    "garbage{{{",
    "\xff",
    std::string(1, '\0'),
    "{\"a\":\"\xc3\"}",
};

}  // namespace

TEST(NotJsonAnswers, ADatabaseAnswerIsAFailedFetchAndTheNextGoodOneIsUsed)
{
    for (const std::string& body : kNotJson) {
        SCOPED_TRACE(testing::PrintToString(body));
        test::CapturingLog log;
        test::FakeHttpClient http;
        CouchDatabase db("http://127.0.0.1:5984/hexaletra", http, log);
        const std::string url = "http://127.0.0.1:5984/hexaletra/DAYS:20220401";
        for (const bool good : {false, true}) {
            http.pages[url] = HttpResult{true, "", 200, good ? R"({"MAINWORD":"acierto"})" : body};
            DocumentAnswer got;
            db.fetch("DAYS", "20220401", [&](const DocumentAnswer& a) { got = a; });
            http.poll();
            db.poll();
            EXPECT_EQ(got.status, good ? DocumentAnswer::Status::Present : DocumentAnswer::Status::Failed);
        }
        ASSERT_EQ(log.errors(), 1);
        EXPECT_NE(log.lines[0].text.find("the answer is not a JSON document"), std::string::npos) << log.lines[0].text;
    }
}

TEST(NotJsonAnswers, AContentFileIsUnusableWithOneLine)
{
    for (const std::string& text : kNotJson) {
        SCOPED_TRACE(testing::PrintToString(text));
        test::CapturingLog log;
        ContentFileDatabase db = ContentFileDatabase::fromText(text, "broken.json", log);
        EXPECT_FALSE(db.usable());
        EXPECT_EQ(log.errors(), 1);
    }
}
