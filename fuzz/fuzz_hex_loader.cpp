// Fuzz target: a HEX file through the debugger's loader, then the program view of what it
// loaded, with a monitor image behind 8000H.
#include "debugger/disasm/disassembler.h"
#include "debugger/image/code_space.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    tarnik::ProgramImage program;
    tarnik::readHexFile(file, program.bytes, program.loadedFirst, program.loadedLast);
    static tarnik::MonitorImage monitor = [] {
        tarnik::MonitorImage image;
        tarnik::selectMonitorImage(image, 1, 22);
        return image;
    }();
    tarnik::CodeSpace code(program, monitor);
    tarnik::Disassembler disassembler(code);
    tarnik::DisasmLine line;
    // From the start of what was loaded, and across the end of the code space.
    std::uint16_t at = program.loadedFirst <= program.loadedLast ? program.loadedFirst : 0;
    for (int i = 0; i < 64; ++i) {
        at = disassembler.disassembleLine(line, at);
    }
    at = 0xFFF0;
    for (int i = 0; i < 16; ++i) {
        at = disassembler.disassembleLine(line, at);
    }
    return 0;
}
