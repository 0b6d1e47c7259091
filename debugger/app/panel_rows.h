// The rows of the window's panels: what their items' data tells the delegate to paint (the
// current line, the caller, the chosen line, what changed, a breakpoint), the lists that hold
// them, and the editor that opens over a value.
#pragma once

#include "debugger/app/views.h"

#include <QColor>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>
#include <optional>

class QGroupBox;

namespace tarnik {

constexpr int CHANGED_ROLE = Qt::UserRole;     // which parts changed since the state shown before
constexpr int CURRENT_ROLE = Qt::UserRole + 1; // the line about to run, the bank, the SP line
constexpr int MARKED_ROLE = Qt::UserRole + 2;  // the source line that called into the monitor
constexpr int CHOSEN_ROLE = Qt::UserRole + 3;  // the line chosen for Run to cursor
constexpr int BREAK_ROLE = Qt::UserRole + 4;   // 1 a breakpoint, 2 a disabled one
// The margin of the program view and the source pane, where a breakpoint shows (and a click
// sets or clears it).
constexpr int MARGIN = 14;

// The panels' fixed font: 13 pixels, bold.
QFont courier();

// Fills the list with the contents, its marks in the items' data.
void fill(QListWidget* list, const ListContents& contents);
// A list filling the group box. byteColumns: RAM rows whose bytes are marked one by one;
// margin: room on the left for breakpoints.
QListWidget* listIn(QGroupBox* box, const QFont& font, bool byteColumns = false,
                    bool margin = false);
// The row whose line begins at the address is the one chosen for Run to cursor.
void markChosen(QListWidget* list,
                const std::function<std::optional<std::uint16_t>(int)>& addressAt,
                std::optional<std::uint16_t> chosen);

// The editor of a value: Enter writes it, Esc or leaving it takes it away.
class ValueEditor : public QLineEdit {
public:
    ValueEditor(QWidget* parent, std::function<void(const QString&)> commit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(const QString&)> commit_;
};

} // namespace tarnik
