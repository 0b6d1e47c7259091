#include "program_pass.h"

#include "asm/source/assembler.h"

namespace tasm {

ProgramPass::ProgramPass() : symbols_(SYMBOL_BUCKETS, Spread::Wide) {}

void ProgramPass::assemble(FileSource& source, ObjCode& code, DiagnosticCounters& counters) {
    Assembler assembler(instructionSet_, symbols_, code, counters);
    assembler.assembleSource(source);
}

} // namespace tasm
