#pragma once
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

// Paints the line number on the line's group colour and a swatch beside any value that is a
// colour text; the comment column is painted the ordinary way.
class SettingsCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The in-place editor open now, if any.
    QWidget *openEditor() const { return m_editor; }

    // The rectangle of the swatch in a value cell.
    static QRect swatchRect(const QRect &cell);

private:
    mutable QPointer<QWidget> m_editor;
};

// The settings grid: numbers, values and comments of the lines. Typing edits a value in
// place; a double click, or a left release with Alt held, on a value asks for the line's
// dialog instead. The comment column always fills the width the other two leave.
class SettingsGridView : public QTableView
{
    Q_OBJECT
public:
    explicit SettingsGridView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // Back to the widths every load starts from; the comment column takes the rest.
    void resetColumnWidths();
    void fitCommentColumn();
    // Ends in-place editing without keeping what was typed.
    void cancelEditing();
    // Ends in-place editing, keeping what was typed as the value.
    void commitEditing();

signals:
    // A value cell of a line with a dialog was double-clicked or Alt-released.
    void dialogRequested(int line);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool requestDialog(const QModelIndex &index);

    SettingsCellDelegate *m_delegate = nullptr;
};
