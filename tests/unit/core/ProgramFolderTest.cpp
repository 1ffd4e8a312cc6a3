/*
 * Derives the log and profile names from the executable's path, and reads a profile name from the
 * command line arguments.
 */
#include "core/ProgramFolder.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, DerivedNames)
{
    EXPECT_EQ(ProgramFolder::logFileName("/opt/x/clavimo"), "/opt/x/clavimo.log");
    EXPECT_EQ(ProgramFolder::defaultProfileName("/opt/x/clavimo"), "/opt/x/clavimo.ini");
    // Only a dot in the last part of the path starts an extension; the one in the folder "x.y"
    // stays.
    EXPECT_EQ(ProgramFolder::logFileName("/opt/x.y/clavimo"), "/opt/x.y/clavimo.log");
    EXPECT_EQ(ProgramFolder::logFileName("C:\\p\\Clavimo.exe"), "C:\\p\\Clavimo.log");
    EXPECT_EQ(ProgramFolder::defaultProfileName("/opt/clavimo.bin"), "/opt/clavimo.ini");
}

TEST(ProgramFolder, ProfileArguments)
{
    struct Case {
        QStringList arguments;
        QString expected;
    } cases[] = {
        {{}, ""},
        {{"-p=my.ini"}, "/start/my.ini"},
        {{"-P=My.INI"}, "/start/My.INI"},
        {{"-PROFILE=/abs/a.ini"}, "/abs/a.ini"},
        {{"-p=one.ini", "-profile=two.ini"}, "/start/two.ini"},
        {{"-p="}, ""},
        {{"-p=a.ini", "-p="}, ""},
        {{"--verbose", "other"}, ""},
        {{"--profile=x.ini"}, "/start/x.ini"},
        {{"--P=/abs/y.ini"}, "/abs/y.ini"},
        {{"-p=one.ini", "--PROFILE=Two.ini"}, "/start/Two.ini"},
        // The name is cut at a fixed offset wherever the switch stands.
        {{"xx-p=abc"}, "/start/p=abc"},
        {{"a-profile=b.ini"}, "/start/=b.ini"},
    };
    // Relative names are placed under the start folder and the last switch wins, even an empty
    // one, which clears an earlier name. The offset is the switch's own length: "-p=" has three
    // characters, so "xx-p=abc" loses "xx-" and leaves "p=abc".
    for (const Case &c : cases)
        EXPECT_EQ(ProgramFolder::profileFromArguments(c.arguments, "/start"), c.expected)
            << c.arguments.join(' ').toStdString();
}

} // namespace
