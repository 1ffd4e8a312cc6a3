/*
 * Draws the settings grid and decides how a value is edited. Double clicks and Alt releases go
 * through requestDialog, which either announces the line for a dialog or leaves the event to the
 * table's ordinary handling. The delegate remembers the in-place editor it created last, and the
 * view reaches it there to cancel or commit. Setting the model, dragging a column, resizing and
 * showing the grid all end in fitCommentColumn.
 */
#include "SettingsGridView.h"

#include "SettingsGrid.h"
#include "SettingsTableModel.h"

#include "core/ColorText.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

// Number cells are drawn here in full and skip the base painting, so they show their group colour
// even when selected. Value cells are painted the ordinary way first, so that the swatch lies on
// top of the text and background.
void SettingsCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() == SettingsTableModel::NumberColumn) {
        const QColor group = ColorText::fromText(SettingsGrid::groupColor(index.row()));
        // The painter is shared by the cells: save and restore keep this pen and font from leaking
        // into the next one.
        painter->save();
        painter->fillRect(option.rect, group.isValid() ? group : option.palette.color(QPalette::Base));
        // A group colour can be dark (blue): the number stays readable on it.
        const QColor text = group.isValid() ? SettingsGrid::textColorOn(group) : option.palette.color(QPalette::Text);
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() == SettingsTableModel::ValueColumn) {
        const QString value = index.data().toString();
        if (SettingsGrid::showsSwatch(value))
            painter->fillRect(swatchRect(option.rect), ColorText::fromText(value));
    }
}

// Both corners belong to the rectangle. In a cell with x from 0 to 99 and y from 0 to 13 the
// swatch covers x 90 to 98 and y 0 to 12.
QRect SettingsCellDelegate::swatchRect(const QRect &cell)
{
    // From 10 pixels left of the right edge to 1 pixel left of it, top to 1 above the bottom.
    return QRect(QPoint(cell.right() + 1 - 10, cell.top()), QPoint(cell.right() - 1, cell.bottom() - 1));
}

QWidget *SettingsCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The QPointer turns null when the view deletes the editor, so openEditor never returns a dead
    // widget.
    m_editor = editor;
    return editor;
}

void SettingsCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // A long value (a path, a list of keys) is edited whole: the editor reaches over the
    // comment column as far as the value needs and the grid allows.
    const int margin = 2 * editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    const int needed = editor->fontMetrics().horizontalAdvance(index.data(Qt::EditRole).toString()) + margin;
    QRect area = editor->geometry();
    // The editor starts at the cell's left edge, so the room is what the parent has to the right
    // of it. With the cell at 25, 100 wide, in a parent of 600, the room is 575: a need of 300
    // gives 300, a need of 900 gives 575, and a need of 40 leaves 100.
    const int room = editor->parentWidget() ? editor->parentWidget()->width() - area.left() : area.width();
    area.setWidth(qMax(area.width(), qMin(needed, room)));
    editor->setGeometry(area);
    editor->raise();
}

SettingsGridView::SettingsGridView(QWidget *parent)
    : QTableView(parent)
    , m_delegate(new SettingsCellDelegate(this))
{
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are as low as the settings want, yet never lower than the text they carry.
    verticalHeader()->setDefaultSectionSize(qMax(SettingsGrid::kRowHeight, fontMetrics().height() + 2));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // The comment column is left out because fitCommentColumn resizes it itself and would
    // otherwise call itself again through this signal.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section != SettingsTableModel::CommentColumn)
            fitCommentColumn();
    });
}

// The widths are set after the model, because the header has no sections to resize before it has
// columns.
void SettingsGridView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    resetColumnWidths();
}

void SettingsGridView::resetColumnWidths()
{
    QHeaderView *header = horizontalHeader();
    header->resizeSection(SettingsTableModel::NumberColumn, SettingsGrid::kNumberColumnWidth);
    header->resizeSection(SettingsTableModel::ValueColumn, SettingsGrid::kValueColumnWidth);
    fitCommentColumn();
}

void SettingsGridView::fitCommentColumn()
{
    if (!model())
        return;
    const QHeaderView *header = horizontalHeader();
    const int width =
        SettingsGrid::commentColumnWidth(this->width(), header->sectionSize(SettingsTableModel::NumberColumn),
                                         header->sectionSize(SettingsTableModel::ValueColumn));
    // A grid 600 wide gives 600 - 25 - 100 - 25 = 450. One 120 wide would give -30, which becomes
    // 0.
    horizontalHeader()->resizeSection(SettingsTableModel::CommentColumn, qMax(0, width));
}

void SettingsGridView::cancelEditing()
{
    if (QWidget *editor = m_delegate->openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// The data must be committed before the editor closes, as closing with NoHint does not store the
// text by itself.
void SettingsGridView::commitEditing()
{
    if (QWidget *editor = m_delegate->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool SettingsGridView::requestDialog(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != SettingsTableModel::ValueColumn || index.row() <= 0)
        return false;
    if (SettingsGrid::editorFor(index.row()) == SettingsGrid::Editor::Text)
        return false;
    setCurrentIndex(index);
    emit dialogRequested(index.row());
    return true;
}

void SettingsGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A line with a dialog gets the dialog instead of the in-place editor: one way of editing
    // at a time. Other cells behave as in any grid.
    if (event->button() == Qt::LeftButton && requestDialog(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

// The table finishes its own release handling first. The request is then for the current cell, not
// for the position of the pointer.
void SettingsGridView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::AltModifier))
        requestDialog(currentIndex());
}

void SettingsGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitCommentColumn();
}

void SettingsGridView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    fitCommentColumn();
}
