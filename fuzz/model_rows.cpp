// The feature data models' reading of an answer, over any bytes: the first line is the answer
// code (the "code" header's number), the rest the body, read as JSON as the request layer does
// (nil when it is not JSON). A plain model, the recruitment list (which keeps "datas" rows in
// its table) and the menu list (which keeps "data"/"contentList" rows for code 0) each get the
// answer; the screen hears the values picked out of it, and a table holds one row per answer
// row, whatever the rows hold. The store lives in a temporary folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/models/QKnewsListModel.h"
#include "core/models/QKtalentServiceModel.h"
#include "core/models/XUMenuListModel.h"
#include "core/net/ErrorSink.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"

namespace {

struct Heard {
    int calls = 0;
    platform::Value code;
    platform::Value message;
    platform::Value data;
    void record(const platform::Value& c, const platform::Value& m, const platform::Value& d) {
        ++calls;
        code = c;
        message = m;
        data = d;
    }
};

class Screen final : public core::commonBackDelegate, public core::ListModelBackDelegate {
  public:
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override {
        common.record(code, message, data);
    }
    void ListModeldoFinished(const platform::Value& code, const platform::Value& message,
                             const platform::Value& data) override {
        list.record(code, message, data);
    }
    Heard common;
    Heard list;
};

std::string storeFolder;

void removeStoreFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(storeFolder, ignored);
}

// The app's folders in a new temporary folder (in memory where the system has one).
void useTemporaryFolders() {
    if (!storeFolder.empty())
        return;
    std::error_code error;
    std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                       ? "/dev/shm"
                                       : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "district-fuzz-XXXXXX").string();
    fuzz::check(mkdtemp(pattern.data()) != nullptr, "a temporary folder for the store");
    storeFolder = pattern;
    std::atexit(removeStoreFolder);
    platform::AppFolders folders = platform::AppFolders::underRoot(storeFolder);
    fuzz::check(folders.createAll().ok(), "the app's folders are made");
    platform::AppFolders::setCurrent(folders);
    platform::setConsoleSink([](std::string_view) {});
}

std::size_t keptRows(core::SQLiteManager& store, const std::string& table) {
    std::optional<platform::List> rows = store.querryTable("select * from " + table);
    return rows ? rows->size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    useTemporaryFolders();
    std::string_view input = fuzz::textOf(data, size);
    std::size_t lineEnd = input.find('\n');
    int code = platform::leadingInt32(input.substr(0, lineEnd));
    std::string_view body =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    platform::Value answer = platform::parseJson(body).value;
    auto screen = std::make_shared<Screen>();
    // What the user would be told (the app's sink shows it in an alert).
    static int reported = 0;
    reported = 0;
    core::setErrorSink([](const std::string&) { ++reported; });

    core::QKnewsListModel::instance()->netResponsSuccess(code, answer, screen);
    fuzz::check(screen->common.calls == 1, "a plain model calls its screen once");
    fuzz::check(screen->common.code == answer["error"] &&
                    screen->common.message == answer["errormsg"] &&
                    screen->common.data == answer["datas"],
                "a plain model hands on error, errormsg and datas");

    auto talent = core::QKtalentServiceModel::instance();
    talent->netResponsSuccess(code, answer, screen);
    fuzz::check(screen->common.calls == 2, "the recruitment list calls its screen once");
    const platform::Value& rows = answer["datas"];
    // A table that cannot be made is told to the user, and the rows are not kept.
    bool stored = reported == 0;
    if (rows.isList() && stored) {
        fuzz::check(keptRows(*talent->db(), "tb_talentService") == rows.count(),
                    "one kept row per answer row");
    }

    auto menu = core::XUMenuListModel::instance();
    menu->netResponsSuccess(code, answer, screen);
    fuzz::check(screen->list.calls == 1, "the menu list calls its screen once");
    const platform::Value& contents = answer["data"]["contentList"];
    stored = reported == 0;
    if (code == 0 && contents.isList() && stored) {
        fuzz::check(screen->list.data == answer, "the menu list hands on the whole answer");
        fuzz::check(keptRows(*menu->db(), "tb_edit") == contents.count(),
                    "one kept row per content row");
    }
    core::setErrorSink({});
    return 0;
}
