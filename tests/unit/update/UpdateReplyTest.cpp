/*
 * Checks the update query from the address to the text shown to the user. The UpdateReply tests
 * need no network: they build the request address, reduce an answer to a short text, and derive
 * the messages from that text. The UpdateFetch tests send real requests to a loopback server and
 * run an event loop until the reply, an "Error" or a guard timer arrives. The last test takes the
 * network plugin away, which changes process-wide settings and therefore restores them.
 */
#include "update/UpdateReply.h"

#include "LoopbackHttpServer.h"
#include "QtPrinters.h"
#include "TestFiles.h"
#include "core/Log.h"
#include "update/HttpGetPlugin.h"
#include "update/UpdateFetch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(UpdateReply, RequestUrlCarriesTheValuesAsTheyAre)
{
    EXPECT_EQ(UpdateReply::requestUrl("http://h/update.php", "0.1.0", "0.0.0", "AB12"),
              "http://h/update.php?n=Clavimo&v=0.1.0&s=0.0.0&h=AB12");
    EXPECT_EQ(UpdateReply::requestUrl("https://h/u/update.php", "2.3.4", "12.5340.310", "FF"),
              "https://h/u/update.php?n=Clavimo&v=2.3.4&s=12.5340.310&h=FF");
}

TEST(UpdateReply, ReductionOfTheAnswer)
{
    // Each row follows one answer through the chain. A failed connection becomes "Error" and is
    // told to the user, while a 404, a 500 or an empty body becomes an empty text and no notice at
    // all. Only the exact word "latest", in either case, is recognised; a trailing space makes it
    // a version.
    struct Case {
        bool failed;
        int status;
        QByteArray body;
        QString reduced;
        QString about;
        UpdateReply::Notice::Kind notice;
        QString noticeText;
    } cases[] = {
        {false, 200, "LATEST", "Latest", "Your current version is the latest", UpdateReply::Notice::Information,
         "You already have a latest version"},
        {false, 200, "latest", "Latest", "Your current version is the latest", UpdateReply::Notice::Information,
         "You already have a latest version"},
        {false, 200, "2.0", "2.0", "New version: 2.0 is available", UpdateReply::Notice::Information,
         "Latest Version: \"2.0\""},
        // A body that reads "Error" is told like a failed connection; "latest " is a version.
        {false, 200, "Error", "Error", "Information about updates is unavailable", UpdateReply::Notice::Error,
         "Error in Connection"},
        {false, 200, "latest ", "latest ", "New version: latest  is available", UpdateReply::Notice::Information,
         "Latest Version: \"latest \""},
        {false, 200, "", "", "", UpdateReply::Notice::None, ""},
        {false, 404, "latest", "", "", UpdateReply::Notice::None, ""},
        {false, 500, "2.0", "", "", UpdateReply::Notice::None, ""},
        {true, 0, "", "Error", "Information about updates is unavailable", UpdateReply::Notice::Error,
         "Error in Connection"},
        // Shown, a reply is cut to what fits on a screen: lines of 100 characters, 8 lines.
        {false, 200, QByteArray(101, '9'), QString(101, '9'),
         "New version: " + QString(100, '9') + "\u2026 is available", UpdateReply::Notice::Information,
         "Latest Version: \"" + QString(100, '9') + "\u2026\""},
        {false, 200, QByteArray("1\n").repeated(9) + "1", QString("1\n").repeated(9) + "1",
         "New version: " + QString("1\n").repeated(8) + "\u2026 is available", UpdateReply::Notice::Information,
         "Latest Version: \"" + QString("1\n").repeated(8) + "\u2026\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.body.toStdString());
        const QString reduced = UpdateReply::reduce(c.failed, c.status, c.body);
        EXPECT_EQ(reduced, c.reduced);
        // The cut for display happens here and in the notice, not in reduce: of 101 nines the
        // reduced text keeps all, while the messages show 100 and an ellipsis. Of ten short lines
        // they show eight.
        EXPECT_EQ(UpdateReply::aboutOutcome(reduced), c.about);
        const UpdateReply::Notice notice = UpdateReply::noticeFor(reduced);
        EXPECT_EQ(notice.kind, c.notice);
        EXPECT_EQ(notice.text, c.noticeText);
        // Without a notice the caption is left open.
        if (notice.kind != UpdateReply::Notice::None) {
            EXPECT_EQ(notice.caption, "Information about available updates");
        }
    }
}

// The environment belongs to the whole process, so the variable is put back after each test, or
// later tests would ask the last address set here.
class EnvironmentEndpoint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = qgetenv("CLAVIMO_UPDATE_URL");
        // qgetenv returns an empty array both for an unset and for an empty variable, so a flag is
        // needed to restore the right one of the two.
        m_wasSet = qEnvironmentVariableIsSet("CLAVIMO_UPDATE_URL");
    }
    void TearDown() override
    {
        if (m_wasSet)
            qputenv("CLAVIMO_UPDATE_URL", m_saved);
        else
            qunsetenv("CLAVIMO_UPDATE_URL");
    }
    QByteArray m_saved;
    bool m_wasSet = false;
};

