/*
 * Holds the one connection to the measurement database and everything read or written through it.
 * Open and OpenReadOnly check the schema version, with Open allowed to upgrade. OpenRowSets then
 * creates the standing row sets in a fixed order and attaches the undo log, and LoadDefaults reads
 * the Standard row and settles the blank QSNr row. The named operations build on Get, Add, Change,
 * Delete and Select, grouping multi-row writes in a CBatch so that the change notifier and the
 * undo log, both batch observers, see them as one unit. Engine errors become prompt messages, or
 * the first captured message while a capture is active.
 */
#include "core/db.h"

#include "core/mix_tables.h"
#include "core/version_check.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_map>

namespace veltrona {

namespace {

// The order in which the open sequence creates its row sets.
const char* const kRowSetOrder[] = {"Baumassnahme",
                                    "Bauleistung",
                                    "Aufmassblatt",
                                    "Auftraggeber",
                                    "Auftragnehmer",
                                    "Objekt",
                                    "Lage_zur_Achse",
                                    "Messpunkt",
                                    "Messung",
                                    "ZTV_Asphalt",
                                    "ZTVT",
                                    "TPD",
                                    "Teilleistung1",
                                    "Teilleistung2",
                                    "Teilleistung3",
                                    "Gegenpol",
                                    "Geraetetyp",
                                    "Messmethode",
                                    "Abrechnungsbereich",
                                    "Abzugsberechnung",
                                    "QSNr",
                                    "Waehrung",
                                    "Ort"};

// Start-up errors are shown between this prefix and suffix.
const char* const kStartupPrefix = "Fehler: in Tabelle oder Index";
const char* const kStartupSuffix = "\nBitte diese Meldung dem Hersteller mitteilen!";

// Key values are passed as Values: integer IDs widen to int64, and Real widens a float running
// number to double.
Value Int(std::int64_t v) {
    return Value{v};
}
Value Real(float v) {
    return Value{static_cast<double>(v)};
}

// List rows hold an empty text as one blank; this gives that stored form for comparison.
std::string BlankIfEmpty(const std::string& text) {
    return text.empty() ? " " : text;
}

} // namespace

// Seconds from std::time, narrowed to 32 bits.
std::int32_t CurrentTime() {
    return static_cast<std::int32_t>(std::time(nullptr));
}

// Built once on first use and shared by every caller, so the returned reference stays valid for
// the program's whole run.
const std::string& CDb::DefaultPassword() {
    static const std::string password = "tavrik";
    return password;
}

CDb::CDb(IPrompt& prompt)
    : m_prompt(prompt), m_password(DefaultPassword()), m_versionCheck(CheckSchemaVersion) {
    // The change notifier and the undo log follow every batch of the connection from construction
    // on.
    m_db.AddBatchObserver(&m_changes);
    m_db.AddBatchObserver(&m_undo);
}

CDb::~CDb() {
    Close();
}

// Without a capture, each error is shown at once. With a capture, only the first message is kept,
// so a chain of failures reports its first error.
void CDb::ReportEngineError(const CEngineError& error) {
    if (!m_capture) {
        m_prompt.ShowMessage(RecordErrorText(error), MsgIcon::Error);
        return;
    }
    if (m_capture->m_message.empty())
        m_capture->m_message = RecordErrorText(error);
}

// Row sets of tables outside kRowSetOrder are made on first use and kept until Close. Asking for
// one while no file is open throws error 3420.
CRowSet& CDb::RowSet(const std::string& table) {
    auto it = m_rowSets.find(table);
    if (it == m_rowSets.end()) {
        if (!m_db.IsOpen())
            throw CEngineError(3420, "Veltrona.CDb", "Die Datenbank ist nicht geöffnet.");
        it = m_rowSets.emplace(table, std::make_unique<CRowSet>(m_db, SchemaTable(table))).first;
    }
    return *it->second;
}

std::string CDb::ReadSql(const std::string& table, const std::string& filterColumn,
                         const std::vector<std::string>& order, bool descending,
                         const std::string& rangeColumn) const {
    // Builds a read of all columns in schema order. For Messung filtered on Aufmassblatt_ID and
    // ordered by LfdNr ascending, it gives SELECT ... FROM Messung WHERE Aufmassblatt_ID = ?1
    // ORDER BY LfdNr ASC, rowid ASC, with quoted names. A range column adds BETWEEN ?2 AND ?3,
    // joined with AND when a filter is present. The rowid always ends the order, so rows with
    // equal keys come back in a fixed order in both directions.
    const char* direction = descending ? " DESC" : " ASC";
    const TableDef& definition = SchemaTable(table);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < definition.columns.size(); ++i)
        sql += (i ? ", " : "") + QuoteName(definition.columns[i].name);
    sql += " FROM " + QuoteName(definition.name);
    if (!filterColumn.empty())
        sql += " WHERE " + QuoteName(filterColumn) + " = ?1";
    if (!rangeColumn.empty())
        sql += (filterColumn.empty() ? " WHERE " : " AND ") + QuoteName(rangeColumn) + " BETWEEN ?2 AND ?3";
    sql += " ORDER BY ";
    for (const std::string& column : order)
        sql += QuoteName(column) + direction + ", ";
    return sql + "rowid" + direction;
}

