// The table definitions of the project database, generated from table_columns.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrona {

// The engine's column types as the stored files know them.
enum class ColumnType { Long, Integer, Byte, Single, Double, YesNo, DateTime, Text };

struct ColumnDef {
    std::string name;
    ColumnType type;
    int size; // text columns only
};

struct IndexDef {
    std::string name; // "PrimaryKey" or "SecondaryKey"
    std::vector<std::string> columns;
    bool unique = true;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes; // empty for Standard and Version

    const ColumnDef* Column(const std::string& columnName) const;
    int ColumnIndex(const std::string& columnName) const; // -1 when absent
    const IndexDef* Index(const std::string& indexName) const;
};

// All 25 tables in the order of the delivered database.
const std::vector<TableDef>& Schema();
const TableDef& SchemaTable(const std::string& tableName); // throws std::out_of_range

// The declared SQL type for a column ("LONG", "SMALLINT", "VARCHAR(50)", …); the upgrade
// steps read it back to learn what a column of an old file holds.
std::string SqlTypeOf(const ColumnDef& column);
ColumnType ColumnTypeFromSql(const std::string& declaredType);

// Index names are global in one database file, so each is qualified by its table.
std::string PhysicalIndexName(const std::string& tableName, const std::string& indexName);

std::string CreateTableSql(const TableDef& table);
std::vector<std::string> CreateIndexSql(const TableDef& table);

} // namespace veltrona
