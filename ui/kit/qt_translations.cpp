/*
 * Keeps at most one Qt translator installed: each call removes the one an earlier call installed,
 * and only language id 2 loads Qt's base translations for Chinese (China) from Qt's translations
 * folder.
 */
#include "ui/kit/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace pq {

void UseQtTranslations(int languageId) {
    // Static so the translator outlives the call; installTranslator does not take ownership.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // The default locale stays "C" for numbers; only Qt's texts change.
    if (languageId != 2) return;
    const QLocale locale(QLocale::Chinese, QLocale::China);
    auto t = std::make_unique<QTranslator>();
    if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t.get()))
        installed = std::move(t);
}

}  // namespace pq
