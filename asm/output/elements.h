// The per-line elements of the object code: address, bytes, diagnostic, and listing columns.
#pragma once

#include "asm/base/diagnostics.h"
#include "asm/base/source.h"
#include "asm/symbols/symbol_table.h"

#include <cstdint>

namespace tasm {

// What the update pass after the last line needs.
struct UpdateContext {
    const STable& symbols;
    DiagnosticCounters& counters;
};

// The byte-source interface shared by elements and operands.
class ObjBuf {
public:
    virtual int length() const { return 0; }
    virtual std::uint8_t byteAt(int /*i*/) const { return 0; }

protected:
    ~ObjBuf() = default;
};

// An operand that named a symbol not yet defined, as an instruction's element keeps it: its
// own copy of the operand text, and how it is encoded once the pass has ended. The
// instruction set's operands are of this kind.
class DeferredOperand : public ObjBuf {
public:
    // Places the operand into bytes[0..2] and answers a diagnostic code (0 when none).
    virtual std::uint8_t encode(std::uint8_t* bytes, std::uint16_t address, const char* text,
                                const STable& symbols) const = 0;

    const char* text = nullptr; // a deferred copy's own operand text

protected:
    ~DeferredOperand() = default;
};

// One source line. Elements live in the run's pool and are never destroyed one by one.
class ObjElm : public ObjBuf {
public:
    explicit ObjElm(std::uint16_t address) : address(address) {}
    // Whether update() has work to do: only such elements are visited after the pass.
    static constexpr bool DEFERRED = false;
    virtual void update(UpdateContext& /*context*/) {}
    // Writes the object column of the listing line, 16 characters but for an IF nested
    // deeper than 99 levels (at most OBJECT_COLUMN_ROOM); answers where it ends.
    virtual char* listObject(char* at) const;
    // Writes continuation line n (n >= 1), line end included, at most CONTINUATION_ROOM
    // characters; answers where it ends.
    virtual char* listContinuation(char* at, int /*n*/) const { return at; }
    // Whether the object column shows the line's address.
    virtual bool listsAddress() const { return false; }

    // The text of a file line is read again from the file, that of an expanded macro line is
    // kept by the object code; the level tells which. Sixteen bytes with the table pointer
    // for most lines, so that a program of a million lines stays small.
    std::uint16_t address;
    std::uint8_t diag = 0;
    std::uint8_t level = 0;
    std::uint8_t span = 0; // the bytes the element takes in the run's element store

protected:
    ~ObjElm() = default;
};

class ObjAddr : public ObjElm {
public:
    using ObjElm::ObjElm;
    char* listObject(char* at) const override;
    bool listsAddress() const override { return true; }
};

class ObjVal : public ObjElm {
public:
    ObjVal(std::uint16_t address, std::uint16_t value) : ObjElm(address), value(value) {}
    char* listObject(char* at) const override;
    std::uint16_t value;
};

class ObjCond : public ObjElm {
public:
    ObjCond(std::uint16_t address, std::int32_t level) : ObjElm(address), level(level) {}
    char* listObject(char* at) const override;
    std::int32_t level;
};

// Lines with object bytes: the code column shows the address and up to three bytes.
class ObjMnemo0 : public ObjElm {
public:
    using ObjElm::ObjElm;
    char* listObject(char* at) const override;
    bool listsAddress() const override { return true; }
};

template <int N> class ObjMnemoN : public ObjMnemo0 {
public:
    ObjMnemoN(std::uint16_t address, const std::uint8_t* source) : ObjMnemo0(address) {
        for (int i = 0; i < N; ++i) {
            bytes[i] = source[i];
        }
    }
    int length() const override { return N; }
    std::uint8_t byteAt(int i) const override { return bytes[i]; }
    std::uint8_t bytes[N];
};

using ObjMnemo1 = ObjMnemoN<1>;
using ObjMnemo2 = ObjMnemoN<2>;
using ObjMnemo3 = ObjMnemoN<3>;

// Four or more bytes of DB or DW; the bytes live in the pool.
class ObjData : public ObjMnemo0 {
public:
    ObjData(std::uint16_t address, std::uint8_t count, const std::uint8_t* bytes)
        : ObjMnemo0(address), count(count), bytes(bytes) {}
    int length() const override { return count; }
    std::uint8_t byteAt(int i) const override { return bytes[i]; }
    char* listContinuation(char* at, int n) const override;
    std::uint8_t count;
    const std::uint8_t* bytes;
};

class ObjMnemo : public ObjMnemo0 {
public:
    ObjMnemo(std::uint16_t address, int length, const std::uint8_t* source);
    int length() const override { return length_; }
    std::uint8_t byteAt(int i) const override { return bytes[i]; }
    std::uint8_t bytes[3];

private:
    std::uint8_t length_;
};

// An instruction whose operands named symbols not yet defined: encoded again after the pass.
class ObjMnUpd1 : public ObjMnemo {
public:
    ObjMnUpd1(std::uint16_t address, int length, const std::uint8_t* bytes, DeferredOperand* first)
        : ObjMnemo(address, length, bytes), first(first) {}
    static constexpr bool DEFERRED = true;
    void update(UpdateContext& context) override;
    DeferredOperand* first;
};

class ObjMnUpd2 : public ObjMnemo {
public:
    ObjMnUpd2(std::uint16_t address, int length, const std::uint8_t* bytes, DeferredOperand* first,
              DeferredOperand* second)
        : ObjMnemo(address, length, bytes), first(first), second(second) {}
    static constexpr bool DEFERRED = true;
    void update(UpdateContext& context) override;
    DeferredOperand* first;
    DeferredOperand* second;
};

constexpr int OBJECT_COLUMN_ROOM = 32;
constexpr int CONTINUATION_ROOM = 32;

// Upper-case hex digits, zero-padded; answers where they end.
char* putHex(char* at, unsigned value, int digits);

} // namespace tasm
