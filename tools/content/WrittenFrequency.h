#pragma once
// The frequencies of written Spanish from wordfreq's "cBpack" file (large_es.msgpack.gz):
// a gzipped msgpack list whose first element is a header {"format": "cB", "version": 1}
// and whose element i (from 1) holds the words of frequency -(i - 1) centibels, that
// is 10^(-(i - 1) / 100) of all tokens. The Zipf value of a word is log10 of its
// frequency per billion words: 9 - (i - 1) / 100.

#include <string>
#include <unordered_map>
#include <vector>

namespace hexaletra {

struct WrittenWord {
    std::string word;  // UTF-8, as the file has it (small letters)
    double zipf = 0;
};

struct WrittenFrequency {
    std::vector<WrittenWord> words;  // most frequent first; within one centibel, the file's order
    std::unordered_map<std::string, double> zipfOf;

    double zipf(const std::string& word) const;  // 0 for a word the list does not have
};

// Parses the decompressed msgpack bytes; false with a message when they are not a cBpack list.
bool parseWrittenFrequency(const std::string& msgpack, WrittenFrequency& out, std::string& error);
// Reads and decompresses the gzipped file, then parses it.
bool readWrittenFrequency(const std::string& path, WrittenFrequency& out, std::string& error);

}  // namespace hexaletra
