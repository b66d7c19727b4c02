#pragma once
// List filling shared by the settings dialogs.
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "model/channel.h"
#include "ui/kit/dialog_kit.h"

namespace pq {

// The decimal texts first, first + step, ... up to last.
QStringList NumberTexts(int first, int last, int step = 1);
// Adds the decimal texts first..last, each followed by `suffix`.
void AddNumbers(QComboBox* list, int first, int last, const QString& suffix = {});
// Adds the language texts of `keys` in order.
void AddTexts(QComboBox* list, const WindowTexts& texts, std::initializer_list<int> keys);
// The numbers of the table's channels that a setting may name (1..199, the VFO channel
// left out), each once, ascending.
QStringList ReferableChannels(const ChannelTable& table);
// A new drop-down list named as a control of a control array.
inline KitComboBox* NewList(QWidget* parent, const char* name, int index) {
    return MakeControl<KitComboBox>(parent, ArrayName(name, index));
}

}  // namespace pq
