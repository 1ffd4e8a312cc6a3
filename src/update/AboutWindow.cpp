/*
 * Shows the version, a long fixed text and the outcome of an update check. Each show event calls
 * buildText, which drops a request still running, writes the text with a waiting line and starts a
 * new fetch. The fetch's callback then writes the whole text again with the outcome and emits
 * textCompleted. The request address and the deadline are read when the fetch starts, so a change
 * made later counts from the next showing.
 */
#include "AboutWindow.h"

#include "UpdateFetch.h"
#include "UpdateReply.h"
#include "core/BuildInfo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent)
    , m_deadlineMs(UpdateFetch::kDeadlineMs)
{
    setWindowTitle(QStringLiteral("Clavimo About"));
    m_version = new QLabel(QStringLiteral("Clavimo v") + BuildInfo::version(), this);
    QFont big = m_version->font();
    // Scaled from the label's own font, so the heading follows the desktop's text size: 10 points
    // become 15.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_version->setFont(big);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_version);
    // The stretch of 1 gives the text box the spare height when the window grows; the labels and
    // buttons keep theirs.
    layout->addWidget(m_text, 1);
    const QString page = BuildInfo::homePage();
    if (!page.isEmpty()) {
        // Both %1 places take the same address, as target and as visible text. It is escaped
        // because the label reads it as HTML. Without a home page no label is made, and
        // hasWebAddress tells this from the null pointer.
        m_webAddress = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(page.toHtmlEscaped()), this);
        m_webAddress->setOpenExternalLinks(true);
        m_webAddress->setTextInteractionFlags(Qt::TextBrowserInteraction);
        layout->addWidget(m_webAddress);
    }
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    resize(600, 600);
}

AboutWindow::~AboutWindow()
{
    // The fetch is not a child of this window and its callback uses this, so a running one has to
    // be cancelled before the window goes.
    if (m_pending)
        m_pending->cancel();
}

QString AboutWindow::baseText()
{
    // The %1 is filled with the licence by the arg call at the end. The file names, attributions
    // and key list are literal, so they have to be kept in step with the data and keys by hand.
    return QStringLiteral(
               "Clavimo is an on-screen keyboard for people who cannot use an ordinary keyboard or mouse: "
               "it is worked with one or two switches, with a head or eye tracker that drives the pointer, "
               "or with a pointing device alone. A chosen key types into Clavimo's output window or runs a "
               "command: editing, keys, text and mouse actions sent to another application, speech, word "
               "suggestions, keyboards and profiles.\n"
               "\n"
               "Clavimo is distributed under the licence %1.\n"
               "\n"
               "Third-party data:\n"
               "The word lists Words3000-En.txt, Words10000-En.txt, Words3000-Fr.txt and Words3000-Ru.txt are "
               "derived from the Google Books Ngram Viewer data (Google, version 20200217, CC BY 3.0, "
               "https://books.google.com/ngrams) via the cleaned top-10,000 1-gram lists of "
               "github.com/orgtre/google-books-ngram-frequency (CC BY 3.0); filtered, merged and re-ordered "
               "(most frequent first) for Clavimo. Licence of these lists: Creative Commons Attribution 3.0 "
               "Unported (https://creativecommons.org/licenses/by/3.0/).\n"
               "The language models LanguageModel-En.clm, LanguageModel-Fr.clm and LanguageModel-Ru.clm are "
               "built from the word n-gram counts of the same data via the same lists (CC BY 3.0), modified: "
               "English general and fiction counts blended, split contractions joined, case folded. Licence: "
               "Creative Commons Attribution 3.0 Unported.\n"
               "The sound cues Clavimo_select.wav and Clavimo_reject.wav were made for Clavimo with sox.\n"
               "\n"
               "Keys:\n"
               "F1  About Clavimo\n"
               "F3  Settings window\n"
               "F4  Load a profile\n"
               "F5  Output window\n"
               "F6  Pointer selection on or off\n"
               "F7  Pick the target window (point at it and wait)\n"
               "F8  Global keyboard hook on or off\n"
               "F10  Exit\n"
               "Ctrl+F2  Language file, Ctrl+F3  English\n")
        .arg(BuildInfo::licence());
}

void AboutWindow::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, so the waiting line is already in place when
    // the window appears.
    buildText();
    QDialog::showEvent(event);
}

void AboutWindow::buildText()
{
    if (m_pending)
        m_pending->cancel();
    // Until the answer comes (at most the deadline) the paragraph says so.
    setUpdatesParagraph(QStringLiteral("Checking for updates..."));
    // The fetch deletes itself after it answers or is cancelled; m_pending is a QPointer, so it
    // then turns null instead of dangling.
    m_pending = UpdateFetch::start(
        m_requestUrl,
        [this](const QString &reply) {
            // A reply of 2.5 reads "New version: 2.5 is available"; an empty reply leaves nothing
            // under the heading.
            setUpdatesParagraph(UpdateReply::aboutOutcome(reply));
            emit textCompleted();
        },
        m_deadlineMs);
}

void AboutWindow::setUpdatesParagraph(const QString &outcome)
{
    // Replaces the whole text, so the waiting line never stays beside the outcome.
    m_text->setPlainText(baseText() + QStringLiteral("\nUPDATES:\n") + outcome);
}

QString AboutWindow::text() const
{
    return m_text->toPlainText();
}

QString AboutWindow::versionText() const
{
    return m_version->text();
}
