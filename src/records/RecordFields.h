#pragma once
// Reading record fields by exact name from a document, for the record types.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace hexaletra {

class Log;

// What keeps field `name` of `document` from reading as text, or as a 32-bit integer:
// "is missing", "is not text", ...; empty when the field reads well.
std::string textFieldProblem(const nlohmann::json& document, const char* name);
std::string intFieldProblem(const nlohmann::json& document, const char* name);

// The text field `name` of `document`; empty text and one error line when it is missing or not text.
std::u16string readTextField(const nlohmann::json& document, const char* record, const char* name, Log* log);
// The 32-bit integer field `name`; 0 and one error line when missing, not an integer or out of range.
std::int32_t readIntField(const nlohmann::json& document, const char* record, const char* name, Log* log);

}  // namespace hexaletra
