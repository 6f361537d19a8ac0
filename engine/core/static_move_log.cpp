/*
 * Keeps one growing list of moved handles, numbered by a running sequence, and one cursor per
 * reader into that sequence; a note goes once the slowest cursor has passed it or the list hits
 * its limit.
 */
#include "engine/core/static_move_log.h"

#include <algorithm>

namespace quarn {

StaticMoveLog::Reader StaticMoveLog::addReader() {
    ++readers_;
    const std::uint64_t now = base_ + entries_.size();
    auto freeSlot = std::find(cursors_.begin(), cursors_.end(), kNoReader);
    if (freeSlot != cursors_.end()) {
        *freeSlot = now;
        return static_cast<Reader>(freeSlot - cursors_.begin());
    }
    cursors_.push_back(now);
    return static_cast<Reader>(cursors_.size() - 1);
}

void StaticMoveLog::removeReader(Reader reader) {
    cursors_[static_cast<std::size_t>(reader)] = kNoReader;
    --readers_;
    trim();
}

void StaticMoveLog::note(Handle object) {
    if (readers_ == 0) return;
    entries_.push_back(object);
    // With kMostKept at 65536, the note that makes 131072 entries drops the first 65536 and raises
    // base_ as much; a cursor left below base_ makes that reader's next read return false.
    if (entries_.size() >= 2 * kMostKept) {  // dropped in halves, so a long stall costs little per note
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kMostKept));
        base_ += kMostKept;
    }
}

// Drops the notes every reader has read.
void StaticMoveLog::trim() {
    std::uint64_t slowest = base_ + entries_.size();
    for (std::uint64_t cursor : cursors_)
        if (cursor != kNoReader) slowest = std::min(slowest, cursor);
    if (slowest <= base_) return;
    const std::size_t done = static_cast<std::size_t>(slowest - base_);
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(done));
    base_ = slowest;
}

}  // namespace quarn
