#pragma once
#include <QTest>

#include "ui/kit/dialog_kit.h"

namespace pq::test {

// The user's pick of entry `index` from the open list.
inline void Pick(KitComboBox* c, int index) {
    QVERIFY2(index >= 0 && index < c->count(), qPrintable(c->objectName()));
    c->setCurrentIndex(index);
    emit c->activated(index);
}

}  // namespace pq::test
