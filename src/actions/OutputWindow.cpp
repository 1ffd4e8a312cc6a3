#include "OutputWindow.h"

#include "MemoOutputText.h"
#include "TextPositions.h"
#include "WorkFile.h"
#include "WorkFileName.h"

#include "core/Log.h"
#include "core/SafeFile.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <optional>

namespace {

// Colour text RRGGBB (red first); anything that is not a hexadecimal colour leaves the
// window system's own colour.
std::optional<QColor> colourFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.isEmpty() || text.size() > 6 || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

} // namespace

OutputWindow::OutputWindow(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(
        settings, {Setting::OutputLeft, Setting::OutputTop, Setting::OutputWidth, Setting::OutputHeight}, parent)
{
    setWindowTitle(QStringLiteral("Memo"));
    // Shown at rebuilds and by F5 without taking the focus: switch keys belong to the keyboard
    // window. A click into the text still makes it the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    editor = new QPlainTextEdit(this);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    m_output = std::make_unique<MemoOutputText>(editor);

    caretMarker = new QFrame(this);
    caretMarker->setAutoFillBackground(true);
    QPalette lime = caretMarker->palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    caretMarker->setPalette(lime);
    caretMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    caretMarker->setGeometry(0, 0, 2, 10);
    caretMarker->hide();

    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        m_changedSinceFile = true;
        ++m_textVersion;
        notifyTextActivity();
    });
    // A caret moved by a command changes the word at the caret as much as typing does.
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] { notifyTextActivity(); });

    refreshTimer = new QTimer(this);
    refreshTimer->setSingleShot(true);
    connect(refreshTimer, &QTimer::timeout, this, [this] { refreshCaretAndCaption(m_pendingTicks); });
    const auto changed = [this] { scheduleRefresh(true); };
    connect(editor, &QPlainTextEdit::textChanged, this, changed);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, changed);
    connect(editor, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0)
            scheduleRefresh(true); // scrolled: the marker moves with the caret
    });
    QPointer<OutputWindow> self(this);
    settings.addChangeListener([self](int line) {
        if (self && (line < 0 || line == Setting::OutputFont || line == Setting::OutputFontSize))
            self->scheduleRefresh(true);
    });
    scheduleRefresh(true);

    autoSaveTimer = new QTimer(this);
    // A coarse timer may fire two ticks within one second of the clock, and the second dated
    // file would then overwrite the first.
    autoSaveTimer->setTimerType(Qt::PreciseTimer);
    connect(autoSaveTimer, &QTimer::timeout, this, &OutputWindow::autoSave);

    resize(900, 200);
}

OutputWindow::~OutputWindow() = default;

OutputText &OutputWindow::output()
{
    return *m_output;
}

bool OutputWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return BoundsKeepingWindow::event(event);
}

bool OutputWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        if (watched == editor) {
            notifyTextActivity();
            scheduleRefresh(true);
        }
        break;
    case QEvent::FocusOut:
    case QEvent::FontChange: // a FONT command's size lasts until the next refresh
    case QEvent::Resize:
        if (watched == editor)
            scheduleRefresh(true);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == editor->viewport())
            notifyTextActivity();
        break;
    default: break;
    }
    return BoundsKeepingWindow::eventFilter(watched, event);
}

void OutputWindow::showEvent(QShowEvent *event)
{
    BoundsKeepingWindow::showEvent(event);
    applyFontOnShow();
    m_lastActivity.start();
    scheduleRefresh(true); // the marker starts blinking
}

void OutputWindow::applyFontOnShow()
{
    applyFont();
}

void OutputWindow::onActivated()
{
    notifyTextActivity();
}

void OutputWindow::notifyTextActivity()
{
    noteInput();
    if (!m_settings.isApplying() && RefreshSuggestions)
        RefreshSuggestions();
}

void OutputWindow::applyFont()
{
    int size = 0;
    if (!SettingsStore::parseDecimal(m_settings.GetParamStr(Setting::OutputFontSize), &size) || size < 1)
        size = 10; // a size of zero or less is no font either
    const QString name = m_settings.GetParamStr(Setting::OutputFont);
    QFont font = editor->font();
    if (font.family() == name && font.pointSize() == size)
        return; // unchanged: no new layout of the text every tick
    font.setFamily(name);
    font.setPointSize(size);
    editor->setFont(font);
}

void OutputWindow::noteInput()
{
    m_lastActivity.start();
    if (markerBlinks() && !refreshTimer->isActive())
        scheduleRefresh(true); // blinking again from the next step
}

bool OutputWindow::blinkTimedOut() const
{
    return QGuiApplication::styleHints()->cursorFlashTime() <= 0 || !m_lastActivity.isValid()
        || m_lastActivity.elapsed() >= blinkTimeoutMs;
}

bool OutputWindow::markerBlinking() const
{
    return markerBlinks() && !blinkTimedOut();
}

void OutputWindow::refreshCaretAndCaption(int ticks)
{
    applyFont();
    // Hidden for five steps, shown for four; shown for good once the blinking has timed out.
    m_blinkCounter = blinkTimedOut() ? 5 : (m_blinkCounter + qMax(0, ticks) % 9) % 9;
    updateCaption();
    updateMarker();
    scheduleRefresh(false);
}

