/*
 * Draws the bar from nested widgets: the fill lies inside the track, and each holds a label with
 * the same text. DrawProgress takes all positions from ProgressLayout before it touches a widget,
 * so a rejected layout leaves the last drawing whole. As a child of the fill, fillLabel is clipped
 * to the filled part and covers trackLabel there.
 */
#include "ProgressBar.h"

#include "ProgressLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

namespace {
void paintBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
} // namespace

ProgressBar::ProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(51);
    track = new QWidget(this);
    track->setAutoFillBackground(true);
    trackLabel = new QLabel(track);
    trackLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fill = new QWidget(track);
    fill->setAutoFillBackground(true);
    fillLabel = new QLabel(fill);
    fillLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void ProgressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The old layout no longer fits the new size, so an idle bar has to be drawn once more.
    idleBarDrawn = false;
}

void ProgressBar::DrawProgress(int total, int value, int direction, int labelType, QColor filledColour,
                               QColor unfilledColour, QColor fontColour, const QString &fontName, int fontSize)
{
    QFont font(fontName);
    // Qt accepts only positive point sizes; zero or less keeps the font's default size.
    if (fontSize > 0)
        font.setPointSize(fontSize);
    const int textHeight = QFontMetrics(font).height();
    const ProgressLayout layout = ProgressLayout::compute(width(), height(), total, value, direction, labelType,
                                                          textHeight, QLocale::system().decimalPoint().at(0));
    if (!layout.valid)
        return;

    for (QLabel *label : {trackLabel, fillLabel}) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, fontColour);
        label->setPalette(palette);
        label->setText(layout.label);
        // Both labels take the full bar width, not their parent's, so the centred text falls at
        // the same place in each.
        label->resize(width(), textHeight);
    }
    paintBackground(track, unfilledColour);
    paintBackground(fill, filledColour);
    track->setGeometry(0, 0, width(), height());
    fill->setGeometry(layout.filled);
    trackLabel->move(layout.label1);
    fillLabel->move(layout.label2);
}
