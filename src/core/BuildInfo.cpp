/*
 * Returns the values compiled in as macros, each of which must be a quoted string literal for
 * QStringLiteral to compile, and builds the window caption from them.
 */
#include "BuildInfo.h"

QString BuildInfo::version()
{
    return QStringLiteral(CLAVIMO_VERSION);
}

QString BuildInfo::homePage()
{
    return QStringLiteral(CLAVIMO_HOME_PAGE);
}

QString BuildInfo::updateUrl()
{
    return QStringLiteral(CLAVIMO_UPDATE_URL);
}

QString BuildInfo::licence()
{
    return QStringLiteral(CLAVIMO_LICENSE);
}

QString BuildInfo::keyboardCaption()
{
    return keyboardCaption(homePage());
}

QString BuildInfo::keyboardCaption(const QString &page)
{
    return page.isEmpty() ? QStringLiteral("Clavimo") : QStringLiteral("Clavimo by ") + page;
}
