// Large blocks that are filled once and then read, like the lines of a long evaluation, cost
// one page fault per 4 KB page when first written; on a virtual machine those faults take a
// third of a long evaluation's time. Asking the kernel for huge pages on such a block turns
// hundreds of faults into one. It is only advice: where the kernel has none, nothing changes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace veltrona {

void AdviseHugePages(const void* data, std::size_t bytes);

// Reserves room for count elements and asks for huge pages on it before anything is written
// there, the elements already in the list included.
template <typename T> void ReserveLarge(std::vector<T>& list, std::size_t count) {
    if (count <= list.capacity())
        return;
    std::vector<T> larger;
    larger.reserve(count);
    AdviseHugePages(larger.data(), larger.capacity() * sizeof(T));
    larger.insert(larger.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.swap(larger);
}

// Makes room for one more element before an emplace_back, doubling as the vector would,
// with the advice on every new block.
template <typename T> void RoomForOneMore(std::vector<T>& list) {
    if (list.size() == list.capacity())
        ReserveLarge(list, std::max<std::size_t>(8, 2 * list.capacity()));
}

} // namespace veltrona
