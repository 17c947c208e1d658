/*
 * Keeps string secrets in the desktop's Secret Service through libsecret's blocking calls, each
 * limited by a timer thread that cancels it. Storing, reading and removing follow one path: copy
 * the key into a terminated string, start the deadline, build the attribute table, call libsecret
 * with the shared schema, and turn any GError into text. The availability probe is separate: it
 * talks to the message bus through GIO alone, so it does not trigger the lazy loading of
 * libsecret. The first secret_ function called does that, and ends the process if the library
 * cannot be loaded.
 */
#include "platform/foundation/LibsecretSecretStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/foundation/Console.h"

namespace platform {

namespace {

constexpr const char* kServiceName = "org.freedesktop.secrets";

const SecretSchema* tokenSchema() {
    // Initialisation of a local static is thread-safe, so concurrent first calls share one schema.
    // It is never released, and callers must not unref it.
    static const SecretSchema* schema = [] {
        GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
        g_hash_table_insert(attributes, const_cast<char*>("key"),
                            GINT_TO_POINTER(SECRET_SCHEMA_ATTRIBUTE_STRING));
        SecretSchema* made = secret_schema_newv("district token", SECRET_SCHEMA_NONE, attributes);
        g_hash_table_unref(attributes);
        return made;
    }();
    return schema;
}

// The one attribute of a token: its key. The table borrows `key`.
class KeyAttributes final {
  public:
    // The string passed in must outlive this object and stay unmodified, because the table stores
    // its c_str() pointer. The callers therefore declare their key copy first, so that it is
    // destroyed last.
    explicit KeyAttributes(const std::string& key)
        : table_(g_hash_table_new(g_str_hash, g_str_equal)) {
        // The table was created without destroy functions, so dropping it frees neither string.
        g_hash_table_insert(table_, const_cast<char*>("key"), const_cast<char*>(key.c_str()));
    }
    ~KeyAttributes() { g_hash_table_unref(table_); }
    KeyAttributes(const KeyAttributes&) = delete;
    KeyAttributes& operator=(const KeyAttributes&) = delete;

    GHashTable* table() const { return table_; }

  private:
    GHashTable* table_;
};

// A cancellable that cancels itself when `seconds` pass before the scope ends. The sync calls
// of GIO and libsecret spin their own main context, so the clock runs on a helper thread.
class Deadline final {
  public:
    explicit Deadline(double seconds) : cancellable_(g_cancellable_new()) {
        // Started in the constructor's body, when the mutex, condition variable and flag already
        // exist for the thread to use.
        watcher_ = std::thread([this, seconds] {
            std::unique_lock lock(mutex_);
            auto limit = std::chrono::duration<double>(seconds);
            // The predicate covers spurious wake-ups and a scope that ends before the thread
            // starts waiting. The result is false only if the time ran out with the flag still
            // unset.
            if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                g_cancellable_cancel(cancellable_);
            }
        });
    }
    // The order matters: the flag is set under the mutex so the watcher cannot miss it, the
    // notification ends the wait early, and the join comes before the unref because the watcher
    // may still be cancelling the object.
    ~Deadline() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        watcher_.join();
        g_object_unref(cancellable_);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // Borrowed: valid only while the Deadline lives, so callers must not unref it.
    GCancellable* cancellable() const { return cancellable_; }

  private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;
};

// Takes ownership of the error and frees it after copying the message; the caller's pointer is
// dangling afterwards. Null is accepted.
std::string takeError(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return text;
}

// The address of a session bus that already runs, or empty.
std::string runningSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // With XDG_RUNTIME_DIR set to /run/user/1000 this gives "unix:path=/run/user/1000/bus".
        // The check shows only that a socket file exists, not that a bus is listening; connecting
        // settles that.
        std::string socket = std::string(runtime) + "/bus";
        struct stat st;
        if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            return "unix:path=" + socket;
    }
    return {};
}