TEST_F(EnvironmentEndpoint, OnlyWebAddressesAreAsked)
{
    qunsetenv("CLAVIMO_UPDATE_URL");
    EXPECT_EQ(UpdateReply::endpoint(), ""); // this build names no service
    // The scheme is compared without regard to case, but the address is returned as written,
    // "HTTPS" included. Local paths and other schemes give an empty text, the same as no address.
    struct Case {
        QByteArray value;
        QString endpoint;
    } cases[] = {
        {"http://127.0.0.1:8080/update.php", "http://127.0.0.1:8080/update.php"},
        {"HTTPS://example.org/update.php", "HTTPS://example.org/update.php"},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"/tmp/update.php", ""},
        {"ftp://example.org/update.php", ""},
    };
    for (const Case &c : cases) {
        qputenv("CLAVIMO_UPDATE_URL", c.value);
        EXPECT_EQ(UpdateReply::endpoint(), c.endpoint) << c.value.toStdString();
    }
}

// The request against a real server on the loopback interface.
class UpdateFetchTest : public ::testing::Test
{
protected:
    // Runs one background fetch to its end; elapsed receives its duration.
    QString fetch(const QString &url, int deadlineMs = 2000)
    {
        // An empty reply is a valid outcome, so this marker shows apart from it that the callback
        // never ran.
        QString outcome = "<none>";
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Fires 3 seconds after the deadline of the fetch, so that a fetch which fails to answer
        // ends the test with a mismatch instead of hanging it.
        guard.start(deadlineMs + 3000);
        UpdateFetch::start(
            url,
            [&](const QString &reply) {
                outcome = reply;
                loop.quit();
            },
            deadlineMs);
        loop.exec();
        return outcome;
    }

    // The application object comes first: the server's sockets need its event loop.
    struct CoreApplication {
        // The call is wrapped in a member because members are constructed in order of declaration,
        // before the body of the fixture's own constructor; there it would come too late for
        // m_server.
        CoreApplication() { ensureCoreApplication(); }
    } m_application;
    LoopbackHttpServer m_server;
};

TEST_F(UpdateFetchTest, AnswersOfAServer)
{
    // A 200 body passes with its line breaks intact; with 404 the body is dropped even if it reads
    // "latest".
    struct Case {
        int status;
        QByteArray body;
        QString reply;
    } cases[] = {
        {200, "LaTeSt", "Latest"}, {200, "2.0", "2.0"},
        {200, "Error", "Error"},   {200, "Version 3\r\nwith notes", "Version 3\r\nwith notes"},
        {404, "latest", ""},       {503, "", ""},
    };
    for (const Case &c : cases) {
        m_server.answer(c.status, c.body);
        EXPECT_EQ(fetch(m_server.endpoint() + "?n=Clavimo&v=1&s=0.0.0&h=AB"), c.reply)
            << c.status << ' ' << c.body.toStdString();
    }
    // Exactly one request per row: no retry after an error status and no second connection for the
    // same answer.
    EXPECT_EQ(m_server.targets.size(), int(std::size(cases)));
    EXPECT_EQ(m_server.targets.value(0), "/update.php?n=Clavimo&v=1&s=0.0.0&h=AB");
}

// A version is a few bytes: a body past the limit is refused as soon as it is known to be
// longer, whether its length was announced or not, and never read whole.
TEST_F(UpdateFetchTest, ABodyPastTheLimitIsAnError)
{
    using Length = LoopbackHttpServer::Length;
    // The limit itself still passes and one byte more is refused. Both sizes are tried with and
    // without an announced length, because without one the excess shows only while the body is
    // being read.
    const qint64 limit = UpdateFetch::kMaxReplyBytes;
    const QByteArray atLimit(limit, '7');
    struct Case {
        QByteArray body;
        Length length;
        QString reply;
    } cases[] = {
        {atLimit, Length::Announced, QString::fromLatin1(atLimit)},
        {atLimit, Length::Unannounced, QString::fromLatin1(atLimit)},
        {QByteArray(limit + 1, '7'), Length::Announced, "Error"},
        {QByteArray(limit + 1, '7'), Length::Unannounced, "Error"},
        {QByteArray(20'000'000, '7'), Length::Announced, "Error"},                 // one long line
        {QByteArray("<tr><td>2.0</td></tr>\n").repeated(1'000'000), Length::Unannounced, "Error"}, // short lines
    };
    for (const Case &c : cases) {
        m_server.answer(200, c.body, c.length);
        EXPECT_EQ(fetch(m_server.endpoint()), c.reply) << c.body.size() << (c.length == Length::Announced ? " announced" : "");
    }
}

