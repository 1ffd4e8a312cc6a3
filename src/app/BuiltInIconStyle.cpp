/*
 * Supplies the toolbar extension arrow from Qt's built-in PNG pictures, mirrored for right-to-left
 * layouts, and leaves the other icons to the wrapped style.
 */
#include "BuiltInIconStyle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

QIcon BuiltInIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The same pictures Qt's common style gives, at the sizes it gives them.
    const bool rightToLeft = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    const QString name = rightToLeft
        ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-%1.png")
        : QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png");
    QIcon result;
    for (const int size : {8, 16, 32}) {
        // For size 16 in a right-to-left layout the name ends in toolbar-ext-h-rtl-16.png.
        QImageReader reader(name.arg(size), "PNG");
        reader.setAutoDetectImageFormat(false);
        // A size that cannot be read is skipped; only when all three fail does the wrapped style
        // draw the arrow.
        if (const QImage picture = reader.read(); !picture.isNull())
            result.addPixmap(QPixmap::fromImage(picture));
    }
    return result.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : result;
}
