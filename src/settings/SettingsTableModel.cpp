/*
 * Shows the store's table to Qt views without keeping a copy of the values. An edit goes from
 * setData to the store, whose change notice comes back through storeChanged and becomes the signal
 * the views redraw on. Just the comments and the translated value title are held here. The store
 * must outlive the model, which unregisters from it on destruction.
 */
#include "SettingsTableModel.h"

#include "SettingsDefaults.h"
#include "SettingsStore.h"

SettingsTableModel::SettingsTableModel(SettingsStore &store, QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{
    m_listener = m_store.addChangeListener([this](int line) { storeChanged(line); });
}

// The listener holds a pointer to this model, so the store must forget it before the model is
// gone.
SettingsTableModel::~SettingsTableModel()
{
    m_store.removeChangeListener(m_listener);
}

void SettingsTableModel::storeChanged(int line)
{
    if (line < 0) {
        // The store has already changed: the views only need to read everything again.
        beginResetModel();
        endResetModel();
        return;
    }
    emit dataChanged(index(line, NumberColumn), index(line, CommentColumn));
    if (line == 0)
        emit headerDataChanged(Qt::Horizontal, ValueColumn, ValueColumn);
}

// A valid parent is a cell, and cells of a flat table have no children.
int SettingsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_store.lineCount();
}

int SettingsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString SettingsTableModel::comment(int line) const
{
    if (line >= 0 && line < m_comments.size())
        return m_comments[line];
    // Lines newer than the language tables keep their English comment, so they are shown.
    if (!m_comments.isEmpty() && line >= 0 && line < SettingsDefaults::kLineCount)
        return QString::fromUtf8(SettingsDefaults::table()[size_t(line)].comment);
    return QString();
}

void SettingsTableModel::setValuesHeader(const QString &title)
{
    m_valuesHeader = title;
    emit headerDataChanged(Qt::Horizontal, ValueColumn, ValueColumn);
}

QVariant SettingsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    const int line = index.row();
    switch (index.column()) {
    case NumberColumn: return role == Qt::ToolTipRole ? QVariant() : QVariant(QString::number(line));
    // The raw text: an alias shows as "GOTO#n", and a blank line stays blank instead of showing
    // its default.
    case ValueColumn: return m_store.rawValue(line);
    case CommentColumn: return comment(line);
    default: return {};
    }
}

bool SettingsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() != ValueColumn || index.row() <= 0)
        return false;
    // No dataChanged here: the store's notice emits it, and does so just when the value really
    // differs.
    m_store.SetParamStr(index.row(), value.toString());
    return true;
}

QVariant SettingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn: return QStringLiteral("0");
    case ValueColumn: {
        // Line 0 holds the English title (or nothing) in every profile; a title of the user's
        // own stays.
        const QString stored = m_store.rawValue(0);
        const bool builtInTitle = stored.trimmed().isEmpty() || stored == QLatin1String("VALUES");
        // A blank title or "VALUES" gives way to the translated one if that is set, while a stored
        // "My keys" is shown as it is.
        return builtInTitle && !m_valuesHeader.isEmpty() ? m_valuesHeader : stored;
    }
    case CommentColumn: return comment(0);
    default: return {};
    }
}

Qt::ItemFlags SettingsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Must match what setData accepts, or a view would open an editor whose text is then refused.
    if (index.column() == ValueColumn && index.row() > 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void SettingsTableModel::setComments(const QStringList &comments)
{
    m_comments = comments;
    if (rowCount() > 0)
        emit dataChanged(index(0, CommentColumn), index(rowCount() - 1, CommentColumn));
    emit headerDataChanged(Qt::Horizontal, CommentColumn, CommentColumn);
}
