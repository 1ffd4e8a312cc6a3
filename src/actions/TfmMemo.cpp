#include "TfmMemo.h"

#include "MemoOutputText.h"
#include "WorkFile.h"
#include "WorkFileName.h"

#include "app/log/Log.h"
#include "settings/ApplyingSettings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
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

TfmMemo::TfmMemo(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {102, 103, 104, 105}, parent)
{
    setWindowTitle(QStringLiteral("Memo"));
    // Shown at rebuilds and by F5 without taking the focus: switch keys belong to the keyboard
    // window. A click into the text still makes it the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    m_output = std::make_unique<MemoOutputText>(Memo1);

    Panel1 = new QFrame(this);
    Panel1->setAutoFillBackground(true);
    QPalette lime = Panel1->palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    Panel1->setPalette(lime);
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Panel1->setGeometry(0, 0, 2, 10);
    Panel1->hide();

    Image1 = new QLabel(this);
    Image1->setFixedSize(0, 0);
    Image1->hide();

    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        m_changedSinceFile = true;
        memoEvent();
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TfmMemo::Timer1Timer);
    Timer1->start();

    Timer5 = new QTimer(this);
    // A coarse timer may fire two ticks within one second of the clock, and the second dated
    // file would then overwrite the first.
    Timer5->setTimerType(Qt::PreciseTimer);
    connect(Timer5, &QTimer::timeout, this, &TfmMemo::Timer5Timer);

    resize(900, 200);
}

TfmMemo::~TfmMemo() = default;

OutputText &TfmMemo::output()
{
    return *m_output;
}

bool TfmMemo::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return BoundsKeepingWindow::event(event);
}

bool TfmMemo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        if (watched == Memo1)
            memoEvent();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Memo1->viewport())
            memoEvent();
        break;
    default:
        break;
    }
    return BoundsKeepingWindow::eventFilter(watched, event);
}

void TfmMemo::showEvent(QShowEvent *event)
{
    BoundsKeepingWindow::showEvent(event);
    FormShow();
}

void TfmMemo::FormShow()
{
    applyFont();
}

void TfmMemo::FormActivate()
{
    memoEvent();
}

void TfmMemo::memoEvent()
{
    if (ApplyingSettings == 0 && RefreshSuggestions)
        RefreshSuggestions();
}

void TfmMemo::applyFont()
{
    int size = 0;
    if (!SettingsStore::parseDecimal(m_settings.GetParamStr(107), &size) || size < 1)
        size = 10; // a size of zero or less is no font either
    const QString name = m_settings.GetParamStr(106);
    QFont font = Memo1->font();
    if (font.family() == name && font.pointSize() == size)
        return; // unchanged: no new layout of the text every tick
    font.setFamily(name);
    font.setPointSize(size);
    Memo1->setFont(font);
}

void TfmMemo::Timer1Timer()
{
    applyFont();
    ++m_blinkCounter;
    updateCaption();
    updateMarker();
}

