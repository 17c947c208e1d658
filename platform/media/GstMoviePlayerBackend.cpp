/*
 * Drives a GStreamer pipeline and carries its pictures and messages to the player's client on the
 * main thread. prepare() builds a playbin with an appsink and pauses it to preroll; the sink's
 * callbacks and the bus handler then run on GStreamer's threads and post work that ends in
 * takeFrame() or handleMessage(). What crosses the threads lives in Shared, which the callbacks
 * hold weakly, so late work finds no owner and stops. play(), pause() and seek() record what the
 * player wants, and the message handling reconciles that with preroll and buffering.
 */
#include "platform/media/GstMoviePlayerBackend.h"

#include <cairo.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/foundation/RunLoop.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

// The mutex guards frame and framePosted only; owner needs no lock because just the main thread
// touches it. A GStreamer thread can hold the last strong reference for a moment, so the
// destructor must not rely on running on the main thread.
struct GstMoviePlayerBackend::Shared {
    GstMoviePlayerBackend* owner = nullptr;  // main thread only; null once the backend is gone
    std::mutex mutex;
    cairo_surface_t* frame = nullptr;  // the newest picture, owned
    bool framePosted = false;

    ~Shared() {
        if (frame)
            cairo_surface_destroy(frame);
    }
};

namespace {

using SharedWeak = std::weak_ptr<GstMoviePlayerBackend::Shared>;

// Starts GStreamer once per process and keeps the outcome: after a failure, later calls return the
// same text without trying again. On success the error comes back empty.
bool initialiseGstreamer(std::string& error) {
    static std::once_flag once;
    static bool ok = false;
    static std::string failure;
    std::call_once(once, [] {
        GError* err = nullptr;
#if defined(__SANITIZE_ADDRESS__)
        // GStreamer keeps some of what its start reads (the plugin registry) for the life of
        // the process, behind pointers the leak checker does not follow.
        __lsan_disable();
#endif
        ok = gst_init_check(nullptr, nullptr, &err);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        if (!ok) {
            failure = err ? err->message : "GStreamer does not start";
            g_clear_error(&err);
        }
    });
    error = failure;
    return ok;
}

// A copy of a mapped video frame (BGRx, which is Cairo's RGB24 in memory) as a Cairo surface.
cairo_surface_t* surfaceOfSample(GstSample* sample) {
    // The caps and buffer belong to the sample, so they are not released here and must not be used
    // after it is.
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoInfo info;
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps))
        return nullptr;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return nullptr;
    int width = GST_VIDEO_FRAME_WIDTH(&frame);
    int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo reports failure through an error surface, not null, so the status decides.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        gst_video_frame_unmap(&frame);
        return nullptr;
    }
    // Cairo wants a flush before its pixels are written directly and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    auto* dst = cairo_image_surface_get_data(surface);
    int dstStride = cairo_image_surface_get_stride(surface);
    const auto* src = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    int srcStride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    auto rowBytes = static_cast<std::size_t>(width) * 4;
    // Rows are copied one by one because the strides may differ: a width of 101 needs 404 bytes,
    // and either side may pad its rows beyond that.
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + y * dstStride, src + y * srcStride, rowBytes);
    cairo_surface_mark_dirty(surface);
    gst_video_frame_unmap(&frame);
    return surface;
}

// GStreamer's threads: keeps the newest picture and wakes the main thread once for it.
GstFlowReturn storeSample(GstSample* sample, gpointer data) {
    // Copied, since the posted work can outlive the one the sink holds.
    auto weak = *static_cast<SharedWeak*>(data);
    cairo_surface_t* surface = sample ? surfaceOfSample(sample) : nullptr;
    if (sample)
        gst_sample_unref(sample);
    auto shared = weak.lock();
    // A picture that can't be used is skipped with OK, since an error return would stop the
    // stream.
    if (!surface || !shared) {
        if (surface)
            cairo_surface_destroy(surface);
        return GST_FLOW_OK;
    }
    bool post = false;
    {
        // The pixels were copied before taking the lock, so the main thread waits only for a
        // pointer exchange.
        std::lock_guard lock(shared->mutex);
        if (shared->frame)
            cairo_surface_destroy(shared->frame);
        shared->frame = surface;
        // Posts only if no wake-up is pending. If three pictures arrive before the main loop
        // turns, one post is made and takeFrame() gets the third; the first two are freed here.
        post = !shared->framePosted;
        shared->framePosted = true;
    }
    if (post) {
        RunLoop::main().post([weak] {
            auto s = weak.lock();
            if (s && s->owner)
                s->owner->takeFrame();
        });
    }
    return GST_FLOW_OK;
}

GstFlowReturn onNewSample(GstAppSink* sink, gpointer data) {
    return storeSample(gst_app_sink_pull_sample(sink), data);
}

