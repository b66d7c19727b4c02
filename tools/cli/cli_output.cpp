/*
 * Prints the tool's messages and an in-place progress bar on stderr, answers session questions
 * without asking the user, and draws each transfer pass as a bar. Terminal's onBar_ flag is shared
 * by all three: a message or a pass's Close ends an unfinished bar line first, so text never lands
 * after the bar.
 */
#include "cli_output.h"

#include <algorithm>

#include "cli_texts.h"
#include "lang/builtin_texts.h"
#include "link/radio_runner.h"

namespace pq::cli {

void Terminal::Message(const std::string& text) {
    EndBar();
    std::string line = text;
    // Texts meant for message boxes break lines with CR LF.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    std::fprintf(err_, "%s: %s\n", program_.c_str(), line.c_str());
    std::fflush(err_);
}

void Terminal::Bar(const std::string& label, int percent) {
    if (!bars_) return;
    constexpr int kWidth = 30;
    percent = std::clamp(percent, 0, 100);
    // Integer math over 30 cells: 50% fills 15 with '#' and 15 with '-'; 99% fills 29.
    const int filled = percent * kWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '-');
    std::fprintf(err_, "\r%s [%s] %3d%%", label.c_str(), bar.c_str(), percent);
    std::fflush(err_);
    onBar_ = true;
}

void Terminal::EndBar() {
    if (!onBar_) return;
    std::fputc('\n', err_);
    std::fflush(err_);
    onBar_ = false;
}

Answer CliPrompt::Ask(const std::string& text, const std::string&, Buttons buttons, Icon) {
    switch (buttons) {
        case Buttons::OkCancel: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::YesNoCancel: return Answer::Cancel;
        case Buttons::RetryCancel:
            terminal_.Message(text);
            // With --retries 2 the first retry leaves 1, the second leaves 0, and the third ask
            // cancels.
            if (retriesLeft_ <= 0) return Answer::Cancel;
            --retriesLeft_;
            terminal_.Message(Text(CliText::Retrying, languageId_, std::to_string(retriesLeft_)));
            return Answer::Retry;
        case Buttons::Ok: break;
    }
    terminal_.Message(text);
    return Answer::Ok;
}

void CliProgress::Open(SessionMode) {
    label_ = PassTitle(pass_, languageId_, text_);
    if (const std::string detail = PassDetail(pass_, text_); !detail.empty()) label_ += " (" + detail + ")";
    // The pass starts at 0, so a following SetValue(0) draws nothing new.
    shown_ = 0;
    terminal_.Bar(label_, 0);
}

void CliProgress::SetValue(int percent) {
    if (percent == shown_) return;
    shown_ = percent;
    terminal_.Bar(label_, percent);
}

}  // namespace pq::cli