bool OutputWindow::markerBlinks() const
{
    return isVisible() && !editor->hasFocus();
}

void OutputWindow::scheduleRefresh(bool changed)
{
    constexpr int kStepMs = 50;
    if (changed) {
        // Within one step, keeping the blink phase: the steps since the last refresh count.
        if (refreshTimer->isActive() && refreshTimer->remainingTime() <= kStepMs)
            return;
        const int stepsToEdge = refreshTimer->isActive() ? m_pendingTicks : 1;
        const int elapsedSteps = refreshTimer->isActive()
            ? qMax(0, stepsToEdge - (refreshTimer->remainingTime() + kStepMs - 1) / kStepMs)
            : 0;
        m_pendingTicks = elapsedSteps + 1;
        refreshTimer->start(kStepMs);
        return;
    }
    if (!markerBlinking()) {
        m_pendingTicks = 1;
        refreshTimer->stop(); // this refresh was the last one due
        return; // nothing changes on its own: no wake-ups
    }
    m_pendingTicks = m_blinkCounter < 5 ? 5 - m_blinkCounter : 9 - m_blinkCounter;
    refreshTimer->start(m_pendingTicks * kStepMs);
}

void OutputWindow::updateCaption()
{
    // At every refresh: nothing to do unless the text or the caret moved. The total is counted
    // again only when the text changed; the position costs a walk up to the caret.
    const QTextCursor cursor = editor->textCursor();
    const bool textChanged = m_textVersion != m_captionTextVersion;
    if (!textChanged && cursor.position() == m_captionPosition)
        return;
    ++m_captionUpdates;
    if (textChanged)
        m_characterCount = m_output->characterCount();
    m_captionTextVersion = m_textVersion;
    m_captionPosition = cursor.position();

    const QTextBlock caretBlock = cursor.block();
    const int x = TextPositions::characterLength(caretBlock.text().left(cursor.positionInBlock()));
    const int y = caretBlock.blockNumber();
    int before = 0;
    for (QTextBlock block = editor->document()->firstBlock(); block.isValid() && block != caretBlock;
         block = block.next())
        before += TextPositions::characterLength(block.text());
    const QString caption = QStringLiteral("X%1  Y%2  L%3  C%4  P%5")
                                .arg(x)
                                .arg(y)
                                .arg(TextPositions::characterLength(caretBlock.text()))
                                .arg(m_characterCount)
                                .arg(x + before + 2 * y);
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void OutputWindow::updateMarker()
{
    if (editor->hasFocus()) {
        caretMarker->hide();
        return;
    }
    caretMarker->setVisible(m_blinkCounter > 4);
    const int h = QFontMetrics(editor->font()).height();
    // The editor's own caret rectangle already accounts for wrapped lines, scrolling and margins.
    const QRect caret = editor->cursorRect();
    const QPoint topLeft = editor->viewport()->mapTo(this, caret.topLeft());
    caretMarker->setGeometry(topLeft.x(), topLeft.y(), 2, h);
    caretMarker->raise();
}

QString OutputWindow::WorkFileName(const QString &pattern)
{
    return ::WorkFileName(pattern, m_settings.GetParamStr(Setting::WorkFileDateFormat), QDateTime::currentDateTime());
}

void OutputWindow::autoSave()
{
    const QString name = WorkFileName(m_settings.GetParamStr(Setting::WorkFilePattern));
    if (!m_output->saveToFile(name)) {
        // No message box: it would wait for a click the user may not be able to give, and
        // the next tick tries again.
        WriteLog(QStringLiteral("Auto-save failed: ") + name + QStringLiteral(" (") + m_output->lastError()
                 + QLatin1Char(')'));
        return;
    }
    WriteLog(QStringLiteral("Auto-save: ") + name);
}

void OutputWindow::stopAutoSave()
{
    autoSaveTimer->stop();
}

void OutputWindow::applyAutoSaveSetting()
{
    const int seconds = m_settings.GetParamInt(Setting::AutoSavePeriod);
    if (seconds <= 0)
        return;
    autoSaveTimer->setInterval(seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000);
    autoSaveTimer->start();
}

QString OutputWindow::currentWorkFileName()
{
    if (m_settings.lineCount() <= 13)
        return {};
    return m_settings.GetParamStr(Setting::CurrentWorkFile).trimmed();
}

QString OutputWindow::besideFileName(const QString &fileName) const
{
    // "CurrentWork.txt" -> "CurrentWork.20261215-083540.txt": next to the file it stands in for,
    // sorted by the time it was made, never the name of an existing file.
    const QFileInfo info(fileName);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = info.absoluteDir().filePath(info.completeBaseName() + QLatin1Char('.') + stamp);
    QString candidate = base + suffix;
    for (int n = 2; QFileInfo::exists(candidate) && n < 10000; ++n)
        candidate = base + QLatin1Char('-') + QString::number(n) + suffix;
    return candidate;
}

bool OutputWindow::writeCurrentWork(const QString &fileName)
{
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    QString target = fileName;
    if (!m_keptFile.isEmpty() && absolute == m_keptFile) {
        // The file holds content the window never had: it stays as it is.
        if (m_besideFile.isEmpty() && (!m_changedSinceFile || m_output->isEmpty()))
            return true;
        if (m_besideFile.isEmpty())
            m_besideFile = besideFileName(fileName);
        target = m_besideFile;
    } else if (absolute != m_textFile && QFileInfo(absolute).isFile()) {
        // A file the window never showed nor wrote (another document named in the settings,
        // or one made meanwhile) holds someone's text: it is kept and this text goes beside it.
        // (Devices and FIFOs are refused by the write itself.)
        keepFile(absolute);
        m_besideFile = besideFileName(fileName);
        target = m_besideFile;
    }
    if (!m_output->saveToFile(target)) {
        WriteLog(QStringLiteral("Cannot write ") + shortenedFileName(target) + QStringLiteral(" (")
                 + m_output->lastError() + QLatin1Char(')'));
        m_lastSaveFailed = true;
        return false;
    }
    if (target != fileName)
        WriteLog(QStringLiteral("Output text saved to ") + shortenedFileName(target) + QStringLiteral(", ")
                 + shortenedFileName(fileName) + QStringLiteral(" kept as it was"));
    m_lastSaveFailed = false;
    m_textFile = absolute;
    m_changedSinceFile = false;
    return true;
}

bool OutputWindow::saveCurrentWork()
{
    m_lastSaveFailed = false;
    const QString name = currentWorkFileName();
    if (name.isEmpty() || m_output->isEmpty())
        return true;
    // The settings now name another file that exists: the text stays in (or goes back to) the
    // file it came from, and the named file is loaded next instead of being written over.
    const QString absolute = QFileInfo(name).absoluteFilePath();
    if (!m_textFile.isEmpty() && absolute != m_textFile && (!m_changedSinceFile || QFileInfo(absolute).isFile())) {
        if (!m_changedSinceFile)
            return true;
        const QString previous = m_textFile;
        if (!writeCurrentWork(previous))
            return false;
        WriteLog(QStringLiteral("Output text saved to ") + shortenedFileName(previous) + QStringLiteral(", ")
                 + shortenedFileName(name) + QStringLiteral(" is loaded instead of written over"));
        return true;
    }
    return writeCurrentWork(name);
}

bool OutputWindow::saveCurrentWorkAtClose()
{
    const QString name = currentWorkFileName();
    return name.isEmpty() || writeCurrentWork(name);
}

void OutputWindow::loadCurrentWork()
{
    const QString name = currentWorkFileName();
    if (name.isEmpty())
        return;
    const QString absolute = QFileInfo(name).absoluteFilePath();
    // Once the text lives beside a kept file, that is where it is read back from.
    const bool beside = absolute == m_keptFile && !m_besideFile.isEmpty() && QFileInfo(m_besideFile).isFile();
    const QString source = beside ? m_besideFile : name;
    if (!QFileInfo::exists(source))
        return;
    if (m_lastSaveFailed) {
        // Loading now would replace text that exists nowhere else.
        WriteLog(QStringLiteral("Output text kept, not loaded from ") + shortenedFileName(name));
        return;
    }
    QString text;
    QString error;
    bool exact = true;
    if (!WorkFile::load(source, &text, &error, &exact)) {
        WriteLog(QStringLiteral("Cannot read ") + shortenedFileName(source) + QStringLiteral(" (") + error
                 + QLatin1Char(')'));
        // Saving over it would destroy content nobody has seen; a device or a FIFO is never
        // replaced anyway.
        if (!beside && QFileInfo(name).isFile())
            keepFile(absolute);
        return;
    }
    if (!exact && !beside) {
        WriteLog(shortenedFileName(name) + QStringLiteral(" is not UTF-8 text: shown with replacement characters"));
        keepFile(absolute);
    }
    // A rebuild reads back what it has just written: the same text keeps its caret, selection
    // and undo; other text is shown with the caret at its end, ready to go on writing.
    if (text != editor->toPlainText()) {
        editor->setPlainText(text);
        editor->moveCursor(QTextCursor::End);
    }
    m_textFile = absolute;
    m_changedSinceFile = false;
}

void OutputWindow::keepFile(const QString &absolutePath)
{
    if (m_keptFile == absolutePath)
        return;
    m_keptFile = absolutePath;
    m_besideFile.clear();
    WriteLog(shortenedFileName(absolutePath) + QStringLiteral(" is kept as it is; the output text is saved beside it"));
}

void OutputWindow::applyColours()
{
    QPalette palette = QApplication::palette(editor);
    if (const auto text = colourFromText(m_settings.GetParamStr(Setting::OutputTextColor)))
        palette.setColor(QPalette::Text, *text);
    if (const auto base = colourFromText(m_settings.GetParamStr(Setting::OutputBackgroundColor)))
        palette.setColor(QPalette::Base, *base);
    editor->setPalette(palette);
}
