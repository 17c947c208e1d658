// poppler-glib, bound on the first PDF document read rather than at the program's start: the
// functions PdfDocument calls, each forwarded to the library's own.

#include <poppler.h>

#include "platform/foundation/LazyLibrary.h"

namespace {
constinit platform::LazyLibrary poppler("libpoppler-glib.so.8");
}  // namespace

DISTRICT_LAZY_FUNCTION(poppler, int, poppler_document_get_n_pages, (PopplerDocument * a0), (a0))
DISTRICT_LAZY_FUNCTION(poppler, PopplerPage*, poppler_document_get_page,
                       (PopplerDocument * a0, int a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(poppler, PopplerDocument*, poppler_document_new_from_bytes,
                       (GBytes * a0, const char* a1, GError** a2), (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(poppler, PopplerDocument*, poppler_document_new_from_gfile,
                       (GFile * a0, const char* a1, GCancellable* a2, GError** a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(poppler, void, poppler_page_get_size,
                       (PopplerPage * a0, double* a1, double* a2), (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(poppler, void, poppler_page_render, (PopplerPage * a0, cairo_t* a1),
                       (a0, a1))
