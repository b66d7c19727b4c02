#pragma once
// Help > Manual: the README shipped with the program, shown in the program's own window, so
// it reads the same with or without a browser or viewer installed.
#include <QString>

#include "ui/kit/dialog_kit.h"

class QTextBrowser;

namespace pq {

class FrmManual : public KitDialog {
    Q_OBJECT
public:
    // `markdown`: the manual's text.
    FrmManual(const DialogEnv& env, const QString& markdown, QWidget* parent = nullptr);

    QTextBrowser* Text1;
};

}  // namespace pq
