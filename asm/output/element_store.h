// Where the elements of a run live: built one after the other in large blocks, in source
// order. Walking them needs no table of pointers, eight bytes a line that a long program
// would feel: each element knows how many bytes it takes.
#pragma once

#include "asm/output/elements.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace tasm {

class ElementStore {
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t used = 0;
    };

public:
    static constexpr std::size_t BLOCK_SIZE = 65536;

    ElementStore() = default;
    ElementStore(const ElementStore&) = delete;
    ElementStore& operator=(const ElementStore&) = delete;

    template <class T, class... Args> T* make(Args&&... args) {
        static_assert(std::is_base_of_v<ObjElm, T>);
        static_assert(sizeof(T) % alignof(ObjElm) == 0 && alignof(T) == alignof(ObjElm));
        static_assert(sizeof(T) <= 255, "the size is kept in a byte");
        T* element = new (place(sizeof(T))) T(std::forward<Args>(args)...);
        element->span = static_cast<std::uint8_t>(sizeof(T));
        ++count_;
        return element;
    }

    int count() const { return count_; }
    // Elements are never destroyed one by one: the blocks go at once.
    void clear();

    class Iterator {
    public:
        Iterator(const std::vector<Block>* blocks, std::size_t block)
            : blocks_(blocks), block_(block) {}
        ObjElm* operator*() const {
            return std::launder(
                reinterpret_cast<ObjElm*>((*blocks_)[block_].bytes.get() + offset_));
        }
        Iterator& operator++() {
            offset_ += (**this)->span;
            if (offset_ == (*blocks_)[block_].used) {
                ++block_;
                offset_ = 0;
            }
            return *this;
        }
        bool operator!=(const Iterator& other) const {
            return block_ != other.block_ || offset_ != other.offset_;
        }

    private:
        const std::vector<Block>* blocks_;
        std::size_t block_;
        std::size_t offset_ = 0;
    };
    Iterator begin() const { return {&blocks_, 0}; }
    Iterator end() const { return {&blocks_, blocks_.size()}; }

private:
    void* place(std::size_t size);

    std::vector<Block> blocks_;
    int count_ = 0;
};

} // namespace tasm
