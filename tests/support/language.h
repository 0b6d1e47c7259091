// A test's texts in the language it was written in, whatever the machine's locale; the
// language before comes back at the end of the scope.
#pragma once

#include "common/texts.h"

namespace tarnik::testing {

class InLanguage {
public:
    explicit InLanguage(Language language) : before_(tarnik::language()) { setLanguage(language); }
    ~InLanguage() { setLanguage(before_); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    Language before_;
};

} // namespace tarnik::testing
