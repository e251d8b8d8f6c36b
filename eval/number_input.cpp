/*
 * Parses a typed price or area into exact hundredths without floating point, returning either the
 * value or a German refusal message. The text is trimmed and then checked for allowed characters,
 * a single decimal mark and the sign before any digits are accumulated. The maximum is checked
 * both while whole digits are read and on the rounded result.
 */
#include "eval/number_input.h"

#include "eval/money.h"

#include <cctype>

namespace veltrona {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// hundredths stays 0, so a refusal never carries a value.
SNumberInput Refused(std::string message) {
    SNumberInput input;
    input.message = std::move(message);
    return input;
}

// "%d,%02d" of a number of hundredths, as the messages write the limit.
std::string GermanText(std::int64_t hundredths) {
    std::string text = CentsText(hundredths);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

} // namespace

SNumberInput ReadNumberInput(std::string_view text, std::int64_t maxHundredths) {
    text = Trimmed(text);
    if (text.empty())
        return {};
    bool negative = false;
    // The sign is stripped before the character scan, so a lone "-" is refused for having no
    // digits and "-abc" gets the number message. Only a well-formed negative reaches the
    // negative-value refusal.
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int marks = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ',' || c == '.')
            ++marks;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else
            return Refused("Bitte geben Sie eine Zahl ein, zum Beispiel 12,50.");
    }
    if (digits == 0)
        return Refused("Bitte geben Sie eine Zahl ein, zum Beispiel 12,50.");
    // "1.234,50" could be a thousand or one: the user writes it without grouping.
    if (marks > 1)
        return Refused("Bitte geben Sie die Zahl ohne Tausenderpunkte ein, zum Beispiel 1234,50.");
    if (negative)
        return Refused("Negative Werte sind nicht zulässig.");

    // Whole part and the first three decimals as an exact integer: the third rounds half up.
    std::int64_t whole = 0;
    std::int64_t thousandths = 0;
    int decimals = 0;
    bool afterMark = false;
    for (char c : text) {
        if (c == ',' || c == '.') {
            afterMark = true;
            continue;
        }
        const int digit = c - '0';
        if (!afterMark) {
            // Checking before appending keeps whole at most maxHundredths*10+9, so long digit
            // strings cannot overflow the multiplication.
            if (whole > maxHundredths)
                return Refused("Der Wert ist zu groß (höchstens " + GermanText(maxHundredths) + ").");
            whole = whole * 10 + digit;
        } else if (decimals < 3) {
            thousandths = thousandths * 10 + digit;
            ++decimals;
        }
    }
    for (; decimals < 3; ++decimals)
        thousandths *= 10;
    SNumberInput input;
    // Pads to thousandths and rounds at the hundredth: "12,5" gives 1200 + (500+5)/10 = 1250, and
    // "12,345" gives 1200 + 350/10 = 1235.
    input.hundredths = whole * 100 + (thousandths + 5) / 10;
    if (input.hundredths > maxHundredths)
        return Refused("Der Wert ist zu groß (höchstens " + GermanText(maxHundredths) + ").");
    return input;
}

} // namespace veltrona
