#include "report_pdf.h"

#include <QFile>

#include "lang/codepage.h"
#include "model/identity.h"
#include "print/report.h"

namespace pq::cli {

std::optional<Bytes> ReportPdf(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts,
                               IUserPrompt& prompt, const std::vector<int>& sections) {
    Document doc(settings);
    doc.Replace([&data](ConfigDocument& d) {
        d = data;
        return true;
    });
    FeatureFlags flags;
    DialogEnv env{settings, flags, prompt, doc, {}, {}, {}};
    env.texts.settings = &settings;
    env.texts.other = [&texts](int key) { return texts.LanguageText(key); };
    env.texts.section = [&texts](const std::string& s, const std::string& k) { return texts.SectionText(s, k); };
    env.fromAnsi = [&settings](const std::string& bytes) {
        return QString::fromStdString(AnsiToUtf8(bytes, settings.AnsiCodePage));
    };
    env.toAnsi = [&settings](const QString& text) { return Utf8ToSingleByteAnsi(text.toStdString(), settings.AnsiCodePage); };

    // Offline there is no radio to have read the embedded message from: its defaults.
    IdentityRecord identity;
    ResetIdentityRecord(identity, Today());
    ReportSections chosen = AllReportSections();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace pq::cli
