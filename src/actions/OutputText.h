#pragma once
#include <QString>

// The one way the program reads and changes the output window's text. Positions count
// characters with a line break counting two (CR LF), whatever the editor holds inside.
class OutputText
{
public:
    virtual ~OutputText() = default;

    virtual QString text() const = 0; // lines joined with CR LF
    virtual void setText(const QString &text) = 0;
    virtual bool isEmpty() const = 0;
    virtual int selStart() const = 0;
    virtual void setSelStart(int position) = 0; // also collapses the selection
    virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0;
    virtual QString selText() const = 0;
    virtual void replaceSelection(const QString &text) = 0; // caret after the inserted text
    // Posts "0" and then a backspace to the editor, so that its key handlers see inserted text
    // as typed; afterwards the text is as right after the insertion.
    virtual void postTypingNudge() = 0;
    virtual int caretColumn() const = 0; // 0-based
    virtual int caretLine() const = 0;   // 0-based
    virtual void setCaret(int column, int line) = 0;
    virtual int lineCount() const = 0;
    virtual QString line(int index) const = 0;
    virtual int firstVisibleLine() const = 0;
    virtual int pageSize() const = 0; // lines per page of the scroll bar
    virtual void clear() = 0;
    virtual bool saveToFile(const QString &path) const = 0; // UTF-8, CR LF, no byte-order mark
    virtual bool loadFromFile(const QString &path) = 0;
    // Why the last saveToFile or loadFromFile failed (for the error report of a command).
    virtual QString lastError() const { return {}; }

    // The font the text is shown in (the FONT command sets the size until the output window
    // applies its settings again). Without a font: no name, size 0.
    virtual QString fontName() const { return {}; }
    virtual int fontSize() const { return 0; }
    virtual void setFontSize(int points) { (void)points; }
};
