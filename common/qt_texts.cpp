#include "qt_texts.h"

#include "common/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarnik {

namespace {
QTranslator* ours = nullptr;
QTranslator* qts = nullptr;
} // namespace

void installTranslators(QCoreApplication& app) {
    for (QTranslator** installed : {&ours, &qts}) {
        if (*installed != nullptr) {
            QCoreApplication::removeTranslator(*installed);
            delete *installed;
            *installed = nullptr;
        }
    }
    if (language() != Language::Polish) {
        return;
    }
    ours = new QTranslator(&app);
    if (ours->load(":/translations/tarnik_pl.qm")) {
        QCoreApplication::installTranslator(ours);
    }
    qts = new QTranslator(&app);
    if (qts->load("qtbase_pl", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qts);
    }
}

} // namespace tarnik
