// The student's breakpoints, and where a run may plant the monitor's traps for them. A trap is
// an LCALL over the first 3 bytes of its instruction: it must cover no other trap and no place
// the program may arrive at other than through the breakpoint's own instruction (a label, the
// target of a jump, an interrupt vector, where the program stands now). Where one would, the
// run is traced instead: the monitor looks at every instruction, which is slower.
#pragma once

#include "debugger/app/source_listing.h"
#include "debugger/image/program_image.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnik {

struct Breakpoint {
    std::uint16_t address = 0;
    bool enabled = true;
    int fileLine = 0; // the file's line it was set on (0: set by address), to follow the line
                      // when the program is assembled again
};

// A breakpoint as an editor keeps it: on a line of the file, enabled or not.
struct LineBreakpoint {
    int line = 0;
    bool enabled = true;
};

class Breakpoints {
public:
    // As many as the monitor takes in one run.
    static constexpr std::size_t MOST = 16;

    // Sets one at the address; answers why not, or an empty text.
    std::string add(std::uint16_t address, int fileLine = 0);
    bool remove(std::uint16_t address);
    void clear() { list_.clear(); }
    // Enables or disables the one at the address; false when there is none.
    bool enable(std::uint16_t address, bool enabled);
    bool has(std::uint16_t address) const;
    bool enabledAt(std::uint16_t address) const;
    // By address.
    const std::vector<Breakpoint>& all() const { return list_; }
    std::vector<std::uint16_t> enabledAddresses() const;
    // The breakpoints wanted placed anew, each keeping its enabled flag: one set on a line of
    // the file goes where(line), the line's address now, and goes away when the line has no
    // code any more; one set by address (fileLine 0) stays where it is.
    template <class Where> void place(const std::vector<Breakpoint>& wanted, Where where) {
        list_.clear();
        for (const Breakpoint& b : wanted) {
            std::optional<std::uint16_t> at =
                b.fileLine == 0 ? std::optional<std::uint16_t>(b.address) : where(b.fileLine);
            if (at && add(*at, b.fileLine).empty()) {
                enable(*at, b.enabled);
            }
        }
    }
    // The program assembled again: each breakpoint follows its line.
    template <class Where> void placeAgain(Where where) { place(std::vector(list_), where); }

private:
    std::vector<Breakpoint> list_;
};

// The places the program may arrive at other than from the instruction before: the labels of
// the listing, the targets of its jumps and calls, the interrupt vectors.
std::set<std::uint16_t> arrivalPoints(const ProgramImage& program, const SourceListing& listing);

// Why a run to these slots (breakpoints and target) cannot plant its traps: the first slot
// whose trap would cover another slot, an arrival point or the PC. None when all can go.
struct UnsafeTrap {
    std::uint16_t slot;
    std::uint16_t covered;
};
std::optional<UnsafeTrap> unsafeTrap(const std::vector<std::uint16_t>& slots, std::uint16_t pc,
                                     const std::set<std::uint16_t>& arrivals);

} // namespace tarnik
