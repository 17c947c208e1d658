/*
 * Runs the SQLite store, and the row cache built on it, against real files below a temporary
 * folder. The fixture points the app folders there before a test and back to the environment's
 * afterwards, so a store made from a bare file name lands in that folder. Tests write through
 * cacheAnswerRows, createTable, updateTable or updateGreatTable, read back through the two query
 * methods, and take the finer outcome from recorded console text. The batch tests depend on call
 * order: a successful updateTable leaves the store open, a failed one closes it, and
 * updateGreatTable works only on an open store.
 */
#include "core/store/SQLiteManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/store/CachedTable.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Files.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TemporaryFolder.h"

using core::CachedTable;
using core::SQLiteManager;
using core::SqlStatement;
using platform::Dictionary;
using platform::List;
using platform::Value;

class SQLiteManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current folders are shared state, so they must be set before a test builds its store
        // or asks for a documents() path.
        platform::AppFolders::setCurrent(platform::AppFolders::underRoot(folder_.path()));
    }
    void TearDown() override {
        platform::AppFolders::setCurrent(platform::AppFolders::fromEnvironment());
    }
    std::string documents(const std::string& name) const {
        return platform::AppFolders::current().documentsDirectory() + "/" + name;
    }
    static List rowsOf(std::initializer_list<Dictionary> rows) {
        List list;
        for (const Dictionary& row : rows)
            list.emplace_back(row);
        return list;
    }

    testing_support::TemporaryFolder folder_;
};

TEST_F(SQLiteManagerTest, FirstStartCreatesAnEmptyFileInDocuments) {
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(store->databasePath(), documents("PUVLib.sqlite"));
    EXPECT_TRUE(platform::fileExists(documents("PUVLib.sqlite")));
    // The fallback "x" differs from the expected empty text, so an unreadable file fails here too.
    EXPECT_EQ(platform::readFile(documents("PUVLib.sqlite")).valueOr("x"), "");
}

TEST_F(SQLiteManagerTest, TablesAreCreatedWithTheirExactStatements) {
    // The statement is compared as a whole, so a renamed or reordered column fails. testId is the
    // key; id is plain TEXT without a unique rule.
    EXPECT_EQ(CachedTable::tbEdit().createSql,
              "CREATE TABLE IF NOT EXISTS tb_edit(testId INTEGER PRIMARY KEY autoincrement,id "
              "TEXT,title TEXT,subTitle TEXT,icon TEXT,releaseTime TEXT,isTop TEXT,anthor "
              "TEXT,readCount TEXT,contentId TEXT,updateTime TEXT,actionCode TEXT);");
    EXPECT_EQ(
        CachedTable::tbTalentService().createSql,
        "CREATE TABLE IF NOT EXISTS tb_talentService(testId INTEGER PRIMARY KEY "
        "autoincrement,companyIndustry TEXT,companyMiaoshu TEXT,companyName TEXT,companyNature "
        "TEXT,companyScale TEXT,gzType TEXT,gzyear TEXT,id TEXT,monthlyPay TEXT,postName TEXT,time "
        "TEXT,xueli TEXT,zpNum TEXT,zwMiaoshu TEXT,zwPlace TEXT,zwType TEXT);");
}

TEST_F(SQLiteManagerTest, CachingReplacesTheRowsAndKeepsValuesAsTheyAre) {
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    const CachedTable& table = CachedTable::tbEdit();
    // No createTable call comes first: caching creates the table itself. The "old" row is there to
    // be gone after the second call.
    ASSERT_TRUE(core::cacheAnswerRows(*store, table, rowsOf({{{"id", "1"}, {"title", "old"}}})));

    testing_support::ConsoleRecorder console;
    // The quotes and the SQL fragment come back unchanged only if they are bound as values and not
    // pasted into the statement. The number 12 goes into a TEXT column and is read back as "12".
    ASSERT_TRUE(core::cacheAnswerRows(
        *store, table,
        rowsOf({{{"id", "2"}, {"title", "O'Brien's \"news\""}, {"readCount", 12}},
                {{"id", "3"}, {"subTitle", "x'); DROP TABLE tb_edit; --"}}})));
    EXPECT_TRUE(console.contains("启动事务成功"));
    EXPECT_TRUE(console.contains("提交事务成功"));
    EXPECT_FALSE(store->isOpen());

    // The store was closed a moment ago, so the query has to open the file by itself.
    auto rows = store->querryTable("select * from tb_edit");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    const Value& first = (*rows)[0];
    EXPECT_EQ(first["id"].text(), "2");
    EXPECT_EQ(first["title"].text(), "O'Brien's \"news\"");
    EXPECT_EQ(first["readCount"].text(), "12");
    EXPECT_TRUE(first.dictionary().contains("testId"));
    const Value& second = (*rows)[1];
    EXPECT_EQ(second["subTitle"].text(), "x'); DROP TABLE tb_edit; --");
    EXPECT_FALSE(second.dictionary().contains("title"));  // NULL cells are left out
}

