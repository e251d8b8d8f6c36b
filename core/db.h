// The database connection of the document: the open working copy, one row set per table,
// the defaults, the current selection, the modified flag, and every record operation.
// Operations return success; engine errors are shown through the prompt and give failure.
#pragma once

#include "core/change_notifier.h"
#include "core/engine/database.h"
#include "core/engine/engine_error.h"
#include "core/engine/rowset.h"
#include "core/messpunkt.h"
#include "core/prompt.h"
#include "core/record_binding.h"
#include "core/records.h"
#include "core/undo_capture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrona {

using CArrayAB = std::vector<CAufmassblatt>;
using CArrayAbrBer = std::vector<CAbrBereich>;
using CArrayAbzug = std::vector<CAbzugsberechnung>;
using CArrayME = std::vector<CMessung>;
using CArrayMpkt = std::vector<CMesspunktSatz>;
using CArrayObj = std::vector<CBLObjekt>;
using LZAList = std::vector<std::string>;

// The step of the open sequence that checks (and upgrades) the schema version. Returns
// false when the open must fail; checkFailed tells a failure from the user's "Nein".
using VersionCheck = std::function<bool(CDatabase& db, IPrompt& prompt, bool& checkFailed, bool& modified)>;

class CDb {
public:
    explicit CDb(IPrompt& prompt);
    CDb(const CDb&) = delete;
    CDb& operator=(const CDb&) = delete;
    ~CDb();

    // --- connection -------------------------------------------------------------------
    static const std::string& DefaultPassword();
    void SetPassword(const std::string& password) { m_password = password; }
    void SetVersionCheck(VersionCheck check) { m_versionCheck = std::move(check); }
    // The open sequence; messages go through the prompt. firstOpen: first open of a run.
    bool Open(const std::string& path, bool firstOpen);
    // Opens a file that cannot be written (a read-only or full medium) for reading only:
    // nothing is upgraded or added, and every write fails with its message.
    bool OpenReadOnly(const std::string& path);
    void Close();
    bool IsOpen() const { return m_opened; }
    CDatabase& Database() { return m_db; }
    IPrompt& Prompt() { return m_prompt; }

    // Every row the record operations add, change or remove is announced here: at once, or
    // when the outermost batch commits.
    CChangeNotifier& Changes() { return m_changes; }
    // What each edit wrote, kept for its undo step once a sink is set (the desktop program).
    CUndoCapture& Undo() { return m_undo; }

