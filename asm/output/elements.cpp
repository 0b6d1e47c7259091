#include "elements.h"

#include <algorithm>
#include <string>

namespace tasm {

namespace {
constexpr char HEX[] = "0123456789ABCDEF";

char* blanks(char* at, int n) {
    for (int i = 0; i < n; ++i) {
        *at++ = ' ';
    }
    return at;
}
} // namespace

char* putHex(char* at, unsigned value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        at[i] = HEX[value & 0xF];
    }
    return at + digits;
}

char* ObjElm::listObject(char* at) const {
    return blanks(at, 16);
}

char* ObjAddr::listObject(char* at) const {
    at = putHex(at, address, 4);
    *at++ = ':';
    return blanks(at, 11);
}

char* ObjVal::listObject(char* at) const {
    at = putHex(blanks(at, 6), value, 4);
    return blanks(at, 6);
}

char* ObjCond::listObject(char* at) const {
    std::string number = std::to_string(level);
    if (level >= 0 && level < 10) {
        number.insert(0, 1, '0');
    }
    at = blanks(at, 6);
    *at++ = '[';
    at = std::copy(number.begin(), number.end(), at);
    *at++ = ']';
    return blanks(at, 6);
}

char* ObjMnemo0::listObject(char* at) const {
    at = putHex(at, address, 4);
    *at++ = ':';
    *at++ = ' ';
    int n = length();
    for (int i = 0; i < 3; ++i) {
        if (i < n) {
            at = putHex(at, byteAt(i), 2);
        } else {
            at = blanks(at, 2);
        }
        *at++ = ' ';
    }
    *at++ = ' ';
    return at;
}

char* ObjData::listContinuation(char* at, int n) const {
    at = putHex(blanks(at, 8), (address + 3U * static_cast<unsigned>(n)) & 0xFFFF, 4);
    *at++ = ':';
    *at++ = ' ';
    for (int i = 3 * n; i < 3 * n + 3 && i < count; ++i) {
        at = putHex(at, bytes[i], 2);
        *at++ = ' ';
    }
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

ObjMnemo::ObjMnemo(std::uint16_t address, int length, const std::uint8_t* source)
    : ObjMnemo0(address), bytes{source[0], source[1], source[2]},
      length_(static_cast<std::uint8_t>(length)) {}

void ObjMnUpd1::update(UpdateContext& context) {
    std::uint8_t code = first->encode(bytes, address, first->text, context.symbols);
    if (code != 0) {
        recordDiagnostic(diag, code, context.counters);
    }
}

void ObjMnUpd2::update(UpdateContext& context) {
    for (DeferredOperand* clone : {first, second}) {
        std::uint8_t code = clone->encode(bytes, address, clone->text, context.symbols);
        if (code != 0) {
            recordDiagnostic(diag, code, context.counters);
        }
    }
}

} // namespace tasm