GstFlowReturn onNewPreroll(GstAppSink* sink, gpointer data) {
    return storeSample(gst_app_sink_pull_preroll(sink), data);
}

// Runs on whichever thread posts the message. Dropping keeps messages out of the bus's queue,
// which nothing here reads; the kinds of interest are held by a reference until the posted work
// has run.
GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
        case GST_MESSAGE_BUFFERING:
        case GST_MESSAGE_EOS:
        case GST_MESSAGE_ERROR:
        case GST_MESSAGE_STATE_CHANGED:
        case GST_MESSAGE_DURATION_CHANGED:
            break;
        default:
            return GST_BUS_DROP;
    }
    auto weak = *static_cast<SharedWeak*>(data);
    std::shared_ptr<GstMessage> held(gst_message_ref(message), gst_message_unref);
    RunLoop::main().post([weak, held] {
        auto s = weak.lock();
        if (s && s->owner)
            s->owner->handleMessage(held.get());
    });
    return GST_BUS_DROP;
}

void deleteWeak(gpointer data) {
    delete static_cast<SharedWeak*>(data);
}

constexpr double kNanoseconds = 1e9;

}  // namespace

GstMoviePlayerBackend::GstMoviePlayerBackend(MoviePlayerBackendClient& client)
    : client_(client), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

GstMoviePlayerBackend::~GstMoviePlayerBackend() {
    // Cleared first, so work already queued on the main loop finds no backend to call.
    shared_->owner = nullptr;
    teardown();
}

// Going to the null state waits for the streaming threads, so shared_->mutex must not be held
// here: storeSample() may be waiting for it.
void GstMoviePlayerBackend::teardown() {
    if (!pipeline_)
        return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
}

// Only the first failure after a prepare() is reported, and from posted work, so the client is not
// called back inside prepare(). failed_ then blocks play() and pause().
void GstMoviePlayerBackend::fail(const std::string& message) {
    if (failed_)
        return;
    failed_ = true;
    wantPlaying_ = false;
    std::weak_ptr<Shared> weak = shared_;
    RunLoop::main().post([weak, message] {
        auto s = weak.lock();
        if (s && s->owner)
            s->owner->client_.backendDidFinish(MovieFinishReason::PlaybackError, message);
    });
}

void GstMoviePlayerBackend::prepare(const std::string& url) {
    teardown();
    prerolled_ = ended_ = failed_ = false;
    // Starts as full, so a source that sends no buffering messages can play.
    bufferPercent_ = 100;
    pendingSeek_ = -1;
    duration_ = 0;
    loadState_ = MovieLoadState::Unknown;
    std::string error;
    if (!initialiseGstreamer(error)) {
        fail(error);
        return;
    }
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!playbin || !sink) {
        if (playbin)
            gst_object_unref(playbin);
        if (sink)
            gst_object_unref(sink);
        fail("the GStreamer playbin or appsink element is missing");
        return;
    }
    GstCaps* caps =
        gst_caps_from_string("video/x-raw, format=(string)BGRx, pixel-aspect-ratio=(fraction)1/1");
    // BGRx fits the four bytes per pixel that surfaceOfSample() copies. With sync, pictures come
    // at their clock time; with drop, a slow reader loses old ones instead of blocking the
    // pipeline.
    g_object_set(sink, "caps", caps, "sync", TRUE, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = onNewSample;
    callbacks.new_preroll = onNewPreroll;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new SharedWeak(shared_), deleteWeak);
    g_object_set(playbin, "uri", url.c_str(), "video-sink", sink, nullptr);

    GstBus* bus = gst_element_get_bus(playbin);
    // Set before the state change below, so the messages of the preroll are caught.
    gst_bus_set_sync_handler(bus, onBusMessage, new SharedWeak(shared_), deleteWeak);
    gst_object_unref(bus);
    pipeline_ = playbin;
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        fail("the movie does not open");
}

void GstMoviePlayerBackend::play() {
    if (!pipeline_ || failed_)
        return;
    wantPlaying_ = true;
    if (ended_) {
        ended_ = false;
        seek(0);
    }
    // With the buffer at 40 percent only the wish is recorded; the buffering message that reaches
    // 100 starts playback.
    if (bufferPercent_ >= 100)
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

void GstMoviePlayerBackend::pause() {
    if (!pipeline_ || failed_)
        return;
    // Cleared before the state change, so the resulting message reads as Paused rather than
    // Interrupted.
    wantPlaying_ = false;
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
}

void GstMoviePlayerBackend::stop() {
    wantPlaying_ = false;
    teardown();
    prerolled_ = false;
    loadState_ = MovieLoadState::Unknown;
    frame_.reset();
    // Taken only after teardown(), which must run unlocked.
    std::lock_guard lock(shared_->mutex);
    if (shared_->frame) {
        cairo_surface_destroy(shared_->frame);
        shared_->frame = nullptr;
    }
}

void GstMoviePlayerBackend::seek(double seconds) {
    if (!pipeline_)
        return;
    // Before the preroll only the latest request is kept, for handleMessage() to apply.
    if (!prerolled_) {
        pendingSeek_ = seconds;
        return;
    }
    ended_ = false;
    // GStreamer counts time in nanoseconds: 2.5 becomes 2500000000, and -3 becomes 0. The key unit
    // flag lands on a key frame, so the position reached may differ from the one asked for.
    auto at = static_cast<gint64>(std::max(0.0, seconds) * kNanoseconds);
    gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                            at);
}

