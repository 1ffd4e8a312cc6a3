#include "CommandFixture.h"

namespace {

// Texts are written with "|" for the caret and "\r\n" for a line break.
struct EditCase {
    const char *command;
    const char *before;
    const char *after;
    int pageSize = 10;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.command << " on " << c.before; }

class EditingCommands : public ::testing::TestWithParam<EditCase>, public CommandFixture
{
};

TEST_P(EditingCommands, EditAtTheCaret)
{
    const EditCase &c = GetParam();
    const QString before = QString::fromUtf8(c.before);
    output.setText(QString(before).remove(QLatin1Char('|')));
    output.setSelStart(int(before.indexOf(QLatin1Char('|'))));
    output.setPageSize(c.pageSize);

    run(QString::fromUtf8(c.command));

    QString after = output.text();
    after.insert(output.selStart(), QLatin1Char('|'));
    EXPECT_EQ(after, QString::fromUtf8(c.after));
}

const char *tenLines = "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl|6\r\nl7\r\nl8\r\nl9";

INSTANTIATE_TEST_SUITE_P(Table, EditingCommands, ::testing::Values(
    EditCase{"CMD00", "ab|c", "ab |c"},
    EditCase{"CMD00", "|", " |"},
    EditCase{"CMD00", "ab\r\n|cd", "ab\r\n |cd"},
    EditCase{"CMD01", "ab|c", "a|bc"},
    EditCase{"CMD01", "|abc", "|abc"},
    EditCase{"CMD01", "ab\r\n|cd", "ab|\r\ncd"},
    EditCase{"CMD01", "a\xf0\x9f\x98\x80|b", "a|\xf0\x9f\x98\x80" "b"},
    EditCase{"CMD02", "a|bc", "ab|c"},
    EditCase{"CMD02", "abc|", "abc|"},
    EditCase{"CMD02", "ab|\r\ncd", "ab\r\n|cd"},
    EditCase{"CMD03", "ab\r\ncd|e", "|ab\r\ncde"},
    EditCase{"CMD03", "a|b", "|ab"},
    EditCase{"CMD03", "ab\r\ncd\r\ne|f", "ab\r\n|cd\r\nef"},
    EditCase{"CMD04", "a|b\r\ncd", "ab\r\n|cd"},
    EditCase{"CMD04", "ab\r\nc|d", "ab\r\n|cd"},
    EditCase{"CMD05", "ab\r\ncd|e", "ab\r\n|cde"},
    EditCase{"CMD05", "|", "|"},
    EditCase{"CMD06", "ab\r\nc|de\r\nf", "ab\r\ncde|\r\nf"},
    EditCase{"CMD06", "a|b", "ab|"},
    EditCase{"CMD07", "ab|c", "ab\r\n|c"},
    EditCase{"CMD07", "|", "\r\n|"},
    EditCase{"CMD08", "ab|c", "a|c"},
    EditCase{"CMD08", "|abc", "|abc"},
    EditCase{"CMD08", "ab\r\n|cd", "ab|cd"},
    EditCase{"CMD08", "a\xf0\x9f\x98\x80|b", "a|b"},
    EditCase{"CMD09", "a|bc", "a|c"},
    EditCase{"CMD09", "ab|\r\ncd", "ab|cd"},
    EditCase{"CMD09", "abc|", "abc|"},
    EditCase{"CMD09", "a|\xf0\x9f\x98\x80" "b", "a|b"},
    // Page up goes page size + 1 lines up, page down page size - 1 lines down, in the column.
    EditCase{"CMD10", tenLines, "l0\r\nl1\r\nl2\r\nl|3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9", 2},
    EditCase{"CMD10", tenLines, "l|0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9", 10},
    EditCase{"CMD10", "a\r\nbcd|e", "a|\r\nbcde", 10},
    EditCase{"CMD11", tenLines, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl|8\r\nl9", 3},
    EditCase{"CMD11", tenLines, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl|9", 10},
    EditCase{"CMD11", "ab|c\r\nd", "abc\r\nd|", 10}));

TEST(EditingCommandsSelection, AnInsertionLeavesTheSelectedTextInPlace)
{
    CommandFixture f;
    f.output.setText(QStringLiteral("abcd"));
    f.output.setSelStart(1);
    f.output.setSelLength(2);
    f.run(QStringLiteral("CMD00"));
    EXPECT_EQ(f.output.text(), "a bcd");
    EXPECT_EQ(f.output.selStart(), 2);
    f.output.setSelStart(1);
    f.output.setSelLength(2);
    f.run(QStringLiteral("CMD08"));
    EXPECT_EQ(f.output.text(), " bcd");
}

} // namespace
