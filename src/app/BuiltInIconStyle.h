#pragma once
#include <QProxyStyle>

// The platform's style, except that the menu bar's overflow arrow is read as the PNG it is. The
// style would read it by guessing its format, and guessing loads every image-format plugin (SVG,
// JPEG, GIF, ICO) to ask each of them: half a megabyte and some milliseconds before the first
// paint, for an arrow shown only when the menu does not fit.
class BuiltInIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
