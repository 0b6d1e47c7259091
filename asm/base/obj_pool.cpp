#include "obj_pool.h"

#include <cstring>

namespace tasm {

void* ObjPool::allocateInNewChunk(std::size_t n) {
    // A request larger than a chunk gets a chunk of its own size; the rest of the old chunk
    // stays unused.
    chunks_.emplace_back(new std::byte[n > CHUNK_SIZE ? n : CHUNK_SIZE]);
    used_ = n;
    return chunks_.back().get();
}

char* ObjPool::copyText(const char* text) {
    return copyText(std::string_view(text));
}

char* ObjPool::copyText(std::string_view text) {
    auto* copy = static_cast<char*>(allocate(text.size() + 1, 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void ObjPool::releaseAll() {
    chunks_.clear();
    used_ = CHUNK_SIZE;
}

} // namespace tasm
