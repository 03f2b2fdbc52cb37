/*
 * Writes small generated images into a folder of the running test's own and reads the files back
 * as bytes, to check the PNG header, the replacing of an older file and the refusal of bad input.
 * The fixture makes the folder before a test and removes it afterwards. A refused write must give
 * one log line and leave the older file and the folder as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/PngWriter.h"
#include "support/Doubles.h"

using namespace hexaletra;
namespace fs = std::filesystem;

namespace {

class PngWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("hexaletra-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown, and its folder can have the same name,
        // so it is emptied first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static RgbImage image(int w, int h)
    {
        RgbImage img;
        img.width = w;
        img.height = h;
        img.rgb.resize(static_cast<std::size_t>(w * h * 3));
        for (std::size_t i = 0; i < img.rgb.size(); ++i) img.rgb[i] = static_cast<std::uint8_t>(i * 7);
        return img;
    }
    static std::vector<unsigned char> bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at)
    {
        // PNG stores its sizes with the highest byte first. Each byte is widened before the shift,
        // as a value from 128 up shifted by 24 would not fit in an int.
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    }

    fs::path dir;
    test::CapturingLog log;
};

TEST_F(PngWriter, WritesAn8BitRgbPngWithoutAlphaOfTheImagesSize)
{
    const fs::path file = dir / "Hexaletra.png";
    ASSERT_TRUE(writeRgbPng(image(37, 21), file.string(), &log));
    const auto b = bytes(file);
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk: 4 of length, 4 of type, 13
    // of data, 4 of checksum. The fixed positions read below all lie within them.
    ASSERT_GT(b.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, b.begin()));
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    EXPECT_EQ(be32(b, 16), 37u);  // width
    EXPECT_EQ(be32(b, 20), 21u);  // height
    EXPECT_EQ(b[24], 8);          // bits per channel
    EXPECT_EQ(b[25], 2);          // colour type 2: RGB, no alpha
    EXPECT_EQ(log.errors(), 0);
    // Nothing is left beside it.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(PngWriter, ReplacesAnOlderFileOfTheSameName)
{
    const fs::path file = dir / "Hexaletra.png";
    {
        std::ofstream old(file);
        old << "an older picture";
    }
    ASSERT_TRUE(writeRgbPng(image(8, 4), file.string(), &log));
    ASSERT_TRUE(writeRgbPng(image(16, 9), file.string(), &log));
    const auto b = bytes(file);
    ASSERT_GT(b.size(), 24u);
    EXPECT_EQ(be32(b, 16), 16u);
    EXPECT_EQ(be32(b, 20), 9u);
}

TEST_F(PngWriter, FailsWithALogLineAndLeavesTheOlderFileAlone)
{
    const fs::path file = dir / "Hexaletra.png";
    ASSERT_TRUE(writeRgbPng(image(8, 4), file.string(), &log));
    const auto before = bytes(file);

    RgbImage broken = image(8, 4);
    // One byte short of 8 * 4 * 3 = 96.
    broken.rgb.pop_back();
    struct Case {
        const char* what;
        RgbImage img;
        std::string path;
    };
    // The first two cases aim at the existing picture, so the comparison after the loop proves
    // that a refusal does not touch it.
    const Case cases[] = {
        {"pixels short of the size", broken, file.string()},
        {"empty image", RgbImage{}, file.string()},
        {"missing folder", image(8, 4), (dir / "no" / "such" / "x.png").string()},
        {"target is a folder", image(8, 4), dir.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_FALSE(writeRgbPng(c.img, c.path, &log));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(log.countContaining("png: cannot write"), 1);
    }
    EXPECT_EQ(bytes(file), before);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

}  // namespace