    // --- state ------------------------------------------------------------------------
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }
    int BlankQSNrId() const { return m_blankQSNrId; }

    // Defaults from table Standard, and per deduction layer (TS1, BS, DS, Decke,
    // Decke + TS, TS2) the single-value and mean choices; TS2 follows TS.
    CStandard& Defaults() { return m_defaults; }
    bool EinzelDefault(int deductionLayer) const;
    bool MittelDefault(int deductionLayer) const;
    bool LoadDefaults(bool firstOpen);
    bool SaveDefaults();

    // --- generic record operations -------------------------------------------------------
    // Get by key through "PrimaryKey" (or "SecondaryKey").
    template <class R> bool Get(const std::vector<Value>& key, R& record, const char* index = "PrimaryKey");
    template <class R> bool Get(int id, R& record) {
        return Get(std::vector<Value>{Value{std::int64_t{id}}}, record);
    }
    // Add: tables with ID rule A allocate the largest ID plus one when the record's ID is -1;
    // the others take the key the caller gives.
    template <class R> bool Add(R& record);
    // Change: writes only when a column differs; then sets geaendert_am and the modified flag.
    template <class R> bool Change(const R& record, bool* written = nullptr);
    template <class R> bool Delete(const std::vector<Value>& key);
    // Finds the row with the same content (the compared fields of its table) or adds the
    // record with the smallest unused ID from 0; the ID is returned and written into record.
    // -1 on an engine error.
    template <class R> int FindOrAddListRow(R& record);
    // Rows whose column equals value, sorted by sortColumn (then by insertion order), read in
    // one forward pass of one statement.
    template <class R>
    std::vector<R> Select(const std::string& column, const Value& value, const std::string& sortColumn = {},
                          bool descending = false);
    template <class R> std::vector<R> All(); // in key order, one forward pass
    // Rows whose column equals value and whose rangeColumn lies between from and to (both
    // included), sorted by rangeColumn: a part of a long list, found through the index.
    template <class R>
    std::vector<R> SelectBetween(const std::string& column, const Value& value,
                                 const std::string& rangeColumn, const Value& from, const Value& to);
    // The rows Select would give, handed to onRecord one at a time instead of held in a list.
    // The read has a statement of its own, so onRecord may read the database meanwhile.
    // False after an engine error (shown, or kept by an error capture).
    template <class R>
    bool ForEach(const std::string& column, const Value& value, const std::string& sortColumn,
                 const std::function<void(const R&)>& onRecord);

    // --- named operations of the record layer ----------------------------------------------
    bool DeleteBaumassnahme(int id);  // with everything below it
    bool DeleteBauleistung(int id);   // with its sheets, rows, points, objects, areas, deduction
    bool DeleteAufmassblatt(int id);  // the sheet row only
    bool DeleteSheetWithRows(int id); // the sheet, all its measured rows and their points
    bool GetAufmassblatt(int workId, int number, CAufmassblatt& sheet); // through "SecondaryKey"
    bool GetMessung(int sheetId, float lfdNr, CMessung& row);           // fills station and position
    // Stores a measured row and its measuring point (station and position from the row, the
    // areas and remark from point); written tells whether anything was written.
    bool StoreMessung(const CMessung& row, int workId, const CMesspunktSatz& point, bool& written);
    // Puts back every row of an edit's log (an undo or a redo): announces each row, sets the
    // modified flag and reads the defaults again.
    bool RevertRows(const CRowLog& rows);
    LZAList GetLZAList(int lzaId);
    int CountSheets(int workId);
    int FindZTVTByVorschrift(const std::string& vorschrift); // -1 when absent
    // The code of a built-in layer-material entry by its text; 0 when absent.
    enum class LayerMaterial { Deckschicht, Binderschicht, Tragschicht };
    static int FindLayerMaterialCode(LayerMaterial table, const std::string& text);
    std::string GetOrtText(int id);
    std::string GetMessmethodeText(int id);
    std::string GetQSNrText(int id);
    std::string GetLZAText(int id);
    std::string GetWaehrungText(int id);
    int FindWaehrung(const std::string& text); // 0 when absent

    // --- objects and measuring points of a construction work ----------------------------------
    // The objects sorted by start station (equal starts keep their key order), numbered from 1.
    CArrayObj LoadObjects(int workId);
    // Replaces the objects of the work with these, numbered from 1 in their order.
    bool StoreObjects(int workId, const CArrayObj& objects);
    // The points of the construction work (stations, areas, heights; the thicknesses are
    // the evaluation's), by running number; each knows the sheet of its measured row
    // (-1 when no row has its number).
    MesspunktList LoadMesspunkte(int workId);
    // The measured rows of sheet sheetId of work workId by running number, each handed to
    // onRow with the measuring point of its number (nullptr when there is none), read in one
    // pass of one statement: neither the rows nor the points are held as a list. False after
    // an engine error (shown, or kept by an error capture).
    bool ForEachMessungWithPoint(int workId, int sheetId,
                                 const std::function<void(const CMessung&, const CMesspunktSatz*)>& onRow);
    int CountMesspunkte(int workId); // 0 after an engine error

    // --- running numbers ----------------------------------------------------------------
    // Makes room for count rows at number x in sheet s of work w (rows of other sheets move up).
    bool MakeRoomForRows(int workId, int sheetId, float x, int count);
    // The number at which rows are appended to sheet s (room is made for count rows).
    float AppendNumber(int workId, int sheetId, int count);

    // Shows an engine error the way record operations do (or hands it to the open capture).
    void ReportEngineError(const CEngineError& error);

    // While one lives, engine errors of the record operations are kept instead of shown:
    // operations that return their message as a value run inside one. The first error wins;
    // captures nest, the inner one taking the errors while it lives.
    class CErrorCapture {
    public:
        explicit CErrorCapture(CDb& db) : m_db(db), m_outer(db.m_capture) { db.m_capture = this; }
        CErrorCapture(const CErrorCapture&) = delete;
        CErrorCapture& operator=(const CErrorCapture&) = delete;
        ~CErrorCapture() { m_db.m_capture = m_outer; }
        bool Failed() const { return !m_message.empty(); }
        const std::string& Message() const { return m_message; }

    private:
        friend class CDb;
        CDb& m_db;
        CErrorCapture* m_outer;
        std::string m_message;
    };

private:
    // Steps 4 to 8 of the open sequence on the opened file.
    bool OpenRowSets(bool firstOpen);
    CRowSet& RowSet(const std::string& table);
    // The statement that reads every column of table (in the order of the schema definition)
    // where filterColumn = ?1 (every row when empty) and, with a rangeColumn, that column lies
    // between ?2 and ?3, ordered by order and rowid.
    std::string ReadSql(const std::string& table, const std::string& filterColumn,
                        const std::vector<std::string>& order, bool descending,
                        const std::string& rangeColumn = {}) const;
    // The same prepared once per connection, reset.
    CStatement& ReadStatement(const std::string& table, const std::string& filterColumn,
                              const std::vector<std::string>& order, bool descending,
                              const std::string& rangeColumn = {});
    // Reads the record's columns from the statement's columns first, first + 1, ...
    template <class R> static void ReadRecord(const CStatement& statement, R& record, int first = 0);
    template <class R> std::vector<R> ReadAll(CStatement& statement);
    template <class R> std::vector<Value> KeyOf(const R& record);
    template <class R> static bool SameListContent(const R& a, const R& b);
    template <class R> void NoteChange(const R& record, ChangeKind kind) {
        m_changes.Record(R::kTable, KeyOf(record), kind);
    }
    bool MakeRoomForRows(const MesspunktList& points, int workId, int sheetId, float x, int count);

    IPrompt& m_prompt;
    CChangeNotifier m_changes; // made before the connection that reports its batches to it
    CUndoCapture m_undo;       // the same
    CDatabase m_db;
    std::string m_password;
    VersionCheck m_versionCheck;
    std::map<std::string, std::unique_ptr<CRowSet>> m_rowSets;
    std::map<std::string, CStatement> m_readStatements;
    CStandard m_defaults;
    int m_blankQSNrId = -1;
    bool m_modified = false;
    bool m_opened = false;
    CErrorCapture* m_capture = nullptr;
};

// Seconds since 1970 as stored in time columns.
std::int32_t CurrentTime();

} // namespace veltrona

#include "core/db_templates.h"
