/*
 * Wraps a hunspell handle that answers whether a word is in the dictionary; the library calls are
 * compiled in only where HEXALETRA_HAVE_HUNSPELL is defined. Objects come from open alone, which
 * checks files and encoding first, and the object then owns the handle until its destructor frees
 * it.
 */
#include "content/SpellingDictionary.h"

#include <filesystem>

#ifdef HEXALETRA_HAVE_HUNSPELL
#include <hunspell.h>
#endif

namespace hexaletra {

std::unique_ptr<SpellingDictionary> SpellingDictionary::open(const std::string& base, std::string& error)
{
#ifdef HEXALETRA_HAVE_HUNSPELL
    // Passing an error code keeps the check from throwing; a file that cannot be examined counts
    // as missing.
    std::error_code ec;
    for (const char* ext : {".aff", ".dic"}) {
        if (!std::filesystem::is_regular_file(base + ext, ec)) {
            error = "no dictionary file " + base + ext + " (Debian package hunspell-es)";
            return nullptr;
        }
    }
    Hunhandle* h = Hunspell_create((base + ".aff").c_str(), (base + ".dic").c_str());
    if (!h) {
        error = "hunspell cannot read " + base;
        return nullptr;
    }
    // Words reach it as UTF-8; a dictionary in another encoding would refuse every accent.
    if (std::string(Hunspell_get_dic_encoding(h)) != "UTF-8") {
        error = base + ".aff is not UTF-8 (SET " + Hunspell_get_dic_encoding(h) + ")";
        // No object owns the handle yet, so it has to be freed here.
        Hunspell_destroy(h);
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<SpellingDictionary>(new SpellingDictionary(h));
#else
    error = "this hexaletra-content was built without libhunspell (Debian package libhunspell-dev); cannot read " +
            base;
    return nullptr;
#endif
}

SpellingDictionary::~SpellingDictionary()
{
#ifdef HEXALETRA_HAVE_HUNSPELL
    Hunspell_destroy(static_cast<Hunhandle*>(handle_));
#endif
}

bool SpellingDictionary::accepts(const std::string& utf8Word) const
{
#ifdef HEXALETRA_HAVE_HUNSPELL
    return Hunspell_spell(static_cast<Hunhandle*>(handle_), utf8Word.c_str()) != 0;
#else
    (void)utf8Word;
    return false;
#endif
}

}  // namespace hexaletra
