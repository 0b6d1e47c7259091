// The windows' texts in the language in use: Qt's translator reads the catalog built for it,
// and Qt's own dialogs (their OK and Cancel) take Qt's Polish where it is installed.
#pragma once

class QCoreApplication;

namespace tarnik {

// The translators of the language in use, in place of any installed before; call once the
// application exists and the language is chosen.
void installTranslators(QCoreApplication& app);

} // namespace tarnik
