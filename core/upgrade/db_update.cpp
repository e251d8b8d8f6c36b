/*
 * Supplies the helpers the upgrade steps share: adding columns from the current schema, creating
 * tables with their indexes, rebuilding a table to change a column type, finding free IDs and
 * showing errors. AddFields remembers in m_added which columns this run added, so WasAdded can
 * tell them apart from columns an earlier run left behind.
 */
#include "core/upgrade/db_update.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace veltrona {

namespace {

// The key stored in m_added. For table T and column C it is "T.C".
std::string AddedKey(const std::string& table, const std::string& column) {
    return table + "." + column;
}

// The step's default as an SQL number: Yes/No defaults are named, the others are decimal
// texts of our own step list.
std::string DefaultLiteral(const char* text) {
    // Examples: "FALSE" gives "0", "TRUE" gives "-1" and "12" gives "12". "1x" throws because end
    // stops at 'x'.
    const std::string value = text;
    if (value == "FALSE")
        return "0";
    if (value == "TRUE")
        return "-1";
    char* end = nullptr;
    const long long number = std::strtoll(value.c_str(), &end, 10);
    // strtoll on "" leaves end at the terminator, so an empty text has to be rejected on its own.
    if (value.empty() || *end != '\0')
        throw CEngineError(-1, "Veltrona.Update", "Ungültiger Vorgabewert " + value);
    return std::to_string(number);
}

// A declared type of the file, brought back to one of ours: the rebuilt table never takes
// text from the file into its statements.
ColumnDef NormalisedColumn(const PhysicalColumn& physical) {
    ColumnDef column{physical.name, ColumnTypeFromSql(physical.declaredType), 0};
    if (column.type == ColumnType::Text) {
        int size = 0;
        const auto open = physical.declaredType.find('(');
        // Reads the digits after '(' as the text size. Reading stops once the size passes 255, so
        // long digit runs cannot overflow. "(50)" gives 50, while "(300)" or a type with no size
        // gives 255.
        for (size_t i = open == std::string::npos ? physical.declaredType.size() : open + 1;
             i < physical.declaredType.size() && size <= 255 &&
             std::isdigit(static_cast<unsigned char>(physical.declaredType[i]));
             ++i)
            size = size * 10 + (physical.declaredType[i] - '0');
        column.size = size > 0 && size <= 255 ? size : 255;
    }
    return column;
}

} // namespace

CDbUpdate::CDbUpdate(CDatabase& db, IPrompt& prompt, IUpdateDialog& dialog)
    : m_db(db), m_prompt(prompt), m_dialog(dialog) {}

bool CDbUpdate::AddField(const CFeld& feld) {
    // The schema must define the column, since the result is dereferenced. It is looked up before
    // the existence check, so a missing schema entry fails even for a column the file already has.
    ColumnDef column = *SchemaTable(feld.table).Column(feld.column);
    if (feld.type)
        column.type = *feld.type;
    if (m_db.ColumnExists(feld.table, feld.column))
        return false;
    if (!m_db.TableExists(feld.table))
        throw CEngineError(3265, "Veltrona.Update", std::string("Tabelle ") + feld.table + " fehlt.");
    if (feld.required) {
        // The NOT NULL column is added with raw SQL so its default goes into the same statement.
        // The engine requires a default to fill the existing rows.
        m_db.Execute("ALTER TABLE " + QuoteName(feld.table) + " ADD COLUMN " + QuoteName(column.name) + " " +
                     SqlTypeOf(column) + " NOT NULL DEFAULT " + DefaultLiteral(feld.defaultValue));
    } else if (feld.defaultValue) {
        m_db.AddColumn(feld.table, column, std::string(feld.defaultValue));
    } else {
        m_db.AddColumn(feld.table, column);
    }
    return true;
}

bool CDbUpdate::AddFields(std::initializer_list<CFeld> fields, bool collectAll) {
    std::string failed;
    for (const CFeld& feld : fields) {
        try {
            // m_added records only the columns this call created. A column that already existed
            // adds nothing.
            if (AddField(feld))
                m_added.insert(AddedKey(feld.table, feld.column));
        } catch (const CEngineError&) {
            failed += std::string(feld.table) + ":" + feld.column + ";";
            if (!collectAll)
                break;
        }
    }
    if (failed.empty())
        return true;
    m_prompt.ShowMessage("Konnte folgende Felder nicht erstellen:" + failed, MsgIcon::Warning);
    return false;
}

