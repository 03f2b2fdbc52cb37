/*
 * Compares the name exactly, so "House" or an empty string is refused like any unknown word; the
 * caller owns the service it gets.
 */
#include "overlays/MakeAdverts.h"

#include "overlays/HouseAdverts.h"
#include "overlays/NoAdverts.h"

namespace hexaletra {

std::unique_ptr<Adverts> makeAdverts(const std::string& kind, Engine& engine, std::string* error)
{
    if (kind == "house") return std::make_unique<HouseAdverts>(engine);
    if (kind == "none") return std::make_unique<NoAdverts>(engine);
    if (error) *error = "unknown adverts \"" + kind + "\" (house or none)";
    return nullptr;
}

}  // namespace hexaletra
