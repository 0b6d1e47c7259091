// The About box.
#pragma once

#include <QCoreApplication>
#include <QDialog>

namespace tarnik {

class TAboutBox : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TAboutBox)

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace tarnik
