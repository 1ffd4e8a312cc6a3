/*
 * Checks the adapter that lets commands treat a QPlainTextEdit as output text. Outside, a line
 * break is CR LF and counts as two positions while an emoji counts as one; inside the editor a
 * break is one position and an emoji two. Positions, selections and caret columns therefore have
 * to be converted in both directions, and the tests compare the two sides. The last suite runs the
 * shared table of editing commands on a real editor, each case giving the text and caret before
 * and after.
 */
#include "actions/MemoOutputText.h"
#include "actions/OutputEditing.h"

#include "OutputEditingCases.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class MemoOutputTextTest : public ::testing::Test
{
protected:
    QPlainTextEdit edit;
    // Works on the editor through its address, so `edit` has to stay declared first: built before
    // the adapter and destroyed after it.
    MemoOutputText output{&edit};
};

TEST_F(MemoOutputTextTest, TextUsesCrLfOutsideAndNewlineInside)
{
    // CR LF, a lone CR and a lone LF each become one break. Seven letters and three breaks of two
    // make the 13 characters counted below.
    output.setText("ab\r\ncde\rf\ng");
    EXPECT_EQ(edit.toPlainText(), "ab\ncde\nf\ng");
    EXPECT_EQ(output.text(), "ab\r\ncde\r\nf\r\ng");
    EXPECT_EQ(output.lineCount(), 4);
    EXPECT_EQ(output.line(1), "cde");
    EXPECT_EQ(output.line(9), "");
    EXPECT_EQ(output.characterCount(), 13);
    EXPECT_FALSE(output.isEmpty());
    output.clear();
    EXPECT_TRUE(output.isEmpty());
    EXPECT_EQ(output.text(), "");
}

// Outside positions of "ab", break, "cdé😀", break, "" against editor positions.
TEST_F(MemoOutputTextTest, PositionsConvertBothWays)
{
    output.setText(QString::fromUtf8("ab\r\ncdé😀\r\n"));
    struct Case {
        int outside, editor;
    };
    // After the first break the editor is one behind: 7 gives 6. The emoji at 7 takes two UTF-16
    // units in the editor, which makes up for it, so 8 gives 8. The last break puts the editor one
    // behind again: 10 gives 9.
    const Case cases[] = {{0, 0}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 8}, {10, 9}};
    for (const Case &c : cases) {
        EXPECT_EQ(output.toEditorPosition(c.outside), c.editor) << c.outside;
        EXPECT_EQ(output.fromEditorPosition(c.editor), c.outside) << c.editor;
    }
    EXPECT_EQ(output.toEditorPosition(3), 2);   // between CR and LF: end of the line
    EXPECT_EQ(output.toEditorPosition(100), 9); // held inside the text
    EXPECT_EQ(output.toEditorPosition(-5), 0);
    EXPECT_EQ(output.characterCount(), 10);
}

TEST_F(MemoOutputTextTest, SelectionRoundTripsAcrossBreaksAndNonAscii)
{
    output.setText(QString::fromUtf8("Привет\r\nмир 😀!\r\nend"));
    ASSERT_EQ(output.characterCount(), 19);
    for (int start = 0; start <= 19; ++start) {
        // Positions inside a CR LF pair have no place of their own.
        if (start == 7 || start == 15)
            continue;
        output.setSelStart(start);
        EXPECT_EQ(output.selStart(), start);
        EXPECT_EQ(output.selLength(), 0);
    }
    output.setSelStart(4);
    output.setSelLength(9); // "ет", break, "мир 😀"
    EXPECT_EQ(output.selStart(), 4);
    EXPECT_EQ(output.selLength(), 9);
    EXPECT_EQ(output.selText(), QString::fromUtf8("ет\r\nмир 😀"));
    EXPECT_EQ(output.caretLine(), 1);
    EXPECT_EQ(output.caretColumn(), 5);

    output.replaceSelection("X\r\nY");
    EXPECT_EQ(output.text(), QString::fromUtf8("ПривX\r\nY!\r\nend"));
    EXPECT_EQ(output.selStart(), 8);
    EXPECT_EQ(output.caretLine(), 1);
    EXPECT_EQ(output.caretColumn(), 1);
}

