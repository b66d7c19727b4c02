#pragma once
// Where the tool talks to its user: messages and the progress bar on stderr, and the
// session's questions answered from the command line.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "base/prompt.h"
#include "link/session_io.h"

namespace pq::cli {

class Terminal {
public:
    // `bars`: draw progress bars (stderr is a terminal and the user did not ask for quiet).
    Terminal(std::FILE* err, bool bars, std::string program) : err_(err), bars_(bars), program_(std::move(program)) {}

    // A message after the program's name, as tools on this system say theirs; a bar being
    // drawn is ended first.
    void Message(const std::string& text);
    void Bar(const std::string& label, int percent);
    void EndBar();

private:
    std::FILE* err_;
    bool bars_;
    std::string program_;
    bool onBar_ = false;
};

// The session's questions. The question before a read or write is answered OK (the command
// is the user's consent); Retry/Cancel is answered Retry as often as --retries allows in
// each transfer.
class CliPrompt : public IUserPrompt {
public:
    CliPrompt(Terminal& terminal, std::int16_t languageId, int retries)
        : terminal_(terminal), languageId_(languageId), retries_(retries), retriesLeft_(retries) {}

    // A backup read, a write and its verify read each have all the retries of their own.
    void NewTransfer() { retriesLeft_ = retries_; }

    Answer Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFileName(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<std::string> SaveFileName(const std::string&, const std::string&) override { return std::nullopt; }

private:
    Terminal& terminal_;
    std::int16_t languageId_;
    int retries_;
    int retriesLeft_;
};

// The bar of each pass, labelled with what the pass does ("Backing up the radio (pass 1 of 3)").
class CliProgress : public ISessionProgress {
public:
    CliProgress(Terminal& terminal, std::int16_t languageId, LanguageLookup text)
        : terminal_(terminal), languageId_(languageId), text_(std::move(text)) {}
    void SetPass(const TransferPass& pass) override { pass_ = pass; }
    void Open(SessionMode mode) override;
    void SetValue(int percent) override;
    void Close() override { terminal_.EndBar(); }

private:
    Terminal& terminal_;
    std::int16_t languageId_;
    LanguageLookup text_;
    TransferPass pass_;
    std::string label_;
    int shown_ = -1;
};

}  // namespace pq::cli
