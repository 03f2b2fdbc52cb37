/*
 * Turns a gzipped msgpack list into Zipf values that can be looked up by word.
 * readWrittenFrequency unpacks the file into memory and hands the bytes to parseWrittenFrequency,
 * which fills the ordered list and the map together. Failure is reported as false with a message,
 * and may leave the output partly filled.
 */
#include "content/WrittenFrequency.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>
#include <zlib.h>

namespace hexaletra {

double WrittenFrequency::zipf(const std::string& word) const
{
    const auto it = zipfOf.find(word);
    return it == zipfOf.end() ? 0.0 : it->second;
}

bool parseWrittenFrequency(const std::string& msgpack, WrittenFrequency& out, std::string& error)
{
    out = {};
    // Strict and without exceptions: trailing or malformed bytes give a discarded value, tested
    // next.
    const auto root = nlohmann::json::from_msgpack(msgpack, true, false);
    if (root.is_discarded() || !root.is_array() || root.empty()) {
        error = "not a msgpack list";
        return false;
    }
    const auto& header = root[0];
    if (!header.is_object() || header.value("format", "") != "cB" || header.value("version", 0) != 1) {
        error = "its header is not {\"format\": \"cB\", \"version\": 1}";
        return false;
    }
    for (std::size_t i = 1; i < root.size(); ++i) {
        if (!root[i].is_array()) {
            error = "entry " + std::to_string(i) + " is not a list of words";
            return false;
        }
        // Entry 1 gives 9.00, entry 2 gives 8.99, entry 101 gives 8.00.
        const double zipf = 9.0 - static_cast<double>(i - 1) / 100.0;
        for (const auto& w : root[i]) {
            if (!w.is_string()) {
                error = "entry " + std::to_string(i) + " holds something that is not a word";
                return false;
            }
            const std::string& word = w.get_ref<const std::string&>();
            // A repeated word keeps its first, and so highest, value, and the list and the map
            // hold the same words.
            if (out.zipfOf.emplace(word, zipf).second) out.words.push_back({word, zipf});
        }
    }
    return true;
}

bool readWrittenFrequency(const std::string& path, WrittenFrequency& out, std::string& error)
{
    std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
    if (!file) {
        error = "cannot open " + path + " (the written-Spanish frequencies, see content/README.md)";
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    constexpr std::size_t limit = 256u << 20;
    for (int n; (n = gzread(file.get(), buffer, sizeof buffer)) != 0;) {
        // gzread returns a negative number on error. The size is tested before the append, so
        // bytes can pass the limit by at most one buffer.
        if (n < 0 || bytes.size() > limit) {
            error = path + " is not a readable gzip file of at most 256 MB";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (!parseWrittenFrequency(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace hexaletra
