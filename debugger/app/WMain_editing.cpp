// Editing in the main window: a breakpoint set or cleared by a click in the margin of the
// program view or the source pane, a value changed where it is shown by a double-click.
#include "WMain.h"
#include "debugger/app/panel_rows.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <cstdio>

namespace tarnik {

void TMainWin::openEditor(QWidget* parent, const QRect& rect, const std::string& name,
                          const QString& value) {
    // Only one value editor exists at a time: an open one is deleted later, and because editor_ is
    // a QPointer it reads null once that editor is gone.
    if (editor_ != nullptr) {
        editor_->deleteLater(); // one editor at a time
    }
    // When the typed text is accepted, it is trimmed and sent to the session as the new value of
    // name, and the window draws the session's answer.
    auto* editor = new ValueEditor(parent, [this, name](const QString& typed) {
        present(session_.setValue(name, typed.trimmed().toStdString()));
    });
    editor->setObjectName("ValueEditor");
    editor->setFont(courier());
    // The editor sits over the shown value, two pixels wider on the left and fourteen on the
    // right, so that a longer entry still fits.
    editor->setGeometry(rect.adjusted(-2, -1, 14, 1));
    editor->setText(value);
    // The whole old value is selected, so typing replaces it.
    editor->selectAll();
    editor->show();
    editor->setFocus();
    editor_ = editor;
}

void TMainWin::editValue(const std::string& name) {
    QLabel* box = values_.at(name);
    if (!enabled_.setValue) {
        return;
    }
    openEditor(box->parentWidget(), box->geometry(), name, box->text());
}

void TMainWin::editRamByte(int address) {
    // Only the 128 internal RAM bytes, 00H to 7FH, can be edited, and only while the session
    // allows setting values.
    if (!enabled_.setValue || address < 0 || address > 0x7F) {
        return;
    }
    QListWidgetItem* row = ViewRam->item(address / 8);
    if (row == nullptr) {
        return;
    }
    QFontMetrics metrics(ViewRam->font());
    int cell = metrics.horizontalAdvance('0');
    QRect rect = ViewRam->visualItemRect(row);
    // Each RAM row shows eight bytes. Four characters come before the first byte, and each byte
    // takes three characters. Address 31H is row 6, column 4 + 1*3 = 7.
    int column = 4 + (address % 8) * 3;
    QRect byte(rect.left() + 3 + column * cell, rect.top(), 2 * cell + 2, rect.height());
    char name[8];
    // The name takes the form "31H", which the session accepts as a RAM address.
    std::snprintf(name, sizeof name, "%2.2XH", address);
    QString value = QString("%1")
                        .arg(views_.ram.bytes[static_cast<std::size_t>(address)], 2, 16, QChar('0'))
                        .toUpper();
    openEditor(ViewRam->viewport(), byte, name, value);
}

void TMainWin::toggleBreakpointAt(QListWidget* list, int row) {
    present(list == ViewDAss ? session_.toggleBreakpointAtProgramRow(row)
                             : session_.toggleBreakpointAtSourceRow(row));
}

// A left press on a row of the program or source view toggles that row's breakpoint when it lands
// in the margin, and otherwise chooses the line. A press below the last row is left to the list.
bool TMainWin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (QListWidget* list : {ViewDAss, ViewSource}) {
            if (watched == list->viewport() && mouse->button() == Qt::LeftButton) {
                int row = list->row(list->itemAt(mouse->position().toPoint()));
                if (row < 0) {
                    return false;
                }
                if (mouse->position().x() < MARGIN) {
                    toggleBreakpointAt(list, row);
                } else if (list == ViewDAss) {
                    chooseProgramLine(row);
                } else {
                    chooseSourceLine(row);
                }
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == ViewRam->viewport()) {
            int row = ViewRam->row(ViewRam->itemAt(mouse->position().toPoint()));
            int cell = QFontMetrics(ViewRam->font()).horizontalAdvance('0');
            // This reverses editRamByte's layout. Columns below 4 hold the row's address. A click
            // past the eighth byte is taken as that eighth byte.
            int column = (static_cast<int>(mouse->position().x()) - 3) / cell;
            if (row >= 0 && column >= 4) {
                editRamByte(row * 8 + std::min((column - 4) / 3, 7));
            }
            return true;
        }
        // A double-click on a register or flag box opens the editor for its value.
        for (const auto& [name, box] : values_) {
            if (watched == box) {
                editValue(name);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarnik
