/*
 * Turns the column and table lists of table_columns.h into TableDef values and SQL text.
 * BuildSchema expands each table's list into ColumnDef entries plus a PrimaryKey index, then adds
 * one extra index; Schema builds that once, and the lookups, SqlTypeOf and the Create…Sql
 * functions read from those definitions. ColumnTypeFromSql runs the other way, from a declared
 * type back to a ColumnType.
 */
#include "core/schema.h"

#include "core/table_columns.h"

#include <algorithm>
#include <stdexcept>

namespace veltrona {

namespace {

// Keeps name, type and size of one entry and drops the fourth argument, the fresh-record value;
// the trailing comma lets the expansions sit side by side in one brace list.
#define VELTRONA_COLUMN_DEF(name, kind, size, init) ColumnDef{#name, ColumnType::kind, size},
// #table names the table, VELTRONA_COLUMNS_##table picks its column list, and whatever follows the
// record class becomes the PrimaryKey columns; Standard and Version pass none, so PrimaryIndex
// gets an empty list.
#define VELTRONA_TABLE_DEF(table, cls, ...)                                                          \
    TableDef{#table, {VELTRONA_COLUMNS_##table(VELTRONA_COLUMN_DEF)}, PrimaryIndex({__VA_ARGS__})},

// No key columns means no index at all rather than an index over nothing; the index made here
// stays unique by IndexDef's default.
std::vector<IndexDef> PrimaryIndex(std::vector<std::string> columns) {
    if (columns.empty())
        return {};
    return {IndexDef{"PrimaryKey", std::move(columns)}};
}

std::vector<TableDef> BuildSchema() {
    std::vector<TableDef> tables{VELTRONA_TABLES(VELTRONA_TABLE_DEF)};
    for (auto& table : tables) {
        // Aufmassblatt alone gets a second, non-unique index, appended after its PrimaryKey, so
        // CreateIndexSql emits it second.
        if (table.name == "Aufmassblatt")
            table.indexes.push_back(IndexDef{"SecondaryKey", {"Bauleistung_ID", "LfdNr"}, false});
    }
    return tables;
}

#undef VELTRONA_TABLE_DEF
#undef VELTRONA_COLUMN_DEF

} // namespace

const ColumnDef* TableDef::Column(const std::string& columnName) const {
    for (const auto& column : columns)
        if (column.name == columnName)
            return &column;
    return nullptr;
}

int TableDef::ColumnIndex(const std::string& columnName) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == columnName)
            return static_cast<int>(i);
    return -1;
}

const IndexDef* TableDef::Index(const std::string& indexName) const {
    for (const auto& index : indexes)
        if (index.name == indexName)
            return &index;
    return nullptr;
}

const std::vector<TableDef>& Schema() {
    // Built on the first call only; the static lives to program end, so references handed out by
    // Schema and SchemaTable stay valid.
    static const std::vector<TableDef> tables = BuildSchema();
    return tables;
}

const TableDef& SchemaTable(const std::string& tableName) {
    for (const auto& table : Schema())
        if (table.name == tableName)
            return table;
    throw std::out_of_range("unknown table " + tableName);
}

std::string SqlTypeOf(const ColumnDef& column) {
    switch (column.type) {
    case ColumnType::Long: return "LONG";
    case ColumnType::Integer: return "SMALLINT";
    case ColumnType::Byte: return "BYTE";
    case ColumnType::Single: return "REAL";
    case ColumnType::Double: return "DOUBLE";
    case ColumnType::YesNo: return "BIT";
    case ColumnType::DateTime: return "DATETIME";
    // A size of 0 or less falls back to 255; Ort's size 50 gives "VARCHAR(50)".
    case ColumnType::Text: return "VARCHAR(" + std::to_string(column.size > 0 ? column.size : 255) + ")";
    }
    return "TEXT";
}

ColumnType ColumnTypeFromSql(const std::string& declaredType) {
    std::string upper = declaredType;
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // Text is tested first and by substring, so "VARCHAR(50)" maps to Text and its size is not
    // read back.
    if (upper.rfind("VARCHAR", 0) == 0 || upper.find("TEXT") != std::string::npos ||
        upper.find("CHAR") != std::string::npos)
        return ColumnType::Text;
    if (upper == "SMALLINT" || upper == "SHORT")
        return ColumnType::Integer;
    if (upper == "BYTE" || upper == "TINYINT")
        return ColumnType::Byte;
    if (upper == "REAL" || upper == "SINGLE" || upper == "FLOAT")
        return ColumnType::Single;
    if (upper == "DOUBLE")
        return ColumnType::Double;
    if (upper == "BIT" || upper == "YESNO" || upper == "BOOLEAN")
        return ColumnType::YesNo;
    if (upper == "DATETIME" || upper == "DATE")
        return ColumnType::DateTime;
    // Anything else, "LONG" or an empty string included, counts as Long; each string SqlTypeOf
    // makes maps back to its own type.
    return ColumnType::Long;
}

std::string PhysicalIndexName(const std::string& tableName, const std::string& indexName) {
    return tableName + "_" + indexName;
}

std::string CreateTableSql(const TableDef& table) {
    std::string sql = "CREATE TABLE \"" + table.name + "\" (";
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += "\"" + table.columns[i].name + "\" " + SqlTypeOf(table.columns[i]);
    }
    return sql + ")";
}

std::vector<std::string> CreateIndexSql(const TableDef& table) {
    std::vector<std::string> statements;
    for (const auto& index : table.indexes) {
        // For Aufmassblatt the second statement is CREATE INDEX "Aufmassblatt_SecondaryKey" ON
        // "Aufmassblatt" ("Bauleistung_ID", "LfdNr"); Standard and Version yield an empty list.
        std::string sql = std::string(index.unique ? "CREATE UNIQUE INDEX \"" : "CREATE INDEX \"") +
                          PhysicalIndexName(table.name, index.name) + "\" ON \"" +
                          table.name + "\" (";
        for (size_t i = 0; i < index.columns.size(); ++i)
            sql += (i > 0 ? ", \"" : "\"") + index.columns[i] + "\"";
        statements.push_back(sql + ")");
    }
    return statements;
}

} // namespace veltrona
