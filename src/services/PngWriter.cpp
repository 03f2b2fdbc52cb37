/*
 * Checks the image, encodes it through libpng into a temporary file and renames that over the
 * target. A libpng error goes through pngError(), which stores the reason in the caller's string
 * and jumps back into encode(); encode() frees the libpng structures and returns false.
 * writeRgbPng() then removes the temporary file and logs the reason.
 */
#include "services/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace hexaletra {

namespace {

void report(Log* log, const std::string& path, const std::string& why)
{
    if (log) log->error("png: cannot write " + path + ": " + why);
}

void pngError(png_structp png, png_const_charp message)
{
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message ? message : "encoder error";
    // libpng requires that an error handler does not return, so it ends with a jump to the
    // setjmp() in encode().
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// The libpng part, kept free of objects with destructors because errors long-jump out of it.
bool encode(std::FILE* file, const RgbImage& image, png_bytep* rows, std::string* why)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, why, pngError, pngWarning);
    if (!png) {
        *why = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *why = "out of memory";
        return false;
    }
    // Must come before the calls below, as their errors land here. `png` and `info` are not
    // changed between this point and those calls, so both are still valid for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeRgbPng(const RgbImage& image, const std::string& path, Log* log)
{
    namespace fs = std::filesystem;
    const std::size_t w = image.width > 0 ? static_cast<std::size_t>(image.width) : 0;
    const std::size_t h = image.height > 0 ? static_cast<std::size_t>(image.height) : 0;
    // The row pointers below rely on this: a 2 × 2 image must hold exactly 12 bytes. Negative
    // sides have become 0 and are refused here.
    if (w == 0 || h == 0 || image.rgb.size() != w * h * 3) {
        report(log, path, "the image is empty or its size does not match its pixels");
        return false;
    }
    if (path.empty()) {
        report(log, path, "no file name");
        return false;
    }
    const fs::path target(path);
    fs::path temp = target;
    // Added to the full name, so the file stays in the target's folder and the rename on one file
    // system; the process id keeps two processes from sharing it. Process 42 writes "a.png"
    // through "a.png.tmp-42".
    temp += ".tmp-" + std::to_string(static_cast<long>(getpid()));
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        report(log, path, std::string("cannot create ") + temp.string());
        return false;
    }
    std::vector<png_bytep> rows(h);
    // Rows lie back to back, three bytes a pixel: at width 2, row 1 starts at byte 6. The cast
    // only suits libpng's pointer type; writing does not change the pixels.
    for (std::size_t y = 0; y < h; ++y)
        rows[y] = const_cast<png_bytep>(image.rgb.data() + y * w * 3);
    std::string why;
    bool ok = encode(file, image, rows.data(), &why);
    // Buffered bytes may fail only here or in fclose(). Both calls run even after an encoder
    // error, whose reason is then kept.
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        why = "write failed (disk full?)";
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        why = "write failed (disk full?)";
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            why = "cannot replace the file: " + ec.message();
        }
    }
    if (!ok) {
        fs::remove(temp, ec);
        report(log, path, why);
    }
    return ok;
}

}  // namespace hexaletra
