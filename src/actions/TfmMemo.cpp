#include "TfmMemo.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfmMemo::TfmMemo(SettingsStore &settings, QWidget *parent)
    : BoundsKeepingWindow(settings, {102, 103, 104, 105}, parent)
{
    setWindowTitle(QStringLiteral("Output"));
    Memo1 = new QPlainTextEdit(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(900, 200);
}

bool TfmMemo::saveCurrentWork()
{
    return true;
}

void TfmMemo::stopAutoSave()
{
}

void TfmMemo::applyAutoSaveSetting()
{
}

void TfmMemo::loadCurrentWork()
{
}

void TfmMemo::applyColours()
{
}
