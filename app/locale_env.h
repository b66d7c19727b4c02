#pragma once
// The user's locale, read without changing anything system-wide or in this process.
#include <cstdint>
#include <string>
#include <string_view>

namespace pq {

class ILocaleSource {
public:
    virtual ~ILocaleSource() = default;
    // The locale that decides the language: LC_ALL, else LC_MESSAGES, else LANG ("C" if none).
    virtual std::string MessagesLocaleName() const = 0;
    // The decimal separator of the user's numeric locale ("." when it cannot be had).
    virtual std::string DecimalSeparator() const = 0;
};

// From the process environment (the POSIX locale variables).
class EnvironmentLocaleSource : public ILocaleSource {
public:
    std::string MessagesLocaleName() const override;
    std::string DecimalSeparator() const override;
};

inline constexpr std::uint16_t kLcidChinesePrc = 0x0804;
inline constexpr std::uint16_t kLcidEnglishUs = 0x0409;

// Windows locale identifier of a POSIX locale name ("zh_CN.UTF-8" -> 0x0804). Names it
// does not know, "C" and "POSIX" count as US English, as on a default installation.
std::uint16_t LocaleNameToLcid(std::string_view posixName);

// Numbers are written and parsed with "." throughout: keep the C library's numeric
// locale at "C" whatever a toolkit set it to. Affects this process only.
void KeepCNumericLocale();

}  // namespace pq
