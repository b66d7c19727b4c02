/*
 * Fills the settings dialogs' drop-down lists with decimal number texts, language texts, or the
 * channel numbers a setting may point to. AddNumbers builds on NumberTexts, and NewList names each
 * list as an element of a control array.
 */
#include "ui/dialogs/dialog_lists.h"

#include <algorithm>
#include <vector>

namespace pq {

QStringList NumberTexts(int first, int last, int step) {
    QStringList out;
    // Reserves one slot per value. For example, 0..2000 in steps of 100 gives (2000 - 0) / 100 + 1
    // = 21 texts.
    out.reserve((last - first) / step + 1);
    for (int n = first; n <= last; n += step) out << QString::number(n);
    return out;
}

void AddNumbers(QComboBox* list, int first, int last, const QString& suffix) {
    QStringList items = NumberTexts(first, last);
    if (!suffix.isEmpty())
        for (QString& item : items) item += suffix;
    list->addItems(items);
}

void AddTexts(QComboBox* list, const WindowTexts& texts, std::initializer_list<int> keys) {
    for (int key : keys) list->addItem(texts.T(key));
}

QStringList ReferableChannels(const ChannelTable& table) {
    std::vector<int> numbers;
    const int places = UsedPlaces(table);
    for (int i = 0; i < places; ++i) {
        const int no = table.Records[i].ChannelNo;
        // Only numbers from 1 up to, but not including, VfoChannelNo are kept. Sorting and then
        // unique turns two places holding channel 5 into a single "5".
        if (no >= 1 && no < VfoChannelNo) numbers.push_back(no);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList out;
    out.reserve(qsizetype(numbers.size()));
    for (int no : numbers) out << QString::number(no);
    return out;
}

}  // namespace pq
