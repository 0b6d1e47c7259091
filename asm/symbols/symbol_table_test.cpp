#include "symbol_table.h"

#include <gtest/gtest.h>

namespace tasm {
namespace {

TEST(HashName, MatchesTheDocumentedExamples) {
    EXPECT_EQ(STable::hashName("A"), 65);
    EXPECT_EQ(STable::hashName("A") % 101, 65);
    EXPECT_EQ(STable::hashName("ACC"), 449);
    EXPECT_EQ(STable::hashName("ACC") % 101, 45);
    EXPECT_EQ(STable::hashName("MOV"), 508);
    EXPECT_EQ(STable::hashName("MOV") % 29, 15);
    EXPECT_EQ(STable::hashName(""), 0);
}

TEST(HashName, TakesHighBytesAsNegative) {
    // 0xC1 sign-extends to FFFFFFC1h: the low 16 bits are FFC1h.
    EXPECT_EQ(STable::hashName("\xC1"), 0xFFC1);
    EXPECT_EQ(STable::hashName("A\xC1"), ((65 << 1) ^ 0xFFFFFFC1U) & 0xFFFF);
}

TEST(STable, LookupIsExactAndCaseSensitive) {
    Table t(101);
    EXPECT_EQ(t.insert(t.makeSymbol("LOOP", 1, K_ADDR)), nullptr);
    EXPECT_EQ(t.insert(t.makeSymbol("loop", 2, K_ADDR)), nullptr);
    auto* upper = static_cast<SymbVal*>(t.lookup("LOOP"));
    auto* lower = static_cast<SymbVal*>(t.lookup("loop"));
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->value, 1);
    EXPECT_EQ(lower->value, 2);
    EXPECT_EQ(t.lookup("Loop"), nullptr);
    EXPECT_EQ(t.lookup("LOO"), nullptr);
    EXPECT_EQ(t.lookup("LOOPS"), nullptr);
}

TEST(STable, DuplicateInsertReturnsTheExistingEntryAndChangesNothing) {
    Table t(1);
    auto* first = t.makeSymbol("X", 1, K_ADDR);
    ASSERT_EQ(t.insert(first), nullptr);
    ASSERT_EQ(t.insert(t.makeSymbol("Y", 2, K_ADDR)), nullptr);
    auto* second = t.makeSymbol("X", 7, K_CONST);
    EXPECT_EQ(t.insert(second), first);
    EXPECT_EQ(static_cast<SymbVal*>(t.lookup("X"))->value, 1);
}

// The table grows as it fills; every name stays found, duplicates stay refused, and every
// chain keeps its newest entry first, for both spreads.
TEST(STable, GrowsAndKeepsEveryChainNewestFirst) {
    for (Spread spread : {Spread::Narrow, Spread::Wide}) {
        Table t(1, spread);
        const int n = 5000;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(t.insert(t.makeSymbol("L" + std::to_string(i), static_cast<std::uint16_t>(i),
                                            K_ADDR)),
                      nullptr);
        }
        EXPECT_GE(t.bucketCount(), 2 * n);
        EXPECT_LE(t.bucketCount(), 4 * n);
        int seen = 0;
        for (int b = 0; b < t.bucketCount(); ++b) {
            int previous = n;
            for (const _String* e = t.bucket(b); e != nullptr; e = e->next) {
                int value = static_cast<const SymbVal*>(e)->value;
                EXPECT_LT(value, previous) << "bucket " << b;
                previous = value;
                ++seen;
            }
        }
        EXPECT_EQ(seen, n);
        for (int i = 0; i < n; i += 7) {
            auto* found = static_cast<SymbVal*>(t.lookup("L" + std::to_string(i)));
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->value, i);
            auto* again = t.makeSymbol("L" + std::to_string(i), 0, K_ADDR);
            EXPECT_EQ(t.insert(again), found);
        }
    }
}

TEST(STable, ClearEmptiesEveryBucket) {
    Table t(7);
    for (const char* name : {"ACC", "B", "P1", "SP", "R", "LOOP"}) {
        t.insert(t.makeSymbol(name, 0, K_REG));
    }
    t.clear();
    for (int i = 0; i < t.bucketCount(); ++i) {
        EXPECT_EQ(t.bucket(i), nullptr);
    }
    EXPECT_EQ(t.lookup("ACC"), nullptr);
}

} // namespace
} // namespace tasm
