// File-dialog filters in the program's "text|pattern" form become Qt filters.
#include "ui/kit/widget_prompt.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class WidgetPromptTest : public QObject {
    Q_OBJECT
private slots:
    // A bare name opens in the folder last used, at first in the documents folder; a file of
    // an existing folder opens where it is.
    void fileDialogsStartWhereTheUserWas() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings settings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
        settings.remove(QStringLiteral("Settings/LastFolder"));
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(docs).exists()) docs = QDir::homePath();
        QCOMPARE(pq::StartPath("new.dat"), QDir(docs).filePath("new.dat"));
        QTemporaryDir last;
        settings.setValue(QStringLiteral("Settings/LastFolder"), last.path());
        settings.sync();
        QCOMPARE(pq::StartPath("new.dat"), QDir(last.path()).filePath("new.dat"));
        QTemporaryDir other;
        const QString there = QDir(other.path()).filePath("radio.dat");
        QCOMPARE(pq::StartPath(there.toStdString()), there);
        settings.remove(QStringLiteral("Settings/LastFolder"));
    }
    void filters() {
        QCOMPARE(pq::QtFileFilter("Data File (*.dat)|*.dat"), QString("Data File (*.dat)"));
        QCOMPARE(pq::QtFileFilter("数据文件 (*.dat)|*.dat|Test Data File (*.ted)|*.ted"),
                 QString("数据文件 (*.dat);;Test Data File (*.ted)"));
        QCOMPARE(pq::QtFileFilter("Books|*.cb;*.bak"), QString("Books (*.cb *.bak)"));
        QCOMPARE(pq::QtFileFilter(""), QString());
    }
};

QTEST_MAIN(WidgetPromptTest)
#include "widget_prompt.moc"
