#include "ui/dialogs/dialog_lists.h"

#include <algorithm>
#include <vector>

namespace pq {

void AddNumbers(QComboBox* list, int first, int last, const QString& suffix) {
    QStringList items;
    items.reserve(last - first + 1);
    for (int n = first; n <= last; ++n) items << QString::number(n) + suffix;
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
        if (no >= 1 && no < VfoChannelNo) numbers.push_back(no);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList out;
    out.reserve(qsizetype(numbers.size()));
    for (int no : numbers) out << QString::number(no);
    return out;
}

KitComboBox* NewList(QWidget* parent, const char* name, int index) {
    auto* c = new KitComboBox(parent);
    c->setObjectName(ArrayName(name, index));
    return c;
}

}  // namespace pq
