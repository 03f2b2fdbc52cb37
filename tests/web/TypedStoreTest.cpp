#include "web/TypedStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// The error lines a log took, in order.
std::vector<std::string> errorsOf(const test::CapturingLog& log)
{
    std::vector<std::string> out;
    for (const auto& line : log.lines)
        if (line.error) out.push_back(line.text);
    return out;
}

struct Recorder {
    std::vector<nlohmann::json> batches;
    TypedStore::Writer writer()
    {
        return [this](const nlohmann::json& batch) { batches.push_back(batch); };
    }
};

}  // namespace

TEST(TypedStore, ValuesReadBackWithTheirTypesAndEveryWriteGoesOutAtOnce)
{
    test::CapturingLog log;
    Recorder out;
    TypedStore store("save", "", out.writer(), &log);
    store.putBool("b", true);
    store.putInt("i", -7);
    store.putText("t", u"ÑANDÚ");
    store.putIntArray("a", {1, 2, 3});
    EXPECT_TRUE(store.getBool("b", false));
    EXPECT_EQ(store.getInt("i", 0), -7);
    EXPECT_EQ(store.getText("t", u""), u"ÑANDÚ");
    EXPECT_EQ(store.getIntArray("a", {}), (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_EQ(out.batches.size(), 4u);
    EXPECT_EQ(out.batches[2], (nlohmann::json{{"t", {{"t", "text"}, {"v", "ÑANDÚ"}}}}));

    store.remove("i");
    store.remove("never-there");
    EXPECT_FALSE(store.exists("i"));
    ASSERT_EQ(out.batches.size(), 5u);
    EXPECT_TRUE(out.batches[4]["i"].is_null());
    EXPECT_TRUE(errorsOf(log).empty());
}

TEST(TypedStore, AReadOfAnotherTypeGivesTheDefaultAndOneErrorLine)
{
    test::CapturingLog log;
    TypedStore store("save", R"({"n":{"t":"int","v":5}})", nullptr, &log);
    EXPECT_EQ(store.getText("n", u"none"), u"none");
    EXPECT_FALSE(store.getBool("n", false));
    EXPECT_EQ(store.getInt("n", 0), 5);
    EXPECT_EQ(store.getInt("missing", 9), 9);
    ASSERT_EQ(errorsOf(log).size(), 2u);
    EXPECT_NE(errorsOf(log)[0].find("\"n\" holds a value of type int, not text"), std::string::npos);
}

TEST(TypedStore, ATransactionIsOneBatchAndNestedOnesJoinIt)
{
    Recorder out;
    TypedStore store("save", "", out.writer(), nullptr);
    store.transaction([&] {
        store.putInt("score", 12);
        store.transaction([&] { store.putIntArray("words", {3, 4}); });
        store.putInt("score", 13);
        EXPECT_TRUE(out.batches.empty());
    });
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0]["score"]["v"], 13);
    EXPECT_EQ(out.batches[0]["words"]["v"], nlohmann::json::array({3, 4}));
    store.transaction([] {});
    EXPECT_EQ(out.batches.size(), 1u);  // nothing changed, nothing sent
}

TEST(TypedStore, BrokenStoredValuesAreReportedAndLeftOut)
{
    struct Case {
        const char* stored;
        std::size_t kept;
        std::size_t lines;
        const char* logged;
    };
    const Case cases[] = {
        {"not json at all", 0, 1, "cannot be read"},
        {R"([1,2])", 0, 1, "cannot be read"},
        {R"({"a":{"t":"int","v":1},"b":{"t":"int","v":"x"},"c":{"t":"ints","v":[1,2.5]},"d":7,)"
         R"("e":{"t":"int","v":99999999999},"f":{"t":"colour","v":1},"g":{"t":"bool","v":true}})",
         2, 5, "the stored value \"b\" cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        test::CapturingLog log;
        Recorder out;
        TypedStore store("prefs", c.stored, out.writer(), &log);
        EXPECT_EQ(store.size(), c.kept);
        ASSERT_EQ(errorsOf(log).size(), c.lines);
        EXPECT_NE(errorsOf(log)[0].find(c.logged), std::string::npos) << errorsOf(log)[0];
        EXPECT_TRUE(out.batches.empty());  // nothing is deleted from the store
    }
}

// The page hands over each stored value as a JSON text of its own. One that cannot be read
// (a text with a lone surrogate, which JSON.stringify writes as "\ud800") costs only
// itself: the others are read, its key still exists, so that no first-run value is written
// over it, and only a write of the game's own replaces it.
TEST(TypedStore, AValueThatCannotBeReadCostsOnlyItselfAndIsNotWrittenOver)
{
    const nlohmann::json stored = {
        {"newDay", R"({"t":"text","v":"\ud800abc"})"},
        {"todayScore", R"({"t":"int","v":5})"},
        {"aciertos", R"({"t":"ints","v":[0,1,1]})"},
        {"dark", R"({"t":"bool","v":tru)"},
    };
    test::CapturingLog log;
    Recorder out;
    TypedStore store("save", stored.dump(), out.writer(), &log);
    EXPECT_EQ(store.getInt("todayScore", 0), 5);
    EXPECT_EQ(store.getIntArray("aciertos", {}), (std::vector<std::int32_t>{0, 1, 1}));
    ASSERT_EQ(errorsOf(log).size(), 2u);
    EXPECT_NE(errorsOf(log)[0].find("\"dark\" cannot be read"), std::string::npos) << errorsOf(log)[0];
    EXPECT_NE(errorsOf(log)[1].find("\"newDay\" cannot be read"), std::string::npos) << errorsOf(log)[1];
    for (const char* key : {"newDay", "dark"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.exists(key)) << "a first-run value would be written over it";
    }
    EXPECT_EQ(store.getText("newDay", u"default"), u"default");
    EXPECT_TRUE(out.batches.empty());

    store.putText("newDay", u"20221226");
    EXPECT_EQ(store.getText("newDay", u""), u"20221226");
    store.remove("dark");
    EXPECT_FALSE(store.exists("dark"));
    ASSERT_EQ(out.batches.size(), 2u);
    EXPECT_TRUE(out.batches[1]["dark"].is_null()) << "the game's own deletion reaches the store";
}
