// One running Clavimo per program folder: a later start finds the folder claimed and asks the
// running one to come to the front; the claim of a process that ended does not count.
#include "app/SingleInstance.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until done() holds or two seconds have passed.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(SingleInstance, ALaterStartFindsTheFolderClaimedAndBringsTheFirstToTheFront)
{
    QTemporaryDir folder;
    auto first = std::make_unique<SingleInstance>(folder.path());
    ASSERT_EQ(first->claim(), SingleInstance::Claim::Owner);
    int shown = 0;
    QObject::connect(first.get(), &SingleInstance::showRequested, [&shown] { ++shown; });

    SingleInstance second(folder.path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::AlreadyRunning);
    EXPECT_EQ(second.ownerPid(), QCoreApplication::applicationPid());
    EXPECT_TRUE(second.askOwnerToShow());
    EXPECT_TRUE(waitFor([&] { return shown == 1; }));

    // Another folder is another claim.
    QTemporaryDir other;
    SingleInstance elsewhere(other.path());
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::Owner);

    // Once the first has ended, the folder can be claimed again.
    first.reset();
    SingleInstance third(folder.path());
    EXPECT_EQ(third.claim(), SingleInstance::Claim::Owner);
}

TEST(SingleInstance, TheClaimOfAProcessThatEndedDoesNotCount)
{
    QTemporaryDir folder;
    // The id of a process that has ended, as a crashed run leaves it in the lock file.
    QProcess finished;
    finished.start("sleep", {"0.1"});
    ASSERT_TRUE(finished.waitForStarted());
    const qint64 pid = finished.processId();
    ASSERT_TRUE(finished.waitForFinished());
    writeAll(folder.filePath(SingleInstance::kLockFileName),
             QByteArray::number(pid) + "\nclavimo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance later(folder.path());
    EXPECT_EQ(later.claim(), SingleInstance::Claim::Owner);
}

} // namespace
