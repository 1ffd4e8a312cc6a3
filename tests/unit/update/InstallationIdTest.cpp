/*
 * Checks the two sources of the installation id: a hash of the machine id file, or a random id
 * kept in a second file when the first is missing. Both go through compute, which takes the two
 * paths in that order.
 */
#include "update/InstallationId.h"

#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InstallationId, StableHashThatHidesTheMachineId)
{
    QTemporaryDir dir;
    const QString machine = dir.filePath("machine-id");
    QFile file(machine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789abcdef0123456789abcdef\n");
    file.close();
    const QString id = InstallationId::compute(machine, dir.filePath("clavimo.id"));
    EXPECT_EQ(id.size(), 16);
    EXPECT_EQ(id, InstallationId::compute(machine, dir.filePath("clavimo.id")));
    // Finding this run of digits would mean that part of the machine id was passed on.
    EXPECT_FALSE(id.contains("0123456789", Qt::CaseInsensitive));
    // The second path is written only when the random id is needed.
    EXPECT_FALSE(QFile::exists(dir.filePath("clavimo.id")));
}

TEST(InstallationId, RandomIdIsKeptWhereThereIsNoMachineId)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("clavimo.id");
    const QString first = InstallationId::compute(dir.filePath("none"), kept);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(InstallationId::compute(dir.filePath("none"), kept), first);
    QTemporaryDir other;
    // A new folder holds no kept id, so a different one is drawn.
    EXPECT_NE(InstallationId::compute(other.filePath("none"), other.filePath("clavimo.id")), first);
}

} // namespace
