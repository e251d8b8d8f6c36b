// Writes the delivered database: veltrona-mkdb [--demo] FILE [--password-stdin]
// With --demo it also holds a small demo project (the default database of a new build). Another
// password than the default comes on standard input, never on the command line, where every
// user of the machine could read it in the process list.
#include "app/demo_project.h"
#include "core/db.h"
#include "core/delivered_database.h"
#include "core/engine/engine_error.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char* const kUsage = "Aufruf: veltrona-mkdb [--demo] DATEI [--password-stdin]\n";

} // namespace

int main(int argc, char** argv) {
    bool demo = false;
    bool passwordOnInput = false;
    const char* path = nullptr;
    // Options are looked at before anything else, so that "--help" never becomes a file name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s\nLegt die ausgelieferte Datenbank DATEI an.\n\n"
                        "  --demo            mit dem Demoprojekt\n"
                        "  --password-stdin  das Passwort der Datenbank aus der ersten Zeile der\n"
                        "                    Standardeingabe statt des Standardpassworts\n",
                        kUsage);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0 && i == 1)
            demo = true;
        else if (std::strcmp(argv[i], "--password-stdin") == 0)
            passwordOnInput = true;
        else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "Unbekannte Option: %s\n%s", argv[i], kUsage);
            return 2;
        } else if (!path)
            path = argv[i];
        else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (!path) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::string password = veltrona::CDb::DefaultPassword();
    if (passwordOnInput && (!std::getline(std::cin, password) || password.empty())) {
        std::fprintf(stderr, "veltrona-mkdb: Kein Passwort auf der Standardeingabe.\n");
        return 2;
    }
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
        const bool opened = db.Open(path, true);
        const veltrona::EditResult added =
            opened ? veltrona::AddDemoProject(db) : veltrona::EditResult::RecordFailure();
        if (!added.Ok()) {
            std::fprintf(stderr, "veltrona-mkdb: Demoprojekt konnte nicht angelegt werden.\n%s%s\n",
                         prompt.Messages().c_str(), added.message.c_str());
            return 1;
        }
    }
    return 0;
}
