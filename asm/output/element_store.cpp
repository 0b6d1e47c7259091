#include "element_store.h"

namespace tasm {

void* ElementStore::place(std::size_t size) {
    if (blocks_.empty() || blocks_.back().used + size > BLOCK_SIZE) {
        blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[BLOCK_SIZE]), 0});
    }
    Block& block = blocks_.back();
    void* at = block.bytes.get() + block.used;
    block.used += size;
    return at;
}

void ElementStore::clear() {
    blocks_.clear();
    count_ = 0;
}

} // namespace tasm
