/*
 * Sets the organisation and application names that Qt uses to place per-user folders, and decides
 * from the program folder whether a per-user database folder, seeded from the database delivered
 * under ../share, replaces the program folder's own "db".
 */
#include "app/installed_paths.h"

#include "resources/app_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace veltrona {

void SetProgramNames() {
    QCoreApplication::setOrganizationName("Veltrona");
    QCoreApplication::setApplicationName(QString::fromUtf8(res::kProgramName));
}

SUserDbFolder InstalledUserDbFolder(const std::string& programFolder) {
    const QDir program(QString::fromStdString(programFolder));
    const QString delivered = QDir::cleanPath(program.filePath("../share/veltrona/db/Veltrona.mdb"));
    // root may write to /usr/bin, but an installed program still has no "db" there.
    const bool installed = !program.exists("db") && QFileInfo::exists(delivered);
    // An empty result keeps the program folder's "db"; an unwritable folder or an installed layout
    // gives the per-user folder.
    if (IsProgramFolderWritable(programFolder) && !installed)
        return {};
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
            delivered.toStdString()};
}

} // namespace veltrona
