#pragma once
// Acting on a modal dialog that a command opens with exec(): the action runs as soon as
// the dialog is up.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace pq::test {

template <class Dialog>
void WhenModal(std::function<void(Dialog*)> act, int triesLeft = 200) {
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget()); d && d->isVisible()) act(d);
        else if (triesLeft > 0) WhenModal<Dialog>(act, triesLeft - 1);
    });
}

}  // namespace pq::test
