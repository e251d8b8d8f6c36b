#include "core/upgrade/updates.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace veltrona {

namespace {

// A measured row as the merge needs it; values are kept as read so that an unchanged value
// is written back bit for bit.
struct MergeRow {
    Value rowid;
    size_t sheet;
    double lfdNr;
    std::string remark;
    std::array<double, 5> values;
    bool changed = false;
};

struct MergeSheet {
    Value id;
    std::array<std::string, 3> texts;
    std::array<std::uint8_t, 3> types;
    size_t rowsLeft = 0;
    bool changed = false;
    bool deleted = false;
};

// A layer value worth taking over: measured (above 0) or marked missing (-1). Values are
// Singles held as doubles, so 0 and -1 compare exactly.
bool Present(double value) {
    return value > 0.0 || value == -1.0;
}

} // namespace

// Older versions kept one layer per sheet and repeated the running numbers on each layer's
// sheet; from 2.3 on a row holds every layer, and running numbers are unique in a work.
bool CUpdate07::Update23() {
    m_db.Execute("UPDATE Messung SET Schicht4 = 0, Schicht5 = 0");
    // The old base course becomes TS2, the layer below the binder course.
    m_db.Execute("UPDATE Bauleistung SET Tragschicht2_ID = Tragschicht_ID, AD_Tragschicht2 = AD_Tragschicht, "
                 "Soll_Tragschicht2 = Soll_Tragschicht, Tragschicht_ID = 0, Soll_Tragschicht = 0, "
                 "Fundschicht_ID = 0, AD_Fundchicht = 0, Soll_Fundschicht = 0");
    std::vector<std::int64_t> works;
    CStatement read = m_db.Prepare("SELECT Bauleistung_ID FROM Bauleistung ORDER BY Bauleistung_ID");
    while (read.Step())
        works.push_back(AsInteger(read.Column(0)));
    for (std::int64_t work : works)
        MergeWork(work);
    return true;
}