CStatement& CDb::ReadStatement(const std::string& table, const std::string& filterColumn,
                               const std::vector<std::string>& order, bool descending,
                               const std::string& rangeColumn) {
    if (!m_db.IsOpen())
        throw CEngineError(3420, "Veltrona.CDb", "Die Datenbank ist nicht geöffnet.");
    // The cache key holds every argument that changes the SQL, so each distinct read is prepared
    // once per open file. Close clears the cache together with the connection.
    std::string key = table + "|" + filterColumn + "|" + rangeColumn + "|";
    for (const std::string& column : order)
        key += column + ",";
    key += descending ? " DESC" : " ASC";
    auto it = m_readStatements.find(key);
    if (it == m_readStatements.end())
        it = m_readStatements
                 .emplace(key, m_db.Prepare(ReadSql(table, filterColumn, order, descending, rangeColumn)))
                 .first;
    // The cached statement is shared between callers. Reset rewinds it for this caller, so a
    // caller must finish stepping before it asks for the same read again.
    it->second.Reset();
    return it->second;
}

bool CDb::Open(const std::string& path, bool firstOpen) {
    // Closing first means a failed open leaves no connection or row sets behind.
    Close();
    try {
        m_db.Open(path, m_password);
        bool checkFailed = false;
        bool upgraded = false;
        // When the version check refuses the file, the update error is shown only if checkFailed
        // is also set. The connection is closed either way.
        if (!m_versionCheck(m_db, m_prompt, checkFailed, upgraded)) {
            if (checkFailed)
                m_prompt.ShowMessage("Fehler bei Update!", MsgIcon::Error);
            m_db.Close();
            return false;
        }
        if (upgraded) {
            // An upgraded file starts on a fresh connection; an unchanged one keeps its own (each
            // open derives the key anew, which costs as much as reading thousands of rows).
            m_modified = true;
            m_db.Close();
            m_db.Open(path, m_password);
        }
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText(kStartupPrefix, error) + kStartupSuffix, MsgIcon::None);
        m_db.Close();
        return false;
    }
    // OpenRowSets reports its own errors, so it runs outside the try.
    return OpenRowSets(firstOpen);
}

// Unlike Open, no version check runs. The first Version row is read directly, an empty table reads
// as empty text, and the file is refused unless its number equals kCurrentSchemaVersion.
bool CDb::OpenReadOnly(const std::string& path) {
    Close();
    try {
        m_db.OpenReadOnly(path, m_password);
        // Read only, the file can be neither upgraded nor completed: only the current version will do.
        CStatement statement = m_db.Prepare("SELECT VersNr FROM Version ORDER BY rowid LIMIT 1");
        const std::string versNr = statement.Step() ? AsText(statement.Column(0)) : std::string();
        if (SchemaVersionNumber(versNr) != kCurrentSchemaVersion) {
            m_prompt.ShowMessage("Die Datenbank " + path + " hat die Version " + versNr +
                                     " und kann nur zum Lesen geöffnet nicht auf die aktuelle Version "
                                     "gebracht werden.",
                                 MsgIcon::Error);
            m_db.Close();
            return false;
        }
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText(kStartupPrefix, error) + kStartupSuffix, MsgIcon::None);
        m_db.Close();
        return false;
    }
    // A read-only open always counts as a first open, so the undo history is voided.
    return OpenRowSets(true);
}

