#include "symbol_table.h"

#include <algorithm>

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
// Names are short: a plain loop beats a call into the library.
bool sameName(const _String* e, std::string_view name) {
    const char* stored = e->name();
    for (char c : name) {
        if (*stored++ != c || c == '\0') {
            return false;
        }
    }
    return *stored == '\0';
}
} // namespace

_String* STable::lookup(std::string_view name) const {
    if (size_ == 0) {
        return nullptr; // the macro table of most programs
    }
    std::uint32_t key = keyOf(name);
    for (_String* e = buckets_[key & (buckets_.size() - 1)]; e != nullptr; e = e->next) {
        if (e->key == key && sameName(e, name)) {
            return e;
        }
    }
    return nullptr;
}

_String* STable::insert(_String* entry) {
    std::string_view name = entry->name();
    std::uint32_t key = keyOf(name);
    _String*& head = headOf(key);
    for (_String* e = head; e != nullptr; e = e->next) {
        if (e->key == key && sameName(e, name)) {
            return e;
        }
    }
    entry->key = key;
    entry->next = head;
    head = entry;
    // At most one entry for two buckets: most new names then find their bucket empty, and a
    // name costs one look into memory rather than a walk along a chain.
    if (++size_ > buckets_.size() / 2) {
        grow();
    }
    return nullptr;
}

// Each old chain splits into two new ones; appending keeps every chain newest first.
void STable::grow() {
    std::size_t half = buckets_.size();
    std::vector<_String*> grown(2 * half, nullptr);
    for (std::size_t i = 0; i < half; ++i) {
        _String** tails[2] = {&grown[i], &grown[i + half]};
        for (_String* e = buckets_[i]; e != nullptr;) {
            _String* next = e->next;
            _String**& tail = tails[(e->key & half) != 0 ? 1 : 0];
            e->next = nullptr;
            *tail = e;
            tail = &e->next;
            e = next;
        }
    }
    buckets_.swap(grown);
}

void STable::prefetch(std::string_view name) const {
    __builtin_prefetch(&buckets_[keyOf(name) & (buckets_.size() - 1)]);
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
