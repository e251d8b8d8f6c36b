/*
 * Turns stored tables into text for byte-for-byte comparisons. Each row comes in rowid order with
 * every column tagged by its value's kind index. The whole file is the tables sorted by name, each
 * under a bracketed header.
 */
#include "tests/support/db_dump.h"

#include <vector>

namespace veltrona::test {

std::string DumpTable(CDb& db, const std::string& table) {
    CStatement select = db.Database().Prepare("SELECT rowid, * FROM " + QuoteName(table) + " ORDER BY rowid");
    std::string dump;
    while (select.Step()) {
        for (int i = 0; i < select.ColumnCount(); ++i) {
            const Value value = select.Column(i);
            // The kind index before the text keeps values of different kinds that print the same
            // apart, so a changed storage kind shows up as a difference.
            dump += std::to_string(value.index()) + ":" + AsText(value) + "|";
        }
        dump += "\n";
    }
    return dump;
}

std::string DumpDatabase(CDb& db) {
    std::vector<std::string> tables;
    CStatement names = db.Database().Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (names.Step())
        tables.push_back(AsText(names.Column(0)));
    std::string dump;
    for (const std::string& table : tables)
        dump += "[" + table + "]\n" + DumpTable(db, table);
    return dump;
}

} // namespace veltrona::test
