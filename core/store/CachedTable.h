#pragma once
// The two tables that keep answer rows: tb_edit and tb_talentService, every data column TEXT,
// and the replacing of a table's rows by an answer's rows.

#include <string>
#include <vector>

#include "core/store/SQLiteManager.h"
#include "platform/foundation/Value.h"

namespace core {

struct CachedTable {
    std::string name;
    std::string createSql;             // CREATE TABLE IF NOT EXISTS ...
    std::vector<std::string> columns;  // data columns, in table order (without testId)

    static const CachedTable& tbEdit();
    static const CachedTable& tbTalentService();

    // "INSERT INTO <name>(<columns>) VALUES(?,...)" with each row's value of the key of the
    // same name bound (NULL when the key is missing).
    SqlStatement insertStatement(const platform::Value& row) const;
};

// Creates the table when missing, deletes its rows and inserts `rows` in one transaction.
// False when the table cannot be created (nothing else is tried then); failures of the delete
// and the inserts are the store's console lines.
bool cacheAnswerRows(SQLiteManager& store, const CachedTable& table, const platform::List& rows);

}  // namespace core
