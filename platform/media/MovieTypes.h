#pragma once
// The states, styles and notifications of the movie player.

#include <string_view>

namespace platform {

// What the player has loaded; flags that combine. Unknown (no flag) until the first load
// state is known.
enum class MovieLoadState : unsigned {
    Unknown = 0,
    Playable = 1 << 0,
    PlaythroughOK = 1 << 1,  // enough is buffered to play on without stopping
    Stalled = 1 << 2,        // playback waits for data
};
constexpr MovieLoadState operator|(MovieLoadState a, MovieLoadState b) {
    return static_cast<MovieLoadState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr MovieLoadState operator&(MovieLoadState a, MovieLoadState b) {
    return static_cast<MovieLoadState>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasFlag(MovieLoadState state, MovieLoadState flag) {
    return (state & flag) != MovieLoadState::Unknown;
}

enum class MoviePlaybackState { Stopped, Playing, Paused, Interrupted };

enum class MovieControlStyle { None, Embedded, Fullscreen, Default };

enum class MovieScalingMode { None, AspectFit, AspectFill, Fill };

enum class MovieFinishReason { PlaybackEnded, PlaybackError, UserExited };

// Posted on the default centre, on the main thread, with the player as object and sender.
inline constexpr std::string_view kMoviePlayerLoadStateDidChangeNotification =
    "MoviePlayerLoadStateDidChangeNotification";
// userInfo: kMoviePlayerPlaybackDidFinishReasonKey (integer, a MovieFinishReason) and, for an
// error, kMoviePlayerPlaybackErrorKey (text).
inline constexpr std::string_view kMoviePlayerPlaybackDidFinishNotification =
    "MoviePlayerPlaybackDidFinishNotification";
inline constexpr std::string_view kMoviePlayerPlaybackDidFinishReasonKey =
    "MoviePlayerPlaybackDidFinishReasonUserInfoKey";
inline constexpr std::string_view kMoviePlayerPlaybackErrorKey = "error";

}  // namespace platform
