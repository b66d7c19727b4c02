// File-dialog filters in the program's "text|pattern" form become Qt filters.
#include "ui/kit/widget_prompt.h"

#include <QtTest>

class WidgetPromptTest : public QObject {
    Q_OBJECT
private slots:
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
