// libsecret, bound on the first use of the desktop's secret service rather than at the
// program's start: the functions LibsecretSecretStore calls, each forwarded to the library's own.

#include <libsecret/secret.h>

#include "platform/foundation/LazyLibrary.h"

namespace {
constinit platform::LazyLibrary libsecret("libsecret-1.so.0");
}  // namespace

DISTRICT_LAZY_FUNCTION(libsecret, gboolean, secret_password_clearv_sync,
                       (const SecretSchema* a0, GHashTable* a1, GCancellable* a2, GError** a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(libsecret, void, secret_password_free, (gchar * a0), (a0))
DISTRICT_LAZY_FUNCTION(libsecret, gchar*, secret_password_lookupv_sync,
                       (const SecretSchema* a0, GHashTable* a1, GCancellable* a2, GError** a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(libsecret, gboolean, secret_password_storev_sync,
                       (const SecretSchema* a0, GHashTable* a1, const gchar* a2, const gchar* a3,
                        const gchar* a4, GCancellable* a5, GError** a6),
                       (a0, a1, a2, a3, a4, a5, a6))
DISTRICT_LAZY_FUNCTION(libsecret, SecretSchema*, secret_schema_newv,
                       (const gchar* a0, SecretSchemaFlags a1, GHashTable* a2), (a0, a1, a2))
