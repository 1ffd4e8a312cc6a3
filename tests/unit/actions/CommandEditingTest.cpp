/*
 * Runs every row of the shared editing table as a test of its own: the row's text and caret go
 * into the output, its command runs, and the result is turned back into text with a caret mark for
 * comparison. A separate test covers a selection, which the table's single mark cannot express.
 */
#include "CommandFixture.h"
#include "OutputEditingCases.h"

namespace {

class EditingCommands : public ::testing::TestWithParam<EditCase>, public CommandFixture
{};

TEST_P(EditingCommands, EditAtTheCaret)
{
    const EditCase &c = GetParam();
    setTextWithCaret(output, c.before);
    output.setPageSize(c.pageSize);

    run(QString::fromUtf8(c.command));

    EXPECT_EQ(textWithCaret(output), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(Table, EditingCommands, ::testing::ValuesIn(outputEditingCases()));

// With "bc" selected in "abcd", the space goes in before the selection and replaces nothing. The
// backspace then removes the "a" before the selection start, not the selected " b".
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
