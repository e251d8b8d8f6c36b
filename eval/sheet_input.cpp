/*
 * Validates text typed into sheet cells: measured thicknesses and station or profile numbers. It
 * also flags values that look implausible against the target thickness of their measurement type.
 * ReadMeasuredInput classifies a text and sets the value and the shown text that count;
 * MessTypeTarget yields the target that DoubtfulReason compares with; StationInputError checks
 * station cells by the chosen notation. The messages are German, and an empty message means no
 * complaint.
 */
#include "eval/sheet_input.h"

#include "core/records.h"
#include "eval/konvert.h"

namespace veltrona {

namespace {

constexpr float kHighestThickness = 100; // cm; no asphalt layer package is thicker
constexpr float kLowFactor = 0.3f;
constexpr float kHighFactor = 3.0f;

// Only blanks and tabs are trimmed at the front; a trailing carriage return is trimmed as well.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// No sign is accepted: "4,1", ",5" and "5." pass, while "," alone and "1,2,3" fail.
bool IsNumber(std::string_view text) {
    int digits = 0;
    int marks = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == ',' || c == '.')
            ++marks;
        else
            return false;
    }
    return digits > 0 && marks <= 1;
}

// Decimal places typed after the mark.
size_t Decimals(std::string_view text) {
    const size_t mark = text.find_first_of(",.");
    return mark == std::string_view::npos ? 0 : text.size() - mark - 1;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A thickness as the sheet shows it in a sentence.
std::string Cm(float value) {
    std::string text = CKonvert::Fixed(value, 1);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text + " cm";
}

} // namespace

SMeasuredInput ReadMeasuredInput(std::string_view typed) {
    SMeasuredInput input;
    const std::string_view text = Trimmed(typed);
    if (text.empty())
        return input;
    if (text == "#") {
        input.kind = MeasuredInputKind::Missing;
        input.value = -1;
        input.shown = "#";
        return input;
    }
    // The negative check runs before the general one, so "-4,1" gets its own message; a lone "-"
    // or "-x" falls through to the general message.
    if (!text.empty() && text.front() == '-' && IsNumber(text.substr(1))) {
        input.kind = MeasuredInputKind::NotAValue;
        input.message = "Kein Messwert: " + Quoted(text) + " ist negativ; eine Dicke ist nie kleiner als 0.";
        return input;
    }
    if (!IsNumber(text)) {
        input.kind = MeasuredInputKind::NotAValue;
        input.message = "Kein Messwert: " + Quoted(text) +
                        " ist keine Zahl (erlaubt sind Zahlen wie 4,1 und # für fehlende Messwerte).";
        return input;
    }
    input.kind = MeasuredInputKind::Number;
    input.value = CKonvert::ParseMeasuredValue(text);
    input.shown = CKonvert::MeasuredValueText(input.value);
    // Zero is checked first, so "0,00" reports only that it counts as not measured.
    if (input.value == 0)
        input.message = Quoted(text) + " zählt als nicht gemessen (0 cm).";
    else if (Decimals(text) > 1)
        input.message = Quoted(text) + " zählt als " + input.shown +
                        ": Messwerte haben eine Nachkommastelle, weitere werden abgeschnitten.";
    return input;
}

float MessTypeTarget(const CBauleistung& work, LayerMask type) {
    const std::pair<LayerMask, float> targets[] = {{kLayerDS, work.Soll_Deckschicht},
                                                   {kLayerBS, work.Soll_Abi1},
                                                   {kLayerTS2, work.Soll_Tragschicht2},
                                                   {kLayerTS1, work.Soll_Tragschicht},
                                                   {kLayerFS, work.Soll_Fundschicht}};
    float sum = 0;
    for (const auto& [layer, target] : targets) {
        // Layers outside the mask are skipped, so a mask with none of the five layers gives 0.
        if ((type & layer) == 0)
            continue;
        // The negated comparison makes a NaN target yield 0 too. Example: DS 4 and BS 6 give 10.
        if (!(target > 0))
            return 0;
        sum += target;
    }
    return sum;
}

std::string DoubtfulReason(float value, float target) {
    // Covers 0, the -1 of "#", and NaN.
    if (!(value > 0))
        return {};
    // The 100 cm bound is checked first and also applies when there is no target.
    if (value > kHighestThickness)
        return "Zweifelhafter Wert: " + Cm(value) + " ist dicker als " + Cm(kHighestThickness) + ".";
    // With a target of 4, a value of 1.1 lies below 1.2 and 12.5 lies above 12.
    if (target > 0 && value < kLowFactor * target)
        return "Zweifelhafter Wert: " + Cm(value) + " ist weniger als 30 % der Solldicke " + Cm(target) + ".";
    if (target > 0 && value > kHighFactor * target)
        return "Zweifelhafter Wert: " + Cm(value) + " ist mehr als das Dreifache der Solldicke " +
               Cm(target) + ".";
    return {};
}

std::string StationInputError(std::string_view typed, int notation) {
    std::string text;
    for (const char c : typed)
        if (c != ' ' && c != '(' && c != ')')
            text.push_back(c);
    // A leading minus is accepted before the kilometre digits.
    size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    size_t kmDigits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++kmDigits;
        ++at;
    }
    bool ok = kmDigits > 0;
    // After the kilometre digits, one separator and one to three digits must follow: "1+234"
    // passes, while "1+2345" and "1+" fail. For profile numbers any remainder fails, so "12,5" is
    // no profile number.
    if (ok && at < text.size()) {
        ok = notation != kProfileNumber && (text[at] == '+' || text[at] == ',' || text[at] == '.');
        size_t metreDigits = 0;
        for (++at; ok && at < text.size(); ++at, ++metreDigits)
            ok = text[at] >= '0' && text[at] <= '9';
        ok = ok && metreDigits >= 1 && metreDigits <= 3;
    }
    if (ok)
        return {};
    if (notation == kProfileNumber)
        return "Keine Profilnummer: " + Quoted(typed) + " (erwartet wird eine ganze Zahl wie 12).";
    return "Keine Station: " + Quoted(typed) + " (erwartet wird eine Station wie 1 + 234 oder 1,234).";
}

} // namespace veltrona
