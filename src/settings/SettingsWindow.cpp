#include "SettingsWindow.h"

#include "SettingsDialogs.h"
#include "SettingsGrid.h"
#include "SettingsGridView.h"
#include "SettingsStore.h"
#include "SettingsTableModel.h"

#include "core/ColorText.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

SettingsWindow::SettingsWindow(SettingsStore &store, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_store(store)
    , m_desktopDialogs(std::make_unique<DesktopSettingsDialogs>())
    , m_dialogs(m_desktopDialogs.get())
{
    setWindowTitle(QStringLiteral("Settings"));
    m_model = new SettingsTableModel(m_store, this);
    // The grid gets its table when the window first shows: laying out some 250 lines (and the
    // bold header font) costs memory a hidden window has no use for.
    m_grid = new SettingsGridView(this);
    setCentralWidget(m_grid);
    createMenu();
    connect(m_model, &QAbstractItemModel::modelReset, this, &SettingsWindow::tableReplaced);
    connect(m_grid, &SettingsGridView::dialogRequested, this, &SettingsWindow::editWithDialog);
    // Not kept in the settings: the window always opens at the top-left corner.
    move(0, 0);
    resize(800, 480);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::keyPressEvent(QKeyEvent *event)
{
    // Without a window manager there is no title bar to close the window with. Escape arrives
    // here only when no value is being edited (the editor takes it to cancel the edit).
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F3) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void SettingsWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        emit hidden();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    attachTable();
    QMainWindow::showEvent(event);
}

void SettingsWindow::attachTable()
{
    if (m_grid->model() == m_model)
        return;
    m_grid->setModel(m_model);
    updateHiddenRows();
}

void SettingsWindow::createMenu()
{
    m_actionMenu = menuBar()->addMenu(QStringLiteral("Action"));
    // A value still being typed counts before the table is applied, saved or replaced.
    connect(m_actionMenu, &QMenu::aboutToShow, this, [this] { m_grid->commitEditing(); });
    connect(m_actionMenu->addAction(QStringLiteral("Load Profile")), &QAction::triggered, this,
            &SettingsWindow::loadProfileRequested);
    connect(m_actionMenu->addAction(QStringLiteral("Set Current")), &QAction::triggered, this,
            &SettingsWindow::setCurrentRequested);
    connect(m_actionMenu->addAction(QStringLiteral("Load from File")), &QAction::triggered, this,
            &SettingsWindow::loadFromFile);
    connect(m_actionMenu->addAction(QStringLiteral("Save to File")), &QAction::triggered, this,
            &SettingsWindow::saveToFile);
    connect(m_actionMenu->addAction(QStringLiteral("Reset to Default")), &QAction::triggered, this,
            &SettingsWindow::resetToDefaultRequested);
}

void SettingsWindow::setDialogs(SettingsDialogs *dialogs)
{
    m_dialogs = dialogs ? dialogs : m_desktopDialogs.get();
}

void SettingsWindow::setComments(const QStringList &comments)
{
    m_model->setComments(comments);
    updateHiddenRows();
}

QStringList SettingsWindow::commentColumn() const
{
    QStringList column;
    for (int line = 0; line < m_model->rowCount(); ++line)
        column.append(m_model->comment(line));
    return column;
}

void SettingsWindow::tableReplaced()
{
    // A load may change the number of lines: the rows, widths and hidden rows start afresh.
    if (m_grid->model() != m_model)
        return;
    m_grid->resetColumnWidths();
    updateHiddenRows();
}

void SettingsWindow::updateHiddenRows()
{
    if (m_grid->model() != m_model)
        return;
    // Line 0 is the title row, shown as the grid's header.
    for (int line = 0; line < m_model->rowCount(); ++line)
        m_grid->setRowHidden(line, line == 0 || m_model->comment(line).isEmpty());
}

void SettingsWindow::editWithDialog(int line)
{
    if (line <= 0 || line >= m_store.lineCount())
        return;
    const SettingsGrid::Editor editor = SettingsGrid::editorFor(line);
    if (editor == SettingsGrid::Editor::Text)
        return;
    // Whatever was being typed gives way to the dialog; the cell then shows the stored value.
    m_grid->cancelEditing();
    const QString value = m_store.rawValue(line);
    QString chosen;
    bool confirmed = false;
    switch (editor) {
    case SettingsGrid::Editor::Color:
        if (const auto color = m_dialogs->chooseColor(ColorText::fromText(value), this)) {
            chosen = ColorText::ColorToHex(*color);
            confirmed = true;
        }
        break;
    case SettingsGrid::Editor::Font:
        if (const auto family = m_dialogs->chooseFont(value, this)) {
            chosen = *family;
            confirmed = !chosen.isEmpty();
        }
        break;
    case SettingsGrid::Editor::OpenFile: {
        m_openName = value;
        const QString path = m_dialogs->chooseFileToOpen(m_openName, this);
        if (!path.isEmpty()) {
            m_openName = path;
            chosen = SettingsGrid::storedFileName(path);
            confirmed = true;
        }
        break;
    }
    case SettingsGrid::Editor::SaveFile: {
        m_saveName = value;
        const QString path = m_dialogs->chooseFileToSave(m_saveName, this);
        if (!path.isEmpty()) {
            m_saveName = path;
            chosen = SettingsGrid::storedFileName(path);
            confirmed = true;
        }
        break;
    }
    case SettingsGrid::Editor::Text: break;
    }
    if (confirmed)
        m_store.SetParamStr(line, chosen);
    m_grid->setCurrentIndex(m_model->index(line, SettingsTableModel::ValueColumn));
}

QString SettingsWindow::askProfileToOpen()
{
    const QString path = m_dialogs->chooseFileToOpen(m_openName, this);
    if (!path.isEmpty())
        m_openName = path;
    return path;
}

QString SettingsWindow::askProfileToSave()
{
    const QString path = m_dialogs->chooseFileToSave(m_saveName, this);
    if (!path.isEmpty())
        m_saveName = path;
    return path;
}

void SettingsWindow::loadFromFile()
{
    // Unlike the keyboard window's entry, this keeps the current profile name and logs nothing
    // of its own: the load itself logs the file.
    const QString path = askProfileToOpen();
    if (!path.isEmpty())
        m_store.LoadProfileFile(path);
}

void SettingsWindow::saveToFile()
{
    const QString path = askProfileToSave();
    if (!path.isEmpty())
        m_store.SaveProfileFile(path);
}
