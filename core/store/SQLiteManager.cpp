/*
 * Runs SQL on one database file, through a connection held in m_sql that is null whenever nothing
 * is open. The public operations go through ensureOpen, which replaces the connection, except
 * updateGreatTable, which needs the one updateTable left behind. Statements that change data pass
 * through run, which prepares, binds and steps them; queries pass through readRows, which turns
 * cells into texts. Error texts are copied out before the connection is closed, because SQLite
 * keeps them with it.
 */
#include "core/store/SQLiteManager.h"

#include <sqlite3.h>

#include <utility>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"

namespace core {
namespace {

// Finalizes a prepared statement when it goes.
struct Prepared {
    // Starts as null because finalizing null does nothing, so a failed prepare needs no special
    // case. The destructor covers each early return in run and readRows.
    sqlite3_stmt* statement = nullptr;
    ~Prepared() { sqlite3_finalize(statement); }
};

bool bind(sqlite3_stmt* statement, int index, const platform::Value& value) {
    if (value.isNil() || value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    std::string text = value.isText() ? value.text() : value.description();
    // The explicit length keeps a text with a NUL inside whole. SQLITE_TRANSIENT makes SQLite take
    // its own copy, which it needs because the local text is gone before the statement is stepped.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

std::shared_ptr<SQLiteManager> SQLiteManager::initWithDbName(std::string name) {
    auto store = std::make_shared<SQLiteManager>(name);
    if (store->openOrCreateDatabase(name))
        store->closeDatabase();
    return store;
}

SQLiteManager::SQLiteManager(std::string name) : m_dbName(std::move(name)) {}

SQLiteManager::~SQLiteManager() {
    closeDatabase();
}

std::string SQLiteManager::databasePath() const {
    return platform::joinPath(platform::AppFolders::current().documentsDirectory(), m_dbName);
}

bool SQLiteManager::openOrCreateDatabase(const std::string& name) {
    closeDatabase();
    m_dbName = name;
    std::string documents = platform::AppFolders::current().documentsDirectory();
    sqlite3* connection = nullptr;
    // The folder comes first, since SQLite creates a missing file but not a missing directory.
    bool opened = platform::createDirectories(documents).ok() &&
                  sqlite3_open_v2(databasePath().c_str(), &connection,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (!opened) {
        // A failed open can still hand back a connection that has to be closed; when the folder
        // step failed it is null, and closing null does nothing.
        sqlite3_close(connection);
        platform::console("创建数据库失败");
        return false;
    }
    m_sql = connection;
    return true;
}

void SQLiteManager::closeDatabase() {
    if (m_sql) {
        sqlite3_close_v2(m_sql);
        m_sql = nullptr;
    }
}

bool SQLiteManager::ensureOpen() {
    // Always a fresh connection, even when one is open; a transaction still open on the old one is
    // lost with it.
    return openOrCreateDatabase(m_dbName);
}

bool SQLiteManager::execute(const std::string& sql, std::string* error) {
    return run(SqlStatement{sql, {}}, error);
}

bool SQLiteManager::run(const SqlStatement& statement, std::string* error) {
    Prepared prepared;
    if (sqlite3_prepare_v2(m_sql, statement.sql.c_str(), -1, &prepared.statement, nullptr) !=
        SQLITE_OK) {
        if (error)
            *error = sqlite3_errmsg(m_sql);
        return false;
    }
    // Text that is empty or only a comment prepares without error but yields no statement, so it
    // is reported here.
    if (!prepared.statement) {
        if (error)
            *error = "empty statement";
        return false;
    }
    int count = sqlite3_bind_parameter_count(prepared.statement);
    // SQLite would treat an unbound placeholder as NULL without complaint, so two placeholders
    // with one value are refused before anything runs.
    if (count != static_cast<int>(statement.values.size())) {
        if (error)
            *error = "the statement has " + std::to_string(count) + " placeholders for " +
                     std::to_string(statement.values.size()) + " values";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // SQLite counts parameters from 1, the vector from 0.
        if (!bind(prepared.statement, i + 1, statement.values[static_cast<std::size_t>(i)])) {
            if (error)
                *error = sqlite3_errmsg(m_sql);
            return false;
        }
    }
    int step;
    // Rows the statement yields are dropped; stepping goes on until it is done or fails.
    while ((step = sqlite3_step(prepared.statement)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE) {
        if (error)
            *error = sqlite3_errmsg(m_sql);
        return false;
    }
    return true;
}

bool SQLiteManager::createTable(const std::string& sql) {
    if (!ensureOpen())
        return false;
    std::string error;
    bool created = execute(sql, &error);
    if (!created)
        platform::console("创建数据表失败:" + error);
    closeDatabase();
    return created;
}

bool SQLiteManager::updateTable(const SqlStatement& statement) {
    if (!ensureOpen())
        return false;
    std::string error;
    if (!run(statement, &error)) {
        platform::console("更新表失败:" + error);
        closeDatabase();
        return false;
    }
    return true;
}

bool SQLiteManager::updateGreatTable(const std::vector<SqlStatement>& statements) {
    // Does not open by itself: after a failed updateTable there is no connection, and the batch is
    // not run.
    if (!m_sql)
        return false;
    std::string error;
    if (!execute("BEGIN", &error)) {
        closeDatabase();
        return false;
    }
    platform::console("启动事务成功");
    for (const SqlStatement& statement : statements) {
        // A row that breaks a constraint undoes only its own statement: if the second of three
        // inserts does, the first and third are still committed.
        if (!run(statement, &error))
            platform::console("更新表失败:" + error);
    }
    bool committed = execute("COMMIT", &error);
    if (committed) {
        platform::console("提交事务成功");
    } else if (execute("ROLLBACK", nullptr)) {
        platform::console("回滚事务成功");
    }
    closeDatabase();
    return committed;
}

platform::List SQLiteManager::readRows(const std::string& sql, bool* ok) {
    platform::List rows;
    *ok = false;
    Prepared prepared;
    if (sqlite3_prepare_v2(m_sql, sql.c_str(), -1, &prepared.statement, nullptr) != SQLITE_OK ||
        !prepared.statement)
        return rows;
    int columns = sqlite3_column_count(prepared.statement);
    int step;
    while ((step = sqlite3_step(prepared.statement)) == SQLITE_ROW) {
        platform::Dictionary row;
        for (int c = 0; c < columns; ++c) {
            // The type is asked before the text is fetched, as it is undefined after a conversion.
            // A skipped NULL makes the key absent from the row.
            if (sqlite3_column_type(prepared.statement, c) == SQLITE_NULL)
                continue;
            const unsigned char* text = sqlite3_column_text(prepared.statement, c);
            // Asked after the text, because fetching the text may convert the cell and change its
            // byte count.
            int size = sqlite3_column_bytes(prepared.statement, c);
            row.set(
                sqlite3_column_name(prepared.statement, c),
                std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
        }
        rows.emplace_back(std::move(row));
    }
    *ok = step == SQLITE_DONE;
    return rows;
}

std::optional<platform::List> SQLiteManager::querryTable(const std::string& sql) {
    if (!ensureOpen())
        return std::nullopt;
    bool ok = false;
    platform::List rows = readRows(sql, &ok);
    closeDatabase();
    // A failed query and an empty result look the same to the caller.
    if (!ok || rows.empty())
        return std::nullopt;
    return rows;
}

platform::List SQLiteManager::querryTableByCallBack(const std::string& sql) {
    platform::List rows;
    if (!ensureOpen())
        return rows;
    if (!execute("BEGIN", nullptr))
        return rows;
    bool ok = false;
    rows = readRows(sql, &ok);
    // readRows has finalized its statement by now, so COMMIT also ends the read lock on the file,
    // although the connection stays open.
    if (!execute("COMMIT", nullptr))
        execute("ROLLBACK", nullptr);
    return rows;
}

}  // namespace core
