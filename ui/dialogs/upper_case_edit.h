#pragma once
// A text box that turns typed lower-case letters into upper case before its filter sees
// them, so a filter lists only the upper-case letters it takes.
#include <QKeyEvent>

#include "ui/kit/dialog_kit.h"

namespace pq {

class UpperCaseLineEdit : public KitLineEdit {
public:
    using KitLineEdit::KitLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString upper = e->text().toUpper();
        if (upper == e->text() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            KitLineEdit::keyPressEvent(e);
            return;
        }
        QKeyEvent shifted(e->type(), e->key(), e->modifiers(), upper, e->isAutoRepeat(), static_cast<ushort>(e->count()));
        KitLineEdit::keyPressEvent(&shifted);
        e->setAccepted(shifted.isAccepted());
    }
};

}  // namespace pq
