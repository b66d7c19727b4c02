#pragma once
// The toolbar's pictures, drawn by the program itself so it needs no image files.
#include <QIcon>

namespace pq {

enum class ToolIcon { NewFile, OpenFile, SaveFile, CommRead, CommPort, CommWrite, About, Radio, Channels, Settings };

QIcon MakeIcon(ToolIcon which);

}  // namespace pq
