#pragma once
// Everything that asks the user goes through this, so the core never blocks on a
// window and tests answer with a script. Texts are UTF-8.
#include <optional>
#include <string>

namespace pq {

enum class Icon { None, Information, Warning, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    // A modal message box; returns the button pressed.
    virtual Answer Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) = 0;
    // File dialogs: filter in the "Text (*.ext)|*.ext" form; nullopt when cancelled.
    virtual std::optional<std::string> OpenFileName(const std::string& filter, const std::string& initial) = 0;
    virtual std::optional<std::string> SaveFileName(const std::string& filter, const std::string& initial) = 0;

    void Message(const std::string& text, Icon icon = Icon::None, const std::string& title = {}) {
        Ask(text, title, Buttons::Ok, icon);
    }
};

}  // namespace pq
