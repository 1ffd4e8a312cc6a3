// The menu bar's overflow arrow read as PNG is the very picture the base style gives, in either
// direction and at every size.
#include "app/BuiltInIconStyle.h"

#include <QIcon>
#include <QImage>
#include <QProxyStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

TEST(BuiltInIconStyle, TheOverflowArrowIsTheBaseStylesPictureInBothDirections)
{
    BuiltInIconStyle style;
    QProxyStyle base;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QIcon ours = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        const QIcon theirs = base.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        ASSERT_FALSE(theirs.availableSizes().isEmpty());
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes()) << int(direction);
        for (const QSize size : theirs.availableSizes())
            EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage())
                << int(direction) << " at " << size.width();
    }
    // The two directions are different pictures, so the direction was looked at.
    QStyleOption leftToRight, rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QSize small(16, 10);
    EXPECT_NE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight).pixmap(small).toImage(),
              style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft).pixmap(small).toImage());
}
