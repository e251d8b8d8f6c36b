/*
 * Counts what a deletion takes with it and turns the counts into the German confirmation question.
 * ProjectScope, WorkScope and SheetScope each build one three-column SELECT, putting 0 for levels
 * that do not apply, and close the subqueries left open by kValues with their own condition.
 * Counts runs the query and reads its single row; DeletionQuestion then joins the nonzero counts,
 * formatted by GroupedCount.
 */
#include "edit/deletion_question.h"

#include "core/db.h"
#include "core/engine/database.h"
#include "core/engine/engine_error.h"

#include <vector>

namespace veltrona {

namespace {

// Filled value cells of the rows that belong to the sheets the condition selects.
constexpr const char* kValues =
    "(SELECT COALESCE(SUM((Schicht1 <> 0) + (Schicht2 <> 0) + (Schicht3 <> 0) + "
    "(Schicht4 <> 0) + (Schicht5 <> 0)), 0) FROM Messung WHERE Aufmassblatt_ID IN "
    "(SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE ";

// Runs one query of three counts with the id bound as ?1; all 0 when the file cannot answer
// (the question is then asked without them, the deletion reports its own failure).
SDeletionScope Counts(CDb& db, const std::string& sql, int id) {
    SDeletionScope scope;
    try {
        CStatement read = db.Database().Prepare(sql);
        read.Bind(1, Value{std::int64_t{id}});
        if (read.Step()) {
            // The columns are works, sheets and values in this order; a query that yields no row
            // leaves all three at 0.
            scope.works = read.ColumnInteger(0);
            scope.sheets = read.ColumnInteger(1);
            scope.values = read.ColumnInteger(2);
        }
    } catch (const CEngineError&) {
        // Resets any count already read before the error.
        scope = {};
    }
    return scope;
}

std::string Counted(std::int64_t count, const char* one, const char* many) {
    return GroupedCount(count) + " " + (count == 1 ? one : many);
}

} // namespace

SDeletionScope ProjectScope(CDb& db, int projectId) {
    const std::string works = "SELECT Bauleistung_ID FROM Bauleistung WHERE Baumassnahme_ID = ?1";
    // The subquery for the project's works appears twice, and both times its ?1 is bound to the
    // same projectId.
    return Counts(db,
                  "SELECT (SELECT COUNT(*) FROM Bauleistung WHERE Baumassnahme_ID = ?1), "
                  "(SELECT COUNT(*) FROM Aufmassblatt WHERE Bauleistung_ID IN (" +
                      works + ")), " + kValues + "Bauleistung_ID IN (" + works + ")))",
                  projectId);
}

SDeletionScope WorkScope(CDb& db, int workId) {
    return Counts(db,
                  std::string("SELECT 0, (SELECT COUNT(*) FROM Aufmassblatt WHERE Bauleistung_ID = ?1), ") +
                      kValues + "Bauleistung_ID = ?1))",
                  workId);
}

SDeletionScope SheetScope(CDb& db, int sheetId) {
    return Counts(db, std::string("SELECT 0, 0, ") + kValues + "Aufmassblatt_ID = ?1))", sheetId);
}

std::string GroupedCount(std::int64_t count) {
    // The digits are taken without sign, and a dot is inserted every three places from the right:
    // 1234567 gets one at 4 and then at 1, giving "1.234.567".
    std::string digits = std::to_string(count < 0 ? -count : count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ".");
    return count < 0 ? "-" + digits : digits;
}

std::string DeletionQuestion(const std::string& what, const SDeletionScope& scope) {
    std::vector<std::string> parts;
    // Zero counts are left out; a count of exactly 1 takes the singular word.
    if (scope.works > 0)
        parts.push_back(Counted(scope.works, "Bauleistung", "Bauleistungen"));
    if (scope.sheets > 0)
        parts.push_back(Counted(scope.sheets, "Aufmaßblatt", "Aufmaßblättern"));
    if (scope.values > 0)
        parts.push_back(Counted(scope.values, "Messwert", "Messwerten"));
    std::string text = what;
    for (size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? " mit " : k + 1 == parts.size() ? " und " : ", ") + parts[k];
    return text + " löschen?";
}

} // namespace veltrona
