/*
 * Decodes values by moving a pointer through bytes it does not own, so the byte array must outlive
 * the reader unchanged. Reads ask take() whether enough bytes remain; take() only checks, and the
 * read itself then advances m_data.
 */
#include "BigEndianReader.h"

#include <QtEndian>

#include <cstring>

bool BigEndianReader::take(qsizetype count)
{
    if (!m_ok || count < 0 || m_end - m_data < count) {
        m_ok = false;
        return false;
    }
    return true;
}

quint32 BigEndianReader::readUInt32()
{
    if (!take(4))
        return 0;
    const quint32 value = qFromBigEndian<quint32>(m_data);
    m_data += 4;
    return value;
}

double BigEndianReader::readDouble()
{
    if (!take(8))
        return 0;
    const quint64 bits = qFromBigEndian<quint64>(m_data);
    m_data += 8;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString BigEndianReader::readString()
{
    const quint32 bytes = readUInt32();
    // QDataStream writes this length for a null string, so it gives an empty result without
    // failing the reader.
    if (!m_ok || bytes == 0xFFFFFFFFu)
        return {};
    // An odd byte count is no UTF-16 string.
    if (bytes % 2 != 0 || !take(qsizetype(bytes))) {
        m_ok = false;
        return {};
    }
    QString text(qsizetype(bytes / 2), Qt::Uninitialized);
    qFromBigEndian<char16_t>(m_data, bytes / 2, text.data());
    m_data += bytes;
    return text;
}
