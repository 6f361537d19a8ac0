#pragma once
// The static objects that moved anyway, for the services that skip static objects: each service
// reads the moves noted since its last read, so a rare move of scenery still reaches it.
#include "engine/core/object.h"

#include <cstdint>
#include <vector>

namespace quarn {

class StaticMoveLog {
public:
    using Reader = int;
    Reader addReader();
    void removeReader(Reader reader);
    // Nothing is kept while no service reads.
    void note(Handle object);
    // Visits the objects noted since this reader's last read (an object may come more than once).
    // Returns false instead when the reader fell so far behind that the oldest notes were dropped:
    // it must then treat every static object as moved.
    template <class F>
    bool read(Reader reader, F&& visit) {
        std::uint64_t& cursor = cursors_[static_cast<std::size_t>(reader)];
        const bool complete = cursor >= base_;
        for (std::uint64_t i = complete ? cursor : base_; i < base_ + entries_.size(); ++i)
            visit(entries_[static_cast<std::size_t>(i - base_)]);
        cursor = base_ + entries_.size();
        trim();
        return complete;
    }

    // Notes kept for the slowest reader: past twice this many the oldest half is dropped.
    static constexpr std::size_t kMostKept = 1 << 16;

private:
    static constexpr std::uint64_t kNoReader = ~std::uint64_t(0);
    void trim();

    std::vector<Handle> entries_;
    std::uint64_t base_ = 0;               // sequence number of entries_[0]
    std::vector<std::uint64_t> cursors_;   // per reader, the sequence number of its next note
    int readers_ = 0;
};

}  // namespace quarn
