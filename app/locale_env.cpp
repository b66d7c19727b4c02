/*
 * Reads the user's locale from the environment variables and the C library without changing the
 * process's locale. MessagesLocaleName picks the first non-empty variable. LocaleNameToLcid
 * normalises that name and looks it up in a fixed table.
 */
#include "app/locale_env.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <utility>

namespace pq {

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one both give "", so MessagesLocaleName skips both.
    return v ? std::string(v) : std::string();
}

// Drops the codeset and modifier and folds to lower-case ASCII with '_': "zh_CN.UTF-8" gives
// "zh_cn" and "en-GB@euro" gives "en_gb".
std::string Normalised(std::string_view name) {
    std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    std::string s(name);
    for (char& c : s) {
        if (c == '-') c = '_';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return s;
}

// Keys are the normalised form that Normalised produces; a name that is not listed falls back to
// kLcidEnglishUs.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 24> kLcids{{
    {"zh_cn", 0x0804}, {"zh_tw", 0x0404}, {"zh_hk", 0x0C04}, {"zh_sg", 0x1004}, {"zh_mo", 0x1404},
    {"en_us", 0x0409}, {"en_gb", 0x0809}, {"en_au", 0x0C09}, {"en_ca", 0x1009}, {"en_nz", 0x1409},
    {"en_ie", 0x1809}, {"de_de", 0x0407}, {"de_at", 0x0C07}, {"de_ch", 0x0807}, {"fr_fr", 0x040C},
    {"fr_ca", 0x0C0C}, {"es_es", 0x0C0A}, {"it_it", 0x0410}, {"nl_nl", 0x0413}, {"pt_br", 0x0416},
    {"pt_pt", 0x0816}, {"ru_ru", 0x0419}, {"ja_jp", 0x0411}, {"ko_kr", 0x0412},
}};

}  // namespace

std::string EnvironmentLocaleSource::MessagesLocaleName() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = EnvOrEmpty(var);
        if (!v.empty()) return v;
    }
    return "C";
}

std::string EnvironmentLocaleSource::DecimalSeparator() const {
    // A private locale object: the process locale is left alone.
    locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    // The empty locale name takes LC_NUMERIC from the environment; if that fails, "." is returned.
    if (loc == static_cast<locale_t>(nullptr)) return ".";
    const char* radix = ::nl_langinfo_l(RADIXCHAR, loc);
    std::string sep = (radix && *radix) ? std::string(radix) : std::string(".");
    ::freelocale(loc);
    return sep;
}

std::uint16_t LocaleNameToLcid(std::string_view posixName) {
    std::string n = Normalised(posixName);
    for (const auto& [name, lcid] : kLcids)
        if (n == name) return lcid;
    return kLcidEnglishUs;
}

void KeepCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace pq
