#include "panel_rows.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>

namespace tarnik {

namespace {

QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

const QColor BREAKPOINT(210, 30, 30);
const QColor CHANGED(200, 0, 0);
const QColor CURRENT(198, 220, 255);
const QColor CURRENT_GREYED(222, 222, 222);
const QColor MARKED(255, 236, 160);
const QColor CHOSEN(222, 244, 214);
const QColor CHOSEN_FRAME(40, 130, 40);

// Draws a row of a panel: the current line in blue, the caller marked in yellow, the chosen
// line framed in green, and what changed in red, each visible through the others. byteColumns:
// a RAM row ("08:" and then eight bytes, each " BB"), whose bytes are red one by one.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(QObject* parent, bool byteColumns, bool margin)
        : QStyledItemDelegate(parent), byteColumns_(byteColumns), margin_(margin) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        bool enabled = (option.state & QStyle::State_Enabled) != 0;
        bool chosen = index.data(CHOSEN_ROLE).toBool();
        QColor background = option.palette.color(QPalette::Base);
        if (index.data(CURRENT_ROLE).toBool()) {
            background = enabled ? CURRENT : CURRENT_GREYED;
        } else if (index.data(MARKED_ROLE).toBool()) {
            background = MARKED;
        } else if (chosen) {
            background = CHOSEN;
        }
        painter->save();
        painter->fillRect(option.rect, background);
        if (chosen) {
            painter->setPen(QPen(CHOSEN_FRAME, 1, Qt::DashLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        QColor normal =
            option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        QColor red = enabled ? CHANGED : CHANGED.lighter(160);
        auto changed = static_cast<std::uint8_t>(index.data(CHANGED_ROLE).toUInt());
        QString row = index.data(Qt::DisplayRole).toString();
        painter->setFont(option.font);
        QFontMetrics metrics(option.font);
        int x = option.rect.left() + 3;
        if (margin_) {
            int mark = index.data(BREAK_ROLE).toInt();
            if (mark != 0) {
                // A red dot; a disabled breakpoint only its ring.
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(QPen(BREAKPOINT, 1.5));
                painter->setBrush(mark == 1 ? QBrush(BREAKPOINT) : Qt::NoBrush);
                int d = std::min(option.rect.height() - 6, 10);
                painter->drawEllipse(QRect(option.rect.left() + 2,
                                           option.rect.top() + (option.rect.height() - d) / 2, d,
                                           d));
            }
            x += MARGIN;
        }
        int y =
            option.rect.top() + (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
        if (!byteColumns_) {
            painter->setPen(changed != 0 ? red : normal);
            painter->drawText(x, y, row);
        } else {
            for (int c = 0; c < row.size(); ++c) {
                int byte = c >= 4 ? (c - 4) / 3 : -1;
                bool isRed = byte >= 0 && byte < 8 && ((changed >> byte) & 1) != 0;
                painter->setPen(isRed ? red : normal);
                painter->drawText(x, y, QString(row[c]));
                x += metrics.horizontalAdvance(row[c]);
            }
        }
        painter->restore();
    }

private:
    bool byteColumns_;
    bool margin_;
};

} // namespace

QFont courier() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

void fill(QListWidget* list, const ListContents& contents) {
    list->setUpdatesEnabled(false); // one repaint for the whole list
    list->clear();
    for (std::size_t i = 0; i < contents.items.size(); ++i) {
        auto* row = new QListWidgetItem(text(contents.items[i]), list);
        row->setSizeHint(QSize(0, 16));
        std::uint8_t changed = i < contents.changed.size() ? contents.changed[i] : 0;
        row->setData(CHANGED_ROLE, changed);
        row->setData(CURRENT_ROLE, static_cast<int>(i) == contents.selected);
        row->setData(MARKED_ROLE, static_cast<int>(i) == contents.marked);
    }
    list->setCurrentRow(
        contents.selected >= 0 && contents.selected < list->count() ? contents.selected : -1);
    list->setUpdatesEnabled(true);
}

QListWidget* listIn(QGroupBox* box, const QFont& font, bool byteColumns, bool margin) {
    auto* list = new QListWidget(box);
    list->setGeometry(0, 14, box->width(), box->height() - 14);
    list->setFont(font);
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::NoFocus);
    // The rows paint their own marks: a click chooses a line without moving the current one.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setItemDelegate(new RowDelegate(list, byteColumns, margin));
    return list;
}

// The row whose line begins at the address is the one chosen for Run to cursor.
void markChosen(QListWidget* list,
                const std::function<std::optional<std::uint16_t>(int)>& addressAt,
                std::optional<std::uint16_t> chosen) {
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setData(CHOSEN_ROLE, chosen.has_value() && addressAt(i) == chosen);
    }
}

ValueEditor::ValueEditor(QWidget* parent, std::function<void(const QString&)> commit)
    : QLineEdit(parent), commit_(std::move(commit)) {
    connect(this, &QLineEdit::returnPressed, this, [this] {
        QString typed = text();
        hide();
        deleteLater();
        commit_(typed);
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isVisible()) {
            hide();
            deleteLater();
        }
    });
}

void ValueEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        deleteLater();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tarnik
