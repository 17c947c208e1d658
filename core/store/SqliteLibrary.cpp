// SQLite, bound on the first database opened rather than at the program's start: the SQLite
// functions the store calls, each forwarded to the library's own.

#include <sqlite3.h>

#include "platform/foundation/LazyLibrary.h"

namespace {
// constinit guarantees that this object is initialized at compile time, so a forwarder called
// while other static objects are being built still finds it ready. The name carries the library's
// ABI version, 0.
constinit platform::LazyLibrary sqlite("libsqlite3.so.0");
}  // namespace

// Each entry gives the library object, the result type, the function's name, its typed parameters
// and the argument list to pass on. Types and order have to agree with the declaration in
// sqlite3.h. A further SQLite function used by the store needs an entry of its own to be bound
// this way. The last argument of sqlite3_bind_text may be SQLITE_TRANSIENT, a marker value and not
// a callable function, so it may only be handed through.
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_bind_null, (sqlite3_stmt * a0, int a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_bind_parameter_count, (sqlite3_stmt * a0), (a0))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_bind_text,
                       (sqlite3_stmt * a0, int a1, const char* a2, int a3, void (*a4)(void*)),
                       (a0, a1, a2, a3, a4))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_close, (sqlite3 * a0), (a0))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_close_v2, (sqlite3 * a0), (a0))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_column_bytes, (sqlite3_stmt * a0, int a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_column_count, (sqlite3_stmt * a0), (a0))
DISTRICT_LAZY_FUNCTION(sqlite, const char*, sqlite3_column_name, (sqlite3_stmt * a0, int a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(sqlite, const unsigned char*, sqlite3_column_text,
                       (sqlite3_stmt * a0, int a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_column_type, (sqlite3_stmt * a0, int a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(sqlite, const char*, sqlite3_errmsg, (sqlite3 * a0), (a0))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_finalize, (sqlite3_stmt * a0), (a0))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_open_v2,
                       (const char* a0, sqlite3** a1, int a2, const char* a3), (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_prepare_v2,
                       (sqlite3 * a0, const char* a1, int a2, sqlite3_stmt** a3, const char** a4),
                       (a0, a1, a2, a3, a4))
DISTRICT_LAZY_FUNCTION(sqlite, int, sqlite3_step, (sqlite3_stmt * a0), (a0))
