#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

int main(int argc, char **argv)
{
    // A desktop-sized screen: window sizes from the settings are held within the screens, and
    // the offscreen platform's own screen is only 800 x 600.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    std::ofstream(config.toStdString()) << R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920,)"
                                        << R"( "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