bool CDbUpdate::WasAdded(const std::string& table, const std::string& column) const {
    return m_added.count(AddedKey(table, column)) > 0;
}

bool CDbUpdate::CreateTable(const std::string& table) {
    try {
        if (m_db.TableExists(table))
            return true;
        const TableDef& def = SchemaTable(table);
        m_db.Execute(CreateTableSql(def));
        for (const std::string& sql : CreateIndexSql(def))
            m_db.Execute(sql);
        return true;
    } catch (const CEngineError& error) {
        ReportError("Fehler: Kann Tabelle " + table + " nicht erstellen:\n", error);
        return false;
    }
}

void CDbUpdate::ChangeColumnType(const std::string& table, const std::string& column) {
    const TableDef& def = SchemaTable(table);
    const ColumnDef& target = *def.Column(column);
    std::vector<PhysicalColumn> physical = m_db.Columns(table);
    bool found = false;
    std::string columns;
    std::string create = "CREATE TABLE " + QuoteName(table + "_neu") + " (";
    for (size_t i = 0; i < physical.size(); ++i) {
        ColumnDef kept = NormalisedColumn(physical[i]);
        // If the column already has its target type, the method returns before any change, so a
        // repeated run leaves the table untouched.
        if (kept.name == column) {
            if (kept.type == target.type)
                return; // changed by an earlier run
            kept = target;
            found = true;
        }
        const std::string separator = i > 0 ? ", " : "";
        create += separator + QuoteName(kept.name) + " " + SqlTypeOf(kept);
        columns += separator + QuoteName(kept.name);
    }
    if (!found)
        throw CEngineError(3265, "Veltrona.Update", "Feld " + column + " fehlt in Tabelle " + table + ".");
    // Copying the rowid keeps the row order that table-mode row sets fall back on.
    m_db.Execute(create + ")");
    // Rows are copied before the old table is dropped and the new one renamed. The indexes are
    // created last because DROP TABLE removed them with the old table.
    m_db.Execute("INSERT INTO " + QuoteName(table + "_neu") + " (rowid, " + columns + ") SELECT rowid, " +
                 columns + " FROM " + QuoteName(table));
    m_db.Execute("DROP TABLE " + QuoteName(table));
    m_db.Execute("ALTER TABLE " + QuoteName(table + "_neu") + " RENAME TO " + QuoteName(table));
    for (const std::string& sql : CreateIndexSql(def))
        m_db.Execute(sql);
}

std::int64_t CDbUpdate::NewId(const std::string& table, const std::string& idColumn, std::int64_t minimum) {
    CStatement statement = m_db.Prepare("SELECT MAX(" + QuoteName(idColumn) + ") FROM " + QuoteName(table));
    statement.Step();
    const Value largest = statement.Column(0);
    // IDs of value lists and regulations are 16-bit: a full table is an error, not a wrap.
    const ColumnType type = SchemaTable(table).Column(idColumn)->type;
    // Examples: for a Byte ID, a MAX of 254 gives 255 and a MAX of 255 throws. An empty table has
    // a NULL MAX, which counts as -1 and gives 0, or minimum if that is larger.
    const std::int64_t limit = type == ColumnType::Byte      ? 255
                               : type == ColumnType::Integer ? 32767
                                                             : 2147483647;
    const std::int64_t largestId = IsNull(largest) ? -1 : AsInteger(largest);
    if (largestId >= limit)
        throw CEngineError(6, "Veltrona.Update", "Überlauf: keine freie ID in Tabelle " + table + ".");
    return std::max(largestId + 1, minimum);
}

bool CDbUpdate::RowExists(const std::string& sql, const std::string& text) {
    CStatement statement = m_db.Prepare(sql);
    // The SQL must hold exactly one parameter, ?1, which receives the text. Only the first row is
    // stepped.
    statement.Bind(1, Value{text});
    return statement.Step();
}

void CDbUpdate::ReportError(const std::string& prefix, const CEngineError& error) {
    m_prompt.ShowMessage(StartupErrorText(prefix, error), MsgIcon::Error);
}

} // namespace veltrona