// Calls a bus method answering one boolean or one uint32; false on any failure.
bool callBus(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType,
             int timeoutMs, GCancellable* cancellable, guint32* answer) {
    // GIO reports a reply of a type other than `replyType` as an error, so callers must ask for
    // "(b)" or "(u)", the two forms unpacked below. On failure `answer` is left untouched.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, timeoutMs, cancellable,
        &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(b)"))) {
        gboolean value = FALSE;
        g_variant_get(reply, "(b)", &value);
        *answer = value ? 1 : 0;
    } else {
        g_variant_get(reply, "(u)", answer);
    }
    g_variant_unref(reply);
    return true;
}

}  // namespace

bool LibsecretSecretStore::serviceAnswers(double timeoutSeconds) {
    const std::string address = runningSessionBus();
    if (address.empty())
        return false;
    // One deadline spans connecting and both bus calls, so they share the time rather than each
    // getting all of it.
    Deadline deadline(timeoutSeconds);
    GError* error = nullptr;
    // Opens a private connection instead of GIO's shared one, so closing it below disturbs no
    // other user of the bus.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, deadline.cancellable(), &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // A timeout of 0.0004 s would truncate to 0, and GDBus reads -1 as its default timeout; the
    // floor of 1 ms avoids both.
    const int timeoutMs = std::max(1, static_cast<int>(timeoutSeconds * 1000));
    guint32 answer = 0;
    bool answers = callBus(bus, "NameHasOwner", g_variant_new("(s)", kServiceName), "(b)",
                           timeoutMs, deadline.cancellable(), &answer) &&
                   answer != 0;
    if (!answers) {
        // Not running yet: a desktop may start it on demand. 1 = started, 2 = already running.
        answers = callBus(bus, "StartServiceByName", g_variant_new("(su)", kServiceName, 0u), "(u)",
                          timeoutMs, deadline.cancellable(), &answer) &&
                  (answer == 1 || answer == 2);
    }
    // Closed without the cancellable, so an expired deadline does not stop the close.
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return answers;
}

LibsecretSecretStore::LibsecretSecretStore(double callTimeoutSeconds)
    : callTimeoutSeconds_(callTimeoutSeconds) {}

Status LibsecretSecretStore::setSecret(std::string_view value, std::string_view key) {
    // A string_view need not end in a NUL, which the C calls require, hence the copies.
    const std::string keyText(key);
    const std::string valueText(value);
    const std::string label = "district token " + keyText;
    Deadline deadline(callTimeoutSeconds_);
    GError* error = nullptr;
    KeyAttributes attributes(keyText);
    gboolean stored = secret_password_storev_sync(
        tokenSchema(), attributes.table(), SECRET_COLLECTION_DEFAULT, label.c_str(),
        valueText.c_str(), deadline.cancellable(), &error);
    if (!stored)
        return Failure{"secret store: cannot store \"" + keyText + "\": " + takeError(error)};
    return Status::success();
}

std::optional<std::string> LibsecretSecretStore::secretForKey(std::string_view key) {
    const std::string keyText(key);
    Deadline deadline(callTimeoutSeconds_);
    GError* error = nullptr;
    KeyAttributes attributes(keyText);
    gchar* found = secret_password_lookupv_sync(tokenSchema(), attributes.table(),
                                                deadline.cancellable(), &error);
    // A lookup that matches nothing returns null without an error. Both cases give nullopt, but
    // only a failure is written to the console.
    if (error) {
        console("secret store: cannot read \"" + keyText + "\": " + takeError(error));
        if (found)
            secret_password_free(found);
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    std::string value(found);
    secret_password_free(found);
    return value;
}

Status LibsecretSecretStore::removeSecretForKey(std::string_view key) {
    const std::string keyText(key);
    Deadline deadline(callTimeoutSeconds_);
    GError* error = nullptr;
    KeyAttributes attributes(keyText);
    // The returned boolean is ignored because it is also false when no item matched; removing an
    // absent key therefore counts as success.
    secret_password_clearv_sync(tokenSchema(), attributes.table(), deadline.cancellable(), &error);
    if (error)
        return Failure{"secret store: cannot remove \"" + keyText + "\": " + takeError(error)};
    return Status::success();
}

}  // namespace platform
