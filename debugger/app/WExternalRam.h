// External data as the program's MOVX reads it, 256 bytes from a chosen address, as hex and
// characters; read again each time the program stops. The I/O page only when asked for:
// reading the LCD's data register moves its address counter, reading the A/D converter
// takes its result.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tarnik {

class TMainWin;

class TExternalRamWin : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TExternalRamWin)

public:
    // Reads through the main window's session.
    TExternalRamWin(TMainWin& main, QWidget* parent = nullptr);
    // Reads the bytes again, when the program is held.
    void refresh();
    QLineEdit* addressEdit() const { return address_; }
    QCheckBox* ioPage() const { return ioPage_; }
    QListWidget* rows() const { return rows_; }

private:
    TMainWin& main_;
    QLineEdit* address_;
    QCheckBox* ioPage_;
    QListWidget* rows_;
    QLabel* state_;
};

} // namespace tarnik
