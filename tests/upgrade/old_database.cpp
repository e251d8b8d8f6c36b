/*
 * Builds a database as an old program version wrote it, starting from the delivered one. For each
 * schema table that the version had, it creates the table with only that version's columns, using
 * the old integer types where they differed. It then copies those columns from the attached
 * reference file, deletes rows seeded by later versions and writes the version text, all inside
 * one batch. HasColumn, HasTable, OldColumn and RemoveLaterRows each encode one kind of version
 * difference and are consulted only while building. InsertRow and ReadValue let tests write and
 * read rows that name only chosen columns.
 */
#include "tests/upgrade/old_database.h"

#include "core/engine/engine_error.h"
#include "core/schema.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace veltrona::test {

namespace {

// Serves both as the new file's key and as the key for attaching the reference, so the reference
// file must open with it.
const std::string kPassword = "tavrik";

// The columns each version brought, by the last version that lacked them: a file of that
// version or older does not have them. Kept apart from the upgrade's own step list so that
// a column at the wrong step shows.
struct AddedColumns {
    // Version as tens, for example 14 for 1.4. Files of this version or any lower one lack the
    // listed columns.
    int lastWithout;
    const char* table;
    std::vector<const char*> columns;
};

// Built once on first use and shared by every later call.
const std::vector<AddedColumns>& Added() {
    static const std::vector<AddedColumns> added{
        {11, "Abrechnungsbereich", {"Station_Anfang", "Station_Ende"}},
        {12, "TPD", {"eigene_Def"}},
        {14, "Bauleistung", {"Messmethode_ID"}},
        {14,
         "Standard",
         {"Messmethode_ID", "OrtAuswertung_ID", "OrtAufmassblatt_ID", "Aufm_AG", "Aufm_AN", "Ausw_AG",
          "Ausw_AN"}},
        {15, "ZTV_Asphalt", {"def_ZTVT_ID"}},
        {17, "Bauleistung", {"Rautiefe"}},
        {18, "Aufmassblatt", {"PruefOK"}},
        {19, "Aufmassblatt", {"LastKalDate"}},
        {20, "Bauleistung", {"RautiefeOK", "BlOld"}},
        {20, "Aufmassblatt", {"Teilleistung1", "Teilleistung2", "Teilleistung3"}},
        {21, "Messung", {"Schicht4", "Schicht5"}},
        {21, "Aufmassblatt", {"MessType1", "MessType2", "MessType3", "MessType4", "MessType5"}},
        {22,
         "Bauleistung",
         {"Tragschicht2_ID", "Fundschicht_ID", "AD_Tragschicht2", "AD_Fundchicht", "Soll_Tragschicht2",
          "Soll_Fundschicht"}},
        {23, "Bauleistung", {"OZ4", "OZ5"}},
        {23, "Baumassnahme", {"OZ4", "OZ5"}},
        {23,
         "Abzugsberechnung",
         {"AEP_TS2", "Flaeche_TS2", "Teilflaeche_TS2", "Einzel_TS2", "Mittel_TS2", "Anz_TS2"}},
        {24, "Messpunkt", {"Flaeche_TS2"}},
        {27, "Bauleistung", {"LZA_Typ"}},
        {29, "Bauleistung", {"DeckSchicht48"}},
        {29, "Standard", {"DeckSchicht48"}},
        {33, "Bauleistung", {"SpAuswertung"}},
        {33, "Standard", {"SpAuswertung"}},
        {34, "Bauleistung", {"BaulosTyp", "BaulosM2", "Flags"}},
        {34, "Standard", {"BaulosTyp", "BaulosM2", "Flags"}},
        {34, "ZTV_Asphalt", {"AD_KL_DE3", "AD_KL_DE4"}},
        {35, "Messung", {"HoeheDecke", "HoeheDeckbuch", "LageZurAchse"}},
        {36, "Messung", {"Hoehe3", "Hoehe4", "Hoehe5"}},
        {37, "Auftraggeber", {"AG3"}},
        {37, "Auftragnehmer", {"AN3"}},
        {37, "Geraetetyp", {"Geraetename", "Lastcalib"}},
        {39, "Geraetetyp", {"Info"}},
        {39,
         "Aufmassblatt",
         {"GeraeteTyp_ID", "Gegenpol1", "Gegenpol2", "Gegenpol3", "Gegenpol4", "Gegenpol5"}},
    };
    return added;
}

// Returns false at the first step that lists this column for this table with version ≤
// lastWithout. For example, Bauleistung.Rautiefe is absent at version 17 and present at 18.
// Columns that no step lists exist in every version.
bool HasColumn(const std::string& table, const std::string& column, int version) {
    for (const AddedColumns& step : Added())
        if (version <= step.lastWithout && table == step.table)
            for (const char* name : step.columns)
                if (column == name)
                    return false;
    return true;
}

// Only Messmethode and Ort are missing, and only at version 14 or lower; every other schema table
// exists from version 10 on.
bool HasTable(const std::string& table, int version) {
    return version > 14 || (table != "Messmethode" && table != "Ort");
}

// Texture depth was whole millimetres up to 2.5, layer values 4 and 5 whole centimetres up
// to 2.6.
ColumnDef OldColumn(const std::string& table, ColumnDef column, int version) {
    // Since Rautiefe exists from version 18, and Schicht4 and Schicht5 from 22, the integer type
    // applies at versions 18–25 and 22–26 respectively.
    if ((table == "Bauleistung" && column.name == "Rautiefe" && version <= 25) ||
        (table == "Messung" && (column.name == "Schicht4" || column.name == "Schicht5") && version <= 26))
        column.type = ColumnType::Integer;
    return column;
}

void DeleteWhere(CDatabase& db, const std::string& table, const std::string& column,
                 std::initializer_list<const char*> texts) {
    // Skipping absent tables lets callers delete from Messmethode at version 20 or lower even when
    // the file is 14 or older and has no such table.
    if (!db.TableExists(table))
        return;
    // Issues one parameterised DELETE per text; every row whose column equals that text is
    // removed.
    for (const char* text : texts)
        db.Prepare("DELETE FROM " + QuoteName(table) + " WHERE " + QuoteName(column) + " = ?1")
            .Bind(1, Value{std::string(text)})
            .Run();
}

// The rows that the upgrade seeds at or after this version are not in an old file yet.
void RemoveLaterRows(CDatabase& db, int version) {
    // The thresholds add up: a version-12 file passes every test below, so it loses all these rows
    // and has its currency reset.
    if (version <= 39) {
        // Gegenpol is emptied completely rather than filtered by value.
        db.Execute("DELETE FROM Gegenpol");
        DeleteWhere(db, "Messmethode", "Messmethode", {"Nivellement"});
    }
    if (version <= 34)
        DeleteWhere(db, "ZTV_Asphalt", "Vorschrift", {"ZTV BEA"});
    if (version <= 32)
        DeleteWhere(db, "ZTV_Asphalt", "Vorschrift", {"ZTV LW 16"});
    if (version <= 25)
        DeleteWhere(db, "ZTV_Asphalt", "Vorschrift",
                    {"ZTV Asphalt - StB 07 (Vollgeb. Oberbau)", "ZTV Asphalt - StB 07 / 13",
                     "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)"});
    if (version <= 21)
        DeleteWhere(db, "TPD", "Vorschrift", {"TP D-StB 12"});
    if (version <= 20)
        DeleteWhere(db, "Messmethode", "Messmethode", {"Wirbelstromverfahren", "Puls-Induktionsverfahren"});
    if (version <= 16)
        DeleteWhere(db, "ZTV_Asphalt", "Vorschrift",
                    {"ZTV Asphalt - StB 07", "ZTV Asphalt - StB 07 (Asphaltoberbau)"});
    // Old files keep their Standard rows, so only the currency link is set back to 0.
    if (version <= 14)
        db.Execute("UPDATE Standard SET Waehrungs_ID = 0");
    if (version <= 12)
        DeleteWhere(db, "ZTVT", "Vorschrift", {"ZTVT - StB 95 (Asphaltoberbau)"});
}

} // namespace

std::string VersionText(int version) {
    // Integer division gives the major part and the remainder gives the minor part: 10 → "1.0", 37
    // → "3.7".
    return std::to_string(version / 10) + "." + std::to_string(version % 10);
}

void MakeOldDatabase(const std::string& path, const std::string& referencePath, int version) {
    CDatabase db;
    // Earlier versions wrote smaller pages; the reference is a file of this version.
    db.Open(path, kPassword, /*create=*/true, CDatabase::kEarlierPageSize);
    // This must come before the ATTACH, because it sets the page size used for databases attached
    // afterwards, and the reference uses the current size.
    db.Execute("PRAGMA cipher_default_page_size = " + std::to_string(CDatabase::kPageSize));
    // The alias lets the INSERT … SELECT below read the reference through the same connection.
    db.Prepare("ATTACH DATABASE ?1 AS reference KEY ?2")
        .Bind(1, Value{referencePath})
        .Bind(2, Value{kPassword})
        .Run();
    {
        // Tables, deletions and the version text are committed together only at the end.
        CBatch batch(db);
        for (const TableDef& table : Schema()) {
            if (!HasTable(table.name, version))
                continue;
            // Name and indexes are taken from the current schema; the columns are filled with only
            // those the version had.
            TableDef old{table.name, {}, table.indexes};
            std::string columns;
            for (const ColumnDef& column : table.columns) {
                if (!HasColumn(table.name, column.name, version))
                    continue;
                old.columns.push_back(OldColumn(table.name, column, version));
                // The one list serves both the INSERT and the SELECT, so values are matched by
                // column name. Columns the version lacks are simply not copied.
                columns += (columns.empty() ? "" : ", ") + QuoteName(column.name);
            }
            db.Execute(CreateTableSql(old));
            for (const std::string& sql : CreateIndexSql(old))
                db.Execute(sql);
            db.Execute("INSERT INTO main." + QuoteName(table.name) + " (" + columns + ") SELECT " + columns +
                       " FROM reference." + QuoteName(table.name));
        }
        // Runs after the copy, because the rows to delete come in from the reference.
        RemoveLaterRows(db, version);
        db.Prepare("UPDATE Version SET VersNr = ?1").Bind(1, Value{VersionText(version)}).Run();
        batch.Commit();
    }
    // Placed after the block so the batch has ended before the reference is detached.
    db.Execute("DETACH DATABASE reference");
    db.Close();
}

