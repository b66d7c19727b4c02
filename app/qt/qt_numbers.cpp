/*
 * Makes the C library and Qt both format numbers with ".".
 */
#include "app/qt/qt_numbers.h"

#include <QLocale>

#include "app/locale_env.h"

namespace pq {

void UseDotDecimalSeparatorInQt() {
    KeepCNumericLocale();
    QLocale::setDefault(QLocale::c());
}

}  // namespace pq
