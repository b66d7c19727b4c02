/*
 * Stands in for the user prompt in tests. Ask logs each question and answers from the front of
 * answers, and both file dialogs take the front of files. Tests script replies by filling these
 * queues and read back what was asked.
 */
#pragma once
// Scripted answers for IUserPrompt; records every question asked.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/prompt.h"

namespace pq::test {

class FakePrompt : public IUserPrompt {
public:
    struct Asked {
        std::string text, title;
        Buttons buttons;
        Icon icon;
    };
    std::vector<Asked> asked;
    std::deque<Answer> answers;                      // consumed in order
    std::deque<std::optional<std::string>> files;    // answers to file dialogs

    // The question is logged before any reply, so Texts also lists questions that fell back to
    // defaults. With the queue empty, Ok and Ok-or-Cancel boxes get Ok, Yes-or-No boxes get Yes,
    // and Retry-or-Cancel boxes get Cancel.
    Answer Ask(const std::string& text, const std::string& title, Buttons b, Icon i) override {
        asked.push_back({text, title, b, i});
        if (!answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        // Unscripted: the first button of the box.
        switch (b) {
            case Buttons::Ok:
            case Buttons::OkCancel: return Answer::Ok;
            case Buttons::YesNo:
            case Buttons::YesNoCancel: return Answer::Yes;
            case Buttons::RetryCancel: return Answer::Cancel;
        }
        // Reached only for a Buttons value that is none of the listed cases.
        return Answer::Ok;
    }
    std::optional<std::string> OpenFileName(const std::string&, const std::string&) override { return NextFile(); }
    std::optional<std::string> SaveFileName(const std::string&, const std::string&) override { return NextFile(); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (auto& a : asked) t.push_back(a.text);
        return t;
    }

private:
    // Returns nullopt when no file answer is queued. A queued nullopt is returned as it stands and
    // also used up.
    std::optional<std::string> NextFile() {
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

}  // namespace pq::test
