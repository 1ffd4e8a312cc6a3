#include "AboutWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Clavimo"));
    m_text = new QLabel(QStringLiteral("Clavimo — an on-screen keyboard for switch, gaze and pointer users."), this);
    m_text->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

void AboutWindow::setText(const QString &text)
{
    m_text->setText(text);
}
