/*
 * Judges record fields and reads them through the same checks. Each reader first asks for the
 * field's problem, logs it and returns a default if there is one, and touches the value only when
 * the problem is empty.
 */
#include "records/RecordFields.h"

#include <limits>

#include "platform/Log.h"
#include "platform/Text.h"

namespace hexaletra {

// The pointer leads into `document` and lives no longer than it; `problem` is set only when null
// is returned.
static const nlohmann::json* findField(const nlohmann::json& document, const char* name, std::string& problem)
{
    if (!document.is_object()) {
        problem = "is missing (the document is not an object)";
        return nullptr;
    }
    auto it = document.find(name);
    if (it == document.end()) {
        problem = "is missing";
        return nullptr;
    }
    return &*it;
}

std::string textFieldProblem(const nlohmann::json& document, const char* name)
{
    std::string problem;
    const nlohmann::json* field = findField(document, name, problem);
    // A JSON null is present but not a string, so it lands here, while an empty string passes.
    if (field && !field->is_string()) problem = "is not text";
    return problem;
}

std::string intFieldProblem(const nlohmann::json& document, const char* name)
{
    std::string problem;
    const nlohmann::json* field = findField(document, name, problem);
    if (!field) return problem;
    // Goes by the stored type, not the value: 3.0 is held as a float and refused.
    if (!field->is_number_integer()) return "is not a whole number";
    // Unsigned values are read as unsigned: 18446744073709551615 taken as signed would become -1
    // and pass the range test.
    const auto v = field->is_number_unsigned() ? static_cast<long double>(field->get<std::uint64_t>())
                                               : static_cast<long double>(field->get<std::int64_t>());
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return "is out of range";
    return {};
}

static void complain(Log* log, const char* record, const char* name, const std::string& what)
{
    if (log) log->error(std::string(record) + ": field " + name + " " + what);
}

std::u16string readTextField(const nlohmann::json& document, const char* record, const char* name, Log* log)
{
    // This check must come first, because the read below dereferences the found field without
    // testing it again.
    const std::string problem = textFieldProblem(document, name);
    if (!problem.empty()) {
        complain(log, record, name, problem);
        return {};
    }
    // In composed form (NFC), whatever form the editor saved: a decomposed Ñ (N and U+0303)
    // is the letter of the tile.
    return composeLatin(fromUtf8(document.find(name)->get_ref<const std::string&>()));
}

std::int32_t readIntField(const nlohmann::json& document, const char* record, const char* name, Log* log)
{
    const std::string problem = intFieldProblem(document, name);
    if (!problem.empty()) {
        complain(log, record, name, problem);
        return 0;
    }
    // The range is already proven, so narrowing to 32 bits loses nothing.
    return document.find(name)->get<std::int32_t>();
}

}  // namespace hexaletra
