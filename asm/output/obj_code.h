// The elements of one run in source order, and the two files written from them.
#pragma once

#include "asm/base/byte_io.h"
#include "asm/base/obj_pool.h"
#include "asm/base/report_sink.h"
#include "asm/output/element_store.h"
#include "asm/output/elements.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tasm {

// A line of the listing as data, for a reader that would otherwise read the listing back: its
// number field, the address and bytes of its code column, its text.
struct ListedLine {
    std::string number; // "    12", ">    1", "2>   1"
    int depth = 0;      // 0 for a line of the file, 1 and more inside macro expansions
    int fileLine = 0;   // the line of the student's file (for an expansion: of the call)
    bool hasAddress = false;
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes; // those of DB and DW's continuation lines included
    std::string text;
};

class ObjCode {
public:
    ObjCode() = default;
    ObjCode(const ObjCode&) = delete;
    ObjCode& operator=(const ObjCode&) = delete;
    ~ObjCode() { release(); }

    // Builds the element of the line being assembled, after the elements of the lines before:
    // each line makes exactly one, and add() completes it.
    template <class T, class... Args> T* make(Args&&... args) {
        T* element = elements_.make<T>(std::forward<Args>(args)...);
        if constexpr (T::DEFERRED) {
            deferred_.push_back(element);
        }
        return element;
    }

    // text: the line's own text for a line of a macro expansion (level above 0).
    void add(ObjElm* element, const char* text = nullptr);
    int count() const { return elements_.count(); }
    ElementStore::Iterator begin() const { return elements_.begin(); }
    ElementStore::Iterator end() const { return elements_.end(); }

    void updateAll(UpdateContext& context);
    // Reads the file lines back through the source and copies every faulty line to the report;
    // lines, when given, gets every line as data too.
    void writeListing(ByteSink& file, ReportSink& report, std::vector<ListedLine>* lines = nullptr);
    void writeHex(ByteSink& file) const;
    void release();

    FileSource* source = nullptr;
    ObjPool pool; // what elements point to: bytes of data, operand copies, texts

private:
    ElementStore elements_;
    std::vector<ObjElm*> deferred_;          // the elements that update() completes, in order
    std::vector<const char*> expandedTexts_; // in element order, one per expanded line
};

} // namespace tasm
