// GStreamer, bound on the first movie player made rather than at the program's start: the
// functions of its core, app and video libraries the player backend calls, each forwarded to
// the library's own.

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/foundation/LazyLibrary.h"

namespace {
// Being constinit, these objects are set up at compile time, so they add no constructor to the
// program's start and are ready before other files' static objects are built. The backend reaches
// this library first, through gst_init_check in initialiseGstreamer().
constinit platform::LazyLibrary gstreamer("libgstreamer-1.0.so.0");
// First reached in prepare(), when the appsink's callbacks are set, so after GStreamer has
// started.
constinit platform::LazyLibrary gstreamerApp("libgstapp-1.0.so.0");
// Used for reading pictures in surfaceOfSample(), so its first call comes from a GStreamer thread
// rather than the main one.
constinit platform::LazyLibrary gstreamerVideo("libgstvideo-1.0.so.0");
}  // namespace

// An entry names the library, the return type, the function, its parameters and the arguments in
// the same order; the types must match GStreamer's own headers. Some functions listed are not
// named in the backend but reached through macros and inline helpers: gst_message_ref and
// gst_sample_unref end in gst_mini_object_ref and gst_mini_object_unref, and the casts GST_OBJECT
// and GST_APP_SINK ask for gst_object_get_type and gst_app_sink_get_type. When the backend starts
// to use another GStreamer function, look for such hidden calls too and add them under the library
// that exports them.
DISTRICT_LAZY_FUNCTION(gstreamer, void, gst_bus_set_sync_handler,
                       (GstBus * a0, GstBusSyncHandler a1, gpointer a2, GDestroyNotify a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gstreamer, GstCaps*, gst_caps_from_string, (const gchar* a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamer, GstElement*, gst_element_factory_make,
                       (const gchar* a0, const gchar* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gstreamer, GstBus*, gst_element_get_bus, (GstElement * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamer, gboolean, gst_element_query_duration,
                       (GstElement * a0, GstFormat a1, gint64* a2), (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gstreamer, gboolean, gst_element_query_position,
                       (GstElement * a0, GstFormat a1, gint64* a2), (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gstreamer, gboolean, gst_element_seek_simple,
                       (GstElement * a0, GstFormat a1, GstSeekFlags a2, gint64 a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gstreamer, GstStateChangeReturn, gst_element_set_state,
                       (GstElement * a0, GstState a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gstreamer, gboolean, gst_init_check, (int* a0, char*** a1, GError** a2),
                       (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gstreamer, void, gst_message_parse_buffering, (GstMessage * a0, gint* a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gstreamer, void, gst_message_parse_error,
                       (GstMessage * a0, GError** a1, gchar** a2), (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gstreamer, void, gst_message_parse_state_changed,
                       (GstMessage * a0, GstState* a1, GstState* a2, GstState* a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gstreamer, GstMiniObject*, gst_mini_object_ref, (GstMiniObject * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamer, void, gst_mini_object_unref, (GstMiniObject * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamer, GType, gst_object_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gstreamer, void, gst_object_unref, (gpointer a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamer, GstBuffer*, gst_sample_get_buffer, (GstSample * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamer, GstCaps*, gst_sample_get_caps, (GstSample * a0), (a0))

DISTRICT_LAZY_FUNCTION(gstreamerApp, GType, gst_app_sink_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gstreamerApp, GstSample*, gst_app_sink_pull_preroll, (GstAppSink * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamerApp, GstSample*, gst_app_sink_pull_sample, (GstAppSink * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamerApp, void, gst_app_sink_set_callbacks,
                       (GstAppSink * a0, GstAppSinkCallbacks* a1, gpointer a2, GDestroyNotify a3),
                       (a0, a1, a2, a3))

DISTRICT_LAZY_FUNCTION(gstreamerVideo, gboolean, gst_video_frame_map,
                       (GstVideoFrame * a0, const GstVideoInfo* a1, GstBuffer* a2, GstMapFlags a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gstreamerVideo, void, gst_video_frame_unmap, (GstVideoFrame * a0), (a0))
DISTRICT_LAZY_FUNCTION(gstreamerVideo, gboolean, gst_video_info_from_caps,
                       (GstVideoInfo * a0, const GstCaps* a1), (a0, a1))
