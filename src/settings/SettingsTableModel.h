#pragma once
#include <QAbstractTableModel>
#include <QStringList>

class SettingsStore;

// The live settings table as three columns: line number, value and comment. The value column
// is the store itself, so an edit is the live setting at once, and every change of the store
// shows here at once. Line 0 (the header line) is the title row, offered as header data.
class SettingsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn = 0, ValueColumn = 1, CommentColumn = 2 };

    explicit SettingsTableModel(SettingsStore &store, QObject *parent = nullptr);
    ~SettingsTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The comment of every line in the current language; lines beyond the list have none.
    void setComments(const QStringList &comments);
    // The value column's title in the language in use, shown for the stored English "VALUES".
    void setValuesHeader(const QString &title);
    QString comment(int line) const;

private:
    void storeChanged(int line);

    SettingsStore &m_store;
    QStringList m_comments;
    QString m_valuesHeader;
    int m_listener = 0;
};
