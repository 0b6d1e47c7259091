// A pseudo-terminal that stands in for the board's serial connector: the board serves the
// master side, a debugger opens the slave side like any serial port.
#pragma once

#include <string>

namespace board {

class PseudoTerminal {
public:
    // Opens a new pseudo-terminal in raw mode; throws std::system_error when it cannot.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    // Makes path a symbolic link to the slave side, replacing an old link; removed again by
    // the destructor. Throws std::system_error when it cannot.
    void linkAs(const std::string& path);

private:
    int master_ = -1;
    int keeper_ = -1; // holds the slave open, so that the line stays up between debuggers
    std::string slavePath_;
    std::string link_;
};

} // namespace board
