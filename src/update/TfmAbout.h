/*
 * Declares a dialog whose text the caller supplies through setText.
 */
#pragma once
#include <QDialog>

class QLabel;

// The About window.
class TfmAbout : public QDialog
{
public:
    explicit TfmAbout(QWidget *parent = nullptr);

    void setText(const QString &text);

private:
    QLabel *m_text = nullptr;
};
