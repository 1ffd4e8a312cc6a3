/*
 * Checks that BigEndianReader reads back integers, doubles and strings in the layout QDataStream
 * writes, and that bad input makes it fail for good. A failed read gives 0 or an empty string, so
 * callers have to ask ok() to tell it from real data.
 */
#include "language/BigEndianReader.h"

#include "QtPrinters.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

#include <limits>

TEST(BigEndianReader, ReadsBackWhatTheDataStreamWrote)
{
    const QList<QString> strings{QString(),
                                 QStringLiteral(""),
                                 QStringLiteral("the"),
                                 QStringLiteral("Größe"),
                                 QStringLiteral("мир"),
                                 QString::fromUcs4(U"\U0001D4B6x")};
    const QList<double> doubles{0.0, -1.5, 1e-300, std::numeric_limits<double>::max(), 0.15};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Fixes the layout, which could otherwise change with the Qt in use.
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0) << quint32(0xC1A71C0D) << quint32(0xFFFFFFFF);
        for (const QString &text : strings)
            out << text;
        for (const double value : doubles)
            out << value;
    }
    BigEndianReader in(bytes);
    EXPECT_EQ(in.readUInt32(), 0u);
    EXPECT_EQ(in.readUInt32(), 0xC1A71C0Du);
    EXPECT_EQ(in.readUInt32(), 0xFFFFFFFFu);
    for (const QString &text : strings) {
        const QString read = in.readString();
        EXPECT_EQ(read, text);
        // QDataStream writes a null string as length 0xFFFFFFFF and an empty one as 0; operator==
        // treats the two as equal, so this needs its own check.
        EXPECT_EQ(read.isNull(), text.isNull()) << text.toStdString();
    }
    for (const double value : doubles)
        EXPECT_EQ(in.readDouble(), value);
    EXPECT_TRUE(in.ok());
    // Past the end: failed, and it stays failed.
    EXPECT_EQ(in.readUInt32(), 0u);
    EXPECT_FALSE(in.ok());
}

TEST(BigEndianReader, RefusesTruncatedAndMalformedValues)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        int read; // 0 an integer, 1 a double, 2 a string
    };
    // A string is its length in bytes, then UTF-16 units: length 8 with two bytes left is cut
    // short, and 3 can't be whole units. 0xFFFFFFFE is even and not the null mark, so it has to be
    // refused by comparing it with the data left.
    const Case cases[] = {
        {"three bytes of an integer", QByteArray("\x00\x00\x01", 3), 0},
        {"seven bytes of a double", QByteArray(7, '\x01'), 1},
        {"a string longer than the data", QByteArray("\x00\x00\x00\x08\x00\x61", 6), 2},
        {"a string of an odd byte count", QByteArray("\x00\x00\x00\x03\x00\x61\x00", 7), 2},
        {"a string length near 4 GiB", QByteArray("\xFF\xFF\xFF\xFE\x00\x61", 6), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BigEndianReader in(c.bytes);
        if (c.read == 0)
            EXPECT_EQ(in.readUInt32(), 0u);
        else if (c.read == 1)
            EXPECT_EQ(in.readDouble(), 0.0);
        else
            EXPECT_TRUE(in.readString().isEmpty());
        EXPECT_FALSE(in.ok());
        // Four of the seven bytes of the double would make 0x01010101, so the 0 shows that a
        // failure lasts.
        EXPECT_EQ(in.readUInt32(), 0u);
    }
}
