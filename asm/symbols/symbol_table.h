// Chained hash tables of names: symbols, macros and mnemonics all live in one kind of table.
#pragma once

#include "asm/base/obj_pool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tasm {

// Kind bits of a symbol; the same byte is the type of an evaluated expression.
using SymKind = std::uint8_t;
constexpr SymKind K_CONST = 0x01;
constexpr SymKind K_SET = 0x02;
constexpr SymKind K_ADDR = 0x04;
constexpr SymKind K_BIT = 0x08;
constexpr SymKind K_REG = 0x10;

// Base of every entry kept in an STable: the entry's name and the chain link. The name's
// characters belong to whoever made the entry and outlive it: a static text for the
// mnemonics, the run's pool for macros, the table's own pool for symbols.
class _String {
public:
    explicit _String(const char* name) : name_(name) {}
    virtual ~_String() = default;
    _String(const _String&) = delete;
    _String& operator=(const _String&) = delete;

    const char* name() const { return name_; }
    _String* next = nullptr;
    // The name's hash in the table that holds the entry, set when it is inserted, so that a
    // chain is walked by comparing numbers rather than names.
    std::uint32_t key = 0;

private:
    const char* name_;
};

class SymbVal : public _String {
public:
    SymbVal(const char* name, std::uint16_t value, SymKind kind)
        : _String(name), value(value), kind(kind) {}
    std::uint16_t value;
    SymKind kind;
};

// How a table spreads names over its buckets. The narrow 16-bit hash serves the small fixed
// set of mnemonics; it gives numbered names (L1, L2, ... L999) only a few hundred values, so
// the symbol and macro tables, which may hold tens of thousands of names, use a wide one.
enum class Spread : std::uint8_t { Narrow, Wide };

// A chained hash table that doubles its buckets whenever it holds more entries than half its
// buckets, so that a small program pays for a small table and a large one keeps short chains.
// Chains keep their newest entry first. It does not own its entries: destroying it frees the
// buckets only (the mnemonic table's entries are static objects), and clear() destroys each entry.
class STable {
public:
    // count: the buckets to start with, rounded up to a power of two.
    explicit STable(int count, Spread spread = Spread::Narrow);
    STable(const STable&) = delete;
    STable& operator=(const STable&) = delete;

    static std::uint16_t hashName(std::string_view name);
    static std::uint32_t wideHash(std::string_view name);

    _String* lookup(std::string_view name) const;
    // Starts bringing the name's bucket into the cache, for an insert or lookup a little later.
    void prefetch(std::string_view name) const;
    // Links the entry in and answers none, or answers the entry already there under the name
    // (the table is then unchanged and the offered entry still belongs to the caller).
    _String* insert(_String* entry);
    // Destroys every entry.
    void clear();
    // A symbol made in the table's own pool, name and all. Such entries are never destroyed
    // one by one: clear() releases the pool at once.
    SymbVal* makeSymbol(std::string_view name, std::uint16_t value, SymKind kind);

    int bucketCount() const { return static_cast<int>(buckets_.size()); }
    const _String* bucket(int i) const { return buckets_[static_cast<std::size_t>(i)]; }

private:
    std::uint32_t keyOf(std::string_view name) const {
        return spread_ == Spread::Narrow ? hashName(name) : wideHash(name);
    }
    _String*& headOf(std::uint32_t key) { return buckets_[key & (buckets_.size() - 1)]; }
    void grow();

    std::vector<_String*> buckets_;
    std::size_t size_ = 0;
    Spread spread_;
    ObjPool pool_; // the entries makeSymbol made, when it is used
};

// An STable that owns its entries: the symbol table, whose symbols come from makeSymbol.
class Table : public STable {
public:
    using STable::STable;
    ~Table() { clear(); }
};

} // namespace tasm
