// The About window and Check for Update against a real HTTP server on 127.0.0.1.
#include "update/AboutWindow.h"
#include "update/CheckForUpdate.h"

#include "LoopbackHttpServer.h"
#include "QtPrinters.h"
#include "core/BuildInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the update check and the About window against a loopback HTTP server and compares the texts
// they show with the answer given. checkForUpdate() polls for a modal box with a timer, copies it
// into a Shown and closes it, while CompletionCounter spins an event loop of its own until the
// window signals that its text is complete. The server's answer and the request URL have to be set
// before the call or show() that sends the request.
struct Shown {
    bool seen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Runs Check for Update and records the box it shows (closing it), if any.
Shown checkForUpdate(const QString &url, int deadlineMs = 2000)
{
    Shown shown;
    QTimer watcher;
    // An open box holds run() in a nested event loop, where this timer still fires. The fields are
    // copied before accept() closes the box; with no box at any tick, shown keeps its defaults and
    // seen stays false.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = {true, box->windowTitle(), box->text(), box->icon(), box->textFormat()};
            box->accept();
        }
    });
    watcher.start(20);
    CheckForUpdate::run(nullptr, url, deadlineMs);
    return shown;
}

TEST(CheckForUpdate, TellsTheServersAnswer)
{
    LoopbackHttpServer server;
    const QString url = server.endpoint() + "?n=Clavimo&v=1&s=0.0.0&h=AB";

    server.answer(200, "latest");
    Shown shown = checkForUpdate(url);
    EXPECT_TRUE(shown.seen);
    EXPECT_EQ(shown.caption, "Information about available updates");
    EXPECT_EQ(shown.text, "You already have a latest version");
    EXPECT_EQ(shown.icon, QMessageBox::Information);

    server.answer(200, "2.0");
    shown = checkForUpdate(url);
    EXPECT_EQ(shown.text, "Latest Version: \"2.0\"");
    EXPECT_EQ(shown.icon, QMessageBox::Information);

    // The body is the same as in the first answer, so only the status can keep the box away. The
    // request still counts as the third.
    server.answer(404, "latest");
    EXPECT_FALSE(checkForUpdate(url).seen);
    EXPECT_EQ(server.targets.size(), 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the busy cursor is gone again
}

// A reply is text, never markup: a page of HTML rows is shown as text, cut to a screenful.
TEST(CheckForUpdate, AReplyIsShownAsTextCutToAScreenful)
{
    LoopbackHttpServer server;
    server.answer(200, QByteArray("<tr><td>2.0</td></tr>\n").repeated(150));
    const Shown shown = checkForUpdate(server.endpoint());
    EXPECT_TRUE(shown.seen);
    // Under Qt::AutoText the tags could be taken for rich text. Shown starts with AutoText, so a
    // missed box fails here too.
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_TRUE(shown.text.startsWith("Latest Version: \"<tr><td>2.0</td></tr>\n")) << shown.text.toStdString();
    EXPECT_EQ(shown.text.count('\n'), 8);
}

TEST(CheckForUpdate, AFailedConnectionIsAnError)
{
    Shown shown = checkForUpdate(QStringLiteral("http://127.0.0.1:%1/update.php").arg(closedLoopbackPort()));
    EXPECT_EQ(shown.caption, "Information about available updates");
    EXPECT_EQ(shown.text, "Error in Connection");
    EXPECT_EQ(shown.icon, QMessageBox::Critical);

    LoopbackHttpServer silent;
    silent.neverAnswer();
    // The 300 ms deadline ends this request. The single target recorded below shows that it did
    // reach the server, unlike the refused connection above.
    shown = checkForUpdate(silent.endpoint(), 300);
    EXPECT_EQ(shown.text, "Error in Connection");
    EXPECT_EQ(silent.targets.size(), 1);
}

// Counts the About window's completed texts; wait() runs the event loop until the next one.
class CompletionCounter
{
public:
    explicit CompletionCounter(AboutWindow &window)
    {
        // With m_loop as the context object the connection ends with the counter, so a later
        // signal cannot reach a dead this.
        QObject::connect(&window, &AboutWindow::textCompleted, &m_loop, [this] {
            ++count;
            m_loop.quit();
        });
        m_timeout.setSingleShot(true);
        QObject::connect(&m_timeout, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    }
    // Either a completion or the timeout quits the loop, so the growth of count tells them apart.
    // A completion from before the call is not counted. The timer is stopped afterwards, or its
    // late shot could end the next wait early.
    bool wait(int timeoutMs)
    {
        const int before = count;
        m_timeout.start(timeoutMs);
        m_loop.exec();
        m_timeout.stop();
        return count > before;
    }
    int count = 0;

private:
    QEventLoop m_loop;
    QTimer m_timeout;
};

// The counter connects only here, after the caller's show(), so the completion has to come from
// the event loop; one emitted inside show() would be missed and the wait would run out.
bool waitForCompletion(AboutWindow &window, int timeoutMs = 4000)
{
    return CompletionCounter(window).wait(timeoutMs);
}

TEST(AboutWindow, ShowsVersionAttributionKeysAndTheOutcomeOfItsOwnRequest)
{
    LoopbackHttpServer server;
    AboutWindow window;
    window.setRequestUrl(server.endpoint() + "?n=Clavimo");
    EXPECT_EQ(window.windowTitle(), "Clavimo About");
    EXPECT_EQ(window.versionText(), "Clavimo v" + BuildInfo::version());
    EXPECT_FALSE(window.hasWebAddress()); // this build names no home page

    server.answer(200, "2.0");
    window.show();
    ASSERT_TRUE(waitForCompletion(window));
    const QString text = window.text();
    EXPECT_TRUE(text.contains("Creative Commons Attribution 3.0"));
    EXPECT_TRUE(text.contains("Google Books Ngram"));
    EXPECT_TRUE(text.contains(BuildInfo::licence()));
    // The newline before and the space after pin each key to the start of a line and keep "F1 "
    // from matching "F10 ".
    for (const char *key : {"F1 ", "F3 ", "F4 ", "F5 ", "F6 ", "F7 ", "F8 ", "F10 "})
        EXPECT_TRUE(text.contains(QLatin1String("\n") + key)) << key;
    EXPECT_TRUE(text.endsWith("\nUPDATES:\nNew version: 2.0 is available")) << text.toStdString();
    window.hide();

    // A second showing asks again and shows only the new answer.
    server.answer(200, "LATEST");
    window.show();
    ASSERT_TRUE(waitForCompletion(window));
    EXPECT_TRUE(window.text().endsWith("\nUPDATES:\nYour current version is the latest"));
    // The text is rebuilt for each showing; an appended answer would leave two headings.
    EXPECT_EQ(window.text().count("UPDATES:"), 1);
    EXPECT_EQ(server.targets.size(), 2);
    window.hide();

    // A 404 still completes the text but leaves the section empty, unlike a failed connection,
    // which puts a message there.
    server.answer(404, "");
    window.show();
    ASSERT_TRUE(waitForCompletion(window));
    EXPECT_TRUE(window.text().endsWith("\nUPDATES:\n"));
    window.hide();
}

TEST(AboutWindow, AnAnswerForAnEarlierShowingIsDropped)
{
    LoopbackHttpServer slow;
    slow.neverAnswer();
    AboutWindow window;
    window.setDeadline(300);
    window.setRequestUrl(slow.endpoint());
    window.show(); // its request never gets an answer
    window.hide();
    window.setRequestUrl(QString()); // no service: the outcome of a failed connection at once
    CompletionCounter completed(window);
    window.show();
    ASSERT_TRUE(completed.wait(2000));
    // The first request's 300 ms began before this wait, so 600 ms outlasts it. A stray completion
    // would end the wait early and raise count to 2.
    completed.wait(600); // past the first request's deadline: it must not answer again
    EXPECT_EQ(completed.count, 1);
    EXPECT_TRUE(window.text().endsWith("\nUPDATES:\nInformation about updates is unavailable"));
    window.hide();
}

TEST(AboutWindow, NoServiceReadsLikeAFailedConnection)
{
    // No URL is set at all here, which covers the window's default rather than an explicitly empty
    // URL.
    AboutWindow window;
    window.show();
    ASSERT_TRUE(waitForCompletion(window));
    EXPECT_TRUE(window.text().endsWith("\nUPDATES:\nInformation about updates is unavailable"));
    window.hide();
}

} // namespace
