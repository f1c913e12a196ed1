// precinct: the native headless shell.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Args.h"
#include "app/AutoplayCommand.h"
#include "app/CheckContentCommand.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* kHelp = R"(usage: precinct COMMAND [ARGS]
  play            run the game headless, with an optional script of inputs and checks
  autoplay        play levels as a player would and report each one
  check-content   validate every scene file of a content folder
  prefs           read and change the saved settings store
Each command takes --help.
)";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        std::fputs(kHelp, argc < 2 ? stderr : stdout);
        return argc < 2 ? kUsageError : 0;
    }
    // The one place the shell names the game: the commands reach it through the host.
    game::registerGameTypes();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "play") return runPlay(args);
    if (command == "autoplay") return runAutoplay(args);
    if (command == "check-content") return runCheckContent(args);
    if (command == "prefs") return runPrefs(args);
    std::fprintf(stderr, "precinct: unknown command '%s'\n%s", command.c_str(), kHelp);
    return kUsageError;
}