bool CDb::OpenRowSets(bool firstOpen) {
    // The history of a session is kept across the reopening of a save, not into another file.
    if (firstOpen)
        m_undo.Voided();
    try {
        // Creates each standing row set in kRowSetOrder, then attaches the undo log. A failure
        // here closes the connection directly. A failure of LoadDefaults goes through Close, which
        // also drops the row sets already made. Only full success sets m_opened.
        for (const char* table : kRowSetOrder)
            m_rowSets.emplace(table, std::make_unique<CRowSet>(m_db, SchemaTable(table)));
        m_undo.Attach(m_db);
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText(kStartupPrefix, error) + kStartupSuffix, MsgIcon::None);
        m_rowSets.clear();
        m_db.Close();
        return false;
    }
    if (!LoadDefaults(firstOpen)) {
        Close();
        return false;
    }
    m_opened = true;
    return true;
}

void CDb::Close() {
    // Does nothing when no file is open. Row sets and cached statements go before the connection
    // they were prepared on.
    if (!m_db.IsOpen())
        return;
    m_rowSets.clear();
    m_readStatements.clear();
    m_db.Close();
    m_opened = false;
}

// --- defaults ------------------------------------------------------------------------------

bool CDb::LoadDefaults(bool firstOpen) {
    // The first Standard row fills m_defaults. An empty table leaves the values from before
    // untouched.
    try {
        CRowSet standard(m_db, SchemaTable("Standard"));
        if (!standard.IsEOF())
            FromRow(standard.Fields(), m_defaults);
    } catch (const CEngineError& error) {
        m_prompt.ShowMessage(StartupErrorText(kStartupPrefix, error) + kStartupSuffix, MsgIcon::None);
        return false;
    }
    if (m_db.IsReadOnly()) {
        // Nothing can be added: the blank row is used where the file has one.
        m_blankQSNrId = -1;
        // The last matching row wins, and -1 stays when the file has no blank QSNr row.
        for (const CQSNr& row : All<CQSNr>())
            if (row.QSNr == " ")
                m_blankQSNrId = row.QSNr_ID;
    } else if (firstOpen || m_blankQSNrId < 0) {
        // A writable file settles the blank row on every first open and whenever no blank ID is
        // known. Any other reopen keeps the ID it had.
        CQSNr blank;
        blank.QSNr = " ";
        const bool wasModified = m_modified;
        m_blankQSNrId = FindOrAddListRow(blank);
        m_modified = wasModified || m_modified;
    }
    return true;
}