double GstMoviePlayerBackend::position() const {
    if (!pipeline_)
        return 0;
    if (ended_)
        return duration();
    gint64 at = 0;
    if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &at) || at < 0)
        return 0;
    return static_cast<double>(at) / kNanoseconds;
}

// Zero means not known yet, so the pipeline is asked again on each call until it gives a length,
// which is then cached.
double GstMoviePlayerBackend::duration() const {
    if (pipeline_ && duration_ <= 0) {
        gint64 length = 0;
        if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &length) && length > 0)
            duration_ = static_cast<double>(length) / kNanoseconds;
    }
    return duration_;
}

ImagePtr GstMoviePlayerBackend::currentFrame() {
    return frame_;
}

void GstMoviePlayerBackend::takeFrame() {
    cairo_surface_t* surface = nullptr;
    {
        std::lock_guard lock(shared_->mutex);
        std::swap(surface, shared_->frame);
        shared_->framePosted = false;
    }
    // A stop() between the post and this call leaves no picture or no pipeline.
    if (!surface || !pipeline_) {
        if (surface)
            cairo_surface_destroy(surface);
        return;
    }
    frame_ = Image::imageWithCairoSurface(surface, 1);
    cairo_surface_destroy(surface);
    client_.backendFrameReady();
}

// Once prerolled, 100 percent gives Playable with PlaythroughOK; 40 percent gives Playable with
// Stalled if playback is wanted, else Playable alone. The client hears only of changes.
void GstMoviePlayerBackend::updateLoadState() {
    MovieLoadState state = MovieLoadState::Unknown;
    if (prerolled_) {
        state = MovieLoadState::Playable;
        if (bufferPercent_ >= 100)
            state = state | MovieLoadState::PlaythroughOK;
        else if (wantPlaying_)
            state = state | MovieLoadState::Stalled;
    }
    if (state == loadState_)
        return;
    loadState_ = state;
    client_.backendLoadStateChanged(state);
}

void GstMoviePlayerBackend::handleMessage(GstMessage* message) {
    if (!pipeline_)
        return;
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
            // Flushing seeks end with this message too, so only the first one counts as the
            // preroll. prerolled_ must be set before seek(), which would otherwise just store the
            // position again.
            if (!prerolled_) {
                prerolled_ = true;
                duration();
                if (pendingSeek_ >= 0) {
                    double at = pendingSeek_;
                    pendingSeek_ = -1;
                    seek(at);
                }
            }
            updateLoadState();
            break;
        case GST_MESSAGE_BUFFERING: {
            gint percent = 100;
            gst_message_parse_buffering(message, &percent);
            bufferPercent_ = percent;
            if (wantPlaying_)
                gst_element_set_state(pipeline_,
                                      percent < 100 ? GST_STATE_PAUSED : GST_STATE_PLAYING);
            updateLoadState();
            break;
        }
        case GST_MESSAGE_STATE_CHANGED: {
            // Elements inside the playbin post their own state changes; only the pipeline's count.
            if (GST_MESSAGE_SRC(message) != GST_OBJECT(pipeline_))
                break;
            GstState old = GST_STATE_NULL, now = GST_STATE_NULL, pending = GST_STATE_NULL;
            gst_message_parse_state_changed(message, &old, &now, &pending);
            if (now == GST_STATE_PLAYING)
                client_.backendPlaybackStateChanged(MoviePlaybackState::Playing);
            else if (now == GST_STATE_PAUSED && old == GST_STATE_PLAYING)
                client_.backendPlaybackStateChanged(wantPlaying_ ? MoviePlaybackState::Interrupted
                                                                 : MoviePlaybackState::Paused);
            break;
        }
        case GST_MESSAGE_DURATION_CHANGED:
            // Forgets the cached length so that the next line asks again.
            duration_ = 0;
            duration();
            break;
        case GST_MESSAGE_EOS:
            duration();
            ended_ = true;
            // Cleared before pausing, so the pause is not taken for an interruption.
            wantPlaying_ = false;
            gst_element_set_state(pipeline_, GST_STATE_PAUSED);
            client_.backendDidFinish(MovieFinishReason::PlaybackEnded, "");
            break;
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            std::string text = error && error->message ? error->message : "playback failed";
            g_clear_error(&error);
            // Stops the pipeline but keeps it until the next prepare(), stop() or destruction.
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            fail(text);
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
