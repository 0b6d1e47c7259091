// A bump allocator: the elements of a run and everything hanging off them, and the symbols
// of the symbol table. What it holds is released all at once, never piece by piece.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tasm {

class ObjPool {
public:
    static constexpr std::size_t CHUNK_SIZE = 16384;

    ObjPool() = default;
    ObjPool(const ObjPool&) = delete;
    ObjPool& operator=(const ObjPool&) = delete;

    void* allocate(std::size_t n, std::size_t align = alignof(std::max_align_t)) {
        std::size_t start = (used_ + align - 1) & ~(align - 1);
        if (chunks_.empty() || start + n > CHUNK_SIZE) {
            return allocateInNewChunk(n);
        }
        used_ = start + n;
        return chunks_.back().get() + start;
    }
    char* copyText(const char* text);
    char* copyText(std::string_view text); // NUL-terminated
    void releaseAll();
    bool empty() const { return chunks_.empty(); }

private:
    void* allocateInNewChunk(std::size_t n);
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::size_t used_ = CHUNK_SIZE; // no chunk is current at the start
};

} // namespace tasm
