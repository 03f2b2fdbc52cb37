#include "web/WebSaveFile.h"

#include <gtest/gtest.h>

#include "support/Doubles.h"

using namespace hexaletra;

// The history of days in the browser's store: a row goes out in the batch of the
// transaction it was written in, reads back after the page starts again, and a record
// written by another hand is left out with a line.
TEST(WebSaveFile, TheDayHistoryRidesInTheSameBatchAndReadsBack)
{
    test::CapturingLog log;
    std::vector<nlohmann::json> batches;
    TypedStore store("save", "", [&](const nlohmann::json& b) { batches.push_back(b); }, &log);
    WebSaveFile save(store, &log);
    save.transaction([&] {
        save.saveIntArray("aciertos", {1, 0});
        save.saveDayResult({"20241210", 1, 2, 47, 9, true});
    });
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].contains("aciertos"));
    EXPECT_TRUE(batches[0].contains("days/20241210"));

    nlohmann::json stored = batches[0];
    stored["days/20241201"] = {{"t", "record"}, {"v", {{"found", "many"}}}};
    TypedStore again("save", stored.dump(), nullptr, &log);
    WebSaveFile reopened(again, &log);
    const std::vector<DayResult> expected = {{"20241210", 1, 2, 47, 9, true}};
    EXPECT_EQ(reopened.loadDayResults(), expected);
    EXPECT_EQ(log.countContaining("is not a day of ours; left out"), 1);
}
