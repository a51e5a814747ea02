#include "app/core/TKelvoScratchSpace.h"

#include "classlib/core/Checked.h"

std::int64_t TKelvoScratchSpace::Allocate(std::int64_t size) {
    if (size <= 0) RaiseRangeError(size, 0);
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->second < size) continue;
        const std::int64_t offset = it->first;
        const std::int64_t rest = it->second - size;
        free_.erase(it);
        if (rest > 0) free_.emplace(offset + size, rest);
        used_ += size;
        return offset;
    }
    const std::int64_t offset = end_;
    end_ = CheckedAdd(end_, size);
    used_ += size;
    return offset;
}

void TKelvoScratchSpace::Release(std::int64_t offset, std::int64_t size) {
    if (size <= 0 || offset < 0 || offset > end_ - size) RaiseRangeError(offset, end_);
    // The range must touch no free range: the nearest free range below ends at or before it, the next one
    // starts at or after its end.
    auto next = free_.lower_bound(offset);
    if (next != free_.end() && next->first < offset + size) RaiseRangeError(offset, end_);
    if (next != free_.begin()) {
        auto before = std::prev(next);
        if (before->first + before->second > offset) RaiseRangeError(offset, end_);
    }
    used_ -= size;
    std::int64_t start = offset, length = size;
    if (next != free_.end() && next->first == offset + size) {
        length += next->second;
        next = free_.erase(next);
    }
    if (next != free_.begin()) {
        auto before = std::prev(next);
        if (before->first + before->second == start) {
            start = before->first;
            length += before->second;
            free_.erase(before);
        }
    }
    if (start + length == end_)
        end_ = start;
    else
        free_.emplace(start, length);
}