TEST_F(SQLiteManagerTest, EmptyTableAnswersNothing) {
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    ASSERT_TRUE(core::cacheAnswerRows(*store, CachedTable::tbTalentService(), {}));
    // No value stands both for a table without rows and for a query that fails;
    // querryTableByCallBack gives an empty list for the empty table.
    EXPECT_FALSE(store->querryTable("select * from tb_talentService").has_value());
    EXPECT_FALSE(store->querryTable("select * from no_such_table").has_value());
    EXPECT_TRUE(store->querryTableByCallBack("select * from tb_talentService").empty());
}

TEST_F(SQLiteManagerTest, FailingInsertInsideTheBatchLeavesTheOthers) {
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    ASSERT_TRUE(store->createTable("CREATE TABLE t(a TEXT NOT NULL)"));
    testing_support::ConsoleRecorder console;
    // There is nothing to delete yet. The call is needed because its success leaves the store open
    // for the batch that follows.
    ASSERT_TRUE(store->updateTable(SqlStatement{"Delete from t", {}}));
    EXPECT_TRUE(store->isOpen());
    // Value() binds NULL, which the NOT NULL column refuses. The batch still returns true and
    // keeps "1" and "3", so the row at index 1 is "3".
    EXPECT_TRUE(
        store->updateGreatTable({SqlStatement{"INSERT INTO t(a) VALUES(?)", {Value("1")}},
                                 SqlStatement{"INSERT INTO t(a) VALUES(?)", {Value()}},
                                 SqlStatement{"INSERT INTO t(a) VALUES(?)", {Value("3")}}}));
    EXPECT_TRUE(console.contains("更新表失败:NOT NULL constraint failed: t.a"));
    auto rows = store->querryTableByCallBack("select a from t");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["a"].text(), "3");
}

TEST_F(SQLiteManagerTest, FailedUpdateClosesAndTheBatchThenRunsNothing) {
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    testing_support::ConsoleRecorder console;
    EXPECT_FALSE(store->updateTable(SqlStatement{"Delete from missing_table", {}}));
    EXPECT_TRUE(console.contains("更新表失败:no such table: missing_table"));
    EXPECT_FALSE(store->isOpen());
    // The failed update closed the store, so the batch returns false before starting a
    // transaction, and table u never comes to exist.
    EXPECT_FALSE(store->updateGreatTable({SqlStatement{"CREATE TABLE u(a TEXT)", {}}}));
    EXPECT_FALSE(store->querryTable("select * from u").has_value());
    EXPECT_FALSE(console.contains("启动事务成功"));
}

TEST_F(SQLiteManagerTest, FileThatIsNotADatabaseIsReportedAndLeftAlone) {
    const std::string garbage = "this is not a database, just some text that was here before";
    // documents("") is the Documents folder itself, which has to exist before a file can be
    // written into it ahead of the store.
    ASSERT_TRUE(platform::createDirectories(documents("")).ok());
    ASSERT_TRUE(platform::writeFileAtomically(documents("PUVLib.sqlite"), garbage).ok());
    testing_support::ConsoleRecorder console;
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    // SQLite reads a file's header only when a statement needs it, so the fault shows at table
    // creation and not at opening.
    EXPECT_FALSE(core::cacheAnswerRows(*store, CachedTable::tbEdit(), {}));
    EXPECT_TRUE(console.contains("创建数据表失败:file is not a database"));
    EXPECT_FALSE(store->querryTable("select * from tb_edit").has_value());
    EXPECT_EQ(platform::readFile(documents("PUVLib.sqlite")).valueOr(""), garbage);
}

TEST_F(SQLiteManagerTest, DatabaseThatCannotOpenIsReported) {
    // Documents itself is a file, so nothing can be created in it.
    ASSERT_TRUE(platform::createDirectories(folder_.path()).ok());
    ASSERT_TRUE(platform::writeFileAtomically(folder_ / "Documents", "x").ok());
    testing_support::ConsoleRecorder console;
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    EXPECT_TRUE(console.contains("创建数据库失败"));
    EXPECT_FALSE(store->createTable(CachedTable::tbEdit().createSql));
    // "select 1" needs no table, so its failure can come only from the database not opening.
    EXPECT_FALSE(store->querryTable("select 1").has_value());
}

TEST_F(SQLiteManagerTest, PlaceholderCountMustMatchTheValues) {
    auto store = SQLiteManager::initWithDbName("PUVLib.sqlite");
    ASSERT_TRUE(store->createTable("CREATE TABLE v(a TEXT, b TEXT)"));
    testing_support::ConsoleRecorder console;
    // SQLite itself would treat the unbound second placeholder as NULL, so the mismatch has to be
    // found by counting: 2 placeholders, 1 value.
    EXPECT_FALSE(
        store->updateTable(SqlStatement{"INSERT INTO v(a, b) VALUES(?, ?)", {Value("1")}}));
    EXPECT_TRUE(console.contains("更新表失败:the statement has 2 placeholders for 1 values"));
}