// Every row is merged into the first row of the work with the same running number (sheets
// in number order, rows in number order); the partial-work texts of a sheet whose rows were
// merged move to the sheet that received them, and a sheet left without rows is deleted.
// Grouping by running number keeps this linear in the number of rows.
void CUpdate07::MergeWork(std::int64_t workId) {
    std::vector<MergeSheet> sheets;
    CStatement readSheets =
        m_db.Prepare("SELECT Aufmassblatt_ID, Teilleistung1, Teilleistung2, Teilleistung3, "
                     "MessType1, MessType2, MessType3 FROM Aufmassblatt "
                     "WHERE Bauleistung_ID = ?1 ORDER BY LfdNr, Aufmassblatt_ID");
    readSheets.Bind(1, Value{workId});
    while (readSheets.Step()) {
        MergeSheet sheet;
        sheet.id = readSheets.Column(0);
        for (int column = 0; column < 3; ++column) {
            sheet.texts[column] = AsText(readSheets.Column(1 + column));
            sheet.types[column] = static_cast<std::uint8_t>(AsInteger(readSheets.Column(4 + column)));
        }
        sheets.push_back(std::move(sheet));
    }

    std::vector<MergeRow> rows;
    CStatement readRows =
        m_db.Prepare("SELECT rowid, LfdNr, Bemerkungen, Schicht1, Schicht2, Schicht3, Schicht4, "
                     "Schicht5 FROM Messung WHERE Aufmassblatt_ID = ?1 ORDER BY LfdNr");
    for (size_t s = 0; s < sheets.size(); ++s) {
        readRows.Reset();
        readRows.Bind(1, sheets[s].id);
        while (readRows.Step()) {
            MergeRow row{readRows.Column(0), s, AsReal(readRows.Column(1)), AsText(readRows.Column(2)), {}};
            for (int k = 0; k < 5; ++k)
                row.values[k] = AsReal(readRows.Column(3 + k));
            rows.push_back(std::move(row));
            ++sheets[s].rowsLeft;
        }
    }

    std::unordered_map<double, std::vector<size_t>> sameNumber;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!std::isnan(rows[i].lfdNr)) // NaN equals nothing, not even itself
            sameNumber[rows[i].lfdNr].push_back(i);
    }

    CStatement deleteRow = m_db.Prepare("DELETE FROM Messung WHERE rowid = ?1");
    CStatement deleteSheet = m_db.Prepare("DELETE FROM Aufmassblatt WHERE Aufmassblatt_ID = ?1");
    auto removeSheetIfEmpty = [&](std::optional<size_t> sheet) {
        if (!sheet || sheets[*sheet].rowsLeft > 0 || sheets[*sheet].deleted)
            return;
        deleteSheet.Reset();
        deleteSheet.Bind(1, sheets[*sheet].id).Run();
        sheets[*sheet].deleted = true;
    };

    std::optional<size_t> previousLaterSheet;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (std::isnan(rows[i].lfdNr))
            continue;
        const std::vector<size_t>& group = sameNumber[rows[i].lfdNr];
        if (group.front() != i)
            continue; // merged into an earlier row already
        MergeRow& earlier = rows[i];
        for (size_t g = 1; g < group.size(); ++g) {
            const MergeRow& later = rows[group[g]];
            for (int k = 0; k < 5; ++k) {
                if (earlier.values[k] == 0.0 && Present(later.values[k])) {
                    earlier.values[k] = later.values[k];
                    earlier.changed = true;
                }
            }
            if (!later.remark.empty() && later.remark != earlier.remark) {
                earlier.remark += " " + later.remark;
                earlier.changed = true;
            }
            deleteRow.Reset();
            deleteRow.Bind(1, later.rowid).Run();
            --sheets[later.sheet].rowsLeft;

            if (later.sheet == previousLaterSheet)
                continue;
            removeSheetIfEmpty(previousLaterSheet);
            previousLaterSheet = later.sheet;
            MergeSheet& from = sheets[later.sheet];
            MergeSheet& into = sheets[earlier.sheet];
            if (&from == &into)
                continue;
            const std::array<std::uint8_t, 3> fromTypes = LayerTypes(from.texts);
            for (int column = 0; column < 3; ++column) {
                if (from.texts[column].empty())
                    continue;
                into.texts[column] += from.texts[column];
                from.texts[column].clear();
                into.types[column] = fromTypes[column];
            }
            ClearUnmeasuredBits(into.types);
            from.types = {0, 0, 0};
            from.changed = into.changed = true;
        }
    }
    removeSheetIfEmpty(previousLaterSheet);

    CStatement storeRow = m_db.Prepare("UPDATE Messung SET Bemerkungen = ?1, Schicht1 = ?2, Schicht2 = ?3, "
                                       "Schicht3 = ?4, Schicht4 = ?5, Schicht5 = ?6 WHERE rowid = ?7");
    for (const MergeRow& row : rows) {
        if (!row.changed)
            continue;
        storeRow.Reset();
        storeRow.Bind(1, Value{row.remark});
        for (int k = 0; k < 5; ++k)
            storeRow.Bind(2 + k, Value{row.values[k]});
        storeRow.Bind(7, row.rowid).Run();
    }
    CStatement storeSheet = m_db.Prepare("UPDATE Aufmassblatt SET Teilleistung1 = ?1, Teilleistung2 = ?2, "
                                         "Teilleistung3 = ?3, MessType1 = ?4, MessType2 = ?5, MessType3 = ?6 "
                                         "WHERE Aufmassblatt_ID = ?7");
    for (const MergeSheet& sheet : sheets) {
        if (!sheet.changed || sheet.deleted)
            continue;
        storeSheet.Reset();
        for (int column = 0; column < 3; ++column) {
            storeSheet.Bind(1 + column, Value{sheet.texts[column]});
            storeSheet.Bind(4 + column, Value{std::int64_t{sheet.types[column]}});
        }
        storeSheet.Bind(7, sheet.id).Run();
    }
}

} // namespace veltrona
