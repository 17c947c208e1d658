#pragma once
// What a pull-to-refresh list is doing: nothing, a refresh from its pull-down header, or
// loading more rows from its footer. One runs at a time.

namespace platform {

enum class PullToRefreshState { Idle, Refreshing, LoadingMore };

}  // namespace platform
