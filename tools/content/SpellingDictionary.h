#pragma once
// A hunspell dictionary (Debian's hunspell-es: es_ES.aff and es_ES.dic), asked word
// by word: a form counts when the dictionary accepts it as it is written, so
// "madrid" in small letters is refused where only "Madrid" is listed.

#include <memory>
#include <string>

namespace hexaletra {

class SpellingDictionary {
public:
    // `base` is the path without its extension, e.g. /usr/share/hunspell/es_ES.
    // Null with a message when the files are missing, are not UTF-8, or this build has
    // no hunspell.
    static std::unique_ptr<SpellingDictionary> open(const std::string& base, std::string& error);
    ~SpellingDictionary();
    SpellingDictionary(const SpellingDictionary&) = delete;
    SpellingDictionary& operator=(const SpellingDictionary&) = delete;

    bool accepts(const std::string& utf8Word) const;

private:
    explicit SpellingDictionary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace hexaletra
