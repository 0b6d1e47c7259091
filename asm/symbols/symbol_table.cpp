#include "symbol_table.h"

#include <algorithm>
#include <cstring>

namespace tasm {

STable::STable(int count, Spread spread) : spread_(spread) {
    std::size_t n = 1;
    while (n < static_cast<std::size_t>(count)) {
        n *= 2;
    }
    buckets_.assign(n, nullptr);
}

std::uint16_t STable::hashName(std::string_view name) {
    std::uint32_t h = 0;
    for (char c : name) {
        // Bytes 80h to FFh count as negative, sign-extended to 32 bits.
        auto byte =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        h = (h << 1) ^ byte;
    }
    return static_cast<std::uint16_t>(h & 0xFFFF);
}

std::uint32_t STable::wideHash(std::string_view name) {
    std::uint32_t h = 2166136261U; // FNV-1a
    for (char c : name) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return h;
}

namespace {
bool sameName(const _String* e, std::string_view name) {
    return std::strncmp(e->name(), name.data(), name.size()) == 0 && e->name()[name.size()] == '\0';
}
} // namespace

_String* STable::lookup(std::string_view name) const {
    std::uint32_t key = keyOf(name);
    for (_String* e = buckets_[key & (buckets_.size() - 1)]; e != nullptr; e = e->next) {
        if (e->key == key && sameName(e, name)) {
            return e;
        }
    }
    return nullptr;
}

_String* STable::insert(_String* entry) {
    std::uint32_t key = keyOf(entry->name());
    _String*& head = headOf(key);
    for (_String* e = head; e != nullptr; e = e->next) {
        if (e->key == key && std::strcmp(e->name(), entry->name()) == 0) {
            return e;
        }
    }
    entry->key = key;
    entry->next = head;
    head = entry;
    if (++size_ > buckets_.size()) {
        grow();
    }
    return nullptr;
}

// Each old chain splits into two new ones; appending keeps every chain newest first.
void STable::grow() {
    std::vector<_String*> old(buckets_.size() * 2, nullptr);
    old.swap(buckets_);
    std::vector<_String**> tails(buckets_.size());
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        tails[i] = &buckets_[i];
    }
    for (_String* e : old) {
        while (e != nullptr) {
            _String* next = e->next;
            std::size_t i = e->key & (buckets_.size() - 1);
            e->next = nullptr;
            *tails[i] = e;
            tails[i] = &e->next;
            e = next;
        }
    }
}

void STable::clear() {
    if (!pool_.empty()) {
        // Symbols made in the pool hold nothing of their own: the pool goes at once.
        std::fill(buckets_.begin(), buckets_.end(), nullptr);
        pool_.releaseAll();
        size_ = 0;
        return;
    }
    for (auto& head : buckets_) {
        _String* e = head;
        head = nullptr;
        while (e != nullptr) {
            _String* next = e->next;
            delete e;
            e = next;
        }
    }
    size_ = 0;
}

SymbVal* STable::makeSymbol(std::string_view name, std::uint16_t value, SymKind kind) {
    char* text = pool_.copyText(name);
    return new (pool_.allocate(sizeof(SymbVal), alignof(SymbVal))) SymbVal(text, value, kind);
}

} // namespace tasm