TEST_F(UpdateFetchTest, NoServerListening)
{
    // A refused connection gives the same "Error" as a missed deadline or an oversized body, so
    // the text does not tell the causes apart.
    EXPECT_EQ(fetch(QStringLiteral("http://127.0.0.1:%1/update.php").arg(closedLoopbackPort())), "Error");
}

TEST_F(UpdateFetchTest, AServerThatNeverAnswersEndsAtTheDeadline)
{
    m_server.neverAnswer();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(fetch(m_server.endpoint(), 300), "Error");
    // The 50 ms below the deadline of 300 leave room for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), 250); // it was the deadline, not a refusal
    // The request did reach the server, so the time was spent waiting for the answer, not for a
    // connection.
    EXPECT_EQ(m_server.targets.size(), 1);
}

TEST_F(UpdateFetchTest, NoAddressMakesNoConnection)
{
    // The callback runs even when there is nothing to ask, so a caller can count on an outcome.
    EXPECT_EQ(fetch(QString()), "Error");
    EXPECT_EQ(m_server.connections, 0);
}

TEST_F(UpdateFetchTest, WaitingForTheAnswer)
{
    m_server.answer(200, "latest");
    // Here the reply is the return value and the caller needs no loop of its own; the body is
    // reduced just as in a fetch with a callback.
    EXPECT_EQ(UpdateFetch::startAndWait(m_server.endpoint()), "Latest");
    m_server.neverAnswer();
    EXPECT_EQ(UpdateFetch::startAndWait(m_server.endpoint(), 300), "Error");
}

TEST_F(UpdateFetchTest, ACancelledFetchNeverAnswers)
{
    m_server.neverAnswer();
    bool answered = false;
    // The local pointer hides the fixture's fetch() helper, which would wait for an answer that
    // must not come here.
    UpdateFetch *fetch = UpdateFetch::start(
        m_server.endpoint(), [&](const QString &) { answered = true; }, 200);
    fetch->cancel();
    QEventLoop loop;
    // 500 ms run well past the deadline of 200, so the "Error" of an expired fetch would be
    // noticed too, not just an answer from the server.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(answered);
}

// The network plugin is looked for in a folder where it is missing, or where a file of its name
// is no plugin: no request is made, every fetch answers as a failed connection, and the reason
// is logged once. Found again, it answers.
TEST_F(UpdateFetchTest, WithoutTheNetworkPluginEveryFetchFails)
{
    // The server is ready to answer throughout, so each "Error" below comes from the missing
    // plugin and not from the connection.
    m_server.answer(200, "latest");
    const QString previousLog = Log::fileName();
    // The plugin folders and the log file name are static settings that outlive the test; the
    // guard puts them back however the test is left.
    const auto restore = qScopeGuard([&] {
        HttpGetPlugin::setFolders({});
        Log::setFileName(previousLog);
    });
    struct Case {
        QByteArray pluginFile; // empty: none
        QString logged;
    } cases[] = {
        {"", "did not load (not found in "},
        {"not a shared library", "did not load ("},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        if (!c.pluginFile.isEmpty())
            writeAll(folder.filePath(HttpGetPlugin::kFileName), c.pluginFile);
        Log::setFileName(folder.filePath("clavimo.log"));
        // Setting the folders also starts a new search and a new report: each round logs its
        // reason again, into the log file of its own folder.
        HttpGetPlugin::setFolders({folder.path()});
        EXPECT_EQ(fetch(m_server.endpoint()), "Error") << c.pluginFile.toStdString();
        EXPECT_EQ(UpdateFetch::startAndWait(m_server.endpoint()), "Error");
        const QByteArray log = readAll(folder.filePath("clavimo.log"));
        // Two fetches have failed by now, one with a callback and one waiting, yet the reason
        // stands in the log once.
        EXPECT_EQ(log.count("network plugin"), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(c.logged.toUtf8())) << log.toStdString();
    }
    EXPECT_EQ(m_server.connections, 0);
    // An empty list brings back the usual folders. The earlier failure must not be remembered, or
    // the fetch below would still answer "Error".
    HttpGetPlugin::setFolders({});
    EXPECT_EQ(fetch(m_server.endpoint()), "Latest");
}

} // namespace
