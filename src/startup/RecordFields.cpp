/*
 * Reads one named field of a JSON record as text or as a 32-bit integer. A missing or unsuitable
 * field is reported to the log, when there is one, and read as empty text or 0, so the caller
 * cannot tell it from a field that holds that value.
 */
#include "startup/RecordFields.h"

#include <limits>

#include "platform/Log.h"
#include "platform/Text.h"

namespace hexaletra {

static void complain(Log* log, const char* record, const char* name, const char* what)
{
    if (log) log->error(std::string(record) + ": field " + name + " " + what);
}

std::u16string readTextField(const nlohmann::json& document, const char* record, const char* name, Log* log)
{
    if (!document.is_object()) {
        complain(log, record, name, "is missing (the document is not an object)");
        return {};
    }
    auto it = document.find(name);
    if (it == document.end()) {
        complain(log, record, name, "is missing");
        return {};
    }
    if (!it->is_string()) {
        complain(log, record, name, "is not text");
        return {};
    }
    return fromUtf8(it->get_ref<const std::string&>());
}

std::int32_t readIntField(const nlohmann::json& document, const char* record, const char* name, Log* log)
{
    if (!document.is_object()) {
        complain(log, record, name, "is missing (the document is not an object)");
        return 0;
    }
    auto it = document.find(name);
    if (it == document.end()) {
        complain(log, record, name, "is missing");
        return 0;
    }
    if (it->is_number_integer()) {
        // Unsigned values are fetched as unsigned: 18446744073709551615 taken as int64_t would
        // become -1 and pass the range test below.
        const auto v = it->is_number_unsigned() ? static_cast<long double>(it->get<std::uint64_t>())
                                                : static_cast<long double>(it->get<std::int64_t>());
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
        complain(log, record, name, "is out of range");
        return 0;
    }
    // A number written with a fraction part, such as 3.0, is stored as a float and ends here too.
    complain(log, record, name, "is not a whole number");
    return 0;
}

}  // namespace hexaletra
