// Writes the delivered database: veltrona-mkdb [--demo] FILE [PASSWORD]
// With --demo it also holds a small demo project (the default database of a new build).
#include "app/demo_project.h"
#include "core/db.h"
#include "core/delivered_database.h"
#include "core/engine/engine_error.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

const char* const kUsage = "Aufruf: veltrona-mkdb [--demo] DATEI [PASSWORT]\n";

} // namespace

int main(int argc, char** argv) {
    // Options are looked at before anything else, so that "--help" never becomes a file name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s\nLegt die ausgelieferte Datenbank DATEI an.\n\n"
                        "  --demo  mit dem Demoprojekt\n",
                        kUsage);
            return 0;
        }
        if (argv[i][0] == '-' && argv[i][1] != '\0' && !(i == 1 && std::strcmp(argv[i], "--demo") == 0)) {
            std::fprintf(stderr, "Unbekannte Option: %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    int first = 1;
    const bool demo = argc > 1 && std::strcmp(argv[1], "--demo") == 0;
    if (demo)
        ++first;
    if (argc - first < 1 || argc - first > 2) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const char* path = argv[first];
    const std::string password = argc - first == 2 ? argv[first + 1] : veltrona::CDb::DefaultPassword();
    if (std::filesystem::exists(path)) {
        std::fprintf(stderr, "veltrona-mkdb: %s existiert bereits.\n", path);
        return 1;
    }
    try {
        veltrona::CreateDeliveredDatabase(path, password);
    } catch (const veltrona::CEngineError& error) {
        std::fprintf(stderr, "veltrona-mkdb: %s\n", veltrona::RecordErrorText(error).c_str());
        return 1;
    }
    if (demo) {
        veltrona::CSilentPrompt prompt;
        veltrona::CDb db(prompt);
        db.SetPassword(password);
        if (!db.Open(path, true) || !veltrona::AddDemoProject(db)) {
            std::fprintf(stderr, "veltrona-mkdb: Demoprojekt konnte nicht angelegt werden.\n%s",
                         prompt.Messages().c_str());
            return 1;
        }
    }
    return 0;
}