// Writes m_defaults over the first Standard row only when some column differs. An unchanged save
// therefore neither marks the file modified nor sends a change note. The result is false when
// Standard has no row or the engine fails.
bool CDb::SaveDefaults() {
    try {
        CRowSet standard(m_db, SchemaTable("Standard"));
        if (standard.IsEOF())
            return false;
        Row row = ToRow(m_defaults);
        const Row& stored = standard.Fields();
        bool differs = false;
        for (size_t i = 0; i < row.size() && !differs; ++i)
            differs = !SameValue(row[i], stored[i]);
        if (differs) {
            standard.Edit();
            standard.Buffer() = std::move(row);
            standard.Update();
            m_changes.Record(CStandard::kTable, {}, ChangeKind::Changed);
            m_modified = true;
        }
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

bool CDb::EinzelDefault(int deductionLayer) const {
    // Layers 0 to 5 map to the Standard columns TS, BS, DS, Decke, Gesamt and TS again. Any other
    // number gives false.
    switch (deductionLayer) {
    case 0:
        return m_defaults.Einzel_TS;
    case 1:
        return m_defaults.Einzel_BS;
    case 2:
        return m_defaults.Einzel_DS;
    case 3:
        return m_defaults.Einzel_Decke;
    case 4:
        return m_defaults.Einzel_Gesamt;
    case 5:
        return m_defaults.Einzel_TS; // Standard has no TS2 column
    default:
        return false;
    }
}

bool CDb::MittelDefault(int deductionLayer) const {
    // Uses the same layer numbers as EinzelDefault, but layer 4 has no Mittel column and gives
    // false, like unknown layers.
    switch (deductionLayer) {
    case 0:
        return m_defaults.Mittel_TS;
    case 1:
        return m_defaults.Mittel_BS;
    case 2:
        return m_defaults.Mittel_DS;
    case 3:
        return m_defaults.Mittel_Decke;
    case 5:
        return m_defaults.Mittel_TS;
    default:
        return false;
    }
}

// --- list-row content ------------------------------------------------------------------------

template <> bool CDb::SameListContent(const CAG& a, const CAG& b) {
    // Content comparisons leave out the key, so two list rows with different IDs but the same
    // texts count as equal.
    return a.AG1 == b.AG1 && a.AG2 == b.AG2 && a.AG3 == b.AG3;
}
template <> bool CDb::SameListContent(const CAN& a, const CAN& b) {
    return a.AN1 == b.AN1 && a.AN2 == b.AN2 && a.AN3 == b.AN3;
}
template <> bool CDb::SameListContent(const CLZA& a, const CLZA& b) {
    return a.LZA == b.LZA;
}
template <> bool CDb::SameListContent(const CQSNr& a, const CQSNr& b) {
    return a.QSNr == b.QSNr;
}
template <> bool CDb::SameListContent(const CGeraetetyp& a, const CGeraetetyp& b) {
    // An empty type is stored as one blank, so it must compare as one.
    return BlankIfEmpty(a.Geraetetyp) == BlankIfEmpty(b.Geraetetyp) && a.Geraetename == b.Geraetename &&
           a.Lastcalib == b.Lastcalib;
}
template <> bool CDb::SameListContent(const CGegenpol& a, const CGegenpol& b) {
    return a.Gegenpol == b.Gegenpol;
}
template <> bool CDb::SameListContent(const CMessmethode& a, const CMessmethode& b) {
    return a.Messmethode == b.Messmethode;
}
template <> bool CDb::SameListContent(const CTPD& a, const CTPD& b) {
    return a.Vorschrift == b.Vorschrift && a.Fassung == b.Fassung;
}
template <> bool CDb::SameListContent(const CZTVT& a, const CZTVT& b) {
    return a.Vorschrift == b.Vorschrift && a.Fassung == b.Fassung && a.eigene_Def == b.eigene_Def &&
           a.ED_ATS == b.ED_ATS && a.AD_ATS == b.AD_ATS;
}
template <> bool CDb::SameListContent(const CZTVA& a, const CZTVA& b) {
    // Every column but the key and def_ZTVT_ID: the ED_, AD_GR_ and AD_KL_ limits included.
    CZTVA left = a;
    CZTVA right = b;
    // Zeroing both excluded columns on the copies lets the type's own == compare everything else.
    left.ZTV_Asphalt_ID = right.ZTV_Asphalt_ID = 0;
    left.def_ZTVT_ID = right.def_ZTVT_ID = 0;
    return left == right;
}

// --- named operations --------------------------------------------------------------------------

bool CDb::GetAufmassblatt(int workId, int number, CAufmassblatt& sheet) {
    // The secondary key is the work ID together with the sheet's running number.
    return Get(std::vector<Value>{Int(workId), Int(number)}, sheet, "SecondaryKey");
}

bool CDb::GetMessung(int sheetId, float lfdNr, CMessung& row) {
    // The row alone decides the result. Station and LZA come from the work's point with the same
    // running number when both the sheet and that point exist; otherwise they stay as stored in
    // the row.
    if (!Get(std::vector<Value>{Int(sheetId), Real(lfdNr)}, row))
        return false;
    CAufmassblatt sheet;
    CMesspunktSatz point;
    if (Get(sheetId, sheet) && Get(std::vector<Value>{Int(sheet.Bauleistung_ID), Real(lfdNr)}, point)) {
        row.Station = point.Station;
        row.LZA = point.LZA;
    }
    return true;
}

bool CDb::RevertRows(const CRowLog& rows) {
    try {
        m_undo.Revert(m_db, rows, m_changes);
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
    // A successful revert always marks the file modified.
    m_modified = true;
    // The defaults are held in memory; an undone change of them must reach that copy too.
    return LoadDefaults(false);
}

bool CDb::StoreMessung(const CMessung& row, int workId, const CMesspunktSatz& point, bool& written) {
    // The row, keyed by sheet and running number, and its point, keyed by work and running number,
    // are each updated where the key exists and inserted otherwise. The point takes its Station
    // and LZA from the row. written reports whether either of them was added or changed.
    written = false;
    bool rowWritten = false;
    CMessung existing;
    try {
        if (RowSet("Messung").Seek({Int(row.Aufmassblatt_ID), Real(row.LfdNr)})) {
            if (!Change(row, &rowWritten))
                return false;
        } else {
            CMessung added = row;
            if (!Add(added))
                return false;
            rowWritten = true;
        }
        CMesspunktSatz stored = point;
        stored.Bauleistung_ID = workId;
        stored.LfdNr = row.LfdNr;
        stored.Station = row.Station;
        stored.LZA = row.LZA;
        bool pointWritten = false;
        if (RowSet("Messpunkt").Seek({Int(workId), Real(row.LfdNr)})) {
            if (!Change(stored, &pointWritten))
                return false;
        } else {
            if (!Add(stored))
                return false;
            pointWritten = true;
        }
        written = rowWritten || pointWritten;
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

bool CDb::DeleteAufmassblatt(int id) {
    return Delete<CAufmassblatt>({Int(id)});
}

bool CDb::DeleteSheetWithRows(int id) {
    // Deletes each row's point before the row, and the sheet last, all in one batch. A failed
    // delete returns before Commit.
    CAufmassblatt sheet;
    if (!Get(id, sheet))
        return false;
    try {
        CBatch batch(m_db);
        for (const CMessung& row : Select<CMessung>("Aufmassblatt_ID", Int(id), "LfdNr")) {
            Delete<CMesspunktSatz>({Int(sheet.Bauleistung_ID), Real(row.LfdNr)});
            if (!Delete<CMessung>({Int(id), Real(row.LfdNr)}))
                return false;
        }
        if (!DeleteAufmassblatt(id))
            return false;
        batch.Commit();
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
    return true;
}

bool CDb::DeleteBauleistung(int id) {
    try {
        CBatch batch(m_db);
        // The rows must go first, because their statement finds them through the work's sheets,
        // which the loop below deletes.
        const Value work = Int(id);
        // Everything below the work goes with it: rule A hands its ID to the next new work.
        m_db.Prepare("DELETE FROM Messung WHERE Aufmassblatt_ID IN "
                     "(SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE Bauleistung_ID = ?1)")
            .Bind(1, work)
            .Run();
        // Set-wide deletes carry no key: one keyless Removed note per table tells listeners to
        // read that table anew.
        m_changes.Record(CMessung::kTable, {}, ChangeKind::Removed);
        for (const char* table : {CAufmassblatt::kTable, CMesspunktSatz::kTable, CBLObjekt::kTable,
                                  CAbrBereich::kTable, CAbzugsberechnung::kTable}) {
            m_db.Prepare(std::string("DELETE FROM ") + QuoteName(table) + " WHERE Bauleistung_ID = ?1")
                .Bind(1, work)
                .Run();
            m_changes.Record(table, {}, ChangeKind::Removed);
        }
        if (!Delete<CBauleistung>({work}))
            return false;
        // m_modified is set only after the whole batch has committed.
        batch.Commit();
        m_modified = true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
    return true;
}

bool CDb::DeleteBaumassnahme(int id) {
    try {
        CBatch batch(m_db);
        // Each work goes through DeleteBauleistung, whose batch nests in this one, so its change
        // notes are announced only when this outer batch commits.
        for (const CBauleistung& work : Select<CBauleistung>("Baumassnahme_ID", Int(id)))
            if (!DeleteBauleistung(work.Bauleistung_ID))
                return false;
        if (!Delete<CBaumassnahme>({Int(id)}))
            return false;
        batch.Commit();
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

LZAList CDb::GetLZAList(int lzaId) {
    // Splits the LZA text at each semicolon and trims blanks from each piece, keeping empty
    // pieces. For example, "A; B ;" gives A, B and an empty name. An ID without text gives an
    // empty list.
    LZAList names;
    const std::string text = GetLZAText(lzaId);
    if (text.empty())
        return names;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t first = piece.find_first_not_of(' ');
        const size_t last = piece.find_last_not_of(' ');
        names.push_back(first == std::string::npos ? std::string() : piece.substr(first, last - first + 1));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

int CDb::CountSheets(int workId) {
    // Counts through a row set filtered on the work. An engine error is reported and counts as 0.
    try {
        CRowSet sheets(m_db, SchemaTable("Aufmassblatt"), CRowSet::Filter{"Bauleistung_ID", Int(workId)}, {});
        return static_cast<int>(sheets.GetRecordCount());
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return 0;
    }
}

int CDb::FindZTVTByVorschrift(const std::string& vorschrift) {
    // Returns the first row with exactly this Vorschrift, or -1 when none matches.
    for (const CZTVT& row : All<CZTVT>())
        if (row.Vorschrift == vorschrift)
            return row.ZTVT_ID;
    return -1;
}

int CDb::FindLayerMaterialCode(LayerMaterial table, const std::string& text) {
    switch (table) {
    case LayerMaterial::Deckschicht:
        return DeckschichtIdByName(text);
    case LayerMaterial::Binderschicht:
        return BinderschichtIdByName(text);
    case LayerMaterial::Tragschicht:
        return TragschichtIdByName(text);
    }
    // A value outside the three layer materials falls through to 0.
    return 0;
}

std::string CDb::GetOrtText(int id) {
    COrt place;
    // A negative ID is read as 0.
    if (!Get(std::max(id, 0), place))
        return {};
    // The blank entry of the list (the only one of a new database) is no place.
    return place.Ort.find_first_not_of(' ') == std::string::npos ? std::string() : place.Ort;
}

// Each text getter gives empty text for an ID it cannot read.
std::string CDb::GetMessmethodeText(int id) {
    CMessmethode method;
    return Get(id, method) ? method.Messmethode : std::string();
}

std::string CDb::GetQSNrText(int id) {
    CQSNr number;
    return Get(id, number) ? number.QSNr : std::string();
}

std::string CDb::GetLZAText(int id) {
    CLZA scheme;
    return Get(id, scheme) ? scheme.LZA : std::string();
}

std::string CDb::GetWaehrungText(int id) {
    CWaehrung currency;
    return Get(id, currency) ? currency.Waehrung : std::string();
}

int CDb::FindWaehrung(const std::string& text) {
    // Returns the first exact match, or 0 when no currency has this text.
    for (const CWaehrung& row : All<CWaehrung>())
        if (row.Waehrung == text)
            return row.Waehrungs_ID;
    return 0;
}

// --- objects and points ------------------------------------------------------------------------

CArrayObj CDb::LoadObjects(int workId) {
    // A negative work ID yields no objects.
    if (workId < 0)
        return {};
    // Key order first, so objects with equal starts keep their running-number order.
    CArrayObj objects = Select<CBLObjekt>("Bauleistung_ID", Int(workId), "LfdNr");
    std::stable_sort(objects.begin(), objects.end(), [](const CBLObjekt& a, const CBLObjekt& b) {
        return a.Station_Anfang < b.Station_Anfang;
    });
    // Numbers are rewritten 1, 2, ... in station order. Objects numbered 1, 2, 3 with starts 100,
    // 50, 100 come back in the order 2, 1, 3, now numbered 1, 2, 3.
    std::int16_t number = 1;
    for (auto& object : objects)
        object.LfdNr = number++;
    return objects;
}

bool CDb::StoreObjects(int workId, const CArrayObj& objects) {
    // Replaces every object of the work in one batch. All are deleted, then the given ones are
    // added in list order with the work ID and fresh numbers from 1.
    const bool wasModified = m_modified;
    try {
        CBatch batch(m_db);
        m_db.Prepare("DELETE FROM Objekt WHERE Bauleistung_ID = ?1").Bind(1, Int(workId)).Run();
        m_changes.Record(CBLObjekt::kTable, {}, ChangeKind::Removed);
        std::int16_t number = 1;
        for (CBLObjekt object : objects) {
            object.Bauleistung_ID = workId;
            object.LfdNr = number++;
            if (!Add(object))
                return false;
        }
        batch.Commit();
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
    m_modified = wasModified; // the callers store further rows that set the flag
    return true;
}

MesspunktList CDb::LoadMesspunkte(int workId) {
    MesspunktList list;
    // Points come in running-number order. byNumber keeps the first point of a number that occurs
    // twice, and maxStation grows to the largest stored Station.
    if (workId < 0)
        return list;
    auto& points = list.points;
    std::unordered_map<float, size_t> byNumber;
    for (const CMesspunktSatz& stored : Select<CMesspunktSatz>("Bauleistung_ID", Int(workId), "LfdNr")) {
        CMesspunkt point = MesspunktOf(stored);
        point.Bauleistung_ID = workId;
        byNumber.emplace(point.LfdNr, points.size());
        points.push_back(std::move(point));
        list.maxStation = std::max(list.maxStation, stored.Station);
    }
    // Sheets are walked in ID order. Each row whose float running number equals a point's exactly
    // is passed with its sheet ID to TakeRowPlace for that point; rows without a point are
    // skipped.
    for (const CAufmassblatt& sheet :
         Select<CAufmassblatt>("Bauleistung_ID", Int(workId), "Aufmassblatt_ID")) {
        for (const CMessung& row : Select<CMessung>("Aufmassblatt_ID", Int(sheet.Aufmassblatt_ID), "LfdNr")) {
            auto it = byNumber.find(row.LfdNr);
            if (it == byNumber.end())
                continue;
            TakeRowPlace(points[it->second], sheet.Aufmassblatt_ID, row);
        }
    }
    return list;
}

bool CDb::ForEachMessungWithPoint(int workId, int sheetId,
                                  const std::function<void(const CMessung&, const CMesspunktSatz*)>& onRow) {
    try {
        if (!m_db.IsOpen())
            throw CEngineError(3420, "Veltrona.CDb", "Die Datenbank ist nicht geöffnet.");
        const TableDef& rows = SchemaTable("Messung");
        const TableDef& points = SchemaTable("Messpunkt");
        std::string sql = "SELECT ";
        for (const ColumnDef& column : rows.columns)
            sql += "m." + QuoteName(column.name) + ", ";
        for (const ColumnDef& column : points.columns)
            sql += "p." + QuoteName(column.name) + ", ";
        // The running number is unique within a work; should a damaged file hold it twice,
        // the row takes the first point, as a search in the points sorted by number would.
        sql += "p.rowid, m.rowid FROM \"Messung\" m LEFT JOIN \"Messpunkt\" p ON p.\"Bauleistung_ID\" = ?2 "
               "AND p.\"LfdNr\" = m.\"LfdNr\" WHERE m.\"Aufmassblatt_ID\" = ?1 "
               "ORDER BY m.\"LfdNr\", m.rowid, p.rowid";
        CStatement statement = m_db.Prepare(sql);
        statement.Bind(1, Int(sheetId)).Bind(2, Int(workId));
        // The columns are all Messung columns, then all Messpunkt columns, then p.rowid and
        // m.rowid. With 10 and 8 columns, for example, p.rowid is column 18 and m.rowid column 19.
        const int firstPointColumn = static_cast<int>(rows.columns.size());
        const int pointRowidColumn = firstPointColumn + static_cast<int>(points.columns.size());
        CMessung row;
        CMesspunktSatz point;
        bool any = false;
        std::int64_t previousRow = 0;
        while (statement.Step()) {
            const std::int64_t rowId = statement.ColumnInteger(pointRowidColumn + 1);
            // A row joined to several points appears in consecutive results sorted by p.rowid.
            // Only the first is passed on, recognised by its m.rowid.
            if (any && rowId == previousRow)
                continue;
            any = true;
            previousRow = rowId;
            ReadRecord(statement, row);
            // p.rowid is NULL when the LEFT JOIN found no point, and the callback then gets a null
            // pointer.
            const bool hasPoint = statement.ColumnKind(pointRowidColumn) != CStatement::Stored::Null;
            if (hasPoint)
                ReadRecord(statement, point, firstPointColumn);
            // row and point are reused from one call to the next, so the callback must copy
            // whatever it keeps.
            onRow(row, hasPoint ? &point : nullptr);
        }
        return true;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
}

int CDb::CountMesspunkte(int workId) {
    try {
        CStatement statement =
            m_db.Prepare("SELECT count(*) FROM \"Messpunkt\" WHERE \"Bauleistung_ID\" = ?1");
        statement.Bind(1, Int(workId));
        // Gives 0 when no count row comes back or the engine fails.
        return statement.Step() ? static_cast<int>(statement.ColumnInteger(0)) : 0;
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return 0;
    }
}

// --- running numbers ------------------------------------------------------------------------

bool CDb::MakeRoomForRows(int workId, int sheetId, float x, int count) {
    if (count < 0)
        return true;
    return MakeRoomForRows(LoadMesspunkte(workId), workId, sheetId, x, count);
}

bool CDb::MakeRoomForRows(const MesspunktList& list, int workId, int sheetId, float x, int count) {
    if (count < 0)
        return true;
    // Finds how far the numbers at or after x on other sheets must move so that count numbers fit
    // from x on. smallest is the most negative LfdNr - (x + count), starting from 0. With other
    // sheets holding 5 and 6, x = 5 and count = 3, smallest is -3, so rows and points from 5 up
    // move by 3 to 8 and 9.
    double smallest = 0;
    for (const CMesspunkt& point : list.points)
        if (point.Aufmassblatt_ID != sheetId && point.LfdNr >= x)
            smallest =
                std::min(smallest, static_cast<double>(point.LfdNr) - (static_cast<double>(x) + count));
    // Adding 0.4 away from zero before the cast cuts the fraction makes -2.7 a shift of 3 and -2.5
    // a shift of 2.
    const double rounded = smallest >= 0 ? smallest + 0.4 : smallest - 0.4;
    const long difference = static_cast<long>(rounded); // cuts the fraction
    if (difference >= 0)
        return true;
    const float shift = static_cast<float>(-difference);
    try {
        CBatch batch(m_db);
        // Descending order, so that no number clashes with one not yet moved.
        auto shiftRows = [&](const TableDef& table, const char* filterColumn, std::int64_t owner) {
            CRowSet rows(m_db, table, CRowSet::Filter{filterColumn, Int(owner)},
                         CRowSet::Sort{"LfdNr", true});
            const int numberColumn = table.ColumnIndex("LfdNr");
            for (; !rows.IsEOF(); rows.MoveNext()) {
                const float number =
                    static_cast<float>(AsReal(rows.Fields()[static_cast<size_t>(numberColumn)]));
                // Rows come in descending number, so the first number below x ends the walk for
                // this owner.
                if (number < x)
                    break;
                rows.Edit();
                rows.Buffer()[static_cast<size_t>(numberColumn)] = Real(number + shift);
                rows.Update();
            }
        };
        // Rows of sheetId itself are not moved, just as they were left out of the search. All
        // points of the work from x on move.
        for (const CAufmassblatt& sheet : Select<CAufmassblatt>("Bauleistung_ID", Int(workId)))
            if (sheet.Aufmassblatt_ID != sheetId)
                shiftRows(SchemaTable("Messung"), "Aufmassblatt_ID", sheet.Aufmassblatt_ID);
        shiftRows(SchemaTable("Messpunkt"), "Bauleistung_ID", workId);
        // The moved rows are many, so they are announced by keyless notes.
        m_changes.Record(CMessung::kTable, {}, ChangeKind::Changed);
        m_changes.Record(CMesspunktSatz::kTable, {}, ChangeKind::Changed);
        batch.Commit();
    } catch (const CEngineError& error) {
        ReportEngineError(error);
        return false;
    }
    return true;
}

float CDb::AppendNumber(int workId, int sheetId, int count) {
    const MesspunktList list = LoadMesspunkte(workId);
    const auto& points = list.points;
    // Points come sorted by running number. The new number follows the point just before the first
    // one placed on this sheet or on no sheet (ID -1), cut to a whole number: 1, 2 and 3.5 before
    // it give 4. If no point matches, the last point counts. If the match is the very first point,
    // the number is 1.
    auto first = std::find_if(points.begin(), points.end(), [&](const CMesspunkt& p) {
        return p.Aufmassblatt_ID == sheetId || p.Aufmassblatt_ID == -1;
    });
    float number = 1;
    if (first != points.begin())
        number = std::floor(std::prev(first)->LfdNr) + 1;
    // Room for count rows is then made from that number on.
    MakeRoomForRows(list, workId, sheetId, number, count);
    return number;
}

} // namespace veltrona
