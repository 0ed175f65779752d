#pragma once

#include <string>

namespace UI::ShopUI {

// How the upgrade panels write their values: whole numbers rounded to the nearest, halves to
// the even neighbour; values with one decimal in the user's number format.
class PanelNumberFormat {
public:
    static std::string Rounded(double value);
    // One digit after the user's decimal separator.
    static std::string OneDecimal(double value);
    static std::string OneDecimal(double value, const std::string& separator);
    // The decimal separator of the user's LC_NUMERIC locale (LC_ALL, LC_NUMERIC, LANG), read
    // once; a point when that locale is unknown or not installed.
    static const std::string& DecimalSeparator();
    static std::string SeparatorOfLocale(const char* localeName);
};

}  // namespace UI::ShopUI
