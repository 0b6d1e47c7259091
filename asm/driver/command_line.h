// tarnikasm's command line, read alike by the command-line program and the window program it
// hands --gui over to.
#pragma once

namespace tasm {

struct CommandLine {
    enum class Action { Assemble, Help, Version, Refused };
    Action action = Action::Assemble;
    bool gui = false;
    bool gnuDiagnostics = false;   // --diagnostics=gnu: a line per diagnostic for editors
    const char* file = nullptr;    // the first file; further ones are ignored
    const char* refused = nullptr; // the option that was not understood
};

CommandLine readCommandLine(int argc, char** argv);

extern const char* const USAGE;

} // namespace tasm
