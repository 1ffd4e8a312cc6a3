#pragma once
#include <QDialog>

class QLabel;

// The About window.
class AboutWindow : public QDialog
{
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    void setText(const QString &text);

private:
    QLabel *m_text = nullptr;
};
