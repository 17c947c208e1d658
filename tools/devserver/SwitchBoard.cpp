/*
 * Picks the fault switches for a request and counts down those set for a limited number of
 * requests. Patterns are kept in a flat list with one entry each, and the defaults stand apart
 * from it. The mutex covers both lookup and countdown, so two requests cannot share one last use.
 */
#include "tools/devserver/SwitchBoard.h"

#include <algorithm>

namespace devserver {

namespace {

bool isPrefixPattern(std::string_view pattern) {
    return !pattern.empty() && pattern.back() == '*';
}

bool matches(std::string_view pattern, std::string_view path) {
    if (isPrefixPattern(pattern))
        return path.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == path;
}

// One use of limited switches; true when they are used up.
bool countUse(Switches& switches) {
    // Zero means unlimited and is left untouched. With times 2, the first use leaves 1 and answers
    // false, and the second reaches 0 and answers true.
    if (switches.times <= 0)
        return false;
    return --switches.times == 0;
}

}  // namespace

void SwitchBoard::setDefaults(Switches switches) {
    std::lock_guard lock(mutex_);
    defaults_ = switches;
}

void SwitchBoard::set(std::string pathPattern, Switches switches) {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) {
        if (entry.pattern == pathPattern) {
            entry.switches = switches;
            return;
        }
    }
    entries_.push_back({std::move(pathPattern), switches});
}

void SwitchBoard::remove(std::string_view pathPattern) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.pattern == pathPattern; });
}

void SwitchBoard::clear() {
    std::lock_guard lock(mutex_);
    defaults_ = {};
    entries_.clear();
}

Switches SwitchBoard::take(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!matches(it->pattern, path))
            continue;
        if (!isPrefixPattern(it->pattern)) {
            best = it;
            break;
        }
        if (best == entries_.end() || it->pattern.size() > best->pattern.size())
            best = it;
    }
    if (best == entries_.end()) {
        Switches used = defaults_;
        if (countUse(defaults_))
            defaults_ = {};
        return used;
    }
    // Copied first, because the entry may be erased below.
    Switches used = best->switches;
    if (countUse(best->switches))
        entries_.erase(best);
    return used;
}

}  // namespace devserver
