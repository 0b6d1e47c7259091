/*
 * Shows the help text through say, so it follows the language in use. The text sits read-only in a
 * plain-text pane that fills the fixed-size dialog, with the vertical scroll bar always shown.
 */
#include "WHelp.h"

#include "common/texts.h"
#include "debugger/app/help_text.h"

#include <QPlainTextEdit>

namespace tarnik {

THelpWin::THelpWin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Help         "));
    setFixedSize(688, 453);
    auto* Opis = new QPlainTextEdit(this);
    Opis->setObjectName("Opis");
    Opis->setGeometry(0, 0, 688, 453);
    Opis->setReadOnly(true);
    Opis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = Opis->font();
    font.setPixelSize(13);
    Opis->setFont(font);
    Opis->setPlainText(QString::fromStdString(say(HELP_TEXT)));
}

} // namespace tarnik