TEST_F(MemoOutputTextTest, CaretByColumnAndLine)
{
    output.setText(QString::fromUtf8("ab\r\n😀cde"));
    output.setCaret(2, 1);
    EXPECT_EQ(output.caretColumn(), 2);
    EXPECT_EQ(output.caretLine(), 1);
    EXPECT_EQ(output.selStart(), 6);
    output.setCaret(50, 7); // held inside: end of the last line
    EXPECT_EQ(output.caretLine(), 1);
    EXPECT_EQ(output.caretColumn(), 4);
    output.setCaret(1, -3);
    EXPECT_EQ(output.selStart(), 1);
}

TEST_F(MemoOutputTextTest, SavesAndLoadsWorkFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("work.txt");
    output.setText(QString::fromUtf8("Grüße\r\n\r\nzwei"));
    ASSERT_TRUE(output.saveToFile(path));
    output.clear();
    ASSERT_TRUE(output.loadFromFile(path));
    EXPECT_EQ(output.text(), QString::fromUtf8("Grüße\r\n\r\nzwei"));
    EXPECT_FALSE(output.loadFromFile(dir.filePath("missing.txt")));
    EXPECT_FALSE(output.lastError().isEmpty());
    // The failed load has left the three lines in place, the empty one among them.
    EXPECT_EQ(output.lineCount(), 3);
}

TEST_F(MemoOutputTextTest, ScrollAndFont)
{
    edit.resize(300, 120);
    edit.show();
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QString("line %1\r\n").arg(i);
    output.setText(text);
    EXPECT_EQ(output.firstVisibleLine(), 0);
    const int page = output.pageSize();
    EXPECT_GT(page, 0);
    EXPECT_LT(page, 60);
    output.setCaret(0, 59);
    edit.ensureCursorVisible();
    EXPECT_GT(output.firstVisibleLine(), 59 - page - 1);

    output.setFontSize(17);
    EXPECT_EQ(output.fontSize(), 17);
    EXPECT_EQ(output.fontName(), edit.font().family());
}

// The editing commands on the real editor give what they give on the fake output text: the
// same table runs in the unit tests.
class EditingOnTheEditor : public ::testing::TestWithParam<EditCase>
{
protected:
    QPlainTextEdit edit;
    MemoOutputText output{&edit};

    // Sizes the editor so that its scroll bar pages by the given number of lines.
    bool showPageOf(int lines)
    {
        edit.show();
        for (int height = 10; height < 2000; height += 2) {
            edit.resize(200, height);
            // Lets the resize reach the layout before the page size is read; otherwise the answer
            // could still belong to the height before.
            QApplication::processEvents();
            if (output.pageSize() == lines)
                return true;
        }
        return false;
    }
};

TEST_P(EditingOnTheEditor, EditAtTheCaret)
{
    const EditCase &c = GetParam();
    setTextWithCaret(output, c.before);
    const bool paging = QString::fromLatin1(c.command) == QLatin1String("CMD10")
        || QString::fromLatin1(c.command) == QLatin1String("CMD11");
    // The editor is shown and sized to the page of the case for these two commands only; the
    // others run on the hidden editor.
    if (paging) {
        ASSERT_TRUE(showPageOf(c.pageSize)) << "no editor height pages by " << c.pageSize << " lines";
        setTextWithCaret(output, c.before); // showing may have moved the caret into view
    }

    // The command number follows the three letters: CMD10 gives 10.
    ASSERT_TRUE(OutputEditing::apply(output, QString::fromLatin1(c.command).mid(3).toInt()));

    EXPECT_EQ(textWithCaret(output), QString::fromUtf8(c.after));
    EXPECT_EQ(edit.toPlainText(), MemoOutputText::toEditorText(output.text()));
    // An emoji is a surrogate pair in the editor, and deleting one unit of it would leave invalid
    // UTF-16.
    EXPECT_TRUE(edit.toPlainText().isValidUtf16()) << "half a character left in the editor";
}

INSTANTIATE_TEST_SUITE_P(Table, EditingOnTheEditor, ::testing::ValuesIn(outputEditingCases()));

} // namespace
