// The space of the undo scratch file: which byte ranges hold records and which are free. A freed range is
// used again by the next record that fits (first fit, lowest offset), neighbouring free ranges merge, and free
// space at the end is handed out again from its start, so that a history that drops steps does not grow the
// file for ever.
#pragma once
#include <cstdint>
#include <iterator>
#include <map>

class TKelvoScratchSpace {
public:
    // The offset of size bytes (size > 0); raises EIntOverflow when the file would pass the largest offset.
    std::int64_t Allocate(std::int64_t size);
    // Gives back a range that Allocate handed out; raises ERangeError for one that is not wholly in use.
    void Release(std::int64_t offset, std::int64_t size);
    // One past the last byte in use: the length the file needs.
    std::int64_t End() const { return end_; }
    // Bytes in use.
    std::int64_t Used() const { return used_; }

private:
    // Free ranges below End(), offset -> size; never two adjacent.
    std::map<std::int64_t, std::int64_t> free_;
    std::int64_t end_ = 0;
    std::int64_t used_ = 0;
};
