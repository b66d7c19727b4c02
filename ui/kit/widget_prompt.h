#pragma once
// IUserPrompt on message boxes and the system's file dialogs.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/prompt.h"

namespace pq {

class WidgetPrompt : public IUserPrompt {
public:
    explicit WidgetPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    // Boxes and dialogs are modal over this window (none: application modal).
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFileName(const std::string& filter, const std::string& initial) override;
    std::optional<std::string> SaveFileName(const std::string& filter, const std::string& initial) override;

private:
    QPointer<QWidget> parent_;
};

// Where a file dialog starts for `initial`: that file when its folder exists, else the
// folder last chosen in a file dialog (kept in the user settings store), else the user's
// documents folder.
QString StartPath(const std::string& initial);

// "Data File (*.dat)|*.dat|All (*.*)|*.*" -> "Data File (*.dat);;All (*.*)"
QString QtFileFilter(const std::string& filter);

}  // namespace pq
