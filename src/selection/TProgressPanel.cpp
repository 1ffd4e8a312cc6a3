/*
 * Draws a two-coloured progress bar out of nested widgets: the filled part is a child of the
 * unfilled one, and each carries a copy of the same label. A draw call asks ProgressLayout for the
 * geometry, then gives both labels the same font, text and size before placing them. The
 * drawn-idle flag is only cleared here, on resize; setting it is left to callers.
 */
#include "TProgressPanel.h"

#include "ProgressLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

namespace {
// The Window colour shows because the constructor turns on autoFillBackground for both bars.
void paintBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
} // namespace

TProgressPanel::TProgressPanel(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(51);
    pan1 = new QWidget(this);
    pan1->setAutoFillBackground(true);
    StaticText1 = new QLabel(pan1);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pan2 = new QWidget(pan1);
    pan2->setAutoFillBackground(true);
    // As a child of pan2 this label is clipped to the filled part, so its text shows only there
    // and covers the copy beneath.
    StaticText2 = new QLabel(pan2);
    StaticText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TProgressPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    IdleBarDrawn = false;
}

void TProgressPanel::DrawProgress(int total, int value, int direction, int labelType, QColor filledColour,
                                  QColor unfilledColour, QColor fontColour, const QString &fontName, int fontSize)
{
    QFont font(fontName);
    // A size of 0 or less keeps the default size of the font, as setPointSize needs a positive
    // value.
    if (fontSize > 0)
        font.setPointSize(fontSize);
    const int textHeight = QFontMetrics(font).height();
    const ProgressLayout layout = ProgressLayout::compute(width(), height(), total, value, direction, labelType,
                                                          textHeight, QLocale::system().decimalPoint().at(0));
    // Without a valid layout the previous drawing stays as it is.
    if (!layout.valid)
        return;

    for (QLabel *label : {StaticText1, StaticText2}) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, fontColour);
        label->setPalette(palette);
        label->setText(layout.label);
        label->resize(width(), textHeight);
    }
    paintBackground(pan1, unfilledColour);
    paintBackground(pan2, filledColour);
    pan1->setGeometry(0, 0, width(), height());
    pan2->setGeometry(layout.filled);
    StaticText1->move(layout.label1);
    // The position is relative to pan2, not to the panel, so it has to allow for where the filled
    // part begins.
    StaticText2->move(layout.label2);
}
