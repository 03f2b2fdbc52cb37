#pragma once
// The game scene for the tests of start-up and the day cycle, with handles on the loading
// label, the header date, the start-up cover, the new-day popup, the countdown label and
// the components that run them.

#include <string>

#include "engine/Engine.h"

namespace hexaletra {
class DayLoader;
class ShowDate;
class TimeNextDay;
class Game;
class GamePreferencesManager;
class ShowPopUP;
}  // namespace hexaletra

namespace hexaletra::test {

struct StartupScene {
    DayLoader* dayLoader = nullptr;
    ShowDate* date = nullptr;
    TimeNextDay* countdown = nullptr;
    Game* game = nullptr;
    GamePreferencesManager* savegame = nullptr;
    ShowPopUP* newDay = nullptr;
    TextLabel* iText = nullptr;
    TextLabel* mainClock = nullptr;
    TextLabel* timeTXT = nullptr;
    SceneObject* cover = nullptr;
    int builds = 0;  // times the scene was built (a reload builds it again)

    // Registers the scene under `name` ("Game", the name the midnight reload asks for).
    void registerIn(Engine& engine, const std::string& name = "Game");
};

class CapturingLog;

// Times the progress load ran: its "Total Words: " lines.
int progressLoads(const CapturingLog& log);
// Whether play started (InitGame ran) in the scene as built last.
bool playStarted(const StartupScene& scene);

// The label texts of a scene that has not started loading yet.
inline constexpr char16_t kLoadingText[] = u"Cargando...";
inline constexpr char16_t kCountdownText[] = u"--:--:--";
// The loading line's texts.
inline constexpr char16_t kOfflineText[] =
    u"No hay conectividad a internet... por favor, conecta tu dispositivo y lo intentaremos de nuevo, ¡gracias!";
inline constexpr char16_t kSearchingText[] = u"Buscando conexión...";
inline constexpr char16_t kPreparingText[] = u"Preparando las palabras del día...";
inline constexpr char16_t kConnectingText[] = u"Conectando con el servidor...";
inline constexpr char16_t kRetryingText[] = u"Reintentando conexi\u00f3n\u2026";
// The day's document and the fallback day's are both missing.
inline constexpr char16_t kMissingDayText[] =
    u"No se encuentran las palabras del día... lo intentaremos de nuevo en unos segundos.";
// The day's document came without the texts the game plays from.
inline constexpr char16_t kBrokenDayText[] =
    u"Las palabras del día han llegado dañadas... lo intentaremos de nuevo en unos segundos.";

}  // namespace hexaletra::test