void InsertRow(CDatabase& db, const std::string& table,
               const std::vector<std::pair<std::string, Value>>& values) {
    std::string columns;
    std::string params;
    for (size_t i = 0; i < values.size(); ++i) {
        // Placeholders are numbered ?1, ?2 and so on, so binding index i + 1 matches the i-th
        // named column.
        columns += (i > 0 ? ", " : "") + QuoteName(values[i].first);
        params += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
    }
    CStatement insert =
        db.Prepare("INSERT INTO " + QuoteName(table) + " (" + columns + ") VALUES (" + params + ")");
    for (size_t i = 0; i < values.size(); ++i)
        insert.Bind(static_cast<int>(i + 1), values[i].second);
    insert.Run();
}

Value ReadValue(CDatabase& db, const std::string& table, const std::string& column,
                const std::string& keyColumn, const Value& key) {
    // ORDER BY rowid picks the earliest inserted match. When nothing matches, Step fails and a
    // default Value (NULL) is returned.
    CStatement read = db.Prepare("SELECT " + QuoteName(column) + " FROM " + QuoteName(table) + " WHERE " +
                                 QuoteName(keyColumn) + " = ?1 ORDER BY rowid LIMIT 1");
    read.Bind(1, key);
    return read.Step() ? read.Column(0) : Value{};
}

} // namespace veltrona::test
