/*
 * Describes two fixed tables and replaces the whole content of one of them with an answer's rows.
 * Each description pairs its CREATE TABLE text with a column list, and that list drives both the
 * INSERT text and the lookup of values in a row. The replacing is a fixed chain of store calls:
 * create, delete, then insert as a batch.
 */
#include "core/store/CachedTable.h"

namespace core {

// The column list repeats the names in the SQL and must change with it. testId is left out, so
// SQLite numbers the rows itself.
const CachedTable& CachedTable::tbEdit() {
    static const CachedTable table{
        "tb_edit",
        "CREATE TABLE IF NOT EXISTS tb_edit(testId INTEGER PRIMARY KEY autoincrement,id TEXT,title "
        "TEXT,subTitle TEXT,icon TEXT,releaseTime TEXT,isTop TEXT,anthor TEXT,readCount "
        "TEXT,contentId TEXT,updateTime TEXT,actionCode TEXT);",
        {"id", "title", "subTitle", "icon", "releaseTime", "isTop", "anthor", "readCount",
         "contentId", "updateTime", "actionCode"}};
    return table;
}

const CachedTable& CachedTable::tbTalentService() {
    static const CachedTable table{
        "tb_talentService",
        "CREATE TABLE IF NOT EXISTS tb_talentService(testId INTEGER PRIMARY KEY "
        "autoincrement,companyIndustry TEXT,companyMiaoshu TEXT,companyName TEXT,companyNature "
        "TEXT,companyScale TEXT,gzType TEXT,gzyear TEXT,id TEXT,monthlyPay TEXT,postName TEXT,time "
        "TEXT,xueli TEXT,zpNum TEXT,zwMiaoshu TEXT,zwPlace TEXT,zwType TEXT);",
        {"companyIndustry", "companyMiaoshu", "companyName", "companyNature", "companyScale",
         "gzType", "gzyear", "id", "monthlyPay", "postName", "time", "xueli", "zpNum", "zwMiaoshu",
         "zwPlace", "zwType"}};
    return table;
}

SqlStatement CachedTable::insertStatement(const platform::Value& row) const {
    SqlStatement statement;
    std::string names;
    std::string marks;
    // Names, marks and values grow in one pass, so the nth "?" belongs to the nth column: {"id",
    // "title"} gives "(id,title) VALUES(?,?)".
    for (const std::string& column : columns) {
        names += (names.empty() ? "" : ",") + column;
        marks += marks.empty() ? "?" : ",?";
        statement.values.push_back(row[column]);
    }
    statement.sql = "INSERT INTO " + name + "(" + names + ") VALUES(" + marks + ")";
    return statement;
}

bool cacheAnswerRows(SQLiteManager& store, const CachedTable& table, const platform::List& rows) {
    if (!store.createTable(table.createSql))
        return false;
    // This must come directly before the batch, which runs on the connection left open here.
    store.updateTable(SqlStatement{"Delete from " + table.name, {}});
    std::vector<SqlStatement> inserts;
    inserts.reserve(rows.size());
    for (const platform::Value& row : rows)
        inserts.push_back(table.insertStatement(row));
    store.updateGreatTable(inserts);
    return true;
}

}  // namespace core
