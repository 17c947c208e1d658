# Everything here comes from Debian's packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0 gio-2.0)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(POPPLER REQUIRED IMPORTED_TARGET poppler-glib)
pkg_check_modules(GST REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0 gstreamer-video-1.0)
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk4)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkitgtk-6.0)
# GModule's pkg-config file has every program that links it export all its symbols (for
# functions looked up by name, which nothing here does); a program exports only what the WebKit
# module binds to (cmake/ModuleExports.cmake).
get_target_property(webkit_link_options PkgConfig::WEBKIT INTERFACE_LINK_OPTIONS)
list(REMOVE_ITEM webkit_link_options "-Wl,--export-dynamic")
set_target_properties(PkgConfig::WEBKIT PROPERTIES INTERFACE_LINK_OPTIONS "${webkit_link_options}")
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# district_headers_of(<new target> <imported target>): a library's headers and compile flags
# without the library itself, for the libraries the program binds on first use
# (platform/foundation/LazyLibrary.h) instead of linking them.
function(district_headers_of target imported)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE
    $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} INTERFACE
    $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} INTERFACE
    $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_DEFINITIONS>)
endfunction()
district_headers_of(secret_headers PkgConfig::SECRET)
district_headers_of(poppler_headers PkgConfig::POPPLER)
district_headers_of(gstreamer_headers PkgConfig::GST)
district_headers_of(sqlite_headers SQLite::SQLite3)
district_headers_of(curl_headers CURL::libcurl)
district_headers_of(gtk_headers PkgConfig::GTK)