void TfmMemo::updateCaption()
{
    const int x = m_output->caretColumn();
    const int y = m_output->caretLine();
    int before = 0;
    for (int i = 0; i < y; ++i)
        before += MemoOutputText::characterLength(m_output->line(i));
    const QString caption = QStringLiteral("X%1  Y%2  L%3  C%4  P%5")
                                .arg(x)
                                .arg(y)
                                .arg(MemoOutputText::characterLength(m_output->line(y)))
                                .arg(m_output->characterCount())
                                .arg(x + before + 2 * y);
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void TfmMemo::updateMarker()
{
    if (Memo1->hasFocus()) {
        Panel1->hide();
        return;
    }
    // Visible for 4 ticks, hidden for 5.
    if (m_blinkCounter > 4)
        Panel1->show();
    if (m_blinkCounter > 8) {
        m_blinkCounter = 0;
        Panel1->hide();
    }
    Image1->setFont(Memo1->font());
    const int h = Image1->fontMetrics().height();
    // The editor's own caret rectangle already accounts for wrapped lines, scrolling and margins.
    const QRect caret = Memo1->cursorRect();
    const QPoint topLeft = Memo1->viewport()->mapTo(this, caret.topLeft());
    Panel1->setGeometry(topLeft.x(), topLeft.y(), 2, h);
    Panel1->raise();
}

QString TfmMemo::WorkFileName(const QString &pattern)
{
    return ::WorkFileName(pattern, m_settings.GetParamStr(11), QDateTime::currentDateTime());
}

void TfmMemo::Timer5Timer()
{
    const QString name = WorkFileName(m_settings.GetParamStr(10));
    if (!m_output->saveToFile(name)) {
        // No message box: it would wait for a click the user may not be able to give, and
        // the next tick tries again.
        WriteLog(QStringLiteral("Auto-save failed: ") + name + QStringLiteral(" (") + m_output->lastError()
                 + QLatin1Char(')'));
        return;
    }
    WriteLog(QStringLiteral("Auto-save: ") + name);
}

void TfmMemo::stopAutoSave()
{
    Timer5->stop();
}

void TfmMemo::applyAutoSaveSetting()
{
    const int seconds = m_settings.GetParamInt(12);
    if (seconds <= 0)
        return;
    Timer5->setInterval(seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000);
    Timer5->start();
}

QString TfmMemo::currentWorkFileName()
{
    if (m_settings.lineCount() <= 13)
        return {};
    return m_settings.GetParamStr(13).trimmed();
}

bool TfmMemo::writeCurrentWork(const QString &fileName)
{
    if (!m_output->saveToFile(fileName)) {
        WriteLog(QStringLiteral("Cannot write ") + fileName + QStringLiteral(" (") + m_output->lastError()
                 + QLatin1Char(')'));
        m_lastSaveFailed = true;
        return false;
    }
    m_lastSaveFailed = false;
    m_textFile = QFileInfo(fileName).absoluteFilePath();
    m_changedSinceFile = false;
    return true;
}

bool TfmMemo::saveCurrentWork()
{
    m_lastSaveFailed = false;
    const QString name = currentWorkFileName();
    if (name.isEmpty() || m_output->isEmpty())
        return true;
    // The text already kept in the file of the previous profile is not poured into this one.
    if (!m_changedSinceFile && !m_textFile.isEmpty() && QFileInfo(name).absoluteFilePath() != m_textFile)
        return true;
    return writeCurrentWork(name);
}

bool TfmMemo::saveCurrentWorkAtClose()
{
    const QString name = currentWorkFileName();
    return name.isEmpty() || writeCurrentWork(name);
}

void TfmMemo::loadCurrentWork()
{
    const QString name = currentWorkFileName();
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return;
    if (m_lastSaveFailed) {
        // Loading now would replace text that exists nowhere else.
        WriteLog(QStringLiteral("Output text kept, not loaded from ") + name);
        return;
    }
    QString text;
    QString error;
    if (!WorkFile::load(name, &text, &error)) {
        WriteLog(QStringLiteral("Cannot read ") + name + QStringLiteral(" (") + error + QLatin1Char(')'));
        return;
    }
    // A rebuild reads back what it has just written: the same text keeps its caret, selection
    // and undo; other text is shown with the caret at its end, ready to go on writing.
    if (text != Memo1->toPlainText()) {
        Memo1->setPlainText(text);
        Memo1->moveCursor(QTextCursor::End);
    }
    m_textFile = QFileInfo(name).absoluteFilePath();
    m_changedSinceFile = false;
}

void TfmMemo::applyColours()
{
    QPalette palette = QApplication::palette(Memo1);
    if (const auto text = colourFromText(m_settings.GetParamStr(108)))
        palette.setColor(QPalette::Text, *text);
    if (const auto base = colourFromText(m_settings.GetParamStr(109)))
        palette.setColor(QPalette::Base, *base);
    Memo1->setPalette(palette);
}
