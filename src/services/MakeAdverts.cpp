/*
 * Turns the exact word "house" or "none" into a new Adverts object; another word gives null and,
 * when `error` is set, a reason.
 */
#include "services/MakeAdverts.h"

#include "services/HouseAdverts.h"
#include "services/NoAdverts.h"

namespace hexaletra {

std::unique_ptr<Adverts> makeAdverts(const std::string& kind, Engine& engine, std::string* error)
{
    if (kind == "house") return std::make_unique<HouseAdverts>(engine);
    if (kind == "none") return std::make_unique<NoAdverts>(engine);
    if (error) *error = "unknown adverts \"" + kind + "\" (house or none)";
    return nullptr;
}

}  // namespace hexaletra
