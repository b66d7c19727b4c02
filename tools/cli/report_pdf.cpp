/*
 * Builds the window program's dialog environment over a copy of a configuration, with texts and
 * ANSI conversions bound to the given settings and language texts. ReportPdf uses this environment
 * to draw the printed report into PDF bytes. The lambdas keep references to settings and texts, so
 * both must outlive the OfflineDialogs.
 */
#include "report_pdf.h"

#include <QFile>

#include "lang/codepage.h"
#include "model/identity.h"
#include "print/report.h"

namespace pq::cli {

OfflineDialogs::OfflineDialogs(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts,
                               IUserPrompt& prompt)
    : doc_(settings), env_{settings, flags_, prompt, doc_, {}, {}, {}} {
    // The lambda copies the whole ConfigDocument into the document and returns true.
    doc_.Replace([&data](ConfigDocument& d) {
        d = data;
        return true;
    });
    env_.texts.settings = &settings;
    env_.texts.other = [&texts](int key) { return texts.LanguageText(key); };
    env_.texts.section = [&texts](const std::string& s, const std::string& k) { return texts.SectionText(s, k); };
    // Each conversion reads AnsiCodePage at the moment it is called, so a later change to the
    // settings' code page takes effect.
    env_.fromAnsi = [&settings](const std::string& bytes) {
        return QString::fromStdString(AnsiToUtf8(bytes, settings.AnsiCodePage));
    };
    env_.toAnsi = [&settings](const QString& text) { return Utf8ToSingleByteAnsi(text.toStdString(), settings.AnsiCodePage); };
}

std::optional<Bytes> ReportPdf(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts,
                               IUserPrompt& prompt, const std::vector<int>& sections) {
    OfflineDialogs dialogs(data, settings, texts, prompt);
    const DialogEnv& env = dialogs.Env();

    // Offline there is no radio to have read the embedded message from: its defaults.
    IdentityRecord identity;
    ResetIdentityRecord(identity, Today());
    ReportSections chosen = AllReportSections();
    // Section numbers outside 0 to kReportSectionCount - 1 are ignored: {1, 99} prints only
    // section 1, and {99} alone leaves every section off.
    if (!sections.empty()) {
        chosen.fill(false);
        for (int s : sections)
            if (s >= 0 && s < kReportSectionCount) chosen[s] = true;
    }
    QByteArray bytes;
    if (!ReportPdfBytes(ReportJob{env, identity, chosen}, bytes).ok) return std::nullopt;
    return Bytes(bytes.begin(), bytes.end());
}

void UseOffscreenPlatformUnlessChosen() {
    // An empty QT_QPA_PLATFORM counts as unset. This must be called before the QApplication is
    // constructed for it to have any effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace pq::cli
