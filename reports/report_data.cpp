/*
 * Loads the texts of a report's page header from the database and the letterhead from an INI file
 * in the program folder. Fields whose record, key or file is missing keep the struct's defaults.
 */
#include "reports/report_data.h"

#include "core/db.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace veltrona {

SKopfDaten LoadKopfDaten(CDb& db, int workId, int areaId) {
    SKopfDaten kopf;
    CBauleistung work;
    // Without the work record every header text stays empty.
    if (!db.Get(workId, work))
        return kopf;
    CBaumassnahme project;
    if (db.Get(work.Baumassnahme_ID, project))
        kopf.project = project.Name;
    kopf.work = work.Name;
    kopf.kostenstelle = work.Kostenstelle;
    kopf.qsNr = db.GetQSNrText(work.QSNr_ID);
    int clientId = work.Auftraggeber_ID;
    CAbrBereich area;
    // A non-negative area id whose record exists takes the client from the area instead of from
    // the work; a negative id keeps the work's client.
    if (areaId >= 0 && db.Get(areaId, area))
        clientId = area.Auftraggeber_ID;
    CAG client;
    if (db.Get(clientId, client)) {
        kopf.ag1 = client.AG1;
        kopf.ag2 = client.AG2;
        kopf.ag3 = client.AG3;
    }
    return kopf;
}

SBriefkopf LoadBriefkopf(const std::string& programFolder) {
    SBriefkopf briefkopf;
    briefkopf.programFolder = programFolder;
    const QString path = QString::fromStdString(programFolder) + QStringLiteral("/Briefkopf.ini");
    // Without the file only the program folder is set, and every other field keeps its default.
    if (!QFileInfo::exists(path))
        return briefkopf;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Briefkopf"));
    briefkopf.line1 = settings.value(QStringLiteral("Zeile1")).toString().toStdString();
    briefkopf.line2 = settings.value(QStringLiteral("Zeile2")).toString().toStdString();
    // A missing key reads as an empty string, so the default face stays.
    const QString face = settings.value(QStringLiteral("Schrift")).toString();
    if (!face.isEmpty())
        briefkopf.face = face;
    bool ok = false;
    const int size = settings.value(QStringLiteral("Groesse")).toInt(&ok);
    // A size outside what a header line can hold falls back to the default.
    if (ok && size >= 4 && size <= 40)
        briefkopf.size = size;
    briefkopf.logo = settings.value(QStringLiteral("Logo")).toString().toStdString();
    return briefkopf;
}

} // namespace veltrona
