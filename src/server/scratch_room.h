#pragma once

#include <cstddef>
#include <vector>

namespace server {

/// Room for what a thread zips or packs before it knows the size: the text is written into it and
/// copied out at its size, where a string of the largest size that it could take was cleared, and
/// its memory fetched, for each reply and record. The thread keeps room for texts of the usual
/// sizes; a larger one gets room of its own. One at a time in a thread.
class ScratchRoom {
public:
    explicit ScratchRoom(std::size_t size) {
        thread_local std::vector<char> kept;
        room_ = size <= MOST_KEPT ? &kept : &own_;
        if (room_->size() < size) {
            room_->resize(size);
        }
    }
    ScratchRoom(const ScratchRoom&) = delete;
    ScratchRoom& operator=(const ScratchRoom&) = delete;

    char* data() { return room_->data(); }
    std::size_t size() const { return room_->size(); }

private:
    /// Many times a player's record, zipped or not.
    static constexpr std::size_t MOST_KEPT = 256 * 1024;

    std::vector<char> own_;
    std::vector<char>* room_;
};

} // namespace server
