/*
 * Turns panel values into text, either as whole numbers or with one decimal whose point is swapped
 * for the locale's separator.
 */
#include "game/UI/ShopUI/PanelNumberFormat.h"

#include <fmt/format.h>
#include <langinfo.h>
#include <locale.h>

#include "game/Utils/Util.h"

namespace UI::ShopUI {

std::string PanelNumberFormat::Rounded(double value) {
    return fmt::format("{}", Utils::Util::RoundToInt(value));
}

std::string PanelNumberFormat::OneDecimal(double value) {
    return OneDecimal(value, DecimalSeparator());
}

std::string PanelNumberFormat::OneDecimal(double value, const std::string& separator) {
    std::string text = fmt::format("{:.1f}", value);
    // With a comma, 2.5 becomes "2,5"; text without a point, such as "inf", passes unchanged.
    if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

std::string PanelNumberFormat::SeparatorOfLocale(const char* localeName) {
    locale_t locale = ::newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(nullptr));
    if (!locale) return ".";
    // Copied into a string before freelocale, which may invalidate the returned pointer.
    std::string separator = ::nl_langinfo_l(RADIXCHAR, locale);
    ::freelocale(locale);
    return separator.empty() ? "." : separator;
}

const std::string& PanelNumberFormat::DecimalSeparator() {
    // The empty name makes newlocale read the environment.
    static const std::string separator = SeparatorOfLocale("");
    return separator;
}

}  // namespace UI::ShopUI
