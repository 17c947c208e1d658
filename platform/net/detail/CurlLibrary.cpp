// libcurl, bound on the first transfer rather than at the program's start (it and the libraries
// it needs were a quarter of the start-up's loading): the functions the HTTP client calls, each
// forwarded to the library's own. The client's worker thread makes the first call.

#include <curl/curl.h>

#include <cstdarg>

#include "platform/foundation/LazyLibrary.h"

namespace {
constinit platform::LazyLibrary curl("libcurl.so.4");
}  // namespace

DISTRICT_LAZY_FUNCTION(curl, void, curl_easy_cleanup, (CURL * a0), (a0))
DISTRICT_LAZY_FUNCTION(curl, CURL*, curl_easy_init, (), ())
DISTRICT_LAZY_FUNCTION(curl, const char*, curl_easy_strerror, (CURLcode a0), (a0))
DISTRICT_LAZY_FUNCTION(curl, struct curl_slist*, curl_slist_append,
                       (struct curl_slist * a0, const char* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(curl, void, curl_slist_free_all, (struct curl_slist * a0), (a0))
DISTRICT_LAZY_FUNCTION(curl, CURLcode, curl_global_init, (long a0), (a0))
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_add_handle, (CURLM * a0, CURL* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_cleanup, (CURLM * a0), (a0))
DISTRICT_LAZY_FUNCTION(curl, CURLMsg*, curl_multi_info_read, (CURLM * a0, int* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(curl, CURLM*, curl_multi_init, (), ())
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_perform, (CURLM * a0, int* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_poll,
                       (CURLM * a0, struct curl_waitfd* a1, unsigned int a2, int a3, int* a4),
                       (a0, a1, a2, a3, a4))
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_remove_handle, (CURLM * a0, CURL* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_timeout, (CURLM * a0, long* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(curl, CURLMcode, curl_multi_wakeup, (CURLM * a0), (a0))
DISTRICT_LAZY_FUNCTION(curl, curl_version_info_data*, curl_version_info, (CURLversion a0), (a0))

// The two variadic functions take exactly one argument after the option, whose type the
// option's number tells (curl's own CURLOPTTYPE ranges); each is read as that type and passed on.
// Their last named parameter is an enumeration, as in the header and in libcurl's own
// definitions; its type is int-sized, which is all va_start needs.
static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int));
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    static const auto real =
        reinterpret_cast<decltype(&::curl_easy_setopt)>(curl.function("curl_easy_setopt"));
    std::va_list list;
    va_start(list, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = real(handle, option, va_arg(list, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = real(handle, option, va_arg(list, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        result = real(handle, option, va_arg(list, void (*)()));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = real(handle, option, va_arg(list, curl_off_t));
    } else {
        result = real(handle, option, va_arg(list, void*));
    }
    va_end(list);
    return result;
}

// Every CURLINFO's argument is a pointer to where the answer goes.
extern "C" CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto real =
        reinterpret_cast<decltype(&::curl_easy_getinfo)>(curl.function("curl_easy_getinfo"));
    std::va_list list;
    va_start(list, info);
    CURLcode result = real(handle, info, va_arg(list, void*));
    va_end(list);
    return result;
}
