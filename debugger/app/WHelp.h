// The help window: a fixed Polish description of the program.
#pragma once

#include <QCoreApplication>
#include <QDialog>

namespace tarnik {

class THelpWin : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(THelpWin)

public:
    explicit THelpWin(QWidget* parent = nullptr);
};

} // namespace tarnik
