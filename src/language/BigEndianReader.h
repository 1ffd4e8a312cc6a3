#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reads the values QDataStream writes (big-endian integers and doubles, strings as a byte count
// and UTF-16 code units) straight from memory, several times faster than the stream on a model
// file's hundreds of thousands of values. Like the stream, a read past the end or a malformed
// string leaves it failed, and every later read gives zero.
class BigEndianReader
{
public:
    explicit BigEndianReader(const QByteArray &bytes)
        : m_data(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
    {}

    quint32 readUInt32();
    double readDouble();
    QString readString();

    bool ok() const { return m_ok; }

private:
    bool take(qsizetype count);

    const char *m_data;
    const char *m_end;
    bool m_ok = true;
};
