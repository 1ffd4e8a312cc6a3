// The in-memory output text that the keyboard without a display, the tests and the benchmarks
// type into, against the output window's adapter on a real editor: the same cases, the same
// answers.
#include "actions/InMemoryOutputText.h"
#include "actions/MemoOutputText.h"

#include "QtPrinters.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each holder names its object `output`, which is all the fixture below needs to take either
// implementation.
struct InMemory {
    InMemoryOutputText output;
};

struct OnEditor {
    // Declared before the adapter that points at it, so it outlives the adapter.
    QPlainTextEdit edit;
    MemoOutputText output{&edit};
};

template<typename Holder> class OutputTextContractTest : public ::testing::Test
{
protected:
    Holder holder;
    // Bound to the base type, so the tests reach both implementations through the interface alone.
    OutputText &output = holder.output;
};

using Implementations = ::testing::Types<InMemory, OnEditor>;
TYPED_TEST_SUITE(OutputTextContractTest, Implementations);

// Being a literal of its own, it also ends the last hex escape: a "d" written straight after \x80
// would be read as one more hex digit.
#define EMOJI "\xf0\x9f\x98\x80" // a surrogate pair: one position

TYPED_TEST(OutputTextContractTest, TextLinesAndCaretCountALineBreakAsTwo)
{
    // The base class depends on the template parameter, so its member is found only through
    // this->.
    OutputText &output = this->output;
    output.setText(QString::fromUtf8("ab\r\nc" EMOJI "d\r\n"));
    EXPECT_EQ(output.text(), QString::fromUtf8("ab\r\nc" EMOJI "d\r\n"));
    EXPECT_EQ(output.lineCount(), 3);
    EXPECT_EQ(output.line(1), QString::fromUtf8("c" EMOJI "d"));
    EXPECT_EQ(output.line(2), "");
    EXPECT_FALSE(output.isEmpty());

    struct Case {
        int position, line, column;
    };
    for (const Case &c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{4, 1, 0}, Case{6, 1, 2}, Case{7, 1, 3}, Case{9, 2, 0}}) {
        output.setSelStart(c.position);
        EXPECT_EQ(output.selStart(), c.position);
        EXPECT_EQ(output.caretLine(), c.line) << c.position;
        EXPECT_EQ(output.caretColumn(), c.column) << c.position;
    }
    output.setSelStart(100);
    EXPECT_EQ(output.selStart(), 9) << "held inside the text";
    output.setCaret(1, 1);
    EXPECT_EQ(output.selStart(), 5);
    output.setCaret(50, 0);
    EXPECT_EQ(output.selStart(), 2) << "held inside the line";
}

TYPED_TEST(OutputTextContractTest, ReplacingTheSelectionLeavesTheCaretAfterTheInsertion)
{
    OutputText &output = this->output;
    output.setText(QString::fromUtf8("one " EMOJI " two\r\nthree"));
    output.setSelStart(4);
    // One for the emoji, four for " two" and two for the break: the selection runs from 4 to 11,
    // where "three" begins.
    output.setSelLength(7); // the emoji, " two" and the line break
    EXPECT_EQ(output.selText(), QString::fromUtf8(EMOJI " two\r\n"));
    output.replaceSelection(QStringLiteral("2\r\n"));
    EXPECT_EQ(output.text(), "one 2\r\nthree");
    EXPECT_EQ(output.selStart(), 7);
    EXPECT_EQ(output.selLength(), 0);
    EXPECT_EQ(output.caretLine(), 1);

    output.setSelStart(7);
    output.setSelLength(100);
    EXPECT_EQ(output.selLength(), 5) << "held inside the text";
    output.replaceSelection(QString());
    EXPECT_EQ(output.text(), "one 2\r\n");
    output.clear();
    EXPECT_TRUE(output.isEmpty());
    // An empty text still counts as one line.
    EXPECT_EQ(output.lineCount(), 1);
}

TYPED_TEST(OutputTextContractTest, FilesAreUtf8WithCrLfAndMissingOnesFail)
{
    OutputText &output = this->output;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("work.txt"));
    output.setText(QString::fromUtf8("caf\xc3\xa9\r\n" EMOJI));
    ASSERT_TRUE(output.saveToFile(path));
    // Read from the disk and not through the output, so that the line end added by saving shows;
    // loading takes it off again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("caf\xc3\xa9\r\n" EMOJI "\r\n")) << "every line ends with CR LF";

    output.clear();
    ASSERT_TRUE(output.loadFromFile(path));
    EXPECT_EQ(output.text(), QString::fromUtf8("caf\xc3\xa9\r\n" EMOJI));
    EXPECT_FALSE(output.loadFromFile(folder.filePath(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(output.lastError().isEmpty());
    EXPECT_EQ(output.text(), QString::fromUtf8("caf\xc3\xa9\r\n" EMOJI)) << "a failed load keeps the text";
}

} // namespace
