// Writes the delivered database: veltrona-mkdb FILE [PASSWORD]
#include "core/db.h"
#include "core/delivered_database.h"
#include "core/engine/engine_error.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Aufruf: veltrona-mkdb DATEI [PASSWORT]\n");
        return 2;
    }
    if (std::filesystem::exists(argv[1])) {
        std::fprintf(stderr, "veltrona-mkdb: %s existiert bereits.\n", argv[1]);
        return 1;
    }
    try {
        veltrona::CreateDeliveredDatabase(argv[1], argc == 3 ? argv[2] : veltrona::CDb::DefaultPassword());
    } catch (const veltrona::CEngineError& error) {
        std::fprintf(stderr, "veltrona-mkdb: %s\n", veltrona::RecordErrorText(error).c_str());
        return 1;
    }
    return 0;
}
