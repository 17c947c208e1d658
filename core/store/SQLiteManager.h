#pragma once
// SQLiteManager: a thin store over one SQLite database file in Documents.
//
// Each operation opens the database, does its work and closes it again, except that
// updateTable leaves its connection open for the updateGreatTable batch that follows. Opening
// closes a connection still held first, and a store closes its connection when it goes.
// Statements come as fixed SQL text; every value from outside travels as a bound parameter
// (SqlStatement), never inside the text. Failures are console lines: "创建数据库失败",
// "创建数据表失败:<reason>", "更新表失败:<reason>". Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

struct sqlite3;

namespace core {

// One statement and the values bound to its "?" placeholders, in order. Nil and null bind
// SQL NULL, texts bind as they are, everything else as its text form ("%@").
struct SqlStatement {
    std::string sql;
    std::vector<platform::Value> values;
};

class SQLiteManager final {
  public:
    // Opens Documents/<name> (creating the file when missing) and closes it again; the store
    // is answered whether or not that worked.
    static std::shared_ptr<SQLiteManager> initWithDbName(std::string name);
    ~SQLiteManager();
    SQLiteManager(const SQLiteManager&) = delete;
    SQLiteManager& operator=(const SQLiteManager&) = delete;

    // Remembers the name and opens Documents/<name> as a new connection.
    bool openOrCreateDatabase(const std::string& name);
    void closeDatabase();
    bool isOpen() const { return m_sql != nullptr; }
    const std::string& dbName() const { return m_dbName; }
    // The database file's path.
    std::string databasePath() const;

    // Opens, runs the statement, closes.
    bool createTable(const std::string& sql);
    // Opens and runs the statement; on success the connection stays open for a batch, on
    // failure it is closed.
    bool updateTable(const SqlStatement& statement);
    // Runs the statements in one transaction on the connection updateTable left open, then
    // closes it. A failing statement is logged and the others still run. Answers false when
    // no connection is open or BEGIN or COMMIT fails (the transaction is then rolled back).
    bool updateGreatTable(const std::vector<SqlStatement>& statements);
    // Opens, reads every row, closes. Each row maps column names to the cells' texts; NULL
    // cells are left out. Nothing when the query fails or has no rows.
    std::optional<platform::List> querryTable(const std::string& sql);
    // As querryTable, inside BEGIN / COMMIT; answers the (possibly empty) rows and leaves the
    // connection open.
    platform::List querryTableByCallBack(const std::string& sql);

    explicit SQLiteManager(std::string name);

  private:
    bool ensureOpen();
    bool execute(const std::string& sql, std::string* error);
    bool run(const SqlStatement& statement, std::string* error);
    platform::List readRows(const std::string& sql, bool* ok);

    sqlite3* m_sql = nullptr;
    std::string m_dbName;
};

}  // namespace core
