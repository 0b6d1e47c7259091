// The pass as every run wires it: the symbol table on the wide hash, the Tarnik instruction set
// and the Assembler reading the source into the object code. Tests and fuzzers take it too, so
// that they exercise the run's own tables.
#pragma once

#include "asm/base/diagnostics.h"
#include "asm/base/source.h"
#include "asm/isa51/processor.h"
#include "asm/output/obj_code.h"
#include "asm/symbols/symbol_table.h"

namespace tasm {

class ProgramPass {
public:
    ProgramPass();
    ProgramPass(const ProgramPass&) = delete;
    ProgramPass& operator=(const ProgramPass&) = delete;

    // Every line of the source becomes an element of the code.
    void assemble(FileSource& source, ObjCode& code, DiagnosticCounters& counters);
    // The symbols the pass defined, the predefined ones included.
    const STable& symbols() const { return symbols_; }

private:
    static constexpr int SYMBOL_BUCKETS = 128; // to start with: the table grows

    Table symbols_;
    Proc_Tarnik instructionSet_;
};

} // namespace tasm
