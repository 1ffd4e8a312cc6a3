/*
 * Overloads GoogleTest's PrintTo for Qt sizes, points, rectangles and colours, so a failed
 * comparison reads like "98x63 at (1, 1)".
 */
#pragma once
// Readable geometry and colours in failure messages of the keyboard tests.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <ostream>

inline void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << "x" << size.height();
}

inline void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.width() << "x" << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}

// name() of an invalid colour reads as black, so that case is told apart in words.
inline void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << (colour.isValid() ? colour.name().toStdString() : std::string("(no colour)"));
}
